# Orca as Debian installs it, started for a test session: its own launcher
# (/usr/bin/orca) run unchanged but for three things. It refuses to start
# while any other Orca of this user runs anywhere on the machine (another
# session's, another test's): here only the session's own Orca counts, and
# there is none before this one. It names its process "orca", which another
# Orca's --replace kills wherever it runs: this one is "orca-session". Its
# --debug-file is opened line-buffered, so that what it speaks can be read
# as it speaks (buffered, the last lines wait for 8 KB more).
#   /usr/bin/python3 orca_launch.py [orca's options]
import builtins
import sys

LAUNCHER = '/usr/bin/orca'
PROCESS_NAME = 'orca-session'


def line_buffered_open(name, mode='r', *args, **kwargs):
    if 'w' in mode and not args and 'buffering' not in kwargs:
        kwargs['buffering'] = 1
    return builtins.open(name, mode, *args, **kwargs)


with builtins.open(LAUNCHER, encoding='utf-8') as f:
    source = f.read()
space = {'__name__': 'orca_launch', '__file__': LAUNCHER}
exec(compile(source, LAUNCHER, 'exec'), space)
space['otherOrcas'] = lambda: []
space['setProcessName'](PROCESS_NAME)
space['setProcessName'] = lambda name: True
space['open'] = line_buffered_open
sys.argv[0] = LAUNCHER
sys.exit(space['main']())
