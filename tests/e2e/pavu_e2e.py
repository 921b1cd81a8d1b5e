#!/usr/bin/python3
"""The assembled program, driven as a person with a screen reader would drive it.

Starts the installed dist/PavuPOS as scripts/run does, against tools/devserver with the shipped seed
on a free loopback port, with a fresh data folder and a printer stand-in, under Xvfb with its own
D-Bus session and AT-SPI bus; then runs the named steps below through the accessibility interface
(the keyboard only where a person uses it without a control's action: a scanner's keys). Controls
scrolled out of view are reached as a reader reaches them; the program brings one into view when it
is pressed or typed into. A failing step stops the run with its name and a screenshot in the output
folder; each passed step leaves a screenshot there too.

    pavu_e2e.py --build BUILD_DIR --source SOURCE_DIR [--out DIR] [--keep] [--dump]

Each step is audited after it returns; a narrow step audits its pages while they show, at NARROW_WIDTH
(`audit_narrow`), before the window gets its size back.

Adding a step: write `def step_x(run: Run)` and put it in STEPS, in order. A feature of its own
may keep its steps in tests/e2e/features/<feature>.py, as a list STEPS there: those run after the
ERP steps here, before the quit, file by file in name order; each starts and ends on the ERP
dashboard and may use what this file defines (`from pavu_e2e import ...`). A module that names a
step of this file in RUN_BEFORE runs its steps just before that one instead, starting and ending
where the step before leaves off; a step listed as (name, step, before) runs before its own `before`.
"""

import argparse
import contextlib
import datetime
import decimal
import glob
import importlib.util
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

# A generous cap for any one wait: a busy 2-core machine must not fail a step, a hung program must.
WAIT_CAP_S = float(os.environ.get("PAVU_E2E_WAIT_CAP_S", "90"))
POLL_S = 0.05
# How long a call over the accessibility bus waits for the program's answer, and how long after the
# program appeared no call times out (the bindings' own figure).
ATSPI_CALL_TIMEOUT_MS = 10000
ATSPI_STARTUP_TIMEOUT_MS = 15000

# The test's screen: room for the widest window a person uses (AUDIT_WIDE_SIZES) beside its left edge.
SCREEN_SIZE = "1940x1100x24"

# The one printer the program is given.
PRINTER = "Receipt"

# The seeded account, as scripts/run prints it (the devserver takes any password).
ACCOUNT_EMAIL = "cashier01@duka.ke"
ACCOUNT_PASSWORD = "pavu1234"


# The keyboard alone: a person's keys apart (slower than a scanner's burst, which a page takes as a
# scan), how long a Tab's turn may take before the next press, and the most presses in one search.
PERSON_KEY_GAP_S = 0.15
TAB_TURN_S = 0.3
TAB_ROUND_LIMIT = 400
# X key names of the characters a typed text may hold.
_KEY_NAMES = {"@": "at", ".": "period", "-": "minus", "_": "underscore", " ": "space", ",": "comma",
              "/": "slash", ":": "colon", "+": "plus"}


class StepFailed(Exception):
    pass


class WalkCost:
    """The tree walks of a step: each node costs about a millisecond over the bus."""
    walks = 0
    nodes = 0

    def __str__(self):
        return f"{self.walks} walks, {self.nodes} nodes"


walk_cost = WalkCost()


# The program under test; a wait ends at once when it has ended.
_program = None


def _program_ended():
    if _program is None or _program.poll() is None:
        return None
    code = _program.returncode
    return f"the program ended with signal {-code}" if code < 0 else f"the program ended with exit code {code}"


def wait_for(what, condition, cap=None, while_running=True):
    """Polls `condition` until it answers something truthy, and returns that."""
    deadline = time.monotonic() + (cap or WAIT_CAP_S)
    walked_before = walk_cost.nodes
    last_error = None
    polls = 0
    while True:
        if while_running and (ended := _program_ended()):
            raise StepFailed(f"{ended} while waiting for {what}")
        try:
            polls += 1
            answer = condition()
            if answer:
                if os.environ.get("PAVU_E2E_TRACE"):
                    print(f"  {what}: {time.monotonic() - deadline + (cap or WAIT_CAP_S):.1f} s, {polls} polls, "
                          f"{walk_cost.nodes - walked_before} nodes", flush=True)
                return answer
        except Exception as error:  # the tree changes under us; the next poll sees it settled
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise StepFailed(f"gave up waiting for {what}{detail}")
        time.sleep(POLL_S)


