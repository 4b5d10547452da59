// The page's first script, small and read at once: it shows the program's
// first screen (drawn into the page by its build) and the help, and starts
// the program's own script after the first frame, so that reading and
// compiling that script does not hold the first frame back. Where scripts do
// not run, the screen and the help stay hidden: the noscript text, or the
// note that a policy blocked the page, shows instead.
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
  document.getElementById('screen').hidden = false;
  document.getElementById('help').hidden = false;
  // The text field a keyboard types into (field.js), with the focus at once
  // in a page of its own: a screen reader finds a text field as the page
  // loads, and types into it.
  var field = document.getElementById('field');
  field.hidden = false;
  try {
    if (window.top === window) field.focus({ preventScroll: true });
  } catch (err) { /* another origin's top: a frame, which takes no focus */ }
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
