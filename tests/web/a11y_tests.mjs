// The page as a listener and a keyboard-only user meet it: what the live
// region says, the text assistive technology is given, the browser's own
// keys, the key that leaves the screen, a page in a frame, forced colours.
// Registered into page_test.mjs's run: `h` holds its helpers.
import { mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { sleep } from './driver.mjs';
import { decodePng } from './png.mjs';
import { serve } from './server.mjs';

// What the page gives a screen reader to say: the live region's texts, and
// the names of the text fields the focus moves to (field.js keeps the last two).
const spoken = `[...Array.from(document.querySelectorAll('#spoken p'), (p) => p.textContent),
  ...Array.from(document.querySelectorAll('.field'), (f) => f.getAttribute('aria-label'))]`;
// What the field with the focus says: its name, and what it holds.
const focusedField = `(() => { const f = document.activeElement;
  return f && f.classList.contains('field') ? [f.getAttribute('aria-label'), f.value.trimEnd()] : null; })()`;
// The texts of a step of the words table as the field says them: the new
// windows' texts as sentences, then the box's name, the box's text ("…,
// empty", "…, holds 35") in what it holds.
function asField(texts) {
  const names = texts.map((t) => /, (empty|holds .*)$/.test(t) ? t.replace(/, (empty|holds .*)$/, '')
    : /[.!?)]$/.test(t) ? t : `${t}.`);
  const box = texts.length ? /, holds (.*)$/.exec(texts[texts.length - 1]) : null;
  return [names.join(' '), box ? box[1] : ''];
}
const LINE_DRAWING = /[\u2500-\u257F]/;
const ended = '!document.getElementById("end").hidden';

// The text a screen reader is given for the whole page: Chromium's
// accessibility tree (its nodes that are not ignored); elsewhere the DOM's
// text and labels outside what is hidden from assistive technology.
export async function exposedText(page) {
  if (page.engine === 'chromium') {
    const cdp = await page.cdp();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    return nodes.filter((n) => !n.ignored && n.name && n.name.value).map((n) => n.name.value).join('\n');
  }
  return page.eval(`(() => { const out = [];
    const walk = (n) => {
      if (n.nodeType === 3) return void out.push(n.data);
      if (n.nodeType !== 1 || n.hidden || n.getAttribute('aria-hidden') === 'true'
        || getComputedStyle(n).display === 'none') return;
      if (n.getAttribute('aria-label')) out.push(n.getAttribute('aria-label'));
      for (const c of n.childNodes) walk(c);
    };
    walk(document.body);
    return out.join('\\n'); })()`);
}

