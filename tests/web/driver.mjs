// One driver over the three engines the page is tested in, each Debian's own
// browser, nothing downloaded:
//   chromium  /usr/bin/chromium (or $CHROMIUM), headless, through puppeteer-core
//   firefox   /usr/bin/firefox-esr (or $FIREFOX), headless, through puppeteer-core
//             over WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser (or $MINIBROWSER) under its own Xvfb,
//             through WebKitWebDriver and selenium-webdriver
// A page is opened from disk (or a URL), typed into with trusted key events
// and read back: its rows, its console, screenshots. Chromium's page also
// gives its DevTools session (`page.cdp()`) for what only it can emulate
// (phones, the accessibility tree, device pixel ratios).
//   const browser = await launch('firefox'); const page = await browser.newPage();
//   page.open(path or URL)    page.preload(source)     page.eval(expression)
//   page.press(key, [mods])   page.type([keys])        page.click(selector, button)
//   page.rows()               page.until(test, what)   page.untilTrue(expression, what)
//   page.errors()             page.screenshot() (PNG)  page.engine
//   page.cdp(), page.puppeteer (Chromium, and puppeteer's Firefox page), page.requests
// Keys by their DOM names (Enter, Tab, ArrowLeft, F5, Numpad4, Insert) or one
// character; mods: Shift, Control, Alt, Meta.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { Builder, Button, By, Key } from 'selenium-webdriver';
import remote from 'selenium-webdriver/remote/index.js';
import portprober from 'selenium-webdriver/net/portprober.js';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The longest one step of a test may take (one call into the browser, a
// page's load): a page that hangs fails the step within seconds, naming it.
// A wait for the screen or for a condition in the page is 10 s unless a
// test says otherwise (a passing wait ends as soon as it holds; WebKit on a
// loaded machine has taken over 5 s to show a page's first note).
export const STEP_MS = 10000;
const WAIT_MS = 10000;
const VIEWPORT = { width: 1000, height: 700 };

// Installed before the page's own scripts: what a console would show as an
// error (console.error and .warn, uncaught exceptions and rejections that
// nothing handled, policy refusals), kept in the page for `page.errors()`.
// Chromium and Firefox report their console to the driver as well; WebKit's
// driver has no console, so there this is all there is.
export const RECORDER = `(() => {
  const log = window.__consoleLog = [];
  for (const kind of ['error', 'warn']) {
    const original = console[kind];
    console[kind] = function (...args) { log.push('console.' + kind + ': ' + args.map(String).join(' ')); return original.apply(this, args); };
  }
  const later = (e, text) => setTimeout(() => { if (!e.defaultPrevented) log.push(text()); });
  window.addEventListener('error', (e) => later(e, () => 'uncaught: ' + (e.error && e.error.stack || e.message || e.target.src || e.target.href)), true);
  window.addEventListener('unhandledrejection', (e) => later(e, () => 'unhandled rejection: ' + (e.reason && e.reason.stack || JSON.stringify(e.reason))));
  document.addEventListener('securitypolicyviolation', (e) => log.push('refused by the policy: ' + e.effectiveDirective + ' ' + e.blockedURI));
})();`;

function minibrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  for (const dir of readdirSync('/usr/lib')) {
    const exe = join('/usr/lib', dir, 'webkit2gtk-4.1', 'MiniBrowser');
    if (existsSync(exe)) return exe;
  }
  throw new Error('no MiniBrowser (Debian\'s libwebkit2gtk-4.1-0) in /usr/lib/*/webkit2gtk-4.1');
}

