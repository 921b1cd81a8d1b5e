"""A shop's ordinary selling: five sales in a row with the server stopped (different goods, one with the
member, one paid in cash with change), each with the salesperson chosen from the list the program last
pulled, a Check Out without a salesperson refused with a message read aloud, and the program restarted
after the third and signed in with the server still down; with the server back each sale is booked once
with its figures. Then a cash sale with change online, and a tender the online method can't take: the
settlement names the refusal in place of a change, and Confirm's refusal stays, read aloud, until dismissed."""

import json
import os
from decimal import Decimal

from pavu_e2e import (DASHBOARD_MARK, MEMBER, MEMBER_PHONE, ONLINE_METHOD, SALES_PERSON, StepFailed,
                      cart_line, cart_line_shown, choose_sales_person, money, seed_choice, settlement_figure,
                      sign_in, wait_for)

RUN_BEFORE = "11 sign out, sign in again to the ERP"

# Goods of the seed's first store (tools/devserver/seed/store_goods_offline_record_v3.json) with one
# unit on sale, no promotion and stock: (name, barcode of its piece SKU, that SKU's skuId).
OFFLINE_GOODS = [
    ("Cooking oil 2 l #30", "600100070058", 50058),
    ("Rice 2 kg #38", "600100070074", 50074),
    ("Mineral water 1 l #42", "600100070082", 50082),
    ("Rice 2 kg #58", "600100070114", 50114),
    ("Cooking oil 2 l #60", "600100070118", 50118),
]
MEMBER_SALE = 1      # the second sale is the member's
CHANGE_SALE = 2      # the third is paid in cash with change
RESTART_AFTER = 3    # the program is restarted after the third sale
CASH_TENDERED = "1000"
ONLINE_GOODS = ("Cooking oil 2 l #70", "600100070138", 50138)
SALES_PERSON_ID = 88  # tools/devserver/seed/salesman_person_elect.json
SALESPERSON_REFUSAL = "Please select the salesperson!"
REFUSAL = "the total amount needs to be equal to the paid amount"


def _lasting_alert(run, starting):
    """The text of a shown alert that starts with `starting` anywhere in the window (a refusal stays in
    its dialog until dismissed), or None."""
    import pyatspi
    found = run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_ALERT and n.name.startswith(starting),
                              first=True)
    return found[0].name if found else None


def _to_the_cashier(run):
    run.press("Cashier")
    wait_for("the cashier's Check Out", lambda: run.find("Check Out"))