def _end_with_parent():
    """Child processes end with the test, however the test ends (a test runner's timeout kills it)."""
    import ctypes
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _end_with_parent_keeping_a_core():
    """As _end_with_parent, and a crash leaves a core file, so the run can show where it crashed."""
    import resource
    _end_with_parent()
    with contextlib.suppress(ValueError, OSError):
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def print_crash_backtrace(program_path, pid, folder, keep_in):
    """The threads' stacks from the core a crashed program left in `folder`, when the kernel writes
    cores there and gdb is installed; nothing otherwise. The core moves to `keep_in`."""
    gdb = shutil.which("gdb")
    cores = [os.path.join(folder, name) for name in (f"core.{pid}", "core")
             if os.path.exists(os.path.join(folder, name))]
    if not gdb or not cores:
        print("no core file to read the crash from", file=sys.stderr)
        return
    trace = subprocess.run([gdb, "-batch", "-nx", "-ex", "thread apply all bt 40", program_path, cores[0]],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
    print("the crash, from its core file:\n" + trace.stdout, file=sys.stderr)
    kept = os.path.join(keep_in, f"core.{pid}")
    shutil.move(cores[0], kept)
    print(f"core file: {kept}", file=sys.stderr)


def reachable(node, state=None):
    """Whether a reader reaches `node`: it shows, or it lies scrolled out of view (not showing, yet with
    a place on the page; a hidden node has none). The program scrolls a control into view when a
    reader focuses it, presses it or types into it, as Tab does."""
    import pyatspi
    state = state or node.getState()
    if state.contains(pyatspi.STATE_SHOWING):
        return True
    _, _, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return width > 0 and height > 0


class Environment:
    """Xvfb, a D-Bus session with the AT-SPI bus, the devserver, and the data and printer folders."""

    def __init__(self, build, source, out):
        self.build = build
        self.source = source
        self.out = out
        self.root = tempfile.mkdtemp(prefix="pavu-e2e-")
        self.processes = []
        self.env = {}

    def start(self):
        self._folders()
        self._display()
        self._session_bus()
        self._accessibility_bus()
        self._print_spooler()
        self._devserver()

    def _folders(self):
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700)
        self.printed = os.path.join(self.root, "printed")
        os.makedirs(self.printed)
        # the printer stand-in: `lp` that keeps each job's bytes in a file, named in the order they came
        self.lp = os.path.join(self.root, "lp")
        with open(self.lp, "w") as script:
            script.write('#!/bin/sh\njob="%s/job-$(date +%%s%%N)-$$"\ncat > "$job.part" && mv "$job.part" "$job.bin"\n'
                         'echo "request id is stand-in-$$"\n' % self.printed)
        os.chmod(self.lp, 0o755)
        self.env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "PAVU_LP_PATH": self.lp,
        })

    def _spawn(self, argv, **kwargs):
        env = dict(os.environ)
        env.update(self.env)
        process = subprocess.Popen(argv, env=env, start_new_session=True, preexec_fn=_end_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def _display(self):
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN_SIZE, "-nolisten", "tcp",
                     "-noreset"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            raise StepFailed("Xvfb did not start")
        self.display = ":" + number
        self.env["DISPLAY"] = self.display

    def _session_bus(self):
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise StepFailed("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _accessibility_bus(self):
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stderr=subprocess.DEVNULL)
        env = dict(os.environ)
        env.update(self.env)

        def answered():
            probe = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env,
                                   capture_output=True, text=True)
            return probe.returncode == 0 and "unix:" in probe.stdout

        wait_for("the AT-SPI bus", answered)

    def _print_spooler(self):
        """A CUPS of the test's own with one raw queue, so the program lists exactly one printer; the jobs
        themselves go through the `lp` stand-in."""
        root = os.path.join(self.root, "cups")
        for sub in ("run", "spool", "cache", "state", "log", "bin/backend"):
            os.makedirs(os.path.join(root, sub))
        for shared in ("daemon", "filter", "monitor", "notifier", "cgi-bin"):
            os.symlink(os.path.join("/usr/lib/cups", shared), os.path.join(root, "bin", shared))
        with open(os.path.join(root, "bin/backend/discard"), "w") as backend:
            backend.write('#!/bin/sh\n[ $# -eq 0 ] && { echo \'direct discard "Unknown" "Discard"\'; exit 0; }\n'
                          'cat "${6:-/dev/stdin}" > /dev/null\n')
        os.chmod(os.path.join(root, "bin/backend/discard"), 0o755)
        socket = os.path.join(root, "run", "cups.sock")
        import grp
        import pwd
        # a scheduler started by root would run as root: it runs as nobody instead
        user = pwd.getpwnam("nobody") if os.geteuid() == 0 else pwd.getpwuid(os.geteuid())
        with open(os.path.join(root, "cupsd.conf"), "w") as conf:
            conf.write(f"Listen {socket}\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                       "<Location />\nOrder Allow,Deny\nAllow all\n</Location>\n"
                       "<Policy default>\n<Limit All>\nOrder Allow,Deny\nAllow all\n</Limit>\n</Policy>\n")
        with open(os.path.join(root, "cups-files.conf"), "w") as conf:
            conf.write(f"FileDevice No\nUser {user.pw_name}\nGroup {grp.getgrgid(user.pw_gid).gr_name}\n"
                       f"ServerRoot {root}\nServerBin {root}/bin\nStateDir {root}/state\n"
                       f"CacheDir {root}/cache\nRequestRoot {root}/spool\nTempDir {root}/spool\n"
                       f"AccessLog {root}/log/access_log\nErrorLog {root}/log/error_log\n"
                       f"PageLog {root}/log/page_log\nSandboxing relaxed\n")
        for folder, _, files in os.walk(root):
            for name in [folder] + [os.path.join(folder, f) for f in files]:
                os.lchown(name, user.pw_uid, user.pw_gid)
        os.chmod(self.root, 0o755)
        os.chmod(root, 0o755)
        argv = ["/usr/sbin/cupsd", "-f", "-c", os.path.join(root, "cupsd.conf"), "-s",
                os.path.join(root, "cups-files.conf")]
        if os.geteuid() == 0:
            argv = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups"] + argv
        self._spawn(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env["CUPS_SERVER"] = socket
        env = dict(os.environ)
        env.update(self.env)
        wait_for("the print spooler", lambda: subprocess.run(
            ["/usr/sbin/lpadmin", "-p", PRINTER, "-v", "discard:/", "-E"], env=env,
            capture_output=True).returncode == 0, while_running=False)

    def spooled_jobs(self):
        """The jobs the spooler itself has finished (documents printed through the print dialog), as
        `lpstat` lists them."""
        env = dict(os.environ)
        env.update(self.env)
        listed = subprocess.run(["/usr/bin/lpstat", "-W", "completed", "-o"], env=env, capture_output=True,
                                text=True)
        return [line for line in listed.stdout.splitlines() if line.strip()]

    def printed_jobs(self):
        """The bytes of each job the program sent to the printer, oldest first."""
        jobs = sorted(os.listdir(self.printed))
        return [open(os.path.join(self.printed, job), "rb").read() for job in jobs if job.endswith(".bin")]

    def _devserver(self, port=0):
        # the day (sales, returns) is kept in the state file: a stop and start of the server goes on with it
        server = self._spawn([os.path.join(self.build, "tools", "devserver", "devserver"), "--port", str(port),
                              "--seed", os.path.join(self.source, "tools", "devserver", "seed"),
                              "--state", os.path.join(self.root, "devserver-day.json")],
                             stdout=subprocess.PIPE, text=True)
        line = server.stdout.readline()
        match = re.search(r"http://127\.0\.0\.1:(\d+)", line)
        if not match:
            raise StepFailed(f"devserver did not start: {line!r}")
        self.server = server
        self.port = int(match.group(1))
        self.origin = match.group(0)
        self.env["PAVU_API_BASE_URL"] = self.origin + "/api"
        self.env["PAVU_GATEWAY_URL"] = self.origin
        self.env["PAVU_STATIC_URL"] = self.origin

    def stop_server(self):
        self.server.terminate()
        self.server.wait(timeout=30)
        self.processes.remove(self.server)

    def restart_server(self):
        """The server back on its port with its seed and the day it kept."""
        self._devserver(self.port)

    def dev_get(self, path):
        import json
        import urllib.request
        with urllib.request.urlopen(self.origin + path, timeout=10) as answer:
            return json.loads(answer.read())["info"]

    def dev_post(self, path, body):
        import json
        import urllib.request
        request = urllib.request.Request(self.origin + path, data=json.dumps(body).encode(), method="POST",
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=10) as answer:
            return answer.read()

    def program_environment(self):
        env = dict(os.environ)
        env.update(self.env)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"})
        # the channel orders' header value of this installation; the dev server takes any
        env.setdefault("PAVU_CHANNEL_INTERNAL_CALL", "pavu-dev")
        env["PAVU_DESKTOP_POSITION"] = ERP_DESKTOP_POSITION
        # reporting settings left empty keep the program silent
        for name in ("PAVU_SENTRY_DSN", "PAVU_APTABASE_URL", "PAVU_APTABASE_KEY"):
            env[name] = ""
        return env

    def screenshot(self, name):
        from PIL import ImageGrab
        os.makedirs(self.out, exist_ok=True)
        path = os.path.join(self.out, name + ".png")
        ImageGrab.grab(xdisplay=self.display).save(path)
        return path

    def stop(self, keep=False):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if not keep:
            shutil.rmtree(self.root, ignore_errors=True)


def _remember_roles():
    """A node's role never changes: asked once over the bus, it is answered from memory after."""
    from gi.repository import Atspi
    if getattr(Atspi.Accessible.getRole, "remembers", False):
        return
    roles = {}
    ask = Atspi.Accessible.get_role

    def role(node):
        known = roles.get(node)
        if known is None:
            known = ask(node)
            if known != Atspi.Role.INVALID:
                roles[node] = known
        return known

    role.remembers = True
    Atspi.Accessible.getRole = role


class _Origin:
    """How a node was found: its name and role, the scope and the test it answered, and for one of a
    list its place from the list's end among those of its name and role. What finds it again when the
    program made it anew under the same name (a page rebuilt, a grid refilled by a sync)."""

    __slots__ = ("node", "name", "role", "root", "predicate", "from_end")

    def __init__(self, node, name, role, root, predicate, from_end):
        self.node, self.name, self.role, self.root = node, name, role, root
        self.predicate, self.from_end = predicate, from_end


# The newest nodes whose origin is kept; a step uses a handful at a time.
ORIGINS_KEPT = 4096
# The most nodes of one search whose origins are kept (a search of every label is no control looked for).
ORIGINS_PER_SEARCH = 64
# How long a control looked for stays in place before it is pressed: a page still laying itself out
# moves it.
SETTLE_S = 0.1


def _is_timeout(error):
    """A call over the bus that the program did not answer in time: it may still be at work on it."""
    text = str(error)
    return "Timeout" in text or "timed out" in text or "NoReply" in text


class _NamedWalk:
    """The names a walk passed, each with the nodes of that name in the walk's order."""

    def __init__(self):
        self.nodes = {}


class Run:
    """The program under test and what the steps share."""

    def __init__(self, environment):
        self.environment = environment
        self.program = None
        self.app = None
        self._found = {}
        self._named = {}  # a scope: the names its last named walk passed
        self._origins = {}  # id of a node found: how it was found (_Origin)
        self._titles = {}
        # the accessibility audit: the step on the screen, what it found there, the dialogs audited
        self.step = None
        self.audit_findings = {}
        self.audit_details = {}
        self.audit_table = {}  # screen: its counts of controls, small ones and repeated names
        self.audit_fails = True
        self._audited_layers = []

    # --- the program

    def start_program(self):
        import pyatspi  # noqa: F401 (picks the bindings' version)
        from gi.repository import Atspi
        # on a busy machine a press that rebuilds a page may keep the program from answering for
        # seconds; the bindings' own 0.8 s would fail the step while the program is still at work
        Atspi.set_timeout(ATSPI_CALL_TIMEOUT_MS, ATSPI_STARTUP_TIMEOUT_MS)
        _remember_roles()
        # the way scripts/run starts it: the installed program, from the installed folder's parent
        dist = os.path.join(self.environment.build, "dist")
        log = open(os.path.join(self.environment.out, "program.log"), "ab")
        self.attach(subprocess.Popen([os.path.join(dist, "PavuPOS")], env=self.environment.program_environment(),
                                     stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                                     preexec_fn=_end_with_parent_keeping_a_core))

    def attach(self, program):
        """Drives `program` (a started process) from its appearance on the accessibility bus."""
        self.program = program
        global _program
        _program = self.program
        self.app = wait_for("the program on the accessibility bus", self._find_application)

    def _find_application(self):
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    def request_close(self):
        """What a window manager sends when the close box is clicked."""
        from Xlib import X, display, protocol
        screen = display.Display(self.environment.display)
        try:
            delete = screen.intern_atom("WM_DELETE_WINDOW")
            protocols = screen.intern_atom("WM_PROTOCOLS")
            pid_atom = screen.intern_atom("_NET_WM_PID")
            name_atom = screen.intern_atom("_NET_WM_NAME")
            sent = 0
            for window in screen.screen().root.query_tree().children:
                pid = window.get_full_property(pid_atom, X.AnyPropertyType)
                title = window.get_full_property(name_atom, X.AnyPropertyType)
                if pid is None or pid.value[0] != self.program.pid or title is None:
                    continue
                title_text = title.value.decode() if isinstance(title.value, bytes) else str(title.value)
                if not title_text.startswith("PavuPOS") or window.get_attributes().map_state != X.IsViewable:
                    continue
                sent += 1
                event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                                     data=(32, [delete, X.CurrentTime, 0, 0, 0]))
                window.send_event(event, event_mask=X.NoEventMask)
            screen.flush()
        finally:
            screen.close()
        if not sent:
            raise StepFailed("no shown PavuPOS window to close")

    def _shown_windows(self, screen):
        """The program's shown top-level windows, largest first."""
        from Xlib import X
        pid_atom = screen.intern_atom("_NET_WM_PID")
        found = []
        for window in screen.screen().root.query_tree().children:
            pid = window.get_full_property(pid_atom, X.AnyPropertyType)
            if pid is None or pid.value[0] != self.program.pid:
                continue
            if window.get_attributes().map_state != X.IsViewable:
                continue
            geometry = window.get_geometry()
            found.append((geometry.width * geometry.height, window))
        return [window for _, window in sorted(found, key=lambda pair: -pair[0])]

    def scan(self, code):
        """A keyboard-wedge scanner: the code's keys and Enter in one quick burst to the main window."""
        from Xlib import X, XK, display
        from Xlib.ext import xtest
        screen = display.Display(self.environment.display)
        try:
            windows = self._shown_windows(screen)
            if not windows:
                raise StepFailed("no shown PavuPOS window to scan into")
            main = windows[0]
            geometry = main.get_geometry()
            xtest.fake_input(screen, X.MotionNotify, x=geometry.x + geometry.width // 2,
                             y=geometry.y + geometry.height // 2)
            main.set_input_focus(X.RevertToParent, X.CurrentTime)
            screen.sync()
            for key in list(code) + ["Return"]:
                keycode = screen.keysym_to_keycode(XK.string_to_keysym(key))
                xtest.fake_input(screen, X.KeyPress, keycode)
                xtest.fake_input(screen, X.KeyRelease, keycode)
            screen.sync()
        finally:
            screen.close()

    # --- the keyboard alone, as a person without a mouse or a reader uses it

    def keys(self, *names, gap_s=0.0):
        """Presses the keys of X key names ("Tab", "Return", "space", "ISO_Left_Tab" ...) or one-character
        texts in turn, each with the Shift its character needs, to the window that has the keyboard.
        `gap_s` apart: a person's typing, slower than a scanner's burst."""
        from Xlib import X, XK, display
        from Xlib.ext import xtest
        screen = display.Display(self.environment.display)
        try:
            windows = self._shown_windows(screen)
            if not windows:
                raise StepFailed("no shown PavuPOS window to type into")
            # the keys go to the program's window, as a person's look at it gives it the keyboard
            focused = screen.get_input_focus().focus
            if not any(focused == window for window in windows):
                windows[0].set_input_focus(X.RevertToParent, X.CurrentTime)
                screen.sync()
            shift = screen.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
            for name in names:
                keysym = XK.string_to_keysym(name)
                if not keysym and len(name) == 1:
                    keysym = XK.string_to_keysym(_KEY_NAMES.get(name, name))
                if not keysym:
                    raise StepFailed(f"no key for {name!r}")
                codes = list(screen.keysym_to_keycodes(keysym))
                if not codes:
                    raise StepFailed(f"no key code for {name!r}")
                keycode, index = codes[0]
                shifted = index % 2 == 1 or name == "ISO_Left_Tab"
                if shifted:
                    xtest.fake_input(screen, X.KeyPress, shift)
                xtest.fake_input(screen, X.KeyPress, keycode)
                xtest.fake_input(screen, X.KeyRelease, keycode)
                if shifted:
                    xtest.fake_input(screen, X.KeyRelease, shift)
                screen.sync()
                if gap_s:
                    time.sleep(gap_s)
        finally:
            screen.close()

    def type_keys(self, text):
        """Types `text` key by key into whatever has the focus, at a person's pace."""
        self.keys(*list(text), gap_s=PERSON_KEY_GAP_S)

    def tab_to(self, name, role=None, backwards=False):
        """Presses Tab (or Shift+Tab) until the control named `name` has the focus, as a keyboard user
        looks for it; fails when a whole round of the screen's stops never reached it."""
        import pyatspi
        node = wait_for(f"a control named {name!r} that takes the focus", lambda: self.find_first(
            ("focusable", name, role), lambda n: n.name == name and (role is None or n.getRole() == role)
            and n.getState().contains(pyatspi.STATE_FOCUSABLE)))
        for _ in range(TAB_ROUND_LIMIT):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return node
            self.keys("ISO_Left_Tab" if backwards else "Tab")
            # the program takes the key in its turn: a slow turn may let a later press go past the
            # control, which the next round of the screen reaches again
            deadline = time.monotonic() + TAB_TURN_S
            while time.monotonic() < deadline:
                if node.getState().contains(pyatspi.STATE_FOCUSED):
                    return node
                time.sleep(POLL_S)
        raise StepFailed(f"Tab never reached {name!r} in {TAB_ROUND_LIMIT} presses")

    def key_press(self, name, role=None, key="Return"):
        """Tabs to the control named `name` and acts on it with Enter (or Space)."""
        self.tab_to(name, role)
        self.keys(key)

    def resize_main_window(self, width, height):
        """Gives the program's main window a new size, as a person dragging its border; answers the old one."""
        from Xlib import display
        screen = display.Display(self.environment.display)
        try:
            windows = self._shown_windows(screen)
            if not windows:
                raise StepFailed("no shown PavuPOS window to resize")
            geometry = windows[0].get_geometry()
            windows[0].configure(width=width, height=height)
            screen.sync()
            return geometry.width, geometry.height
        finally:
            screen.close()

    def click(self, node):
        """Refused: every control acts through its accessible action, a press, as a screen reader's."""
        raise StepFailed(f"a click at the position of {getattr(node, 'name', node)!r}: press it instead")

    def activate(self, node):
        """Presses a node through its accessible action (a table or list cell's press does what a tap does)."""
        return self._do_press(node, repr(node.name))

    def focus(self, node):
        """Gives a node the keyboard focus through the accessibility interface."""
        import pyatspi
        from Xlib import X, display
        screen = display.Display(self.environment.display)
        try:  # the keyboard's focus goes to the window first, as a person's look at it does
            windows = self._shown_windows(screen)
            if windows:
                windows[0].set_input_focus(X.RevertToParent, X.CurrentTime)
                screen.sync()
        finally:
            screen.close()
        node = self.live(node, "the control to focus")
        what = repr(node.name)
        if not node.queryComponent().grabFocus():
            raise StepFailed(f"{what} refused the focus")
        asked = [time.monotonic()]
        target = [node]

        def focused():
            if not self._alive(target[0]):  # made anew: the new one takes the focus
                target[0] = self.live(target[0], what)
                target[0].queryComponent().grabFocus()
            if target[0].getState().contains(pyatspi.STATE_FOCUSED):
                return True
            # a page still settling (a load that ends, a sheet that opens) may take the focus back: ask again
            if time.monotonic() - asked[0] > 1.0:
                asked[0] = time.monotonic()
                target[0].queryComponent().grabFocus()
            return False
        wait_for(f"the focus in {what}", focused)
        return target[0]

    def wait_exit(self):
        wait_for("the program to end", lambda: self.program.poll() is not None, while_running=False)
        return self.program.returncode

    # --- the accessibility tree

    def nodes(self, root=None):
        """Every node a reader reaches under `root` (the program), depth first: those showing and those
        scrolled out of view (see `reachable`); a table's rows out of view are left to its own
        scrolling. The program rebuilds parts of its tree while a walk goes on (a sync's progress, a
        refreshed grid): a node gone meanwhile is left out with what was under it, instead of spoiling
        the whole walk."""
        return (node for node, _ in self._walk(root))

    def _walk(self, root=None, skip=()):
        """As `nodes`, each node with the state the walk read for it over the bus (None for `root`), so
        a reader of the state need not ask again. What lies under the nodes in `skip` (layers walked
        already) is left out."""
        import pyatspi
        stack = [(root or self.app, None)]
        walk_cost.walks += 1
        while stack:
            node, node_state = stack.pop()
            if node is None:
                continue
            walk_cost.nodes += 1
            yield node, node_state
            try:
                count = node.childCount
            except Exception:
                continue
            in_table = None
            for index in range(count - 1, -1, -1):
                try:
                    child = node.getChildAtIndex(index)
                    if child is None:
                        continue
                    state = child.getState()
                    if not state.contains(pyatspi.STATE_SHOWING):
                        if in_table is None:
                            in_table = node.getRole() == pyatspi.ROLE_TABLE
                        if in_table or not reachable(child, state):
                            continue
                    if skip and any(child == walked for walked in skip):
                        continue
                    stack.append((child, state))
                except Exception:
                    continue

    def find(self, name, role=None, root=None):
        return self.find_first(("named", name, role),
                               lambda node: node.name == name and (role is None or node.getRole() == role), root,
                               name=name)

    def find_first(self, key, predicate, root=None, name=None):
        """The first showing node under `root` that answers `predicate`. A walk costs about a millisecond
        a node over the bus and the program shows thousands, so what a search found is kept under `key`
        and answered again while it still shows and still answers `predicate`. With no `root` the
        layers over the window (a dialog, a sheet) are searched first: what a person reaches while one
        is open, and a few nodes instead of the whole window; the window's walk then leaves them out.
        A search for a `name` first asks the scope's last named walk (see `_first_named`)."""
        key = (key, root)
        kept = self._found.get(key)
        if kept is not None and self._still_answers(kept, predicate):
            return kept
        node = None
        layers = self._layers() if root is None else []
        for scope in layers + [root]:
            skip = layers if scope is root else ()
            if name is None:
                node = next(iter(self.find_matching(predicate, scope, first=True, skip=skip)), None)
            else:
                node = self._first_named(scope, name, predicate, skip)
            if node is not None:
                break
        if node is None:
            self._found.pop(key, None)
        else:
            self._found[key] = node
            self._remember_origin(node, predicate, root, None)
        return node

    def _layers(self):
        """What shows over the content of the program's windows, the newest first: the children after a
        window's first that cover the whole window (a dialog's or a sheet's barrier, which holds its
        dialog: an empty overlay over the page is none)."""
        import pyatspi
        layers = []
        try:
            for index in range(self.app.childCount):
                window = self.app.getChildAtIndex(index)
                if window is None or not window.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                _, _, width, height = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                for child_index in range(1, window.childCount):
                    child = window.getChildAtIndex(child_index)
                    if child is None or not child.getState().contains(pyatspi.STATE_SHOWING) or not child.childCount:
                        continue
                    _, _, child_width, child_height = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    if child_width >= width and child_height >= height:
                        layers.append(child)
        except Exception:  # the tree changed meanwhile: the whole walk answers
            return []
        return layers[::-1]

    def _audit_new_layer(self):
        """A dialog or sheet pressed in for the first time is audited, as the screen it is."""
        layers = self._layers()
        if layers and not any(layers[0] == audited for audited in self._audited_layers):
            self._audited_layers.append(layers[0])
            audit_screen(self, f"{self.step} (its dialog)", layers[0])

    @staticmethod
    def _still_answers(node, predicate):
        import pyatspi
        try:
            state = node.getState()
            return not state.contains(pyatspi.STATE_DEFUNCT) and reachable(node, state) and predicate(node)
        except Exception:  # gone from the tree
            return False

    def _first_named(self, scope, name, predicate, skip=()):
        """The first node of `name` under `scope` that answers `predicate`. A walk reads each node's name
        and keeps the nodes it passed by name, in its order: the first of them named `name` that still
        answers is the answer without a walk (what a whole walk of the unchanged tree would answer);
        when none does, a new walk looks."""
        passed = self._named.get(scope)
        if passed is not None:
            for node in passed.nodes.get(name, ()):
                if self._still_answers(node, predicate):
                    return node
        passed = self._named[scope] = _NamedWalk()
        for node, _ in self._walk(scope, skip):
            try:
                node_name = node.name
            except Exception:  # gone since the walk reached it
                continue
            passed.nodes.setdefault(node_name, []).append(node)
            try:
                if node_name == name and predicate(node):
                    return node
            except Exception:
                continue
        return None

    def find_matching(self, predicate, root=None, first=False, skip=()):
        found = []
        for node, _ in self._walk(root, skip):
            try:
                matches = predicate(node)
            except Exception:  # gone since the walk reached it
                continue
            if matches:
                found.append(node)
                if first:
                    break
        if first:
            for node in found:
                self._remember_origin(node, predicate, root, None)
        elif len(found) <= ORIGINS_PER_SEARCH:
            self._remember_places(found, predicate, root)
        return found

    # --- a node made anew under the same name is found again

    def _remember_origin(self, node, predicate, root, from_end):
        kept = self._origins.get(id(node))
        if kept is not None and kept.node is node:
            if from_end is not None:
                kept.predicate, kept.root, kept.from_end = predicate, root, from_end
            return
        try:
            name, role = node.name, node.getRole()
        except Exception:  # gone already: nothing to find it by
            return
        self._keep_origin(_Origin(node, name, role, root, predicate, from_end))

    def _keep_origin(self, origin):
        if len(self._origins) >= ORIGINS_KEPT:
            self._origins.pop(next(iter(self._origins)))
        self._origins[id(origin.node)] = origin

    def _remember_places(self, found, predicate, root):
        """Each node of a search's list with its place from the end among those of its name and role."""
        named = []
        for node in found:
            try:
                named.append((node, node.name, node.getRole()))
            except Exception:
                named.append((node, None, None))
        counts = {}
        for node, name, role in reversed(named):
            if name is None:
                continue
            from_end = counts.get((name, role), 0)
            counts[(name, role)] = from_end + 1
            self._keep_origin(_Origin(node, name, role, root, predicate, from_end))

    @staticmethod
    def _alive(node):
        """Whether `node` still stands for a control of the program: it answers and is not defunct."""
        import pyatspi
        try:
            state = node.getState()
            return not state.contains(pyatspi.STATE_DEFUNCT) and node.get_role_name() != "invalid"
        except Exception as error:
            if _is_timeout(error):
                raise StepFailed(f"the program did not answer: {error}") from None
            return False

    def _found_again(self, origin, dead):
        """The live node that the search which found `origin.node` answers now, or None."""
        root = origin.root
        if root is not None and not self._alive(root):
            root = None

        def same(node):
            return node.name == origin.name and node.getRole() == origin.role and origin.predicate(node)

        if origin.from_end is None:
            node = self.find_first(("found again", origin.name, origin.role, id(origin.predicate)), same, root,
                                   name=origin.name)
        else:
            matches = [node for node in self.find_matching(same, root) if node is not dead]
            node = matches[-1 - origin.from_end] if len(matches) > origin.from_end else None
        if node is None or node is dead or not self._alive(node):
            return None
        return node

    def live(self, node, what, deadline=None):
        """`node` while it lives; once the program made it anew (or took it away), the node the same
        search finds now, waiting until one shows within the step's cap."""
        if self._alive(node):
            return node
        origin = self._origins.get(id(node))
        if origin is None or origin.node is not node:
            raise StepFailed(f"{what} went away, and nothing tells how to find it again")
        remaining = (deadline or time.monotonic() + WAIT_CAP_S) - time.monotonic()
        if remaining <= 0:
            raise StepFailed(f"{what} kept going away")
        again = wait_for(f"{what} made again", lambda: self._found_again(origin, node), cap=remaining)
        # found as the old one was, should it be made anew once more
        self._keep_origin(_Origin(again, origin.name, origin.role, origin.root, origin.predicate, origin.from_end))
        return again

    def wait_node(self, name, role=None, enabled=False, settled=False):
        """The node of `name` (and `role`) once it shows (and is enabled). `settled`: once the same node
        has stayed in the same place for SETTLE_S, as a page that a sign-in, a sync or a change of page
        is still building moves or replaces what it shows."""
        import pyatspi
        seen = {}

        def ready():
            node = self.find(name, role)
            if node is None:
                return None
            if enabled and not node.getState().contains(pyatspi.STATE_ENABLED):
                return None
            if not settled:
                return node
            place = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            place = (place.x, place.y, place.width, place.height)
            now = time.monotonic()
            if seen.get("node") is not node or seen.get("place") != place:
                seen.update(node=node, place=place, since=now)
                return None
            return node if now - seen["since"] >= SETTLE_S else None

        what = f"a {_role_name(role)} named {name!r}" + (" to be enabled" if enabled else "")
        return wait_for(what, ready)

    def wait_any(self, names):
        """The first of `names` that shows."""
        wanted = set(names)

        def shown_name():
            node = self.find_first(("any of", tuple(sorted(wanted))), lambda n: n.name in wanted)
            return None if node is None else node.name

        return wait_for(f"one of {sorted(wanted)}", shown_name)

    def wait_gone(self, name, role=None):
        wait_for(f"{name!r} to go away", lambda: self.find(name, role) is None)

    def press(self, name, role=None):
        import pyatspi
        # a new dialog is audited before its control is looked up: the audit's walk takes a while, in
        # which the control may be made anew
        self._audit_new_layer()
        node = self.wait_node(name, pyatspi.ROLE_PUSH_BUTTON if role is None else role, enabled=True, settled=True)
        return self._do_press(node, repr(name), audited=True)

    def _do_press(self, node, what, audited=False):
        """Presses `node` through its accessible action; a node the program made anew meanwhile (it answers
        no more, or with no action) is looked up again as it was found, and the new one pressed."""
        if not audited:
            self._audit_new_layer()
        deadline = time.monotonic() + WAIT_CAP_S
        while True:
            pressed = self._press_live(node, what)
            if pressed is not None:
                return pressed
            node = self.live(node, what, deadline)

    def _press_live(self, node, what):
        """The node after its press, or None when it died before the press took."""
        import pyatspi
        try:
            if node.getState().contains(pyatspi.STATE_DEFUNCT):
                return None
            action = node.queryAction()
            names = [action.getName(index).lower() for index in range(action.nActions)]
            was_showing = node.getState().contains(pyatspi.STATE_SHOWING)
        except Exception as error:  # no action interface any more: a node made anew under it
            if _is_timeout(error):
                raise StepFailed(f"{what}: the program did not answer ({error})") from None
            if self._alive(node):
                raise
            return None
        for index, name in enumerate(names):
            if name not in ("press", "click", "toggle"):
                continue
            try:
                done = action.doAction(index)
            except Exception as error:
                if _is_timeout(error):  # the press may still take: never pressed twice
                    raise StepFailed(f"{what}: the program did not answer its press ({error})") from None
                if self._alive(node):
                    raise
                return None
            if not done:
                if self._alive(node):
                    raise StepFailed(f"{what} refused its press")
                return None
            if not was_showing:
                self._check_brought_into_view(node, what)
            return node
        if not self._alive(node):
            return None
        raise StepFailed(f"{what} has no press action (actions: {names})")

    @staticmethod
    def _check_brought_into_view(node, what):
        """A control pressed out of view comes into view, unless the press took it away (a page left, a
        sheet closed). A panel that slides in again after the press settles within the cap."""
        import pyatspi

        def settled():
            try:
                state = node.getState()
                if state.contains(pyatspi.STATE_DEFUNCT) or not reachable(node, state):
                    return True
                return state.contains(pyatspi.STATE_SHOWING)
            except Exception:  # gone with its page
                return True

        try:
            wait_for(f"{what} in view", settled, cap=5)
        except StepFailed:
            raise StepFailed(f"{what} was pressed out of view and is still out of view") from None

    def press_in(self, title, name, role=None):
        """Presses `name` in the dialog (or panel) that shows the label `title`: a dialog closed a moment
        ago may still show a control of the same name."""
        import pyatspi
        role = pyatspi.ROLE_PUSH_BUTTON if role is None else role

        def is_title(node):
            # a button's own label is no title
            return (node.name == title and node.getRole() == pyatspi.ROLE_LABEL and
                    node.parent.getRole() != pyatspi.ROLE_PUSH_BUTTON)

        # a dialog without a Close at its foot is closed by its title bar's "Close <title>"
        names = (name, f"{name} {title}") if name == "Close" else (name,)

        def inside_of(labels):
            for label in labels:
                scope = label.parent
                for _ in range(6):  # a dialog's controls sit a few levels above its title
                    if scope is None:
                        break
                    for each in names:
                        node = self.find(each, role, root=scope)
                        if node is not None and node.getState().contains(pyatspi.STATE_ENABLED):
                            return node
                    scope = scope.parent
            return None

        def titles():
            # an open dialog's own title before the window's labels
            for scope in self._layers() + [None]:
                labels = self.find_matching(is_title, scope)
                if labels:
                    break
            self._titles[title] = labels
            return labels

        def inside():
            # the titles a poll before, while they all still show
            kept = self._titles.get(title)
            if kept and all(self._still_answers(label, is_title) for label in kept):
                node = inside_of(kept)
                if node is not None:
                    return node
            return inside_of(titles())

        node = wait_for(f"{name!r} in {title!r}", inside)
        return self._do_press(node, f"{name!r} in {title!r}")

    def press_where(self, what, predicate):
        import pyatspi
        node = wait_for(what, lambda: self.find_first(
            ("button", what), lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and predicate(n)))
        return self._do_press(node, what)

    def type_into(self, name, text):
        """Sets the text of the text box (or password box) named `name`: whatever of that name takes
        editable text. A box made anew meanwhile is looked up again and given the text."""
        import pyatspi
        node = wait_for(f"a text box named {name!r}",
                        lambda: self.find_first(("text box", name), lambda n: n.name == name and _editable(n)))
        deadline = time.monotonic() + WAIT_CAP_S
        while True:
            try:
                was_showing = node.getState().contains(pyatspi.STATE_SHOWING)
                taken = node.queryEditableText().setTextContents(text)
            except Exception as error:
                if _is_timeout(error) or self._alive(node):
                    raise
                taken = None
            if taken:
                break
            if self._alive(node):
                raise StepFailed(f"{name!r} refused the text")
            node = self.live(node, repr(name), deadline)
        if not was_showing:  # a reader's typing brings the field into view, as Tab does
            wait_for(f"{name!r} scrolled into view",
                     lambda: self.live(node, repr(name)).getState().contains(pyatspi.STATE_SHOWING))
        return node

    def dump(self, path):
        """The showing tree as text, for whoever writes the next step."""
        import pyatspi
        with open(path, "w") as out:
            def walk(node, depth):
                try:  # the tree changes under us: a node gone since its parent listed it is left out
                    line = f"[{node.getRoleName()}] {node.name!r}"
                    if node.getState().contains(pyatspi.STATE_FOCUSABLE):
                        line += " (focusable)"
                    children = [node.getChildAtIndex(index) for index in range(node.childCount)]
                except Exception:
                    return
                out.write("  " * depth + line + "\n")
                for child in children:
                    if child is not None:
                        walk(child, depth + 1)
            walk(self.app, 0)


# What a screen reader can't use on a screen: an enabled control with an action, the focus or text to
# take and no name, and two controls of one role and one name (a reader's list of buttons shows them
# alike). Table cells are told apart by their row and column headers, so a repeated cell text, or a
# blank cell holding no control, is no fault. A control under MIN_CONTROL_SIZE is a fault too. The
# program's controls known to fail, each with where it was found, until it is mended (none shall be
# added, and a whole run names those it no longer meets). Every screen the run visits is clear of them.
KNOWN_AUDIT_FAULTS = {}


def _stable_name(name):
    """A name without the day's date and time in it, which change from run to run."""
    name = re.sub(r"\b\d{2}/\d{2}/\d{4}\b", "dd/MM/yyyy", name)
    name = re.sub(r"\b(January|February|March|April|May|June|July|August|September|October|November|December)"
                  r" \d{4}\b", "MMMM yyyy", name)
    return re.sub(r"\b\d{2}:\d{2}:\d{2}\b", "HH:mm:ss", name)


def _audit_key(node, name, role):
    """A fault's key, stable from run to run: an unnamed node by its nearest named ancestor."""
    if name:
        return f"twice: {role} {_stable_name(name)!r}"
    ancestor = node.parent
    for _ in range(8):
        if ancestor is None or ancestor.name:
            break
        ancestor = ancestor.parent
    return f"unnamed: {role} in {ancestor.name if ancestor is not None else ''!r}"


# The least width and height of a control a person presses or types into, in pixels.
MIN_CONTROL_SIZE = 40

# The narrowest window a person uses: the narrow steps show their pages at this width.
NARROW_WIDTH = 420


def audit_faults(run, root=None, counts=None):
    """The faults of the shown tree under `root` (the program), in one walk. `counts`, when given,
    gets the number of controls, of those under MIN_CONTROL_SIZE and of repeated names."""
    import pyatspi
    faults = []
    seen = {}  # (kind, name): the first control of them
    controls = small = twice = 0
    for node, state in run._walk(root):
        try:
            state = node.getState() if state is None else state
            if not state.contains(pyatspi.STATE_ENABLED):
                continue
            # the state and the interfaces are at hand; the count of actions is one more call
            interfaces = node.get_interfaces()
            actionable = (state.contains(pyatspi.STATE_FOCUSABLE) or "EditableText" in interfaces
                          or ("Action" in interfaces and node.queryAction().nActions > 0))
            if not actionable:
                continue
            role = node.getRole()
            name = node.name.strip()
            # a reader tells a list's two scroll bars apart by their direction
            kind = role
            if role == pyatspi.ROLE_SCROLL_BAR:
                _, _, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                kind = (role, width > height)
            # the walk takes seconds while the program redraws: the same control may be met again
            # under a new parent
            first = seen.get((kind, name)) if name else None
            if first is not None and first == node:
                continue
            # a blank cell that holds no control reads as blank under its headers
            if role == pyatspi.ROLE_TABLE_CELL and not name and node.childCount == 0:
                continue
            controls += 1
            if _too_small(node, role, state):
                small += 1
                key = "small: " + _audit_key(node, name, node.getRoleName()).split(": ", 1)[1]
                faults.append(key)
                run.audit_details.setdefault(key, _audit_detail(node))
            # and a control met earlier and gone since (a list's rows replaced) is no repeat of
            # the one that took its place
            if name and (role == pyatspi.ROLE_TABLE_CELL or not _still_shown(first, name)):
                seen[(kind, name)] = node
                continue
            twice += bool(name)
            key = _audit_key(node, name, node.getRoleName())
            faults.append(key)
            # both, for telling a control shown twice from a replaced one still in the tree
            run.audit_details.setdefault(key, _audit_detail(node) if first is None else
                                         f"{_audit_detail_or_gone(first)}; and {_audit_detail(node)}")
        except Exception:  # gone since the walk reached it
            continue
    if counts is not None:
        counts.update(controls=controls, small=small, twice=twice)
    return faults


def _too_small(node, role, state):
    """A control a person presses or types into, shown, that is narrower or lower than
    MIN_CONTROL_SIZE. Scroll bars (moved by the wheel and the keys) and table cells (their row is
    what a person presses) are measured by their own rules; a progress bar is only read."""
    import pyatspi
    if role in (pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TABLE_ROW,
                pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_SCROLL_PANE,
                pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW):
        return False
    if not state.contains(pyatspi.STATE_SHOWING):
        return False
    _, _, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if width <= 0 or height <= 0:
        return False
    return width < MIN_CONTROL_SIZE or height < MIN_CONTROL_SIZE


def _audit_detail(node):
    """Where a fault sits, for whoever mends it: its extents and what it holds."""
    import pyatspi
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    held = [node.getChildAtIndex(index) for index in range(min(node.childCount, 4))]
    names = [f"{child.getRoleName()} {child.name!r}" for child in held if child is not None]
    # the first named nodes below it tell a nameless box apart
    named, queue = [], list(held)
    while queue and len(named) < 3:
        below = queue.pop(0)
        if below is None:
            continue
        if below.name:
            named.append(f"{below.getRoleName()} {below.name!r}")
        queue.extend(below.getChildAtIndex(index) for index in range(min(below.childCount, 8)))
    return f"{width}x{height} at {x},{y}, holding [{', '.join(names)}], with [{', '.join(named)}]"


def _still_shown(node, name):
    """Whether a node met earlier in a walk still shows, under the same name."""
    import pyatspi
    if node is None:
        return False
    try:
        state = node.getState()
        return not state.contains(pyatspi.STATE_DEFUNCT) and reachable(node, state) and node.name.strip() == name
    except Exception:  # gone from the tree
        return False


def _audit_detail_or_gone(node):
    try:
        return _audit_detail(node)
    except Exception:
        return "gone since"


def known_audit_fault(run, fault):
    """Whether a fault is known, in English or, while a step shows another language (`run.audit_said`, its
    table and the English one), as the same control's English name."""
    if fault in KNOWN_AUDIT_FAULTS:
        return True
    said = getattr(run, "audit_said", None)
    if not said:
        return False
    shown, english = said
    pairs = {text: english[key] for key, text in shown.items()
             if isinstance(text, str) and text and isinstance(english.get(key), str) and text != english[key]}
    pattern = re.compile("|".join(re.escape(text) for text in sorted(pairs, key=len, reverse=True)))
    return pattern.sub(lambda match: pairs[match.group(0)], fault) in KNOWN_AUDIT_FAULTS


def audit_screen(run, screen, root=None):
    """Audits what shows under `root` (the program) now; fails on a fault not known before."""
    if run.program is None or run.program.poll() is not None or run.app is None:
        return
    if root is None:  # under an open dialog the window is out of a person's reach
        root = next(iter(run._layers()), None)
    counts = {}
    faults = audit_faults(run, root, counts)
    run.audit_table.setdefault(screen, counts)
    first_seen = sorted({fault for fault in faults if fault not in run.audit_findings})
    for fault in faults:
        run.audit_findings.setdefault(fault, screen)
    new = sorted({fault for fault in faults if not known_audit_fault(run, fault)})
    if new and run.audit_fails:
        raise StepFailed(f"the accessibility audit of {screen!r} found " +
                         "; ".join(f"{fault} ({run.audit_details.get(fault, '')})" for fault in new))
    for fault in first_seen:
        if not known_audit_fault(run, fault):
            print(f"audit of {screen!r} (listed, not failed): {fault} ({run.audit_details.get(fault, '')})",
                  flush=True)


def audit_narrow(run, screen):
    """Audits a narrow page while it shows: a step's own audit comes after the window has its size back."""
    audit_screen(run, f"{run.step} at {NARROW_WIDTH} px: {screen}")


# The desktop windows a person uses, besides the narrow one: each language's screens are audited at both.
AUDIT_WIDE_SIZES = ((1366, 768), (1920, 1080))


def show_at_size(run, width, height):
    """The main window given `width` x `height` and laid out at it: the window and its content report the
    size over the bus before a walk reads their controls' extents."""
    import pyatspi
    run.resize_main_window(width, height)

    def laid_out():
        for index in range(run.app.childCount):
            window = run.app.getChildAtIndex(index)
            if window is None or not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            _, _, shown_width, shown_height = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if (shown_width, shown_height) != (width, height):
                continue
            content = window.getChildAtIndex(0)
            if content is None:
                return True
            _, _, content_width, _ = content.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return content_width == width
        return False

    wait_for(f"the window laid out at {width}x{height}", laid_out)


def audit_counted(run, table, row, screen, root=None):
    """Audits what shows now like `audit_screen`, adding its controls and faults to `table[row]`
    (a row per language and width) instead of failing: a whole language's screens are listed at once."""
    if root is None:
        root = next(iter(run._layers()), None)
    counts = {}
    # where each fault sits at this width, not where an earlier walk met it
    kept, run.audit_details = run.audit_details, {}
    try:
        faults = audit_faults(run, root, counts)
        details = run.audit_details
    finally:
        run.audit_details = kept
    if not counts.get("controls"):
        raise StepFailed(f"the audit of {screen!r} ({row}) met no control under " +
                         ("the window" if root is None else f"the layer {_audit_detail_or_gone(root)} "
                          f"of {root.parent.getRoleName()} {root.parent.name!r}"))
    run.audit_table.setdefault(f"{row}: {screen}", counts)
    entry = table.setdefault(row, {"controls": 0, "faults": []})
    entry["controls"] += counts.get("controls", 0)
    for fault in faults:
        run.audit_findings.setdefault(fault, screen)
        run.audit_details.setdefault(fault, details.get(fault, ""))
        entry["faults"].append(f"{screen}: {fault} ({details.get(fault, '')})")
    return faults


def stale_audit_faults(run):
    """The known faults a whole run met on none of its screens: mended, so listed no longer."""
    return sorted(fault for fault in KNOWN_AUDIT_FAULTS if fault not in run.audit_findings)


def _role_name(role):
    if role is None:
        return "control"
    return str(role).replace("_", " ").lower()


def _editable(node):
    try:
        node.queryEditableText()
        return True
    except NotImplementedError:
        return False


def escpos_text(data):
    """The text lines an ESC/POS receipt prints: commands and pictures skipped, single-byte runs read
    as Latin-1 and double-byte runs as GBK."""
    # lengths of the commands the receipt uses, after their first two bytes
    fixed = {b"\x1b@": 0, b"\x1ba": 1, b"\x1bE": 1, b"\x1bM": 1, b"\x1bd": 1, b"\x1b$": 2, b"\x1d!": 1,
             b"\x1dV": 1, b"\x1dL": 2, b"\x1dW": 2}
    lines, line, run, wide, i = [], "", bytearray(), False, 0

    def run_text():
        text = run.decode("gbk" if wide else "latin-1", errors="replace")
        run.clear()
        return text

    while i < len(data):
        head = bytes(data[i:i + 2])
        if head in (b"\x1c&", b"\x1c."):
            line += run_text()
            wide = head == b"\x1c&"
            i += 2
        elif head in fixed:
            i += 2 + fixed[head]
        elif head == b"\x1dv":  # GS v 0 m xL xH yL yH, then the picture
            i += 8 + (data[i + 4] | data[i + 5] << 8) * (data[i + 6] | data[i + 7] << 8)
        elif head == b"\x1d(":  # GS ( k pL pH, then its parameters
            i += 5 + (data[i + 3] | data[i + 4] << 8)
        elif data[i] == 0x0A:
            lines.append((line + run_text()).rstrip())
            line = ""
            i += 1
        elif data[i] < 0x20:
            raise StepFailed(f"an unknown printer command {head!r} at byte {i}")
        else:
            run.append(data[i])
            i += 1
    if line or run:
        lines.append((line + run_text()).rstrip())
    return lines


# --- the steps


def seed_choice(run):
    """The first enterprise of the shipped seed, its first company and that company's first store."""
    import json
    with open(os.path.join(run.environment.source, "tools", "devserver", "seed", "company_pos_store.json")) as f:
        enterprise = json.load(f)[0]
    company = enterprise["companyList"][0]
    return enterprise["enterpriseName"], company["companyName"], company["stores"][0]["storeName"]


def sign_in(run):
    run.type_into("Email Address", ACCOUNT_EMAIL)
    run.type_into("Password", ACCOUNT_PASSWORD)
    run.press("Login")


def step_cold_start(run):
    run.start_program()
    run.wait_node("Login")


def step_sign_in(run):
    """By the keyboard alone: Tab to the e-mail, type it, Tab to the password, type it, Enter."""
    run.tab_to("Email Address")
    run.type_keys(ACCOUNT_EMAIL)
    run.tab_to("Password")
    run.type_keys(ACCOUNT_PASSWORD)
    run.keys("Return")
    run.wait_node("Select Your Enterprise")


def step_enterprise_company_and_store(run, mark=None, say=None, company=None):
    """Up to the dashboard that shows `mark` (the POS dashboard's by default), through `company` (the
    seed's first by default); `say`: the message table of the language in use, English by default."""
    mark = mark or DASHBOARD_MARK
    say = say or {"continue_t": "Continue", "choose_your_organization": "Select Your Company",
                  "choose_your_store": "Select Your Store", "store_name": "Store Name"}
    enterprise, first_company, store = seed_choice(run)
    company = company or first_company
    run.press(enterprise)
    run.press(say["continue_t"])
    # a single company or store is chosen by the program itself
    while True:
        page = run.wait_any([say["choose_your_organization"], say["choose_your_store"], mark])
        if page == mark:
            return
        if page == say["choose_your_organization"]:
            run.press(company)
        elif run.find(store) is None:  # a store already chosen shows in its picker
            run.press_where("the store picker", lambda n: n.name.startswith(say["store_name"]))
            run.press(store)
        run.press(say["continue_t"])
        run.wait_gone(page)


def step_dashboard_shown(run):
    run.wait_node(DASHBOARD_MARK)
    wait_page_focus(run, "the POS dashboard")


def wait_page_focus(run, page):
    """A page just shown has a control with the keyboard focus, as a keyboard user starts from it."""
    import pyatspi
    windows = (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG)

    def focused():
        found = run.find_matching(lambda n: n.getRole() not in windows and (
            state := n.getState()).contains(pyatspi.STATE_FOCUSED) and state.contains(pyatspi.STATE_SHOWING))
        return found[-1] if found else None
    node = wait_for(f"a focused control on {page}", focused)
    print(f"  on {page}: the focus on {node.name!r} ({node.getRoleName()})", flush=True)
    return node


def step_offline_package_connected(run):
    """A first sign-in to the store downloads its package: both databases land in the data folder."""
    import glob
    data = os.path.join(run.environment.env["XDG_DATA_HOME"], "PavuPOS")

    def databases():
        found = glob.glob(os.path.join(data, "database_*", "*", "store_*.db")) + \
            glob.glob(os.path.join(data, "database_*", "*", "enterprise_*.db"))
        return found if len(found) == 2 and all(_is_sqlite(path) for path in found) else None

    wait_for("the store and enterprise databases of the downloaded package", databases)
    run.wait_node(DASHBOARD_MARK)


def _is_sqlite(path):
    try:
        with open(path, "rb") as f:
            return f.read(16) == b"SQLite format 3\x00"
    except OSError:
        return False


def step_goods_grid_filled(run):
    """The pulls fill the store database and the cashier's grid shows the seeded goods."""
    run.press("Cashier")
    wait_for("a goods cell of the seeded goods", lambda: run.find_matching(
        lambda n: n.name.startswith(SEEDED_GOODS), first=True))


# The best-selling goods item of the shipped seed, first in the grid; its cell name begins so.
SEEDED_GOODS = "Sugar 1 kg #99"


# A goods item with one published unit: a tap puts it straight into the cart.
SINGLE_SKU_GOODS = "Rice 2 kg #98"
SINGLE_SKU_BARCODE = "600100070194"
# The "Small" of "Dark chocolate 100 g #95".
SCANNED_BARCODE = "600100070188"
SCANNED_GOODS = "Dark chocolate 100 g #95"


def cart_line(run, goods, root=None):
    """The cart line of `goods` (its shown texts), or None; grid cells hold no quantity mark."""
    import pyatspi
    line = run.find_first(("cart line", goods), lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                          n.name.startswith(goods) and " x" in n.name, root)
    return None if line is None else line.name


def cart_line_shown(run, goods):
    """The cart line of `goods` once it shows in the cashier's cart panel (the box of its Check Out):
    a poll walks the panel, not the goods grid and the rest of the window."""
    import pyatspi
    check_out = run.find("Check Out", pyatspi.ROLE_PUSH_BUTTON)
    if check_out is None:
        return None
    return cart_line(run, goods, root=check_out.parent)


def scroll_list_of(run, is_item):
    """Scrolls on the list that shows an item answering `is_item`, through its scroll bar as a reader
    moves it: for a list that loads its next page as its end comes into view. Answers None."""
    import pyatspi
    scope = run.find_first(("an item", is_item), is_item)
    for _ in range(8):  # the list's scroll bar sits beside its viewport, a few levels up
        scope = None if scope is None else scope.parent
        if scope is not None and run.find_first(("a scroll bar", scope), lambda n: n.getRole() == pyatspi.ROLE_SCROLL_BAR,
                                                scope):
            return scroll_on(run, scope)
    return None


def scroll_on(run, panel):
    """Scrolls the panel's list a quarter on, back to its top from its end, through its scroll bar's
    value. Answers None, for the next poll to look again."""
    import pyatspi
    def upright(node):
        _, _, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return height > width

    bar = run.find_first(("scroll bar", panel), lambda n: n.getRole() == pyatspi.ROLE_SCROLL_BAR and upright(n), panel)
    if bar is not None:
        value = bar.queryValue()
        low, high = value.minimumValue, value.maximumValue
        value.currentValue = low if value.currentValue >= high else min(high, value.currentValue + (high - low) / 4 + 1)
    return None


def checked(node):
    import pyatspi
    return node is not None and node.getState().contains(pyatspi.STATE_CHECKED)


def step_goods_into_cart(run):
    """A grid tap, a scanned barcode, a specification chosen, a line's quantity and price changed."""
    import pyatspi
    run.press(SINGLE_SKU_GOODS)
    wait_for("the tapped goods in the cart", lambda: cart_line_shown(run, SINGLE_SKU_GOODS))
    run.scan(SCANNED_BARCODE)
    wait_for("the scanned goods in the cart", lambda: cart_line_shown(run, SCANNED_GOODS))
    run.press(SEEDED_GOODS)
    wait_for("the chooser's first choice", lambda: checked(run.find("Small", pyatspi.ROLE_CHECK_BOX)))
    run.press("Large", pyatspi.ROLE_CHECK_BOX)
    wait_for("'Large' chosen", lambda: checked(run.find("Large", pyatspi.ROLE_CHECK_BOX)))
    run.press("box", pyatspi.ROLE_CHECK_BOX)
    wait_for("'box' chosen", lambda: checked(run.find("box", pyatspi.ROLE_CHECK_BOX)))
    run.press_in("Select Product", "Confirm")
    wait_for("the chosen specification in the cart", lambda: "Large" in (cart_line_shown(run, SEEDED_GOODS) or ""))
    run.press_where("the chosen line", lambda n: n.name.startswith(SEEDED_GOODS) and "Large" in n.name)
    run.press("Change Quantity")
    run.type_into("QTY", "3")
    run.press_in("Change Quantity", "Confirm")
    wait_for("the new quantity on the line", lambda: " x3 " in (cart_line_shown(run, SEEDED_GOODS) or ""))
    run.press("Change Price")
    run.type_into("Modified Unit Price", "6450")
    run.press_in("Change Price", "Confirm")
    wait_for("the new price on the line", lambda: "19,350.00" in (cart_line_shown(run, SEEDED_GOODS) or ""))


def press_beside(run, sibling, name):
    """Presses `name` among the controls beside the button `sibling` (another control may share the name)."""
    import pyatspi

    def beside():
        anchor = run.find(sibling, pyatspi.ROLE_PUSH_BUTTON)
        return None if anchor is None else run.find(name, pyatspi.ROLE_PUSH_BUTTON, root=anchor.parent)

    run._do_press(wait_for(f"{name!r} beside {sibling!r}", beside), repr(name))


def step_promotion_chosen_for_a_cart_line(run):
    """A cart line's Promotion action opens its chooser; the price drop ticked and confirmed reprices the line."""
    run.press(SINGLE_SKU_GOODS)
    wait_for("the tapped goods in the cart", lambda: cart_line_shown(run, SINGLE_SKU_GOODS))
    run.press_where("the line", lambda n: n.name.startswith(SINGLE_SKU_GOODS) and " x" in n.name)
    press_beside(run, "Change Quantity", "Promotion")
    run.press("Buy It Price Drop")
    run.press_in("Promotion", "Confirm")
    wait_for("the price drop on the line", lambda: "499/piece" in (cart_line_shown(run, SINGLE_SKU_GOODS) or ""))


def step_onboarding_assistant(run):
    """A new user's assistant (the seed's tree): the download started the retail flow, the panel shows it."""
    run.press("Nembi Assistant")
    run.wait_node("Start the Retail Flow")
    run.wait_node("Your first sale")
    run.wait_node("Skip")
    run.press_in("Start the Retail Flow", "Close")
    run.wait_gone("Start the Retail Flow")
# The seeded member with coupons and points, found by the phone number it was pulled with.
MEMBER = "Member 1"
MEMBER_PHONE = "0711000001"


def press_last(run, name):
    """The last shown push button of that name: the cart's own actions come after the menu's tabs."""
    import pyatspi
    node = wait_for(f"the last {name!r}", lambda: (run.find_matching(
        lambda n: n.name == name and n.getRole() == pyatspi.ROLE_PUSH_BUTTON) or [None])[-1])
    return run._do_press(node, repr(name))


# The store asks for the salesperson of each sale (its list comes from the server).
SALES_PERSON = "Amina Otieno"


def choose_sales_person(run):
    import pyatspi
    press_last(run, "Sales Person")
    cell = wait_for(f"{SALES_PERSON!r} in the list", lambda: run.find(SALES_PERSON, pyatspi.ROLE_TABLE_CELL))
    run.activate(cell)
    run.wait_node("Salesperson: " + SALES_PERSON)


COUPON = "Fifty off 200"
POINTS_USED = "500"  # at 100 points a shilling: KSh5.00


def settlement_figure(run, title):
    """A figure of the settlement's header: the label after its title."""
    import pyatspi
    titles = run.find_matching(lambda n: n.name == title and n.getRole() == pyatspi.ROLE_LABEL, first=True)
    if not titles:
        return None
    return money(titles[0].parent.getChildAtIndex(titles[0].getIndexInParent() + 1).name)


def discounted_by(run, off):
    """The amount to pay, once it is the sale's total less its discount (the promotion's) and `off`."""
    total = settlement_figure(run, "Total Amount:")
    discount = settlement_figure(run, "Discount Amount:") or 0
    due = settlement_figure(run, "Amount to Pay")
    return due if total is not None and due == total - discount - off else None


def money(text):
    from decimal import Decimal
    return Decimal(re.sub(r"[^0-9.]", "", text))


def step_member_coupon_and_points(run):
    """The seeded member found by phone and chosen for the sale; at the settlement one of its coupons
    and some of its points lower the amount to pay."""
    from decimal import Decimal
    run.press("Add Customer")
    run.type_into("Name/Phone", MEMBER_PHONE)
    run.press_in("Select Customer", "Search")
    run.press_in("Select Customer", MEMBER)
    run.wait_node("Name: " + MEMBER)
    choose_sales_person(run)
    run.press("Check Out")
    run.press("Coupon")
    run.press_in("Coupons", COUPON)
    run.press_in("Coupons", "Confirm")
    wait_for("the coupon taken off", lambda: discounted_by(run, Decimal("50.00")))
    run.press("Points to Use")
    run.type_into("Points to Use", POINTS_USED)
    run.press_in("Points Deduct Order Amount", "Confirm")
    wait_for("the points taken off", lambda: discounted_by(run, Decimal("55.00")))


CASH_PART = "10000"
ONLINE_METHOD = "M-Wallet"
COUNTRY = "Kenya +254"


def step_settlement_split(run):
    """Part of the sale in cash, the rest through the online method to the member's phone."""
    from decimal import Decimal
    run.press("Cash")
    run.type_into("Amount Cash", CASH_PART)
    run.press(ONLINE_METHOD)
    number = f"Please enter the customer's {ONLINE_METHOD} number"
    run.wait_node(number)
    run.press("Country")
    run.press(COUNTRY)
    # the line takes the country once its popup has closed; Confirm pressed before that finds none
    run.wait_gone(COUNTRY)
    wait_for("the chosen country's code on the line", lambda: run.find(COUNTRY.split()[-1]))
    run.type_into(number, MEMBER_PHONE)
    run.due = wait_for("the amount to pay", lambda: settlement_figure(run, "Amount to Pay"))
    rest = run.due - Decimal(CASH_PART)
    wait_for("the rest on the online line", lambda: run.find_matching(
        lambda n: n.name == f"Amount {ONLINE_METHOD}" and _editable(n) and money(n.queryText().getText(0, -1)) == rest, first=True))
    run.press("Confirm")


def step_payment_result_and_receipt(run):
    """The online payment confirmed, the result shown, and the receipt printed with the store, the lines
    and the totals of the sale."""
    _, _, store = seed_choice(run)
    run.press("Print Receipt")
    jobs = wait_for("the printed receipt", run.environment.printed_jobs)
    lines = escpos_text(jobs[-1])
    with open(os.path.join(run.environment.out, "receipt-online.txt"), "w") as f:
        f.write("\n".join(lines))
    printed = "\n".join(lines)
    from decimal import Decimal
    paid = {"Cash": Decimal(CASH_PART), ONLINE_METHOD: run.due - Decimal(CASH_PART)}
    # a name wider than its column goes on over the next lines: its first word starts a line
    wanted = [store] + [goods.split()[0] for goods in (SINGLE_SKU_GOODS, SCANNED_GOODS, SEEDED_GOODS)]
    for text in wanted:
        if text not in printed:
            raise StepFailed(f"the receipt lacks {text!r}:\n{printed}")
    for method, amount in paid.items():
        line = next(line for line in lines if line.startswith(f"{method} Used"))
        if money(line.split()[-1]) != amount:
            raise StepFailed(f"the receipt has {line!r}, not {amount} by {method}:\n{printed}")
    # the sale paid whole: its net total is what was paid, listed under "Paid" by method above
    paid_line = next((line for line in lines if line.startswith("Net Total")), "")
    if not paid_line or money(paid_line.split()[-1]) != run.due:
        raise StepFailed(f"the receipt's net total is not the {run.due} paid:\n{printed}")
    coupon = next((line for line in lines if line.startswith("Coupon")), "")
    if not coupon or money(coupon.split()[-1]) != Decimal("50.00"):
        raise StepFailed(f"the receipt lacks the coupon's 50.00:\n{printed}")
    run.online_receipt = lines
    run.press("Go Back")
    wait_for("the sold cart cleared", lambda: cart_line(run, SEEDED_GOODS) is None)


def step_offline_sale(run):
    """With the server stopped the status goes offline, and a cash sale is stored on the device, made
    from the scan on by the keyboard alone: Tab to Check Out, the cash method, Confirm, the receipt's
    print and Go Back, each taken with Enter or Space."""
    run.scan(SINGLE_SKU_BARCODE)
    wait_for("the scanned goods in the cart", lambda: cart_line_shown(run, SINGLE_SKU_GOODS))
    choose_sales_person(run)
    run.online_sale = the_only_sale(run)
    run.environment.stop_server()
    run.wait_node("Offline")
    run.key_press("Check Out")
    run.key_press("Cash", key="space")
    run.key_press("Confirm")
    printed = len(run.environment.printed_jobs())
    run.key_press("Print Receipt")
    jobs = wait_for("the offline sale's receipt", lambda: run.environment.printed_jobs()[printed:])
    run.offline_receipt = escpos_text(jobs[-1])
    with open(os.path.join(run.environment.out, "receipt-offline.txt"), "w") as f:
        f.write("\n".join(run.offline_receipt))
    run.key_press("Go Back")
    wait_for("the sold cart cleared", lambda: cart_line(run, SINGLE_SKU_GOODS) is None)


CASHIER_SEARCH = "Product/ SKU No./ Product No./ Barcode"


def search_text(run):
    import pyatspi
    box = run.find_first(("text box", CASHIER_SEARCH), lambda n: n.name == CASHIER_SEARCH and _editable(n))
    return None if box is None else box.queryText().getText(0, -1)


def step_scans_after_cart_line_dialogs(run):
    """A scan after each of a cart line's dialogs (Change Quantity confirmed, the promotion chooser
    confirmed and closed by its X) lands in the cart and leaves the search box as it was; the lines
    are then deleted, the cart as empty as before."""
    import pyatspi
    run.scan(SINGLE_SKU_BARCODE)
    wait_for("the scanned rice in the cart", lambda: cart_line_shown(run, SINGLE_SKU_GOODS))

    def chocolate_count():
        line = cart_line_shown(run, SCANNED_GOODS) or ""
        found = re.search(r" x(\d+) ", line)
        return int(found.group(1)) if found else 0

    def scan_lands(after):
        before = chocolate_count()
        run.scan(SCANNED_BARCODE)
        wait_for(f"the scan after {after} in the cart", lambda: chocolate_count() == before + 1)
        if search_text(run):
            raise StepFailed(f"the scan after {after} went into the search box too: {search_text(run)!r}")

    run.press_where("the rice line", lambda n: n.name.startswith(SINGLE_SKU_GOODS) and " x" in n.name)
    run.press("Change Quantity")
    run.type_into("QTY", "2")
    run.press_in("Change Quantity", "Confirm")
    wait_for("the rice's new quantity", lambda: " x2 " in (cart_line_shown(run, SINGLE_SKU_GOODS) or ""))
    scan_lands("Change Quantity")
    run.press_where("the rice line", lambda n: n.name.startswith(SINGLE_SKU_GOODS) and " x" in n.name)
    press_beside(run, "Change Quantity", "Promotion")
    run.press("Buy It Price Drop")
    run.press_in("Promotion", "Confirm")
    wait_for("the price drop on the line", lambda: "499/piece" in (cart_line_shown(run, SINGLE_SKU_GOODS) or ""))
    scan_lands("the promotion confirmed")
    run.press_where("the rice line", lambda n: n.name.startswith(SINGLE_SKU_GOODS) and " x" in n.name)
    press_beside(run, "Change Quantity", "Promotion")
    run.wait_node("Buy It Price Drop")
    run.press_in("Promotion", "Close")
    run.wait_gone("Buy It Price Drop")
    scan_lands("the promotion closed by its X")
    for goods in (SINGLE_SKU_GOODS, SCANNED_GOODS):
        cell = wait_for(f"the {goods} line", lambda: run.find_first(
            ("cart line", goods), lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.startswith(goods)
            and " x" in n.name))
        delete = wait_for(f"the {goods} line's Delete", lambda: run.find_first(
            ("line delete", goods), lambda n: n.name.startswith("Delete " + goods)
            and n.getRole() == pyatspi.ROLE_PUSH_BUTTON, root=cell.parent.parent))
        run._do_press(delete, delete.name)
        wait_for(f"{goods} out of the cart", lambda: cart_line_shown(run, goods) is None)


def the_only_sale(run):
    """The one sale on the server so far (the online one): its number, server id and body as sent."""
    orders = run.environment.dev_get("/__dev/orders")
    if len(orders) != 1:
        raise StepFailed(f"the server holds {len(orders)} sales, not the one online sale")
    return orders[0]


# --- the day adds up: the sales made above refunded, the member's points and the shift's figures


# Receipt checks whose mend has not landed yet: reported, not failed (none now).
RECEIPT_CHECKS_WAITING = set()


def receipt_value(lines, label):
    """The text after `label` on its receipt line ("" when the line is there bare, None when absent)."""
    line = next((line for line in lines if line == label or line.startswith(label + " ")), None)
    return None if line is None else line[len(label):].strip()


def machine_days(pattern="%d/%m/%Y"):
    """The machine's day now and the day before (a run may cross midnight), by default as the company's
    dd/MM/yyyy."""
    import datetime
    today = datetime.date.today()
    return {day.strftime(pattern) for day in (today, today - datetime.timedelta(days=1))}


def check_numbered_today(number, prefix, what):
    """A new document's number is the module's prefix, the server's day (the machine's) and the day's
    sequence."""
    days = machine_days("%Y%m%d")
    if not any(re.fullmatch(re.escape(prefix + day) + r"\d{3,}", number or "") for day in days):
        raise StepFailed(f"{what} is numbered {number!r}, not {prefix}, today's date and a sequence")


def next_document_number(run, module, prefix):
    """The number the dev server answers for a new document of `module` now, checked to carry today's date."""
    number = run.environment.dev_get(f"/api/system/numberRule/getNextNumberByModule?module={module}")
    check_numbered_today(number, prefix, f"the next {module}")
    return number


def check_receipt(run, name, lines, sale, paid):
    """A printed receipt against the machine's day and its sale as the server holds it: the day's date at
    the sale's minute, the amount paid, the salesperson and the chosen company."""
    _, company, _ = seed_choice(run)
    form = json.loads(sale["body"])["form"]
    time_of_day = form["gmtCreate"][11:16]  # "yyyy-MM-dd HH:mm": the minute
    printed = "\n".join(lines)
    faults = {}
    date = receipt_value(lines, "Date") or ""
    if not any(day in date for day in machine_days()) or time_of_day not in date:
        faults["date"] = f"the date {date!r} is not the machine's day at the sale's minute {time_of_day}"
    paid_text = receipt_value(lines, "Net Total") or ""  # a sale paid whole
    if not re.search(r"\d", paid_text) or money(paid_text) != paid:
        faults["paid"] = f"the paid amount {paid_text!r} is not {paid}"
    if SALES_PERSON not in printed:
        faults["salesperson"] = f"the salesperson {SALES_PERSON!r} is not named"
    if lines[0] != company:
        faults["company"] = f"the header names {lines[0]!r}, not the chosen {company!r}"
    failing = {k: v for k, v in faults.items() if k not in RECEIPT_CHECKS_WAITING}
    for key in sorted(set(faults) - set(failing)):
        print(f"  {name} receipt, waiting on its mend: {faults[key]}", flush=True)
    if failing:
        raise StepFailed(f"the {name} receipt: " + "; ".join(failing.values()) + f":\n{printed}")


def step_receipts_decoded(run):
    """Both receipts of the day decoded against their sales."""
    from decimal import Decimal
    check_receipt(run, "online", run.online_receipt, run.online_sale, run.due)
    offline_paid = sum(Decimal(p["amount"]) for p in json.loads(run.offline_sale["body"])["settlementList"])
    check_receipt(run, "offline", run.offline_receipt, run.offline_sale, offline_paid)


def sale_line(sale, goods_id):
    return next(line for line in json.loads(sale["body"])["posInfoList"] if line["goodsId"] == goods_id)


# The goods both sales of the day hold (Rice 2 kg #98's goods id in the seed's goods).
REFUNDED_GOODS_ID = 3097


def refund_one(run, sale):
    """One of the day sale's rice goes back from the Refund tab, paid back in cash; the return order
    names the sale and its line, and asks no more back than the line's share of what was paid."""
    import pyatspi
    from decimal import Decimal
    saves = lambda: [r for r in run.environment.dev_get("/__dev/requests") if r["path"] == RETURN_SAVE_PATH]
    before = len(saves())
    run.press_where("the dashboard's 'Refund' tab", lambda n: n.name == "Refund" and is_dashboard_tab(run, n))
    order = wait_for(f"the sale {sale['number']} in the refund list", lambda: next(iter(run.find_matching(
        lambda n: n.name == sale["number"], first=True)), None))
    run.activate(order)
    # every line is offered whole: the rice's quantity becomes 1, the other goods' 0
    for goods in [g for g in (SINGLE_SKU_GOODS, SEEDED_GOODS, SCANNED_GOODS) if g in sale["names"]]:
        if goods == SINGLE_SKU_GOODS and len(sale["names"]) == 1 and sale_line(sale, REFUNDED_GOODS_ID)["nums"] == "1":
            break  # the one rice is offered as it is
        run.press_where(f"the sale's line {goods!r}", lambda n, goods=goods: n.name.startswith(goods))
        run.type_into("Refund Quantity", "1" if goods == SINGLE_SKU_GOODS else "0")
        run.press_in("Change Refund Quantity", "Confirm")
        run.wait_gone("Change Refund Quantity", pyatspi.ROLE_LABEL)
    wait_for("one in the refund totals", lambda: run.find_matching(
        lambda n: n.name.startswith("Total Refund QTY 1"), first=True))
    # a sale paid partly with points: the edit shows the money paid back apart from the points
    paid_back = None
    if json.loads(sale["body"])["form"].get("pointDeductPoints"):
        paid_back = wait_for("the money paid back in the refund totals", lambda: next(iter(run.find_matching(
            lambda n: n.name.startswith("Refund Amount ") and any(c.isdigit() for c in n.name), first=True)), None))
        paid_back = money(paid_back.name[len("Refund Amount "):])
    run.press_where("the refund panel's 'Refund'", is_refund_action)
    run.press("Cash")
    run.press("Confirm")
    wait_for("the return order on the server", lambda: len(saves()) > before)
    body = json.loads(saves()[-1]["body"])
    if paid_back is not None and paid_back != Decimal(str(body["form"]["actualRefundAmount"])):
        raise StepFailed(f"the refund edit showed {paid_back} paid back, the return pays "
                         f"{body['form']['actualRefundAmount']}")
    run.wait_node("Go Back")
    run.press("Go Back")
    run.press("Dashboard")
    lines = body["posInfoList"]
    sold = sale_line(sale, REFUNDED_GOODS_ID)
    if body["form"]["number"] != sale["number"] or len(lines) != 1 or lines[0]["goodsId"] != REFUNDED_GOODS_ID \
            or Decimal(str(lines[0]["returnNums"])) != 1:
        raise StepFailed(f"the return order is not one rice of {sale['number']}: {body}")
    refunded = Decimal(str(body["form"]["actualRefundAmount"]))
    share = Decimal(sold["finalPriceTaxIncluded"]) / Decimal(sold["nums"])
    back = sum(Decimal(str(p["amount"])) for p in body["settlementList"])
    if not 0 < refunded <= share.quantize(Decimal("0.01")) or back != refunded:
        raise StepFailed(f"{refunded} refunded ({back} paid back) for a rice sold at {share}")
    return body


def step_online_sale_refunded(run):
    run.online_sale["names"] = (SINGLE_SKU_GOODS, SCANNED_GOODS, SEEDED_GOODS)
    run.online_return = refund_one(run, run.online_sale)


def step_offline_sale_refunded(run):
    from decimal import Decimal
    run.offline_sale["names"] = (SINGLE_SKU_GOODS,)
    run.offline_return = refund_one(run, run.offline_sale)
    sold = sale_line(run.offline_sale, REFUNDED_GOODS_ID)
    if Decimal(str(run.offline_return["form"]["actualRefundAmount"])) != Decimal(sold["finalPriceIncludingTax"]):
        raise StepFailed("the offline sale's rice, sold without discounts, is not refunded at its price")


# The seeded member's points before the day (tools/devserver/seed/routes.json, its point account).
MEMBER_POINTS = 2500


def wait_member_points(run, want, when, search):
    """The member, found on the Customer tab by `search` (a text the box did not hold: the list filters
    on a change), has the point balance `want` on its profile."""
    run.press_where("the dashboard's 'Customer' tab",
                    lambda n: n.name == "Customer" and run.find("Operations", root=n.parent.parent) is not None)
    run.type_into("Phone No./ Customer Name", search)
    run.press(MEMBER)
    wait_for(f"{want} points {when}", lambda: card_figure(run, "Point Balance") == want)


def expected_points(run, returns):
    """The points the server keeps for the member: less those spent, plus those earned, and a return's
    share of both the other way, in whole points (the dev server's plain rule)."""
    from decimal import Decimal, ROUND_FLOOR
    form = json.loads(run.online_sale["body"])["form"]
    spent, earned = form.get("pointDeductPoints") or 0, form.get("pointEarnPoints") or 0
    cents = lambda amount: Decimal(str(amount)).quantize(Decimal("0.01"))
    paid = cents(form["actual"])
    back = min(paid, sum(cents(r["form"]["actualRefundAmount"]) for r in returns))
    share = lambda points: int((points * back / paid).to_integral_value(ROUND_FLOOR))
    return MEMBER_POINTS - (spent - share(spent)) + (earned - share(earned))


def step_member_points_after_the_sale(run):
    wait_member_points(run, expected_points(run, []), "after the sale", MEMBER)


def step_member_points_after_the_refund(run):
    run.member_points = expected_points(run, [run.online_return])
    wait_member_points(run, run.member_points, "after the refund", MEMBER_PHONE)


def day_cash(run):
    """The cash the day's sales took and its returns gave back, as their bodies state."""
    from decimal import Decimal
    cash = Decimal(0)
    for sale in (run.online_sale, run.offline_sale):
        body = json.loads(sale["body"])
        taken = [Decimal(p["amount"]) for p in body["settlementList"] if p["paymentTypeDesc"] == "Cash"]
        cash += sum(taken) - (Decimal(body["form"].get("changeAmount") or 0) if taken else 0)
    for back in (run.online_return, run.offline_return):
        cash -= sum(Decimal(str(p["amount"])) for p in back["settlementList"] if p["paymentTypeDesc"] == "Cash")
    return cash


# The seed's open shift (tools/devserver/seed/pos_handover_current.json): sold in before the day.
SEED_SHIFT_EXPECTED_CASH = "1386.40"
SEED_SHIFT_ORDERS = 42


def _requests_to(run, path):
    return sum(1 for r in run.environment.dev_get("/__dev/requests") if r["path"] == path)


def step_offline_sale_uploaded_once(run):
    """With the server back the stored sale is sent, and only once: a later sync leaves it alone."""
    run.environment.restart_server()
    run.wait_node("Online")
    online = run.online_sale["number"]
    stored = lambda: [o for o in run.environment.dev_get("/__dev/orders") if o["number"] != online]
    run.press("Sync Data")  # the cashier's own sync: what waits is sent now, not at the next scheduled one
    wait_for("the stored sale on the server", stored)
    # a full sync after the upload (its member pull comes after the order upload) sends nothing again
    pulls = _requests_to(run, MEMBER_PULL)
    run.press("Sync Data")
    wait_for("a sync after the upload", lambda: _requests_to(run, MEMBER_PULL) > pulls)
    orders = stored()
    if len(orders) != 1 or orders[0]["posts"] != 1:
        raise StepFailed(f"the stored sale was not sent exactly once: {orders}")
    # the server kept the online sale across its restart
    if [o["number"] for o in run.environment.dev_get("/__dev/orders")] != [online, orders[0]["number"]]:
        raise StepFailed("the server lost the online sale over its restart")
    run.offline_sale = orders[0]
    with open(os.path.join(run.environment.out, "day-orders.json"), "w") as f:
        json.dump(run.environment.dev_get("/__dev/orders"), f, indent=1)


MEMBER_PULL = "/api/user/posMember/incrPullMemberV2"

# The member the cashier creates at the counter.
NEW_MEMBER = "Amina Counter"
NEW_MEMBER_PHONE = "0799000123"


def step_member_created_at_the_counter(run):
    """The cart's Customer action: a member created there with "Confirm & order" is stored in the
    enterprise database, waiting for its upload, and becomes the sale's customer."""
    import glob
    import sqlite3
    run.press("Add Customer")
    run.press_in("Select Customer", "Create")
    run.type_into("Customer Name", NEW_MEMBER)
    run.type_into("Phone Number", NEW_MEMBER_PHONE)
    run.press_in("Add Customer", "Confirm & order")
    wait_for("the new member on the sale", lambda: run.find(f"Name: {NEW_MEMBER}"))
    data = os.path.join(run.environment.env["XDG_DATA_HOME"], "PavuPOS")

    def stored():
        for path in glob.glob(os.path.join(data, "database_*", "*", "enterprise_*.db")):
            db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
            try:
                row = db.execute("SELECT phone FROM member WHERE name = ?", (NEW_MEMBER,)).fetchone()
            finally:
                db.close()
            if row is not None:
                return row
        return None

    row = wait_for("the new member in the enterprise database", stored)
    if row[0] != NEW_MEMBER_PHONE:
        raise StepFailed(f"the stored member has the phone {row[0]!r}")


def step_store_operations_tabs(run):
    """The Operations tab: a home card per permission of the seed user; a card and the top bar's
    shift-handover entry each open a closable tab, and closing one leaves the other. The inventory
    report lists the seed's stock, the export history the seed's export tasks."""
    run.press("Operations")
    run.press("Inventory Report")
    run.wait_node("Close Inventory Report")
    for goods in INVENTORY_SEED_GOODS:
        run.wait_node(goods)
    # closing the current tab shows the home cards again; the export history lists the seed's tasks
    run.press("Close Inventory Report")
    run.wait_gone("Close Inventory Report")
    run.press("Export History")
    run.wait_node("Close Export History")
    run.wait_node(EXPORT_SEED_FILE)
    run.wait_node(EXPORT_SEED_STATUS)
    run.press("Close Export History")
    run.wait_gone("Close Export History")
    run.press("Inventory Report")
    run.wait_node("Close Inventory Report")
    run.press("Shift Handover Current Shift")  # the top bar's entry
    run.wait_node("Close Shift Handover")
    run.press("Close Inventory Report")
    run.wait_gone("Close Inventory Report")
    run.wait_node("Close Shift Handover")


def card_figure(run, title):
    """The amount a card shows beside its title: a label of the title's box that holds a figure."""
    import pyatspi
    for node in run.find_matching(lambda n: n.name == title and n.getRole() == pyatspi.ROLE_LABEL):
        box = node.parent
        for index in range(box.childCount):
            child = box.getChildAtIndex(index)
            if child.getRole() == pyatspi.ROLE_LABEL and child.name != title and re.search(r"\d", child.name):
                return money(child.name)
    return None


MEMBER_OWING = "Member 2"  # the seed gives this member a balance due (seed/member_balances.json)
MEMBER_OWING_BALANCE = "120.50"


def shift_figure(run, title):
    """The shift ledger's figure read as "<title> <figure>" (None while not shown)."""
    return next((money(n.name[len(title):]) for n in run.find_matching(
        lambda n: n.name.startswith(title) and any(c.isdigit() for c in n.name))), None)


def step_shift_handover_main_path(run):
    """The shift tab shows the running shift's figures; a handover with a counted amount and a reason
    returns to the open form, a new shift is opened, and the history lists the past shifts."""
    import pyatspi
    from decimal import Decimal
    run.press("Operations")
    run.press("Shift Handover Current Shift")  # the top bar's entry: the shift tab opened by the store operations' step
    run.wait_node("Live Ledger Overview", pyatspi.ROLE_LABEL)
    expected = Decimal(SEED_SHIFT_EXPECTED_CASH) + day_cash(run)
    orders = SEED_SHIFT_ORDERS + 2  # the online sale and the one stored offline
    figure = lambda title: shift_figure(run, title)
    wait_for(f"the shift's expected cash {expected} and {orders} orders", lambda: figure("Expected Cash ") == expected
             and figure("Order Qty ") == orders)
    run.type_into("Actual Cash in Drawer", "1")
    run.type_into("Variance Reason", "counted at the e2e test")
    run.press("Submit Shift Handover")  # at the form's foot, below the window's edge
    run.press("Open Shift")  # the open form once the shift is handed over
    run.wait_node("Live Ledger Overview", pyatspi.ROLE_LABEL)
    run.press("Shift History")
    wait_for("the past shifts in the history", lambda: run.find_matching(lambda n: n.name.startswith("SH2024"), first=True))
    run.press("Current Shift")


# The seed's stock rows (tools/devserver/seed/inventory_pos_record.json) and its finished export
# (export_download_task_list.json).
INVENTORY_SEED_GOODS = ("Oolong Tea", "Green Tea", "Sunflower Oil")
EXPORT_SEED_FILE = "inventory_report_20240305.xlsx"
EXPORT_SEED_STATUS = "Completed"  # the seed's name of status 4, from the status route
# A points good of the seed's points mall (tools/devserver/seed/point_mall_goods.json) and its points.
REDEEM_GOODS = "Gift mug #1"
REDEEM_POINTS = 1250


def step_points_redemption(run):
    """Operations' redemption card lists the points mall; a good redeemed for the seeded member is
    booked as a points order and shows in the redemption records."""
    run.press("Operations")
    if run.find("Close Shift Handover") is not None:  # the tab left open shows over the home cards
        run.press("Close Shift Handover")
        run.wait_gone("Close Shift Handover")
    run.press("Redemption")
    run.press("Redeem " + REDEEM_GOODS)
    run.press_in("Redeem Product", "Add Customer")
    run.type_into("Name/Phone", MEMBER_PHONE)
    run.press_in("Select Customer", "Search")
    run.press_in("Select Customer", MEMBER)
    run.wait_node(f"Available Points: {run.member_points}")  # the points the day left
    run.press_in("Redeem Product", "Redeem")

    def redemption():
        for order in run.environment.dev_get("/__dev/orders"):
            form = json.loads(order["body"]).get("form", {})
            if form.get("orderType") == 2:
                return form
        return None

    form = wait_for("the points order on the server", redemption)
    if form.get("pointDeductPoints") != REDEEM_POINTS or form.get("customerId") != 5001:
        raise StepFailed(f"the points order is not the mug for Member 1: {form}")
    run.member_points -= REDEEM_POINTS
    run.wait_gone("Redeem Product")
    run.press("Records")
    run.wait_node("Close Redeem Records")
    run.wait_node("View")


def step_member_tab_balance_payment(run):
    """The Customer tab lists the store's members beside the chosen one's profile and its tabs; the
    member who owes pays the whole balance in cash, and the profile shows it paid off. The Point Record
    tab's refund number opens that refund's detail dialog, which closes again."""
    import pyatspi
    from decimal import Decimal
    # the navigation's entry (each in a box of its own), not the cashier's "Customer" button
    run.press_where("the dashboard's 'Customer' tab",
                    lambda n: n.name == "Customer" and run.find("Operations", root=n.parent.parent) is not None)
    run.type_into("Phone No./ Customer Name", MEMBER_OWING)  # the seed's members fill five pages
    run.press(MEMBER_OWING)
    wait_for("the owing member's balance",
             lambda: card_figure(run, "Balance Due") == Decimal(MEMBER_OWING_BALANCE))
    run.press("Order Record")
    run.wait_node("Retail Order No.", pyatspi.ROLE_LABEL)
    run.press("Customer Information")
    run.wait_node("Customer No.", pyatspi.ROLE_LABEL)
    run.press("Pay")
    run.wait_node("Amount to Pay", pyatspi.ROLE_LABEL)
    run.wait_node("Please select payment method", pyatspi.ROLE_LABEL)
    run.press("Cash")
    run.wait_gone("Please select payment method", pyatspi.ROLE_LABEL)
    run.press("Confirm")
    run.wait_gone("Amount to Pay", pyatspi.ROLE_LABEL)
    wait_for("the balance paid off", lambda: card_figure(run, "Balance Due") == 0)
    run.wait_gone("Pay")
    # the seed's point record of a refund opens that refund's detail dialog
    run.press("Point Record")
    run.press(POINT_RECORD_REFUND)
    run.wait_node("Refund Details", pyatspi.ROLE_LABEL)
    wait_for("the refund's number in its dialog and in the record", lambda: len(run.find_matching(
        lambda n: n.name == POINT_RECORD_REFUND and n.getRole() == pyatspi.ROLE_LABEL)) >= 2)
    run.press_in("Refund Details", "Close")
    run.wait_gone("Refund Details", pyatspi.ROLE_LABEL)


# The newest channel order of the dev server's list (tools/devserver/channel_order_stand_in.cpp): the
# first row of the first page.
CHANNEL_ORDER_NUMBER = "SOC24051044"


def close_operations_tabs(run):
    """Closes the store operations' open tabs: an open tab shows over the home cards."""
    for tab in ("Close Redeem Records", "Close Redemption", "Close Shift Handover", "Close Inventory Report",
                "Close Order Verification", "Close Products Receive"):
        if run.find(tab) is not None:
            run.press(tab)
            run.wait_gone(tab)


def step_channel_orders_list(run):
    """Operations' "Order Verification" card lists the seeded channel orders; a row's View opens the
    order's read-only detail, which closes again."""
    import pyatspi
    run.press("Operations")
    close_operations_tabs(run)
    run.press("Order Verification")
    run.wait_node("Close Order Verification")
    # a tap on the row opens the order as its "View" does (the grid's drawn links take no press action)
    run.activate(run.wait_node(CHANNEL_ORDER_NUMBER, pyatspi.ROLE_TABLE_CELL))
    run.wait_node("Okay")
    run.press("Okay")
    run.wait_gone("Okay")
    run.wait_node(CHANNEL_ORDER_NUMBER)


# Goods the seed's stock check answers as short (tools/devserver/seed/stock_reserved_short_milk.json, for
# its "Small" piece): none available, two units held by a retail order and a transfer.
SHORT_STOCK_GOODS = "Whole milk 1 l #97"
SHORT_STOCK_DOCUMENTS = ("PS-2024-0498", "TR-2024-0031")


def step_insufficient_stock_ends_the_checkout(run):
    """Goods the server reports as reserved and short: Check Out shows the insufficient-stock dialog with its
    reserving documents instead of the settlement; Close leaves the cart as it was, and the line is deleted."""
    import pyatspi
    run.press("Cashier")
    run.press(SHORT_STOCK_GOODS)
    run.press_in("Select Product", "Confirm")  # its first specification, "Small" by the piece
    line = wait_for("the short goods in the cart", lambda: cart_line_shown(run, SHORT_STOCK_GOODS))
    choose_sales_person(run)
    run.press("Check Out")
    run.wait_node("Insufficient stock, order not allowed", pyatspi.ROLE_LABEL)
    for number in SHORT_STOCK_DOCUMENTS:
        wait_for(f"{number} among the reserving documents",
                 lambda: run.find_matching(lambda n: number in n.name, first=True))
    run.wait_node("Only 0 products available. You requested 1.", pyatspi.ROLE_LABEL)
    run.press_in("Insufficient stock, order not allowed", "Close")
    run.wait_gone("Insufficient stock, order not allowed", pyatspi.ROLE_LABEL)
    if run.find("Amount to Pay") is not None:
        raise StepFailed("the settlement opened although the stock is short")
    cell = wait_for("the short goods' line", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == line, first=True)), None))
    # each line's Delete is named by its goods and variant
    delete = "Delete " + SHORT_STOCK_GOODS + " Small"
    run._do_press(wait_for("the line's Delete", lambda: _in_ancestors(run, cell, delete)), delete)
    wait_for("the short goods out of the cart", lambda: cart_line(run, SHORT_STOCK_GOODS) is None)


