"""A sales order made with the keyboard alone, as a person without a mouse or a reader makes it: Tab to
each control in turn, Enter or Space on it, Down from row to row of a list (the list is one Tab stop),
arrows in the calendar, the quantity and the customer's field typed key by key. Each picker opens on its cell and gives the keyboard back to it when it has chosen. The
dev server keeps the order with the customer, the warehouse, the date, the salesperson, the pickup, the
line and the total the editor showed."""

import datetime
import json
import re

from pavu_e2e import ERP_DASHBOARD_MARK, StepFailed, _editable, erp_tab_items, wait_for

CUSTOMER = "Baraka Hardware Ltd"
GOODS = "Cane Sugar"
# Not the editor's own choices: the seed's other warehouse and salesperson, a week from today, pickup.
WAREHOUSE = ("Mombasa Depot", 102)
SALESPERSON = ("Brian Mwangi", 89)
DAYS_AHEAD = 7
PICKUP = ("Pickup", 2)
QUANTITY = 3
MONEY = re.compile(r"^-?(KSh)?[\d,]+\.\d{2}$")
# A Tab's turn, and the most presses before a control must have been reached.
TAB_TURN_S = 0.3
TAB_LIMIT = 300


def amount(value):
    return round(float(re.sub(r"[^\d.\-]", "", str(value)) or 0), 2)


def showing(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_SHOWING)


TABS_WORTH_TELLING = 5  # the close ones go unsaid


def tab_until(run, what, matches, shown_only=True):
    """Presses Tab until a control that `matches` has the focus: of several of one name (a sheet's
    Confirm over its page's), Tab reaches only those of the open sheet. A control below the fold
    (`shown_only` False) is scrolled into view as Tab reaches it."""
    import time
    import pyatspi
    candidates = wait_for(f"{what} to tab to", lambda: run.find_matching(
        lambda n: matches(n) and (showing(n) or not shown_only) and n.getState().contains(pyatspi.STATE_FOCUSABLE)))
    for pressed in range(TAB_LIMIT):
        focused = next((n for n in candidates if n.getState().contains(pyatspi.STATE_FOCUSED)), None)
        if focused is not None:
            if pressed >= TABS_WORTH_TELLING:
                print(f"  {pressed} Tabs to {what}", flush=True)
            return focused
        run.keys("Tab")
        deadline = time.monotonic() + TAB_TURN_S
        while time.monotonic() < deadline:
            focused = next((n for n in candidates if n.getState().contains(pyatspi.STATE_FOCUSED)), None)
            if focused is not None:
                if pressed + 1 >= TABS_WORTH_TELLING:
                    print(f"  {pressed + 1} Tabs to {what}", flush=True)
                return focused
            time.sleep(0.05)
    raise StepFailed(f"Tab never reached {what} in {TAB_LIMIT} presses")


def focused_now(run):
    """The innermost shown control with the focus, or None."""
    import pyatspi
    found = run.find_matching(lambda n: n.getState().contains(pyatspi.STATE_FOCUSED) and showing(n))
    return found[-1] if found else None


def place_of(node):
    import pyatspi
    if node is None:
        return None
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return node.name, node.getRoleName(), box.x, box.y


def row_until(run, what, matches):
    """A row of a list of cards, which is one Tab stop: Down goes from row to row (from the list's
    search field into it); where Down moves nothing, Tab goes on towards the list."""
    import time
    for _ in range(TAB_LIMIT):
        node = focused_now(run)
        if node is not None and matches(node):
            return node
        before = place_of(node)
        run.keys("Down")
        deadline, moved = time.monotonic() + TAB_TURN_S, False
        while time.monotonic() < deadline and not moved:
            node = focused_now(run)
            if node is not None and matches(node):
                return node
            moved = place_of(node) != before
            if not moved:
                time.sleep(0.05)
        if not moved:
            run.keys("Tab")
    raise StepFailed(f"Down and Tab never reached {what} in {TAB_LIMIT} presses")


def choose_row(run, what, matches, key="Return"):
    row_until(run, what, lambda n: matches(n) and showing(n))
    run.keys(key)


def button(name):
    import pyatspi
    return lambda n: n.name == name and n.getRole() == pyatspi.ROLE_PUSH_BUTTON


def enter_on(run, what, matches, key="Return"):
    tab_until(run, what, matches)
    run.keys(key)


