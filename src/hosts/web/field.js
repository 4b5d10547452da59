// How the page's words reach a screen reader (speech.js says which words):
// the keyboard's focus is on a real text field in the screen, named for
// where the program's cursor is and holding the box it is in, its caret at
// the cursor. A screen reader types into a text field as it comes (no mode
// to switch), and reads it as one: the character the caret lands on, what a
// Backspace or Del took. When the cursor goes to another box, or the
// program shows something new, the focus moves to a new field named for it,
// so that every screen reader says it as it says any field it comes to.
// Without that focus (a tap gave it to touch.js's element, or a click to
// the screen) the words go to the live region instead.
(function () {
  'use strict';
  var page = Module.page;
  var screen = document.getElementById('screen');
  var spoken = document.getElementById('spoken');

  // Each text a new element, so that the same text twice is said twice; the
  // last few kept, for a listener who reads the region back.
  var KEPT = 6;
  function say(text) {
    if (text === '') return;
    var p = document.createElement('p');
    p.textContent = text;
    spoken.appendChild(p);
    while (spoken.childNodes.length > KEPT) spoken.removeChild(spoken.firstChild);
  }

  // The fields take turns in two places beside the screen, with different
  // parents in the page's accessible tree (#machine and main): a field that
  // goes from beside the one with the focus is taken by Orca for that one
  // going. Beside the screen, not in it: in the screen's region every new
  // field would be said as entering the region again.
  // The first is the page's own, after the screen (the first field is in it,
  // focused as the page loads: early.js); the other goes before #machine,
  // so that no field comes after the PC keys' toggle in the tab order.
  var machine = document.getElementById('machine');
  var first = document.getElementById('field');
  var other = document.createElement('div');
  other.className = 'slot';
  machine.parentNode.insertBefore(other, machine);
  var slots = [other, first.parentNode];
  var turn = 1;
  function make(name, box) {
    var f = document.createElement('input');
    f.type = 'text';
    f.className = 'field';
    f.spellcheck = false;
    f.setAttribute('autocomplete', 'off');
    f.setAttribute('autocorrect', 'off');
    f.setAttribute('autocapitalize', 'none');
    f.setAttribute('aria-label', name);
    f.tabIndex = 0;
    f.value = box ? box.value : '';
    // The field before the last goes as the new one takes its place.
    turn = 1 - turn;
    slots[turn].replaceChildren(f);
    // The caret placed before the focus comes: placed by the focus, WebKitGTK
    // tells of the caret before the focus, and Orca then takes the field for
    // one it already has (and says nothing of it).
    f.setSelectionRange(box ? box.caret : 0, box ? box.caret : 0);
    return f;
  }

  var field = first;
  field.tabIndex = 0;
  var placed = null;
  // At the cursor, for a magnifier that follows the focus.
  function follow(f) {
    if (!placed || !screen.getClientRects().length || !f.parentNode) return;
    var s = screen.getBoundingClientRect(), p = f.parentNode.getBoundingClientRect();
    f.style.left = s.left - p.left + (placed[0] * s.width) / 80 + 'px';
    f.style.top = s.top - p.top + (placed[1] * s.height) / 25 + 'px';
  }
  page.followCursor(function (col, row) {
    placed = [col, row];
    follow(field);
  });

  function focused() {
    return document.activeElement === field;
  }

  // The field holds what the box holds, the caret at the cursor. An edit
  // the browser makes itself (Backspace and Del, below) makes it so; it
  // comes after the program has drawn (the key wakes the program before the
  // keydown's default), so the field waits for it before anything is
  // written over.
  // It is written a frame later, and not at all when the focus moves on
  // before that: Firefox tells of what changes in one frame in its own
  // order, and Orca, told of a change in the field the focus has left after
  // the focus's move, takes the focus back to it.
  var editing = null, held = null, writing = 0;
  function hold(box) {
    held = box;
    if (editing || writing) return;
    writing = requestAnimationFrame(write);
  }
  function write() {
    writing = 0;
    if (editing) return;
    var value = held ? held.value : '', caret = held ? held.caret : 0;
    if (field.value !== value) field.value = value;
    if (field.selectionStart !== caret || field.selectionEnd !== caret) field.setSelectionRange(caret, caret);
  }
  function edited() {
    if (!editing) return;
    clearTimeout(editing);
    editing = null;
    hold(held);
  }

  // A new field in the old one's place, named `name`, with the focus (also
  // from elsewhere, `take`). The old one stays until the next: gone at
  // once, a screen reader takes its going for the focus's move and says
  // nothing of the new one.
  function moveTo(name, box, take) {
    var old = field;
    held = box;
    cancelAnimationFrame(writing);
    writing = 0;
    field = make(name, box);
    old.removeAttribute('id');
    old.tabIndex = -1;
    // Away from the cursor: one that goes from where the focused one is is
    // taken by Orca for that one going too.
    old.classList.add('gone');
    field.id = 'field';
    follow(field);
    if (take || document.activeElement === old) field.focus({ preventScroll: true });
  }

  // Backspace and Del in the field: the browser deletes as the program does
  // (the field holds the box), so that the screen reader hears the deletion
  // it knows; the program's drawing then writes the field over if it
  // differs.
  page.keepDefault(function (e) {
    if (!focused() || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return false;
    if (e.key !== 'Backspace' && e.key !== 'Delete') return false;
    // Where the browser deletes nothing (the field's start or end) no input
    // event comes.
    clearTimeout(editing);
    editing = setTimeout(edited, 50);
    return true;
  });
  document.addEventListener('input', function (e) {
    if (e.target === field) setTimeout(edited);
  });

  // A text as a sentence, for names read one after the other.
  function sentence(t) {
    return /[.!?)]$/.test(t) ? t : t + '.';
  }

  // A page that has just loaded is read by the screen reader by itself
  // (Orca's WebKitGTK script does, and hears no focus move while it does):
  // the focus moves once that is done, or once a key shows the user has
  // gone on.
  var LOADED_MS = 700, keyed = false;
  document.addEventListener('keydown', function () { keyed = true; }, true);
  function settled() {
    var nav = performance.getEntriesByType ? performance.getEntriesByType('navigation')[0] : null;
    return keyed || !nav || (nav.loadEventEnd > 0 && performance.now() - nav.loadEventEnd > LOADED_MS);
  }
  var waiting = null;

  // What speech.js found new since the program last waited: `texts`, each a
  // sentence or more; `box`, the box the cursor is in (null outside them:
  // { name, text, value, caret }); `moved`, true when that is another box.
  page.tell = function (texts, box, moved) {
    if (waiting) {
      // Said with what came before, once the page has settled.
      texts = waiting.texts.concat(texts);
      moved = moved || waiting.moved;
      clearTimeout(waiting.timer);
      waiting = null;
    }
    if (focused() && (texts.length || moved)) {
      var names = texts.map(sentence);
      if (box) names.push(box.name);
      if (names.length && !settled()) {
        waiting = { texts: texts, moved: moved, timer: setTimeout(function () { page.tell([], held, false); }, 100) };
        held = box;
        return;
      }
      if (names.length) {
        moveTo(names.join(' '), box);
        return;
      }
    }
    texts.forEach(say);
    if (moved && box) say(box.text);
    if (box) field.setAttribute('aria-label', box.name);
    hold(box);
  };
  page.say = say;

  // Back from the help (Shift-Tab, page.js): a new field for where the
  // cursor is, so that the screen reader says it again.
  page.backToScreen = function () {
    moveTo(held ? held.name : field.getAttribute('aria-label'), held, true);
  };

  // The focus: the field's, where page.js gave it to the screen; the field
  // is the screen's tab stop, a click still focuses the screen itself (its
  // text is selected as before).
  screen.tabIndex = -1;
  if (document.activeElement === screen) field.focus({ preventScroll: true });
})();
