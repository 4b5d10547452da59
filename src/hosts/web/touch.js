// The page without a physical keyboard: a tap on the screen focuses an
// editable element kept at the cursor, so the device's keyboard comes up, and
// what that keyboard types (input events, not keydowns) becomes PC keys; a
// bar of the keys such keyboards lack; the cursor's row kept in view when the
// keyboard covers part of the page. A physical keyboard goes on as before:
// its keydowns are page.js's, and the input events they would cause are
// cancelled there.
(function () {
  'use strict';
  var page = Module.page;
  var screen = document.getElementById('screen');
  var rows = screen.getElementsByClassName('row');

  var typing = document.createElement('textarea');
  typing.id = 'typing';
  typing.rows = 1;
  typing.tabIndex = -1;
  typing.spellcheck = false;
  typing.setAttribute('autocomplete', 'off');
  typing.setAttribute('autocorrect', 'off');
  typing.setAttribute('autocapitalize', 'none');
  typing.setAttribute('inputmode', 'text');
  typing.setAttribute('aria-label', 'Typing into the program');
  // Not there for a screen reader until a tap gives it the focus: with a
  // keyboard, the focus is field.js's text field.
  typing.setAttribute('aria-hidden', 'true');
  typing.addEventListener('focus', function () { typing.removeAttribute('aria-hidden'); });
  screen.appendChild(typing);

  // What an input method commits arrives in the element's value: typed, and
  // the element emptied for the next.
  function flush() {
    if (typing.value === '') return;
    var text = typing.value;
    typing.value = '';
    page.typeText(text);
  }

  var edits = {
    insertLineBreak: ['Enter', 'Enter'],
    insertParagraph: ['Enter', 'Enter'],
    deleteContentBackward: ['Backspace', 'Backspace'],
    deleteContentForward: ['Delete', 'Delete'],
  };
  typing.addEventListener('beforeinput', function (e) {
    // A composition's steps cannot be cancelled; it is typed when it ends.
    if (e.isComposing || /Composition/.test(e.inputType)) return;
    // A paste is the page's paste handling, if any: not typed here.
    if (/FromPaste|FromDrop/.test(e.inputType)) return;
    e.preventDefault();
    if (e.inputType === 'insertText' || e.inputType === 'insertReplacementText') {
      var text = e.data !== null ? e.data : e.dataTransfer ? e.dataTransfer.getData('text/plain') : '';
      page.typeText(text);
    } else if (edits[e.inputType]) {
      page.press(edits[e.inputType][0], edits[e.inputType][1], 0);
    }
  });
  typing.addEventListener('compositionend', flush);
  // Where no beforeinput came first (or could not be cancelled).
  typing.addEventListener('input', function (e) {
    if (!e.isComposing) flush();
  });

  // A tap (touch or pen) on the screen: the focus to the editable element. A
  // mouse keeps the screen's own focus, and its selections.
  var pointer = 'mouse';
  screen.addEventListener('pointerdown', function (e) { pointer = e.pointerType; });
  screen.addEventListener('click', function () {
    if (pointer !== 'mouse' && !page.ended()) typing.focus({ preventScroll: true });
  });

  // The cursor's row in view of the visual viewport (the part of the page
  // the device's keyboard leaves, or a zoom shows), with room below the page
  // to scroll it up: the part of the window the keyboard covers.
  var view = window.visualViewport;
  function keepInView() {
    if (!view || document.activeElement !== typing) return;
    var covered = Math.max(0, Math.round(window.innerHeight - view.height * view.scale));
    document.body.style.paddingBottom = covered ? covered + 'px' : '';
    typing.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }
  if (view) view.addEventListener('resize', keepInView);
  typing.addEventListener('blur', function () { document.body.style.paddingBottom = ''; });
  page.followCursor(function (col, row) {
    typing.style.left = (col * screen.getBoundingClientRect().width) / 80 + 'px';
    typing.style.top = rows[row].offsetTop + 'px';
    typing.style.height = rows[row].offsetHeight + 'px';
    keepInView();
  });

  // The bar of keys: a press is one PC key. A button never takes the focus:
  // the device's keyboard stays up and the keys go on to the program.
  var bar = document.createElement('div');
  bar.id = 'keys';
  bar.setAttribute('role', 'group');
  bar.setAttribute('aria-label', 'PC keys');
  function button(label, name, onPress) {
    var b = document.createElement('button');
    b.type = 'button';
    b.tabIndex = -1;
    b.textContent = label;
    if (name !== label) b.setAttribute('aria-label', name);
    b.addEventListener('pointerdown', function (e) { e.preventDefault(); });
    b.addEventListener('mousedown', function (e) { e.preventDefault(); });
    b.addEventListener('click', onPress);
    bar.appendChild(b);
    return b;
  }
  // Label, name, the key and code a keyboard's keydown gives, Shift.
  [['Esc', 'Esc', 'Escape', 0], ['Tab', 'Tab', 'Tab', 0], ['⇧Tab', 'Shift-Tab', 'Tab', 1],
    ['←', 'Left', 'ArrowLeft', 0], ['↑', 'Up', 'ArrowUp', 0], ['↓', 'Down', 'ArrowDown', 0],
    ['→', 'Right', 'ArrowRight', 0], ['⌫', 'Backspace', 'Backspace', 0],
    ['Del', 'Del', 'Delete', 0], ['Enter', 'Enter', 'Enter', 0]].forEach(function (k) {
    button(k[0], k[1], function () { page.press(k[2], k[2], k[3]); }).className = 'key';
  });
  // Shown or hidden on demand; at first, shown with a coarse pointer only.
  var coarse = window.matchMedia('(pointer: coarse)');
  var toggle = button('Keys', 'PC keys', function () {
    var on = toggle.getAttribute('aria-pressed') !== 'true';
    bar.className = on ? 'on' : 'off';
    toggle.setAttribute('aria-pressed', String(on));
  });
  toggle.id = 'keys-toggle';
  // The one tab stop among them: Tab reaches it from the help, and goes on
  // out of the page.
  toggle.tabIndex = 0;
  toggle.setAttribute('aria-pressed', String(coarse.matches));
  coarse.addEventListener('change', function () {
    if (bar.className === '') toggle.setAttribute('aria-pressed', String(coarse.matches));
  });
  document.getElementById('machine').appendChild(bar);
})();
