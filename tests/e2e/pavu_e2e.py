#!/usr/bin/python3
"""The assembled program, driven as a person with a screen reader would drive it.

Starts the installed dist/PavuPOS as scripts/run does, against tools/devserver with the shipped seed
on a free loopback port, with a fresh data folder and a printer stand-in, under Xvfb with its own
D-Bus session and AT-SPI bus; then runs the named steps below through the accessibility interface
only. A failing step stops the run with its name and a screenshot in the output folder; each passed
step leaves a screenshot there too.

    pavu_e2e.py --build BUILD_DIR --source SOURCE_DIR [--out DIR] [--keep] [--dump]

Adding a step: write `def step_x(run: Run)` and put it in STEPS, in order.
"""

import argparse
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

# The seeded account, as scripts/run prints it (the devserver takes any password).
ACCOUNT_EMAIL = "cashier01@duka.ke"
ACCOUNT_PASSWORD = "pavu1234"


class StepFailed(Exception):
    pass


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
    last_error = None
    while True:
        if while_running and (ended := _program_ended()):
            raise StepFailed(f"{ended} while waiting for {what}")
        try:
            answer = condition()
            if answer:
                if os.environ.get("PAVU_E2E_TRACE"):
                    print(f"  {what}: {time.monotonic() - deadline + (cap or WAIT_CAP_S):.1f} s", flush=True)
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
        self._devserver()

    def _folders(self):
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700)
        self.printed = os.path.join(self.root, "printed")
        os.makedirs(self.printed)
        # the printer stand-in: `lp` that keeps each job's bytes in a file
        self.lp = os.path.join(self.root, "lp")
        with open(self.lp, "w") as script:
            script.write('#!/bin/sh\ncat > "%s/job-$$-$(date +%%s%%N).bin"\necho "request id is stand-in-$$"\n'
                         % self.printed)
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
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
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

    def _devserver(self):
        server = self._spawn([os.path.join(self.build, "tools", "devserver", "devserver"), "--port", "0",
                              "--seed", os.path.join(self.source, "tools", "devserver", "seed")],
                             stdout=subprocess.PIPE, text=True)
        line = server.stdout.readline()
        match = re.search(r"http://127\.0\.0\.1:(\d+)", line)
        if not match:
            raise StepFailed(f"devserver did not start: {line!r}")
        self.origin = match.group(0)
        self.env["PAVU_API_BASE_URL"] = self.origin + "/api"
        self.env["PAVU_GATEWAY_URL"] = self.origin
        self.env["PAVU_STATIC_URL"] = self.origin

    def program_environment(self):
        env = dict(os.environ)
        env.update(self.env)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"})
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


