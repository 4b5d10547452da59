// The screen in a narrow window (a phone held upright), where the whole 80
// columns would give cells under 7 px: the part the program uses instead,
// at a readable size, in a view that scrolls sideways (so nothing is out of
// reach), following the cursor's window; "Whole screen" shows all 80 × 25
// and back. A window is read from what is drawn: the frame's sides on the
// cursor's row, or without a frame (a page of the listing) the columns that
// hold text. Wider windows keep the whole screen's fit (page.css). Part of
// the page's first script, so that the first frame is already in this view.
(function () {
  'use strict';
  var html = document.documentElement;
  var screen = document.getElementById('screen');
  var view = document.getElementById('view');
  var rows = screen.getElementsByClassName('row');
  var toggle = document.getElementById('whole');
  // The whole screen's cells under 7 px: 80 of them and the page's margins.
  var narrow = window.matchMedia('(max-width: 571px)');
  // Cells of at least 7 px (glyphs 14 px high); a window too wide for that
  // shrinks to fit, down to 5 px, where text still reads, then scrolls.
  var READABLE = 7, SMALLEST = 5;
  var cell = 0, shown = '', last = null;

  var SIDES = '│║├┤╟╢╠╣╞╡┼╫╪╬';
  // The columns [from, to] of the window around (col, row) in the rows' text.
  function windowAt(text, col, row) {
    if (row !== null) {
      var line = text[row], left = col - 1, right = col;
      while (left >= 0 && SIDES.indexOf(line[left]) < 0) left--;
      while (right < line.length && SIDES.indexOf(line[right]) < 0) right++;
      if (left >= 0 && right < line.length) return [left, right];
    }
    var from = col === null ? 80 : col, to = col === null ? -1 : col;
    for (var r = 0; r < text.length; r++) {
      var first = text[r].search(/\S/);
      if (first < 0) continue;
      from = Math.min(from, first);
      to = Math.max(to, text[r].replace(/\s+$/, '').length - 1);
    }
    return to < 0 ? [0, 79] : [from, to];
  }

  // The part of the view's scroll from x0 to x1 (px) brought into it, with
  // as little movement as it takes (in whole pixels, as the view scrolls).
  function bring(x0, x1) {
    var width = view.clientWidth;
    if (x0 < view.scrollLeft) view.scrollLeft = Math.floor(x0);
    else if (x1 > view.scrollLeft + width) view.scrollLeft = Math.ceil(x1 - width);
  }

  // After each drawing (page.js), and at first from the drawn-in screen
  // (col and row null: no cursor known yet).
  function follow(col, row) {
    last = [col, row];
    if (!html.classList.contains('close')) return;
    var text = Array.prototype.map.call(rows, function (r) { return r.textContent; });
    // The program may put the cursor anywhere: off the screen it shows nothing.
    if (!(row >= 0 && row < text.length && col >= 0 && col < 80)) col = row = null;
    var span = windowAt(text, col, row);
    var width = view.clientWidth, n = span[1] - span[0] + 1;
    // 25 rows of two cells' height above the keys, the toggle and the margins
    // (never under 7 px for it: a device's keyboard may take half the height).
    var most = Math.max(READABLE, (window.innerHeight - 110) / 50);
    // (A pixel to spare: the view scrolls by whole pixels.)
    var best = Math.max(SMALLEST, Math.floor(Math.min((width - 1) / n, most) * 64) / 64);
    // The size stays while the window fits at it, readable (or as readable
    // as it can be): only the view moves.
    if (!(cell >= Math.min(READABLE, best) && cell <= most && n * cell <= width + 0.5)) cell = best;
    screen.style.setProperty('--cell', cell + 'px');
    if (span.join() !== shown) {
      shown = span.join();
      var x0 = span[0] * cell, x1 = (span[1] + 1) * cell;
      if (x1 - x0 <= width + 0.5) bring(x0, Math.min(x1, x0 + width));
      // Wider than the view: the cursor's cell in its middle.
      else view.scrollLeft = col === null ? x0 : (col + 0.5) * cell - width / 2;
    }
    if (col !== null) bring(col * cell, (col + 1) * cell);
  }

  function arrange() {
    var whole = toggle.getAttribute('aria-pressed') === 'true';
    document.getElementById('views').hidden = !narrow.matches;
    html.classList.toggle('close', narrow.matches && !whole);
    cell = 0;
    shown = '';
    follow(last ? last[0] : null, last ? last[1] : null);
  }
  // A press keeps the focus where it is (the device's keyboard stays up).
  toggle.addEventListener('pointerdown', function (e) { e.preventDefault(); });
  toggle.addEventListener('mousedown', function (e) { e.preventDefault(); });
  toggle.addEventListener('click', function () {
    toggle.setAttribute('aria-pressed', String(toggle.getAttribute('aria-pressed') !== 'true'));
    arrange();
  });
  narrow.addEventListener('change', arrange);
  // Another width (a window made narrower), not another height (a device's
  // keyboard coming up).
  var across = window.innerWidth;
  window.addEventListener('resize', function () {
    if (window.innerWidth === across) return;
    across = window.innerWidth;
    if (html.classList.contains('close')) arrange();
  });
  arrange();

  window.quorvandineView = { follow: follow };
})();
