"""One sale followed through the ERP: a goods and a customer made and found, a sales order of three lines
for them (two rates, a tax group and a line discount), its goods delivered in two parts (the second delivery built from what the first left), the invoice built from
the order, the payment received against the invoice in two parts (the second prefilled with the balance the first left), each carrying the order's
total in the window and as the dev server keeps it; the home cards moving with the order; the program and
the dev server restarted with its state file, every figure kept; a transfer
saved, approved, shipped and received, its detail and its kept record that transfer at each move.
The dev server keeps what the program sends (tools/devserver/erp_document_store.h)."""

import importlib.util
import json
import os
import re

from pavu_e2e import DASHBOARD_MARK, ERP_COMPANY, ERP_DASHBOARD_MARK, StepFailed, _editable, check_numbered_today, \
    erp_is_tab, erp_new_transfer, erp_tab, sign_in, step_enterprise_company_and_store, step_sign_out_sign_in_to_erp, \
    wait_for

_wizard_file = importlib.util.spec_from_file_location(
    "e2e_sales_chain_goods_wizard", os.path.join(os.path.dirname(os.path.abspath(__file__)), "goods_wizard.py"))
_goods_wizard = importlib.util.module_from_spec(_wizard_file)
_wizard_file.loader.exec_module(_goods_wizard)

CHAIN_GOODS = "Kikoi Red/S"  # made in the wizard at 950, taxed by Tax 8 %
CHAIN_CUSTOMER = "Mlima Chai Traders"
GROUP_GOODS = "Cane Spirit"  # tools/devserver/seed/goods_picking_spirits.json: a tax group of two parts
BEANS = "Loose Beans"  # VAT 16 %, two SKUs of one unit
# The order's lines: goods, quantity and line discount (%); the seed company's prices include tax.
ORDER_LINES = [(CHAIN_GOODS, 3, "10"), (GROUP_GOODS, 2, None), (BEANS, 4, None)]
# By hand: 3 x 950 less 10 % = 2,565.00 (8 % inside: 190.00), 2 x 850 = 1,700.00 (VAT 16 % and Excise 20 %
# inside: 200.00 and 250.00), 4 x 2.50 = 10.00 (16 % inside: 1.38).
SUB_TOTAL = 4275.00
TAX_ROWS = [190.00, 200.00, 250.00, 1.38]
MONEY = re.compile(r"^-?(KSh)?[\d,]+\.\d{2}$")

# What the steps learn on the way: the order's id, number and total, the home's figures.
chain = {}


def named_for_row(node, control):
    """A per-row control: named `control`, or `control` and its row's name."""
    return node.name == control or (node.name or "").startswith(control + " ")


def showing(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_SHOWING)


def labels(run):
    import pyatspi
    return [n.name for n in run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_LABEL)]


def figure_after(run, title):
    """The first amount shown after the first label starting with `title`, waited for."""
    def figure():
        shown = labels(run)
        at = next((i for i, text in enumerate(shown) if text.startswith(title)), None)
        if at is None:
            return None
        return next((text for text in shown[at + 1:] if MONEY.match(text)), None)
    return wait_for(f"the figure after {title!r}", figure)


def total_of_page(run):
    return figure_after(run, "Total(")


def amount(value):
    """A money text of the window or a kept document's amount, as a number."""
    return round(float(re.sub(r"[^\d.\-]", "", str(value)) or 0), 2)


def check_total(run, what, kept=None):
    """The page's total is the order's, and so is the kept document's (when given)."""
    total = total_of_page(run)
    if total != chain["total"]:
        raise StepFailed(f"{what} totals {total}, the order {chain['total']}")
    said = f"  {what}: total {total} in the window"
    if kept is not None:
        if amount(kept) != amount(chain["total"]):
            raise StepFailed(f"{what} is kept with the total {kept}, the order {chain['total']}")
        said += f", {amount(kept):.2f} kept by the server"
    print(said, flush=True)


def kept_order(run):
    """The chain's sales order as the dev server keeps it: its list row, found by the customer."""
    rows = json.loads(run.environment.dev_post("/api/business/saleOrder/recordForApp", {
        "page": 1, "size": 20, "appSearchKeyword": CHAIN_CUSTOMER}))["info"]["data"]
    row = next((r for r in rows if (r.get("customerData") or {}).get("name") == CHAIN_CUSTOMER), None)
    if row is None:
        raise StepFailed(f"the server keeps no sales order for {CHAIN_CUSTOMER}")
    return row


