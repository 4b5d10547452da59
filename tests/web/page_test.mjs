// The page in one engine (chromium, firefox or webkit), opened from disk and
// typed into with trusted key events; its text and console read back. One
// browser, a fresh page per test; some tests need what only Chromium gives.
//   node tests/web/page_test.mjs ENGINE WEB_BUILD NATIVE_BUILD [name-filter]
// A missing page, browser or headless program is a failure, never a skip.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { registerA11y } from './a11y_tests.mjs';
import { registerFirstKeys } from './first_key_tests.mjs';
import { ENGINES, RECORDER, STEP_MS, launch, sleep } from './driver.mjs';
import { decodePng } from './png.mjs';
import { serve } from './server.mjs';

const [engine, webBuild, nativeBuild, filter] = process.argv.slice(2);
if (!ENGINES.includes(engine) || !webBuild || !nativeBuild) {
  console.error(`usage: page_test.mjs ${ENGINES.join('|')} WEB_BUILD NATIVE_BUILD [filter]`);
  process.exit(2);
}
const file = join(webBuild, 'quorvandine.html');
const headless = join(nativeBuild, 'tests', 'headless_screen');

const tests = [];
// `only`: the engines the test runs in, where it needs one's own means.
const test = (name, fn, only = ENGINES) => tests.push({ name, fn, only });
const CHROMIUM = ['chromium'];

function expect(ok, what) {
  if (!ok) throw new Error(what);
}
function expectEq(got, want, what) {
  if (JSON.stringify(got) !== JSON.stringify(want))
    throw new Error(`${what}:\n  got  ${JSON.stringify(got)}\n  want ${JSON.stringify(want)}`);
}
const has = (text) => (rows) => rows.some((r) => r.includes(text));
const screenText = (rows) => rows.join('\n');
const ended = '!document.getElementById("end").hidden';
// The PC keys on the bar under the screen (touch.js); the toggle is one
// button more.
const PC_KEYS = 10;

// The page up to the form, as a user gets there: the banner, any key.
async function toForm(page) {
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  await page.press('x');
  return page.until(has('For x values in the range'), 'the form');
}

// Fills the form: a, b, c, then the two bounds, and Enter.
async function solve(page, a, b, c, low, high) {
  await page.type([...a, 'Tab', ...b, 'Tab', ...c, 'Tab', ...low, 'Tab', ...high, 'Enter']);
}

// Every keydown the page saw, with whether it kept the browser from acting.
// Modifier keys alone (which some drivers send as their own keydowns) left out.
const recordKeys = `window.seen = [];
  window.addEventListener('keydown', e => ['Shift', 'Control', 'Alt', 'Meta'].includes(e.key)
    || seen.push([e.key, e.defaultPrevented]));`;

// What the page asked for besides itself, its inline icon and font: the driver's
// record of requests where it has one, else the page's own record.
async function fetchedBesides(page, self) {
  const urls = page.requests ?? (await page.eval(`performance.getEntriesByType('resource').map((e) => e.name)`));
  return urls.filter((u) => !u.endsWith(self) && !u.startsWith('data:image/svg+xml,') && !u.startsWith('data:font/woff2;'));
}

