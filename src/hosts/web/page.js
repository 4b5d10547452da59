// The document side of the page's PC: the 25 rows of text, the cursor, the
// queue of key words typed ahead, the waits the program hands control back
// to the browser in, pasted text as keys, and the end. The program calls it
// through Module.page.
Module.page = (function () {
  'use strict';
  // The script runs: the note that a policy blocked it is not shown.
  document.documentElement.classList.add('runs');
  var screen = document.getElementById('screen');
  // The screen's font decoded now, beside the WebAssembly's compile, not
  // when the first screen is drawn (its text unseen until then).
  if (document.fonts) document.fonts.load('16px "Screen Unifont"').catch(function () {});
  // The rows and the cursor are those in the page (the program's first
  // screen, drawn into it by the build), so that the first drawing replaces
  // them in place.
  var cursor = document.getElementById('cursor');
  var rows = Array.prototype.slice.call(screen.getElementsByClassName('row'));
  var glyph = new Array(256);
  var style = new Array(256);
  var back = new Array(256);
  var invisible = new Array(256);
  var keys = [];
  var waiter = null, timer = 0, ended = false, audio = null;
  // What was typed before this script ran (early.js kept it), and what is
  // typed before the program's key table is there: typed, in order, as soon
  // as it is (onRuntimeInitialized, below).
  var early = window.quorvandineEarly;
  var pending = early.take(), tableReady = false;
  // From when the end's note counts as seen: keys from before never press its
  // button (see end()). A key sooner after the painting than a person can
  // answer what they see was typed before it too (y, then Enter at once).
  var endShown = Infinity;
  var REACTION_MS = 250;
  // What a Content-Security-Policy refused, to name it where the program
  // cannot start.
  var violations = (window.quorvandineRefused || []).slice();
  document.addEventListener('securitypolicyviolation', function (e) {
    violations.push(e.effectiveDirective);
    // Some engines report a refusal after the document is parsed.
    if (document.readyState !== 'loading') say();
  });


  function wake() {
    if (!waiter) return;
    var resolve = waiter;
    waiter = null;
    clearTimeout(timer);
    resolve();
  }

  // The program's key tables, called directly: the program is asleep in a
  // wait, and a call that looks asynchronous would wait for it to wake.
  var encoder = new TextEncoder();
  function put(which, text) {
    var at = Module._web_key_text(which);
    var n = encoder.encodeInto(text, HEAPU8.subarray(at, at + 63)).written;
    HEAPU8[at + n] = 0;
  }
  function keyWord(code, key, mods) {
    put(0, code);
    put(1, key);
    return Module._web_key_word(mods);
  }

  // Ctrl-] (the key right of P, whatever it types) takes the focus out of
  // the screen to the help text after it, from where Tab goes on as in any
  // page. Telnet's way out of a session; the program has no use for the
  // character it would type (29), and no browser or screen reader binds it.
  function leaves(e) {
    return e.ctrlKey && !e.altKey && !e.shiftKey && !e.metaKey && e.code === 'BracketRight';
  }
  // The screen, or the text field beside it that stands for it (field.js).
  function inScreen() {
    var a = document.activeElement;
    return screen.contains(a) || (a !== null && a.classList.contains('field'));
  }
  // From the help (where Ctrl-] puts the focus, no tab stop itself) Tab goes
  // on to the tab stop after the screen, the PC keys' toggle (touch.js), and
  // Shift-Tab back into the screen: left to itself, Firefox takes Tab from
  // there round to the page's first tab stop, the screen.
  var help = document.getElementById('help');
  function fromHelp(e) {
    // (WebKitGTK names Shift-Tab's key "Unidentified": its place is Tab.)
    if (document.activeElement !== help || e.code !== 'Tab' || e.ctrlKey || e.altKey || e.metaKey) return false;
    if (e.shiftKey) {
      Module.page.backToScreen();
      return true;
    }
    var to = document.getElementById('keys-toggle');
    if (!to) return false;
    to.focus();
    return true;
  }
  // Keys the program takes whose default the browser still does
  // (field.js's Backspace and Del in its text field): tests of a keydown.
  var keptDefaults = [];

  // The runtime ends the program by throwing its ExitStatus through the
  // stack it runs on. Once the program has slept, that stack runs from a
  // wake-up, where the throw would be an unhandled rejection (an error in
  // every console, and an exception in Firefox's even when cancelled): the
  // runtime hands it to the promise of the program's end instead, taken
  // here. ExitStatus is the end already shown; anything else stays an error.
  // A main that returns (rather than calling exit) after it slept returns
  // into nothing, since the runtime took its first sleep for its return: its
  // status comes here, and ends the program as exit would.
  var watching = false;
  function watchEnd() {
    if (watching || typeof Asyncify === 'undefined') return;
    watching = true;
    Asyncify.whenDone().then(function (status) { Module._web_exit(status); }).catch(function (err) {
      if (!(err && err.name === 'ExitStatus')) throw err;
    });
  }

  function push(word) {
    keys.push(word);
    wake();
  }

  // One key as a keydown gives it (its code, key and modifier bits:
  // Shift 1, Ctrl 2, Alt 4, Meta 8) queued for the program; false when the
  // program does not take it, or has ended. Before its key table is there,
  // every key is kept for it (true), and the table decides then.
  function press(code, key, mods) {
    if (ended) return false;
    if (!tableReady) {
      pending.push(['key', code, key, mods]);
      return true;
    }
    var word = keyWord(code, key, mods);
    if (!word) return false;
    push(word);
    return true;
  }

  // Text typed as a terminal types a paste: each character as its key, in
  // order; a tab as Tab, each line break (CR, LF or both) as Enter.
  // Characters the PC has no key for are left out.
  function typeText(text) {
    if (!tableReady) {
      pending.push(['text', text]);
      return;
    }
    for (var ch of text.replace(/\r\n?/g, '\n')) {
      if (ch === '\n') press('Enter', 'Enter', 0);
      else if (ch === '\t') press('Tab', 'Tab', 0);
      else press('', ch, 0);
    }
  }

  function onKey(e) {
    if (!/^(Shift|Control|Alt|Meta)$/.test(e.key)) plain();
    // Keydowns that carry no key (an input method's, a virtual keyboard's:
    // 229, "Unidentified") are typed from the input events they bring
    // (touch.js); key_word takes no "Unidentified".
    if (ended || e.isComposing || e.keyCode === 229) return;
    if (fromHelp(e)) {
      e.preventDefault();
      return;
    }
    // Keys go to the program only while the screen has the focus: elsewhere
    // (the body after a click beside the screen, a frame's host page) they
    // are the browser's, as are copy, paste, zoom and the browser's own keys
    // (early.js: forBrowser).
    if (!inScreen() || early.forBrowser(e)) return;
    if (leaves(e)) {
      e.preventDefault();
      help.focus();
      return;
    }
    if (e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey && e.key === 'Insert') {
      pasteable();
      return;
    }
    if (!press(e.code, early.keyOf(e), early.modsOf(e))) return;
    if (!keptDefaults.some(function (f) { return f(e); })) e.preventDefault();
  }
  document.addEventListener('keydown', onKey);

  // Shift-Insert (in Firefox) and the context menu's Paste paste only into
  // editable text: the screen is editable from the moment such a paste may
  // come until it came or another key or click came. The paste event is
  // cancelled, so the screen's text never changes. (The middle button's
  // paste comes to the screen as it is.)
  function pasteable() {
    if (!ended) screen.contentEditable = 'true';
  }
  function plain() {
    if (screen.isContentEditable) screen.contentEditable = 'false';
  }
  screen.addEventListener('contextmenu', pasteable);
  screen.addEventListener('mousedown', plain);
  screen.addEventListener('blur', plain);

  // Pasted text is typed, as a terminal types a paste.
  document.addEventListener('paste', function (e) {
    setTimeout(plain);
    // As keys, only into the screen.
    if (ended || !e.clipboardData || !inScreen()) return;
    e.preventDefault();
    typeText(e.clipboardData.getData('text/plain'));
  });


  // Copied rows lose their trailing blanks, as a terminal copies them.
  document.addEventListener('copy', function (e) {
    var text = window.getSelection().toString();
    if (text === '' || !e.clipboardData) return;
    e.clipboardData.setData('text/plain', text.replace(/ +$/gm, ''));
    e.preventDefault();
  });

  // What follows the cursor in pixels (touch.js) follows it again when the
  // screen's size changes (another font size, text zoom).
  var placed = null, followers = [], afterDraw = [];
  // The part of the screen a narrow window shows follows each drawing
  // (view.js, in the first script), before anything that follows the
  // cursor in pixels.
  var view = window.quorvandineView ? window.quorvandineView.follow : function () {};
  function drawn(col, row, shown) {
    for (var f = 0; f < afterDraw.length; f++) afterDraw[f](col, row, shown);
  }
  if (window.ResizeObserver)
    new ResizeObserver(function () {
      if (placed) Module.page.placeCursor.apply(null, placed);
    }).observe(screen);
  // The note at the page's end (parsed after this script): why the program
  // did not start, or that a policy refused the page's style; else none.
  // The page's title is the program's name (its build puts it there).
  var stopped = '';
  function say() {
    var note = document.getElementById('blocked');
    var style = violations.some(function (d) { return /^style-src/.test(d); });
    if (!stopped && style)
      stopped = 'This site\'s Content-Security-Policy refuses the page\'s style (style-src): the '
        + 'screen shows without its colours. The README of ' + document.title + ' gives the policy the '
        + 'page needs.';
    note.textContent = stopped;
    note.hidden = stopped === '';
    if (stopped) document.documentElement.classList.remove('runs');
  }
  // The page's first script starts this one once the document may be parsed.
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', say);
  else say();

  // Printed, the cursor frames its whole cell, whatever its shape (page.css).
  window.addEventListener('beforeprint', function () {
    if (!placed) return;
    // In rows, as placeCursor: the printed screen has a size of its own.
    cursor.style.top = placed[1] + 'em';
    cursor.style.height = '1em';
  });
  window.addEventListener('afterprint', function () {
    if (placed) Module.page.placeCursor.apply(null, placed);
  });

  // The screen, its focus and the help are shown and given by the first
  // script (early.js), before this one.
  var framed = early.framed;

  // The program's key table is there once its WebAssembly has started:
  // what was typed before is typed now, before anything typed later.
  Module.onRuntimeInitialized = function () {
    tableReady = true;
    pending.splice(0).forEach(function (t) {
      if (t[0] === 'text') typeText(t[1]);
      else press(t[1], t[2], t[3]);
    });
  };

  return {
    keys: keys,
    // True while the program waits for a key and none is queued: the page
    // shows what the program has drawn.
    waiting: function () { return waiter !== null && keys.length === 0; },
    // True once the end's note has been painted: Start again takes keys.
    endSeen: function () { return performance.now() >= endShown; },
    setGlyph: function (code, unicode) { glyph[code] = String.fromCodePoint(unicode); },
    setStyle: function (attr, fg, bg, flags) {
      // m: a background of its own, which forced colours keep apart (page.css).
      style[attr] = 'f' + fg + (flags & 1 ? ' u' : '') + (flags & 2 ? ' k' : '') + (bg !== 0 ? ' m' : '');
      back[attr] = bg;
      invisible[attr] = (flags & 4) !== 0;
    },
    // One row of 80 cells (character, attribute): a span per run of one
    // attribute, so the text reads and copies as the screen shows it. The
    // backgrounds are the row's, a stripe per run of one colour (see the
    // page's style for why).
    drawRow: function (r, cells) {
      var frag = document.createDocumentFragment();
      var stripes = [], from = 0;
      for (var c = 0; c < 80;) {
        var a = cells[c * 2 + 1], text = '';
        for (; c < 80 && cells[c * 2 + 1] === a; c++)
          text += invisible[a] ? ' ' : glyph[cells[c * 2]];
        var span = document.createElement('span');
        span.className = style[a];
        span.textContent = text;
        frag.appendChild(span);
        if (c === 80 || back[cells[c * 2 + 1]] !== back[a]) {
          stripes.push('var(--b' + back[a] + ') ' + from + 'ch ' + c + 'ch');
          from = c;
        }
      }
      rows[r].style.background = stripes.length === 1 ? 'var(--b' + back[cells[1]] + ')'
        : 'linear-gradient(to right, ' + stripes.join(', ') + ')';
      rows[r].replaceChildren(frag);
    },
    // The cursor from scan line `start` to `end` of a cell of `lines` lines;
    // 0 lines hides it. A start below the end draws the whole cell.
    placeCursor: function (col, row, start, end, lines) {
      placed = [col, row, start, end, lines];
      view(col, row);
      if (lines === 0 || ended) {
        cursor.hidden = true;
        drawn(col, row, false);
        return;
      }
      if (start > end || start >= lines) {
        start = 0;
        end = lines - 1;
      }
      end = Math.min(end, lines - 1);
      // In the screen's own units (a row is 1em high, a cell 1ch wide), so
      // that it stays on its cell at any size, printed too.
      cursor.style.left = col + 'ch';
      cursor.style.top = row + start / lines + 'em';
      cursor.style.height = 'max(2px, ' + (end - start + 1) / lines + 'em)';
      cursor.hidden = false;
      for (var f = 0; f < followers.length; f++) followers[f](col, row);
      drawn(col, row, true);
    },
    // `f(col, row, shown)` is called after each drawing of the screen (the
    // cursor is placed last), the cursor shown or not.
    afterDraw: function (f) { afterDraw.push(f); },
    // `f(col, row)` is called each time the cursor is placed on a cell.
    followCursor: function (f) { followers.push(f); },
    // `f(keydown)` true: the browser does the key's default too.
    keepDefault: function (f) { keptDefaults.push(f); },
    press: press,
    typeText: typeText,
    ended: function () { return ended; },
    wait: function (ms) {
      watchEnd();
      return new Promise(function (resolve) {
        waiter = resolve;
        if (ms >= 0) timer = setTimeout(wake, ms);
      });
    },
    // The PC speaker's short beep; a flash where the page may not sound.
    bell: function () {
      try {
        audio = audio || new AudioContext();
        var osc = audio.createOscillator();
        osc.frequency.value = 800;
        osc.connect(audio.destination);
        osc.start();
        osc.stop(audio.currentTime + 0.1);
      } catch (err) {
        screen.classList.add('flash');
        setTimeout(function () { screen.classList.remove('flash'); }, 100);
      }
    },
    end: function (status) {
      if (ended) return;
      ended = true;
      cursor.hidden = true;
      var note = document.getElementById('end');
      document.getElementById('status').textContent =
        status === 0 ? '' : typeof status === 'number' ? ' (exit status ' + status + ')' : ' abnormally';
      note.hidden = false;
      // Named with why, so that a screen reader says that first.
      var again = document.getElementById('again');
      again.setAttribute('aria-label', document.getElementById('reason').textContent + ' ' + again.textContent);
      // The button takes the focus, so that Enter starts again; but a click
      // from before the note was seen (y, then Enter at once: Enter clicks
      // the focused button) was meant for the program, and does nothing.
      again.onclick = function (e) {
        if (e.timeStamp >= endShown) location.reload();
      };
      // Not out of a frame's host page, or from where the user went.
      if (!framed || inScreen()) again.focus();
      // Painted by the frame after the next one's start.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { endShown = performance.now() + REACTION_MS; });
      });
    },
    // The program could not start: the reason in the note at the page's end,
    // the Content-Security-Policy named where one refused it.
    blocked: function (err) {
      // No program to take keys: the key tables are in the WebAssembly.
      ended = true;
      var why = String(err && err.message || err);
      var policy = violations.length > 0 || /Content.Security|CSP|unsafe-eval/i.test(why);
      stopped = policy
        ? 'The program did not start: this site\'s Content-Security-Policy does not let the page '
          + 'run its WebAssembly (script-src needs \'wasm-unsafe-eval\'). The README of '
          + document.title + ' gives the policy the page needs.'
        : 'The program did not start: its WebAssembly could not be loaded (' + why + ').';
      // Nothing left that would take keys: the screen with what sits beside
      // it (the bar of PC keys, touch.js), the help and the note to click.
      document.getElementById('machine').hidden = true;
      document.getElementById('help').hidden = true;
      document.getElementById('wake').hidden = true;
      if (document.readyState !== 'loading') say();
    },
  };
})();

