// Keys from the page's first frame on: pressed before the program's script
// has run, while its WebAssembly compiles, and after, each reaches the
// program, in order. The program's script is held back (not only its
// WebAssembly), so the keys surely come before it.
// Registered into page_test.mjs's run: `h` holds its helpers.

// Before the page's own scripts: each script a script adds to the document
// (the first script starts the program's so) is held until `freeScripts()`;
// with `wasm`, the WebAssembly's compile too, until `freeWasm()`.
const hold = (wasm) => `(() => {
  const held = window.heldScripts = [];
  const append = Node.prototype.appendChild;
  Node.prototype.appendChild = function (node) {
    if (!(node instanceof HTMLScriptElement) || window.scriptsFree) return append.call(this, node);
    held.push(() => append.call(this, node));
    return node;
  };
  window.freeScripts = () => { window.scriptsFree = true; held.splice(0).forEach((f) => f()); };
  if (!${wasm}) return;
  const compiles = window.heldWasm = [];
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (...args) => new Promise((done, fail) =>
    compiles.push(() => instantiate.apply(WebAssembly, args).then(done, fail)));
  window.freeWasm = () => compiles.splice(0).forEach((f) => f());
})();`;

// The page opened with its program's script held: the first screen shown,
// nothing of the program run.
async function openHeld(h, page, wasm) {
  await page.preload(hold(wasm));
  await page.open(h.file);
  await page.untilTrue('window.heldScripts && heldScripts.length === 1', 'the program\'s script held');
  const rows = await page.rows();
  h.expect(rows.some((r) => r.includes('Press any key')), `the first screen not shown:\n${rows.join('\n')}`);
  h.expect(await page.eval('typeof Module === "undefined" && !document.getElementById("screen").hidden'),
    'the program\'s script ran, or the screen is hidden');
}

export function registerFirstKeys(h) {
  const { test, expectEq, has, solve } = h;

  // The browser's own keys among them stay the browser's, and are not
  // typed later: Ctrl-G leaves the banner, 5 goes into the form.
  test('a key pressed in the first frame, before the program\'s script has run, reaches the program', async (page) => {
    // Seen after the page's own listeners, then kept from the browser, so
    // that the page is not reloaded under the test.
    await page.preload(`window.seen = []; window.addEventListener('keydown', (e) => {
      if (['Shift', 'Control', 'Alt', 'Meta'].includes(e.key)) return;
      seen.push([e.key, e.defaultPrevented]); e.preventDefault(); })`);
    await openHeld(h, page, false);
    const keys = [['g', ['Control']], ['F5'], ['r', ['Control']], ['f', ['Control']], ['r', ['Meta']], ['5']];
    for (const [k, mods] of keys) await page.press(k, mods);
    expectEq(await page.eval('seen'), [['g', true], ['F5', false], ['r', false], ['f', false], ['r', false], ['5', true]],
      'the keydowns in the first frame and whether the page kept them from the browser');
    await page.eval('freeScripts()');
    const rows = await page.until(has('For x values in the range'), 'the form after the keys pressed in the first frame');
    expectEq(rows[6].slice(32, 38), '5_____', 'the first box after Ctrl-G, F5, Ctrl-R, Ctrl-F, Meta-R and 5');
  });

  // Typed fast, as soon as the screen shows: some keys before the program's
  // script, some while its WebAssembly compiles (with a paste and an
  // on-screen key), the rest as it starts.
  test('the worked example typed from the first frame on, across the program\'s start: its listing', async (page) => {
    await openHeld(h, page, true);
    await page.type(['x', '3', 'Tab']);
    await h.toClipboard(page, '5\t7');
    await h.paste(page, 'Ctrl-V');
    await page.eval('freeScripts()');
    await page.untilTrue('!!(window.Module && Module.page && document.getElementById("keys"))', 'the program\'s script read');
    // The bar's Tab key (its second), shown on demand with a mouse.
    await page.click('#keys-toggle');
    await page.click('#keys button:nth-child(2)');
    await page.type(['0']);
    await page.eval('freeWasm()');
    await page.type(['Tab', '2', '0', 'Enter']);
    const rows = await page.until(has('Press Esc to quit'), 'the listing');
    expectEq(rows.slice(0, 6).map((r) => r.trimEnd()), h.workedExample, 'the listing');
  });

  // Not held: the keys as fast as the driver sends them from the moment the
  // page has loaded, into whatever the page is doing then.
  test('the worked example typed at once after loading: its listing', async (page) => {
    await page.open(h.file);
    await solve(page, 'x3', '5', '7', '0', '20');
    const rows = await page.until(has('Press Esc to quit'), 'the listing');
    expectEq(rows.slice(0, 6).map((r) => r.trimEnd()), h.workedExample, 'the listing');
  });
}