def _in_ancestors(run, node, name):
    """The control `name` in the nearest box around `node` that holds one."""
    import pyatspi
    box = node.parent
    while box is not None:
        found = run.find(name, pyatspi.ROLE_PUSH_BUTTON, root=box)
        if found is not None:
            return found
        box = box.parent
    return None


# A points good whose price the server raises between the list and the redemption (the seed's
# point_mall_goods.json; its re-read answers the raised price once).
POINTS_CHANGED_GOODS = "Gift headphones #7"
POINTS_CHANGED_PRICE = "15.50"


def step_points_changed_dialog(run):
    """A good whose price changed on the server since the list showed it: Redeem asks with the
    points-changed dialog; Cancel stops the redemption and books nothing."""
    import pyatspi
    with open(os.path.join(run.environment.source, "tools", "devserver", "seed", "point_mall_goods.json")) as f:
        goods = next(g for g in json.load(f)["goods"] if g["spuData"]["name"] == POINTS_CHANGED_GOODS)
    for sku in goods["skuData"]:
        sku["retailPrice"] = POINTS_CHANGED_PRICE
    page = {"total": 1, "size": 1, "current": 1, "pages": 1, "data": [goods]}
    run.environment.dev_post("/__dev/faults", {
        "method": "POST", "path": "/api/base/storeGoods/pointMallGoodPage", "times": 1,
        "bodyContains": f'"spuId":{goods["spuData"]["id"]}',
        "body": {"code": "1", "message": "success", "info": page}})
    orders = len(run.environment.dev_get("/__dev/orders"))
    run.press("Operations")
    close_operations_tabs(run)
    run.press("Redemption")
    run.press("Redeem " + POINTS_CHANGED_GOODS)
    run.press_in("Redeem Product", "Add Customer")
    run.type_into("Name/Phone", MEMBER_PHONE)
    run.press_in("Select Customer", "Search")
    run.press_in("Select Customer", MEMBER)
    run.wait_node(f"Available Points: {run.member_points}")  # the mug's points spent too
    run.press_in("Redeem Product", "Redeem")
    run.wait_node("The points of the following products have changed. Do you want to continue?", pyatspi.ROLE_LABEL)
    run.wait_node(POINTS_CHANGED_GOODS, pyatspi.ROLE_LABEL)
    run.wait_node("1550", pyatspi.ROLE_LABEL)
    run.press_in("Points Change", "Cancel")
    run.wait_gone("Points Change", pyatspi.ROLE_LABEL)
    run.press_in("Redeem Product", "Cancel")
    run.wait_gone("Redeem Product", pyatspi.ROLE_LABEL)
    if len(run.environment.dev_get("/__dev/orders")) != orders:
        raise StepFailed("a redemption was booked although the points-changed dialog was cancelled")
    run.press("Close Redemption")
    run.wait_gone("Close Redemption")