// Every end of the program shows on the page: its return and exit (the
// fatal messages; not the runtime's own exit call when main first goes to
// sleep, which is no end), and abort. The last page is drawn first, as a PC
// leaves it.
Module.onExit = function (status) {
  try { Module._web_present(); } catch (err) { /* the page keeps what it had */ }
  Module.page.end(status);
};
Module.onAbort = function () {
  try { Module._web_present(); } catch (err) { /* as above */ }
  Module.page.end('abort');
};

// The WebAssembly: from the text inside the single file, else fetched from
// beside the script. Given to the loader here, so that it never fetches the
// file's data: URL (refused under a policy, its base64 logged) and so that a
// refused compile says why on the page instead of ending "abnormally".
(function () {
  'use strict';
  var script = document.currentScript;
  var url = new URL('quorvandine.wasm', script && script.src ? script.src : location.href).href;
  function inline() {
    var text = atob(quorvandineWasm);
    var bytes = new Uint8Array(text.length);
    for (var k = 0; k < text.length; k++) bytes[k] = text.charCodeAt(k);
    return bytes;
  }
  function fetched(imports) {
    function whole() {
      return fetch(url).then(function (r) {
        if (!r.ok) throw new Error(url + ': ' + r.status + ' ' + r.statusText);
        return r.arrayBuffer();
      }).then(function (b) { return WebAssembly.instantiate(b, imports); });
    }
    // Streaming needs the server's application/wasm; without it, whole.
    if (typeof WebAssembly.instantiateStreaming !== 'function') return whole();
    return WebAssembly.instantiateStreaming(fetch(url), imports).catch(function (err) {
      if (err instanceof WebAssembly.CompileError || err instanceof WebAssembly.LinkError) throw err;
      return whole();
    });
  }
  Module.instantiateWasm = function (imports, receive) {
    var made;
    try {
      made = typeof quorvandineWasm === 'string' ? WebAssembly.instantiate(inline(), imports) : fetched(imports);
    } catch (err) {
      made = Promise.reject(err);
    }
    made.then(function (r) { receive(r.instance, r.module); }, function (err) { Module.page.blocked(err); });
    return {};
  };
})();

