"""A cashier's sale made with the keyboard alone, as a person without a mouse or a reader makes it: the
goods scanned, Ctrl+D taking back a wrong scan, the member and the salesperson chosen from their lists
by Down and Enter, Ctrl+Enter to the settlement, cash by Enter, Ctrl+P for the receipt; its refund; the
shift handed over and the next one opened; at the ERP (its own step, before the quit) a sales order and
its delivery. After every dialog a control has the focus, and a dialog its shortcut opened gives it back
to the shortcut's button; the settlement opens on its first payment method, the delivery editor on a field. Each step counts its key presses (a scan
counts as one) and prints them for the closing note."""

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
        for tabs in range(TAB_ROUND_LIMIT):
            node = focused_node(self.run)
            if node is not None and matches(node):
                print(f"  {tabs} Tab(s) to {what}", flush=True)
                return node
            self.keys("Tab")
            deadline = time.monotonic() + TAB_TURN_S
            while time.monotonic() < deadline:
                node = focused_node(self.run)
                if node is not None and matches(node):
                    print(f"  {tabs + 1} Tab(s) to {what}", flush=True)
                    return node
                time.sleep(POLL_S)
        raise StepFailed(f"Tab never reached {what} in {TAB_ROUND_LIMIT} presses")

    def down_into(self, what, matches):
        """Down from a search field into its results: whether a control that `matches` took the focus."""
        self.keys("Down")
        deadline = time.monotonic() + TAB_TURN_S * 4
        while time.monotonic() < deadline:
            node = focused_node(self.run)
            if node is not None and matches(node):
                print(f"  Down went into {what}", flush=True)
                return True
            time.sleep(POLL_S)
        return False

    def focus_kept(self, after):
        """A control has the focus after a dialog closed (or a page opened)."""
        node = wait_for(f"a focused control after {after}", lambda: focused_node(self.run))
        print(f"  after {after}: the focus on {node.name!r} ({node.getRoleName()})", flush=True)
        return node

    def done(self, name):
        PRESSES[name] = self.count
        print(f"  key presses for {name}: {self.count}", flush=True)


def back_on(opener, node):
    """A dialog a shortcut opened gives the keyboard back to the button the shortcut stands for."""
    if node.name != opener:
        raise StepFailed(f"the focus went to {node.name!r} ({node.getRoleName()}), not back to {opener!r}")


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
    back_on("Add Customer", p.focus_kept("Select Customer"))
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
    back_on("Sales Person", p.focus_kept("Select Employee"))
    p.done("salesperson from Select Employee")

    p = Presses(run, "pay")
    p.chord("Control_L", "Return")
    run.wait_node("Amount to Pay")
    opened_on = wait_for("the settlement's first payment method with the focus", lambda: (
        lambda n: n if n is not None and n.name == "Cash" else None)(focused_node(run)))
    print(f"  after the settlement opened: the focus on {opened_on.name!r} ({opened_on.getRoleName()})", flush=True)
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
    opened_on = p.focus_kept("the Refund tab opened")
    is_row = lambda n: n.getRole() == pyatspi.ROLE_TABLE_CELL
    if not (opened_on.getRole() == pyatspi.ROLE_TEXT and p.down_into("the refund list's first row", is_row)):
        p.tab_to("a row of the refund list", is_row)
        p.keys("Home")
    p.keys("Return")  # the newest sale heads the list
    # Enter on the row gives the keyboard to the chosen order's Refund
    refund = wait_for("the chosen order's Refund with the focus", lambda: (
        lambda n: n if n is not None and is_refund_action(n) else None)(focused_node(run)))
    print(f"  after Enter on the row: the focus on {refund.name!r} ({refund.getRoleName()})", flush=True)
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


def typed_in(field, text):
    return lambda: field.queryText().getText(0, -1) == text