# The refund of the seed's point record (transactionPage in tools/devserver/seed/routes.json), whose
# detail the seed's pos_order_return_info.json answers.
POINT_RECORD_REFUND = "PR2403060003"


def step_chart_dashboard(run):
    """The dashboard tab's chart page shows the seed's sales amount on its first key-figure card."""
    run.press("Dashboard")
    wait_for("the seeded sales amount on a key-figure card", lambda: run.find_matching(
        lambda n: CHART_SALES_AMOUNT in n.name.replace(",", ""), first=True))


# The seed's sales amount of the period (tools/devserver/seed/sales_stat.json).
CHART_SALES_AMOUNT = "48210.55"


def step_setting_tab_feedback(run):
    """The Setting tab: the profile card shows the seed user with the masked phone; the Feedback entry
    shows the support actions, and the first entry comes back."""
    import pyatspi
    run.press("Setting")
    run.wait_node("Register Date", pyatspi.ROLE_LABEL)
    run.wait_node(SETTING_MASKED_PHONE, pyatspi.ROLE_LABEL)
    run.press("Feedback", pyatspi.ROLE_PAGE_TAB)
    run.wait_node("System Settings", pyatspi.ROLE_LABEL)
    run.wait_node("Upload", enabled=True)
    run.wait_node("Update", enabled=True)
    run.press("Version Update", pyatspi.ROLE_PAGE_TAB)
    run.wait_gone("System Settings", pyatspi.ROLE_LABEL)


# The signed-in cashier's phone (tools/devserver/seed/pos_info.json), masked.
SETTING_MASKED_PHONE = "071***5678"


REFUND_ORDER = "PS2403050002"  # the seed's refundable sale (tools/devserver/seed/pos_order_return_info_60513.json)
REFUND_GOODS = "Cooking Oil 1L"
RETURN_SAVE_PATH = "/api/pos/posOrder/return/save"