// The screen's accessible description: Chromium's, from its accessibility
// tree; elsewhere the text of what aria-describedby names.
async function screenDescription(page) {
  if (page.engine === 'chromium') {
    const cdp = await page.cdp();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const screen = nodes.find((n) => n.name && /^The program's screen/.test(n.name.value));
    if (!screen) throw new Error('no screen in the accessibility tree');
    return (screen.description || {}).value || '';
  }
  return page.eval(`(document.getElementById('screen').getAttribute('aria-describedby') || '').split(' ')
    .map((id) => (document.getElementById(id) || {}).textContent || '').join(' ')`);
}

export function registerA11y({ test, expect, expectEq, has, toForm, solve, file, CHROMIUM }) {
  async function untilSaid(page, text, what) {
    await page.untilTrue(`${spoken}.some((t) => t.includes(${JSON.stringify(text)}))`, what)
      .catch(async (err) => { throw new Error(`${err.message}; the live region: ${JSON.stringify(await page.eval(spoken))}`); });
  }

  test('a listener: the form as words, the box and the cursor\'s place, the gcd message and the quit question said', async (page) => {
    await toForm(page);
    const text = await exposedText(page);
    for (const want of ['Solve', 'For x values in the range', 'Cursor at row 7, column 33'])
      expect(text.includes(want), `no "${want}" in the text given to assistive technology:\n${text}`);
    expect(!LINE_DRAWING.test(text), `line-drawing characters in the text given to assistive technology:\n${text}`);
    await untilSaid(page, 'Solve, box a', 'the first box said');
    await page.type(['4', 'Tab']);
    await untilSaid(page, 'Solve, box b', 'the second box said');
    await page.type(['6', 'Tab', '7', 'Tab', '0', 'Tab', '2', '0']);
    await untilSaid(page, 'For x values in the range, upper bound', 'the upper bound said');
    await page.press('Tab', ['Shift']);
    await untilSaid(page, 'For x values in the range, lower bound', 'the lower bound said');
    await page.untilTrue(`document.activeElement.id === 'field' && document.activeElement.value.trimEnd() === '0'`,
      'the field in focus holding the lower bound');
    await page.press('Enter');
    await page.until(has('7 is indivisible by gcd(4,6), no solution exist'), 'the gcd message');
    await untilSaid(page, 'Error: 7 is indivisible by gcd(4,6), no solution exist', 'the message said');
    await page.press('x');
    await page.until((r) => !has('indivisible')(r), 'the form after the message');
    await page.press('Escape');
    await page.until(has('realy'), 'the quit question');
    await untilSaid(page, 'Do you realy want to quit... (Y/N)', 'the question said');
    const said = await page.eval(spoken);
    expect(!said.some((t) => LINE_DRAWING.test(t)), `line-drawing characters said: ${JSON.stringify(said)}`);
    expectEq(await page.eval(`[document.getElementById('spoken').getAttribute('aria-live'),
      document.getElementById('spoken').getAttribute('aria-label')]`), ['polite', null], 'the live region, unlabelled');
  });

  // The table every host is held to (the terminal's screen-reader mode
  // says the same): each sequence from a fresh page, after each step the
  // live region's new texts exactly the step's.
  const table = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '..', 'words', 'screens.tsv'), 'utf8')
    .split('\n').map((line, k) => ({ line: k + 1, fields: line.split('\t') }))
    .filter(({ fields }) => !fields[0].startsWith('#'))
    .reduce((seqs, step) => {
      if (step.fields[0] === '') seqs.push([]);
      else seqs[seqs.length - 1].push(step);
      return seqs;
    }, [[]]).filter((seq) => seq.length > 0);
  const keyNames = { Tab: ['Tab'], ShiftTab: ['Tab', ['Shift']], Enter: ['Enter'], Esc: ['Escape'],
    Left: ['ArrowLeft'], Right: ['ArrowRight'], Backspace: ['Backspace'], Del: ['Delete'] };
  // Each step said by a new field with the focus (field.js), named for it;
  // a step that says nothing leaves the focus where it was.
  test('a listener: every step of the words table said as the table says', async (page) => {
    expect(table.length >= 2, 'the words table was not read');
    for (const seq of table) {
      await page.open(file);
      for (const { line, fields: [key, ...want] } of seq) {
        if (key !== '-') {
          await page.eval('window.before = document.activeElement');
          await page.press(...(keyNames[key] || [key]));
        }
        await page.untilTrue('!!(window.Module && Module.page && Module.page.waiting())', `the program waiting after line ${line}`);
        if (key === '-')
          await page.untilTrue(`document.activeElement.getAttribute('aria-label') !== "The program's screen"`,
            `the banner said (line ${line})`);
        else if (want.length)
          await page.untilTrue('document.activeElement !== window.before', `a new field after line ${line}`);
        else
          expectEq(await page.eval('document.activeElement === window.before'), true, `screens.tsv line ${line}, after ${key}: nothing new said`);
        if (want.length) expectEq(await page.eval(focusedField), asField(want), `screens.tsv line ${line}, after ${key}: what was said`);
      }
    }
  });

  // Until the field with the focus says `text` as the words table gives it
  // (its name holds it, or its beginning; with what the box holds).
  async function untilLastSaid(page, text, what) {
    const [name, holds] = asField([text]);
    await page.untilTrue(`(${focusedField} || [''])[0].includes(${JSON.stringify(name.replace(/[.,]+$/, ''))})
      && (${JSON.stringify(holds)} === '' || ${focusedField}[1] === ${JSON.stringify(holds)})`, what)
      .catch(async (err) => { throw new Error(`${err.message}; the field: ${JSON.stringify(await page.eval(focusedField))}`); });
  }

  test('a listener: the banner said as sentences, a line that goes on read on into the next', async (page) => {
    await page.open(file);
    await page.until(has('Press any key'), 'the banner');
    await untilSaid(page, 'Press any key', 'the banner said');
    const banner = (await page.eval(spoken))[0];
    // Its third and fourth rows are one sentence, as are the sixth and seventh.
    for (const want of ['QUORVANDINE. Solves a*x + b*y = c in whole numbers, and lists every solution whose x lies '
      + 'strictly between two bounds that you choose.', 'The form asks for a, b and c, then for the two bounds of x.'])
      expect(banner.includes(want), `the banner is not said as sentences: no "${want}" in\n${banner}`);
    expect(!/solution\. whose/.test(banner), `a full stop at the end of each of the banner's lines:\n${banner}`);
  });

  test('a listener: a box holding six digits is said; after a message the box is said again', async (page) => {
    await toForm(page);
    await untilSaid(page, 'Solve, box a', 'the first box said');
    // Six digits fill box a: the cursor goes on to box b by itself.
    await page.type(['1', '2', '3', '4', '5', '6']);
    await untilLastSaid(page, 'Solve, box b, empty', 'box b said after box a filled');
    await page.type(['4', 'Tab', '7', 'Tab', '0', 'Tab', '5']);
    await untilLastSaid(page, 'For x values in the range, upper bound, empty', 'the upper bound said');
    for (let k = 0; k < 4; k++) await page.press('Tab', ['Shift']);
    await untilLastSaid(page, 'Solve, box a, holds 123456', 'the full box a said on going back to it');
    // Solved from box a: the message, then the form again with the cursor in box a.
    await page.press('Enter');
    await page.until(has('is indivisible by gcd(123456,4)'), 'the gcd message');
    await untilLastSaid(page, 'Error: 7 is indivisible by gcd(123456,4)', 'the message said');
    await page.press('x');
    await page.until((r) => !has('indivisible')(r), 'the form after the message');
    await untilLastSaid(page, 'Solve, box a,', 'the box said again once the message has gone');
  });

  test('a listener: the listing a page at a time, its count, first and last, and its end', async (page) => {
    await toForm(page);
    await solve(page, '1', '1', '0', '0', '51');
    await page.until(has('x = 23,'), 'the first page');
    await untilSaid(page, '23 lines, from x = 1, y = -1 to x = 23, y = -23. Press any key to continue, or Esc to quit.',
      'the first page said');
    await page.press('Enter');
    await page.until(has('x = 46,'), 'the second page');
    await untilSaid(page, '23 lines, from x = 24, y = -24 to x = 46, y = -46.', 'the second page said');
    await page.press('Enter');
    await page.until(has('any other key to return'), 'the last page');
    await untilSaid(page, 'x = 47, y = -47. x = 48, y = -48. x = 49, y = -49. x = 50, y = -50. '
      + 'Press Esc to quit, any other key to return. End of the listing.', 'the last page said, whole');
    // At the end the listing shows again from under the form: not said again.
    await page.type(['x', 'Escape']);
    await page.until(has('realy'), 'the quit question');
    await page.press('y');
    await page.untilTrue(ended, 'the end');
    // The button takes the focus; what a screen reader says of it begins with why.
    const end = await page.eval(`[document.activeElement.id, document.getElementById('end').textContent]`);
    expectEq(end, ['again', 'The program has ended.Start again'], 'the focus and the end\'s text');
  });

  // Every key the browser keeps (the help text names them), each with what
  // the browser does with it.
  const BROWSER_KEYS = [['F5', [], 'reload'], ['F5', ['Shift'], 'reload'], ['F5', ['Control'], 'reload'],
    ['F6', [], 'to the address bar'], ['F7', [], 'caret browsing'], ['F11', [], 'full screen'],
    ['F12', [], 'the developer tools'], ['F12', ['Shift'], 'the developer tools'],
    ...[...'rlfpkesou'].map((k) => [k, ['Control'], 'the browser\'s Ctrl-' + k.toUpperCase()]),
    ['d', ['Alt'], 'the address bar'], ['ArrowLeft', ['Alt'], 'back'], ['ArrowRight', ['Alt'], 'forward'],
    ['Home', ['Alt'], 'the home page']];
  const named = ([k, mods, does]) => `${[...mods, k].join('-')} (${does})`;

  test('no trap: the browser keeps every key it binds (F5, F6, F7, F11, F12, its Ctrl and Alt keys); Ctrl-] takes the focus out', async (page) => {
    const before = await toForm(page);
    // Seen after the page's own listeners, then kept from the browser, so
    // that the page is not reloaded under the test.
    await page.eval(`window.seen = []; window.addEventListener('keydown', (e) => {
      if (['Shift', 'Control', 'Alt', 'Meta'].includes(e.key)) return;
      seen.push(e.defaultPrevented); e.preventDefault(); })`);
    const taken = [];
    for (const key of BROWSER_KEYS) {
      await page.eval('seen.length = 0');
      await page.press(key[0], key[1]);
      const seen = await page.eval('seen');
      if (seen.length !== 1) taken.push(`${named(key)}: ${seen.length} keydowns seen`);
      else if (seen[0]) taken.push(`${named(key)}: taken from the browser by the page`);
    }
    expectEq(taken, [], 'the browser\'s keys the page took (or that never came)');
    expectEq(await page.until(() => true, 'the form'), before, 'the form after the browser\'s keys');
    expectEq(await page.eval('document.activeElement.id'), 'field', 'the focus before Ctrl-]');
    await page.press(']', ['Control']);
    expectEq(await page.eval('document.activeElement.id'), 'help', 'the focus after Ctrl-]');
    const help = await page.eval(`document.getElementById('help').textContent`);
    expect(help.includes('Ctrl-]'), `the help does not name Ctrl-]: ${help}`);
    // What is read with the screen each time it takes the focus: one short
    // sentence, not the whole help.
    const described = await screenDescription(page);
    expect(described.includes('Type') && described.includes('Ctrl-]') && described.length < 120
      && !described.includes('Shift-Insert'), `the screen's description: ${JSON.stringify(described)}`);
    // Out of the screen, Tab goes on: to the PC keys' toggle, then the
    // browser's again.
    await page.eval('seen.length = 0');
    await page.press('Tab');
    expectEq(await page.eval('[seen, document.activeElement.id]'), [[true], 'keys-toggle'], 'Tab from the help');
    await page.press('Tab');
    expectEq(await page.eval('seen.slice(1)'), [false], 'Tab after the PC keys\' toggle');
    expectEq(await page.until(() => true, 'the form'), before, 'the form after Ctrl-] and Tab');
  });

  // Same-origin, where the test sees into the frame, and sandboxed (an
  // opaque origin), where the page's focus would be taken as its script
  // starts, before the frame's load event.
  test('in a frame: the host page\'s autofocus field keeps the focus and the typing; a click on the screen brings it', async (page) => {
    const dir = mkdtempSync(join(tmpdir(), 'quorvandine-frame-'));
    symlinkSync(resolve(file), join(dir, 'quorvandine.html'));
    const host = (attributes) => `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Host</title></head>
      <body><input id="name" autofocus><br><iframe id="frame" src="quorvandine.html" width="900" height="620"
      onload="window.loaded = true" ${attributes}></iframe></body></html>`;
    writeFileSync(join(dir, 'same-origin.html'), host(''));
    writeFileSync(join(dir, 'sandboxed.html'), host('sandbox="allow-scripts"'));
    const site = await serve(dir);
    try {
      for (const kind of ['sandboxed', 'same-origin']) {
        await page.open(`${site.url}/${kind}.html`);
        await page.untilTrue('window.loaded === true', `the ${kind} frame loaded`, 8000);
        await sleep(300);
        expectEq(await page.eval('document.activeElement.id'), 'name', `the focus with a ${kind} frame`);
        await page.type('abc');
        expectEq(await page.eval(`document.getElementById('name').value`), 'abc', `the host page's field, a ${kind} frame beside it`);
      }
      const inFrame = (expression) => `(() => { const d = document.getElementById('frame').contentDocument;
        const w = document.getElementById('frame').contentWindow; return ${expression}; })()`;
      await page.untilTrue(inFrame(`!!(w.Module && w.Module.page && w.Module.page.waiting()
        && d.querySelector('#screen .row').parentNode.textContent.includes('Press any key'))`), 'the banner in the frame', 8000);
      expectEq(await page.eval('document.activeElement.id'), 'name', 'the focus once the framed program runs');
      expectEq(await page.eval(inFrame(`!d.getElementById('wake').hidden && d.getElementById('wake').textContent`)),
        'Click or tap the screen to type into the program.', 'the frame\'s note');
      await page.type('d');
      expectEq(await page.eval(`document.getElementById('name').value`), 'abcd', 'the host page\'s field');
      await sleep(100);
      expect(await page.eval(inFrame(`d.getElementById('screen').textContent.includes('Press any key')`)),
        'the typing reached the framed program');
      await page.click('#frame');
      expectEq(await page.eval(inFrame(`[document.activeElement.id, d.activeElement.id]`)), ['frame', 'screen'],
        'the focus after a click on the framed screen');
      await page.press('x');
      await page.untilTrue(inFrame(`d.getElementById('screen').textContent.includes('For x values in the range')`),
        'the form in the frame after a click on it');
      expectEq(await page.eval(inFrame('d.getElementById("wake").hidden')), true, 'the note hidden once the screen has the focus');
    } finally {
      await site.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });

  test('forced colours: the cursor\'s cell stands out from its neighbours, and the focus shows', async (page) => {
    const cdp = await page.cdp();
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    await toForm(page);
    expectEq(await page.eval(`matchMedia('(forced-colors: active)').matches`), true, 'forced colours emulated');
    const g = await page.eval(`(() => { const c = document.getElementById('cursor').getBoundingClientRect();
      const s = document.getElementById('screen').getBoundingClientRect();
      const r = document.querySelectorAll('#screen .row')[6].getBoundingClientRect();
      return { left: c.left, width: c.width, top: r.top, height: r.height, screenLeft: s.left, screenTop: s.top }; })()`);
    const png = decodePng(await page.screenshot());
    // A cell's pixels as one text, to compare cells.
    const cell = (col) => {
      const out = [];
      for (let y = Math.ceil(g.top) + 1; y < Math.floor(g.top + g.height) - 1; y++)
        for (let x = Math.ceil(col) + 1; x < Math.floor(col + g.width) - 1; x++) out.push(png.pixel(x, y).slice(0, 3).join());
      return out;
    };
    const differs = (a, b) => a.filter((p, k) => p !== b[k]).length;
    // The cursor stands on the first cell of the empty box a ("_"), a blank
    // to its left, the box's other cells ("_") to its right.
    // Cells fall on fractions of a pixel: a few of their edge pixels differ.
    const here = cell(g.left), left = cell(g.left - g.width), right = cell(g.left + g.width);
    const alike = differs(right, cell(g.left + 2 * g.width));
    expect(differs(here, right) > here.length / 8 && differs(here, left) > here.length / 8 && alike < here.length / 32,
      `the cursor's cell differs from its neighbours in ${differs(here, left)} and ${differs(here, right)} of `
      + `${here.length} pixels, two cells of the box in ${alike}`);
    // The focus outline: just outside the screen's top left, not the page's background.
    // A background of its own (grey, a PC's reverse video) stays apart from the screen's black.
    const backs = await page.eval(`(() => { const row = new Uint8Array(160);
      for (let c = 0; c < 80; c++) { row[2 * c] = 65; row[2 * c + 1] = c < 40 ? 0x07 : 0x70; }
      Module.page.drawRow(24, row);
      const spans = document.querySelectorAll('#screen .row')[24].children;
      return [getComputedStyle(spans[0]).backgroundColor, getComputedStyle(spans[1]).backgroundColor]; })()`);
    expect(backs[0] !== backs[1], `a cell's own background looks like the screen's: ${backs}`);
    const outside = png.pixel(Math.floor(g.screenLeft) + 20, Math.floor(g.screenTop) - 3).slice(0, 3).join();
    const page0 = png.pixel(2, 2).slice(0, 3).join();
    expect(outside !== page0, `no focus outline above the screen (${outside}, the page ${page0})`);
  }, CHROMIUM);
}
