"""A cashier's sale made with the keyboard alone, as a person without a mouse or a reader makes it: the
goods scanned, Ctrl+D taking back a wrong scan, the member and the salesperson chosen from their lists
by Down and Enter, Ctrl+Enter to the settlement, cash by Enter, Ctrl+P for the receipt. After every
dialog a control has the focus. Each step counts its key presses (a scan counts as one) and prints them
for the closing note."""

import time

from pavu_e2e import (MEMBER, MEMBER_PHONE, RETURN_SAVE_PATH, SALES_PERSON, SCANNED_BARCODE, SCANNED_GOODS,
                      SINGLE_SKU_BARCODE, SINGLE_SKU_GOODS, TAB_ROUND_LIMIT, TAB_TURN_S, POLL_S, StepFailed, cart_line,
                      cart_line_shown, is_dashboard_tab, is_refund_action, wait_for)

RUN_BEFORE = "11 sign out, sign in again to the ERP"

# Presses per step, printed at the end of each step and kept for the closing note.
PRESSES = {}


def chord(run, *names):
    """Holds every key but the last, presses the last, and lets them go: Control_L + d."""
    from Xlib import X, XK, display
    from Xlib.ext import xtest
    screen = display.Display(run.environment.display)
    try:
        windows = run._shown_windows(screen)
        if not windows:
            raise StepFailed("no shown PavuPOS window to type into")
        if not any(screen.get_input_focus().focus == window for window in windows):
            windows[0].set_input_focus(X.RevertToParent, X.CurrentTime)
            screen.sync()
        codes = [screen.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
        if not all(codes):
            raise StepFailed(f"no key code for one of {names}")
        for code in codes:
            xtest.fake_input(screen, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(screen, X.KeyRelease, code)
        screen.sync()
    finally:
        screen.close()


def focused_node(run):
    """The innermost shown control with the focus: a table's current cell rather than the table."""
    import pyatspi
    found = run.find_matching(lambda n: n.getState().contains(pyatspi.STATE_FOCUSED)
                              and n.getState().contains(pyatspi.STATE_SHOWING))
    return found[-1] if found else None


class Presses:
    """The key presses of one step, counted as they are made."""

    def __init__(self, run, step):
        self.run, self.step, self.count = run, step, 0

    def keys(self, *names):
        self.run.keys(*names)
        self.count += len(names)

    def chord(self, *names):
        chord(self.run, *names)
        self.count += 1

    def type(self, text):
        self.run.type_keys(text)
        self.count += len(text)

    def scan(self, code):
        self.run.scan(code)
        self.count += 1

    def tab_to(self, what, matches):
        """Tab until a shown, focusable control that `matches` has the focus."""
        import pyatspi
        for _ in range(TAB_ROUND_LIMIT):
            node = focused_node(self.run)
            if node is not None and matches(node):
                return node
            self.keys("Tab")
            deadline = time.monotonic() + TAB_TURN_S
            while time.monotonic() < deadline:
                node = focused_node(self.run)
                if node is not None and matches(node):
                    return node
                time.sleep(POLL_S)
        raise StepFailed(f"Tab never reached {what} in {TAB_ROUND_LIMIT} presses")

    def focus_kept(self, after):
        """A control has the focus after a dialog closed (or a page opened)."""
        node = wait_for(f"a focused control after {after}", lambda: focused_node(self.run))
        print(f"  after {after}: the focus on {node.name!r} ({node.getRoleName()})", flush=True)
        return node

    def done(self, name):
        PRESSES[name] = self.count
        print(f"  key presses for {name}: {self.count}", flush=True)


def named(name):
    return lambda n: n.name == name


def step_keyboard_sale(run):
    """The sale by keys: a wrong scan taken back with Ctrl+D, the member found by phone and chosen with
    Down and Enter, the salesperson chosen from Select Employee the same way, Ctrl+Enter to the
    settlement, cash and Enter to pay, Ctrl+P to print, Go Back."""
    import pyatspi
    p = Presses(run, "sale")
    p.scan(SCANNED_BARCODE)
    wait_for("the scanned goods in the cart", lambda: cart_line_shown(run, SCANNED_GOODS))
    p.chord("Control_L", "d")
    wait_for("the wrong scan taken back by Ctrl+D", lambda: cart_line(run, SCANNED_GOODS) is None)
    p.scan(SINGLE_SKU_BARCODE)
    wait_for("the scanned goods in the cart", lambda: cart_line_shown(run, SINGLE_SKU_GOODS))
    p.done("goods: two scans and Ctrl+D")

    p = Presses(run, "member")
    p.chord("Control_L", "m")
    field = wait_for("the member search with the focus", lambda: (lambda n: n if n is not None and n.name == "Name/Phone" else None)(focused_node(run)))
    p.type(MEMBER_PHONE)
    p.keys("Return")
    wait_for(f"{MEMBER!r} found", lambda: run.find_matching(lambda n: n.name.startswith(MEMBER), first=True))
    p.keys("Down")
    p.tab_to(MEMBER, lambda n: n.name.startswith(MEMBER) or n.getRole() == pyatspi.ROLE_TABLE_CELL)
    p.keys("Return")
    run.wait_node("Name: " + MEMBER)
    p.focus_kept("Select Customer")
    p.done("member by phone")

    p = Presses(run, "salesperson")
    p.chord("Control_L", "e")
    wait_for(f"{SALES_PERSON!r} in the list", lambda: run.find(SALES_PERSON, pyatspi.ROLE_TABLE_CELL))
    p.focus_kept("Select Employee opened")
    p.keys("Down")  # from the search field into its results
    cell = wait_for("a row with the focus", lambda: (lambda n: n if n is not None and n.getRole() == pyatspi.ROLE_TABLE_CELL else None)(focused_node(run)))
    wanted = run.find(SALES_PERSON, pyatspi.ROLE_TABLE_CELL)
    row_top = lambda c: c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y
    for _ in range(30):
        if cell.name == SALES_PERSON or row_top(cell) == row_top(wanted):
            break
        p.keys("Down")
        cell = wait_for("the row the keyboard is on", lambda: (lambda n: n if n is not None and n.getRole() == pyatspi.ROLE_TABLE_CELL else None)(focused_node(run)))
    else:
        raise StepFailed(f"Down never reached {SALES_PERSON!r}")
    p.keys("Return")
    run.wait_node("Salesperson: " + SALES_PERSON)
    p.focus_kept("Select Employee")
    p.done("salesperson from Select Employee")

    p = Presses(run, "pay")
    p.chord("Control_L", "Return")
    run.wait_node("Amount to Pay")
    p.focus_kept("the settlement opened")
    p.tab_to("Cash", lambda n: n.name == "Cash")
    p.keys("space")
    p.tab_to("the cash amount", lambda n: n.name == "Amount Cash")
    p.keys("Return")
    run.wait_node("Print Receipt")
    p.focus_kept("the payment")
    p.done("settlement: cash and Enter")

    p = Presses(run, "print")
    printed = len(run.environment.printed_jobs())
    p.chord("Control_L", "p")
    wait_for("the receipt printed by Ctrl+P", lambda: len(run.environment.printed_jobs()) > printed)
    p.tab_to("Go Back", named("Go Back"))
    p.keys("Return")
    wait_for("the sold cart cleared", lambda: cart_line(run, SINGLE_SKU_GOODS) is None)
    p.focus_kept("the sale")
    p.done("receipt by Ctrl+P, Go Back")
    print("  key presses per step: " + ", ".join(f"{k} {v}" for k, v in PRESSES.items()), flush=True)


def step_keyboard_refund(run):
    """The sale just made refunded by keys: the Refund tab, its list's newest row by Down and Enter, the
    order's Refund, cash and Enter, Go Back; the return order reaches the server."""
    import pyatspi
    saves = lambda: [r for r in run.environment.dev_get("/__dev/requests") if r["path"] == RETURN_SAVE_PATH]
    before = len(saves())
    p = Presses(run, "refund")
    p.tab_to("the dashboard's 'Refund' tab", lambda n: n.name == "Refund" and is_dashboard_tab(run, n))
    p.keys("Return")
    p.focus_kept("the Refund tab opened")
    p.tab_to("a row of the refund list", lambda n: n.getRole() == pyatspi.ROLE_TABLE_CELL)
    p.keys("Home", "Return")  # the newest sale heads the list
    p.tab_to("the order's Refund", is_refund_action)
    p.keys("Return")
    p.tab_to("Cash", lambda n: n.name == "Cash")
    p.keys("space")
    p.tab_to("the cash amount", lambda n: n.name == "Amount Cash")
    p.keys("Return")
    wait_for("the return order on the server", lambda: len(saves()) > before)
    p.tab_to("Go Back", named("Go Back"))
    p.keys("Return")
    p.focus_kept("the refund")
    p.done("refund from the list by keys")
    print("  key presses per step: " + ", ".join(f"{k} {v}" for k, v in PRESSES.items()), flush=True)
    p = Presses(run, "back")
    p.tab_to("the dashboard's 'Dashboard' tab", lambda n: n.name == "Dashboard" and is_dashboard_tab(run, n))
    p.keys("Return")


STEPS = [
    ("keyboard day: a sale with a member and a salesperson by keys", step_keyboard_sale),
    ("keyboard day: its refund by keys", step_keyboard_refund),
]
