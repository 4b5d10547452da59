// The page as a blind user meets it: Orca as it comes (its default settings,
// no mode switched), the browser as installed, keys typed on the X server's
// keyboard, what Orca speaks read back. The user waits, presses a key, types
// the worked example, then the gcd case, leaves the screen with Ctrl-] and
// Tab and comes back, edits a box, quits, and starts again.
//   node tests/web/orca_test.mjs firefox|webkit WEB_BUILD
// A missing browser, Orca or X server is a failure, never a skip.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { startSession, quote } from '../orca/session.mjs';

const [engine, webBuild] = process.argv.slice(2);
if (!['firefox', 'webkit'].includes(engine) || !webBuild) {
  console.error('usage: orca_test.mjs firefox|webkit WEB_BUILD');
  process.exit(2);
}
const file = resolve(webBuild, 'quorvandine.html');
if (!existsSync(file)) {
  console.error(`no page at ${file}: build it first (make web)`);
  process.exit(1);
}

function minibrowser() {
  for (const dir of ['x86_64-linux-gnu', 'aarch64-linux-gnu', 'i386-linux-gnu']) {
    const exe = join('/usr/lib', dir, 'webkit2gtk-4.1', 'MiniBrowser');
    if (existsSync(exe)) return exe;
  }
  throw new Error('no MiniBrowser (Debian\'s libwebkit2gtk-4.1-0) in /usr/lib/*/webkit2gtk-4.1');
}