test('one file of at most 160 KiB (64 KiB gzipped); nothing fetched, the wasm not from a data: URL', async (page) => {
  const size = statSync(file).size;
  expect(size <= 160 * 1024, `the page is ${size} bytes, more than 160 KiB`);
  const packed = gzipSync(readFileSync(file), { level: 9 }).length;
  expect(packed <= 64 * 1024, `the page is ${packed} bytes gzipped, more than 64 KiB`);
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  expectEq(await fetchedBesides(page, '/quorvandine.html'), [], 'requests besides the page itself');
  expect(/<link rel="icon" href="data:/.test(readFileSync(file, 'utf8')), 'no icon of its own in the page');
});

// The project's licence in both forms: its whole text in a comment, its
// copyright line also in the help text the page shows.
test('the licence: LICENSE in a comment of the single file and of site/, its copyright line in the help', async (page) => {
  const licence = readFileSync(new URL('../../LICENSE', import.meta.url), 'utf8').trimEnd();
  const copyright = licence.split('\n').find((l) => l.startsWith('Copyright'));
  for (const form of [file, join(webBuild, 'site', 'index.html')]) {
    const comments = [...readFileSync(form, 'utf8').matchAll(/<!--([\s\S]*?)-->/g)].map((m) => m[1]);
    expect(comments.some((c) => c.includes(licence)), `no comment in ${form} holds LICENSE`);
  }
  await page.open(file);
  const help = await page.eval('document.getElementById("help").textContent');
  expect(help.includes(`Quorvandine: ${copyright}, under the MIT License`), `the help does not say "${copyright}":\n${help}`);
});

test('the banner, framed, opened from disk', async (page) => {
  await page.open(file);
  const rows = await page.until(has('Press any key'), 'the banner');
  expect(rows[2].includes('Q U O R V A N D I N E'), `no title in row 2:\n${screenText(rows)}`);
  expectEq(rows[1][0] + rows[1][1] + rows[1][2] + rows[1][75] + rows[1][76], ' ┌─┐ ', 'the top of the frame');
  expectEq(rows[23][1] + rows[23][75], '└┘', 'the bottom corners');
  expectEq(rows.length, 25, 'rows');
  expectEq(await page.eval(`[document.title, document.documentElement.lang, document.activeElement.id,
    document.activeElement.type, !!document.activeElement.getAttribute('aria-label'),
    document.getElementById('screen').getAttribute('role')]`),
    ['Quorvandine', 'en', 'field', 'text', true, 'region'], 'the title, language, the labelled text field in focus, the screen a region');
  expect(rows.every((r) => [...r].length === 80), 'a row that is not 80 cells');
});

test('the worked example: 3x + 5y = 7 between 0 and 20', async (page) => {
  await toForm(page);
  await solve(page, '3', '5', '7', '0', '20');
  const rows = await page.until(has('Press Esc to quit'), 'the listing');
  expectEq(rows.slice(0, 6).map((r) => r.trimEnd()),
    ['', 'x = 4, y = -1', 'x = 9, y = -4', 'x = 14, y = -7', 'x = 19, y = -10',
      'Press Esc to quit, any other key to return'], 'the listing');
  await page.press('x');
  await page.until(has('For x values in the range'), 'the form again');
});

test('both failure messages, and the form back after a key', async (page) => {
  await toForm(page);
  await solve(page, '4', '6', '7', '0', '1');
  await page.until(has('7 is indivisible by gcd(4,6), no solution exist'), 'the gcd message');
  await page.press('x');
  await page.until((r) => !has('indivisible')(r) && has('For x values')(r), 'the form after it');
  await solve(page, '0', '0', '5', '0', '1');
  await page.until(has('Sorry 0x + 0y = 5  does not have any solutions'), 'the 0x + 0y message');
});

test('b = 0: every y', async (page) => {
  await toForm(page);
  await solve(page, '2', '0', '4', '0', '10');
  const rows = await page.until(has('Press Esc to quit'), 'the listing');
  expectEq(rows[1].trimEnd(), 'x = 2, y = any integer', 'the one line');
});

test('50 pairs, 23 to a page', async (page) => {
  await toForm(page);
  await solve(page, '1', '1', '0', '0', '51');
  const pairs = (from, to) => Array.from({ length: to - from + 1 }, (_, k) => `x = ${from + k}, y = ${-(from + k)}`);
  for (const [from, to] of [[1, 23], [24, 46]]) {
    const rows = await page.until(has(`x = ${to},`), `the page up to x = ${to}`);
    expectEq(rows.slice(1, 24).map((r) => r.trimEnd()), pairs(from, to), `the page from x = ${from}`);
    expectEq(rows[24].trimEnd(), 'Press any key to continue, or Esc to quit', 'the page prompt');
    await page.press('Enter');
  }
  const rows = await page.until(has('Press Esc to quit, any other key'), 'the last page');
  expectEq(rows.slice(1, 6).map((r) => r.trimEnd()),
    [...pairs(47, 50), 'Press Esc to quit, any other key to return'], 'the last page');
});

test('Esc, N back to the emptied form; Esc, Y ends with the end shown; start again', async (page) => {
  await toForm(page);
  await page.type(['1', '2', 'Escape']);
  await page.until(has('Do you realy want to quit... (Y/N)'), 'the quit question');
  await page.press('n');
  let rows = await page.until((r) => has('For x values')(r) && !has('realy')(r), 'the form');
  expect(rows[6].includes('______x + ______y'), `the form is not emptied:\n${screenText(rows)}`);
  expect(!(await page.eval(ended)), 'the end shown too early');
  await page.press('Escape');
  await page.until(has('realy'), 'the quit question again');
  await page.press('y');
  for (const t0 = Date.now(); !(await page.eval(ended));) {
    if (Date.now() - t0 > 10000) throw new Error('no end shown after Y');
    await sleep(20);
  }
  // A key counts for the button only once the note has been seen.
  await page.untilTrue('Module.page.endSeen()', 'the end painted');
  rows = await page.rows();
  expect(rows.every((r) => r.trim() === ''), `the screen under the form is not back:\n${screenText(rows)}`);
  const note = await page.eval('document.getElementById("end").textContent');
  expect(note.includes('The program has ended.') && note.includes('Start again'), `the end says: ${note}`);
  expectEq(await page.eval('document.activeElement.id'), 'again', 'the focus on the way to start again');
  await page.press('Enter');
  await page.until(has('Press any key'), 'the banner after starting again');
});

test('an abnormal end shows as an end, the screen kept', async (page) => {
  const before = await toForm(page);
  // The runtime's abort, as the program's abort() reaches it.
  await page.eval('try { abort("a test") } catch (e) { /* the runtime throws on */ }');
  expectEq(await page.eval('document.getElementById("end").textContent.startsWith("The program has ended abnormally.")'),
    true, 'the end after abort');
  expectEq(await page.rows(), before, 'the screen');
});

test('editing keys: Left, Right, Del, Backspace, Tab, Shift-Tab', async (page) => {
  await toForm(page);
  await page.type(['1', '2', '3', 'ArrowLeft', 'ArrowLeft', 'Delete', 'Tab', '4', '5', 'Tab', '6', '7']);
  let rows = await page.until(has('67'), 'the first keys');
  expectEq(rows[6].slice(5, 60), '│Solve                     13____x + 45____y = 67____ │', 'Left, Left, Del and Tab');
  await page.press('Tab', ['Shift']);
  await page.type(['Backspace', 'ArrowRight', '9']);
  rows = await page.until(has('= 97'), 'Shift-Tab and the keys after it');
  expectEq(rows[6].slice(5, 60), '│Solve                     13____x + 45____y = 97____ │', 'Shift-Tab, Backspace, Right');
});

test('the browser acts on none of the keys the program takes', async (page) => {
  await toForm(page);
  await page.eval(recordKeys);
  const keys = ['Tab', 'Backspace', 'F1', 'F9', 'ArrowLeft', 'Home', 'PageDown', 'Escape', 'Enter'];
  for (const k of keys) await page.press(k);
  await page.press('Tab', ['Shift']);
  await page.press('x', ['Alt']);
  await page.press('g', ['Control']);
  const seen = await page.eval('seen');
  // Backspace (and Del) in the text field that holds the box are the
  // browser's too: its own deletion is what a screen reader says.
  expectEq(seen.filter(([, prevented]) => !prevented).map(([k]) => k), ['Backspace'], 'keys left to the browser');
  expectEq(seen.length, keys.length + 3, 'keydowns seen');
  expectEq(await page.eval('document.activeElement.id'), 'field', 'the focus stays on the screen\'s text field');
});

test('Ctrl with -, = and 0 stays with the browser (zoom) and types nothing', async (page) => {
  const before = await toForm(page);
  await page.eval(recordKeys);
  const keys = ['-', '=', '0', ...(page.engine === 'chromium' ? ['NumpadSubtract'] : [])];
  for (const k of keys) await page.press(k, ['Control']);
  await page.type(['1']);
  const rows = await page.until(has('1_____x'), 'the 1 typed after them');
  expectEq(await page.eval('seen.map(([k, prevented]) => k + (prevented ? " kept from the browser" : ""))'),
    [...keys.map((k) => (k === 'NumpadSubtract' ? '-' : k)), '1 kept from the browser'], 'the keys');
  expectEq(rows[6].replace('1_____x', '______x'), before[6], 'the form');
});

// The banner frame's left line, from row 2 to row 22, in device pixels: no
// pixel on it darker than the line's own colour, where rows meet; and the
// top line, from column 3 to 70, likewise where cells meet. By zoom, the
// pixels found darker; zooms other than 1 are Chromium's.
async function seams(page, scales) {
  const found = {};
  for (const scale of scales) {
    let png;
    if (scale === 1 && page.engine !== 'chromium') {
      await page.eval('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
      png = decodePng(await page.screenshot());
    } else {
      const cdp = await page.cdp();
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 700, deviceScaleFactor: scale, mobile: false });
      await sleep(200);
      const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
      png = decodePng(Buffer.from(data, 'base64'));
    }
    const g = await page.eval(`(() => { const s = document.getElementById('screen').getBoundingClientRect();
      const r = document.querySelectorAll('#screen .row');
      return { left: s.left, cell: s.width / 80, top: r[2].getBoundingClientRect().top, top1: r[1].getBoundingClientRect().top,
        bottom: r[22].getBoundingClientRect().bottom, row: r[2].getBoundingClientRect().height }; })()`);
    const bright = (x, y) => png.pixel(x, y).reduce((a, b) => a + b);
    // The brightest pixel across a line: its middle.
    const brightest = (from, to, at) => {
      let best = from;
      for (let k = from; k < to; k++) if (at(k) > at(best)) best = k;
      return best;
    };
    const mid = Math.round((g.top + g.row * 8.5) * scale);
    const x = brightest(Math.floor((g.left + g.cell) * scale), Math.ceil((g.left + 2 * g.cell) * scale), (k) => bright(k, mid));
    const across = Math.round((g.left + 10.5 * g.cell) * scale);
    const y = brightest(Math.floor(g.top1 * scale), Math.ceil((g.top1 + g.row) * scale), (k) => bright(across, k));
    const dark = [];
    for (let k = Math.ceil(g.top * scale) + 1; k < Math.floor(g.bottom * scale) - 1; k++)
      if (bright(x, k) < bright(x, mid) - 60) dark.push(`upright at y ${k}: ${png.pixel(x, k)}`);
    for (let k = Math.ceil((g.left + 3 * g.cell) * scale); k < Math.floor((g.left + 70 * g.cell) * scale); k++)
      if (bright(k, y) < bright(across, y) - 60) dark.push(`across at x ${k}: ${png.pixel(k, y)}`);
    if (dark.length) found[`${Math.round(scale * 100)} %, line ${png.pixel(x, mid)} at x ${x}`] = dark.slice(0, 4);
  }
  return found;
}

test('the frame\'s lines join from row to row and cell to cell at every zoom', async (page) => {
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  const scales = page.engine === 'chromium' ? [1, 1.1, 1.25, 1.5, 1.75, 2] : [1];
  expectEq(await seams(page, scales), {}, 'pixels darker than the line on it, by zoom');
});

