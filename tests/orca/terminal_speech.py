#!/usr/bin/python3
# The terminal program as a blind user hears it: Orca (its default settings)
# in xfce4-terminal, under Xvfb on a display of its own, in a D-Bus session
# of its own with the accessibility bus and speech-dispatcher's dummy
# output. A shell in the terminal; the user types the program's name with
# --screen-reader, then the keys of the first block of
# tests/words/screens.tsv (each pressed and released as a hand does), and
# then y to the quit question. What Orca speaks is each SPEECH OUTPUT of its
# debug log, read line by line while it runs. Checked: the texts of the
# table's block are spoken at their steps (the banner's instructions, each
# box's name and content on Tab, the listing, the messages, the quit
# question), each listing and message once, Backspace speaks what it
# deleted, the end is spoken, and nothing spoken holds a frame character or
# a mask's run of "_".
#
#   terminal_speech.py BUILD_DIR      SCREEN_READER=0 runs the program
#   without the mode (the checks then fail, as they did before it);
#   SPOKEN=file keeps what Orca said; STEP_TIMEOUT seconds a step may take;
#   TERMINAL=gnome-terminal runs it there instead (by hand).
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, '..', 'words', 'screens.tsv')
STEP_TIMEOUT = float(os.environ.get('STEP_TIMEOUT', '15'))
MARK = 'QUORVANDINE_ORCA_RUN'  # in the environment of every process of a run
XKEYS = {'Tab': 'Tab', 'ShiftTab': 'shift+Tab', 'Enter': 'Return', 'Esc': 'Escape',
         'Left': 'Left', 'Right': 'Right', 'Backspace': 'BackSpace', 'Del': 'Delete'}
FRAMES = re.compile('[\u2500-\u259f]|__')


class Failure(Exception):
    pass


def table_block():
    """The steps of the table's first block: (line, key, texts)."""
    steps = []
    with open(TABLE, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.startswith('#'):
                continue
            if line == '':
                if steps:
                    break
                continue
            fields = line.split('\t')
            steps.append((n, fields[0], fields[1:]))
    return steps


def words(text):
    return ' '.join(text.split())


class Speech:
    """What Orca has spoken so far, from its debug log as it grows."""

    def __init__(self, path):
        self.path = path
        self.file = None
        self.partial = ''
        self.inside = None
        self.said = []   # every utterance, in order
        self.keys = 0    # key releases Orca has seen

    def poll(self):
        if self.file is None:
            if not os.path.exists(self.path):
                return
            self.file = open(self.path, encoding='utf-8', errors='replace')
        self.partial += self.file.read()
        *lines, self.partial = self.partial.split('\n')
        for line in lines:
            if self.inside is None and 'SPEECH OUTPUT: ' in line:
                self.inside = line.split('SPEECH OUTPUT: ', 1)[1]
            elif self.inside is not None:
                self.inside += '\n' + line
            elif 'PROCESS ATSPI_KEY_RELEASED_EVENT' in line and line.startswith('vvvvv'):
                self.keys += 1
            if self.inside is not None and "{'established'" in self.inside:
                text = re.sub(r"\s*\{'established'.*$", '', self.inside, flags=re.S)
                text = re.sub(r"^'|'\[?$", '', text.strip())
                self.said.append(text)
                self.inside = None

    def wait(self, what, since, timeout, test):
        """Waits until test(utterances since `since`) holds; fails naming `what`."""
        end = time.monotonic() + timeout
        while True:
            self.poll()
            if test(self.said[since:]):
                return
            if time.monotonic() > end:
                heard = ''.join('\n    %r' % s for s in self.said[since:]) or ' nothing'
                raise Failure('%s: not spoken within %g s; Orca said:%s' % (what, timeout, heard))
            time.sleep(0.05)


def spoken_in(texts, expected):
    return words(expected) in words(' '.join(texts))


def start(cmd, log, env, **kw):
    return subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, env=env, **kw)


def xdotool(env, *args):
    subprocess.run(['xdotool'] + list(args), env=env, check=True, timeout=10)


def press(env, key):
    """A key pressed and released as a hand does, not at once."""
    name = XKEYS.get(key, key)
    xdotool(env, 'keydown', name)
    time.sleep(0.08)
    xdotool(env, 'keyup', name)


