// The document side of the page's PC: the 25 rows of text, the cursor, the
// queue of key words typed ahead, the waits the program hands control back
// to the browser in, and the end. The program calls it through Module.page.
Module.page = (function () {
  'use strict';
  var screen = document.getElementById('screen');
  var cursor = document.createElement('div');
  var rows = [];
  var glyph = new Array(256);
  var style = new Array(256);
  var back = new Array(256);
  var invisible = new Array(256);
  var keys = [];
  var waiter = null, timer = 0, ended = false, audio = null;

  for (var r = 0; r < 25; r++) {
    var row = document.createElement('div');
    row.className = 'row';
    screen.appendChild(row);
    rows.push(row);
  }
  cursor.id = 'cursor';
  cursor.hidden = true;
  screen.appendChild(cursor);

  function wake() {
    if (!waiter) return;
    var resolve = waiter;
    waiter = null;
    clearTimeout(timer);
    resolve();
  }

  function selected() {
    var s = window.getSelection();
    return s !== null && s.toString() !== '';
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

  // One key as a keydown gives it (its code, key and modifier bits:
  // Shift 1, Ctrl 2, Alt 4, Meta 8) queued for the program; false when the
  // program does not take it, or has ended.
  function press(code, key, mods) {
    if (ended) return false;
    var word = keyWord(code, key, mods);
    if (!word) return false;
    keys.push(word);
    wake();
    return true;
  }

  // Ctrl with these zooms the page, in and out alike: the browser keeps them
  // (the PC's Ctrl-minus goes with them).
  var zoomKeys = ['Minus', 'Equal', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0'];

  function onKey(e) {
    // Keydowns that carry no key (an input method's, a virtual keyboard's)
    // are typed from the input events they bring (touch.js).
    if (ended || e.isComposing || e.keyCode === 229 || e.key === 'Unidentified') return;
    var ctrlOnly = e.ctrlKey && !e.altKey && !e.metaKey;
    // Ctrl-C copies what is selected; without a selection it is a key.
    if (ctrlOnly && e.code === 'KeyC' && selected()) return;
    if (ctrlOnly && zoomKeys.indexOf(e.code) >= 0) return;
    var mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
    if (!press(e.code, e.key, mods)) return;
    e.preventDefault();
  }
  document.addEventListener('keydown', onKey);

  // Copied rows lose their trailing blanks, as a terminal copies them.
  document.addEventListener('copy', function (e) {
    var text = window.getSelection().toString();
    if (text === '' || !e.clipboardData) return;
    e.clipboardData.setData('text/plain', text.replace(/ +$/gm, ''));
    e.preventDefault();
  });

  // The cursor is placed in pixels of the rows' layout: placed again when
  // the screen's size changes (another font size, text zoom).
  var placed = null, followers = [];
  if (window.ResizeObserver)
    new ResizeObserver(function () {
      if (placed) Module.page.placeCursor.apply(null, placed);
    }).observe(screen);
  screen.focus();

  return {
    keys: keys,
    // True while the program waits for a key and none is queued: the page
    // shows what the program has drawn.
    waiting: function () { return waiter !== null && keys.length === 0; },
    setGlyph: function (code, unicode) { glyph[code] = String.fromCodePoint(unicode); },
    setStyle: function (attr, fg, bg, flags) {
      style[attr] = 'f' + fg + (flags & 1 ? ' u' : '') + (flags & 2 ? ' k' : '');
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
      if (lines === 0 || ended) {
        cursor.hidden = true;
        return;
      }
      if (start > end || start >= lines) {
        start = 0;
        end = lines - 1;
      }
      end = Math.min(end, lines - 1);
      var h = rows[row].offsetHeight;
      cursor.style.left = col + 'ch';
      cursor.style.top = rows[row].offsetTop + Math.floor(h * start / lines) + 'px';
      cursor.style.height = Math.max(2, Math.round(h * (end - start + 1) / lines)) + 'px';
      cursor.hidden = false;
      for (var f = 0; f < followers.length; f++) followers[f](col, row);
    },
    // `f(col, row)` is called each time the cursor is placed on a cell.
    followCursor: function (f) { followers.push(f); },
    press: press,
    ended: function () { return ended; },
    wait: function (ms) {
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
      var again = document.getElementById('again');
      again.onclick = function () { location.reload(); };
      again.focus();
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
