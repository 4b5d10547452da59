// The page's figures: in each engine, the time from opening the page to its
// banner beside the time to the same text as a static page (the banner's
// rows in the page's own style, no script), and the time until a key pressed
// at once (as soon as the page has loaded) has drawn the form; then, in Chromium, the file's
// size, 10 000 pages of a listing with Enter typed ahead and the main
// thread's time while the form waits 3 s.
//   node bench/web_measure.mjs WEB_BUILD [engine...]
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ENGINES, launch, sleep } from '../tests/web/driver.mjs';

const webBuild = process.argv[2] || 'build-web';
const engines = process.argv.length > 3 ? process.argv.slice(3) : ENGINES;
const file = join(webBuild, 'quorvandine.html');
const has = (text) => (rows) => rows.some((r) => r.includes(text));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const OPENINGS = 9;
const dir = mkdtempSync(join(tmpdir(), 'quorvandine-bench-'));

// The banner as a static page: the same rows, the page's style and font.
function staticPage(rows) {
  const font = readFileSync(join(webBuild, 'screen-font.woff2')).toString('base64');
  const css = `${readFileSync(new URL('../src/hosts/web/page.css', import.meta.url), 'utf8')}
@font-face { font-family: "Screen Unifont"; font-display: block; src: url(data:font/woff2;base64,${font}) format("woff2"); }`;
  const esc = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const path = join(dir, 'static.html');
  writeFileSync(path, `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Quorvandine</title>
<style>${css}</style></head><body><main><div id="screen">${rows.map((r) => `<div class="row">${esc(r)}</div>`).join('')}</div></main></body></html>`);
  return path;
}

// In the page, before its scripts: the time (from the document's start) of
// the first animation frame with the banner's text in the screen, shown (the
// page holds its first screen hidden until a script shows it).
const FRAME_WATCH = `(() => { const look = (t) => { const s = document.getElementById('screen');
  if (s && !s.hidden && s.textContent.includes('Press any key')) window.bannerFrame = performance.now();
  else requestAnimationFrame(look); }; requestAnimationFrame(look); })();`;
// Likewise the first frame with the form, and when the key was pressed.
const FORM_WATCH = `(() => { const look = () => { const s = document.getElementById('screen');
  if (s && s.textContent.includes('For x values')) window.formFrame = performance.now();
  else requestAnimationFrame(look); }; requestAnimationFrame(look);
  addEventListener('keydown', (e) => { window.keyAt ??= e.timeStamp; }, true); })();`;

// Medians of the first frame with the text, and of the time from the
// driver's start of opening to its first reading of the text.
async function timeTo(page, path, ready) {
  const frames = [], driver = [];
  for (let k = 0; k < OPENINGS; k++) {
    const t0 = performance.now();
    await page.open(path);
    while (!(await page.eval(ready))) await sleep(2);
    driver.push(performance.now() - t0);
    for (let f; (f = await page.eval('window.bannerFrame || 0')) === 0;) await sleep(2);
    frames.push(await page.eval('window.bannerFrame'));
  }
  return [median(frames), median(driver)];
}

// Medians of the first frame with the form, after a key pressed as soon as
// the driver has opened the page; and of when that key came.
async function keyToForm(page) {
  const frames = [], keys = [];
  for (let k = 0; k < OPENINGS; k++) {
    await page.open(file);
    await page.press('x');
    for (let f; (f = await page.eval('window.formFrame || 0')) === 0;) await sleep(2);
    frames.push(await page.eval('window.formFrame'));
    keys.push(await page.eval('window.keyAt'));
  }
  return [median(frames), median(keys)];
}