def session(build, tmp, display, mode):
    """In the run's own D-Bus session: speech server, window manager, Orca,
    the terminal, the keys and the checks. Raises Failure."""
    env = dict(os.environ)
    speechd = os.path.join(env['XDG_CONFIG_HOME'], 'speech-dispatcher')
    os.makedirs(speechd)
    with open(os.path.join(speechd, 'speechd.conf'), 'w') as f:
        f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    # Orca refuses to start beside another Orca of the user (a parallel
    # test's, another session's), found by pgrep: this one finds none.
    shims = os.path.join(tmp, 'bin')
    os.makedirs(shims)
    with open(os.path.join(shims, 'pgrep'), 'w') as f:
        f.write('#!/bin/sh\nexit 1\n')
    os.chmod(os.path.join(shims, 'pgrep'), 0o755)
    orca_env = dict(env, PATH=shims + ':' + env['PATH'])
    log = open(os.path.join(tmp, 'session.log'), 'w')
    orca_log = os.path.join(tmp, 'orca.log')
    speech = Speech(orca_log)
    start(['openbox'], log, env)
    start(['/usr/bin/python3', os.path.join(HERE, 'orca_line_log.py'), orca_log], log, orca_env)
    speech.wait('Orca starting ("Screen reader on.")', 0, 60,
                lambda s: any('Screen reader on' in t for t in s))
    shell = ['env', 'PS1=$ ', 'bash', '--norc', '--noprofile', '-i']
    if os.environ.get('TERMINAL') == 'gnome-terminal':
        start(['gnome-terminal', '--geometry=80x25', '--hide-menubar',
               '--working-directory=' + build, '--'] + shell, log, env)
    else:
        start(['xfce4-terminal', '--disable-server', '--geometry=80x25', '--hide-menubar',
               '--working-directory', build, '-x'] + shell, log, env)
    speech.wait('the terminal taking the focus ("Terminal")', 0, 60,
                lambda s: any('Terminal' in t for t in s))
    time.sleep(1)  # the shell's prompt

    steps = table_block()
    command = './quorvandine --screen-reader' if mode else './quorvandine'
    problems = []

    def step(what, key, expected, check=None):
        since = len(speech.said)
        keys = speech.keys
        if key == 'command':
            xdotool(env, 'type', '--delay', '40', command)
            press(env, 'Enter')
        elif key != '-':
            press(env, key)
        speech.wait('Orca seeing the key of ' + what, since, STEP_TIMEOUT,
                    lambda s: speech.keys > keys)
        try:
            for text in expected:
                speech.wait('%s: %r' % (what, text), since, STEP_TIMEOUT,
                            lambda s, t=text: spoken_in(s, t))
            if check is not None:
                speech.wait(what + ': ' + check[0], since, STEP_TIMEOUT, check[1])
            if not expected and check is None:
                time.sleep(0.5)  # whatever the key makes the program say
        except Failure as e:
            problems.append(str(e))
        return since

    steps_said = []
    for n, key, expected in steps:
        what = 'screens.tsv line %d (%s)' % (n, 'the start' if key == '-' else key)
        check = None
        if key == 'Backspace':
            check = ('what it deleted ("1") or what remains ("2")',
                     lambda s: any(words(t) in ('1', 'holds 2', 'Solve, box a, holds 2')
                                   for t in s))
        since = step(what, 'command' if key == '-' else key, expected, check)
        steps_said.append((what, key, expected, since))
    since_end = step('y to the quit question', 'y', ['The program has ended.'])

    # Each new window or page once, in its step; nothing of a frame.
    for k, (what, key, expected, since) in enumerate(steps_said):
        until = steps_said[k + 1][3] if k + 1 < len(steps_said) else since_end
        for text in expected:
            count = sum(spoken_in([t], text) for t in speech.said[since:until])
            if count > 1:
                problems.append('%s: %r spoken %d times' % (what, text, count))
    for once in ('x = 4, y = -1', 'indivisible by gcd(4,6)'):
        count = sum(once in t for t in speech.said)
        if count != 1:
            problems.append('%r spoken %d times in the run, not once' % (once, count))
    for t in speech.said:
        if FRAMES.search(t):
            problems.append('a frame or mask spoken: %r' % t[:160])
            break
    spoken = os.environ.get('SPOKEN')
    if spoken:
        with open(spoken, 'w', encoding='utf-8') as f:
            f.write(''.join(t + '\n' for t in speech.said))
    if problems:
        raise Failure('\n'.join(problems))


