// The page's first script, small and read at once: it shows the program's
// first screen (drawn into the page by its build) and the help, gives the
// screen the focus, keeps what is typed into it until the program's script
// takes over (page.js: quorvandineEarly.take()), and starts that script after
// the first frame, so that reading and compiling it does not hold the first
// frame back. Where scripts do not run, the screen and the help stay hidden:
// the noscript text, or the note that a policy blocked the page, shows
// instead.
(function () {
  'use strict';
  var html = document.documentElement;
  // The note that the page's script was blocked is not for a script that runs.
  html.classList.add('runs');
  // What a Content-Security-Policy refuses before the program's script runs
  // (the page's style), for that script to name (page.js).
  var refused = (window.quorvandineRefused = []);
  document.addEventListener('securitypolicyviolation', function (e) {
    refused.push(e.effectiveDirective);
  });
  var screen = document.getElementById('screen');
  screen.hidden = false;
  document.getElementById('help').hidden = false;

  // Keys the browser keeps, which the program never needs (it binds no
  // F-key, and Ctrl letters only type control glyphs): reload, the address
  // bar, find, print, save, open, the page's source, the search bar,
  // history, full screen, the developer tools, and F6 from pane to pane;
  // Ctrl-C with a selection (copy), Ctrl-V (paste, which the browser turns
  // into a paste event) and Ctrl with -, = and 0 (zoom, in and out alike:
  // the PC's Ctrl-minus goes with them). Meta with any key is the system's
  // and the browser's (the program's key table takes none: Cmd-C, Cmd-R).
  var browserCtrl = /^Key[RLFPKESOU]$/;
  var browserAlt = /^(KeyD|ArrowLeft|ArrowRight|Home)$/;
  var browserF = /^F(5|6|7|11|12)$/;
  var ctrlKeeps = /^(KeyV|Minus|Equal|Digit0|NumpadAdd|NumpadSubtract|Numpad0)$/;
  function forBrowser(e) {
    if (e.metaKey) return true;
    if (browserF.test(e.code) || browserF.test(e.key)) return true;
    if (e.ctrlKey && !e.altKey && browserCtrl.test(e.code)) return true;
    if (e.altKey && !e.ctrlKey && browserAlt.test(e.code)) return true;
    if (!e.ctrlKey || e.altKey) return false;
    if (e.code === 'KeyC') {
      var s = window.getSelection();
      return s !== null && s.toString() !== '';
    }
    return ctrlKeeps.test(e.code);
  }
  // The keys that type nothing, whose place on the keyboard names them:
  // WebKitGTK names Shift-Tab's key "Unidentified" where its place is known.
  var namedCodes = /^(Tab|Enter|Escape|Backspace|Delete|Insert|Home|End|PageUp|PageDown|Arrow(Left|Right|Up|Down)|F\d+)$/;
  function keyOf(e) {
    return e.key === 'Unidentified' && namedCodes.test(e.code) ? e.code : e.key;
  }
  // Shift 1, Ctrl 2, Alt 4, Meta 8, as the program's key table takes them.
  function modsOf(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
  }
  // The screen, or the text field beside it that stands for it (field.js).
  function inScreen() {
    var a = document.activeElement;
    return screen.contains(a) || (a !== null && a.classList.contains('field'));
  }

  // What is typed into the screen before the program's script runs, in
  // order: ['key', code, key, modifiers] or ['text', pasted text], each
  // kept from the browser. Which keys the program takes is the program's to
  // say (its key table is in its WebAssembly); a key it does not take is
  // dropped then. Ctrl-] and Shift-Insert, which act on the page, wait for
  // the page's script.
  var typed = [];
  function onKey(e) {
    if (!inScreen() || e.isComposing || e.keyCode === 229 || /^(Shift|Control|Alt|Meta)$/.test(e.key)) return;
    if (forBrowser(e) || (e.ctrlKey && e.code === 'BracketRight') || (e.shiftKey && e.key === 'Insert')) return;
    typed.push(['key', e.code, keyOf(e), modsOf(e)]);
    e.preventDefault();
  }
  function onPaste(e) {
    if (!e.clipboardData || !inScreen()) return;
    e.preventDefault();
    typed.push(['text', e.clipboardData.getData('text/plain')]);
  }
  document.addEventListener('keydown', onKey);
  document.addEventListener('paste', onPaste);

  // The Tab stop is the text field a keyboard types into (field.js), which
  // has the focus at once in a page of its own, so that a screen reader
  // finds a text field as the page loads, and types into it; a click still
  // focuses the screen itself. In a frame the host page's focus stays where
  // it is, and a click or tap on the screen, or Tab, brings it.
  screen.tabIndex = -1;
  var field = document.getElementById('field');
  field.hidden = false;
  field.tabIndex = 0;
  var framed = true;
  try {
    framed = window.top !== window;
  } catch (err) { /* another origin's top: framed */ }
  if (framed) {
    var clickNote = document.getElementById('wake');
    clickNote.hidden = false;
    document.addEventListener('focusin', function () {
      if (inScreen()) clickNote.hidden = true;
    });
  } else {
    field.focus({ preventScroll: true });
  }

  window.quorvandineEarly = {
    framed: framed,
    forBrowser: forBrowser,
    keyOf: keyOf,
    modsOf: modsOf,
    // The program's script takes over the typing: what was typed so far,
    // and nothing more from here.
    take: function () {
      document.removeEventListener('keydown', onKey);
      document.removeEventListener('paste', onPaste);
      return typed.splice(0);
    },
  };

  var started = false;
  function start() {
    if (started) return;
    started = true;
    var program = document.createElement('script');
    // The single file holds it as text (#program), the site beside the page.
    var text = document.getElementById('program');
    if (text) program.textContent = text.textContent;
    else program.src = 'quorvandine.js';
    program.onerror = function () { html.classList.remove('runs'); };
    document.body.appendChild(program);
  }
  requestAnimationFrame(function () { setTimeout(start); });
  // A page not shown paints no frames.
  setTimeout(start, 100);
})();