const banners = [];
for (const engine of engines) {
  const browser = await launch(engine);
  const page = await browser.newPage();
  await page.preload(FRAME_WATCH);
  await page.open(file);
  const rows = await page.until(has('Press any key'), 'the banner');
  const shown = `!!(window.Module && Module.page && Module.page.waiting()) &&
    document.getElementById('screen').textContent.includes('Press any key')`;
  const program = await timeTo(page, file, shown);
  const still = await timeTo(page, staticPage(rows), `!!document.getElementById('screen') &&
    document.getElementById('screen').textContent.includes('Press any key')`);
  const keyed = await browser.newPage();
  await keyed.preload(FORM_WATCH);
  banners.push([engine, await browser.version(), program, still, await keyToForm(keyed)]);
  await browser.close();
}
const cell = (ms, w) => ms.toFixed(1).padStart(w);
console.log(`| ${'engine'.padEnd(34)} | first frame: page | static | ratio | driver: page | static | key at | form | after the key |`);
console.log(`|${'-'.repeat(36)}|-------------------|--------|-------|--------------|--------|--------|------|---------------|`);
for (const [engine, version, [pf, pd], [sf, sd], [ff, key]] of banners)
  console.log(`| ${`${engine} (${version})`.padEnd(34)} | ${cell(pf, 17)} | ${cell(sf, 6)} | ${(pf / sf).toFixed(2).padStart(5)} | ${cell(pd, 12)} | ${cell(sd, 6)} | ${cell(key, 6)} | ${cell(ff, 4)} | ${cell(ff - key, 13)} |`);
console.log(`(ms, medians of ${OPENINGS} openings from disk: the first animation frame with the banner's text,`);
console.log(' from the document\'s start; and from the driver\'s start of opening to its first reading of the text;');
console.log(' a key pressed as soon as the driver has opened the page: when it came, and the first frame with');
console.log(' the form it brings, from the document\'s start, and the time between)');
rmSync(dir, { recursive: true, force: true });

if (engines.includes('chromium')) {
  const browser = await launch('chromium');
  const page = await browser.newPage();
  const cdp = await page.cdp();
  await cdp.send('Performance.enable');
  const busyMs = async () => 1000 * (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  await page.press('x');
  await page.until(has('For x values'), 'the form');
  await sleep(300);
  const busy0 = await busyMs();
  await sleep(3000);
  const idleMs = (await busyMs()) - busy0;

  // 1x + 1y = 0 between 0 and 230001: 10 000 pages, every Enter sent at once.
  const form = ['1', 'Tab', '1', 'Tab', '0', 'Tab', '0', 'Tab', '2', '3', '0', '0', '0', '1'];
  await page.type(form);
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
  await page.type(form);
  await page.until(has('230001'), 'the form filled again');
  await page.eval('(() => { for (let k = 0; k < 10000; k++) Module.page.keys.push(0x1C0D); })()');
  const t1 = performance.now();
  await page.press('Enter');
  await page.until(has('Press Esc to quit, any other key to return'), 'the end of the listing', 120000);
  const queued = performance.now() - t1;
  await browser.close();

  const row = (what, value, target) =>
    console.log(`| ${what.padEnd(52)} | ${value.padStart(12)} | ${target.padEnd(14)} |`);
  console.log();
  console.log(`| ${'figure (Chromium)'.padEnd(52)} | ${'page'.padStart(12)} | ${'target'.padEnd(14)} |`);
  console.log(`|${'-'.repeat(54)}|${'-'.repeat(14)}|${'-'.repeat(16)}|`);
  row('size of build-web/quorvandine.html (KiB)', (statSync(file).size / 1024).toFixed(1), '<= 160');
  row('10 000 pages with Enter typed ahead (ms)', typedAhead.toFixed(0), '~ compute');
  row('  of which sending the 10 001 key events (ms)', sent.toFixed(0), '');
  row('the same with the Enters already queued (ms)', queued.toFixed(0), '~ compute');
  row('main thread while the form waits 3 s (ms)', idleMs.toFixed(1), '< 30');
  row('  as CPU (% of a core)', ((idleMs / 3000) * 100).toFixed(2), '< 1');
}