def is_refund_action(node):
    # the chosen order's action reads with the order's number, apart from the navigation's "Refund"
    return re.fullmatch(r"Refund \S*\d\S*", node.name) is not None


def is_dashboard_tab(run, node):
    # the navigation's entries sit each in a box of its own
    return run.find("Operations", root=node.parent.parent) is not None


def step_refund_tab_refund_paid(run):
    """The Refund tab lists the sales; one chosen, one bottle of its line goes back, paid in cash: the return
    order reaches the server and the result page follows the payment page."""
    import pyatspi
    saves = sum(1 for r in run.environment.dev_get("/__dev/requests") if r["path"] == RETURN_SAVE_PATH)
    run.press_where("the dashboard's 'Refund' tab", lambda n: n.name == "Refund" and is_dashboard_tab(run, n))
    order = wait_for(f"the sale {REFUND_ORDER} in the refund list", lambda: next(iter(run.find_matching(
        lambda n: n.name == REFUND_ORDER, first=True)), None))
    run.activate(order)
    run.press(REFUND_GOODS)
    run.type_into("Refund Quantity", "1")
    run.press_in("Change Refund Quantity", "Confirm")
    run.wait_gone("Change Refund Quantity", pyatspi.ROLE_LABEL)
    wait_for("one bottle in the refund totals", lambda: run.find_matching(
        lambda n: n.name.startswith("Total Refund QTY 1"), first=True))
    run.press_where("the refund panel's 'Refund'", is_refund_action)
    run.press("Cash")
    run.press("Confirm")
    wait_for("the return order on the server", lambda: sum(
        1 for r in run.environment.dev_get("/__dev/requests") if r["path"] == RETURN_SAVE_PATH) > saves)
    run.wait_node("Go Back")
    run.press("Go Back")
    run.press("Dashboard")


def step_narrow_home_screen(run):
    """A narrow window shows the mobile home instead of the tabs: the store, the day's key figures and the
    action tiles; the Inventory tile opens the narrow inventory list and Back leads home again. The window
    gets its size back afterwards, and with it the tabs."""
    import pyatspi
    size = run.resize_main_window(NARROW_WIDTH, 900)
    try:
        run.wait_node("Daily Report", pyatspi.ROLE_LABEL)
        for label in ("Order QTY", "Total Amount", "Refunded QTY", "Quick Actions", "Main Actions"):
            run.wait_node(label, pyatspi.ROLE_LABEL)
        run.wait_node("Cashier")
        audit_narrow(run, "home")
        run.press("Inventory")
        run.wait_node("Inventory List", pyatspi.ROLE_LABEL)
        audit_narrow(run, "inventory list")
        run.press("Back")
        run.wait_node("Daily Report", pyatspi.ROLE_LABEL)
    finally:
        run.resize_main_window(*size)
    run.wait_gone("Daily Report", pyatspi.ROLE_LABEL)
    run.wait_node(DASHBOARD_MARK)


def step_narrow_goods_cart_and_orders(run):
    """In a narrow window the home's Cashier tile opens the goods list: a goods tapped there reaches the cart
    bar, the bar opens the cart page, Clear All empties it again; the Order Record tile opens the order list."""
    import pyatspi
    size = run.resize_main_window(NARROW_WIDTH, 900)
    try:
        run.wait_node("Daily Report", pyatspi.ROLE_LABEL)
        run.press("Cashier")
        run.wait_node("Product/ SKU No./ Product No./ Barcode")
        audit_narrow(run, "goods list")
        run.press(SINGLE_SKU_GOODS)
        bar = wait_for("the goods in the cart bar", lambda: next(iter(run.find_matching(
            lambda n: n.name.startswith("1 Products"), first=True)), None))
        run.press(bar.name)
        run.wait_node("Check Out")
        wait_for("the goods among the cart's lines", lambda: run.find_matching(
            lambda n: n.name.startswith(SINGLE_SKU_GOODS), first=True))
        audit_narrow(run, "cart")
        run.press("More")
        run.press("Clear All")
        run.press("Clear")
        wait_for("the emptied cart bar", lambda: run.find_matching(
            lambda n: n.name.startswith("0 Products"), first=True) or not run.find_matching(
            lambda n: n.name.startswith("1 Products"), first=True))
        run.press("Back")
        run.wait_gone("Check Out")
        run.press("Back")
        run.wait_node("Daily Report", pyatspi.ROLE_LABEL)
        run.press("Order Record")
        run.wait_node("Order list", pyatspi.ROLE_LABEL)
        audit_narrow(run, "order list")
        run.press("Back")
        run.wait_node("Daily Report", pyatspi.ROLE_LABEL)
    finally:
        run.resize_main_window(*size)
    run.wait_gone("Daily Report", pyatspi.ROLE_LABEL)
    run.wait_node(DASHBOARD_MARK)


def step_narrow_settlement(run):
    """In a narrow window the cart's Check Out opens the narrow settlement: the amount to pay in words
    and in figures, the payment methods, every control inside the window. Back leads to the cart again,
    whose Clear All empties it."""
    import pyatspi
    with narrow_home(run):
        run.press("Cashier")
        run.wait_node("Product/ SKU No./ Product No./ Barcode")
        run.press(SINGLE_SKU_GOODS)
        bar = wait_for("the goods in the cart bar", lambda: next(iter(run.find_matching(
            lambda n: n.name.startswith("1 Products"), first=True)), None))
        run.press(bar.name)
        # the narrow cart's own, not the one of the hidden desktop cashier behind it
        run.press_where("the narrow cart's Check Out", lambda n: n.name == "Check Out" and in_narrow_window(n))
        run.wait_node("Amount to Pay", pyatspi.ROLE_LABEL)
        run.wait_node("Total Amount:", pyatspi.ROLE_LABEL)
        for method in ("Cash", "M-Wallet", "Pay platform"):
            run.wait_node(method)
        wide = run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                                 n.name in ("Cash", "M-Wallet", "Pay platform") and not in_narrow_window(n))
        if wide:
            raise StepFailed(f"payment methods outside the narrow window: {[n.name for n in wide]}")
        audit_narrow(run, "settlement")
        run.environment.screenshot("narrow-settlement")
        run.press("Back")
        run.wait_gone("Amount to Pay", pyatspi.ROLE_LABEL)
        run.press("More")
        run.press("Clear All")
        run.press("Clear")
        run.press("Back")
        run.wait_gone("Check Out")
        run.press("Back")


def in_narrow_window(node):
    """Whether the node lies across the narrow window (which stays at the screen's left edge), in view or
    scrolled out of it."""
    import pyatspi
    x, _, width, _ = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return 0 <= x and x + width <= NARROW_WIDTH + 40


# A language's table rows for the texts the sign-in and the dashboard show
# (packages/core_base/generated/intl/messages_<code>.json).
def language_texts(run, code):
    with open(os.path.join(run.environment.source, "packages", "core_base", "generated", "intl",
                           f"messages_{code}.json"), encoding="utf-8") as table:
        return json.load(table)


def french_texts(run):
    return language_texts(run, "fr")


def step_french_chosen_at_sign_in(run):
    """Signed out, the cashier opens the sign-in's language menu through the accessibility interface and
    chooses Français: the sign-in, the store choice and the dashboard's navigation speak French. Signed
    out again, English is chosen back and the sign-in leads to the English dashboard."""
    fr = french_texts(run)
    run.press("Sign Out")
    run.press("Confirm")
    run.wait_node("Login")
    run.press("English")
    run.press("Français")
    run.wait_node(fr["login_t"])
    run.type_into(fr["email_address"], ACCOUNT_EMAIL)
    run.type_into(fr["password_t"], ACCOUNT_PASSWORD)
    run.press(fr["login_t"])
    run.wait_node(fr["choose_your_enterprise"])
    step_enterprise_company_and_store(run, fr["setting_t"], say=fr)
    for key in ("cashier_t", "dashboard", "orders_t", "refund_t", "member_t", "store_operations", "setting_t"):
        run.wait_node(fr[key])
    run.environment.screenshot("french-navigation")
    run.press(fr["logout_t"])
    run.press(fr["confirm_t"])
    run.wait_node(fr["login_t"])
    run.press("Français")
    run.press("English")
    run.wait_node("Login")
    sign_in(run)
    step_enterprise_company_and_store(run)
    run.wait_node("Cashier")


def step_arabic_member_and_receipt(run):
    """Signed out, the cashier chooses Arabic at sign-in: pictures of the Customer tab with a member's profile
    and of the part-paid sale's receipt preview, right to left around them. Signed out again, English is
    chosen back and the sign-in leads to the English dashboard."""
    ar = language_texts(run, "ar")
    run.audit_said = (ar, language_texts(run, "en"))
    try:
        arabic_member_and_receipt(run, ar)
    finally:
        run.audit_said = None


def arabic_member_and_receipt(run, ar):
    run.press("Sign Out")
    run.press("Confirm")
    run.wait_node("Login")
    run.press("English")
    run.press(ar["arabic_t"])
    run.wait_node(ar["login_t"])
    run.type_into(ar["email_address"], ACCOUNT_EMAIL)
    run.type_into(ar["password_t"], ACCOUNT_PASSWORD)
    run.press(ar["login_t"])
    run.wait_node(ar["choose_your_enterprise"])
    step_enterprise_company_and_store(run, ar["setting_t"], say=ar)
    in_navigation = lambda n: run.find(ar["store_operations"], root=n.parent.parent) is not None
    run.press_where("the dashboard's Customer tab", lambda n: n.name == ar["member_t"] and in_navigation(n))
    run.type_into(ar["phone_member_name"], MEMBER_OWING)
    run.press(MEMBER_OWING)
    run.wait_node(ar["members_information"])
    # the masked phone is one left-to-right run (isolated), so its digits keep their order
    wait_for("the member's masked phone as a left-to-right run", lambda: run.find_matching(
        lambda n: n.name == "\u2066071***0002\u2069", first=True))
    run.environment.screenshot("arabic-member")
    run.press_where("the dashboard's Orders tab", lambda n: n.name == ar["orders_t"] and in_navigation(n))
    order = wait_for(f"the sale {ORDER_PART_PAID} in the order list", lambda: next(iter(run.find_matching(
        lambda n: n.name == ORDER_PART_PAID, first=True)), None))
    # its date is one left-to-right run as well, so the day stays before the time
    wait_for("the sale's date as a left-to-right run", lambda: run.find_matching(
        lambda n: n.name == "\u2066" + ORDER_PART_PAID_DATE + "\u2069", first=True))
    run.activate(order)
    run.press(ar["print_t"])
    run.wait_node(ar["print_details"])
    run.environment.screenshot("arabic-receipt")
    run.press_in(ar["print_details"], ar["cancel_t"])
    run.wait_gone(ar["print_details"])
    run.press(ar["logout_t"])
    run.press(ar["confirm_t"])
    run.wait_node(ar["login_t"])
    run.press(ar["arabic_t"])
    run.press("English")
    run.wait_node("Login")
    sign_in(run)
    step_enterprise_company_and_store(run)
    run.wait_node("Cashier")


REFUND_EDIT_ORDER = "PS2403050002"  # its sale detail: tools/devserver/seed/pos_order_order_info_60513.json
REFUND_EDIT_SERIAL_GOODS = "Smartphone S1"


def step_narrow_refund_edit(run):
    """In a narrow window a sale of the Order Record opens its detail; Refund opens the refund edit page with
    the order, its lines at their sold quantity and the totals; Edit QTY opens the serial selector, whose
    Confirm leads back; Cancel closes the page."""
    import pyatspi
    with narrow_home(run):
        run.press("Order Record")
        run.wait_node("Order list", pyatspi.ROLE_LABEL)
        run.press_where(f"the card of {REFUND_EDIT_ORDER}", lambda n: REFUND_EDIT_ORDER in n.name)
        run.press_where("the detail's 'Refund'", lambda n: n.name == "Refund" and not is_dashboard_tab(run, n))
        run.wait_node("Refund Product", pyatspi.ROLE_LABEL)
        run.wait_node(REFUND_EDIT_ORDER, pyatspi.ROLE_LABEL)
        run.wait_node("Total Refund QTY:", pyatspi.ROLE_LABEL)
        run.wait_node("5", pyatspi.ROLE_LABEL)  # three bottles and two phones
        audit_narrow(run, "refund edit")
        run.press("Edit QTY " + REFUND_EDIT_SERIAL_GOODS)
        run.wait_node("SN-S1-0001")
        run.press("Confirm")
        run.wait_gone("SN-S1-0001")
        run.wait_node("Submit")
        run.press("Cancel")
        run.wait_gone("Refund Product", pyatspi.ROLE_LABEL)
        run.press("Back")
        run.wait_node("Order list", pyatspi.ROLE_LABEL)
        run.press("Back")


REFUND_SALE = "PS2403050001"  # a seed sale with lines (tools/devserver/seed/pos_order_order_record.json)
# the seed's first refund record, shown by its related order's number (seed/pos_order_return_record.json)
REFUND_RECORD = REFUND_SALE + " Amina Otieno"


def step_narrow_refund_records(run):
    """In a narrow window the home's Refund tile opens the refund select page with a sale order to refund;
    the order ticked, Return opens its refund edit page, whose Cancel leads back; "Refunded" opens the refund records grouped by day, a record opens its refund detail, and Back leads
    through the pages home again. The window gets its size back afterwards."""
    import pyatspi
    with narrow_home(run):
        run.press("Refund")
        run.wait_node("Refunded List", pyatspi.ROLE_LABEL)
        head = wait_for("a sale order to refund", lambda: next(iter(run.find_matching(
            lambda n: n.name.endswith(" " + REFUND_SALE), first=True)), None))
        audit_narrow(run, "refund select")
        run.press(head.name)  # ticks every line of the order
        run.press("Return")
        run.wait_node("Refund Product", pyatspi.ROLE_LABEL)
        run.wait_node("Return and Refund")
        run.press("Cancel")
        run.wait_gone("Refund Product", pyatspi.ROLE_LABEL)
        run.press("Refunded")
        record = wait_for("the seeded refund records", lambda: next(iter(run.find_matching(
            lambda n: n.name.startswith(REFUND_RECORD), first=True)), None))
        run.press(record.name)
        run.wait_node("Refunded Details", pyatspi.ROLE_LABEL)
        run.wait_node("Bill Details", pyatspi.ROLE_LABEL)
        audit_narrow(run, "refund detail")
        run.press("Back")
        run.wait_gone("Refunded Details", pyatspi.ROLE_LABEL)
        run.press("Back")
        wait_for("the select page again", lambda: run.find_matching(
            lambda n: REFUND_SALE in n.name, first=True))
        run.press("Back")


# the seed sale whose two lines go back on the narrow road (tools/devserver/seed/pos_order_refund_select_record.json)
REFUND_ROAD_SALE = "PS2403050002"
REFUND_ROAD_LINES = ("Cooking Oil 1L", "Smartphone S1")


def step_narrow_refund_paid(run):
    """In a narrow window two lines of a sale ticked on the refund select page go back: Return, one bottle less
    on the edit page, Submit, the store's cash entered on the amount page of the phone payment, Check Out. The
    return order reaches the server and the result page opens; back on the lists, the refund records show the
    refund in the group of its day."""
    import pyatspi
    saves = lambda: [r for r in run.environment.dev_get("/__dev/requests") if r["path"] == RETURN_SAVE_PATH]
    before = len(saves())
    with narrow_home(run):
        run.press("Refund")
        run.wait_node("Refunded List", pyatspi.ROLE_LABEL)
        for goods in REFUND_ROAD_LINES:
            run.press_where(f"the line {goods!r} to refund", lambda n, goods=goods: n.name.startswith(goods + " "))
        run.press("Return")
        run.wait_node("Refund Product", pyatspi.ROLE_LABEL)
        run.wait_node(REFUND_ROAD_SALE, pyatspi.ROLE_LABEL)
        run.press("Decrease QTY")  # the bottles' (the phones go by their serial numbers)
        run.wait_node("4", pyatspi.ROLE_LABEL)
        run.press("Submit")
        run.wait_node("Select Payment Method", pyatspi.ROLE_LABEL)
        run.press("Cash")
        run.press("Confirm")
        run.press("Check Out")
        wait_for("the return order on the server", lambda: len(saves()) > before)
        body = json.loads(saves()[-1]["body"])
        quantities = sorted(str(line["returnNums"]) for line in body["posInfoList"])
        if quantities != ["2", "2"]:
            raise StepFailed(f"the return order's quantities are {quantities}, not two bottles and two phones")
        # the narrow result: its print and share, its bar's Back (the wide layout's Go Back is not shown)
        run.wait_node("Print Receipt")
        run.wait_node("Share Receipt")
        if run.find("Go Back") is not None:
            raise StepFailed("the narrow window shows the wide payment result")
        run.environment.screenshot("narrow-payment-result")
        run.press("Back")
        run.wait_node("Refund Product", pyatspi.ROLE_LABEL)
        run.press("Cancel")
        run.wait_gone("Refund Product", pyatspi.ROLE_LABEL)
        run.press("Refunded")
        day = body["form"]["time"]
        wait_for(f"the group of {day} among the refund records", lambda: run.find_matching(
            lambda n: n.name.startswith(day), first=True))
        wait_for("the saved refund among the records", lambda: run.find_matching(
            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.startswith(REFUND_ROAD_SALE), first=True))
        run.press("Back")
        wait_for("the select page again", lambda: run.find_matching(
            lambda n: REFUND_ROAD_SALE in n.name, first=True))
        run.press("Back")


@contextlib.contextmanager
def narrow_home(run):
    """The main window made narrow, on its mobile home; afterwards its size back, and with it the tabs."""
    import pyatspi
    size = run.resize_main_window(NARROW_WIDTH, 900)
    try:
        run.wait_node("Daily Report", pyatspi.ROLE_LABEL)
        yield
        run.wait_node("Daily Report", pyatspi.ROLE_LABEL)
    finally:
        run.resize_main_window(*size)
    run.wait_gone("Daily Report", pyatspi.ROLE_LABEL)
    run.wait_node(DASHBOARD_MARK)


# The newest channel order pending verification (tools/devserver/channel_order_stand_in.cpp): the first
# card of the narrow work list.
CHANNEL_ORDER_PENDING = "SOC24051042"


def step_narrow_channel_orders(run):
    """In a narrow window the home's Order Verification tile opens the channel orders pending verification
    as cards; the Completed chip lists the completed ones, All every order, and a card opens the order's
    read-only detail, which closes again. Back leads home."""
    import pyatspi
    with narrow_home(run):
        run.press("Order Verification")
        run.wait_node("Order No./Name/Phone No.")
        pending = lambda: run.find_matching(lambda n: n.name.startswith(CHANNEL_ORDER_PENDING + " "), first=True)
        wait_for("the pending order's card", pending)
        audit_narrow(run, "channel orders")
        run.press("Completed")
        wait_for("the completed orders' cards", lambda: not pending() and run.find_matching(
            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.startswith("SOC") and
            " Completed " in n.name, first=True))
        run.press("All")
        card = wait_for("the pending order among all cards", pending)[0]
        run.press(card.name)
        run.wait_node("Okay")
        run.press("Okay")
        run.wait_gone("Okay")
        run.press("Back")


# The seed's first company's two stores (tools/devserver/seed/company_pos_store.json); the first is the
# one signed in to.
SEED_STORE = "Westlands Main"
SEED_OTHER_STORE = "Mombasa Road"


def step_narrow_store_switch(run):
    """In a narrow window the home's store switch opens the store sheet: it lists the seed company's stores,
    a search in capitals keeps the one whose name holds it, and the close mark shuts the sheet without a
    change of store."""
    import pyatspi
    with narrow_home(run):
        run.press(SEED_STORE)  # the switch is named after the current store
        run.wait_node("Select Store", pyatspi.ROLE_LABEL)
        run.wait_node(SEED_OTHER_STORE)
        stores = lambda: run.find_matching(lambda n: n.name == SEED_STORE and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        wait_for("the current store among the sheet's rows", lambda: len(stores()) == 2)
        run.type_into("Search store name", "MOMB")
        wait_for("only the matching store listed", lambda: len(stores()) == 1)
        run.wait_node(SEED_OTHER_STORE)
        run.press_in("Select Store", "Close")
        run.wait_gone("Select Store", pyatspi.ROLE_LABEL)
        run.wait_node(SEED_STORE)


ORDER_PART_PAID = "PS2403040019"  # the seed's part-paid credit sale (tools/devserver/seed/pos_order_order_info_60498.json)
ORDER_PART_PAID_DATE = "2024-03-04 19:33:20"  # its order date in the order list


def step_order_history_tab(run):
    """The Orders tab lists the sales; the part-paid credit sale chosen shows its customer and balance; Details
    opens its order detail dialog, Close shuts it; Print shows the receipt preview, Cancel shuts it."""
    import pyatspi
    # the navigation's entry (each in a box of its own)
    run.press_where("the dashboard's 'Orders' tab",
                    lambda n: n.name == "Orders" and run.find("Operations", root=n.parent.parent) is not None)
    order = wait_for(f"the sale {ORDER_PART_PAID} in the order list", lambda: next(iter(run.find_matching(
        lambda n: n.name == ORDER_PART_PAID, first=True)), None))
    run.activate(order)
    run.wait_node("Customer No C-4411")
    wait_for("the balance due in the order's totals", lambda: run.find_matching(
        lambda n: n.name.startswith("Balance Due ") and "300" in n.name, first=True))
    run.press("Details")
    run.wait_node("Order Details", pyatspi.ROLE_LABEL)
    run.press_in("Order Details", "Close")
    run.wait_gone("Order Details", pyatspi.ROLE_LABEL)
    run.press("Print")
    run.wait_node("Print Details", pyatspi.ROLE_LABEL)
    run.press_in("Print Details", "Cancel")
    run.wait_gone("Print Details", pyatspi.ROLE_LABEL)
    run.press("Dashboard")
# The seed's reserved stock (tools/devserver/seed/inventory_pos_record.json's first goods and
# inv_reserved_record.json): its reserved quantity in the inventory report, and the retail order among
# the reserving documents.
RESERVED_GOODS = "Oolong Tea"
RESERVED_QUANTITY = "3"
RESERVED_RETAIL_ORDER = "PS2403050007"


def in_table_cell(node):
    """Whether a control sits in a table's cell (a few levels below it)."""
    import pyatspi
    for _ in range(4):
        node = node.parent
        if node is None:
            return False
        if node.getRole() == pyatspi.ROLE_TABLE_CELL:
            return True
    return False


def step_reserved_stock_from_the_inventory_report(run):
    """The inventory report's reserved quantity, a link in the report's table, opens the goods' reserved
    stock; the number of the retail order reserving it opens that order's detail above it."""
    import pyatspi
    run.press("Operations")
    for tab in ("Close Redeem Records", "Close Redemption", "Close Shift Handover", "Close Inventory Report"):
        if run.find(tab) is not None:  # a tab left open shows over the home cards
            run.press(tab)
            run.wait_gone(tab)
    run.press("Inventory Report")
    run.wait_node(RESERVED_GOODS)
    run.press_where(f"the reserved quantity of {RESERVED_GOODS}",
                    lambda n: n.name == RESERVED_QUANTITY and in_table_cell(n))
    run.wait_node("Reserved Details", pyatspi.ROLE_LABEL)
    run.press(RESERVED_RETAIL_ORDER)
    run.wait_node("Order Details", pyatspi.ROLE_LABEL)
    run.press_in("Order Details", "Close")
    run.wait_gone("Order Details", pyatspi.ROLE_LABEL)
    run.press_in("Reserved Details", "Close")
    run.wait_gone("Reserved Details", pyatspi.ROLE_LABEL)
    run.press("Close Inventory Report")
    run.wait_gone("Close Inventory Report")


# A goods item sold on pre-sale with one unit (tools/devserver/seed: its ongoing activity takes a deposit of
# 100 now and deducts 150 at pick-up).
PRESALE_GOODS = "Rice 2 kg #88"


def step_presale_order(run):
    """With goods in the cart, a tap on a pre-sale goods opens the pre-sale order's dialog with its line, the
    deposit to pay and the balance due; Cancel closes it and the cart is as it was."""
    import pyatspi
    run.press("Cashier")
    prior = cart_line(run, SINGLE_SKU_GOODS)  # an earlier step may have left the line
    run.press(SINGLE_SKU_GOODS)
    before = wait_for("the tapped goods in the cart", lambda: next(
        (line for line in [cart_line(run, SINGLE_SKU_GOODS)] if line and line != prior), None))
    run.press(PRESALE_GOODS)
    run.wait_node("Confirm Pre-Order Information", pyatspi.ROLE_LABEL)
    run.wait_node("Amount to Pay:", pyatspi.ROLE_LABEL)
    run.wait_node("Balance Due:", pyatspi.ROLE_LABEL)
    wait_for("the deposit of the activity", lambda: run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.endswith("100.00"), first=True))
    # the unit price less the deductible of 150
    wait_for("the balance due", lambda: run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and (n.name.endswith("335.00") or n.name.endswith("337.50")),
        first=True))
    run.press_in("Confirm Pre-Order Information", "Cancel")
    run.wait_gone("Confirm Pre-Order Information", pyatspi.ROLE_LABEL)
    wait_for("the cart as it was", lambda: cart_line(run, SINGLE_SKU_GOODS) == before)