// An X server of its own on a display number it chose itself.
async function startXvfb() {
  // -terminate: it also ends when its last client (the browser) has gone.
  const proc = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-terminate'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let stderr = '';
  proc.stderr.on('data', (d) => { stderr += d; });
  const display = await new Promise((resolve, reject) => {
    let got = '';
    proc.once('error', reject);
    proc.once('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${stderr.slice(-500)}`)));
    proc.stdio[3].on('data', (d) => {
      got += d;
      if (got.includes('\n')) resolve(`:${got.trim()}`);
    });
  });
  // Gone with this process however it ends by a signal it can catch.
  const stop = () => proc.kill();
  process.once('exit', stop);
  return { display, stop };
}

// `env`: more of the browser's environment (FONTCONFIG_FILE, for one).
export async function launch(engine, { env = {} } = {}) {
  if (engine === 'chromium' || engine === 'firefox') {
    const chromium = engine === 'chromium';
    const args = chromium ? ['--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'] : [];
    // The sandbox needs a user namespace that root does not get here.
    if (chromium && process.getuid?.() === 0) args.push('--no-sandbox');
    const b = await puppeteer.launch({
      browser: chromium ? 'chrome' : 'firefox',
      executablePath: chromium ? process.env.CHROMIUM || '/usr/bin/chromium' : process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: true, args, defaultViewport: VIEWPORT, protocolTimeout: STEP_MS, env: { ...process.env, ...env },
    });
    return new PuppeteerBrowser(engine, b);
  }
  if (engine === 'webkit') return WebKitBrowser.start();
  throw new Error(`no such engine: ${engine} (${ENGINES.join(', ')})`);
}

// What every engine's page shares: the text of the screen and waiting on it.
class Page {
  constructor(engine) {
    this.engine = engine;
  }

  // Each name of the list in turn; a string's characters one by one.
  async type(keys) {
    for (const k of typeof keys === 'string' ? [...keys] : keys) await this.press(k);
  }

  rows() {
    return this.eval(`Array.from(document.querySelectorAll('#screen .row'), r => r.textContent)`);
  }

  // Polls until the program waits for a key with nothing queued and
  // `test(rows)` holds; the last screen in the error on a timeout.
  async until(test, what, timeout = WAIT_MS) {
    this.step = `waiting ${timeout} ms for ${what}`;
    const t0 = Date.now();
    let rows = [];
    for (;;) {
      let waiting = false;
      try {
        waiting = await this.eval('!!(window.Module && Module.page && Module.page.waiting())');
        rows = await this.rows();
      } catch (err) {
        // A page on its way to the next (Start again reloads) has no rows
        // (WebKit's driver: "... not called before the unload event").
        if (!/context|navigat|detached|unload/i.test(err.message)) throw err;
      }
      if (waiting && test(rows)) return rows;
      if (Date.now() - t0 > timeout)
        throw new Error(`timed out after ${timeout} ms waiting for ${what}; the screen:\n${rows.join('\n')}`);
      await sleep(20);
    }
  }

  // Waits until `expression` is true in the page.
  async untilTrue(expression, what, timeout = WAIT_MS) {
    this.step = `waiting ${timeout} ms for ${what}`;
    for (const t0 = Date.now(); !(await this.eval(expression));) {
      if (Date.now() - t0 > timeout) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
      await sleep(20);
    }
  }

  // Everything a console showed as an error or warning so far.
  async errors() {
    const recorded = await this.eval('window.__consoleLog || []');
    return [...this.native, ...recorded];
  }

  cdp() {
    throw new Error(`${this.engine} has no DevTools session`);
  }
}

// Chromium's key events as its DevTools protocol takes them (puppeteer's
// own table types Numpad4 as ArrowLeft, and Shift-x as x): key, code,
// Windows key code, text.
const named = {
  Enter: [13, '\r'], Tab: [9], Backspace: [8], Delete: [46], Escape: [27], Insert: [45],
  ArrowLeft: [37], ArrowUp: [38], ArrowRight: [39], ArrowDown: [40], Home: [36], End: [35],
  PageUp: [33], PageDown: [34],
};
for (let n = 1; n <= 12; n++) named[`F${n}`] = [111 + n];
const signs = { ' ': ['Space', 32], '-': ['Minus', 189], '=': ['Equal', 187], ',': ['Comma', 188],
  '.': ['Period', 190], '/': ['Slash', 191], ';': ['Semicolon', 186], '[': ['BracketLeft', 219],
  ']': ['BracketRight', 221] };
const MODS = { Alt: 1, Control: 2, Meta: 4, Shift: 8 };

function cdpKeyEvent(name, mods) {
  const modifiers = mods.reduce((m, k) => m | MODS[k], 0);
  if (named[name]) {
    const [keyCode, text] = named[name];
    return { key: name, code: name, windowsVirtualKeyCode: keyCode, text, modifiers };
  }
  if (name === 'NumpadSubtract') return { key: '-', code: name, windowsVirtualKeyCode: 109, text: '-', modifiers, location: 3 };
  const pad = /^Numpad(\d)$/.exec(name);
  if (pad) return { key: pad[1], code: name, windowsVirtualKeyCode: 96 + +pad[1], text: pad[1], modifiers, location: 3 };
  let code = '', keyCode = 0;
  if (/^[a-z]$/i.test(name)) {
    code = `Key${name.toUpperCase()}`;
    keyCode = name.toUpperCase().charCodeAt(0);
  } else if (/^\d$/.test(name)) {
    code = `Digit${name}`;
    keyCode = name.charCodeAt(0);
  } else if (signs[name]) {
    [code, keyCode] = signs[name];
  }
  const key = /^[a-z]$/.test(name) && mods.includes('Shift') ? name.toUpperCase() : name;
  const typing = !mods.includes('Control') && !mods.includes('Alt') && !mods.includes('Meta');
  return { key, code, windowsVirtualKeyCode: keyCode, text: typing ? key : undefined, modifiers };
}

class PuppeteerBrowser {
  constructor(engine, browser) {
    this.engine = engine;
    this.browser = browser;
  }

  async newPage() {
    const p = await this.browser.newPage();
    const page = new PuppeteerPage(this.engine, p);
    await page.preload(RECORDER);
    return page;
  }

  async version() {
    return this.browser.version();
  }

  close() {
    return this.browser.close();
  }
}

class PuppeteerPage extends Page {
  constructor(engine, page) {
    super(engine);
    this.puppeteer = page;
    this.native = [];
    this.requests = [];
    page.on('console', (m) => {
      if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning')
        this.native.push(`${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => this.native.push(`page error: ${e.message ?? e}`));
    page.on('request', (r) => this.requests.push(r.url()));
  }

  // `source` runs in every document the page opens from now on, before the
  // document's own scripts.
  async preload(source) {
    await this.puppeteer.evaluateOnNewDocument(source);
  }

  // `until`: 'load' (everything the page asked for has come) or
  // 'domcontentloaded' (the document is parsed).
  async open(target, { until = 'load' } = {}) {
    const url = /^[a-z]+:/.test(target) ? target : pathToFileURL(target).href;
    this.step = `opening ${target}`;
    await this.puppeteer.goto(url, { waitUntil: until, timeout: STEP_MS });
  }

  async eval(expression) {
    try {
      return await this.puppeteer.evaluate(expression);
    } catch (err) {
      throw new Error(`in the page: ${err.message}`);
    }
  }

  // One trusted key press (down and up), with modifiers held; in Chromium
  // `extra` goes to the key's down (its editing commands: { commands: ['copy'] }).
  async press(name, mods = [], extra = {}) {
    this.step = `pressing ${[...mods, name].join('-')}`;
    if (this.engine === 'chromium') {
      const cdp = await this.cdp();
      const ev = { ...cdpKeyEvent(name, mods), ...extra };
      await cdp.send('Input.dispatchKeyEvent', { type: ev.text ? 'keyDown' : 'rawKeyDown', ...ev });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...ev, text: undefined, commands: undefined });
      return;
    }
    const kb = this.puppeteer.keyboard;
    for (const m of mods) await kb.down(m);
    await kb.press(name);
    for (const m of [...mods].reverse()) await kb.up(m);
  }

  // A trusted click of `button` (left, right, middle) at the middle of the
  // first element `selector` finds.
  async click(selector, button = 'left') {
    await this.puppeteer.click(selector, { button });
  }

  async screenshot() {
    return Buffer.from(await this.puppeteer.screenshot({ type: 'png' }));
  }

  cdp() {
    if (this.engine !== 'chromium') return super.cdp();
    this.session ??= this.puppeteer.createCDPSession();
    return this.session;
  }

  close() {
    return this.puppeteer.close();
  }
}

const seleniumKeys = {
  Enter: Key.ENTER, Tab: Key.TAB, Backspace: Key.BACK_SPACE, Delete: Key.DELETE, Escape: Key.ESCAPE,
  Insert: Key.INSERT, ArrowLeft: Key.ARROW_LEFT, ArrowUp: Key.ARROW_UP, ArrowRight: Key.ARROW_RIGHT,
  ArrowDown: Key.ARROW_DOWN, Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN,
  Shift: Key.SHIFT, Control: Key.CONTROL, Alt: Key.ALT, Meta: Key.META,
};
for (let n = 1; n <= 12; n++) seleniumKeys[`F${n}`] = Key[`F${n}`];
for (let n = 0; n <= 9; n++) seleniumKeys[`Numpad${n}`] = Key[`NUMPAD${n}`];
const seleniumKey = (name) => {
  const k = seleniumKeys[name] ?? ([...name].length === 1 ? name : undefined);
  if (k === undefined) throw new Error(`no WebDriver key for ${name}`);
  return k;
};

class WebKitBrowser {
  static async start() {
    const x = await startXvfb();
    const log = mkdtempSync(join(tmpdir(), 'quorvandine-webkit-'));
    let service;
    try {
      const port = await portprober.findFreePort('127.0.0.1');
      service = new remote.DriverService(process.env.WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver', {
        port, hostname: '127.0.0.1', loopback: true, args: [`--port=${port}`, '--host=127.0.0.1'],
        env: { ...process.env, DISPLAY: x.display }, stdio: 'ignore',
      });
      const url = await service.start(20000);
      const driver = await new Builder().usingServer(url).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: minibrowser(), args: ['--automation'] },
      }).build();
      await driver.manage().window().setRect(VIEWPORT);
      await driver.manage().setTimeouts({ script: STEP_MS, pageLoad: STEP_MS });
      return new WebKitBrowser(driver, service, x, log);
    } catch (err) {
      if (service) await service.kill().catch(() => {});
      x.stop();
      rmSync(log, { recursive: true, force: true });
      throw err;
    }
  }

  constructor(driver, service, x, dir) {
    this.engine = 'webkit';
    this.driver = driver;
    this.service = service;
    this.x = x;
    this.dir = dir;
    this.pages = 0;
  }

  // One window for the whole run: a page is the next document in it.
  async newPage() {
    return new WebKitPage(this, this.pages++);
  }

  async version() {
    const caps = await this.driver.getCapabilities();
    return `${caps.get('browserName')} ${caps.get('browserVersion')}`;
  }

  async close() {
    // A window whose page hangs may never answer the quit.
    await Promise.race([this.driver.quit().catch(() => {}), sleep(3000)]);
    await this.service.kill().catch(() => {});
    this.x.stop();
    rmSync(this.dir, { recursive: true, force: true });
  }
}

class WebKitPage extends Page {
  constructor(browser, n) {
    super('webkit');
    this.browser = browser;
    this.driver = browser.driver;
    this.n = n;
    this.native = [];
    this.preloads = [RECORDER];
  }

  // As Chromium's and Firefox's: here put into the copy of a file (below).
  async preload(source) {
    this.preloads.push(source);
  }

  // A file is opened as a copy with the preloaded scripts (the recorder
  // first) before its own (a self-contained page: nothing beside it is
  // needed). A URL as it is, without them.
  async open(target) {
    this.step = `opening ${target}`;
    if (/^[a-z]+:/.test(target)) {
      await this.driver.get(target);
      return;
    }
    const copy = join(this.browser.dir, `${this.n}-${basename(target)}`);
    const first = this.preloads.map((p) => `<script>${p}</script>`).join('');
    const html = readFileSync(target, 'utf8').replace(/<head>/i, () => `<head>${first}`);
    writeFileSync(copy, html);
    await this.driver.get(pathToFileURL(copy).href);
  }

  // An expression goes into the driver's script as it stands, since a
  // page's policy may refuse eval; statements, which cannot, through eval.
  async eval(expression) {
    const run = (body) => this.driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => ${body}).then(
        (v) => done({ v: v === undefined ? null : v }), (e) => done({ e: String(e && e.stack || e) }));`, expression);
    // WebKitWebDriver keeps no time of its own while the page's script
    // runs: the step's time is kept here.
    const answered = (body) => Promise.race([run(body), sleep(STEP_MS).then(() => {
      throw new Error(`in the page: no answer within ${STEP_MS} ms`);
    })]);
    let r;
    try {
      r = await answered(`(${expression}\n)`);
    } catch (err) {
      if (!/SyntaxError|Unexpected|Parse error/i.test(err.message)) throw err;
      r = await answered('(0, eval)(arguments[0])');
    }
    if (r.e !== undefined) throw new Error(`in the page: ${r.e}`);
    return r.v;
  }

  async press(name, mods = []) {
    this.step = `pressing ${[...mods, name].join('-')}`;
    let a = this.driver.actions();
    for (const m of mods) a = a.keyDown(seleniumKey(m));
    a = a.keyDown(seleniumKey(name)).keyUp(seleniumKey(name));
    for (const m of [...mods].reverse()) a = a.keyUp(seleniumKey(m));
    await a.perform();
  }

  async click(selector, button = 'left') {
    const element = await this.driver.findElement(By.css(selector));
    const which = { left: Button.LEFT, middle: Button.MIDDLE, right: Button.RIGHT }[button];
    await this.driver.actions().move({ origin: element }).press(which).release(which).perform();
  }

  async screenshot() {
    return Buffer.from(await this.driver.takeScreenshot(), 'base64');
  }

  async close() {
    await this.driver.get('about:blank').catch(() => {});
  }
}