def _empty_the_cart(run):
    """The open cart as the steps before left it: its lines and its customer deleted (the salesperson is
    chosen for each sale anyway)."""
    import pyatspi

    def panel():
        check_out = run.find("Check Out", pyatspi.ROLE_PUSH_BUTTON)
        return None if check_out is None else check_out.parent

    def first(predicate):
        scope = panel()
        return next(iter(run.find_matching(predicate, root=scope, first=True)), None) if scope is not None else None

    def line_delete(node):
        return (node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.startswith("Delete ")
                and node.name not in ("Delete Name", "Delete Salesperson"))

    def customer(node):
        return node.name.startswith("Name: ") and len(node.name) > len("Name: ")
    for _ in range(20):
        found = first(line_delete)
        if found is None:
            break
        name = found.name
        run.activate(found)
        wait_for(f"{name!r} done", lambda: first(lambda n: line_delete(n) and n.name == name) is None)
    if first(customer) is not None:
        run.activate(wait_for("the customer's Delete", lambda: first(
            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Delete Name")))
        wait_for("the customer off the cart", lambda: first(customer) is None)
    if first(line_delete) is not None:
        raise StepFailed("the open cart did not empty")


def _into_the_cart(run, goods):
    name, barcode, _ = goods
    run.scan(barcode)
    wait_for(f"{name} in the cart", lambda: cart_line_shown(run, name))


def _choose_the_member(run):
    run.press("Add Customer")
    run.type_into("Name/Phone", MEMBER_PHONE)
    run.press_in("Select Customer", "Search")
    run.press_in("Select Customer", MEMBER)
    run.wait_node("Name: " + MEMBER)


def _pay_in_cash(run, tendered=None):
    """The settlement paid by the cash method (the amount proposed, or `tendered`); answers the amount
    to pay and the change."""
    due = wait_for("the amount to pay", lambda: settlement_figure(run, "Amount to Pay"))
    run.press("Cash")
    change = Decimal(0)
    if tendered is not None:
        run.type_into("Amount Cash", tendered)
        change = Decimal(tendered) - due
        wait_for(f"the change of {change} shown", lambda: run.find_matching(
            lambda n: f"{change:,.2f}" in n.name, first=True))
    run.press("Confirm")
    run.wait_node("Print Receipt")
    run.press("Go Back")
    return due, change


def _sale(run, goods, member=False, tendered=None, refuse_first=False, prepared=False):
    """One sale of `goods` at the counter (`prepared`: in the cart with its salesperson already);
    answers what the server must book for it."""
    if not prepared:
        _into_the_cart(run, goods)
        if member:
            _choose_the_member(run)
        if refuse_first:
            # no salesperson on the cart yet: Check Out says why it opens no settlement
            run.press("Check Out")
            said = wait_for("the salesperson refusal read aloud", lambda: _lasting_alert(run, SALESPERSON_REFUSAL))
            if run.find("Amount to Pay") is not None:
                raise StepFailed(f"the settlement opened without a salesperson ({said!r})")
            run.press("Got it")  # the refusal stays until the cashier has read it
            run.wait_gone("Got it")
        choose_sales_person(run)
    run.press("Check Out")
    due, change = _pay_in_cash(run, tendered)
    wait_for("the sold cart cleared", lambda: cart_line(run, goods[0]) is None)
    return {"sku": goods[2], "due": due, "change": change, "member": member}


def _restart_the_program(run):
    run.request_close()
    run.press("Okay")  # "Are you sure to close the POS?"
    if run.wait_exit() != 0:
        raise StepFailed("the program did not end cleanly before the restart")
    run.start_program()
    if run.wait_any(["Login", DASHBOARD_MARK]) == "Login":
        # the server stays down: the sign-in and the store come from what the program keeps
        print("the restarted program asks for the sign-in: it signs in with the server down", flush=True)
        sign_in(run)
        _choose_the_store(run)
    run.wait_node(DASHBOARD_MARK)


def _choose_the_store(run):
    """From the sign-in to the POS dashboard, through what the program asks of the seed's enterprise,
    company and store (offline it skips what it remembers)."""
    enterprise, company, store = seed_choice(run)
    while True:
        page = run.wait_any(["Select Your Enterprise", "Select Your Company", "Select Your Store", DASHBOARD_MARK])
        if page == DASHBOARD_MARK:
            return
        if page == "Select Your Enterprise":
            run.press(enterprise)
        elif page == "Select Your Company":
            run.press(company)
        elif run.find(store) is None:  # a store already chosen shows in its picker
            run.press_where("the store picker", lambda n: n.name.startswith("Store Name"))
            run.press(store)
        run.press("Continue")
        run.wait_gone(page)


def _booked(run, known):
    """The orders the server holds beyond the numbers in `known`."""
    return [o for o in run.environment.dev_get("/__dev/orders") if o["number"] not in known]


def _check_booked(order, sale):
    """The order the server keeps has the sale's goods, salesperson, member, amount and change."""
    body = json.loads(order["body"])
    form = body["form"]
    faults = []
    if order["posts"] != 1:
        faults.append(f"posted {order['posts']} times")
    skus = [line.get("goodSpecificsInfoId") for line in body.get("posInfoList") or []]
    if skus != [sale["sku"]]:
        faults.append(f"lines of SKUs {skus}, not [{sale['sku']}]")
    # the books take what was paid, at the currency's places (not 235.000000001 for 235)
    if Decimal(str(form.get("actual"))) != sale["due"]:
        faults.append(f"actual {form.get('actual')}, not {sale['due']}")
    change = Decimal(str(form.get("changeAmount") or 0))
    if change != sale["change"]:
        faults.append(f"change {change}, not {sale['change']}")
    paid = sum(Decimal(str(p["amount"])) for p in body["settlementList"])
    if (paid - change).quantize(Decimal("0.01")) != sale["due"]:
        faults.append(f"paid {paid} less change {change} is not {sale['due']}")
    if form.get("peopleId") != SALES_PERSON_ID:
        faults.append(f"salesperson {form.get('peopleId')}, not {SALES_PERSON} ({SALES_PERSON_ID})")
    if sale["member"] != (form.get("customerId") is not None):
        faults.append(f"customer {form.get('customerId')} on a sale {'with' if sale['member'] else 'without'} the member")
    return faults


def step_five_offline_sales_across_a_restart(run):
    """The salesperson list pulled while online; the server stopped; five sales stored one after another,
    the first Check Out of the second sale refused for its missing salesperson, the program restarted after
    the third; the server back and a sync: each of the five booked once with its figures."""
    _to_the_cashier(run)
    _empty_the_cart(run)
    # the first sale's salesperson chosen while the server answers: the list the program last pulls
    _into_the_cart(run, OFFLINE_GOODS[0])
    choose_sales_person(run)
    known = {o["number"] for o in run.environment.dev_get("/__dev/orders")}
    run.environment.stop_server()
    run.wait_node("Offline")
    sales = []
    for index, goods in enumerate(OFFLINE_GOODS):
        if index == RESTART_AFTER:
            _restart_the_program(run)
            _to_the_cashier(run)
            run.wait_node("Offline")
        sales.append(_sale(run, goods, member=index == MEMBER_SALE,
                           tendered=CASH_TENDERED if index == CHANGE_SALE else None, refuse_first=index == 1,
                           prepared=index == 0))
    run.environment.restart_server()
    run.wait_node("Online")
    run.press("Sync Data")
    orders = wait_for("the five offline sales on the server", lambda: (lambda found: found if len(found) >= len(sales)
                                                                       else None)(_booked(run, known)))
    with open(os.path.join(run.environment.out, "offline-selling-orders.json"), "w") as f:
        json.dump(orders, f, indent=1)
    by_sku = {}
    for order in orders:
        lines = json.loads(order["body"]).get("posInfoList") or []
        by_sku.setdefault(lines[0].get("goodSpecificsInfoId") if lines else None, []).append(order)
    faults = []
    for sale in sales:
        found = by_sku.get(sale["sku"], [])
        if len(found) != 1:
            faults.append(f"SKU {sale['sku']}: {len(found)} orders on the server")
            continue
        faults.extend(f"SKU {sale['sku']}: {fault}" for fault in _check_booked(found[0], sale))
    if len(orders) != len(sales):
        faults.append(f"{len(orders)} orders booked for {len(sales)} sales")
    if faults:
        raise StepFailed("the offline sales were not booked as sold: " + "; ".join(faults))
    run.offline_selling_known = known | {o["number"] for o in orders}


def step_cash_sale_with_change_online(run):
    """Online, the cash method takes more than is due and gives the change; the server books the sale
    with that change."""
    known = getattr(run, "offline_selling_known", None) or {o["number"] for o in run.environment.dev_get("/__dev/orders")}
    sale = _sale(run, ONLINE_GOODS, tendered=CASH_TENDERED)
    if sale["change"] <= 0:
        raise StepFailed(f"the tender of {CASH_TENDERED} gives no change for {sale['due']}")
    orders = wait_for("the cash sale with change on the server", lambda: _booked(run, known) or None)
    faults = _check_booked(orders[-1], sale)
    if len(orders) != 1 or faults:
        raise StepFailed(f"the cash sale with change: {len(orders)} orders; " + "; ".join(faults))


def step_online_method_refuses_more_than_due(run):
    """More than is due through the online method, which gives no change: Confirm takes no payment and
    says why; the settlement stays, and Back and the line's Delete leave the cart empty."""
    import pyatspi
    name = OFFLINE_GOODS[0][0]
    _into_the_cart(run, OFFLINE_GOODS[0])
    choose_sales_person(run)
    run.press("Check Out")
    due = wait_for("the amount to pay", lambda: settlement_figure(run, "Amount to Pay"))
    run.press(ONLINE_METHOD)
    run.type_into(f"Amount {ONLINE_METHOD}", str(due + 100))
    wait_for("the tender on the online line", lambda: run.find_matching(
        lambda n: n.name == f"Amount {ONLINE_METHOD}" and money(n.queryText().getText(0, -1) or "0") == due + 100,
        first=True))
    # before Confirm the page names the refusal, and shows no change the method would not give
    wait_for("the refusal on the page", lambda: run.find_matching(
        lambda n: n.name.startswith(REFUSAL) and f"{due:,.2f}" in n.name, first=True))
    if run.find_matching(lambda n: n.name.startswith("Change") and (n.name == "Change" or "100.00" in n.name),
                         first=True):
        raise StepFailed(f"the settlement shows a change of 100 that {ONLINE_METHOD} does not give")
    run.press("Confirm")
    said = wait_for("the refusal read aloud", lambda: _lasting_alert(run, REFUSAL))
    if f"{due:,.2f}" not in said:
        raise StepFailed(f"the refusal {said!r} does not name the {due} to pay")
    run.environment.screenshot("offline-selling-refusal")
    run.press("Got it")  # the refusal stays until the cashier has read it
    run.wait_gone("Got it")
    run.wait_node("Amount to Pay")  # the settlement stays for another tender
    run.press("Back")
    cell = wait_for("the line in the cart", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.startswith(name) and " x" in n.name,
        first=True)), None))
    box = cell.parent
    delete = None
    while box is not None and delete is None:
        delete = next(iter(run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                                             n.name.startswith("Delete " + name), root=box, first=True)), None)
        box = box.parent
    if delete is None:
        raise StepFailed("the cart line has no Delete")
    run.activate(delete)
    wait_for("the cart empty again", lambda: cart_line(run, name) is None)


STEPS = [
    ("offline selling: five sales with the server stopped and a restart, each booked once",
     step_five_offline_sales_across_a_restart),
    ("offline selling: a cash sale with change", step_cash_sale_with_change_online),
    ("offline selling: the online method refuses more than is due, and says so", step_online_method_refuses_more_than_due),
]
