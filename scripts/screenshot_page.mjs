// The page's picture for the README: the single file opened from disk in
// Chromium, the worked example typed into the form, the screen element
// captured.
//   node scripts/screenshot_page.mjs PAGE.html OUT.png
import { writeFileSync } from 'node:fs';
import { launch, sleep } from '../tests/web/driver.mjs';

const [file, out] = process.argv.slice(2);
if (!file || !out) {
  console.error('usage: screenshot_page.mjs PAGE.html OUT.png');
  process.exit(2);
}
const browser = await launch('chromium');
try {
  const page = await browser.newPage();
  await page.open(file);
  await page.until((rows) => rows.some((r) => r.includes('Press any key')), 'the banner');
  await page.press('x');
  await page.until((rows) => rows.some((r) => r.includes('Solve')), 'the form');
  await page.type(['3', 'Tab', '5', 'Tab', '7', 'Tab', '0', 'Tab', '2', '0']);
  await page.until((rows) => rows.some((r) => r.includes('0_____ < x < 20')), 'the filled form');
  await sleep(300);
  const screen = await page.puppeteer.$('#screen');
  writeFileSync(out, await screen.screenshot());
} finally {
  await browser.close();
}
