// A screen reader's session for a test, of its own from end to end: an X
// server (Xvfb, a display of its own), a window manager (openbox), a D-Bus
// session (dbus-run-session), the accessibility bus (at-spi2-core),
// speech-dispatcher with its dummy output (no sound device), and Orca as it
// comes (a fresh home, so its default settings), keys typed through the X
// server (xdotool, XTEST) as a keyboard types them, and what Orca speaks, as
// it speaks it. Nothing of it is shared with another session or test that
// runs at the same time, and close() ends every process it started.
//
//   const s = await startSession();
//   s.spawn('firefox-esr', [...]);            a program in the session
//   await s.key('Tab');  await s.type('35');  keys into the focused window
//   const m = s.mark();                       from here on ...
//   await s.until('Screen reader on', 'Orca started', { from: m });
//   s.said(m)                                 ... what Orca said, in order
//   await s.close();
//
// What Orca says is read from its debug log (orca_launch.py writes it line by
// line): each SPEECH OUTPUT line, and each text handed to the speech server
// that has none (what Orca reads by itself, as a page loads, goes there
// without one).
import { spawn } from 'node:child_process';
import { chmodSync, closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readdirSync, readFileSync, readSync,
  rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = dirname(fileURLToPath(import.meta.url));
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A child that dies with this process even when it is killed outright (a
// test runner's time limit): setpriv asks the kernel for that.
function start(cmd, args, { env, stdio = ['ignore', 'ignore', 'pipe'] }) {
  const proc = spawn('setpriv', ['--pdeathsig', 'KILL', '--', cmd, ...args], { env, stdio, detached: true });
  proc.stderrText = '';
  if (proc.stderr) proc.stderr.on('data', (d) => { proc.stderrText = (proc.stderrText + d).slice(-4000); });
  proc.exited = null;
  proc.on('exit', (code, signal) => { proc.exited = signal || code; });
  proc.on('error', (err) => { proc.exited = err.message; });
  return proc;
}

async function until(check, what, ms, step = 50) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await check();
    if (got) return got;
    if (Date.now() > end) throw new Error(`${what}: not within ${ms / 1000} s`);
    await sleep(step);
  }
}

