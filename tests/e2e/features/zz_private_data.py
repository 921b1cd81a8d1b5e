"""What the program left on the disk after everything before: every file and folder under the
user's home is the owner's alone, and the daily log holds no credential."""

import glob
import os
import re
import stat

# Values that would be a credential written out: an unmasked token member, a query key, a bearer.
SECRET_IN_LOG = re.compile(
    r'"(?:access_token|refreshToken|refresh_token|token|password)"\s*:\s*"(?!\*{6}")[^"]'
    r'|[?&;](?:appKey|access_token|token|sign)=(?!\*{6})[^&\s"]'
    r'|Bearer [A-Za-z0-9._-]{8,}')


def _open_paths(home):
    """The paths under `home` (itself included) that the group or others may read, write or enter."""
    found = []
    for folder, folders, files in os.walk(home):
        for path in [folder] + [os.path.join(folder, name) for name in files]:
            mode = os.lstat(path).st_mode
            if not stat.S_ISLNK(mode) and mode & 0o077:
                found.append("%o %s" % (stat.S_IMODE(mode), os.path.relpath(path, home)))
    return found


def step_private_data(run):
    """Every path under the home the program wrote is 0600 or 0700 (the identity file, the
    databases, the preferences, the logs, the caches), and no line of the daily log holds a token,
    a query key or a bearer credential in clear."""
    home = run.environment.env["HOME"]
    opened = _open_paths(home)
    assert not opened, "paths others may open:\n" + "\n".join(opened)
    logs = glob.glob(os.path.join(run.environment.env["XDG_DATA_HOME"], "PavuPOS", "com.dorvantis.logger", "log_*"))
    assert logs, "no daily log file"
    for log in logs:
        with open(log, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                assert not SECRET_IN_LOG.search(line), "%s:%d holds a secret: %s" % (log, number, line[:200])


STEPS = [
    ("the user's data is private", step_private_data),
]