// The page's own font draws the screen, whatever the visitor has: here a
// browser whose only font is a Courier-like one (whose frames break at
// every row when it draws them).
test('with only a Courier-like font installed the frames still join', async () => {
  // Fontconfig's own rendering defaults, not Debian's: full hinting.
  const dir = mkdtempSync(join(tmpdir(), 'quorvandine-fonts-'));
  mkdirSync(join(dir, 'fonts'));
  symlinkSync('/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Regular.otf', join(dir, 'fonts', 'courier-like.otf'));
  writeFileSync(join(dir, 'fonts.conf'), `<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>${dir}/fonts</dir><cachedir>${dir}/cache</cachedir></fontconfig>`);
  const only = await launch('chromium', { env: { FONTCONFIG_FILE: join(dir, 'fonts.conf') } });
  try {
    const page = await only.newPage();
    await page.open(file);
    await page.until(has('Press any key'), 'the banner');
    expectEq(await seams(page, [1, 1.25, 2]), {}, 'pixels darker than the line on it, by zoom');
  } finally {
    await only.close();
    rmSync(dir, { recursive: true, force: true });
  }
}, CHROMIUM);

// The cells' backgrounds are the rows' stripes: each run its colour over the
// whole row's height, and no further.
test('backgrounds by runs of cells, each over its row', async (page) => {
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  const g = await page.eval(`(() => {
    Module.page.setStyle(1, 15, 4, 0); Module.page.setStyle(2, 0, 7, 0); Module.page.setStyle(3, 7, 0, 0);
    const cells = new Uint8Array(160);
    for (let c = 0; c < 80; c++) { cells[c * 2] = 32; cells[c * 2 + 1] = c < 10 ? 1 : c < 20 ? 2 : c < 30 ? 1 : 3; }
    Module.page.drawRow(3, cells);
    const s = document.getElementById('screen').getBoundingClientRect();
    const r = document.querySelectorAll('#screen .row')[3].getBoundingClientRect();
    return { left: s.left, cell: s.width / 80, top: r.top, bottom: r.bottom }; })()`);
  // Painted before the screenshot: WebKit's driver shows the last painted frame.
  await page.eval('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
  const png = decodePng(await page.screenshot());
  const at = (col, y) => png.pixel(Math.floor(g.left + (col + 0.5) * g.cell), Math.floor(y)).join(',');
  const seen = [5, 15, 25, 40].map((col) => [at(col, g.top + 1), at(col, g.bottom - 1)]);
  expectEq(seen, [['0,0,170', '0,0,170'], ['170,170,170', '170,170,170'], ['0,0,170', '0,0,170'], ['0,0,0', '0,0,0']],
    'the colours of cells 5, 15, 25 and 40 at the top and bottom of their row');
  expectEq([at(5, g.top - 2), at(5, g.bottom + 2)], ['0,0,0', '0,0,0'], 'the rows above and below cell 5');
});

test('the cursor stays on its cell when the font changes size', async (page) => {
  await toForm(page);
  await page.type(['1', '2']);
  await page.until(has('12____x'), 'the digits');
  const where = `(() => { const c = document.getElementById('cursor').getBoundingClientRect();
    const r = document.querySelectorAll('#screen .row')[6].getBoundingClientRect();
    return [Math.round(c.top - r.top), Math.round(r.bottom - c.bottom), Math.round((c.left - r.left) / c.width)]; })()`;
  const before = await page.eval(where);
  await page.eval(`document.getElementById('screen').style.fontSize = '27px'`);
  await sleep(100);
  const after = await page.eval(where);
  expect(after[0] >= 0 && after[1] >= 0 && after[2] === 34, `the cursor is off its cell: ${after} (was ${before})`);
});

test('keypad digits and keys typed ahead, in order', async (page) => {
  await toForm(page);
  // Sent without waiting: the program takes them from the queue in order.
  // A full box moves on to the next by itself.
  const keys = ['Numpad4', 'Tab', '6', 'Tab', '1', '0', '0', '0', '0', '1', '0', 'Tab', '9', 'Enter'];
  await page.type(keys);
  await page.until(has('100001 is indivisible by gcd(4,6), no solution exist'), 'the message');
});

test('Ctrl-C copies a selection; without one it is the character 3', async (page) => {
  await toForm(page);
  await page.eval(`window.copied = []; document.addEventListener('copy', (e) => copied.push(e.clipboardData.getData('text/plain')));`);
  await page.eval(`(() => { const r = document.createRange();
    const rows = document.querySelectorAll('#screen .row');
    r.setStart(rows[6], 0); r.setEnd(rows[7], rows[7].childNodes.length);
    getSelection().removeAllRanges(); getSelection().addRange(r); })()`);
  await page.eval(recordKeys);
  await page.press('c', ['Control'], { commands: ['copy'] });
  const copied = await page.eval('copied');
  expectEq(copied.length, 1, 'copy events');
  const form = await page.rows();
  expectEq(copied[0], `${form[6].trimEnd()}\n${form[7].trimEnd()}`, 'the copied text, without trailing blanks');
  expectEq(await page.eval('seen'), [['c', false]], 'Ctrl-C left to the browser');
  await page.eval('getSelection().removeAllRanges()');
  await page.press('c', ['Control'], { commands: ['copy'] });
  const rows = await page.until(has('♥'), 'the character 3 in the form');
  expectEq(rows[6].slice(32, 38), '♥_____', 'the field');
  expectEq(await page.eval('copied.length'), 1, 'copy events after Ctrl-C without a selection');
});

test('composition types nothing', async (page) => {
  const before = await toForm(page);
  if (page.engine === 'chromium') {
    const cdp = await page.cdp();
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Process', code: 'KeyA', windowsVirtualKeyCode: 229 });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Process', code: 'KeyA', windowsVirtualKeyCode: 229 });
  }
  await page.eval(`document.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', code: 'KeyA', isComposing: true }))`);
  await sleep(100);
  expectEq(await page.until(() => true, 'the form'), before, 'the screen');
});

// The main thread's busy time so far, in ms.
export async function busyMs(page) {
  const cdp = await page.cdp();
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  return 1000 * metrics.find((m) => m.name === 'TaskDuration').value;
}

test('waiting 3 s takes under 30 ms of the main thread', async (page) => {
  await toForm(page);
  await sleep(300);
  const before = await busyMs(page);
  await sleep(3000);
  const busy = (await busyMs(page)) - before;
  console.log(`    main thread busy ${busy.toFixed(1)} ms in 3 s of waiting`);
  expect(busy < 30, `the main thread was busy ${busy.toFixed(1)} ms`);
}, CHROMIUM);

test('the same keys on the headless host and in the page: all 25 rows alike', async (page) => {
  const script = ['x', '1', '2', '3', 'ArrowLeft', 'ArrowLeft', 'Delete', 'Tab', '4', '5', 'Shift+Tab',
    'Backspace', 'ArrowRight', '9', 'Tab', 'Tab', '-', '7', 'Tab', '-', '9', '9', '9', '9', '9',
    'ArrowLeft', 'ArrowRight', 'Tab', '6', '0', 'Enter', 'Enter', 'Escape', 'n', '3', 'Tab', '5',
    'Tab', '7', 'Tab', '0', 'Tab', '2', '0', 'Enter'];
  let want;
  try {
    want = execFileSync(headless, script, { encoding: 'utf8' }).split('\n').slice(0, 25);
  } catch (err) {
    throw new Error(`${headless} failed: ${err.message}`);
  }
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  for (const k of script) await (k === 'Shift+Tab' ? page.press('Tab', ['Shift']) : page.press(k));
  const rows = await page.until((r) => screenText(r) === screenText(want), 'the headless screen')
    .catch(async () => page.rows());
  for (let r = 0; r < 25; r++) expectEq(rows[r], want[r], `row ${r}`);
});

