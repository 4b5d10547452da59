// The page for a listener: the screen's rows as plain text (no line-drawing
// characters, no trailing blanks) with the cursor's row and column, and what
// changed, for field.js to say: each new window's text, each new page of the
// listing, the box the cursor moves to, and the end. The visible rows stay
// as they are, for the eye and for selecting and copying, and are hidden
// from assistive technology.
//
// The page sees only what the program draws, so the changes are read from
// it: after each drawing (Module.page.afterDraw) the program's host says
// what is new (page_words.cpp: the host core's words, from the screen and
// the names the program gave its boxes); this script only delivers them.
(function () {
  'use strict';
  var page = Module.page;
  var screen = document.getElementById('screen');
  var rows = screen.getElementsByClassName('row');

  var reading = document.createElement('div');
  reading.id = 'reading';
  reading.className = 'unseen';
  screen.appendChild(reading);
  for (var r = 0; r < rows.length; r++) rows[r].setAttribute('aria-hidden', 'true');
  document.getElementById('cursor').setAttribute('aria-hidden', 'true');

  // What a drawing changed is said when the program next waits for a key
  // (field.js says it, with the box the cursor is in then): the last drawing
  // at the program's end (what was under its windows) is not.
  var pending = [], box = null, moved = false;
  function later(text) {
    if (text !== '') pending.push(text);
  }
  function sayPending() {
    page.tell(pending.splice(0), box, moved);
    moved = false;
  }

  // What to say is the program's host's: after each drawing the WebAssembly
  // reads the screen (web_words: the same words the terminal's screen-reader
  // mode writes) into lines, a kind and tab-separated fields each: S a text
  // to say, B the box the cursor is in, R a row as words.
  var decoder = new TextDecoder();
  function words(col, row, shown) {
    var at = Module._web_words(col, row, shown ? 1 : 0);
    var said = [], box = null, read = [];
    decoder.decode(HEAPU8.subarray(at, HEAPU8.indexOf(0, at))).split('\n').forEach(function (line) {
      var f = line.split('\t');
      if (f[0] === 'S') said.push(f[1]);
      else if (f[0] === 'B') box = { key: f[1], name: f[2], text: f[3], value: f[4], caret: +f[5], fresh: f[6] === '1' };
      else if (f[0] === 'R') read.push(f[1]);
    });
    return { said: said, box: box, rows: read };
  }

  page.afterDraw(function (col, row, shown) {
    // After the end the program's memory is no longer to be read.
    if (page.ended()) return;
    var w = words(col, row, shown);
    w.said.forEach(later);
    box = w.box;
    if (box && box.fresh) moved = true;

    // The rows as words, the blank ones left out; the cursor where it is.
    var frag = document.createDocumentFragment();
    w.rows.forEach(function (words) {
      if (words === '') return;
      var div = document.createElement('div');
      div.textContent = words;
      frag.appendChild(div);
    });
    var where = document.createElement('div');
    where.textContent = shown ? 'Cursor at row ' + (row + 1) + ', column ' + (col + 1)
      + (box ? ', in ' + box.text : '') + '.' : '';
    frag.appendChild(where);
    reading.replaceChildren(frag);
  });

  var wait = page.wait;
  page.wait = function (ms) {
    sayPending();
    return wait(ms);
  };
  // The program's end, said with the rest.
  var end = page.end;
  page.end = function (status) {
    var first = !page.ended();
    pending = [];
    end(status);
    // No cursor on an ended screen.
    if (reading.lastChild) reading.lastChild.textContent = '';
    // Said with the button where it has the focus (its name begins with
    // why); else here.
    var again = document.getElementById('again');
    if (first && document.activeElement !== again) page.say(document.getElementById('reason').textContent);
  };
})();