// The browser on the page: Firefox with a profile of its own that skips its
// first-run pages (they would open beside the page), MiniBrowser as it is.
function openBrowser(s) {
  const url = `file://${file}`;
  if (engine === 'webkit') return s.spawn('MiniBrowser', minibrowser(), [url]);
  const profile = join(s.dir, 'firefox-profile');
  mkdirSync(profile, { recursive: true });
  writeFileSync(join(profile, 'user.js'), [
    ['browser.shell.checkDefaultBrowser', false], ['browser.startup.homepage_override.mstone', 'ignore'],
    ['startup.homepage_welcome_url', ''], ['startup.homepage_welcome_url.additional', ''],
    ['datareporting.policy.dataSubmissionEnabled', false], ['datareporting.policy.firstRunURL', ''],
    ['toolkit.telemetry.reportingpolicy.firstRun', false], ['browser.aboutwelcome.enabled', false],
    ['app.update.disabledForTesting', true], ['browser.tabs.warnOnClose', false],
  ].map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});`).join('\n') + '\n');
  return s.spawn('firefox', process.env.FIREFOX || '/usr/bin/firefox-esr',
    ['--no-remote', '--new-instance', '--profile', profile, url], { MOZ_ENABLE_ACCESSIBILITY: '1' });
}

const failures = [];
function check(ok, what, said) {
  if (ok) return;
  failures.push(`${what}; Orca said:\n${quote(said)}`);
  console.log(`FAILED: ${what}`);
}
// Orca's echo of a key pressed (its name and a blank), not the page's words.
const echo = (t) => /^\S+ $/.test(t);
const count = (said, text) => said.filter((t) => t.includes(text)).length;

const s = await startSession();
// What Orca said after each key, for a transcript (ORCA_TRANSCRIPT=FILE).
const marks = [['(load)', 0]];
const key = s.key.bind(s);
s.key = async (...keys) => {
  marks.push([keys.join(' '), s.mark()]);
  return key(...keys);
};
try {
  // Each step: keys, then what Orca must say after them (a text it holds).
  const step = async (keys, want, what, timeout = 10000) => {
    const from = s.mark();
    if (keys.length) await s.key(...keys);
    const at = await s.until(want, what, { from, timeout });
    return { from, at };
  };
  // What Orca said from `from` once it has been quiet a while.
  const settled = async (from) => {
    await s.quiet(700, 6000);
    return s.said(from);
  };

  const browser = openBrowser(s);
  const load = s.mark();
  // The page first (the browser's start takes a while on a loaded
  // machine), then its words.
  await s.until(/Quorvandine|program's screen/, 'the page or its title', { from: load, timeout: 45000 })
    .catch((err) => { throw new Error(`${err.message}\n(the browser: ${browser.exited ?? 'running'})`); });
  await s.until('Solves a*x + b*y = c', 'the banner, on load with no key pressed', { from: load, timeout: 15000 });
  let said = await settled(load);
  check(count(said, 'Solves a*x + b*y = c') === 1, 'the banner spoken once before any key', said);

  // Any key: the form, and the box the cursor is in.
  await step(['x'], 'Solve, box a', 'the form after a key');
  const help = async () => {
    if (engine === 'firefox') return step(['ctrl+bracketright'], 'Ctrl-] (the key right of P)', 'the help after Ctrl-]');
    await s.key('ctrl+bracketright');
    return s.quiet(500, 4000);
  };
  // A box's digits, then Tab (or Enter) as a user types them: the digits'
  // echo heard before going on (keys faster than that, on a loaded machine,
  // can bring the field's last digit to Orca after the focus has moved, and
  // Orca goes back to say that field), then where the cursor went.
  const example = async (a, b, c, low, high, want, what) => {
    const from = s.mark();
    const boxes = [[a, 'Solve, box b'], [b, 'Solve, box c'], [c, 'lower bound'], [low, 'upper bound']];
    for (const [text, next] of boxes) {
      await s.key(...text.split(''));
      await s.quiet(300, 3000);
      await step(['Tab'], next, `"${next}" after ${text} and Tab`);
    }
    await s.key(...high.split(''));
    await s.quiet(300, 3000);
    await step(['Return'], want, what);
    return settled(from);
  };
  said = await example('3', '5', '7', '0', '20', 'x = 19, y = -10', 'the listing of the worked example');
  check(count(said, 'x = 4, y = -1') === 1 && count(said, 'End of the listing') === 1,
    'the listing spoken once, whole', said);
  for (const box of ['Solve, box b', 'Solve, box c', 'lower bound', 'upper bound'])
    check(count(said, box) === 1, `"${box}" spoken once as the cursor came to it`, said);

  await step(['x'], 'Solve, box a', 'the form again after the listing');
  said = await example('4', '6', '7', '0', '20', 'indivisible by gcd(4,6)', 'the gcd message');
  check(count(said, '7 is indivisible by gcd(4,6), no solution exist') === 1, 'the gcd message spoken once', said);

  await step(['x'], 'Solve, box a', 'the form after the message');
  // Out of the screen to the help, and back. (Orca's WebKitGTK script says
  // nothing of a paragraph that takes the focus.)
  await help();
  let { from } = await step(['shift+Tab'], 'Solve, box a', 'Shift-Tab from the help back into the screen');

  // Editing in a box as in a text field: Backspace says what it took, Left
  // the character it lands on.
  await s.key('1', '2');
  await s.quiet(400, 4000);
  ({ from } = await step(['BackSpace'], (t) => t === '2', 'Backspace after 12 says the 2 it deleted').catch((err) => {
    check(false, err.message.split(';')[0], s.said(from));
    return { from };
  }));
  await step(['Left'], (t) => t === '1', 'Left onto the 1 says "1"').catch((err) => check(false, err.message.split(';')[0], s.said(from)));

  ({ from } = await step(['Escape'], 'Do you realy want to quit... (Y/N)', 'the quit question'));
  said = await settled(from);
  check(count(said, 'Do you realy want to quit') === 1, 'the quit question spoken once', said);

  ({ from } = await step(['y'], 'Start again', 'the end and its button'));
  said = await settled(from);
  const end = said.find((t) => t.includes('Start again'));
  check(/The program has ended\..*Start again/.test(said.join(' ')) && !said.some((t) => t.includes('is a button')),
    `the reason before the button, no "is a button" (${JSON.stringify(end)})`, said);

  // Start again: the page anew, the banner once, typing into it as before.
  const again = s.mark();
  await s.key('Return');
  await s.until('Solves a*x + b*y = c', 'the banner after Start again', { from: again, timeout: 30000 });
  said = await settled(again);
  check(count(said, 'Solves a*x + b*y = c') === 1, 'the banner spoken once after Start again', said);
  await step(['x'], 'Solve, box a', 'the form after Start again and a key');
  await s.key('7');
  await s.quiet(400, 4000);
  await step(['Left'], (t) => t === '7', 'a digit typed after Start again, Left onto it').catch((err) => check(false, err.message.split(';')[0], s.said(again)));

  // Out of the screen and on through the page: the help, the PC keys'
  // toggle, then out of the page.
  await help();
  await step(['Tab'], 'PC keys toggle button', 'the PC keys\' toggle after Ctrl-] and Tab');
  await s.quiet(500, 4000);
  const out = s.mark();
  await s.key('Tab');
  await s.quiet(700, 6000);
  said = s.said(out).filter((t) => !echo(t));
  check(said.length > 0 && !said.some((t) => /PC keys|Solve|program's screen|Type straight/.test(t)),
    'Tab from the PC keys\' toggle leaves the page', s.said(out));

  // Over the whole session: no text twice in a row (Orca's echo of a key
  // pressed twice aside, and its naming of the browser's window, "… frame.",
  // which a loaded machine's window activation can make twice).
  said = s.said(load).filter((t) => !echo(t) && !/ frame\.$/.test(t));
  const twice = said.filter((t, k) => k > 0 && t === said[k - 1]);
  check(twice.length === 0, `nothing spoken twice in a row (${JSON.stringify(twice)})`, said);
} catch (err) {
  failures.push(`${err.message}`);
} finally {
  if (process.env.ORCA_TRANSCRIPT) {
    const all = s.said(0);
    writeFileSync(process.env.ORCA_TRANSCRIPT, marks.map(([k, at], n) => {
      const lines = all.slice(at, n + 1 < marks.length ? marks[n + 1][1] : all.length);
      return `${k}: ${lines.map((l) => JSON.stringify(l)).join(' ')}`;
    }).join('\n') + '\n');
  }
  const keep = failures.length > 0 && process.env.KEEP_ORCA_SESSION === '1';
  await s.close({ keep });
  if (keep) console.log(`the session's files: ${s.dir}`);
}
if (failures.length) {
  console.error(`${engine}: ${failures.length} failed:\n${failures.map((f) => `- ${f}`).join('\n')}`);
  process.exit(1);
}
console.log(`${engine}: Orca heard the page as a user needs it`);