// The screen as drawn: each row's markup and background, the cursor's box.
const drawnScreen = `(() => { const box = (e) => { const s = getComputedStyle(e);
    return [s.display, s.left, s.top, s.height, s.width]; };
  return { rows: [...document.querySelectorAll('#screen .row')].map((r) =>
    [r.innerHTML, getComputedStyle(r).backgroundColor, getComputedStyle(r).backgroundImage]),
  cursor: box(document.getElementById('cursor')), screen: box(document.getElementById('screen')) }; })()`;

test('the first frame shows the program\'s first screen before the wasm starts; the program takes it over as it is', async (page) => {
  const want = execFileSync(headless, [], { encoding: 'utf8' }).split('\n').slice(0, 25);
  // The compile held until the test lets it go.
  await page.preload(`window.heldWasm = []; { const real = WebAssembly.instantiate;
    WebAssembly.instantiate = (...args) => new Promise((done, fail) =>
      heldWasm.push(() => real.apply(WebAssembly, args).then(done, fail))); }`);
  await page.open(file);
  await page.untilTrue('window.heldWasm && heldWasm.length === 1 && document.readyState === "complete"', 'the held compile');
  await page.eval('document.fonts.ready.then(() => 0)');
  const before = await page.eval(drawnScreen);
  expectEq(await page.rows(), want, 'the rows before the program starts, against the headless host\'s');
  expect(before.screen[0] === 'block' && before.cursor[0] === 'block', `the screen or its cursor not shown: ${JSON.stringify(before)}`);
  expect(await page.eval('typeof Module.asm !== "object" && !Module.page.waiting()'), 'the program ran before its compile');
  await page.eval('heldWasm[0]()');
  await page.until(has('Press any key'), 'the program\'s banner');
  const after = await page.eval(drawnScreen);
  for (let r = 0; r < 25; r++) expectEq(after.rows[r], before.rows[r], `row ${r} as drawn by the program and before it`);
  expectEq(after.cursor, before.cursor, 'the cursor as placed by the program and before it');
  expectEq(after.screen, before.screen, 'the screen\'s box');
});