def kept_from_order(run, bill_type):
    """The total of the newest document of `bill_type` the server relates to the chain's order."""
    rows = run.environment.dev_get(
        f"/api/business/billRelation/relationList?type=SO_SALE_ORDER&keyId={chain['order id']}")
    found = [row for row in rows if row.get("type") == bill_type]
    if not found:
        raise StepFailed(f"the server relates no {bill_type} to the order {chain['order']}: {rows}")
    row = found[-1]
    return row.get("actual") if row.get("actual") is not None else row.get("total")


# The home's pending-order tiles and their figures as the server answers them.
HOME_FIGURES = {"Pending Approval": "pendingReviewOrderCnt", "Not Shipped": "notShippedOrderCnt",
                "Not Invoiced": "notBilledOrderCnt", "Unpaid": "unpaidOrderCnt"}


def create_customer(run, name, pin):
    """A customer made in the ERP editor from the Customers tab: its name, KRA PIN and 30 days' terms."""
    import pyatspi
    erp_tab(run, "Customers")
    run.press("Create Customer")
    run.wait_node("New Customers", pyatspi.ROLE_LABEL)
    run.type_into("Customer Name", name)
    run.type_into("KRA PIN", pin)
    run.press("Payment Terms")
    run.press("30 days")
    run.wait_gone("30 days", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Save")
    run.wait_node("Save Success")
    run.wait_gone("New Customers", pyatspi.ROLE_LABEL)


def home_figures(run):
    answer = json.loads(run.environment.dev_post("/api/datacenter/sales/getAppSalesOrderStat", {}))["info"]
    return {title: int(answer.get(key) or 0) for title, key in HOME_FIGURES.items()}


def press_key(run, key):
    """One key to the program's main window, as a person's keyboard sends it."""
    from Xlib import X, XK, display
    from Xlib.ext import xtest
    screen = display.Display(run.environment.display)
    try:
        windows = run._shown_windows(screen)
        if not windows:
            raise StepFailed(f"no shown PavuPOS window to press {key} in")
        windows[0].set_input_focus(X.RevertToParent, X.CurrentTime)
        keycode = screen.keysym_to_keycode(XK.string_to_keysym(key))
        xtest.fake_input(screen, X.KeyPress, keycode)
        xtest.fake_input(screen, X.KeyRelease, keycode)
        screen.sync()
    finally:
        screen.close()


def expect_server_home(run, moved, what):
    """The server's pending-order figures are those first read plus `moved`."""
    expected = {title: chain["home"][title] + moved.get(title, 0) for title in HOME_FIGURES}
    if home_figures(run) != expected:
        raise StepFailed(f"after {what} the server's home figures are {home_figures(run)}, not {expected}")
    return expected


def expect_home(run, moved, what):
    """The Home tab, refreshed by F5 (the page has no control for it), shows the pending-order tiles at
    the figures first read plus `moved`, and so does the server."""
    import pyatspi
    expected = expect_server_home(run, moved, what)
    erp_tab(run, "Home")
    wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))
    press_key(run, "F5")
    for title, count in expected.items():
        run.wait_node(f"{title} {count}", pyatspi.ROLE_PUSH_BUTTON)
    print(f"  home after {what}: " + ", ".join(f"{title} {count}" for title, count in expected.items()), flush=True)