function run(cmd, args, env, ms = 10000) {
  return new Promise((resolve, reject) => {
    const proc = spawn(cmd, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '', err = '';
    proc.stdout.on('data', (d) => { out += d; });
    proc.stderr.on('data', (d) => { err += d; });
    const timer = setTimeout(() => proc.kill('SIGKILL'), ms);
    proc.on('error', (e) => { clearTimeout(timer); reject(new Error(`${cmd}: ${e.message}`)); });
    proc.on('exit', (code, signal) => {
      clearTimeout(timer);
      if (code === 0) resolve(out);
      else reject(new Error(`${cmd} ${args.join(' ')}: ${signal || 'exit ' + code}: ${err.trim()}`));
    });
  });
}

// The utterances in Orca's log. A record starts with its time stamp; the
// lines of a text that spans lines follow indented.
const STAMP = /^\d\d:\d\d:\d\d\.\d{6} - /;
function utterance(record) {
  const out = /^SPEECH OUTPUT: '(.*)'(?: voice=\w+)?(?:\s*(?:\{|ACSS|None).*)?$/s.exec(record);
  if (out) return { kind: 'output', text: out[1] };
  const server = /^SPEECH DISPATCHER: Speaking '(.*)' ?\n/s.exec(record);
  if (server) {
    const text = server[1].replace(/<[^>]*>/g, '').replace(/&lt;/g, '<').replace(/&gt;/g, '>')
      .replace(/&apos;/g, "'").replace(/&quot;/g, '"').replace(/&amp;/g, '&');
    return { kind: 'server', text };
  }
  return null;
}

class Speech {
  constructor(file) {
    this.file = file;
    this.offset = 0;
    this.partial = '';
    this.record = null;
    this.lines = [];
    this.handed = true;
  }

  // What the log holds now: whole lines only, the rest kept for the next read.
  read() {
    if (!existsSync(this.file)) return;
    const fd = openSync(this.file, 'r');
    try {
      const buf = Buffer.alloc(1 << 16);
      for (;;) {
        const n = readSync(fd, buf, 0, buf.length, this.offset);
        if (n <= 0) break;
        this.offset += n;
        this.partial += buf.toString('utf8', 0, n);
      }
    } finally {
      closeSync(fd);
    }
    const lines = this.partial.split('\n');
    this.partial = lines.pop();
    for (const line of lines) {
      if (STAMP.test(line)) {
        this.flush();
        this.record = line.replace(STAMP, '');
      } else if (this.record !== null) {
        this.record += '\n' + line.replace(/^ {18}/, '');
      }
    }
    // A record ends with the next one; one that ends in a quote is whole.
    if (this.record !== null && /^SPEECH OUTPUT: .*$/s.test(this.record)) this.flush();
  }

  flush() {
    if (this.record === null) return;
    const u = utterance(this.record);
    this.record = null;
    if (!u) return;
    // Orca logs its own speech (SPEECH OUTPUT), then hands the same text,
    // respelt for the voice, to the server: said once. A text the server is
    // handed with no SPEECH OUTPUT just before it is Orca reading by itself.
    if (u.kind === 'output') {
      this.lines.push(u.text);
      this.handed = false;
    } else if (this.handed === false) {
      this.handed = true;
    } else {
      this.lines.push(u.text);
    }
  }
}

export async function startSession({ width = 1280, height = 1024 } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'quorvandine-orca-'));
  const id = dir.slice(-6);
  const sub = (name) => {
    const d = join(dir, name);
    mkdirSync(d, { recursive: true });
    return d;
  };
  const runtime = sub('runtime');
  chmodSync(runtime, 0o700);
  const speechdConf = sub('speechd');
  const log = join(dir, 'orca.log');
  // Every program of the session carries its mark: those D-Bus starts (the
  // accessibility registry, dconf) are found by it at the end.
  const env = {
    PATH: process.env.PATH || '/usr/bin:/bin',
    LANG: 'C.UTF-8',
    HOME: sub('home'),
    XDG_RUNTIME_DIR: runtime,
    XDG_CONFIG_HOME: sub('config'),
    XDG_DATA_HOME: sub('data'),
    XDG_CACHE_HOME: sub('cache'),
    TMPDIR: sub('tmp'),
    QUORVANDINE_ORCA_SESSION: dir,
    // The toolkits' bridge to the accessibility bus, as a desktop with a
    // screen reader on loads it.
    GTK_MODULES: 'gail:atk-bridge',
    ACCESSIBILITY_ENABLED: '1',
    SPEECHD_ADDRESS: `unix_socket:${join(runtime, 'speechd.sock')}`,
  };
  const procs = [];
  const session = new Session(dir, env, procs, log);
  try {
    // The X server, on the first free display it finds (-displayfd).
    const x = start('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'],
      { env, stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    procs.push(['Xvfb', x]);
    let display = '';
    x.stdio[3].on('data', (d) => { display += d; });
    await until(() => { if (x.exited !== null) throw new Error(`Xvfb ended (${x.exited}): ${x.stderrText}`); return /\n/.test(display); },
      'Xvfb gives its display', 10000);
    env.DISPLAY = ':' + display.trim();

    // The D-Bus session: its address from its first child, which lives as
    // long as its input stays open (this process's life).
    const bus = start('dbus-run-session', ['--', 'sh', '-c', 'echo "$DBUS_SESSION_BUS_ADDRESS"; exec cat > /dev/null'],
      { env, stdio: ['pipe', 'pipe', 'pipe'] });
    procs.push(['dbus-run-session', bus]);
    let address = '';
    bus.stdout.on('data', (d) => { address += d; });
    await until(() => { if (bus.exited !== null) throw new Error(`dbus-run-session ended (${bus.exited}): ${bus.stderrText}`); return /\n/.test(address); },
      'the D-Bus session gives its address', 10000);
    env.DBUS_SESSION_BUS_ADDRESS = address.trim();

    procs.push(['openbox', start('openbox', ['--sm-disable'], { env })]);
    procs.push(['at-spi-bus-launcher', start('/usr/libexec/at-spi-bus-launcher', ['--launch-immediately'], { env })]);
    await until(() => run('dbus-send', ['--session', '--print-reply', '--dest=org.a11y.Bus', '/org/a11y/bus',
      'org.a11y.Bus.GetAddress'], env, 3000).then(() => true, () => false), 'the accessibility bus answers', 10000, 100);

    // Speech without a sound device: the dummy module, into ALSA's null device.
    writeFileSync(join(speechdConf, 'speechd.conf'), 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
      + 'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n');
    const sock = join(runtime, 'speechd.sock');
    const sd = start('speech-dispatcher', ['-s', '-t', '0', '-C', speechdConf, '-L', sub('speechd-log'),
      '-c', 'unix_socket', '-S', sock], { env });
    procs.push(['speech-dispatcher', sd]);
    await until(() => { if (sd.exited !== null) throw new Error(`speech-dispatcher ended (${sd.exited}): ${sd.stderrText}`); return existsSync(sock); },
      'speech-dispatcher listens', 10000);

    const orca = start('/usr/bin/python3', [join(HERE, 'orca_launch.py'), '--debug-file', log, '-u', sub('orca')], { env });
    procs.push(['orca', orca]);
    session.orca = orca;
    await session.until('Screen reader on.', 'Orca starts', { timeout: 30000 });
    return session;
  } catch (err) {
    await session.close({ keep: true });
    throw new Error(`${err.message} (the session's files: ${dir})`);
  }
}

class Session {
  constructor(dir, env, procs, log) {
    this.dir = dir;
    this.env = env;
    this.procs = procs;
    this.speech = new Speech(log);
    this.orca = null;
  }

  // A program in the session; its output goes to the session's folder.
  spawn(name, cmd, args, extraEnv = {}) {
    const proc = start(cmd, args, { env: { ...this.env, ...extraEnv } });
    this.procs.push([name, proc]);
    return proc;
  }

  // Keys as xdotool names them (Tab, Return, Left, BackSpace, ctrl+bracketright),
  // each pressed and released, into the window that has the X focus.
  async key(...keys) {
    await run('xdotool', ['key', '--delay', '40', ...keys], this.env);
  }
  async type(text) {
    await run('xdotool', ['type', '--delay', '60', text], this.env);
  }

  // Where the utterances so far end: a place to read from.
  mark() {
    this.speech.read();
    return this.speech.lines.length;
  }
  // What Orca said since `from`.
  said(from = 0) {
    this.speech.read();
    return this.speech.lines.slice(from);
  }

  // Waits until Orca says what `want` matches (a text it contains, a RegExp
  // or a test of the text) after `from`; the index of that utterance.
  // Fails after `timeout` ms with what was said instead.
  async until(want, what, { from = 0, timeout = 10000 } = {}) {
    const test = typeof want === 'string' ? (t) => t.includes(want)
      : want instanceof RegExp ? (t) => want.test(t) : want;
    const end = Date.now() + timeout;
    for (;;) {
      const lines = this.said(0);
      for (let k = from; k < lines.length; k++) if (test(lines[k])) return k;
      const gone = this.orca && this.orca.exited !== null;
      if (gone || Date.now() > end) {
        throw new Error(`${what}: expected Orca to say ${want instanceof Function ? 'what was asked' : JSON.stringify(String(want))}`
          + `${gone ? ` (Orca ended: ${this.orca.exited})` : ` within ${timeout / 1000} s`}; it said:\n${quote(lines.slice(from))}`);
      }
      await sleep(40);
    }
  }

  // Waits until Orca has said nothing new for `ms` (at most `timeout`).
  async quiet(ms = 800, timeout = 8000) {
    const end = Date.now() + timeout;
    let count = this.mark(), since = Date.now();
    while (Date.now() < end) {
      await sleep(50);
      const now = this.mark();
      if (now !== count) {
        count = now;
        since = Date.now();
      } else if (Date.now() - since >= ms) {
        return;
      }
    }
  }

  // Ends every process of the session, the last ones by the mark they carry;
  // the session's folder goes unless `keep`.
  async close({ keep = false } = {}) {
    for (const [, proc] of [...this.procs].reverse()) {
      if (proc.exited !== null || !proc.pid) continue;
      try {
        process.kill(-proc.pid, 'SIGTERM');
      } catch { /* already gone */ }
    }
    const end = Date.now() + 3000;
    while (Date.now() < end && this.procs.some(([, p]) => p.exited === null && p.pid)) await sleep(50);
    for (const [, proc] of this.procs) {
      if (proc.exited !== null || !proc.pid) continue;
      try {
        process.kill(-proc.pid, 'SIGKILL');
      } catch { /* already gone */ }
    }
    for (const pid of marked(this.dir)) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch { /* already gone */ }
    }
    if (!keep) rmSync(this.dir, { recursive: true, force: true });
  }
}

// The processes whose environment carries this session's mark.
function marked(dir) {
  const mark = Buffer.from(`QUORVANDINE_ORCA_SESSION=${dir}\0`);
  const pids = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name) || Number(name) === process.pid) continue;
    try {
      if (readFileSync(`/proc/${name}/environ`).includes(mark)) pids.push(Number(name));
    } catch { /* gone, or not ours to read */ }
  }
  return pids;
}

export function quote(lines) {
  return lines.length ? lines.map((l, k) => `  ${k + 1}. ${JSON.stringify(l)}`).join('\n') : '  (nothing)';
}
