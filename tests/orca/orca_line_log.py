# Orca as it comes, its debug log written line by line (else in 8 KB
# blocks), so that a test reads what it spoke while it runs:
#   orca_line_log.py LOG
# Never with --replace, which kills every Orca of the user, other sessions'
# too; the caller hides those from Orca's own check instead (its pgrep).
import builtins
import runpy
import sys

log = sys.argv[1]
plain_open = builtins.open


def line_open(name, mode='r', *args, **kwargs):
    if name == log and 'w' in mode:
        return plain_open(name, mode, 1)
    return plain_open(name, mode, *args, **kwargs)


builtins.open = line_open
sys.argv = ['/usr/bin/orca', '--debug-file', log]
runpy.run_path('/usr/bin/orca', run_name='__main__')