def step_chain_goods_and_customer(run):
    """A goods made in the wizard and a customer in the editor; the Products and Customers searches find
    them."""
    import pyatspi
    _goods_wizard.create_goods(run, CHAIN_GOODS, wholesale="950", retail="950", tax="Tax 8 (8%)")
    run.press("Back")
    run.type_into("Name/Attribute/Product No./Barcode", "Kikoi")
    run.wait_node(CHAIN_GOODS, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Name/Attribute/Product No./Barcode", "")
    create_customer(run, CHAIN_CUSTOMER, "P051234599K")
    run.type_into("Name/Phone/Contact/Notes", "Mlima")
    run.wait_node(CHAIN_CUSTOMER, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Name/Phone/Contact/Notes", "")
    erp_tab(run, "Home")


def step_chain_sales_order(run):
    """A sales order for that customer: three of that goods less 10 %, two Cane Spirit (a tax group) and four
    Loose Beans (VAT 16 %), at the hand figures in the editor and the detail; saved under the server's number
    of the day, found in the Sales list by the customer, approved in its detail; the
    home's tiles count it pending, then not shipped, not invoiced and unpaid."""
    import pyatspi
    chain["home"] = home_figures(run)
    erp_tab(run, "Sales")
    run.press("Create Sales Order")
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    run.press("Customer")
    run.press_in("Customers", CHAIN_CUSTOMER)
    run.wait_gone("Customers", pyatspi.ROLE_LABEL)
    run.wait_node(CHAIN_CUSTOMER, pyatspi.ROLE_LABEL)
    run.press("Select Product")
    # the picker's first page, headed by the new goods (the Products tab below holds one too)
    for goods, quantity, discount in ORDER_LINES:
        pick(run, goods, quantity, discount)
    run.press("Confirm")
    run.wait_gone("Cart")
    for goods, _, _ in ORDER_LINES:
        run.wait_node(goods, pyatspi.ROLE_LABEL)
    check_figures(run, "the order editor")
    run.type_into("KRA PIN", "P051234599K")
    run.press("Pickup")  # the new customer has no shipping address
    run.press("Save")
    run.wait_node("Success")  # a customer of the day passes the credit check
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    kept = kept_order(run)
    chain["order id"], chain["order"] = kept["id"], kept["number"]
    check_numbered_today(chain["order"], "SO", "the chain's sales order")  # the editor took the server's
    open_chain_order(run)
    chain["total"] = total_of_page(run)
    check_figures(run, "the order's detail")
    if amount(kept.get("taxAmount")) != round(sum(TAX_ROWS), 2):
        raise StepFailed(f"the order is kept with the tax {kept.get('taxAmount')}, not {sum(TAX_ROWS):.2f}")
    if amount(kept["actual"]) != amount(chain["total"]):
        raise StepFailed(f"the order {chain['order']} totals {chain['total']}, kept with {kept['actual']}")
    print(f"  the order {chain['order']}: total {chain['total']} in the window, "
          f"{amount(kept['actual']):.2f} kept by the server", flush=True)
    leave_chain_order(run)
    expect_home(run, {"Pending Approval": 1}, "the order saved")
    open_chain_order(run)
    run.press("Approve", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Create Delivery", pyatspi.ROLE_PUSH_BUTTON)
    leave_chain_order(run)
    expect_home(run, {"Not Shipped": 1, "Not Invoiced": 1, "Unpaid": 1}, "the order approved")


def pick(run, goods, quantity, discount):
    """One goods from the picker through its sheet: the quantity typed, the line discount (%) set on the
    sheet's price, confirmed."""
    import pyatspi
    confirms = lambda: run.find_matching(lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    run.press_where("the picker's " + goods, lambda n: n.name == goods and showing(n))
    wait_for(f"the sheet of {goods} over the picker", lambda: len(confirms()) > 1)
    quantities = wait_for(f"the quantity of {goods}'s sheet", lambda: run.find_matching(
        lambda n: named_for_row(n, "Quantity") and _editable(n) and showing(n)))
    if not quantities[-1].queryEditableText().setTextContents(str(quantity)):
        raise StepFailed(f"the sheet of {goods} takes no quantity")
    if discount is not None:
        price = wait_for(f"the price of {goods}'s sheet", lambda: run.find_matching(
            lambda n: n.name == "Price" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)))
        run._do_press(price[-1], f"the price of {goods}")
        run.type_into("Discount", discount)
        saves = wait_for("the price sheet's Save", lambda: run.find_matching(
            lambda n: n.name == "Save" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)))
        run._do_press(saves[-1], "the price sheet's Save")
        wait_for("the price sheet to close", lambda: not run.find_matching(
            lambda n: n.name == "Discount" and _editable(n), first=True))
    run._do_press(confirms()[-1], f"the sheet of {goods}'s Confirm")
    wait_for("the sheet to close", lambda: len(confirms()) == 1)


def money_between(run, first, last):
    """The amounts shown from the label starting with `first` up to the one starting with `last`."""
    shown = labels(run)
    at = next((i for i, text in enumerate(shown) if text.startswith(first)), None)
    if at is None:
        return None
    end = next((i for i, text in enumerate(shown[at:]) if text.startswith(last)), None)
    return [amount(text) for text in shown[at:at + end if end else None] if MONEY.match(text)] or None


def check_figures(run, what):
    """The page's Sub Total and tax rows are the hand figures."""
    figures = wait_for(f"{what}'s sub total and tax rows", lambda: money_between(run, "Sub Total", "Total("))
    if figures[0] != SUB_TOTAL or sorted(f for f in figures[1:] if f in TAX_ROWS) != sorted(TAX_ROWS):
        raise StepFailed(f"{what} shows from Sub Total {figures}, not {SUB_TOTAL:.2f} with the tax rows {TAX_ROWS}")
    print(f"  {what}: Sub Total and rows {figures}, total {total_of_page(run)}", flush=True)


def leave_chain_order(run):
    import pyatspi
    run.press("Back")
    run.wait_gone("Sales Order Detail", pyatspi.ROLE_LABEL)
    run.type_into("Doc No./Items/Notes", "")


def save_passing_credit(run):
    """Save, past the credit question when the seed asks it; a refusal's toast fails the step."""
    import pyatspi
    run.press("Save")

    def outcome():
        for node in run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_ALERT):
            return node.name
        return "Proceed" if run.find("Proceed", pyatspi.ROLE_PUSH_BUTTON) else None
    said = wait_for("the save's answer", outcome)
    if said == "Proceed":
        run.press("Proceed")
        said = wait_for("the save's answer", outcome)
    if said not in ("Success", "Operation successful"):
        raise StepFailed(f"the save said {said!r}")


def open_chain_order(run):
    """The chain's order from the Sales list, searched by its customer with no filter left from before
    (the home's tiles filter the list by status)."""
    import pyatspi
    erp_tab(run, "Sales")
    run.press("Filter")
    run.press("Reset", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Confirm")
    run.wait_gone("Reset", pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Doc No./Items/Notes", CHAIN_CUSTOMER)
    card = wait_for("the chain's order", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and CHAIN_CUSTOMER in n.name and showing(n),
        first=True)), None))
    run._do_press(card, "the chain's order")
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)