# A seeded transfer order in transit whose lines arrive as shipped (tools/devserver/seed/transfer_orders.json).
TRANSFER_IN_TRANSIT = "TR-2026-0104"


def step_goods_receiving_list(run):
    """Operations' "Products Receive" card lists the seeded transfer orders; the order in transit opens
    its receiving dialog, whose Confirm receives it; opened again it shows its read-only detail."""
    import pyatspi
    run.press("Operations")
    close_operations_tabs(run)
    run.press("Products Receive")
    run.wait_node("Close Products Receive")
    run.wait_node("Total Orders")
    run.activate(run.wait_node(TRANSFER_IN_TRANSIT, pyatspi.ROLE_TABLE_CELL))
    run.press_in("Receive", "Confirm")
    run.wait_gone("Confirm")
    # completed now: the row opens the detail
    run.activate(run.wait_node(TRANSFER_IN_TRANSIT, pyatspi.ROLE_TABLE_CELL))
    run.wait_node("View Details", pyatspi.ROLE_LABEL)
    run.wait_node("Status Flow", pyatspi.ROLE_LABEL)
    run.press_in("View Details", "Close")
    run.wait_gone("View Details", pyatspi.ROLE_LABEL)
    run.press("Close Products Receive")
    run.wait_gone("Close Products Receive")


# The ERP dashboard's bottom bar: its items are check boxes named by the tab titles, checked while
# their tab is the current one.
ERP_DASHBOARD_MARK = "ERP tabs"


def erp_tab_items(run):
    import pyatspi
    bar = run.find(ERP_DASHBOARD_MARK)
    if bar is None:
        return []
    return run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX, root=bar)


def erp_tab(run, title):
    """Makes the ERP tab `title` ("Home", "Products", "More" ...) the current one."""
    import pyatspi

    def item():
        return next((n for n in erp_tab_items(run) if n.name == title), None)

    node = wait_for(f"the ERP tab {title!r}", item)
    if not node.getState().contains(pyatspi.STATE_CHECKED):
        run._do_press(node, f"the ERP tab {title!r}")
    wait_for(f"the ERP tab {title!r} to be current",
             lambda: (lambda n: n is not None and n.getState().contains(pyatspi.STATE_CHECKED))(item()))


def erp_more_item(run, title):
    """Opens the module `title` from the More tab ("Product", "Customers" ...): its own tab when it is
    one, else its page over the dashboard."""
    erp_tab(run, "More")
    run.press(title)


# The seed's company that offers the ERP application alone (tools/devserver/seed/company_pos_store.json,
# its applications in seed/routes.d/erp_frame.json).
ERP_COMPANY = "Savanna Wholesale Ltd"


def step_sign_out_sign_in_to_erp(run):
    """Signed out of the POS, the user signs in again and chooses the seed's ERP company: the sign-in ends
    on the ERP dashboard."""
    run.press("Sign Out")
    run.press("Confirm")
    sign_in(run)
    step_enterprise_company_and_store(run, ERP_DASHBOARD_MARK, company=ERP_COMPANY)
    wait_page_focus(run, "the ERP dashboard after a sign-out and sign-in")


# Seeded goods of the ERP list (tools/devserver/seed/crm_app_goods_page.json); the search "Oil" is
# answered with the second alone (crm_app_goods_page_oil.json).
ERP_GOODS = ["Maize Flour 2kg", "Cooking Oil 1L", "Solar Lamp"]


