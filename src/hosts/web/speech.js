// The page for a listener: the screen's rows as plain text (no line-drawing
// characters, no trailing blanks) with the cursor's row and column, and a
// polite live region that says what changed: each new window's text, each
// new page of the listing, the box the cursor moves to, and the end. The
// visible rows stay as they are, for the eye and for selecting and copying,
// and are hidden from assistive technology.
//
// The page sees only what the program draws, so the changes are read from
// it: after each drawing (Module.page.afterDraw) the rows are compared with
// the last ones. A window is a framed rectangle; a screen without one is a
// page of the listing; the boxes are the form's, by its known layout.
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
  // (field.js says it): the last drawing at the program's end (what was
  // under its windows) is not.
  var pending = [], box = null, moved = false;
  function later(text) {
    if (text !== '') pending.push(text);
  }
  function sayPending() {
    page.tell(pending.splice(0), box, moved);
    moved = false;
  }

  // A row's text as words: line-drawing and block characters as blanks, a
  // leader of dots dropped, an empty box of the form ("______") as "blank"
  // and the rest of a partly filled one as a blank, blanks run together.
  function plain(text) {
    return text.replace(/[\u2500-\u259F]/g, ' ')
      // A title set out letter by letter ("Q U O R …") as its word.
      .replace(/(?:\b\w (?=\w\b)){3,}\w\b/g, function (m) { return m.replace(/ /g, ''); })
      .replace(/\.{4,}/g, ' ')
      .replace(/(^|\s)_+/g, '$1 blank ')
      .replace(/_+/g, ' ')
      .replace(/\s+/g, ' ')
      .trim();
  }

  // Lines as sentences: a line that ends none and a next one that goes on
  // in small letters are one sentence.
  function sentences(lines) {
    return lines.map(function (l, k) {
      var next = lines[k + 1];
      if (next === undefined || /[.;:!?]$/.test(l)) return l;
      return /^[a-z]/.test(next) ? l : l + '.';
    }).join(' ');
  }

  // Framed rectangles: a top-left corner, a top-right one on its row, the
  // left side down to a bottom-left corner, and a bottom-right one under the
  // top-right. The top side's words are the title.
  var TL = '┌╔╒╓', TR = '┐╗╕╖', BL = '└╚╘╙', BR = '┘╝╛╜', SIDE = '│║';
  function framed(text) {
    var found = [];
    for (var top = 0; top < text.length; top++) {
      for (var left = 0; left < 80; left++) {
        if (TL.indexOf(text[top][left]) < 0) continue;
        var right = left + 1;
        while (right < 80 && TR.indexOf(text[top][right]) < 0) right++;
        var bottom = top + 1;
        while (bottom < text.length && SIDE.indexOf(text[bottom][left]) >= 0) bottom++;
        if (right >= 80 || bottom >= text.length) continue;
        if (BL.indexOf(text[bottom][left]) < 0 || BR.indexOf(text[bottom][right]) < 0) continue;
        var lines = [];
        for (var k = top + 1; k < bottom; k++) {
          var line = plain(text[k].slice(left + 1, right));
          if (line !== '') lines.push(line);
        }
        found.push({ top: top, left: left, bottom: bottom, right: right,
          title: plain(text[top].slice(left + 1, right)), lines: lines });
      }
    }
    return found;
  }
  var same = function (a, b) {
    return a.top === b.top && a.left === b.left && a.bottom === b.bottom && a.right === b.right;
  };
  var overlap = function (a, b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  };

  // The form's lines: its prompt, the mask after it (a box is a run of "_"),
  // and the boxes' names. The masks begin a blank after the longest prompt.
  var FORM = [
    { prompt: 'Solve', mask: '______x + ______y = ______', boxes: ['box a', 'box b', 'box c'] },
    { prompt: 'For x values in the range', mask: '______ < x < ______', boxes: ['lower bound', 'upper bound'] },
  ];
  var MASK_AT = FORM.reduce(function (n, f) { return Math.max(n, f.prompt.length); }, 0) + 1;

  // The box the cursor is in, read from its window's row: its line's
  // prompt and its name (name), those with what it holds (text), what it
  // holds as a text field would (value) and the cursor's place in that
  // (caret); null outside the form's boxes.
  function boxAt(w, text, col, row) {
    if (row <= w.top || row >= w.bottom) return null;
    var line = text[row].slice(w.left + 1, w.right);
    for (var f = 0; f < FORM.length; f++) {
      var form = FORM[f];
      if (line.slice(0, form.prompt.length) !== form.prompt) continue;
      var shown = line.slice(MASK_AT, MASK_AT + form.mask.length);
      var starts = [];
      for (var k = 0; k < form.mask.length; k++) {
        if (form.mask[k] === '_') {
          if (k === 0 || form.mask[k - 1] !== '_') starts.push(k);
        } else if (shown[k] !== form.mask[k]) {
          return null;
        }
      }
      var at = col - (w.left + 1 + MASK_AT);
      for (var b = starts.length - 1; b >= 0; b--) {
        var width = form.mask.slice(starts[b]).match(/^_+/)[0].length;
        if (at < starts[b] || at > starts[b] + width) continue;
        var cells = shown.slice(starts[b], starts[b] + width);
        var holds = cells.replace(/_/g, '').trim();
        var name = form.prompt + ', ' + form.boxes[b];
        // As a text field holds it: its cells up to the last one filled or
        // the cursor's, a blank for an empty one; the caret at the cursor.
        var caret = at - starts[b];
        var value = cells.slice(0, Math.max(cells.replace(/_+$/, '').length, caret)).replace(/_/g, ' ');
        return { key: f + ':' + b, name: name, text: name + ', ' + (holds === '' ? 'empty' : 'holds ' + holds),
          value: value, caret: caret };
      }
    }
    return null;
  }

  // A page without windows, said as its lines, or as their count and the
  // first and last; its prompt (the last line, "Press …") after them. A
  // prompt that offers no next page ends the listing.
  function pageText(lines) {
    var prompt = lines.length && /^Press\b/.test(lines[lines.length - 1]) ? lines.pop() : '';
    var said = lines.length > 5
      ? lines.length + ' lines, from ' + lines[0] + ' to ' + lines[lines.length - 1] + '.'
      : lines.join('. ') + (lines.length ? '.' : '');
    if (prompt !== '') said += (said ? ' ' : '') + prompt + (/continue/.test(prompt) ? '.' : '. End of the listing.');
    return said;
  }

  var known = [], frames = 0, lastPage = '';
  page.afterDraw(function (col, row, shown) {
    var text = [];
    for (var r = 0; r < rows.length; r++) text.push(rows[r].textContent);
    frames++;

    // Windows: those on the screen now; new ones are said. One covered by a
    // newer window counts as still there, so that it is not said again
    // when that window goes.
    var now = framed(text);
    var fresh = [];
    now.forEach(function (w) {
      var old = known.filter(function (k) { return same(k, w); })[0];
      w.since = old ? old.since : frames;
      if (!old) fresh.push(w);
    });
    var covered = known.filter(function (k) {
      return !now.some(function (w) { return same(w, k); })
        && now.some(function (w) { return w.since > k.since && overlap(w, k); });
    });
    known = now.concat(covered);
    fresh.forEach(function (w) {
      later((w.title ? w.title + ': ' : '') + sentences(w.lines));
      box = null;
    });

    // A screen without windows is a page of the listing.
    if (now.length === 0) {
      var lines = text.map(plain).filter(function (l) { return l !== ''; });
      var said = lines.length ? pageText(lines) : '';
      if (said !== lastPage) later(said);
      lastPage = said;
      box = null;
    } else {
      lastPage = '';
    }

    // The box the cursor went to, in the newest window.
    var top = now.reduce(function (a, w) { return !a || w.since > a.since ? w : a; }, null);
    var lastBox = box;
    box = shown && top ? boxAt(top, text, col, row) : null;
    if (box && (!lastBox || box.key !== lastBox.key)) moved = true;

    // The rows as words, the blank ones left out; the cursor where it is.
    var frag = document.createDocumentFragment();
    text.forEach(function (t) {
      var words = plain(t);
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