// The site form, its program's script held by the server: what the first
// script (early.js) shows by itself before that script has come.
test('the first frame shows the program\'s first screen before the program\'s script has come', async (page) => {
  const want = execFileSync(headless, [], { encoding: 'utf8' }).split('\n').slice(0, 25);
  const site = await serve(webBuild);
  try {
    site.hold.add('/site/quorvandine.js');
    await page.open(`${site.url}/site/index.html`, { until: 'domcontentloaded' });
    await page.untilTrue(`document.readyState !== 'loading'`, 'the document parsed');
    for (const t0 = Date.now(); !site.requests.includes('/site/quorvandine.js');) {
      if (Date.now() - t0 > 5000) throw new Error(`the program's script never asked for: ${site.requests}`);
      await sleep(20);
    }
    await page.eval('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
    const shown = await page.eval(`(() => { const s = document.getElementById('screen'), c = document.getElementById('cursor');
      return { program: typeof Module !== 'undefined', screen: getComputedStyle(s).display, height: s.offsetHeight > 0,
        cursor: getComputedStyle(c).display }; })()`);
    expectEq(shown, { program: false, screen: 'block', height: true, cursor: 'block' },
      'with the program\'s script not yet come: the screen and its cursor shown');
    expectEq(await page.rows(), want, 'the rows before the program\'s script has come, against the headless host\'s');
    site.release();
    await page.until(has('Press any key'), 'the program\'s banner once its script came');
  } finally {
    await site.close();
  }
}, ['chromium', 'firefox']);

// Puts `text` on the browser's clipboard through its own copy: a real Ctrl-C
// with something selected, the copy event's text replaced by the test's.
async function toClipboard(page, text) {
  await page.eval(`(window.clip = ${JSON.stringify(text)}, document.addEventListener('copy', (e) => {
    if (window.clip === null) return;
    e.clipboardData.setData('text/plain', window.clip);
    e.preventDefault();
    e.stopImmediatePropagation();
    window.clip = null;
  }, true), getSelection().selectAllChildren(document.querySelector('#screen .row')), true)`);
  await page.press('c', ['Control'], { commands: ['copy'] });
  await page.eval('(getSelection().removeAllRanges(), window.clip === null)');
}
// The browser's paste keys; headless Chromium acts on them only when told.
const pasteKeys = { 'Ctrl-V': ['v', ['Control']], 'Shift-Insert': ['Insert', ['Shift']] };
const paste = (page, how) => page.press(...pasteKeys[how], { commands: ['paste'] });
const workedExample = ['', 'x = 4, y = -1', 'x = 9, y = -4', 'x = 14, y = -7', 'x = 19, y = -10',
  'Press Esc to quit, any other key to return'];

// WebKitGTK's driver types a Shift-Insert that pastes nowhere, not even
// into a text area: there only Ctrl-V.
const pasteHows = (page) => (page.engine === 'webkit' ? ['Ctrl-V'] : ['Ctrl-V', 'Shift-Insert']);

// Each line break is one Enter: a second one would leave the listing.
test('a paste is typed as keys: tab as Tab, a line break (CR, LF, CR LF) as one Enter', async (page) => {
  const hows = pasteHows(page);
  for (const [k, end] of ['\r', '\n', '\r\n'].entries()) {
    const how = hows[k % hows.length];
    const what = `${how} of a text ending ${JSON.stringify(end)}`;
    await toForm(page);
    await toClipboard(page, `3\t5\t7\t0\t20${end}`);
    await paste(page, how);
    await page.until(has('Press Esc to quit'), `the listing after ${what}`);
    await sleep(100);
    expectEq((await page.rows()).slice(0, 6).map((r) => r.trimEnd()), workedExample, `the screen after ${what}`);
  }
});

test('Ctrl-V and Shift-Insert are left to the browser; characters without a PC key are left out', async (page) => {
  await toForm(page);
  await toClipboard(page, '1€2');
  await page.eval(recordKeys);
  await paste(page, 'Ctrl-V');
  await page.until(has('12____x'), 'the digits pasted');
  await paste(page, 'Shift-Insert');
  if (page.engine !== 'webkit') await page.until(has('1212__x'), 'the digits pasted again');
  expectEq(await page.eval('seen'), [['v', false], ['Insert', false]], 'the keydowns and whether the page kept them');
});

// Out of the screen (Ctrl-] took the focus to the help text), a paste is the
// browser's: nothing of it is typed into the program.
test('a paste with the focus out of the screen is not typed into the program', async (page) => {
  const before = await toForm(page);
  await page.press(']', ['Control']);
  expectEq(await page.eval('document.activeElement.id'), 'help', 'the focus after Ctrl-]');
  await toClipboard(page, '3\t5\t7\t0\t20\r');
  await page.eval(`(window.pastes = 0, document.addEventListener('paste', () => pastes++, true), 1)`);
  await paste(page, 'Ctrl-V');
  await sleep(100);
  expect((await page.eval('window.pastes')) === 1, 'no paste event with the focus in the help text: the case is not made');
  await sleep(200);
  expectEq(await page.eval('document.activeElement.id'), 'help', 'the focus after the paste');
  expectEq(await page.until(() => true, 'the form'), before, 'the form after a paste made outside the screen');
});

// Where the engine pastes only into editable text, the screen is so from a
// right click (the context menu's Paste) until the paste or another key or
// click; the middle button's paste comes as it is.
test('a right click readies the screen for a paste, a middle click pastes; other keys and clicks end that', async (page) => {
  await toForm(page);
  const editable = () => page.eval('document.getElementById("screen").isContentEditable');
  await page.eval(`(window.pastes = 0, document.addEventListener('paste', () => pastes++), 1)`);
  const seen = [];
  for (const [what, act] of [
    ['a right click', () => page.click('#screen', 'right')], ['a key after it', () => page.press('1')],
    ['a middle click', () => page.click('#screen', 'middle')], ['a left click', () => page.click('#screen')],
    ['a right click', () => page.click('#screen', 'right')], ['a paste', () => paste(page, 'Ctrl-V')]]) {
    if (what === 'a paste') await toClipboard(page, '2');
    await act();
    await sleep(150);
    seen.push(`${what}: ${await editable()}, ${await page.eval('window.pastes')} pastes`);
  }
  // The middle button pastes the primary selection (here an empty one).
  expectEq(seen, ['a right click: true, 0 pastes', 'a key after it: false, 0 pastes', 'a middle click: false, 1 pastes',
    'a left click: false, 1 pastes', 'a right click: true, 1 pastes', 'a paste: false, 2 pastes'],
  'the screen editable after each, and the paste events the page saw');
  const rows = await page.until(has('12____x'), 'the key and the paste typed');
  expect(!(await page.eval('document.getElementById("screen").textContent.includes("2____x12")')), 'the paste changed the text');
  expectEq(rows.length, 25, 'rows');
}, ['chromium', 'firefox']);

test('x, Esc, y and Enter typed back to back end the program; it does not start again', async (page) => {
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  await page.eval('window.before = true');
  await page.type(['x', 'Escape', 'y', 'Enter']);
  await page.untilTrue(ended, 'the end note (gone if Enter started the program again)');
  await sleep(500);
  expectEq(await page.eval('[window.before === true, !document.getElementById("end").hidden, document.activeElement.id]'),
    [true, true, 'again'], 'the same document, ended, the focus on Start again');
  await page.untilTrue('Module.page.endSeen()', 'the end painted');
  await page.press('Enter');
  await page.until(has('Press any key'), 'the banner after Enter on the note');
});

// When the end's note is first painted, by the page's own clock: two frames
// after it shows, as the page counts; and the first key after it, in ms
// since, kept where a reload (Start again) does not lose it.
const endClock = `document.addEventListener('DOMContentLoaded', () => {
  const note = document.getElementById('end');
  window.painted = 0;
  new MutationObserver((changes, seen) => {
    if (note.hidden) return;
    seen.disconnect();
    requestAnimationFrame(() => requestAnimationFrame(() => { window.painted = performance.now(); }));
  }).observe(note, { attributes: true });
  addEventListener('keydown', (e) => {
    if (window.painted && sessionStorage.getItem('keyAfterEnd') === null)
      sessionStorage.setItem('keyAfterEnd', String(Math.round(e.timeStamp - painted)));
  }, true);
});`;

test('a key 100 ms after the end note is painted does not start the program again; one later does', async (page) => {
  await page.preload(endClock);
  // The key must come within 200 ms of the painting to tell: a machine too
  // slow for that once is given two more tries.
  const late = [];
  for (let attempt = 0; attempt < 3; attempt++) {
    await toForm(page);
    await page.eval(`(window.before = true, sessionStorage.removeItem('keyAfterEnd'), 1)`);
    await page.press('Escape');
    await page.until(has('realy'), 'the quit question');
    await page.press('y');
    await page.untilTrue('window.painted > 0', 'the end note painted');
    await page.eval('new Promise((r) => setTimeout(r, Math.max(0, painted + 100 - performance.now())))');
    await page.press('Enter');
    await sleep(400);
    const [after, same, note, focus] = await page.eval(`[Number(sessionStorage.getItem('keyAfterEnd') ?? NaN),
      window.before === true, !document.getElementById('end').hidden, document.activeElement.id]`);
    if (!(after <= 200)) {
      late.push(`${after} ms`);
      continue;
    }
    expectEq([same, note, focus], [true, true, 'again'],
      `Enter ${after} ms after the end note was painted: the same document, ended, the focus on Start again`);
    await page.untilTrue('Module.page.endSeen()', 'the end note seen');
    await page.press('Enter');
    await page.until(has('Press any key'), 'the banner after Enter on the note, once seen');
    return;
  }
  throw new Error(`no key within 200 ms of the end note's painting in 3 tries (came after ${late.join(', ')})`);
});

test('a whole session leaves the console clean', async (page) => {
  await toForm(page);
  await solve(page, '3', '5', '7', '0', '20');
  await page.until(has('Press Esc to quit'), 'the listing');
  await page.press('x');
  await solve(page, '4', '6', '7', '0', '1');
  await page.until(has('indivisible'), 'the gcd message');
  await page.type(['x', 'Escape']);
  await page.until(has('realy'), 'the quit question');
  await page.press('y');
  await page.untilTrue('Module.page && Module.page.endSeen()', 'the end');
  await sleep(300);
  expectEq(await page.errors(), [], 'errors and warnings up to the end');
  await page.press('Enter');
  await page.until(has('Press any key'), 'the banner again');
  await sleep(300);
  expectEq(await page.errors(), [], 'errors and warnings after starting again');
});

test('without JavaScript only the noscript text shows, and nothing takes the focus', async (page) => {
  await page.puppeteer.setJavaScriptEnabled(false);
  await page.open(file);
  expectEq(await page.puppeteer.evaluate(() => document.body.innerText.trim()),
    'The program runs in the page\'s JavaScript, which is turned off.', 'the text on the page');
  await page.press('Tab');
  expectEq(await page.puppeteer.evaluate(() => document.activeElement.tagName), 'BODY', 'the focus after Tab');
}, CHROMIUM);

test('printed: dark on light, the cursor\'s cell framed, no help text', async (page) => {
  await toForm(page);
  await page.eval(`dispatchEvent(new Event('beforeprint'))`);
  await page.puppeteer.emulateMediaType('print');
  const look = await page.eval(`(() => { const css = (id) => getComputedStyle(document.getElementById(id));
    const field = document.querySelectorAll('#screen .row')[6].children;
    return { page: getComputedStyle(document.body).backgroundColor, screen: css('screen').backgroundColor,
      rowBack: getComputedStyle(document.querySelectorAll('#screen .row')[6]).backgroundImage,
      text: [...field].map((s) => getComputedStyle(s).color).filter((c, i, all) => all.indexOf(c) === i),
      cursor: [css('cursor').display, css('cursor').borderTopStyle, css('cursor').borderTopColor, css('cursor').opacity,
        Math.abs(document.getElementById('cursor').getBoundingClientRect().height
          - document.querySelectorAll('#screen .row')[6].getBoundingClientRect().height) <= 1],
      help: css('help').display }; })()`);
  expectEq(look, { page: 'rgb(255, 255, 255)', screen: 'rgb(255, 255, 255)', rowBack: 'none', text: ['rgb(0, 0, 0)'],
    cursor: ['block', 'solid', 'rgb(0, 0, 0)', '1', true], help: 'none' }, 'the printed look');
  const pdf = await page.puppeteer.pdf();
  expect(pdf.length > 1000, 'no PDF printed');
}, CHROMIUM);

// The page served over HTTP with a policy: `policy` for every file, and the
// test's recorder put into the page where it is asked for (its hash added to
// script-src, which the policy must then have).
async function served(page, site, path, policy, record) {
  site.policy = policy;
  site.inject = record ? RECORDER : '';
  site.requests.length = 0;
  await page.open(`${site.url}${path}`);
}

test('served with policies: the site form and the single file run, or say that the policy blocks them', async (page) => {
  const site = await serve(webBuild);
  try {
    const singlePolicy = readFileSync(`${file}.csp`, 'utf8').trim();
    for (const [path, policy] of [['/site/index.html', "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"],
      ['/quorvandine.html', singlePolicy]]) {
      await served(page, site, path, policy, true);
      await page.until(has('Press any key'), `the banner of ${path} under ${policy}`);
      await page.press('x');
      await page.until(has('For x values'), 'the form');
      await solve(page, '3', '5', '7', '0', '20');
      const rows = await page.until(has('Press Esc to quit'), `the listing of ${path}`);
      expectEq(rows.slice(0, 6).map((r) => r.trimEnd()), workedExample, `the listing of ${path}`);
      expectEq(await page.errors(), [], `errors and warnings of ${path} under its policy`);
      expectEq(site.requests.filter((r) => r.endsWith('.ico')), [], `icon requests of ${path}`);
    }
    const noStyle = singlePolicy.replace(/style-src[^;]*;/, '');
    // The bar of PC keys, button by button, shown: none where no script ran,
    // hidden where the program will not start, there where it runs unstyled.
    const bar = `Array.from(document.querySelectorAll('#keys button'), (b) => b.getClientRects().length > 0)`;
    for (const [policy, says, keys] of [["default-src 'self'", 'its script was blocked', []],
      ["default-src 'self'; script-src 'unsafe-inline'", "'wasm-unsafe-eval'", Array(PC_KEYS + 1).fill(false)],
      [noStyle, "refuses the page's style", Array(PC_KEYS + 1).fill(true)]]) {
      await served(page, site, '/quorvandine.html', policy, false);
      await page.untilTrue(`(document.getElementById('blocked') || {}).offsetHeight > 0`, `the blocked note under ${policy}`);
      const text = await page.eval('document.body.innerText');
      expect(text.includes('Content-Security-Policy') && text.includes(says),
        `under ${policy} the page says:\n${text}`);
      if (policy !== noStyle) expect(!text.includes('Type straight into the screen'), `the help shows under ${policy}`);
      // A program that never started takes no keys: typing is no error.
      await sleep(100);
      expectEq(await page.eval(bar), keys, `the PC keys shown under ${policy}`);
      const before = (await page.errors()).length;
      await page.press('x');
      await sleep(100);
      expectEq((await page.errors()).slice(before), [], `errors on a key under ${policy}`);
    }
  } finally {
    await site.close();
  }
});

// A phone, as Chromium emulates one: its viewport, its scale, touch.
async function phone(page, width, height) {
  const cdp = await page.cdp();
  await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 3, mobile: true });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
}
// A tap on the middle of the element `selector` finds, or of the on-screen
// key named `key`.
async function tap(page, selector, key = null) {
  const [x, y] = await page.eval(`(() => { const e = ${key === null ? `document.querySelector(${JSON.stringify(selector)})`
    : `[...document.querySelectorAll('#keys button')].find((b) => (b.getAttribute('aria-label') || b.textContent) === ${JSON.stringify(key)})`};
    const r = e.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  await (await page.cdp()).send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await (await page.cdp()).send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
// The page opened on a phone held upright and its screen tapped: the
// device's keyboard up, the banner waiting for a key.
async function tappedOnAPhone(page) {
  await phone(page, 390, 844);
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  await tap(page, '#screen');
}
// Where the page lies in the viewport: no sideways scroll, the screen, its
// view (narrower than the screen where a narrow window scrolls it) and the
// bar of keys inside the window, the cells' shape.
const layout = `(() => { const d = document.documentElement, s = document.getElementById('screen').getBoundingClientRect();
  const k = document.getElementById('keys').getBoundingClientRect();
  return { sideways: d.scrollWidth - d.clientWidth, width: d.clientWidth, height: innerHeight, screen: [s.left, s.right, s.bottom],
    view: document.getElementById('view').getBoundingClientRect().right, keys: k.bottom, cell: s.height / 25 / (s.width / 80),
    close: d.classList.contains('close') }; })()`;

test('a phone: a tap raises the keyboard, the worked example typed on it and the PC keys', async (page) => {
  await tappedOnAPhone(page);
  const editable = await page.eval(`(() => { const e = document.activeElement;
    return [e.tagName, e.getAttribute('autocorrect'), e.getAttribute('autocapitalize'), e.spellcheck, e.getAttribute('inputmode')]; })()`);
  expectEq(editable, ['TEXTAREA', 'off', 'none', false, 'text'], 'the focus after a tap');
  await (await page.cdp()).send('Input.insertText', { text: 'x' });
  await page.until(has('For x values in the range'), 'the form');
  for (const [text, key] of [['3', 'Tab'], ['5', 'Tab'], ['7', 'Tab'], ['0', 'Tab'], ['20', 'Enter']]) {
    await (await page.cdp()).send('Input.insertText', { text });
    await tap(page, null, key);
  }
  const rows = await page.until(has('Press Esc to quit'), 'the listing');
  expectEq(rows.slice(0, 6).map((r) => r.trimEnd()),
    ['', 'x = 4, y = -1', 'x = 9, y = -4', 'x = 14, y = -7', 'x = 19, y = -10',
      'Press Esc to quit, any other key to return'], 'the listing');
  expectEq(await page.eval('document.activeElement.id'), 'typing', 'the focus after the PC keys');
  const portrait = await page.eval(layout);
  expect(portrait.sideways === 0 && portrait.view <= portrait.width, `wider than the phone: ${JSON.stringify(portrait)}`);
  // Each PC key wide enough for a finger (40 px), its label whole.
  const small = await page.eval(`[...document.querySelectorAll('#keys .key')]
    .filter((b) => b.scrollWidth > b.clientWidth || b.offsetWidth < 40).map((b) => b.textContent)`);
  expectEq(small, [], 'the PC keys too narrow for a finger or their labels on the phone');
  await phone(page, 844, 390);
  await sleep(200);
  const landscape = await page.eval(layout);
  expect(landscape.sideways === 0 && landscape.keys <= landscape.height,
    `in landscape the rows and the keys do not fit: ${JSON.stringify(landscape)}`);
}, CHROMIUM);

// A mouse click on the on-screen key named `key` (or "PC keys").
async function click(page, key) {
  const [x, y] = await page.eval(`(() => { const b = [...document.querySelectorAll('#keys button')]
    .find((b) => (b.getAttribute('aria-label') || b.textContent) === ${JSON.stringify(key)});
    const r = b.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  for (const type of ['mousePressed', 'mouseReleased'])
    await (await page.cdp()).send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
}

test('the PC keys: shown on demand with a mouse, one key a press, the focus kept on the screen', async (page) => {
  await toForm(page);
  const shown = 'Array.from(document.querySelectorAll("#keys .key"), (b) => b.offsetWidth > 0)';
  expectEq((await page.eval(shown)).includes(true), false, 'keys shown before they are asked for');
  await click(page, 'PC keys');
  expectEq(await page.eval(shown), Array(PC_KEYS).fill(true), 'the keys shown after "PC keys"');
  // The editing keys test's script, the editing keys pressed on the screen.
  for (const k of ['1', '2', '3', 'Left', 'Left', 'Del', 'Tab', '4', '5', 'Tab', '6', '7']) {
    if (k.length === 1) await page.press(k);
    else await click(page, k);
  }
  let rows = await page.until(has('67'), 'the first keys');
  expectEq(rows[6].slice(5, 60), '│Solve                     13____x + 45____y = 67____ │', 'Left, Left, Del and Tab');
  for (const k of ['Shift-Tab', 'Backspace', 'Right', '9']) {
    if (k.length === 1) await page.press(k);
    else await click(page, k);
  }
  rows = await page.until(has('= 97'), 'Shift-Tab and the keys after it');
  expectEq(rows[6].slice(5, 60), '│Solve                     13____x + 45____y = 97____ │', 'Shift-Tab, Backspace, Right');
  await click(page, 'Esc');
  await page.until(has('Do you realy want to quit'), 'the quit question after Esc');
  expectEq(await page.eval('document.activeElement.id'), 'field', 'the focus after the keys');
}, CHROMIUM);

// What a virtual keyboard sends, as input events to the element a tap
// focuses: Android's keydowns carry no key (229) and are followed by the
// input event that types; deleting backward, a line break, a composition.
test('input events type, each once: 229 keydowns, Backspace, Enter, a composition', async (page) => {
  await toForm(page);
  await page.eval('document.getElementById("typing").focus()');
  const input = (type, data = null) => page.eval(`document.getElementById('typing').dispatchEvent(
    new InputEvent('beforeinput', { inputType: '${type}', data: ${JSON.stringify(data)}, cancelable: true, bubbles: true }))`);
  await input('insertText', '3\t5\t7\t0\t29');
  await input('deleteContentBackward');
  for (const key of ['Unidentified', '0']) {
    await (await page.cdp()).send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key, windowsVirtualKeyCode: 229 });
    if (key === '0') await (await page.cdp()).send('Input.insertText', { text: '0' });
    await (await page.cdp()).send('Input.dispatchKeyEvent', { type: 'keyUp', key, windowsVirtualKeyCode: 229 });
  }
  let rows = await page.until(has('= 7'), 'the form filled');
  expectEq(rows[7].match(/-?\d+_*/g), ['0_____', '20____'], 'the bounds after 29, Backspace and a 0 keyed as Android does');
  // A physical key with the element focused types once too.
  await page.press('Backspace');
  await page.press('5');
  await page.eval(`(() => { const t = document.getElementById('typing');
    t.dispatchEvent(new CompositionEvent('compositionstart', { data: '' }));
    t.value = '1';
    t.dispatchEvent(new CompositionEvent('compositionend', { data: '1' })); })()`);
  rows = await page.until(has('251'), 'the physical key and the composition');
  expectEq(rows[7].match(/-?\d+_*/g), ['0_____', '251___'], 'the upper bound');
  await input('insertLineBreak');
  await page.until(has('x = 4, y = -1'), 'the listing after the line break');
}, CHROMIUM);

// A keyboard's paste with the focus on the element a tap gave it: typed
// once, by the page's paste, not again as the element's input.
test('a phone with a keyboard: a paste after a tap is typed once', async (page) => {
  await phone(page, 390, 844);
  await toForm(page);
  await tap(page, '#screen');
  await toClipboard(page, '3\t5\t7\t0\t20\r');
  await paste(page, 'Ctrl-V');
  await page.until(has('Press Esc to quit'), 'the listing');
  await sleep(100);
  expectEq((await page.rows()).slice(0, 6).map((r) => r.trimEnd()), workedExample, 'the screen after the paste');
  expectEq(await page.eval('[document.activeElement.id, document.getElementById("typing").value]'), ['typing', ''],
    'the focus and what the element holds');
}, CHROMIUM);

// The visual viewport smaller than the page, as when the device's keyboard
// covers part of it (here zoomed in, which Chromium can emulate): the
// cursor's cell stays inside it as the cursor moves across and down.
test('a phone zoomed in: the cursor stays in view as it moves', async (page) => {
  await tappedOnAPhone(page);
  const cdp = await page.cdp();
  await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 4 });
  const inView = `(() => { const v = visualViewport, r = document.getElementById('typing').getBoundingClientRect();
    // Within a pixel: the viewport's offsets are rounded.
    return r.left >= v.offsetLeft - 1 && r.right <= v.offsetLeft + v.width + 1 && r.top >= v.offsetTop - 1
      && r.bottom <= v.offsetTop + v.height + 1; })()`;
  const seen = {};
  for (const [text, until] of [['x', 'For x values'], ['3\t5\t7\t0\t', '0_____ <'], ['200\r', 'Press any key to continue']]) {
    await cdp.send('Input.insertText', { text });
    await page.until(has(until), until);
    await sleep(100);
    seen[until] = await page.eval(inView);
  }
  expectEq(seen, { 'For x values': true, '0_____ <': true, 'Press any key to continue': true }, 'the cursor in view, by screen');
}, CHROMIUM);