def kept_order_lines(run):
    """The chain's order lines as the server keeps them: quantity, amount with tax, shipped and left."""
    lines = run.environment.dev_get(f"/api/business/saleOrder/info?id={chain['order id']}")["info"]
    return [{"nums": amount(line.get("nums")), "amount": amount(line.get("priceTaxIncluded")),
             "shipped": amount(line.get("outWarehouseNums")), "left": amount(line.get("remainNums"))}
            for line in lines]


def deliver(run, fewer, what):
    """The order's "Create Delivery": the editor on what is left of each line, at those lines' part of the
    order's amounts; the first line `fewer` short of that saved (shipped as saved); the order's detail
    again, which the server keeps shipped and left line by line."""
    import pyatspi
    before = kept_order_lines(run)
    unit = [line["amount"] / line["nums"] for line in before]
    left = [line["left"] for line in before]
    open_chain_order(run)
    run.press("Create Delivery", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(CHAIN_GOODS, pyatspi.ROLE_LABEL)
    offered = total_of_page(run)
    expected = sum(u * n for u, n in zip(unit, left))
    if abs(amount(offered) - expected) > 0.011:
        raise StepFailed(f"{what}: the delivery editor offers {offered}, what is left comes to {expected:.2f}")
    fields = wait_for("the lines' quantities", lambda: run.find_matching(
        lambda n: named_for_row(n, "Quantity") and _editable(n)))
    shown = [amount(field.queryText().getText(0, -1)) for field in fields]
    # a long editor lays out only the lines in view: those shown are the first of what is left (the total
    # above covers every line)
    if not shown or shown != [n for n in left if n > 0][:len(shown)]:
        raise StepFailed(f"{what}: the delivery editor's lines offer {shown}, {left} are left")
    decrease = wait_for("the first line's Decrease", lambda: run.find_matching(
        lambda n: named_for_row(n, "Decrease") and n.getRole() == pyatspi.ROLE_PUSH_BUTTON, first=True))
    for _ in range(fewer):
        run._do_press(decrease[0], "the first line's Decrease")
    delivered = [n - (fewer if i == 0 else 0) for i, n in enumerate(left)]
    part = sum(u * n for u, n in zip(unit, delivered))
    wait_for(f"the editor's total for {delivered}", lambda: abs(amount(total_of_page(run)) - part) <= 0.011)
    print(f"  {what}: the delivery editor offers {shown} at {offered}; {delivered} delivered", flush=True)
    run.type_into("KRA PIN", "P051234599K")  # the customer's required field
    save_passing_credit(run)
    run.wait_node("Delivery Details", pyatspi.ROLE_LABEL)
    kept = kept_from_order(run, "SO_SALE_OUTBOUND_ORDER")
    if abs(amount(kept) - part) > 0.011 or abs(amount(total_of_page(run)) - part) > 0.011:
        raise StepFailed(f"{what}: the delivery totals {total_of_page(run)}, kept with {kept}, not {part:.2f}")
    # the seed company approves a delivery as it is saved: it is shipped, its menu offers the revocation
    run.wait_gone("Confirm Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("More")
    run.wait_node("Revoke Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Dismiss")
    run.wait_gone("Revoke Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    after = kept_order_lines(run)
    expected_after = [(line["shipped"] + n, line["left"] - n) for line, n in zip(before, delivered)]
    if [(line["shipped"], line["left"]) for line in after] != expected_after:
        raise StepFailed(f"{what}: the server keeps the order's lines {after}, not shipped and left {expected_after}")
    print(f"  {what}: the order's lines shipped and left {expected_after} (kept by the server)", flush=True)
    leave_chain_order(run)


def step_chain_delivery(run):
    """The order's "Create Delivery" opens the delivery editor on its lines (the tax group's line with both
    its parts) at the order's total; two of the three Kikoi and the other lines delivered, the order keeps
    one Kikoi left to deliver (the home still counts it not shipped); the next "Create Delivery" offers that
    one, and delivered it ships the order."""
    deliver(run, 1, "the first delivery")
    expect_home(run, {"Not Shipped": 1, "Not Invoiced": 1, "Unpaid": 1}, "a part delivered")
    deliver(run, 0, "the second delivery")
    expect_home(run, {"Not Invoiced": 1, "Unpaid": 1}, "the rest delivered")


def step_chain_invoice(run):
    """The order's "Create Invoice", its goods shipped in two deliveries, opens the invoice editor with the
    order's total; saved, the invoice's detail carries it and offers "Receive Payment" once approved."""
    import pyatspi
    open_chain_order(run)
    run.press("Create Invoice", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(CHAIN_GOODS, pyatspi.ROLE_LABEL)
    check_total(run, "the invoice editor")
    run.press("eTIMS Payment Type")  # the company reports to eTIMS: the payment type is asked for
    run.press("01-CASH")
    save_passing_credit(run)
    run.wait_node("Details", pyatspi.ROLE_PAGE_TAB)
    check_total(run, "the invoice", kept_from_order(run, "FN_SALE_ORDER_INVOICE"))
    if run.wait_any(["Approve", "Receive Payment"]) == "Approve":
        run.press("Approve", pyatspi.ROLE_PUSH_BUTTON)
        run.wait_node("Operation successful")
    run.wait_node("Receive Payment", pyatspi.ROLE_PUSH_BUTTON)
    figures = expect_server_home(run, {"Unpaid": 1}, "the invoice saved")
    print("  the server's home figures after the invoice saved: " +
          ", ".join(f"{title} {count}" for title, count in figures.items()), flush=True)


def money_like(shown, value):
    """`value` written as the window writes the money text `shown` (with or without its symbol)."""
    return ("KSh" if str(shown).startswith("KSh") else "") + f"{value:,.2f}"


def kept_invoice(run):
    """The chain's invoice as the dev server keeps it: its head (received "amount", balance "uat")."""
    rows = run.environment.dev_get(
        f"/api/business/billRelation/relationList?type=SO_SALE_ORDER&keyId={chain['order id']}")
    found = [row for row in rows if row.get("type") == "FN_SALE_ORDER_INVOICE"]
    if not found:
        raise StepFailed(f"the server relates no invoice to the order {chain['order']}")
    return run.environment.dev_get(f"/api/business/fnSaleOrderInvoice/info?id={found[-1]['id']}")["form"]


def expect_invoice_kept(run, received, due, what):
    form = kept_invoice(run)
    if (amount(form.get("amount")), amount(form.get("uat"))) != (received, due):
        raise StepFailed(f"after {what} the server keeps the invoice received {form.get('amount')}, due "
                         f"{form.get('uat')}, not {received:.2f} and {due:.2f}")
    print(f"  the invoice after {what}: received {received:.2f}, balance due {due:.2f} (kept by the server)",
          flush=True)


def expect_invoice_shown(run, due, received, what):
    """The invoice's page, back from a receipt, shows what is due and what was received."""
    def shown():
        pair = (figure_after(run, "Balance Due"), figure_after(run, "Payment Received"))
        return pair if (amount(pair[0]), amount(pair[1])) == (due, received) else None
    pair = wait_for(f"the invoice's page at Balance Due {due:.2f} and Payment Received {received:.2f} after {what}",
                    shown)
    print(f"  the invoice's page after {what}: Balance Due {pair[0]}, Payment Received {pair[1]}", flush=True)


def receive(run, prefilled, paid):
    """The invoice's "Receive Payment": the editor's line prefilled with `prefilled` (what is left);
    `paid` received into Cash KES, saved, submitted and approved; the receipt's detail left open."""
    import pyatspi
    run.press("Receive Payment", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Edit Receive Payment", pyatspi.ROLE_LABEL)
    run.wait_node(f"Customer: {CHAIN_CUSTOMER}", pyatspi.ROLE_PUSH_BUTTON)
    line = wait_for("the receipt's payment line", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").startswith("1. "), first=True)), None))
    print(f"  the receipt editor: {line.name!r}", flush=True)
    if amount(line.name.rsplit(" ", 1)[-1]) != amount(prefilled):
        raise StepFailed(f"the receipt's line reads {line.name!r}, the balance is {prefilled}")
    run._do_press(line, "the receipt's payment line")
    if amount(paid) != amount(prefilled):
        run.type_into("Amount", f"{amount(paid):.2f}")
    run.press("Fund Account", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Cash KES")
    run.press("Confirm")
    wait_for(f"the receipt's line of {paid} into Cash KES", lambda: run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").startswith("1. Cash KES  ") and
        amount(n.name.rsplit(" ", 1)[-1]) == amount(paid), first=True))
    save_and_approve_receipt(run, f"the receipt of {paid}")


def save_and_approve_receipt(run, what):
    """The receipt editor's "Save" (past the credit question): the saved receipt's detail shows it a draft;
    submitted and approved, it pays its invoice."""
    import pyatspi
    save_passing_credit(run)
    run.wait_gone("Edit Receive Payment", pyatspi.ROLE_LABEL)
    run.wait_node("Payment Details", pyatspi.ROLE_LABEL)  # the saved receipt's detail
    run.wait_node("Draft", pyatspi.ROLE_LABEL)
    run.press("Submit")
    run.wait_node("Pending Approval", pyatspi.ROLE_LABEL)
    run.press("Approve")
    run.wait_node("Approved", pyatspi.ROLE_LABEL)
    run.wait_gone("Approve", pyatspi.ROLE_PUSH_BUTTON)
    print(f"  {what}: submitted and approved", flush=True)


def step_chain_receipt(run):
    """The invoice's page shows the order's total due and nothing received; a first receipt of a third
    of it leaves the rest due (the home's Unpaid still counts the order), and the next receipt is
    prefilled with that rest; approved too, it pays the order: the home's Unpaid no longer counts it."""
    import pyatspi
    total = amount(chain["total"])
    shown_due, shown_received = figure_after(run, "Balance Due"), figure_after(run, "Payment Received")
    if (amount(shown_due), amount(shown_received)) != (total, 0):
        raise StepFailed(f"the invoice shows Balance Due {shown_due} and Payment Received {shown_received}, "
                         f"the order totals {chain['total']}")
    print(f"  the invoice before payment: Balance Due {shown_due}, Payment Received {shown_received}", flush=True)
    part = round(total / 3, 2)
    receive(run, chain["total"], money_like(chain["total"], part))
    check_total_kept = amount(kept_from_order(run, "FN_RECEIPT_ORDER"))
    if check_total_kept != part:
        raise StepFailed(f"the first receipt is kept with {check_total_kept}, not {part:.2f}")
    expect_invoice_kept(run, part, round(total - part, 2), "the first receipt")
    expect_server_home(run, {"Unpaid": 1}, "the first receipt")
    run.press("Back")
    run.wait_gone("Payment Details", pyatspi.ROLE_LABEL)
    expect_invoice_shown(run, round(total - part, 2), part, "the first receipt")
    rest = money_like(chain["total"], round(total - part, 2))
    receive(run, rest, rest)
    run.environment.screenshot("erp-chain-receipt")
    expect_invoice_kept(run, total, 0, "the second receipt")
    run.press("Back")
    run.wait_gone("Payment Details", pyatspi.ROLE_LABEL)
    expect_invoice_shown(run, 0, total, "the second receipt")
    for page in ("Payment Received", "Sales Order Detail"):
        # the receipt, the invoice and the order, each over the one it was made from
        run.press("Back")
        run.wait_gone(page, pyatspi.ROLE_LABEL)
    run.type_into("Doc No./Items/Notes", "")
    expect_home(run, {}, "the payment received")


def chain_as_kept(run):
    """What the server keeps of the chain: the order's head and lines, its related documents, the
    receipts' details, the invoice's payment and the home figures."""
    order = run.environment.dev_get(f"/api/business/saleOrder/info?id={chain['order id']}")
    related = run.environment.dev_get(
        f"/api/business/billRelation/relationList?type=SO_SALE_ORDER&keyId={chain['order id']}")
    receipts = [run.environment.dev_get(f"/api/business/receiptOrder/info?id={row['id']}")
                for row in related if row.get("type") == "FN_RECEIPT_ORDER"]
    invoice = kept_invoice(run)
    return {
        "order": {key: order["form"].get(key) for key in ("number", "actual", "orderStatus", "ment", "invoice",
                                                          "nucleus", "taxAmount")},
        "lines": [(line.get("nums"), line.get("outWarehouseNums"), line.get("remainNums")) for line in order["info"]],
        "related": [(row.get("type"), row.get("number"), row.get("actual"), row.get("total")) for row in related],
        "receipts": [(r["form"].get("orderStatus"), r["form"].get("total"), [l.get("money") for l in r["info"]])
                     for r in receipts],
        "invoice": {key: invoice.get(key) for key in ("amount", "uat", "nucleus")},
        "home": home_figures(run),
    }


def step_chain_kept_across_a_restart(run):
    """The program closed, the dev server stopped and started again with its state file, the program started
    and signed in to the ERP company again: the order, its deliveries, invoice and both receipts, the
    balances and the home figures are as they were, and the order's detail in the window still shows the
    order's figures and relates its five documents."""
    import pyatspi
    before = chain_as_kept(run)
    if len(before["receipts"]) != 2:
        raise StepFailed(f"the server relates {len(before['receipts'])} receipts to the order, not two")
    restart_program_and_server(run)
    after = chain_as_kept(run)
    for key in before:
        if after[key] != before[key]:
            raise StepFailed(f"after the restart the server keeps the chain's {key} as {after[key]}, "
                             f"not {before[key]}")
    print(f"  kept across the restart: {len(before['related'])} related documents, receipts "
          f"{before['receipts']}, invoice {before['invoice']}, lines {before['lines']}, home {before['home']}",
          flush=True)
    open_chain_order(run)
    if total_of_page(run) != chain["total"]:
        raise StepFailed(f"after the restart the order totals {total_of_page(run)}, not {chain['total']}")
    check_figures(run, "the order's detail after the restart")
    run.wait_node(f"Related Docs({len(before['related'])})", pyatspi.ROLE_PAGE_TAB)
    leave_chain_order(run)
    expect_home(run, {}, "the restart")


def restart_program_and_server(run):
    """The program closed, the dev server stopped and started again with its state file, the program
    started and signed in to the ERP company again."""
    run.request_close()
    run.press("Okay")  # "Are you sure to close the POS?"
    if run.wait_exit() != 0:
        raise StepFailed("the program did not end cleanly before the restart")
    run.environment.stop_server()
    run.environment.restart_server()
    ended = run.program.pid
    run.start_program()
    opened = sign_in_to_the_erp(run)
    print(f"  the program started again (process {ended} ended, {run.program.pid} started) on {opened!r}, "
          f"signed in to {ERP_COMPANY}", flush=True)


def sign_in_to_the_erp(run):
    """The started program up to the ERP dashboard of the seed's ERP company, from wherever it opens."""
    page = run.wait_any(["Login", DASHBOARD_MARK, ERP_DASHBOARD_MARK])
    if page == "Login":
        sign_in(run)
        step_enterprise_company_and_store(run, ERP_DASHBOARD_MARK, company=ERP_COMPANY)
    elif page == DASHBOARD_MARK:
        step_sign_out_sign_in_to_erp(run)
    wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))
    return page


# The transfer statuses the detail shows and their codes ("examine") as the server keeps them.
TRANSFER_CODES = {"Submitted": 0, "Approved": 1, "In Transit": 2, "Completed": 3}
MOMBASA_DEPOT, NAIROBI_MAIN = 102, 101  # tools/devserver/seed/warehouse_elect.json


def kept_transfers(run):
    """The transfers from Mombasa Depot to Nairobi Main the server lists: their status codes by id."""
    rows = json.loads(run.environment.dev_post("/api/business/transfersOrder/record", {
        "page": 1, "size": 50, "outWarehouseIds": [MOMBASA_DEPOT], "inWarehouseIds": [NAIROBI_MAIN]}))["info"]["data"]
    return {row["id"]: row.get("examine") for row in rows}


def transfer_numbers(run):
    """Every transfer the server lists first (the kept ones head its list): their numbers by id."""
    rows = json.loads(run.environment.dev_post("/api/business/transfersOrder/record", {
        "page": 1, "size": 50}))["info"]["data"]
    return {row["id"]: row.get("number") for row in rows}


def transfer_status(run, status):
    """The transfer detail's status reads `status` (the detail reloads after each move), and so does the
    transfer as the server keeps it."""
    import pyatspi
    run.wait_node("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    run.wait_node(status, pyatspi.ROLE_LABEL)
    kept = kept_transfers(run).get(chain["transfer"])
    if kept != TRANSFER_CODES[status]:
        raise StepFailed(f"the transfer reads {status!r}, the server keeps it at {kept}")
    print(f"  the transfer {chain['transfer']}: {status} in the window, {kept} kept by the server", flush=True)


def step_chain_transfer(run):
    """A transfer from Mombasa Depot to Nairobi Main with a Cane Spirit, sent for approval from its
    editor: the detail that opens is that transfer, submitted, and its number carries today's date and
    differs from those of the transfers kept before; approved it offers "Ship"; shipped it
    reads in transit with "Receive"; received it reads completed and offers neither; the server keeps it
    at each of these statuses."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_new_transfer(run, source="Mombasa Depot", destination="Nairobi Main")
    run.press("Select Product")
    run.press("Add Cane Spirit")
    run.wait_node("QTY 1", pyatspi.ROLE_LABEL)
    run.press("Confirm")
    run.wait_gone("Add Cane Spirit")
    run.wait_node("Cane Spirit", pyatspi.ROLE_PUSH_BUTTON)
    before = kept_transfers(run)
    numbers_before = transfer_numbers(run)
    run.press("Submit Approval")
    run.wait_node("Operation successful")
    run.wait_gone("Select Product", pyatspi.ROLE_PUSH_BUTTON)
    made = [id for id in kept_transfers(run) if id not in before]
    if len(made) != 1:
        raise StepFailed(f"the server keeps {len(made)} new transfers from Mombasa Depot, not one")
    chain["transfer"] = made[0]
    # numbered by the server's day; another transfer of the day (the earlier step's) has another number
    number = transfer_numbers(run)[chain["transfer"]]
    check_numbered_today(number, "DB", "the chain's transfer")
    same_day = [other for other in numbers_before.values() if other and other[2:10] == number[2:10]]
    if number in numbers_before.values():
        raise StepFailed(f"the chain's transfer took the number {number} of a transfer kept before")
    print(f"  the transfer numbered {number}; transfers of the day before it: {same_day}", flush=True)
    transfer_status(run, "Submitted")
    for place in ("Mombasa Depot", "Nairobi Main", "Cane Spirit"):
        run.wait_node(place, pyatspi.ROLE_LABEL)
    run.press("Approved", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Ship", pyatspi.ROLE_PUSH_BUTTON)
    transfer_status(run, "Approved")
    run.press("Ship", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Ship Transfer", pyatspi.ROLE_LABEL)
    run.press("Confirm Shipment")
    run.wait_gone("Ship Transfer", pyatspi.ROLE_LABEL)
    run.wait_node("Receive", pyatspi.ROLE_PUSH_BUTTON)
    transfer_status(run, "In Transit")
    run.press("Receive", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Confirm Receipt")
    run.wait_gone("Confirm Receipt")
    transfer_status(run, "Completed")
    run.wait_gone("Receive", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_gone("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    if was_tab:
        erp_tab(run, "Home")
    wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))


STEPS = [
    ("the ERP chain's goods and customer", step_chain_goods_and_customer),
    ("the ERP chain's sales order", step_chain_sales_order),
    ("the ERP chain's delivery", step_chain_delivery),
    ("the ERP chain's invoice", step_chain_invoice),
    ("the ERP chain's payment receipt", step_chain_receipt),
    ("the ERP chain kept across a restart of the program and the server", step_chain_kept_across_a_restart),
    ("the ERP chain's transfer shipped and received", step_chain_transfer),
]
