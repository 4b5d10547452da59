// Headless Chromium driven over --remote-debugging-pipe: the Debian browser
// at /usr/bin/chromium (or $CHROMIUM), nothing downloaded, no npm. Pages
// opened from disk, typed into with trusted key events, read back as text.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// `env`: more of the browser's environment (FONTCONFIG_FILE, for one).
export async function launch({ env = {} } = {}) {
  const exe = process.env.CHROMIUM || '/usr/bin/chromium';
  const profile = mkdtempSync(join(tmpdir(), 'quorvandine-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--remote-debugging-pipe',
    `--user-data-dir=${profile}`, '--window-size=1000,700'];
  // The sandbox needs a user namespace that root does not get here.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push('about:blank');
  const proc = spawn(exe, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], env: { ...process.env, ...env } });
  let stderr = '';
  proc.stderr.on('data', (d) => { stderr += d; });
  const browser = new Browser(proc, profile, () => stderr);
  // A browser that ends at once closes its pipe: its calls fail, as below.
  proc.stdio[3].on('error', () => {});
  try {
    await new Promise((resolve, reject) => {
      proc.once('error', reject);
      proc.once('spawn', resolve);
    });
    await browser.send('Target.setDiscoverTargets', { discover: false });
  } catch (err) {
    rmSync(profile, { recursive: true, force: true });
    throw err;
  }
  return browser;
}

class Browser {
  constructor(proc, profile, stderr) {
    this.proc = proc;
    this.profile = profile;
    this.stderr = stderr;
    this.next = 1;
    this.calls = new Map();
    this.listeners = [];
    let pending = '';
    proc.stdio[4].on('data', (chunk) => {
      pending += chunk.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const msg = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        this.dispatch(msg);
      }
    });
    proc.once('exit', (code) => {
      for (const { reject } of this.calls.values())
        reject(new Error(`chromium ended (${code}): ${this.stderr().slice(-2000)}`));
      this.calls.clear();
    });
  }

  dispatch(msg) {
    if (msg.id !== undefined) {
      const call = this.calls.get(msg.id);
      if (!call) return;
      this.calls.delete(msg.id);
      if (msg.error) call.reject(new Error(`${call.method}: ${msg.error.message}`));
      else call.resolve(msg.result);
      return;
    }
    for (const l of this.listeners) l(msg);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.calls.set(id, { resolve, reject, method });
      this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
    });
  }

  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Performance.enable');
    return page;
  }

  async close() {
    const ended = new Promise((resolve) => {
      if (this.proc.exitCode !== null || this.proc.signalCode !== null) resolve();
      else this.proc.once('exit', resolve);
    });
    this.send('Browser.close').catch(() => { /* already gone */ });
    await Promise.race([ended, sleep(3000)]);
    if (this.proc.exitCode === null && this.proc.signalCode === null) {
      this.proc.kill('SIGKILL');
      await ended;
    }
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 5 });
  }
}

// What CDP needs to type a key as the keyboard would: key, code, Windows key code, text.
const named = {
  Enter: [13, '\r'], Tab: [9], Backspace: [8], Delete: [46], Escape: [27], Insert: [45],
  ArrowLeft: [37], ArrowUp: [38], ArrowRight: [39], ArrowDown: [40], Home: [36], End: [35],
  PageUp: [33], PageDown: [34],
};
for (let n = 1; n <= 12; n++) named[`F${n}`] = [111 + n];
const signs = { ' ': ['Space', 32], '-': ['Minus', 189], '=': ['Equal', 187], ',': ['Comma', 188],
  '.': ['Period', 190], '/': ['Slash', 191], ';': ['Semicolon', 186] };
const MODS = { Alt: 1, Control: 2, Meta: 4, Shift: 8 };

// `name` is a key name above, one character, or 'Numpad4' and the like.
export function keyEvent(name, mods = []) {
  const modifiers = mods.reduce((m, k) => m | MODS[k], 0);
  const shift = mods.includes('Shift');
  if (named[name]) {
    const [keyCode, text] = named[name];
    return { key: name, code: name, windowsVirtualKeyCode: keyCode, text, modifiers };
  }
  const pad = /^Numpad(\d)$/.exec(name);
  if (pad) return { key: pad[1], code: name, windowsVirtualKeyCode: 96 + +pad[1], text: pad[1], modifiers };
  let code, keyCode;
  if (/^[a-z]$/i.test(name)) {
    code = `Key${name.toUpperCase()}`;
    keyCode = name.toUpperCase().charCodeAt(0);
  } else if (/^\d$/.test(name)) {
    code = `Digit${name}`;
    keyCode = name.charCodeAt(0);
  } else if (signs[name]) {
    [code, keyCode] = signs[name];
  } else {
    code = '';
    keyCode = 0;
  }
  let key = name;
  if (/^[a-z]$/.test(name) && shift) key = name.toUpperCase();
  const typing = !mods.includes('Control') && !mods.includes('Alt') && !mods.includes('Meta');
  return { key, code, windowsVirtualKeyCode: keyCode, text: typing ? key : undefined, modifiers };
}

class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async open(file) {
    const loaded = new Promise((resolve) => {
      const l = (msg) => {
        if (msg.sessionId === this.sessionId && msg.method === 'Page.loadEventFired') {
          this.browser.listeners.splice(this.browser.listeners.indexOf(l), 1);
          resolve();
        }
      };
      this.browser.listeners.push(l);
    });
    await this.send('Page.navigate', { url: pathToFileURL(file).href });
    await loaded;
  }

  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`in the page: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }

  // One trusted key press (down and up), with modifiers held.
  async press(name, mods = [], extra = {}) {
    const ev = { ...keyEvent(name, mods), ...extra };
    await this.send('Input.dispatchKeyEvent', { type: ev.text ? 'keyDown' : 'rawKeyDown', ...ev });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...ev, text: undefined });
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
  async until(test, what, timeout = 10000) {
    const t0 = Date.now();
    let rows = [];
    for (;;) {
      const waiting = await this.eval('Module.page && Module.page.waiting()');
      rows = await this.rows();
      if (waiting && test(rows)) return rows;
      if (Date.now() - t0 > timeout)
        throw new Error(`timed out waiting for ${what}; the screen:\n${rows.join('\n')}`);
      await sleep(20);
    }
  }

  async screenshot(path) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(path, Buffer.from(data, 'base64'));
  }

  // The main thread's busy time so far, in ms.
  async busyMs() {
    const { metrics } = await this.send('Performance.getMetrics');
    return 1000 * metrics.find((m) => m.name === 'TaskDuration').value;
  }

  close() {
    return this.browser.send('Target.closeTarget', { targetId: this.targetId });
  }
}