def erp_tab_by_keyboard(run, title):
    """The ERP tab `title` made current with Space on its entry."""
    import pyatspi
    item = lambda: next((n for n in erp_tab_items(run) if n.name == title), None)
    node = wait_for(f"the ERP tab {title!r}", item)
    if not node.getState().contains(pyatspi.STATE_CHECKED):
        tab_until(run, f"the ERP tab {title!r}", lambda n: n.name == title and n.getRole() == pyatspi.ROLE_CHECK_BOX)
        run.keys("space")
    wait_for(f"the ERP tab {title!r} to be current",
             lambda: (lambda n: n is not None and n.getState().contains(pyatspi.STATE_CHECKED))(item()))


def type_in(run, what, matches, text):
    """Tabs to the text field and types `text` over what it held."""
    field = tab_until(run, what, lambda n: matches(n) and _editable(n), shown_only=False)
    held = field.queryText().characterCount
    run.keys("End", *(["BackSpace"] * held))
    run.type_keys(text)
    wait_for(f"{what} to read {text!r}", lambda: field.queryText().getText(0, -1) == text)


def focused(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def cell_shows(run, title, text):
    """The editor's cell `title` shows `text` and has the keyboard back from its picker."""
    def back():
        cell = next((n for n in run.find_matching(button(title)) if showing(n)), None)
        return cell if cell is not None and cell.description == text and focused(cell) else None
    wait_for(f"the cell {title!r} to show {text!r} with the focus back on it", back)


def choose_in_sheet(run, title, choice):
    """Opens the cell `title`'s sheet with Enter, chooses `choice` there with Space."""
    enter_on(run, title, button(title))
    wait_for(f"{choice} in the sheet of {title}", lambda: run.find_matching(
        lambda n: button(choice)(n) and showing(n)))
    choose_row(run, f"the sheet's {choice}", button(choice), key="space")
    cell_shows(run, title, choice)


def choose_date_by_arrows(run):
    """Space on the date cell opens the calendar on the editor's day; the arrows go a week on, Enter picks."""
    import pyatspi
    before = wait_for("the date cell", lambda: next(
        (n.description for n in run.find_matching(button("Date")) if showing(n)), None))
    enter_on(run, "Date", button("Date"), key="space")
    tab_until(run, "the calendar's days", lambda n: n.getRole() == pyatspi.ROLE_TABLE)
    run.keys(*(["Right"] * DAYS_AHEAD), gap_s=0.05)
    run.keys("Return")
    run.wait_gone("Next month", pyatspi.ROLE_PUSH_BUTTON)
    after = wait_for("the date cell to change", lambda: next(
        (n.description for n in run.find_matching(button("Date")) if showing(n) and n.description != before),
        None))
    cell_shows(run, "Date", after)
    return datetime.date.today() + datetime.timedelta(days=DAYS_AHEAD)


def choose_pickup(run):
    """The delivery card's Pickup chip, below the fold until Tab reaches it, chosen with Space."""
    name = PICKUP[0]
    tab_until(run, name, button(name), shown_only=False)
    run.keys("space")
    wait_for(f"the {name} chip chosen", lambda: any(
        n.description == "selected" and focused(n) for n in run.find_matching(button(name))))


def labels(run):
    import pyatspi
    return [n.name for n in run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_LABEL)]


def shown_total(run):
    """The editor's total: the first amount after the label starting with "Total(", waited for."""
    def total():
        shown = labels(run)
        at = next((i for i, text in enumerate(shown) if text.startswith("Total(")), None)
        return None if at is None else next((t for t in shown[at + 1:] if MONEY.match(t)), None)
    return wait_for("the editor's total", total)


def kept_orders(run):
    rows = json.loads(run.environment.dev_post("/api/business/saleOrder/recordForApp", {
        "page": 1, "size": 50, "appSearchKeyword": CUSTOMER}))["info"]["data"]
    return {row["id"]: row for row in rows if row.get("id") is not None}


def save_by_keyboard(run):
    """Save, and the credit question's Proceed when the seed asks it; a refusal's toast fails the step."""
    import pyatspi
    enter_on(run, "Save", button("Save"))

    def outcome():
        for node in run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_ALERT):
            return node.name
        return "Proceed" if run.find("Proceed", pyatspi.ROLE_PUSH_BUTTON) else None
    said = wait_for("the save's answer", outcome)
    if said == "Proceed":
        enter_on(run, "Proceed", button("Proceed"))
        said = wait_for("the save's answer", outcome)
    if said not in ("Success", "Operation successful"):
        raise StepFailed(f"the save said {said!r}")