// The device's keyboard up (300 px of the window, as the visual viewport
// reports it: here told so by the test, since an emulated phone raises no
// keyboard), at 100 % and zoomed in: the room kept under the page for
// scrolling the cursor's row above the keyboard is the part it covers, and
// none once it has gone.
test('a phone zoomed in, its keyboard up: the room under the page is what the keyboard covers', async (page) => {
  await tappedOnAPhone(page);
  const cdp = await page.cdp();
  // The room: how much taller the page is than without a keyboard.
  const tall = 'Math.round(document.body.getBoundingClientRect().height)';
  const without = await page.eval(tall);
  const seen = {};
  for (const scale of [1, 2, 4]) {
    await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: scale });
    await sleep(150);
    seen[`${scale * 100} %, keyboard up`] = await page.eval(`(() => { const v = visualViewport;
      const height = Object.getOwnPropertyDescriptor(VisualViewport.prototype, 'height').get;
      Object.defineProperty(v, 'height', { configurable: true, get: () => height.call(v) - 300 / v.scale });
      v.dispatchEvent(new Event('resize'));
      return ${tall}; })()`) - without;
    seen[`${scale * 100} %, keyboard gone`] = await page.eval(`(delete visualViewport.height,
      visualViewport.dispatchEvent(new Event('resize')), ${tall})`) - without;
  }
  expectEq(seen, { '100 %, keyboard up': 300, '100 %, keyboard gone': 0, '200 %, keyboard up': 300,
    '200 %, keyboard gone': 0, '400 %, keyboard up': 300, '400 %, keyboard gone': 0 },
  'the room under the page (px), by zoom');
}, CHROMIUM);

