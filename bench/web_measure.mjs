// The page's figures, beside the terminal program's in the same run: the
// file's size, the time from opening it to the banner (median of several
// openings), 10 000 pages of a listing with Enter typed ahead, and the main
// thread's time while the form waits 3 s.
//   node bench/web_measure.mjs WEB_BUILD
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { launch, sleep } from '../tests/web/browser.mjs';

const file = join(process.argv[2] || 'build-web', 'quorvandine.html');
const has = (text) => (rows) => rows.some((r) => r.includes(text));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await launch();
const page = await browser.newPage();
const banner = [];
for (let k = 0; k < 9; k++) {
  const t0 = performance.now();
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  banner.push(performance.now() - t0);
}
await page.press('x');
await page.until(has('For x values'), 'the form');
await sleep(300);
const busy0 = await page.busyMs();
await sleep(3000);
const idleMs = (await page.busyMs()) - busy0;

// 1x + 1y = 0 between 0 and 230001: 10 000 pages, every Enter sent at once.
await page.type(['1', 'Tab', '1', 'Tab', '0', 'Tab', '0', 'Tab', '2', '3', '0', '0', '0', '1']);
await page.until(has('230001'), 'the form filled');
const t0 = performance.now();
await Promise.all([page.press('Enter'), ...Array.from({ length: 10000 }, () => page.press('Enter'))]);
const sent = performance.now() - t0;
await page.until(has('Press Esc to quit, any other key to return'), 'the end of the listing', 120000);
const typedAhead = performance.now() - t0;

// The same listing with the 10 000 Enters already in the page's queue when
// the program starts on it: the program's own time, without the events'.
await page.press('x');
await page.until(has('For x values'), 'the form again');
await page.type(['1', 'Tab', '1', 'Tab', '0', 'Tab', '0', 'Tab', '2', '3', '0', '0', '0', '1']);
await page.until(has('230001'), 'the form filled again');
await page.eval('for (let k = 0; k < 10000; k++) Module.page.keys.push(0x1C0D)');
const t1 = performance.now();
await page.press('Enter');
await page.until(has('Press Esc to quit, any other key to return'), 'the end of the listing', 120000);
const queued = performance.now() - t1;
await browser.close();

const row = (what, value, target) =>
  console.log(`| ${what.padEnd(52)} | ${value.padStart(12)} | ${target.padEnd(14)} |`);
console.log(`| ${'figure'.padEnd(52)} | ${'page'.padStart(12)} | ${'target'.padEnd(14)} |`);
console.log(`|${'-'.repeat(54)}|${'-'.repeat(14)}|${'-'.repeat(16)}|`);
row('size of build-web/quorvandine.html (KiB)', (statSync(file).size / 1024).toFixed(1), '<= 160');
row('time from opening to the banner, median of 9 (ms)', median(banner).toFixed(1), '');
row('10 000 pages with Enter typed ahead (ms)', typedAhead.toFixed(0), '~ compute');
row('  of which sending the 10 001 key events (ms)', sent.toFixed(0), '');
row('the same with the Enters already queued (ms)', queued.toFixed(0), '~ compute');
row('main thread while the form waits 3 s (ms)', idleMs.toFixed(1), '< 30');
row('  as CPU (% of a core)', ((idleMs / 3000) * 100).toFixed(2), '< 1');