def mine(tmp):
    """The processes of this run (daemons that left its groups included)."""
    pids = []
    for pid in os.listdir('/proc'):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        try:
            with open('/proc/%s/environ' % pid, 'rb') as f:
                if (MARK + '=' + tmp).encode() in f.read().split(b'\0'):
                    pids.append(int(pid))
        except OSError:
            pass
    return pids


def main():
    if len(sys.argv) == 5 and sys.argv[1] == '--inner':
        build, tmp, display = sys.argv[2:5]
        report = open(os.path.join(tmp, 'report.txt'), 'w', encoding='utf-8')
        try:
            session(build, tmp, display, os.environ.get('SCREEN_READER', '1') != '0')
        except Failure as e:
            report.write('terminal_speech: FAIL\n' + str(e) + '\n')
            return 1
        report.write('terminal_speech: the screen-reader run spoken as the table says\n')
        return 0
    build = os.path.abspath(sys.argv[1])
    for tool in ('Xvfb', 'dbus-run-session', 'openbox', 'orca', 'xfce4-terminal', 'xdotool'):
        if shutil.which(tool) is None:
            print('terminal_speech: FAIL: %s is not installed (scripts/setup.sh terminal)' % tool)
            return 1
    tmp = tempfile.mkdtemp(prefix='orca-terminal-')
    os.environ[MARK] = tmp
    # A home and runtime folder of its own, for the session's bus and what
    # it starts (the accessibility bus keeps its socket there) as for the rest.
    home = os.path.join(tmp, 'home')
    os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                      XDG_DATA_HOME=os.path.join(home, '.local', 'share'),
                      XDG_CACHE_HOME=os.path.join(home, '.cache'),
                      XDG_RUNTIME_DIR=os.path.join(tmp, 'run'), LANG='C.UTF-8', LC_ALL='C.UTF-8',
                      GSETTINGS_BACKEND='memory')
    os.makedirs(os.environ['XDG_RUNTIME_DIR'], mode=0o700)
    read, write = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1024x768x24',
                             '-nolisten', 'tcp'], pass_fds=[write], start_new_session=True,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    status = 1
    try:
        ready, _, _ = select.select([read], [], [], 30)
        display = os.read(read, 16).decode().strip() if ready else ''
        if not display:
            print('terminal_speech: FAIL: Xvfb gave no display within 30 s')
            return 1
        # What the session's bus starts (gnome-terminal's server) has these too.
        os.environ.update(DISPLAY=':' + display, GTK_MODULES='gail:atk-bridge',
                          ACCESSIBILITY_ENABLED='1', NO_AT_BRIDGE='0', GNOME_ACCESSIBILITY='1')
        os.environ.pop('QUORVANDINE_SCREEN_READER', None)
        # The session's own messages (the buses', the terminal's) in its log.
        with open(os.path.join(tmp, 'dbus.log'), 'w') as log:
            run = subprocess.Popen(['dbus-run-session', '--', '/usr/bin/python3',
                                    os.path.abspath(__file__), '--inner', build, tmp, display],
                                   start_new_session=True, stdout=log, stderr=log)
            try:
                status = run.wait(timeout=float(os.environ.get('RUN_TIMEOUT', '200')))
            except subprocess.TimeoutExpired:
                print('terminal_speech: FAIL: the run took over its time')
                status = 1
        try:
            with open(os.path.join(tmp, 'report.txt'), encoding='utf-8') as f:
                sys.stdout.write(f.read())
        except OSError:
            print('terminal_speech: FAIL: the session ended without a report (dbus.log)')
            status = 1
    finally:
        os.close(read)
        for pid in mine(tmp) + [xvfb.pid]:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        xvfb.wait()
        if status == 0 or os.environ.get('KEEP') is None:
            shutil.rmtree(tmp, ignore_errors=True)
        else:
            print('terminal_speech: the run is kept in ' + tmp)
    return status


if __name__ == '__main__':
    sys.exit(main())