// The columns of the screen in sight (inside its view and the visual
// viewport, to half a pixel: the view scrolls by whole ones) and their
// width; the cursor's cell in sight.
const inSight = `(() => { const s = document.getElementById('screen').getBoundingClientRect();
  const v = document.getElementById('view').getBoundingClientRect(), vv = visualViewport;
  const lo = Math.max(v.left, vv.offsetLeft) - 0.5, hi = Math.min(v.right, vv.offsetLeft + vv.width) + 0.5;
  const cell = s.width / 80, c = document.getElementById('cursor').getBoundingClientRect();
  return { cell, from: Math.ceil((lo - s.left) / cell), to: Math.floor((hi - s.left) / cell) - 1,
    cursor: c.left >= lo - 0.5 && c.right <= hi + 0.5 && c.top >= vv.offsetTop - 0.5 && c.bottom <= vv.offsetTop + vv.height + 0.5 }; })()`;

// Upright, the whole 80 columns would be under 5 px a cell: the part the
// program uses is shown instead, at 7 px a cell or more, following the
// cursor's window; "Whole screen" shows all 80 columns and back.
test('a phone held upright: the form, a message and the listing readable and in sight; the whole screen and back', async (page) => {
  await phone(page, 390, 844);
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  const seen = {};
  const look = async (what, from, to, least = 7) => {
    const v = await page.eval(inSight);
    seen[what] = v.cell >= least && v.from <= from && v.to >= to && v.cursor ? 'readable and in sight'
      : `cells ${v.cell.toFixed(2)} px, columns ${v.from} to ${v.to} in sight, the cursor ${v.cursor ? '' : 'not '}in sight`;
  };
  // Smaller, but each glyph at least 10 px high: text still.
  await look('the banner (columns 1 to 75)', 1, 75, 5);
  await tap(page, '#screen');
  const cdp = await page.cdp();
  await cdp.send('Input.insertText', { text: 'x' });
  await page.until(has('For x values in the range'), 'the form');
  await look('the form (columns 5 to 59)', 5, 59);
  // The rest of the screen is there sideways, as a swipe would show it.
  await page.eval(`document.getElementById('view').scrollLeft = 1e6`);
  await look('the screen scrolled to its right edge', 79, 79);
  for (const [text, key] of [['4', 'Tab'], ['6', 'Tab'], ['7', 'Tab'], ['0', 'Tab'], ['1', 'Enter']]) {
    await cdp.send('Input.insertText', { text });
    await tap(page, null, key);
  }
  await page.until(has('indivisible by gcd(4,6)'), 'the gcd message');
  await look('the gcd message (columns 16 to 64)', 16, 64);
  await cdp.send('Input.insertText', { text: 'x' });
  await page.until((r) => !has('indivisible')(r), 'the form again');
  // The worked example, with the on-screen keyboard's text and the PC keys.
  await tap(page, null, 'Esc');
  await page.until(has('realy want to quit'), 'the quit question');
  await look('the quit question (columns 20 to 59)', 20, 59);
  await cdp.send('Input.insertText', { text: 'n' });
  await page.until((r) => !has('realy')(r), 'the emptied form');
  for (const [k, step] of [['3', 'Tab'], ['5', 'Tab'], ['7', 'Tab'], ['0', 'Tab'], ['2', null], ['0', 'Enter']].entries()) {
    await cdp.send('Input.insertText', { text: step[0] });
    if (step[1]) await tap(page, null, step[1]);
    if (step[1] !== 'Enter') {
      await page.until(() => true, `the form after step ${k}`);
      await look(`the form, typing step ${k}`, 5, 59);
    }
  }
  const rows = await page.until(has('Press Esc to quit'), 'the listing');
  expectEq(rows.slice(0, 6).map((r) => r.trimEnd()), workedExample, 'the listing');
  await look('the listing (columns 0 to 41)', 0, 41);
  const whole = () => page.eval(`document.getElementById('whole').getAttribute('aria-pressed')`);
  await tap(page, '#whole');
  await sleep(100);
  await look('the whole screen', 0, 79, 4.5);
  seen.pressed = await whole();
  await tap(page, '#whole');
  await sleep(100);
  await look('the listing again', 0, 41);
  seen['pressed again'] = await whole();
  seen.focus = await page.eval('document.activeElement.id');
  const want = Object.fromEntries(Object.keys(seen).map((k) => [k, 'readable and in sight']));
  expectEq(seen, { ...want, pressed: 'true', 'pressed again': 'false', focus: 'typing' }, 'by screen');
  const portrait = await page.eval(layout);
  expect(portrait.sideways === 0 && portrait.view <= portrait.width, `wider than the phone: ${JSON.stringify(portrait)}`);
  // A cursor the program puts off the screen (the core hides it) moves no view.
  expectEq(await page.eval('(Module.page.placeCursor(200, 200, 0, 0, 0), Module.page.placeCursor(42, 5, 14, 15, 16), 0)'), 0,
    'placing the cursor off the screen and back');
  // Turned, and on a desktop: the whole screen's fit, as before; no toggle.
  for (const [width, height, mobile] of [[844, 390, true], [1000, 700, false]]) {
    await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: mobile ? 3 : 1, mobile });
    await sleep(200);
    const l = await page.eval(layout);
    const toggle = await page.eval(`document.getElementById('views').getClientRects().length`);
    expectEq([l.sideways, l.close, toggle, l.screen[1] <= l.width, l.keys <= l.height, Math.abs(l.cell - 2) < 0.02],
      [0, false, 0, true, true, true], `at ${width} × ${height}: sideways scroll, the view, the toggle shown, the screen and keys within the window, cells 1 × 2`);
  }
}, CHROMIUM);