class Run:
    """The program under test and what the steps share."""

    def __init__(self, environment):
        self.environment = environment
        self.program = None
        self.app = None

    # --- the program

    def start_program(self):
        # the way scripts/run starts it: the installed program, from the installed folder's parent
        dist = os.path.join(self.environment.build, "dist")
        log = open(os.path.join(self.environment.out, "program.log"), "ab")
        self.program = subprocess.Popen([os.path.join(dist, "PavuPOS")], env=self.environment.program_environment(),
                                        stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                                        preexec_fn=_end_with_parent)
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

    def wait_exit(self):
        wait_for("the program to end", lambda: self.program.poll() is not None, while_running=False)
        return self.program.returncode

    # --- the accessibility tree

    def nodes(self, root=None):
        """Every showing node under `root` (the program), depth first."""
        import pyatspi
        stack = [root or self.app]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            yield node
            for index in range(node.childCount - 1, -1, -1):
                child = node.getChildAtIndex(index)
                if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
                    stack.append(child)

    def find(self, name, role=None, root=None):
        for node in self.nodes(root):
            if node.name == name and (role is None or node.getRole() == role):
                return node
        return None

    def find_matching(self, predicate, root=None):
        return [node for node in self.nodes(root) if predicate(node)]

    def wait_node(self, name, role=None, enabled=False):
        import pyatspi

        def ready():
            node = self.find(name, role)
            if node is None:
                return None
            if enabled and not node.getState().contains(pyatspi.STATE_ENABLED):
                return None
            return node

        what = f"a {_role_name(role)} named {name!r}" + (" to be enabled" if enabled else "")
        return wait_for(what, ready)

    def wait_any(self, names):
        """The first of `names` that shows."""
        wanted = set(names)
        return wait_for(f"one of {sorted(wanted)}",
                        lambda: next((n.name for n in self.nodes() if n.name in wanted), None))

    def wait_gone(self, name, role=None):
        wait_for(f"{name!r} to go away", lambda: self.find(name, role) is None)

    def press(self, name, role=None):
        import pyatspi
        node = self.wait_node(name, pyatspi.ROLE_PUSH_BUTTON if role is None else role, enabled=True)
        return self._do_press(node, repr(name))

    def _do_press(self, node, what):
        action = node.queryAction()
        for index in range(action.nActions):
            if action.getName(index).lower() in ("press", "click", "toggle"):
                action.doAction(index)
                return node
        raise StepFailed(f"{what} has no press action (actions: "
                         f"{[action.getName(i) for i in range(action.nActions)]})")

    def press_in(self, title, name, role=None):
        """Presses `name` in the dialog (or panel) that shows the label `title`: a dialog closed a moment
        ago may still show a control of the same name."""
        import pyatspi
        role = pyatspi.ROLE_PUSH_BUTTON if role is None else role

        def is_title(node):
            # a button's own label is no title
            return (node.name == title and node.getRole() == pyatspi.ROLE_LABEL and
                    node.parent.getRole() != pyatspi.ROLE_PUSH_BUTTON)

        def inside():
            for label in self.find_matching(is_title):
                scope = label.parent
                for _ in range(6):  # a dialog's controls sit a few levels above its title
                    if scope is None:
                        break
                    node = self.find(name, role, root=scope)
                    if node is not None and node.getState().contains(pyatspi.STATE_ENABLED):
                        return node
                    scope = scope.parent
            return None

        node = wait_for(f"{name!r} in {title!r}", inside)
        return self._do_press(node, f"{name!r} in {title!r}")

    def press_where(self, what, predicate):
        import pyatspi
        node = wait_for(what, lambda: next(iter(self.find_matching(
            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and predicate(n))), None))
        return self._do_press(node, what)

    def type_into(self, name, text):
        # a text box, or a password box: whatever of that name takes editable text
        node = wait_for(f"a text box named {name!r}",
                        lambda: next((n for n in self.find_matching(lambda n: n.name == name) if _editable(n)), None))
        if not node.queryEditableText().setTextContents(text):
            raise StepFailed(f"{name!r} refused the text")
        return node

    def dump(self, path):
        """The showing tree as text, for whoever writes the next step."""
        with open(path, "w") as out:
            def walk(node, depth):
                try:  # the tree changes under us: a node gone since its parent listed it is left out
                    line = f"[{node.getRoleName()}] {node.name!r}"
                    children = [node.getChildAtIndex(index) for index in range(node.childCount)]
                except Exception:
                    return
                out.write("  " * depth + line + "\n")
                for child in children:
                    if child is not None:
                        walk(child, depth + 1)
            walk(self.app, 0)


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
    sign_in(run)
    run.wait_node("Select Your Enterprise")


def step_enterprise_company_and_store(run):
    enterprise, company, store = seed_choice(run)
    run.press(enterprise)
    run.press("Continue")
    # a single company or store is chosen by the program itself
    while True:
        page = run.wait_any(["Select Your Company", "Select Your Store", DASHBOARD_MARK])
        if page == DASHBOARD_MARK:
            return
        if page == "Select Your Company":
            run.press(company)
        elif run.find(store) is None:  # a store already chosen shows in its picker
            run.press_where("the store picker", lambda n: n.name.startswith("Store Name"))
            run.press(store)
        run.press("Continue")
        run.wait_gone(page)


def step_dashboard_shown(run):
    run.wait_node(DASHBOARD_MARK)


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
        lambda n: n.name.startswith(SEEDED_GOODS)))


# The best-selling goods item of the shipped seed, first in the grid; its cell name begins so.
SEEDED_GOODS = "Sugar 1 kg #99"


# A goods item with one published unit: a tap puts it straight into the cart.
SINGLE_SKU_GOODS = "Rice 2 kg #98"
# The "Small" of "Dark chocolate 100 g #95".
SCANNED_BARCODE = "600100070188"
SCANNED_GOODS = "Dark chocolate 100 g #95"


def cart_line(run, goods):
    """The cart line of `goods` (its shown texts), or None; grid cells hold no quantity mark."""
    import pyatspi
    return next((n.name for n in run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.startswith(goods) and " x" in n.name)), None)


def checked(node):
    import pyatspi
    return node is not None and node.getState().contains(pyatspi.STATE_CHECKED)