def step_keyboard_shift_handover(run):
    """The shift handed over by keys: the top bar's Shift Handover, the counted cash and the reason typed,
    Submit, then Open Shift for the next one; a control has the focus after each."""
    import pyatspi
    p = Presses(run, "shift")
    p.tab_to("the top bar's Shift Handover", lambda n: n.name.startswith("Shift Handover")
             and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    p.keys("Return")
    run.wait_node("Live Ledger Overview", pyatspi.ROLE_LABEL)
    p.focus_kept("the shift opened")
    cash = p.tab_to("Actual Cash in Drawer", lambda n: n.name == "Actual Cash in Drawer"
                    and n.getRole() == pyatspi.ROLE_TEXT)
    p.type("1")
    wait_for("the counted cash typed", typed_in(cash, "1"))
    # the box or the surface its text is on, which a reader meets as the focused node
    p.tab_to("Variance Reason", named("Variance Reason"))
    reason = run.find("Variance Reason", pyatspi.ROLE_TEXT)
    p.type("by keys")
    wait_for("the reason typed", typed_in(reason, "by keys"))
    p.tab_to("Submit Shift Handover", named("Submit Shift Handover"))
    p.keys("Return")
    run.wait_node("Open Shift")
    p.focus_kept("the handover")
    p.tab_to("Open Shift", lambda n: n.name == "Open Shift" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    p.keys("Return")
    run.wait_node("Live Ledger Overview", pyatspi.ROLE_LABEL)
    wait_for("the new shift at 0 orders", lambda: run.find_matching(
        lambda n: n.name.startswith("Order Qty ") and n.name.endswith(" 0"), first=True))
    p.focus_kept("the new shift opened")
    p.done("shift handover and a new shift by keys")
    print("  key presses per step: " + ", ".join(f"{k} {v}" for k, v in PRESSES.items()), flush=True)
    p = Presses(run, "back")
    p.tab_to("the dashboard's 'Dashboard' tab", lambda n: n.name == "Dashboard" and is_dashboard_tab(run, n))
    p.keys("Return")


def sales_order_keys():
    """The sales order by keyboard's own steps (tests/e2e/features/keyboard_sales_order.py)."""
    import importlib.util
    import os
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "keyboard_sales_order.py")
    spec = importlib.util.spec_from_file_location("keyboard_day_sales_order", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class Counted:
    """Every key the run presses or types while it is open counts into `presses`."""

    def __init__(self, run, presses):
        self.run, self.presses = run, presses

    def __enter__(self):
        presses, keys = self.presses, self.run.keys

        def counted_keys(*names, **options):  # typing goes through it too, a key a character
            presses.count += len(names)
            return keys(*names, **options)
        self.run.keys = counted_keys
        return self

    def __exit__(self, *_):
        del self.run.keys


def step_keyboard_erp_order_and_delivery(run):
    """The ERP's sales order by keys (as keyboard_sales_order.py makes it), then its delivery by keys: the
    Sales list searched by the order's number, Down into the list and Enter, Approve where the order
    waits for it, Create Delivery, the customer's required field, Save; the server keeps the order's
    line shipped. The presses of each are counted."""
    import json
    import pyatspi
    order = sales_order_keys()
    before = order.kept_orders(run)
    p = Presses(run, "erp order")
    with Counted(run, p):
        order.step_keyboard_sales_order(run)
    made = [row for id, row in order.kept_orders(run).items() if id not in before]
    if len(made) != 1:
        raise StepFailed(f"the server keeps {len(made)} new orders, not one")
    number, kept_id = made[0]["number"], made[0]["id"]
    p.focus_kept("the sales order saved, its sheets, calendar and picker closed")
    p.done("ERP sales order")

    p = Presses(run, "erp delivery")
    with Counted(run, p):
        order.erp_tab_by_keyboard(run, "Sales")
        order.enter_on(run, "Filter", order.button("Filter"))
        order.enter_on(run, "the filter's Reset", order.button("Reset"))
        order.enter_on(run, "the filter's Confirm", order.button("Confirm"))
        run.wait_gone("Reset", pyatspi.ROLE_PUSH_BUTTON)
        p.focus_kept("the Sales filter")
        order.type_in(run, "the Sales search", lambda n: n.name == "Doc No./Items/Notes", number)
        rows = lambda: [n for n in run.find_matching(
            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and order.CUSTOMER in n.name and order.showing(n))]
        wait_for(f"the order {number} listed alone", lambda: len(rows()) == 1)
        on_row = lambda: (lambda n: n is not None and order.CUSTOMER in n.name)(focused_node(run))
        for _ in range(3):  # a row the list drew again as the search answered drops the focus
            run.keys("Down")  # from the search into the list's first row
            deadline = time.monotonic() + 3
            while time.monotonic() < deadline and not on_row():
                time.sleep(POLL_S)
            if on_row():
                break
        wait_for("a row of the list with the focus", on_row)
        run.keys("Return")
        run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
        p.focus_kept("the order opened")
        if wait_for("Approve or Create Delivery", lambda: run.find("Approve", pyatspi.ROLE_PUSH_BUTTON)
                    or run.find("Create Delivery", pyatspi.ROLE_PUSH_BUTTON)).name == "Approve":
            order.enter_on(run, "Approve", order.button("Approve"))
            asked = wait_for("the approval or its credit question", lambda: run.find(
                "Proceed", pyatspi.ROLE_PUSH_BUTTON) or run.find("Create Delivery", pyatspi.ROLE_PUSH_BUTTON))
            if asked.name == "Proceed":  # the seed's customer is past its credit limit
                p.focus_kept("the credit question opened")
                order.enter_on(run, "Proceed", order.button("Proceed"))
            run.wait_node("Create Delivery", pyatspi.ROLE_PUSH_BUTTON)
            p.focus_kept("the approval")
        order.enter_on(run, "Create Delivery", order.button("Create Delivery"))
        run.wait_node(order.GOODS, pyatspi.ROLE_LABEL)
        field = wait_for("a field of the delivery editor with the focus, not its way back", lambda: (
            lambda n: n if n is not None and n.name != "Back" else None)(focused_node(run)))
        print(f"  after the delivery editor opened: the focus on {field.name!r} ({field.getRoleName()})", flush=True)
        order.type_in(run, "KRA PIN", lambda n: n.name == "KRA PIN", "P051234568X")
        order.save_by_keyboard(run)
        run.wait_node("Delivery Details", pyatspi.ROLE_LABEL)
        p.focus_kept("the delivery saved")
        lines = run.environment.dev_get(f"/api/business/saleOrder/info?id={kept_id}")["info"]
        shipped = [order.amount(line.get("outWarehouseNums")) for line in lines]
        if shipped != [order.QUANTITY]:
            raise StepFailed(f"the server keeps the order's lines shipped {shipped}, not [{order.QUANTITY}]")
        print(f"  the order {number} delivered: {json.dumps(shipped)} shipped (kept by the server)", flush=True)
        order.enter_on(run, "the delivery's Back", order.button("Back"))
        run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
        order.enter_on(run, "the order's Back", order.button("Back"))
        run.wait_gone("Sales Order Detail", pyatspi.ROLE_LABEL)
        order.type_in(run, "the Sales search", lambda n: n.name == "Doc No./Items/Notes", "")
        order.erp_tab_by_keyboard(run, "Home")
    p.done("ERP delivery of the order")
    print("  key presses per step: " + ", ".join(f"{k} {v}" for k, v in PRESSES.items()), flush=True)


STEPS = [
    ("keyboard day: a sale with a member and a salesperson by keys", step_keyboard_sale),
    ("keyboard day: its refund by keys", step_keyboard_refund),
    ("keyboard day: the shift handed over by keys", step_keyboard_shift_handover),
    ("keyboard day: an ERP sales order and its delivery by keys", step_keyboard_erp_order_and_delivery,
     "12 quit"),
]
