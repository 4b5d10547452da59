// A program's own page, built on the installed library (hosts.sh: the
// guide's colour_picker), in one engine: the single file opened from disk
// and the site's form served under a strict policy, each driven through the
// example as a user goes: the list, a pick, the form (its field named in the
// text a screen reader is given), the sample, the question answered yes,
// then Esc and no, and the end note; in Chromium also on a phone. A line
// per check, the reason on a failure.
//   node page_check.mjs ENGINE PAGE.html SITE_DIR
import { exposedText } from '../web/a11y_tests.mjs';
import { ENGINES, launch } from '../web/driver.mjs';
import { serve } from '../web/server.mjs';

const [engine, file, siteDir] = process.argv.slice(2);
if (!ENGINES.includes(engine) || !file || !siteDir) {
  console.error(`usage: page_check.mjs ${ENGINES.join('|')} PAGE.html SITE_DIR`);
  process.exit(2);
}
const has = (text) => (rows) => rows.some((r) => r.includes(text));
const lacks = (text) => (rows) => !rows.some((r) => r.includes(text));
const ended = '!document.getElementById("end").hidden';
function expect(ok, what) {
  if (!ok) throw new Error(what);
}
let failed = 0;
function report(ok, what, why) {
  if (ok) console.log(`ok: ${what}`);
  else {
    failed++;
    console.log(`FAIL: ${what}\n    ${why}`);
  }
}

async function walkThrough(page, form, url) {
  await page.open(url);
  const title = await page.eval('document.title');
  expect(title === 'Colour picker', `the title is "${title}", not the program's name`);
  await page.until(has('black on black'), 'the list');
  await page.press('ArrowDown');
  await page.press('Enter');
  await page.until(has('Sample text ____'), 'the form');
  // The reader is told which of the program's own fields the cursor is in
  // (said on a line of its own: the walk goes on either way).
  const text = await exposedText(page);
  const cursorLine = text.split('\n').filter((l) => l.startsWith('Cursor at')).pop();
  const named = /^Cursor at row \d+, column \d+, in [^.]*Sample text/.test(cursorLine ?? '');
  report(named, `${engine}: ${form}: the reader names the field at the cursor`,
    `not "Sample text", the field's name, in the cursor's line: ${JSON.stringify(cursorLine)}`);
  await page.type(['H', 'i', 'Enter']);
  await page.until((rows) => has('blue on black (0x01)')(rows) && has(' Hi ')(rows), 'the sample with the text');
  await page.press('x');
  await page.until(has('Pick another colour? (Y/N)'), 'the question');
  await page.press('y');
  await page.until((rows) => has('black on black')(rows) && lacks('Pick another')(rows), 'the list again');
  await page.press('Escape');
  await page.until(has('Pick another colour? (Y/N)'), 'the question after Esc');
  await page.press('n');
  await page.untilTrue(ended, 'the end note');
  const end = await page.eval('document.getElementById("end").textContent');
  expect(end.includes('The program has ended'), `the end note says "${end}"`);
  const errors = await page.errors();
  expect(errors.length === 0, `the console has errors: ${errors.join('; ')}`);
}

// On a phone (Chromium's emulation): a tap raises the device's keyboard,
// the text typed there and the bar's PC keys reach the program, and the
// page is no wider than the phone.
async function onAPhone(page) {
  const cdp = await page.cdp();
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const tap = async (expression) => {
    const [x, y] = await page.eval(`(() => { const r = (${expression}).getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  const pcKey = (name) => `[...document.querySelectorAll('#keys button')].find((b) => (b.getAttribute('aria-label') || b.textContent) === '${name}')`;
  await page.open(file);
  await page.until(has('black on black'), 'the list');
  await tap(`document.getElementById('screen')`);
  // Down moves the list's highlight: the second colour is picked.
  await tap(pcKey('Down'));
  await tap(pcKey('Enter'));
  await page.until(has('Sample text ____'), 'the form after the PC key Enter');
  await cdp.send('Input.insertText', { text: 'Hi' });
  await tap(pcKey('Enter'));
  await page.until((rows) => has('blue on black (0x01)')(rows) && has(' Hi ')(rows), 'the sample after the phone\'s keyboard');
  const sideways = await page.eval('document.documentElement.scrollWidth - document.documentElement.clientWidth');
  expect(sideways === 0, `the page scrolls sideways by ${sideways} px on the phone`);
}

for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => process.exit(130));
const browser = await launch(engine);
const site = await serve(siteDir);
site.policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
for (const [form, url] of [['the single file from disk', file], ['the site under a strict policy', `${site.url}/index.html`]]) {
  const page = await browser.newPage();
  let why = '';
  await walkThrough(page, form, url).catch((err) => { why = err.message.replace(/\n/g, '\n    '); });
  report(why === '', `${engine}: ${form}: the title, the list, a pick, the form, the sample, yes, Esc, no, the end`, why);
  await page.close().catch(() => {});
}
if (engine === 'chromium') {
  const page = await browser.newPage();
  let why = '';
  await onAPhone(page).catch((err) => { why = err.message.replace(/\n/g, '\n    '); });
  report(why === '', `${engine}: on a phone: a tap, the device's keyboard, the PC keys Down and Enter, the width`, why);
  await page.close().catch(() => {});
}
await browser.close();
site.close?.();
process.exit(failed ? 1 : 0);