// The screen fills the window's width or height, never wider than it, its
// cells two to one, with the keys bar in the window; narrower than 572 px,
// where its cells would be under 7 px, its view does (a phone's test below).
test('the screen fits the window: no sideways scroll, 320 px to 3840 px', async (page) => {
  await page.open(file);
  await page.until(has('Press any key'), 'the banner');
  const seen = {};
  for (const [width, height] of [[320, 600], [572, 800], [640, 480], [1000, 700], [3840, 2160]]) {
    await (await page.cdp()).send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    await sleep(100);
    const l = await page.eval(layout);
    const fills = l.screen[1] >= l.width - 16 - l.width / 40 || l.keys >= l.height - 16 - l.height / 12;
    seen[`${width} × ${height}`] = [l.sideways, l.close ? 'view' : l.screen[1] <= l.width, l.view <= l.width, l.keys <= l.height,
      fills, Math.abs(l.cell - 2) < 0.02];
  }
  const want = Object.fromEntries(Object.keys(seen).map((k) => [k, [0, k === '320 × 600' ? 'view' : true, true, true, true, true]]));
  expectEq(seen, want, 'by window: sideways scroll, the screen within the width (or its view shown), the view within it, '
    + 'the keys within the height, fills it, cells 1 × 2');
}, CHROMIUM);

registerA11y({ test, expect, expectEq, has, toForm, solve, file, CHROMIUM });
registerFirstKeys({ test, expect, expectEq, has, solve, file, toClipboard, paste, workedExample });

try {
  statSync(file);
} catch {
  console.error(`web: ${file} is missing (make web builds it)`);
  process.exit(1);
}
// A run stopped from outside still closes its browser (and WebKit's X server).
for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => process.exit(130));
const start = () => launch(engine).catch((err) => {
  console.error(`web: cannot start ${engine}: ${err.stack}`);
  process.exit(1);
});
let browser = await start();
console.log(`web: ${engine}, ${await browser.version()}`);
// A test still running after this is ended, naming the step it was on (each
// takes a few seconds at most, a loaded machine's slowest wait 10 s), so
// that a page that stopped answering fails its test within half a minute,
// not at the suite's time limit.
const TEST_MS = 30000;
let failed = 0, passed = 0, skipped = 0;
for (const t of tests) {
  if (filter && !t.name.includes(filter)) continue;
  if (!t.only.includes(engine)) {
    skipped++;
    continue;
  }
  const page = await browser.newPage();
  const t0 = Date.now();
  let overrun;
  try {
    const run = t.fn(page);
    run.catch(() => {}); // when it ends after its time, its error is no one's
    await Promise.race([run, new Promise((_, fail) => {
      overrun = setTimeout(() => fail(new Error(`still running after ${TEST_MS / 1000} s, ${page.step ?? 'at its start'}`)), TEST_MS);
    })]);
    console.log(`ok      ${t.name} (${Date.now() - t0} ms)`);
    passed++;
  } catch (err) {
    failed++;
    console.log(`FAILED  ${t.name} (after ${Date.now() - t0} ms)\n${err.message.replace(/^/gm, '    ')}`);
    // A browser that stopped answering is no use to the next test.
    if (/still running after|no answer within|timed out\. Increase/.test(err.message)) {
      await Promise.race([browser.close().catch(() => {}), sleep(5000)]);
      browser = await start();
      continue;
    }
  } finally {
    clearTimeout(overrun);
  }
  await Promise.race([page.close().catch(() => {}), sleep(STEP_MS)]);
}
await browser.close();
// Tests that need another engine's means are counted, not hidden.
console.log(`web ${engine}: ${passed} passed, ${failed} failed, ${skipped} for another engine only`);
process.exit(failed ? 1 : 0);