def step_erp_goods_list(run):
    """The ERP bottom bar starts with Home, holds Products and ends with More; Products lists the seeded
    goods, a search narrows them, the filter sheet opens and closes."""
    import pyatspi
    titles = wait_for("the ERP tabs", lambda: [n.name for n in erp_tab_items(run)] or None)
    if titles[0] != "Home" or "Products" not in titles or titles[-1] != "More":
        raise StepFailed(f"the ERP tabs read {titles}")
    erp_tab(run, "Products")
    for goods in ERP_GOODS:
        run.wait_node(goods, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Name/Attribute/Product No./Barcode", "Oil")
    run.wait_gone(ERP_GOODS[0], pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(ERP_GOODS[1], pyatspi.ROLE_PUSH_BUTTON)
    run.press("Filter")
    run.wait_node("Reset", pyatspi.ROLE_PUSH_BUTTON)  # the sheet's footer: Reset and Confirm
    run.press("Confirm")
    run.wait_gone("Reset", pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Name/Attribute/Product No./Barcode", "")
    run.wait_node(ERP_GOODS[0], pyatspi.ROLE_PUSH_BUTTON)
    # the More tab lists the goods module, whose tile shows its tab
    erp_tab(run, "Home")
    erp_more_item(run, "Product")
    erp_tab(run, "Products")
    run.wait_node(ERP_GOODS[0], pyatspi.ROLE_PUSH_BUTTON)
    erp_tab(run, "Home")


# Seeded active customers (tools/devserver/seed/seed_customers.json, listed by customer_list_active.json) and an
# inactive one.
ERP_CUSTOMERS = ("Baraka Hardware Ltd", "Jabali Builders")
ERP_INACTIVE_CUSTOMER = "Old Town Kiosk"


def step_erp_customer_list(run):
    """The Customers tab lists the seeded active customers; a search narrows them; the filter sheet's
    "Inactive" lists the inactive ones and its "Active" brings the active ones back."""
    import pyatspi
    erp_tab(run, "Customers")
    for customer in ERP_CUSTOMERS:
        run.wait_node(customer, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Name/Phone/Contact/Notes", "Jabali")
    run.wait_gone(ERP_CUSTOMERS[0], pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(ERP_CUSTOMERS[1], pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Name/Phone/Contact/Notes", "")
    run.wait_node(ERP_CUSTOMERS[0], pyatspi.ROLE_PUSH_BUTTON)
    for status, shown, gone in (("Inactive", ERP_INACTIVE_CUSTOMER, ERP_CUSTOMERS[0]),
                                ("Active", ERP_CUSTOMERS[0], ERP_INACTIVE_CUSTOMER)):
        run.press("Filter")
        run.wait_node("Reset")
        run.press(status)
        run.press("Confirm")
        run.wait_gone("Reset")
        run.wait_node(shown, pyatspi.ROLE_PUSH_BUTTON)
        run.wait_gone(gone, pyatspi.ROLE_PUSH_BUTTON)
    erp_tab(run, "Home")


def step_erp_customer_editor(run):
    """The Customers tab's "+" opens "New Customers"; a name, the required custom field and payment terms
    are enough: Save shows "Save Success" and the editor closes onto the list; back to the dashboard's Home."""
    import pyatspi
    erp_tab(run, "Customers")
    run.wait_node(ERP_CUSTOMERS[0], pyatspi.ROLE_PUSH_BUTTON)
    run.press("Create Customer")
    run.wait_node("New Customers", pyatspi.ROLE_LABEL)
    run.type_into("Customer Name", "Duka Moja Traders")
    run.type_into("KRA PIN", "P051234567X")  # the company's required custom field
    run.press("Payment Terms")
    run.press("30 days")  # a row of the payment terms sheet, which closes with the choice
    run.wait_gone("30 days", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Save")
    run.wait_node("Save Success")
    run.wait_gone("New Customers", pyatspi.ROLE_LABEL)
    run.wait_node(ERP_CUSTOMERS[0], pyatspi.ROLE_PUSH_BUTTON)
    erp_tab(run, "Home")


def step_erp_transfer_list(run):
    """More's "Transfer Stock" lists the seeded transfers under their count and expense total; a search
    by number narrows them; the filter sheet opens and closes; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_more_item(run, "Transfer Stock")
    run.wait_node("Total 23", pyatspi.ROLE_LABEL)
    # the cost the server sums from the transfers its list keeps, written as the list writes money
    cost = json.loads(run.environment.dev_post("/api/business/transfersOrder/recordCostSum", {
        "startTime": None, "endTime": None, "inWarehouseIds": None, "outWarehouseIds": None,
        "examine": None, "userId": None, "appKeyWord": ""}))["info"]
    run.wait_node(f"Total Expense {decimal.Decimal(cost):,.2f}", pyatspi.ROLE_LABEL)
    run.wait_node("DB20261200001", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("DB20261200002", pyatspi.ROLE_PUSH_BUTTON)  # the cards below are built as they scroll in
    run.type_into("Doc No./Items/Notes", "DB20261200012")
    run.wait_gone("DB20261200001", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("DB20261200012", pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Doc No./Items/Notes", "")
    run.wait_node("DB20261200001", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Filter")
    run.wait_node("Reset")
    run.wait_node("Source Warehouse", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Confirm")
    run.wait_gone("Reset")
    erp_leave_module(run, "Transfer Stock", was_tab)
    run.wait_gone("Total 23", pyatspi.ROLE_LABEL)
    run.wait_node(ERP_DASHBOARD_MARK)


# Seeded sales orders (tools/devserver/seed/sale_orders_list_page*.json): 41 in all, SO2612000001 first;
# the search "SO2612000007" is answered with that order alone.
def step_erp_sales_order_list(run):
    """The Sales tab, first of the middle tabs, lists the seeded sales orders under their count and
    amount; a search by number narrows them; last month's shipped orders set in the filter sheet are
    the server's rows, count and amount for the list's bodies; back to Home."""
    import pyatspi
    titles = wait_for("the ERP tabs", lambda: [n.name for n in erp_tab_items(run)] or None)
    if titles[:2] != ["Home", "Sales"]:
        raise StepFailed(f"the ERP tabs read {titles}")
    erp_tab(run, "Sales")
    run.wait_node("Total 41", pyatspi.ROLE_LABEL)

    def labelled(start, *amounts):
        return run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith(start) and any(
            a in n.name.replace(",", "") for a in amounts), first=True)

    wait_for("the sales amount", lambda: labelled("Total Amount ", "161000.00", "193087.50"))

    def order(number):
        return run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and number in n.name, first=True)

    wait_for("the order SO2612000001", lambda: order("SO2612000001"))
    run.type_into("Doc No./Items/Notes", "SO2612000007")
    wait_for("the order SO2612000007 alone",
             lambda: order("SO2612000007") and not order("SO2612000001"))
    run.type_into("Doc No./Items/Notes", "")
    wait_for("the order SO2612000001 again", lambda: order("SO2612000001"))
    run.press("Filter")
    run.wait_node("Reset")
    run.wait_node("Yesterday")  # the sheet's date chips
    # last month's shipped orders, set in the sheet: the rows, their count and amount are the
    # server's for the bodies the list sends
    run.press("Last Month", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Shipped", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Confirm")
    run.wait_gone("Reset")
    first = datetime.date.today().replace(day=1)
    start = (first - datetime.timedelta(days=1)).replace(day=1)
    days = {"startTime": f"{start:%Y-%m-%d} 00:00:00",
            "endTime": f"{first - datetime.timedelta(days=1):%Y-%m-%d} 23:59:59"}
    listed = erp_list_answer(run, "/api/business/saleOrder/recordForApp",
                             {"page": 1, "size": 20, **days, "orderStatusList": [], "mentList": [2]})
    figures = erp_list_answer(run, "/api/business/saleOrder/statisticsForApp", {
        "page": None, "size": None, "pageType": 1, "appSearchKeyword": None, **days, "customerIdList": None,
        "personIdList": None, "invoice": None, "nucleus": None, "orderStatusList": [], "mentList": [2]})
    numbers = [row["number"] for row in listed["data"]]
    if listed["total"] != figures["totalCount"] or listed["total"] >= 41:
        raise StepFailed(f"the server keeps {listed['total']} of last month's shipped orders, counts "
                         f"{figures['totalCount']}")
    run.wait_node(f"Total {listed['total']}", pyatspi.ROLE_LABEL)
    wait_for("the shipped orders' amount", lambda: labelled(
        "Total Amount ", f"{figures['totalActualAmount']:.2f}", f"{figures['localTotalActualAmount']:.2f}"))
    for number in numbers[:2]:  # the cards below are built as they scroll in
        wait_for(f"the order {number}", lambda: order(number))
    if "SO2612000001" not in numbers:
        wait_for("the order SO2612000001 left out", lambda: not order("SO2612000001") or None)
    print(f"  last month's shipped orders: {listed['total']}, {', '.join(numbers[:3])}..., Total Amount "
          f"{figures['totalActualAmount']:.2f}", flush=True)
    erp_list_filter_reset(run, 41)
    erp_tab(run, "Home")
    run.wait_gone("Total 41", pyatspi.ROLE_LABEL)


def erp_is_tab(run, title):
    """Whether the module `title` is one of the dashboard's tabs (asked while the dashboard shows)."""
    wait_for("the ERP tabs", lambda: erp_tab_items(run) or None)
    return any(n.name == title for n in erp_tab_items(run))


def erp_leave_module(run, title, was_tab):
    """Back on the dashboard from the module `title` opened by erp_more_item: the Home tab when the
    module is a tab, else its page's back control."""
    if was_tab:
        erp_tab(run, "Home")
    else:
        run.press("Back")
        wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))


# Seeded deliveries (tools/devserver/seed/sale_outbound_order_record*.json): 33 of them, the search
# "XS26127107" answered with that one alone.
ERP_DELIVERIES = ("Mama Njeri Shop XS26127101", "Baraka Hardware Ltd XS26127102")
ERP_DELIVERY_FOUND = "Jabali Builders XS26127107"


def step_erp_delivery_list(run):
    """More's "Deliveries" lists the seeded deliveries under their count and total amount; a search by
    number narrows them; the filter sheet opens on its groups and closes; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Deliveries")
    erp_more_item(run, "Deliveries")
    run.wait_node("Total 33", pyatspi.ROLE_LABEL)
    wait_for("the total amount", lambda: run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Total Amount ") and
        n.name.endswith("132,122.95"), first=True))
    for delivery in ERP_DELIVERIES:
        run.wait_node(delivery, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Delivery#/Products/Notes", "XS26127107")
    run.wait_gone(ERP_DELIVERIES[0], pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(ERP_DELIVERY_FOUND, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Delivery#/Products/Notes", "")
    run.wait_node(ERP_DELIVERIES[0], pyatspi.ROLE_PUSH_BUTTON)
    run.press("Filter")
    run.wait_node("Reset")
    run.wait_node("Warehouse", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Not Shipped", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Confirm")
    run.wait_gone("Reset")
    erp_leave_module(run, "Deliveries", was_tab)
    run.wait_gone("Total 33", pyatspi.ROLE_LABEL)


def step_erp_transfer_detail(run):
    """More's "Transfer Stock": the seeded approved transfer opens its detail with its header,
    warehouses, lines and the Ship buttons; its more menu opens and closes; "Ship" opens the ship
    page, where a carrier is chosen and the shipment confirmed; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_more_item(run, "Transfer Stock")
    run.press("DB20261200002")
    run.wait_node("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    run.wait_node("QTY: 5", pyatspi.ROLE_LABEL)
    run.wait_node("Kisumu Store", pyatspi.ROLE_LABEL)
    run.wait_node("Basmati Rice", pyatspi.ROLE_LABEL)
    run.wait_node("Restock the central shelves", pyatspi.ROLE_LABEL)
    run.wait_node("Mark as Completed", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Ship", pyatspi.ROLE_PUSH_BUTTON)
    run.press("More")
    run.wait_node("Share", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Revoke Approval", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Dismiss")  # a tap beside the menu closes it
    run.wait_gone("Revoke Approval", pyatspi.ROLE_PUSH_BUTTON)
    # the transfer printed from its template through the print dialog, to the spooler's queue
    spooled = len(run.environment.spooled_jobs())
    run.press("More")
    run.press("Print")
    dialog = run.wait_node("Document", pyatspi.ROLE_DIALOG)
    run._do_press(wait_for("the print dialog's Print", lambda: run.find("Print", pyatspi.ROLE_PUSH_BUTTON, root=dialog)),
                  "the print dialog's Print")
    run.wait_gone("Document", pyatspi.ROLE_DIALOG)
    wait_for("the printed transfer", lambda: len(run.environment.spooled_jobs()) > spooled)
    # shipped with a carrier chosen on the ship page's card; the detail reloads in transit
    run.press("Ship")
    run.wait_node("Ship Transfer", pyatspi.ROLE_LABEL)
    run.press("New Carrier")
    # a carrier added from the sheet: the editor saves it and closes over the sheet
    run.press("+ Add")
    run.wait_node("Driver Name")
    run.type_into("Carrier", "Lakeside Couriers")
    run.type_into("Driver Name", "Achieng Otieno")
    run.type_into("Driver Phone", "0712345678")
    run.type_into("License Plate", "KDK 442L")
    run.press("Save")
    run.wait_gone("Driver Name")
    run.press("Rift Valley Haulage")  # the carrier sheet's row
    run.wait_node("Delete Rift Valley Haulage")  # the card's
    run.press("Confirm Shipment")
    run.wait_gone("Ship Transfer", pyatspi.ROLE_LABEL)
    run.wait_node("Receive", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_gone("Mark as Completed", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_gone("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    run.wait_node("DB20261200002", pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Transfer Stock", was_tab)


def step_erp_transfer_receipt_batch(run):
    """The seeded transfer in transit opens its receipt; the batch-managed line's "Batch" opens the
    batch sheet, whose "+ Add" opens the new-batch page; the saved batch is the line's; back out of
    the receipt without confirming it."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_more_item(run, "Transfer Stock")
    run.press("DB20261200003")
    run.wait_node("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    run.press("Receive")
    run.wait_node("Confirm Receipt")
    # the batch-managed line is the second, below the fold, with its shipped batch chosen
    run.press("Batch (1)")
    run.wait_node("Select Batch", pyatspi.ROLE_LABEL)
    run.press("+ Add")
    run.wait_node("New Batch", pyatspi.ROLE_LABEL)
    run.type_into("Batch Number", "B7003-E2E")
    run.press("Save")
    run.wait_gone("New Batch", pyatspi.ROLE_LABEL)
    run.wait_node("Batch (1)")
    run.press("Back")
    run.wait_gone("Confirm Receipt")
    run.press("Back")
    run.wait_gone("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    run.wait_node("DB20261200003", pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Transfer Stock", was_tab)


def step_erp_goods_detail(run):
    """Products: the seeded goods with specifications opens its detail (price, stock and tax sections);
    its "Specification" row opens the price-and-inventory page, whose first block's "Inventory" row
    opens the stock sheet; back to the goods list."""
    import pyatspi
    erp_tab(run, "Products")
    run.press("Maize Flour 2kg")
    run.wait_node("Products Details", pyatspi.ROLE_LABEL)
    run.wait_node("2 Warehouse, Total 160.5 Packet", pyatspi.ROLE_LABEL)
    run.wait_node("VAT (16%)", pyatspi.ROLE_LABEL)
    run.press("Specification")
    run.wait_node("Price and Inventory", pyatspi.ROLE_LABEL)
    run.wait_node("5kg", pyatspi.ROLE_LABEL)
    run.press("Inventory 2kg")  # the first block's
    run.wait_node("Inventory Details", pyatspi.ROLE_LABEL)
    run.wait_node("Nairobi Main Store 148.5 Packet")
    run.wait_node("Mombasa Store 10 Packet")
    run.press_in("Inventory Details", "Close")
    run.wait_gone("Inventory Details", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Price and Inventory", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Products Details", pyatspi.ROLE_LABEL)
    run.wait_node("Maize Flour 2kg", pyatspi.ROLE_PUSH_BUTTON)


# Seeded invoices of the ERP list (tools/devserver/seed/erp_invoice_list*.json): 34 in two pages,
# every approval, payment and due state; the search "INV20261207202" answers that one alone.
ERP_INVOICES = ("INV20261207201", "INV20261207202", "INV20261207203")
# The invoice list's body without a filter, as the program sends it, and a total amount range the
# filter sheet sets (bounds inclusive).
ERP_INVOICE_LIST_BODY = {"accountPeriodId": "", "customerId": [], "endTime": None, "startTime": None,
                         "expire": False, "maxAmount": "", "minAmount": "", "nucleus": None, "number": [],
                         "orderStatusList": [], "page": 1, "size": 30, "peopleId": [], "tagId": None,
                         "userId": [], "appKeyWord": ""}
ERP_INVOICE_AMOUNTS = ("1501", "2002")


def erp_list_filter_reset(run, total):
    """Resets an ERP list's filter sheet and waits for the whole list's count again."""
    import pyatspi
    run.press("Filter")
    run.press("Reset")
    run.press("Confirm")
    run.wait_gone("Reset")
    run.wait_node(f"Total {total}", pyatspi.ROLE_LABEL)


def erp_list_answer(run, path, body):
    """The dev server's answer ("info") to a list body sent as the program writes it (compact: the
    seed's routes match on its text)."""
    import urllib.request
    request = urllib.request.Request(run.environment.origin + path, method="POST",
                                     data=json.dumps(body, separators=(",", ":")).encode(),
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.loads(answer.read())["info"]


def step_erp_invoice_list(run):
    """More's "Invoices" lists the seeded invoices under their count and balance due; a search by
    number narrows them; the filter sheet opens and closes; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Invoices")
    erp_more_item(run, "Invoices")
    run.wait_node("Total 34", pyatspi.ROLE_LABEL)
    # the balance the server sums from the invoices its list keeps, written as the list writes money
    due = json.loads(run.environment.dev_post("/api/business/fnSaleOrderInvoice/getTotalAmount",
                                              {"page": 1, "size": 30, "accountPeriodId": "", "appKeyWord": ""}))
    run.wait_node(f"Balance Due KSh{float(due['info']['localUat']):,.2f}", pyatspi.ROLE_LABEL)
    for number in ERP_INVOICES[:2]:  # the cards below are built as they scroll in
        run.wait_node(number, pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Overdue by 12 days")
    run.type_into("Invoice#/Notes", ERP_INVOICES[1])
    run.wait_gone(ERP_INVOICES[0], pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(ERP_INVOICES[1], pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Total 1", pyatspi.ROLE_LABEL)
    run.type_into("Invoice#/Notes", "")
    run.wait_node(ERP_INVOICES[0], pyatspi.ROLE_PUSH_BUTTON)
    run.press("Filter")
    run.wait_node("Reset")
    run.wait_node("All Customers")
    run.wait_node("Expired only (overdue & unpaid)", pyatspi.ROLE_CHECK_BOX)
    # a total amount range set in the sheet: the rows, their count and the balance due are the
    # server's for the body the list sends
    run.type_into("Min", ERP_INVOICE_AMOUNTS[0])
    run.type_into("Max", ERP_INVOICE_AMOUNTS[1])
    run.press("Confirm")
    run.wait_gone("Reset")
    body = dict(ERP_INVOICE_LIST_BODY, minAmount=ERP_INVOICE_AMOUNTS[0], maxAmount=ERP_INVOICE_AMOUNTS[1])
    listed = erp_list_answer(run, "/api/business/fnSaleOrderInvoice/record", body)
    due = erp_list_answer(run, "/api/business/fnSaleOrderInvoice/getTotalAmount", body)["localUat"]
    numbers = [row["number"] for row in listed["data"]]
    if not numbers or listed["total"] >= 34:
        raise StepFailed(f"the server keeps {listed['total']} invoices between {ERP_INVOICE_AMOUNTS}")
    run.wait_node(f"Total {listed['total']}", pyatspi.ROLE_LABEL)
    run.wait_node(f"Balance Due KSh{float(due):,.2f}", pyatspi.ROLE_LABEL)
    for number in numbers:
        run.wait_node(number, pyatspi.ROLE_PUSH_BUTTON)
    for number in ERP_INVOICES:
        if number not in numbers:
            run.wait_gone(number, pyatspi.ROLE_PUSH_BUTTON)
    print(f"  invoices between {ERP_INVOICE_AMOUNTS[0]} and {ERP_INVOICE_AMOUNTS[1]}: {', '.join(numbers)}, "
          f"Balance Due {due}", flush=True)
    erp_list_filter_reset(run, 34)
    erp_leave_module(run, "Invoices", was_tab)
    run.wait_gone("Total 34", pyatspi.ROLE_LABEL)
# The seeded not-shipped delivery (tools/devserver/seed/erp_delivery_details.json): its customer's credit
# check passes, and the devserver keeps its shipment.
ERP_DELIVERY_NOT_SHIPPED = "Jabali Builders XS26127103"


def step_erp_delivery_detail(run):
    """More's "Deliveries": the not-shipped XS26127103 opens its detail with the header, both tabs and
    the details' totals; "Confirm Shipment" asks first, and once confirmed the order is shipped: the
    toast, then the bar offers no shipment and the menu the revocation; back to the list and the
    dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Deliveries")
    erp_more_item(run, "Deliveries")
    run.press(ERP_DELIVERY_NOT_SHIPPED, pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Delivery Details", pyatspi.ROLE_LABEL)
    run.wait_node("XS26127103", pyatspi.ROLE_LABEL)
    run.wait_node("Details", pyatspi.ROLE_PAGE_TAB)
    run.wait_node("Related Docs(1)", pyatspi.ROLE_PAGE_TAB)
    run.wait_node("Sub Total(Tax Inclusive)", pyatspi.ROLE_LABEL)
    run.wait_node("Total(KSh)", pyatspi.ROLE_LABEL)
    run.press("Confirm Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Confirm Shipment?", pyatspi.ROLE_LABEL)
    run.press("Confirm")
    run.wait_node("Operation successful")
    run.wait_gone("Confirm Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.environment.screenshot("erp-delivery-detail-shipped")
    run.press("More")
    run.wait_node("Revoke Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Dismiss")  # a tap beside the menu closes it
    run.wait_gone("Revoke Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_gone("Delivery Details", pyatspi.ROLE_LABEL)
    run.wait_node(ERP_DELIVERY_NOT_SHIPPED, pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Deliveries", was_tab)


# The desktop position of the run (PAVU_DESKTOP_POSITION) stands on Kenyatta Avenue, Nairobi, whose place
# tools/devserver/seed/geo_reverse_geocode.json answers.
ERP_DESKTOP_POSITION = "-1.2864,36.8172"


def step_erp_customer_location(run):
    """The customer editor's "Upload Location" opens the map picker; once the map is ready and has gone to
    the desktop position, "Save Location" takes the place under the pin and the editor shows its street
    address; the editor is left without saving, back to the dashboard's Home."""
    import pyatspi
    erp_tab(run, "Customers")
    run.wait_node(ERP_CUSTOMERS[0], pyatspi.ROLE_PUSH_BUTTON)
    run.press("Create Customer")
    run.wait_node("New Customers", pyatspi.ROLE_LABEL)
    run.press("Upload Location")
    run.wait_node("Save Location", pyatspi.ROLE_PUSH_BUTTON, enabled=True)  # grey and inactive for 2 s
    # the map has gone to the desktop position when it tells the point under the pin
    wait_for("the map over the desktop position", lambda: next(iter(run.find_matching(
        lambda n: n.name == "Map Preview" and n.description.startswith("-1.286"), first=True)), None))
    run.press("Save Location")
    run.wait_gone("Save Location", pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the picked street address in the editor", lambda: next(iter(run.find_matching(
        lambda n: n.name == "Street Address" and _editable(n) and n.queryText().getText(0, -1) == "Kenyatta Avenue",
        first=True)), None))
    run.press("Back")
    run.wait_gone("New Customers", pyatspi.ROLE_LABEL)
    run.wait_node(ERP_CUSTOMERS[0], pyatspi.ROLE_PUSH_BUTTON)
    erp_tab(run, "Home")




# The seeded details of listed invoices (tools/devserver/seed/erp_invoice_detail_*.json): INV20261207214
# approved in USD and accepted by eTIMS (found by its number), INV20261207201 pending with a passing credit
# check, INV20261207204 voided.
def step_erp_invoice_detail(run):
    """More's "Invoices": the approved USD invoice shows its lines, totals, the eTIMS box in its completed
    view and "Related Docs(3)"; its more menu opens and closes; the pending invoice is approved
    ("Operation successful"); back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Invoices")
    erp_more_item(run, "Invoices")
    run.type_into("Invoice#/Notes", "INV20261207214")
    run.wait_gone(ERP_INVOICES[0], pyatspi.ROLE_PUSH_BUTTON)
    run.press("INV20261207214")
    run.wait_node("Details", pyatspi.ROLE_PAGE_TAB)
    run.wait_node("Related Docs(3)", pyatspi.ROLE_PAGE_TAB)
    run.wait_node("Total(USD)", pyatspi.ROLE_LABEL)
    run.wait_node("Balance Due(USD)", pyatspi.ROLE_LABEL)
    run.wait_node("eTIMS Details", pyatspi.ROLE_LABEL)
    run.wait_node("SCU Invoice No: KRACU0100001234/0042", pyatspi.ROLE_LABEL)
    run.wait_node("Invoice has been successfully pushed to eTIMS", pyatspi.ROLE_LABEL)
    run.wait_node("Receive Payment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("More")
    run.wait_node("Revoke Approval", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Dismiss")  # a tap beside the menu closes it
    run.wait_gone("Revoke Approval", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_gone("eTIMS Details", pyatspi.ROLE_LABEL)
    run.type_into("Invoice#/Notes", "")
    run.press(ERP_INVOICES[0])
    run.press("Approve")
    run.wait_node("Operation successful")
    run.press("Back")
    run.wait_gone("Approve", pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Invoices", was_tab)


# The seeded approved transfer DB20261200030 with one serial-managed line of two phones
# (tools/devserver/seed/erp_transfer_serials.json), listed for its number.
def erp_searched_transfer(run, number):
    """More's "Transfer Stock": the transfer found by its number opens its detail. Answers whether the
    module is a dashboard tab."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_more_item(run, "Transfer Stock")
    run.type_into("Doc No./Items/Notes", number)
    run.press(number)
    run.wait_node("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    return was_tab


def erp_serial_line_editor(run):
    """More's "Transfer Stock": the transfer with a serial line, its ship page, and the line's "SN" that
    opens the serial number editor. Answers whether the module is a dashboard tab."""
    import pyatspi
    was_tab = erp_searched_transfer(run, "DB20261200030")
    run.wait_node("Tecno Spark Phone", pyatspi.ROLE_LABEL)
    run.press("Ship")
    run.wait_node("Ship Transfer", pyatspi.ROLE_LABEL)
    run.press("SN")
    return was_tab


def erp_leave_serial_ship_page(run, was_tab):
    """From the ship page, unshipped, through the detail and the cleared list to the dashboard."""
    import pyatspi
    run.press("Back")
    run.wait_gone("Ship Transfer", pyatspi.ROLE_LABEL)
    erp_leave_searched_transfer(run, was_tab)


def erp_leave_searched_transfer(run, was_tab):
    """From the detail of a transfer found by its number, through the cleared list to the dashboard."""
    import pyatspi
    run.press("Back")
    run.wait_gone("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    run.type_into("Doc No./Items/Notes", "")
    run.wait_node("DB20261200001", pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Transfer Stock", was_tab)


def step_erp_transfer_serial_numbers(run):
    """More's "Transfer Stock": the transfer with a serial line opens its ship page; the line's "SN" opens
    the serial number editor, where two serials are typed (Enter commits each) and one is removed by its
    chip's icon; Confirm brings the count back to the ship page; back to the dashboard unshipped."""
    import pyatspi
    was_tab = erp_serial_line_editor(run)
    run.wait_node("Pending Qty 2", pyatspi.ROLE_LABEL)
    field = wait_for("the serial input", lambda: next(iter(run.find_matching(
        lambda n: n.name == "Serial Number" and _editable(n), first=True)), None))
    run.focus(field)
    run.scan("703001")  # its keys, then Enter
    run.wait_node("Delete 703001", pyatspi.ROLE_PUSH_BUTTON)
    run.scan("703002")
    run.wait_node("Delete 703002", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("QTY 2", pyatspi.ROLE_LABEL)
    run.press("Delete 703001")
    run.wait_gone("Delete 703001", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Pending Qty 1", pyatspi.ROLE_LABEL)
    run.press("Confirm")
    run.wait_gone("Pending Qty 1", pyatspi.ROLE_LABEL)
    run.wait_node("SN (1)", pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_serial_ship_page(run, was_tab)
# The draft invoice the editor changes (tools/devserver/seed/erp_invoice_edit_details.json, found by its
# number through erp_invoice_edit_search.json): pending, terms "14 days" (due 24/12/2026).
def step_erp_invoice_edited(run):
    """More's "Invoices": the draft INV20261207240 opens in "Edit Invoice" from its detail's "Edit"; its
    payment terms become "30 days" (due 30 days after the invoice date); "Save" shows "Operation successful", the
    editor closes and the detail shows the new terms and due date; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Invoices")
    erp_more_item(run, "Invoices")
    run.type_into("Invoice#/Notes", "INV20261207240")
    run.wait_gone(ERP_INVOICES[0], pyatspi.ROLE_PUSH_BUTTON)
    run.press("INV20261207240")
    run.wait_node("14 days", pyatspi.ROLE_LABEL)
    run.wait_node("24/12/2026", pyatspi.ROLE_LABEL)
    run.press("Edit")
    run.wait_node("Edit Invoice", pyatspi.ROLE_LABEL)
    run.press("Payment Terms")
    run.press("30 days")  # a row of the payment terms sheet, which closes with the choice
    run.wait_gone("30 days", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Save")
    run.wait_node("Operation successful")
    run.wait_gone("Edit Invoice", pyatspi.ROLE_LABEL)
    run.wait_node("30 days", pyatspi.ROLE_LABEL)
    run.wait_gone("24/12/2026", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("30 days", pyatspi.ROLE_LABEL)
    run.type_into("Invoice#/Notes", "")
    run.wait_node(ERP_INVOICES[0], pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Invoices", was_tab)
def step_erp_delivery_created(run):
    """More's "Deliveries": "Add" opens "New delivery order"; a customer is chosen in its sheet, a goods
    line added through the goods picker, the customer's required field filled and a carrier chosen in
    the carrier sheet; "Save" passes the
    credit question ("Proceed"), answers "Success" and the editor gives way to the saved delivery's
    detail; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Deliveries")
    erp_more_item(run, "Deliveries")
    run.wait_node("Total 33", pyatspi.ROLE_LABEL)
    run.press_where("the list's 'Add'",
                    lambda n: n.name == "Add" and run.find("Total 33", pyatspi.ROLE_LABEL) is not None)
    run.wait_node("New delivery order", pyatspi.ROLE_LABEL)
    run.press("Customer")
    run.press_in("Customers", "Baraka Hardware Ltd")  # a row of the sheet, which closes with the choice
    run.wait_node("Baraka Hardware Ltd", pyatspi.ROLE_LABEL)
    run.press("Select Product")
    run.press("Add Cane Spirit")
    run.press("Confirm")
    run.wait_gone("Confirm", pyatspi.ROLE_PUSH_BUTTON)  # the picker is gone, its line in the editor
    run.type_into("KRA PIN", "P051234567Z")
    # the carrier panel below the delivery card: chosen in its sheet (carrier_list.json)
    run.press("New Carrier")
    run.press("Rift Valley Haulage")  # the carrier sheet's row
    run.wait_node("Delete Rift Valley Haulage")  # the card's
    run.press("Save")
    run.press("Proceed")  # the seed's credit answer for this customer: the limit is exceeded
    run.wait_node("Success")
    run.wait_gone("New delivery order", pyatspi.ROLE_LABEL)
    run.press("Back")  # from the saved delivery's detail to the list, which counts it
    run.wait_node("Total 34", pyatspi.ROLE_LABEL)
    erp_leave_module(run, "Deliveries", was_tab)

# A new transfer from the list's "+": its number is the server's next of "transfers_order" (today's
# date and the day's sequence), the warehouses from warehouse_elect.json; the save is answered by
# the devserver's transfer stand-in.
def step_erp_transfer_created(run):
    """More's "Transfer Stock": "+" opens the editor on a new transfer numbered by the number rule; the
    source and the destination warehouse are chosen in their sheets (the destination's leaves out the
    source); a goods line is added through the goods picker; "Save" saves it ("Operation successful")
    and the editor gives way to the transfer's detail; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_more_item(run, "Transfer Stock")
    number = next_document_number(run, "transfers_order", "DB")
    run.press("Add")
    run.wait_node("Select Product", pyatspi.ROLE_PUSH_BUTTON)
    wait_for(f"the transfer number {number}", lambda: run.find_matching(
        lambda n: n.name == "Transfer Stock#" and _editable(n) and n.queryText().getText(0, -1) == number,
        first=True))
    run.press("Source")
    run.press("Nairobi Main")
    run.wait_gone("Nairobi Main", pyatspi.ROLE_PUSH_BUTTON)  # the sheet closed
    run.wait_node("Nairobi Main", pyatspi.ROLE_LABEL)  # the form shows the chosen source
    run.press("Destination")
    run.wait_node("Mombasa Depot", pyatspi.ROLE_PUSH_BUTTON)
    if run.find("Nairobi Main", pyatspi.ROLE_PUSH_BUTTON):
        raise StepFailed("the destination sheet offers the source warehouse")
    run.press("Mombasa Depot")
    run.wait_gone("Mombasa Depot", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Mombasa Depot", pyatspi.ROLE_LABEL)
    # a goods line through the picker (its first page: goods_orders_page_1.json)
    run.press("Select Product")
    run.press("Add Cane Spirit")
    run.wait_node("QTY 1", pyatspi.ROLE_LABEL)
    run.press("Confirm")
    run.wait_gone("Add Cane Spirit")
    run.wait_node("Cane Spirit", pyatspi.ROLE_PUSH_BUTTON)  # the editor's line
    run.wait_node("Total Product", pyatspi.ROLE_LABEL)
    run.press("Save")
    run.wait_node("Operation successful")
    run.wait_node("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    run.wait_gone("Select Product", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_gone("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    if was_tab:
        erp_tab(run, "Home")
    wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))

# The seeded detail of the first listed order (tools/devserver/seed/sale_order_info_7001.json): approved,
# in USD, with a delivery, an invoice and a receipt among its related documents.
def step_erp_sales_order_detail(run):
    """Sales: the order SO2612000001 opens its detail with the header, the "Details" and
    "Related Docs(3)" tabs and the bar's "Create Delivery"; back to the list, then Home."""
    import pyatspi
    erp_tab(run, "Sales")
    card = wait_for("the order SO2612000001", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and "SO2612000001" in n.name, first=True)), None))
    run._do_press(card, "the order SO2612000001")
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    run.wait_node("Details", pyatspi.ROLE_PAGE_TAB)
    run.wait_node("Related Docs(3)", pyatspi.ROLE_PAGE_TAB)
    run.wait_node("Create Delivery", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_gone("Sales Order Detail", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


def step_erp_sales_order_created(run):
    """Sales: "+" opens the sales order editor titled "New Sales Order" with its tiles; "Select
    Product" before a customer only asks for one; the customer comes from the sheet; "Select Product"
    opens the goods picker, where a goods' specification sheet takes a quantity; Confirm brings the
    line and its totals to the editor; an order number of its own and the required custom field are
    typed; "Save" says "Success" and closes the editor; then Home."""
    import pyatspi
    erp_tab(run, "Sales")
    run.press("Create Sales Order")
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    for tile in ("Select Product", "Scan Barcode", "Smart Ordering"):
        run.wait_node(tile)
    run.wait_node("Nairobi Main", pyatspi.ROLE_LABEL)  # the default warehouse, chosen by itself
    run.press("Select Product")
    run.wait_node("Please select customer")
    run.press("Customer")
    run.press_in("Customers", "Baraka Hardware Ltd")
    run.wait_gone("Customers", pyatspi.ROLE_LABEL)
    run.wait_node("Baraka Hardware Ltd", pyatspi.ROLE_LABEL)
    run.press("Expand")
    run.type_into("Sales Order No.", "SO-E2E-0001")  # the seed passes this number's credit check
    run.press("Select Product")
    run.press("Cane Sugar")  # its specification sheet
    run.type_into("Quantity", "3")
    confirms = lambda: run.find_matching(lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the sheet's Confirm over the picker's", lambda: len(confirms()) > 1)
    run._do_press(confirms()[-1], "the sheet's Confirm")
    wait_for("the sheet to close", lambda: len(confirms()) == 1)
    run.press("Confirm")  # the picker's: the cart goes to the editor
    run.wait_gone("Cart")
    run.wait_node("Cane Sugar", pyatspi.ROLE_LABEL)
    run.wait_node("Delivery Method", pyatspi.ROLE_LABEL)
    # the customer's required custom field, below the fold
    run.type_into("KRA PIN", "P051234567X")
    run.press("Save")
    run.wait_node("Success")
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


def erp_press_last(run, name):
    """Presses the newest control of that name: a sheet's own over the one of the page below it."""
    import pyatspi
    buttons = lambda: run.find_matching(lambda n: n.name == name and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    shown = wait_for(f"{name!r} buttons", buttons)
    run._do_press(shown[-1], f"the newest {name!r}")
    return len(shown)


def erp_press_starting(run, text):
    import pyatspi
    return run.press_where(f"a button starting {text!r}", lambda n: n.name.startswith(text))


def step_erp_sales_order_pickers(run):
    """The sales order editor's pickers: the warehouse sheet takes another warehouse; in the goods picker
    the specification sheet's price sheet sets the price and the cart list confirms the line; the
    customer's default address shows on the delivery card and the address sheet replaces it; back out
    without saving, then Home."""
    import pyatspi
    erp_tab(run, "Sales")
    run.press("Create Sales Order")
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    run.wait_node("Nairobi Main", pyatspi.ROLE_LABEL)
    run.press("Warehouse")
    run.press_in("Select Warehouse", "Mombasa Depot")
    run.wait_gone("Select Warehouse", pyatspi.ROLE_LABEL)
    run.wait_node("Mombasa Depot", pyatspi.ROLE_LABEL)
    run.press("Customer")
    run.press_in("Customers", "Baraka Hardware Ltd")
    run.wait_gone("Customers", pyatspi.ROLE_LABEL)
    run.wait_node("Baraka Hardware Ltd", pyatspi.ROLE_LABEL)
    run.press("Select Product")
    run.press("Cane Sugar")
    run.type_into("Quantity", "2")
    run.press("Price")
    run.type_into("Discounted Price", "4")
    saves = erp_press_last(run, "Save")
    wait_for("the price sheet to close", lambda: len(run.find_matching(
        lambda n: n.name == "Save" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)) < saves)
    confirms = erp_press_last(run, "Confirm")
    wait_for("the specification sheet to close", lambda: len(run.find_matching(
        lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)) < confirms)
    run.press("Cart")
    run.wait_node("Selected Products", pyatspi.ROLE_LABEL)
    run.wait_node("Cane Sugar", pyatspi.ROLE_PUSH_BUTTON)
    erp_press_last(run, "Confirm")
    run.wait_gone("Selected Products", pyatspi.ROLE_LABEL)
    run.press("Confirm")  # the picker's
    run.wait_gone("Cart")
    run.wait_node("Cane Sugar", pyatspi.ROLE_LABEL)
    erp_press_starting(run, "Wanjiru Kamau +254")
    run.wait_node("Shipping Address", pyatspi.ROLE_LABEL)
    # the sheet's editor: one address's city changed and saved, and the sheet lists it anew
    run.press("Edit Peter Njoroge")
    run.wait_node("Edit Shipping Address", pyatspi.ROLE_LABEL)
    run.type_into("City", "Nyali")
    erp_press_last(run, "Save")
    run.wait_gone("Edit Shipping Address", pyatspi.ROLE_LABEL)
    wait_for("the edited address in the sheet", lambda: run.find_matching(
        lambda n: n.name.startswith("Peter Njoroge, ") and "Nyali" in n.name, first=True))
    erp_press_starting(run, "Peter Njoroge,")
    run.wait_gone("Shipping Address", pyatspi.ROLE_LABEL)
    wait_for("the chosen address on the card", lambda: run.find_matching(
        lambda n: n.name.startswith("Peter Njoroge +254"), first=True))
    run.press("Back")
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


# The seeded pending order (tools/devserver/seed/sale_order_info_7002.json) may be edited.
def step_erp_sales_order_edited(run):
    """Sales: the pending order SO2612000002's detail offers "Edit", which opens the editor, titled
    "New Sales Order" too, with the order's customer, warehouse and lines; back to the detail and the
    list, then Home."""
    import pyatspi
    erp_tab(run, "Sales")
    card = wait_for("the order SO2612000002", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and "SO2612000002" in n.name, first=True)), None))
    run._do_press(card, "the order SO2612000002")
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    run.press("Edit")
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    run.wait_node("Kilimani Mart", pyatspi.ROLE_LABEL)
    run.wait_node("Central Warehouse", pyatspi.ROLE_LABEL)
    run.wait_node("Basmati Rice", pyatspi.ROLE_LABEL)
    run.wait_node("Delivery Method", pyatspi.ROLE_LABEL)  # shown with the order's lines
    run.press("Back")
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Sales Order Detail", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")



def erp_bottom_counts(run, products, quantity):
    """The goods bottom bar's counts ("Products 1", "QTY 1"), in one label or two."""
    import pyatspi
    wanted = (f"Products {products}", f"QTY {quantity}")
    labels = lambda: {n.name for n in run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_LABEL)}
    return wait_for(f"the counts {wanted}", lambda: all(
        any(name == w or name.startswith(w + " ") or name.endswith(" " + w) for name in labels()) for w in wanted))


def erp_scan_page_scan(run, code, goods, quantity):
    """On a scan page that stays open: the wedge scanner's burst brings the scanned goods' card (or, once
    its time is up, the line in the bar's counts, with the quantity the barcode stands for)."""
    import pyatspi
    run.wait_node("Scanner")
    run.scan(code)
    wait_for(f"the card of {goods!r} or its line counted", lambda: run.find(goods, pyatspi.ROLE_LABEL) or (
        run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Products 1"),
                          first=True)))
    erp_bottom_counts(run, 1, quantity)


def erp_new_sales_order_for(run, customer):
    """Sales: "Create Sales Order" and the customer chosen in its sheet."""
    import pyatspi
    erp_tab(run, "Sales")
    run.press("Create Sales Order")
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    run.press("Customer")
    run.press_in("Customers", customer)
    run.wait_gone("Customers", pyatspi.ROLE_LABEL)
    run.wait_node(customer, pyatspi.ROLE_LABEL)


# The seed answers the barcode 6001001 with Maize Flour 2kg (crm_app_scan_barcode_6001001.json).
def step_erp_sales_order_scan(run):
    """Sales: "Create Sales Order", a customer, then "Scan Barcode" opens the scan page, which stays open
    on a desktop and hears the counter's wedge scanner; a scanned barcode shows its goods and counts one
    line; Confirm brings the line into the editor; back out without saving, then Home."""
    import pyatspi
    erp_new_sales_order_for(run, "Baraka Hardware Ltd")
    run.press("Scan Barcode")
    erp_scan_page_scan(run, "6001001", "Maize Flour 2kg", 1)
    run.press("Confirm")
    run.wait_gone("Scanner")
    run.wait_node("Maize Flour 2kg", pyatspi.ROLE_LABEL)  # the editor's line
    run.press("Back")
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


def erp_new_transfer(run, source="Nairobi Main", destination="Mombasa Depot"):
    """More's "Transfer Stock", "Add", and both warehouses chosen: the editor ready for goods."""
    import pyatspi
    erp_more_item(run, "Transfer Stock")
    run.press("Add")
    run.wait_node("Select Product", pyatspi.ROLE_PUSH_BUTTON)
    for field, warehouse in (("Source", source), ("Destination", destination)):
        run.press(field)
        run.press(warehouse)
        run.wait_gone(warehouse, pyatspi.ROLE_PUSH_BUTTON)
        run.wait_node(warehouse, pyatspi.ROLE_LABEL)


def erp_leave_new_transfer(run, was_tab):
    """Out of the unsaved transfer editor and the list, back to the dashboard."""
    import pyatspi
    run.press("Back")
    run.wait_gone("Select Product", pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Transfer Stock", was_tab)


def step_erp_transfer_picker_sheets(run):
    """A new transfer's goods picker: a row opens its specification sheet, where a quantity is set and
    confirmed; the cart tile opens "Selected Products", where the line's "Increase QTY" raises its quantity; Confirm
    brings the line back to the picker and the picker's Confirm to the editor; back out unsaved."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_new_transfer(run)
    run.press("Select Product")
    run.press("Cane Sugar")  # a multi-unit goods: its specification sheet
    run.type_into("Quantity", "2")
    confirms = lambda: run.find_matching(lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the sheet's Confirm over the picker's", lambda: len(confirms()) > 1)
    run._do_press(confirms()[-1], "the sheet's Confirm")
    wait_for("the sheet to close", lambda: len(confirms()) == 1)
    run.press("Cart")
    run.wait_node("Selected Products", pyatspi.ROLE_LABEL)
    cane_sugar = lambda n: n.name.startswith("Cane Sugar") and n.getRole() == pyatspi.ROLE_PUSH_BUTTON
    wait_for("the chosen Cane Sugar line", lambda: run.find_matching(cane_sugar, first=True))
    run.wait_node("QTY 2", pyatspi.ROLE_LABEL)
    run.press_where("the line's Increase QTY", lambda n: n.name.startswith("Increase QTY Cane Sugar"))
    run.wait_node("QTY 3", pyatspi.ROLE_LABEL)
    erp_press_last(run, "Confirm")
    run.wait_gone("Selected Products", pyatspi.ROLE_LABEL)
    run.press("Confirm")  # the picker's
    run.wait_gone("Cart")
    run.wait_node("Cane Sugar", pyatspi.ROLE_PUSH_BUTTON)  # the editor's line
    run.wait_node("Total Product", pyatspi.ROLE_LABEL)
    erp_leave_new_transfer(run, was_tab)


# The seed answers the barcode 6003006 with Tecno Spark Phone, 6 of them (crm_app_scan_barcode_6003006.json).
def step_erp_transfer_scan(run):
    """A new transfer with both warehouses: "Scan Barcode" opens the transfer's scan page, which hears
    the wedge scanner; the scanned goods shows and counts one line; Confirm brings it to the editor;
    back out unsaved."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_new_transfer(run)
    run.press("Scan Barcode")
    erp_scan_page_scan(run, "6003006", "Tecno Spark Phone", 6)
    run.press("Confirm")
    run.wait_gone("Scanner")
    run.wait_node("Tecno Spark Phone", pyatspi.ROLE_PUSH_BUTTON)  # the editor's line
    erp_leave_new_transfer(run, was_tab)



# The seed's expense types (expense_types.json) begin with Freight.
def step_erp_transfer_expenses(run):
    """A new transfer with both warehouses and a goods line: the expenses row opens the expenses sheet
    with one blank card; "+ Add" gives a second, whose "Delete" takes it away again; the card's type
    comes from the type sheet and its amount is typed; Confirm closes the sheet and the editor's
    expenses row shows the cost; back out unsaved."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_new_transfer(run)
    run.press("Select Product")  # the expenses row comes with the goods lines
    run.press("Add Cane Spirit")
    run.wait_node("QTY 1", pyatspi.ROLE_LABEL)
    run.press("Confirm")
    run.wait_gone("Add Cane Spirit")
    run.wait_node("Cane Spirit", pyatspi.ROLE_PUSH_BUTTON)
    row = lambda: next(iter(run.find_matching(
        lambda n: n.name.startswith("Expenses(") and n.getRole() == pyatspi.ROLE_PUSH_BUTTON, first=True)), None)
    node = wait_for("the expenses row", row)
    run._do_press(node, "the expenses row")
    cards = lambda: run.find_matching(lambda n: n.name == "Type" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the sheet's one blank card", lambda: len(cards()) == 1)
    run.press("+ Add")
    wait_for("a second card", lambda: len(cards()) == 2)
    erp_press_last(run, "Delete")  # the new card's
    wait_for("one card again", lambda: len(cards()) == 1)
    run.press("Type")
    run.press("Freight")
    run.wait_node("Freight", pyatspi.ROLE_LABEL)  # the card shows the chosen type
    if run.find("Currency", pyatspi.ROLE_PUSH_BUTTON):
        run.wait_node("KES", pyatspi.ROLE_LABEL)  # the company's own currency by default
    field = run.type_into("Amount", "150")
    wait_for("the typed amount", lambda: field.queryText().getText(0, -1) == "150")
    erp_press_last(run, "Confirm")
    run.wait_gone("+ Add")
    wait_for("the expense total on the expenses row", lambda: run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.replace(",", "") == "150.00", first=True))
    erp_leave_new_transfer(run, was_tab)


# The seed visit in progress (tools/devserver/seed/visit_process.json): customer 30460, listed on the
# customer list's first page, with a required custom form and a store-photo sub-task.
ERP_VISIT_CUSTOMER = "Upendo Mini Mart"
ERP_VISIT_FORM = "Shop survey"


def step_erp_visit_custom_form(run):
    """Customers tab, the seed customer's detail, "Visit": the visit page lists its sub-tasks under
    "Routine Task"; the custom form's row opens the form, whose answers go with "Submit"; the form
    closes and the visit page shows the row done; back out to the dashboard."""
    import pyatspi
    erp_tab(run, "Customers")
    run.press(ERP_VISIT_CUSTOMER)
    run.wait_node("Customer Details", pyatspi.ROLE_LABEL)
    run.press("Visit")
    run.wait_node("Routine Task", pyatspi.ROLE_LABEL)
    run.wait_node("Store photos", pyatspi.ROLE_PUSH_BUTTON)
    row = run.wait_node(ERP_VISIT_FORM, pyatspi.ROLE_PUSH_BUTTON)
    if row.description == "done":
        raise StepFailed(f"{ERP_VISIT_FORM!r} is done before its form was sent")
    run._do_press(row, repr(ERP_VISIT_FORM))
    run.wait_node("Submit", pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Shop sign", "Upendo Mini Mart")
    run.type_into("Shelf facings", "12")
    run.press("Mini market", pyatspi.ROLE_CHECK_BOX)
    run.press("Kalari", pyatspi.ROLE_CHECK_BOX)
    run.press("Submit")
    run.wait_gone("Submit", pyatspi.ROLE_PUSH_BUTTON)
    wait_for(f"{ERP_VISIT_FORM!r} to show done", lambda: next(iter(run.find_matching(
        lambda n: n.name == ERP_VISIT_FORM and n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.description == "done",
        first=True)), None))
    run.press("Back")
    run.wait_gone("Routine Task", pyatspi.ROLE_LABEL)
    run.wait_node("Customer Details", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Customer Details", pyatspi.ROLE_LABEL)
    run.wait_node(ERP_VISIT_CUSTOMER, pyatspi.ROLE_PUSH_BUTTON)
    erp_tab(run, "Home")


# The completed transfer DB20261200040 (tools/devserver/seed/erp_transfer_expense_detail_7040.json, listed
# for its number) carries three expenses, one of them in USD.
def step_erp_transfer_expense_list(run):
    """More's "Transfer Stock": the transfer with expenses opens its detail, whose "Expenses" row shows
    their total and opens the read-only expense list: the total, the count line, each type's name and
    the USD line's rate; closed, back to the dashboard."""
    import pyatspi
    was_tab = erp_searched_transfer(run, "DB20261200040")
    run.wait_node("Basmati Rice", pyatspi.ROLE_LABEL)
    run.wait_node("2,845.50", pyatspi.ROLE_LABEL)
    run.press("Expenses")
    run.wait_node("Total(KSh)", pyatspi.ROLE_LABEL)
    run.wait_node("KSh 2,845.50", pyatspi.ROLE_LABEL)
    run.wait_node("3 Items", pyatspi.ROLE_LABEL)
    for name in ("Freight", "Handling", "Insurance"):  # the names come after the sheet opens
        run.wait_node(name, pyatspi.ROLE_LABEL)
    run.wait_node("USD10.00 · Rate 129.5", pyatspi.ROLE_LABEL)  # the foreign line's amount and rate
    run.wait_node("KSh1,295.00", pyatspi.ROLE_LABEL)  # and its local money
    run.press_in("Expenses", "Close")
    run.wait_gone("Total(KSh)", pyatspi.ROLE_LABEL)
    erp_leave_searched_transfer(run, was_tab)


def erp_serial_scanned(run, code, count):
    """On the serial scan page: the wedge's burst of `code`, sent again (a read within the page's
    1.5 s throttle is dropped) until the page counts `count` serials."""
    import pyatspi
    sent = [0.0]

    def counted():
        if run.find(f"QTY {count}", pyatspi.ROLE_LABEL):
            return True
        if time.monotonic() - sent[0] > 0.5:
            run.scan(code)
            sent[0] = time.monotonic()
        return False

    wait_for(f"the serial {code} counted ({count})", counted)


def step_erp_transfer_serial_scan(run):
    """The serial line's "SN" on the ship page opens the serial number editor, whose "Scan" opens the
    serial scan page: the wedge scanner's bursts add two serials and the page counts them; Confirm
    brings them to the editor as chips; a second scan page hears a serial already listed, which the
    editor leaves out; the editor's Confirm counts two on the ship page; back to the dashboard
    unshipped."""
    import pyatspi
    was_tab = erp_serial_line_editor(run)
    run.wait_node("Pending Qty 2", pyatspi.ROLE_LABEL)
    run.press("Scan")
    run.wait_node("Scanner")
    run.wait_node("QTY 0", pyatspi.ROLE_LABEL)
    erp_serial_scanned(run, "703101", 1)
    erp_serial_scanned(run, "703102", 2)
    erp_press_last(run, "Confirm")  # the scan page's, over the editor's
    run.wait_gone("Scanner")
    run.wait_node("Delete 703101", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Delete 703102", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Pending Qty 0", pyatspi.ROLE_LABEL)
    # the first read of a new page always counts: a serial the editor lists already adds nothing there
    run.press("Scan")
    run.wait_node("Scanner")
    erp_serial_scanned(run, "703101", 1)
    erp_press_last(run, "Confirm")
    run.wait_gone("Scanner")
    run.wait_node("QTY 2", pyatspi.ROLE_LABEL)
    if len(run.find_matching(lambda n: n.name == "Delete 703101")) != 1:
        raise StepFailed("the repeated serial shows twice in the editor")
    run.press("Confirm")  # the editor's
    run.wait_gone("Pending Qty 0", pyatspi.ROLE_LABEL)
    run.wait_node("SN (2)", pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_serial_ship_page(run, was_tab)


# The seed's customer categories (customer_category_store.json): Retail > Shops > Kiosks among others; its
# sales taxes (tax_type_dropdown_1.json, tax_group_available.json): single rates and groups such as
# "VAT and levy" at 17.5 %.
def step_erp_customer_group_and_sales_tax(run):
    """The customer editor's "Customer Group" opens the category tree: a parent's arrow shows its
    children, a grandchild is ticked and Confirm shows it in the editor; left unsaved. Then a new sales
    order's goods picker: a goods' specification sheet's "Tax Rate" opens the sales tax sheet, whose
    tax group becomes the sheet's tax; the sheet and the editor are left without saving; back to Home."""
    import pyatspi
    erp_tab(run, "Customers")
    run.wait_node(ERP_CUSTOMERS[0], pyatspi.ROLE_PUSH_BUTTON)
    run.press("Create Customer")
    run.wait_node("New Customers", pyatspi.ROLE_LABEL)
    run.press("Customer Group")
    run.press("Expand Retail")
    run.press("Expand Shops")
    run.press("Kiosks")
    wait_for("Kiosks ticked", lambda: run.find_matching(
        lambda n: n.name == "Kiosks" and n.description == "selected", first=True))
    erp_press_last(run, "Confirm")
    run.wait_gone("Expand Retail")
    wait_for("Kiosks in the editor's field", lambda: run.find_matching(
        lambda n: n.name == "Customer Group" and _editable(n) and n.queryText().getText(0, -1) == "Kiosks",
        first=True))
    run.press("Back")
    run.wait_gone("New Customers", pyatspi.ROLE_LABEL)
    run.wait_node(ERP_CUSTOMERS[0], pyatspi.ROLE_PUSH_BUTTON)
    erp_new_sales_order_for(run, "Baraka Hardware Ltd")
    run.press("Select Product")
    run.press("Cane Sugar")  # its specification sheet
    run.press("Tax Rate")
    run.wait_node("Sales Tax", pyatspi.ROLE_LABEL)
    # the tax groups follow the first page's tax types: the list loads them as its end comes in
    wait_for("the tax group's row", lambda: run.find("VAT and levy (17.5%)", pyatspi.ROLE_PUSH_BUTTON) or scroll_list_of(
        run, lambda n: n.name.startswith("Tax ") and n.getRole() == pyatspi.ROLE_PUSH_BUTTON))
    run.press("VAT and levy (17.5%)")
    run.wait_gone("Sales Tax", pyatspi.ROLE_LABEL)
    run.wait_node("VAT and levy (17.5%)", pyatspi.ROLE_LABEL)  # the specification sheet's tax
    erp_press_last(run, "Close")  # the specification sheet's
    run.wait_gone("VAT and levy (17.5%)", pyatspi.ROLE_LABEL)
    run.press("Back")  # the picker's
    run.wait_gone("Cart")
    run.press("Back")
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


def open_current_shift(run):
    import pyatspi
    run.press("Operations")
    close_operations_tabs(run)
    run.press("Shift Handover Current Shift")
    run.wait_node("Live Ledger Overview", pyatspi.ROLE_LABEL)


def refund_list_row(run, number):
    """The texts of the Refund tab's row of the sale `number`, in column order."""
    import pyatspi
    run.press_where("the dashboard's 'Refund' tab", lambda n: n.name == "Refund" and is_dashboard_tab(run, n))

    def row():
        cell = next(iter(run.find_matching(
            lambda n: n.name == number and n.getRole() == pyatspi.ROLE_TABLE_CELL, first=True)), None)
        if cell is None:
            return None
        table = cell.parent.queryTable()
        at = table.getRowAtIndex(cell.getIndexInParent())
        return [table.getAccessibleAt(at, column).name for column in range(table.nColumns)]
    return wait_for(f"the sale {number} in the refund list", row)


def step_restart_keeps_the_shift_and_the_refunds(run):
    """The shift handed over and a new one opened; the program closed and the server restarted with its
    state file; the program started again: the second sign-in finds the new shift at 0 orders (not the
    seed's shift run on), and the sales refunded read refunded, whole or in part."""
    import pyatspi
    open_current_shift(run)
    run.type_into("Actual Cash in Drawer", "1")
    run.type_into("Variance Reason", "counted before the restart")
    run.press("Submit Shift Handover")
    run.press("Open Shift")
    run.wait_node("Live Ledger Overview", pyatspi.ROLE_LABEL)  # the new shift's heading in view
    wait_for("the new shift at 0 orders", lambda: shift_figure(run, "Order Qty ") == 0)
    shift_number = wait_for("the new shift's number", lambda: next(iter(run.find_matching(
        lambda n: n.name.startswith("SH-") and n.getRole() == pyatspi.ROLE_LABEL, first=True)), None)).name
    run.request_close()
    run.press("Okay")  # "Are you sure to close the POS?"
    if run.wait_exit() != 0:
        raise StepFailed("the program did not end cleanly before the restart")
    run.environment.stop_server()
    run.environment.restart_server()
    run.start_program()
    if run.wait_any(["Login", DASHBOARD_MARK]) == "Login":
        sign_in(run)
        step_enterprise_company_and_store(run)
    run.wait_node(DASHBOARD_MARK)
    open_current_shift(run)
    wait_for(f"the shift {shift_number} running at 0 orders after the restart",
             lambda: run.find(shift_number) is not None and shift_figure(run, "Order Qty ") == 0)
    close_operations_tabs(run)
    for sale, status in ((run.offline_sale, "Refunded"), (run.online_sale, "Partly refunded")):
        texts = refund_list_row(run, sale["number"])
        if status not in texts:
            raise StepFailed(f"the sale {sale['number']} does not read {status!r}: {texts}")
        type_text = texts[texts.index(status) + 1]
        if type_text in ("", "--"):
            raise StepFailed(f"the refunded sale {sale['number']} names no refund type: {texts}")
    run.press("Dashboard")


def step_quit(run):
    run.request_close()
    run.press("Okay")  # "Are you sure to close the POS?"
    code = run.wait_exit()
    if code != 0:
        raise StepFailed(f"the program ended with exit code {code}")


# The dashboard's own tab, there whatever the cashier may do.
DASHBOARD_MARK = "Setting"

STEPS = [
    ("1 cold start", step_cold_start),
    ("1 sign-in", step_sign_in),
    ("2 enterprise, company and store", step_enterprise_company_and_store),
    ("2 the dashboard shown", step_dashboard_shown),
    ("3 offline package downloaded and connected", step_offline_package_connected),
    ("4 the goods grid filled", step_goods_grid_filled),
    ("the narrow settlement", step_narrow_settlement),
    ("5 goods into the cart", step_goods_into_cart),
    ("6 the promotion chosen for a cart line", step_promotion_chosen_for_a_cart_line),
    ("6 a member, a coupon and points", step_member_coupon_and_points),
    ("7 settlement split over two methods", step_settlement_split),
    ("8 the payment result and the printed receipt", step_payment_result_and_receipt),
    ("9 the server stopped, a sale stored offline", step_offline_sale),
    ("10 the server back, the sale uploaded once", step_offline_sale_uploaded_once),
    ("scans after a cart line's dialogs", step_scans_after_cart_line_dialogs),
    ("the day's receipts decoded", step_receipts_decoded),
    ("a member created at the counter", step_member_created_at_the_counter),
    ("the onboarding assistant's panel", step_onboarding_assistant),
    ("the store operations' tabs", step_store_operations_tabs),
    ("a member's balance paid in cash from the Customer tab", step_member_tab_balance_payment),
    ("the chart dashboard's key figures", step_chart_dashboard),
    ("the Setting tab's profile card and feedback view", step_setting_tab_feedback),
    ("the member's points after the sale", step_member_points_after_the_sale),
    ("the online sale refunded", step_online_sale_refunded),
    ("the offline sale refunded", step_offline_sale_refunded),
    ("the member's points after the refund", step_member_points_after_the_refund),
    ("the shift handover's expected cash and orders of the day", step_shift_handover_main_path),
    ("a points good redeemed and seen in the redemption records", step_points_redemption),
    ("a sale refunded from the Refund tab", step_refund_tab_refund_paid),
    ("the narrow home screen", step_narrow_home_screen),
    ("the narrow goods list, cart and order record", step_narrow_goods_cart_and_orders),
    ("the narrow channel orders list", step_narrow_channel_orders),
    ("the narrow store switch", step_narrow_store_switch),
    ("the mobile refund edit page", step_narrow_refund_edit),
    ("the order history tab", step_order_history_tab),
    ("the reserved stock opened from the inventory report", step_reserved_stock_from_the_inventory_report),
    ("the channel orders list", step_channel_orders_list),
    ("the insufficient-stock dialog ends a checkout", step_insufficient_stock_ends_the_checkout),
    ("the points-changed dialog stops a redemption", step_points_changed_dialog),
    ("the mobile refund records", step_narrow_refund_records),
    ("the mobile refund paid", step_narrow_refund_paid),
    ("the pre-sale order", step_presale_order),
    ("the goods receiving list", step_goods_receiving_list),
    ("the program and the server restarted: the new shift and the refunds kept",
     step_restart_keeps_the_shift_and_the_refunds),
    ("the sign-in in French", step_french_chosen_at_sign_in),
    ("the Arabic member and receipt pages", step_arabic_member_and_receipt),
    ("11 sign out, sign in again to the ERP", step_sign_out_sign_in_to_erp),
    ("the ERP goods list", step_erp_goods_list),
    ("the ERP goods detail", step_erp_goods_detail),
    ("the ERP customer list", step_erp_customer_list),
    ("the ERP customer editor", step_erp_customer_editor),
    ("the ERP transfer list", step_erp_transfer_list),
    ("the ERP transfer detail", step_erp_transfer_detail),
    ("the ERP transfer receipt's new batch", step_erp_transfer_receipt_batch),
    ("the ERP sales order list", step_erp_sales_order_list),
    ("the ERP sales order detail", step_erp_sales_order_detail),
    ("the ERP delivery list", step_erp_delivery_list),
    ("the ERP invoice list", step_erp_invoice_list),
    ("the ERP delivery detail", step_erp_delivery_detail),
    ("the ERP customer location", step_erp_customer_location),
    ("the ERP invoice detail", step_erp_invoice_detail),
    ("the ERP sales order created", step_erp_sales_order_created),
    ("the ERP sales order's pickers", step_erp_sales_order_pickers),
    ("the ERP sales order edited", step_erp_sales_order_edited),
    ("the ERP transfer serial numbers", step_erp_transfer_serial_numbers),
    ("the ERP invoice edited", step_erp_invoice_edited),
    ("the ERP delivery created", step_erp_delivery_created),
    ("the ERP transfer created", step_erp_transfer_created),
    ("the ERP sales order scan", step_erp_sales_order_scan),
    ("the ERP transfer picker's sheets", step_erp_transfer_picker_sheets),
    ("the ERP transfer scan", step_erp_transfer_scan),
    ("the ERP transfer expenses", step_erp_transfer_expenses),
    ("the ERP visit custom form", step_erp_visit_custom_form),
    ("the ERP transfer expense list", step_erp_transfer_expense_list),
    ("the ERP transfer serial scan", step_erp_transfer_serial_scan),
    ("the ERP customer group and sales tax sheets", step_erp_customer_group_and_sales_tax),
    ("12 quit", step_quit),
]


# Steps every run takes, whatever --only keeps: the start, the sign-ins and the quit.
FRAME_STEPS = ("1 cold start", "1 sign-in", "2 enterprise, company and store", "2 the dashboard shown",
               "11 sign out, sign in again to the ERP", "12 quit")


def feature_steps():
    """The STEPS of every module in tests/e2e/features, in file-name order, each with the name of the
    step of this file it runs before (the quit's unless the module names another in RUN_BEFORE)."""
    sys.modules.setdefault("pavu_e2e", sys.modules[__name__])
    steps = []
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "features")
    for path in sorted(glob.glob(os.path.join(folder, "*.py"))):
        name = "e2e_feature_" + os.path.splitext(os.path.basename(path))[0]
        spec = importlib.util.spec_from_file_location(name, path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        before = getattr(module, "RUN_BEFORE", STEPS[-1][0])
        for step in module.STEPS:
            # (name, step) runs before the module's RUN_BEFORE, (name, step, before) before its own
            own = step[2] if len(step) > 2 else before
            if own not in (step_name for step_name, _ in STEPS):
                raise StepFailed(f"{path} runs before {own!r}, which is no step")
            steps.append((tuple(step[:2]), own))
    return steps


def all_steps(only=None):
    placed = feature_steps()
    steps = []
    for name, step in STEPS:
        steps.extend(feature for feature, before in placed if before == name)
        steps.append((name, step))
    if only:
        kept = re.compile(only)
        steps = [(name, step) for name, step in steps if name in FRAME_STEPS or kept.search(name)]
    return steps


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--out")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    parser.add_argument("--dump", action="store_true", help="write the tree after each step")
    parser.add_argument("--stop-after", help="end the run after the step of this name")
    parser.add_argument("--only", help="run only the steps whose names match this pattern, with the "
                                       "start, the sign-ins and the quit")
    parser.add_argument("--audit-list", action="store_true",
                        help="list the accessibility audit's faults in the output folder instead of failing on them")
    args = parser.parse_args()
    out = args.out or os.path.join(args.build, "Testing", "e2e")
    os.makedirs(out, exist_ok=True)

    environment = Environment(os.path.abspath(args.build), os.path.abspath(args.source), out)
    run = Run(environment)
    failed = None
    try:
        environment.start()
        # the AT-SPI client of this process talks on the test's own session bus and display
        os.environ.update(environment.env)
        steps_started = time.monotonic()
        for name, step in all_steps(args.only):
            started = time.monotonic()
            walk_cost.walks = walk_cost.nodes = 0
            run.step = name
            # a feature module's steps list what the audit finds; this file's own steps fail on it
            run.audit_fails = not args.audit_list and step.__module__ == __name__
            try:
                step(run)
            except Exception as error:
                failed = name
                shot = environment.screenshot("failed-" + re.sub(r"\W+", "-", name))
                if run.app is not None and args.dump and not _program_ended():
                    run.dump(os.path.join(out, "failed-tree.txt"))
                print(f"FAILED step '{name}': {error}\nscreenshot: {shot}", file=sys.stderr)
                if run.program is not None and run.program.poll() is not None and run.program.returncode < 0:
                    print_crash_backtrace(run.program.args[0], run.program.pid, os.getcwd(), out)
                if not isinstance(error, StepFailed):
                    traceback.print_exc()
                break
            try:
                audit_screen(run, name)
            except StepFailed as error:
                failed = name
                if args.dump:
                    run.dump(os.path.join(out, "failed-tree.txt"))
                print(f"FAILED step '{name}': {error}", file=sys.stderr)
                break
            print(f"step '{name}' passed in {time.monotonic() - started:.1f} s ({walk_cost})",
                  flush=True)
            if run.program is not None and run.program.poll() is None:
                environment.screenshot("step-" + re.sub(r"\W+", "-", name))
            if args.dump and run.program and run.program.poll() is None:
                run.dump(os.path.join(out, "tree-" + re.sub(r"\W+", "-", name) + ".txt"))
            if name == args.stop_after:
                break
        print(f"steps {'stopped' if failed else 'passed'} after {time.monotonic() - steps_started:.1f} s",
              flush=True)
        # a whole run names the known faults it met on no screen: mended, to strike from the list
        if not failed and not args.only and not args.stop_after:
            gone = stale_audit_faults(run)
            if gone:
                print("known accessibility faults that no screen shows any more, to strike from "
                      "KNOWN_AUDIT_FAULTS: " + "; ".join(gone), flush=True)
        with open(os.path.join(out, "audit.txt"), "w") as listing:
            for fault, screen in sorted(run.audit_findings.items(), key=lambda pair: pair[1]):
                listing.write(f"{screen}: {fault} ({run.audit_details.get(fault, '')})\n")
        with open(os.path.join(out, "audit-table.txt"), "w") as table:
            table.write(f"{'screen':60} controls  under {MIN_CONTROL_SIZE} px  duplicate names\n")
            for screen, counts in run.audit_table.items():
                table.write(f"{screen[:60]:60} {counts.get('controls', 0):8}  {counts.get('small', 0):11}  "
                            f"{counts.get('twice', 0):15}\n")
    finally:
        if run.program is not None and run.program.poll() is None:
            run.program.send_signal(signal.SIGTERM)
            try:
                run.program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                run.program.kill()
        environment.stop(keep=args.keep)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