def step_goods_into_cart(run):
    """A grid tap, a scanned barcode, a specification chosen, a line's quantity and price changed."""
    import pyatspi
    run.press(SINGLE_SKU_GOODS)
    wait_for("the tapped goods in the cart", lambda: cart_line(run, SINGLE_SKU_GOODS))
    run.scan(SCANNED_BARCODE)
    wait_for("the scanned goods in the cart", lambda: cart_line(run, SCANNED_GOODS))
    run.press(SEEDED_GOODS)
    wait_for("the chooser's first choice", lambda: checked(run.find("Small", pyatspi.ROLE_CHECK_BOX)))
    run.press("Large", pyatspi.ROLE_CHECK_BOX)
    wait_for("'Large' chosen", lambda: checked(run.find("Large", pyatspi.ROLE_CHECK_BOX)))
    run.press("box", pyatspi.ROLE_CHECK_BOX)
    wait_for("'box' chosen", lambda: checked(run.find("box", pyatspi.ROLE_CHECK_BOX)))
    run.press_in("Select Product", "Confirm")
    wait_for("the chosen specification in the cart", lambda: "Large" in (cart_line(run, SEEDED_GOODS) or ""))
    run.press_where("the chosen line", lambda n: n.name.startswith(SEEDED_GOODS) and "Large" in n.name)
    run.press("Change Quantity")
    run.type_into("QTY", "3")
    run.press_in("Change Quantity", "Confirm")
    wait_for("the new quantity on the line", lambda: " x3 " in (cart_line(run, SEEDED_GOODS) or ""))
    run.press("Change Price")
    run.type_into("Modified Unit Price", "6450")
    run.press_in("Change Price", "Confirm")
    wait_for("the new price on the line", lambda: "19,350.00" in (cart_line(run, SEEDED_GOODS) or ""))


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
    wait_for("the tapped goods in the cart", lambda: cart_line(run, SINGLE_SKU_GOODS))
    run.press_where("the line", lambda n: n.name.startswith(SINGLE_SKU_GOODS) and " x" in n.name)
    press_beside(run, "Change Quantity", "Promotion")
    run.press("Buy It Price Drop")
    run.press_in("Promotion", "Confirm")
    wait_for("the price drop on the line", lambda: "499/piece" in (cart_line(run, SINGLE_SKU_GOODS) or ""))


def step_onboarding_assistant(run):
    """A new user's assistant (the seed's tree): the download started the retail flow, the panel shows it."""
    run.press("Nembi Assistant")
    run.wait_node("Start the Retail Flow")
    run.wait_node("Your first sale")
    run.wait_node("Skip")
    run.wait_node("Choose products")
    wait_for("the assistant's first message typed out", lambda: run.find("Choose the goods"))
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


def step_member_chosen(run):
    """The seeded member found by phone and chosen for the sale."""
    press_last(run, "Customer")
    run.type_into("Name/Phone", MEMBER_PHONE)
    run.press_in("Select Customer", "Search")
    run.press_in("Select Customer", MEMBER)
    run.wait_node("Name: " + MEMBER)


def step_sign_out_sign_in_again_and_quit(run):
    run.press("Sign Out")
    run.press("Confirm")
    sign_in(run)
    step_enterprise_company_and_store(run)
    step_dashboard_shown(run)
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
    ("5 goods into the cart", step_goods_into_cart),
    ("6 a member chosen", step_member_chosen),
    # 6 the promotion, a coupon and points; 7-8 settlement and receipt; 9-10 an offline sale and its upload
    ("a promotion chosen for a cart line", step_promotion_chosen_for_a_cart_line),
    ("the onboarding assistant's panel", step_onboarding_assistant),
    ("11 sign out, sign in again, quit", step_sign_out_sign_in_again_and_quit),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--out")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    parser.add_argument("--dump", action="store_true", help="write the tree after each step")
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
        for name, step in STEPS:
            started = time.monotonic()
            try:
                step(run)
            except Exception as error:
                failed = name
                shot = environment.screenshot("failed-" + re.sub(r"\W+", "-", name))
                if run.app is not None and args.dump and not _program_ended():
                    run.dump(os.path.join(out, "failed-tree.txt"))
                print(f"FAILED step '{name}': {error}\nscreenshot: {shot}", file=sys.stderr)
                if not isinstance(error, StepFailed):
                    traceback.print_exc()
                break
            print(f"step '{name}' passed in {time.monotonic() - started:.1f} s", flush=True)
            if run.program is not None and run.program.poll() is None:
                environment.screenshot("step-" + re.sub(r"\W+", "-", name))
            if args.dump and run.program and run.program.poll() is None:
                run.dump(os.path.join(out, "tree-" + re.sub(r"\W+", "-", name) + ".txt"))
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