def step_keyboard_sales_order(run):
    """From the ERP dashboard by Tab, Enter, Space, arrows and typed keys only: Sales, "Create Sales Order",
    the customer, the other warehouse and the salesperson from their sheets, a date a week on from the
    calendar, "Select Product", a goods' sheet with its quantity typed, the sheet's Confirm and the
    picker's, Pickup, the customer's required field, Save; the dev server keeps one more order, for that
    customer, with those choices, that line and the total the editor showed."""
    import pyatspi
    before = kept_orders(run)
    erp_tab_by_keyboard(run, "Sales")
    enter_on(run, "Create Sales Order", button("Create Sales Order"))
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    run.wait_node("Nairobi Main", pyatspi.ROLE_LABEL)  # the default warehouse, chosen by itself, changed below
    enter_on(run, "Customer", button("Customer"))
    run.wait_node("Customers", pyatspi.ROLE_LABEL)
    choose_row(run, f"the customer {CUSTOMER}", button(CUSTOMER))
    run.wait_gone("Customers", pyatspi.ROLE_LABEL)
    run.wait_node(CUSTOMER, pyatspi.ROLE_LABEL)
    choose_in_sheet(run, "Warehouse", WAREHOUSE[0])
    day = choose_date_by_arrows(run)
    choose_in_sheet(run, "Salesperson", SALESPERSON[0])
    enter_on(run, "Select Product", button("Select Product"))
    run.wait_node("Cart")
    confirms = lambda: run.find_matching(lambda n: button("Confirm")(n) and showing(n))
    choose_row(run, f"the picker's {GOODS}", button(GOODS))
    wait_for(f"the sheet of {GOODS} over the picker", lambda: len(confirms()) > 1)
    type_in(run, "the sheet's Quantity", lambda n: n.name == "Quantity" or n.name.startswith("Quantity "),
            str(QUANTITY))
    enter_on(run, "the sheet's Confirm", button("Confirm"))
    wait_for("the sheet to close", lambda: len(confirms()) == 1)
    enter_on(run, "the picker's Confirm", button("Confirm"))
    run.wait_gone("Cart")
    run.wait_node(GOODS, pyatspi.ROLE_LABEL)
    total = shown_total(run)
    choose_pickup(run)
    type_in(run, "KRA PIN", lambda n: n.name == "KRA PIN", "P051234568X")
    save_by_keyboard(run)
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)

    made = [row for id, row in kept_orders(run).items() if id not in before]
    if len(made) != 1:
        raise StepFailed(f"the server keeps {len(made)} new orders for {CUSTOMER}, not one")
    kept = made[0]
    if (kept.get("customerData") or {}).get("name") != CUSTOMER:
        raise StepFailed(f"the order is kept for {kept.get('customerData')}, not {CUSTOMER}")
    chosen = {"warehouseId": WAREHOUSE[1], "peopleId": SALESPERSON[1], "deliveryMethod": PICKUP[1]}
    for key, value in chosen.items():
        if str(kept.get(key)) != str(value):
            raise StepFailed(f"the order is kept with {key} {kept.get(key)!r}, the keyboard chose {value}")
    if not str(kept.get("time", "")).startswith(day.isoformat()):
        raise StepFailed(f"the order is kept with the date {kept.get('time')!r}, the keyboard chose {day}")
    if amount(kept.get("actual")) != amount(total):
        raise StepFailed(f"the order is kept with the total {kept.get('actual')}, the editor showed {total}")
    lines = run.environment.dev_get(f"/api/business/saleOrder/info?id={kept['id']}")["info"]
    if len(lines) != 1 or amount(lines[0].get("nums")) != QUANTITY or \
            (lines[0].get("goodsData") or {}).get("name") != GOODS:
        raise StepFailed(f"the order is kept with the lines {lines}, not {QUANTITY} {GOODS}")
    if amount(lines[0].get("priceTaxIncluded")) != amount(total):
        raise StepFailed(f"the kept line comes to {lines[0].get('priceTaxIncluded')}, the editor showed {total}")
    print(f"  the order {kept.get('number')}: {CUSTOMER}, {WAREHOUSE[0]}, {day}, {SALESPERSON[0]}, "
          f"{PICKUP[0]}, {QUANTITY} {GOODS}, total {total} in the window, "
          f"{amount(kept['actual']):.2f} kept by the server", flush=True)
    erp_tab_by_keyboard(run, "Home")
    wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))


STEPS = [
    ("a sales order by keyboard alone", step_keyboard_sales_order),
]
