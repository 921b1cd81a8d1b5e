"""An ERP day of its own, beside the one-order chain: a customer of the day, an order of five lines (a tax group's
goods, two single rates, a line discount), delivered in three parts, the first's shipment revoked, the delivery
edited (a quantity fewer) and shipped again as edited; invoiced in two parts, the second invoice built from what the
first left, each taking the customer's saved payment term; the first paid in a part, an over-payment refused naming
the invoice and its balance, the rest paid, the second paid whole; a stock-in approved with the stock its picker
shows before and after; a transfer between two warehouses with the stock of both shown before and after it ships
and is received; the program and the server restarted, the day as it was. On every detail page the tax rows are
read as the window shows them and held against the document the dev server keeps: a group's line counted once with
its parts, the rows adding up to the kept tax. The home's cards follow the day when the Home tab shows again,
without a refresh asked for."""

import importlib.util
import datetime
import json
import os
import re

from pavu_e2e import ERP_DASHBOARD_MARK, StepFailed, _editable, erp_is_tab, erp_leave_module, erp_more_item, \
    erp_new_transfer, erp_tab, wait_for

# The chain's helpers, in an instance of their own: the day sets its own customer and goods on it.
_chain_file = importlib.util.spec_from_file_location(
    "e2e_erp_day_chain", os.path.join(os.path.dirname(os.path.abspath(__file__)), "sales_chain.py"))
_chain = importlib.util.module_from_spec(_chain_file)
_chain_file.loader.exec_module(_chain)

DAY_CUSTOMER = "Pwani Day Traders"
DAY_TERMS = "30 days"  # the payment term the day's customer is saved with (sales_chain.create_customer)
GROUP_GOODS = "Cane Spirit"  # VAT 16 % and Excise 20 % (tools/devserver/seed/goods_picking_spirits.json)
BEANS = "Loose Beans"  # VAT 16 % alone
SOAP, TOOTHPASTE, RICE = "Bar Soap 200g", "Toothpaste 100ml", "Rice 2kg"  # VAT 16 %, Tax 8 %, VAT 16 %
# five lines: a tax group, two single rates, a line discount (tools/devserver/seed/routes.json's reads)
DAY_LINES = [(GROUP_GOODS, 3, None), (BEANS, 6, None), (SOAP, 5, "10"), (TOOTHPASTE, 4, None), (RICE, 2, None)]

_chain.CHAIN_CUSTOMER = DAY_CUSTOMER
_chain.CHAIN_GOODS = GROUP_GOODS
day = _chain.chain


def kept_tax_rows(lines):
    """The tax rows a kept document's lines make: a snapshot's parts, else the line's own tax type, each tax
    once with the sum of its lines."""
    rows = {}
    for line in lines:
        snapshot = line.get("taxSnapshot") or {}
        items = snapshot.get("items") or (snapshot.get("snapshot") or {}).get("items") or []
        if items:
            for item in items:
                key = item.get("taxItemId") or (item.get("taxName"), item.get("taxRate"))
                rows[key] = rows.get(key, 0) + _chain.amount(item.get("taxAmount"))
        elif line.get("goodTaxTypeData") or _chain.amount(line.get("goodTaxAmount")):
            tax = line.get("goodTaxTypeData") or {}
            key = tax.get("id") or ("rate", line.get("goodTaxRate"))
            rows[key] = rows.get(key, 0) + _chain.amount(line.get("goodTaxAmount"))
    return sorted(round(value, 2) for value in rows.values() if round(value, 2))


def check_tax_rows(run, what, kept, last):
    """The page's tax rows (between its Sub Total and `last`) are the kept document's, each once, and add up
    to its tax."""
    def shown():
        figures = _chain.money_between(run, "Sub Total", last)
        return figures[1:] if figures and len(figures) > 1 else None
    rows = wait_for(f"{what}'s tax rows", shown)
    expected = kept_tax_rows(kept["info"])
    if sorted(rows) != expected:
        raise StepFailed(f"{what} shows the tax rows {rows}, the kept document's lines make {expected}")
    tax = _chain.amount(kept["form"].get("taxAmount"))
    if tax and abs(sum(rows) - tax) > 0.011:
        raise StepFailed(f"{what}'s tax rows {rows} add up to {sum(rows):.2f}, the document keeps {tax:.2f}")
    print(f"  {what}: tax rows {rows}, {sum(rows):.2f} in all, as kept", flush=True)


def related(run, bill_type):
    rows = run.environment.dev_get(
        f"/api/business/billRelation/relationList?type=SO_SALE_ORDER&keyId={day['order id']}")
    return [row for row in rows if row.get("type") == bill_type]


def kept(run, kind, row):
    return run.environment.dev_get(f"/api/business/{kind}/info?id={row['id']}")


def home_shown(run, moved, what):
    """The Home tab, shown again, has asked its figures again by itself: the server's figures first read plus
    `moved` on its tiles, with no refresh pressed."""
    import pyatspi
    expected = _chain.expect_server_home(run, moved, what)
    erp_tab(run, "Home")
    for title, count in expected.items():
        run.wait_node(f"{title} {count}", pyatspi.ROLE_PUSH_BUTTON)
    print(f"  home after {what}, without a refresh: " +
          ", ".join(f"{title} {count}" for title, count in expected.items()), flush=True)


def sheet_stock_label(run, confirm):
    """The "Inventory:" label of the goods sheet holding `confirm`, once it shows: the nearest part
    around the sheet's Confirm that holds one, if that part is the sheet's alone (one Confirm). The
    picker's rows below show labels of their own, and a next page of them may come at any time."""
    import pyatspi
    is_stock = lambda n: n.getRole() == pyatspi.ROLE_LABEL and (n.name or "").startswith(PICKER_STOCK) and \
        _chain.showing(n)
    is_confirm = lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON
    part = confirm.parent
    while part is not None:
        labels = run.find_matching(is_stock, root=part)
        if labels:
            return labels[0].name if len(run.find_matching(is_confirm, root=part)) == 1 else None
        part = part.parent
    return None


def pick_reading_sheet_stock(run, goods, quantity):
    """One goods from the picker through its sheet, as the chain picks it; the stock its sheet shows."""
    import pyatspi
    confirms = lambda: run.find_matching(lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    run.press_where("the picker's " + goods, lambda n: n.name == goods and _chain.showing(n))
    wait_for(f"the sheet of {goods} over the picker", lambda: len(confirms()) > 1)
    shown = wait_for(f"the stock of {goods}'s sheet", lambda: sheet_stock_label(run, confirms()[-1]))
    quantities = wait_for(f"the quantity of {goods}'s sheet", lambda: run.find_matching(
        lambda n: _chain.named_for_row(n, "Quantity") and _editable(n) and _chain.showing(n)))
    if not quantities[-1].queryEditableText().setTextContents(str(quantity)):
        raise StepFailed(f"the sheet of {goods} takes no quantity")
    run._do_press(confirms()[-1], f"the sheet of {goods}'s Confirm")
    wait_for("the sheet to close", lambda: len(confirms()) == 1)
    return _chain.amount(shown[len(PICKER_STOCK):].split()[0])


def check_sheet_stock(run, order, shown):
    """The goods sheet showed the server's stock of the group goods' SKU in the order's warehouse."""
    line = next((line for line in order["info"] if line.get("goodsName") == GROUP_GOODS or
                 GROUP_GOODS in json.dumps(line)), None)
    if line is None or shown is None:
        raise StepFailed(f"no {GROUP_GOODS} line kept or no stock read on its sheet")
    warehouse = line.get("warehouseId") or order["form"].get("warehouseId")
    held = kept_stock(run, line.get("goodSpecificsInfoId"), warehouse)
    if shown != held:
        raise StepFailed(f"the sheet of {GROUP_GOODS} shows {shown:g} in stock, the server holds {held:g} in the "
                         f"order's warehouse {warehouse}")
    print(f"  the sheet of {GROUP_GOODS} shows {shown:g} in stock, as the server holds in the order's warehouse",
          flush=True)


def step_erp_day_order(run):
    """The day's customer made in the editor; an order of five lines (three Cane Spirit, a tax group; six Loose
    Beans, five Bar Soap less 10 % and two Rice at VAT 16 %; four Toothpaste at Tax 8 %) saved and approved: its
    detail shows each part of the group once and each single rate once, as the server keeps them; the Home tab
    shows the order pending, then approved."""
    import pyatspi
    day["home"] = _chain.home_figures(run)
    _chain.create_customer(run, DAY_CUSTOMER, "P051234600K")
    erp_tab(run, "Sales")
    run.press("Create Sales Order")
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    run.press("Customer")
    run.press_in("Customers", DAY_CUSTOMER)
    run.wait_gone("Customers", pyatspi.ROLE_LABEL)
    run.wait_node(DAY_CUSTOMER, pyatspi.ROLE_LABEL)
    run.press("Select Product")
    sheet_stock = None
    for goods, quantity, discount in DAY_LINES:
        if goods == GROUP_GOODS and discount is None:
            sheet_stock = pick_reading_sheet_stock(run, goods, quantity)
        else:
            _chain.pick(run, goods, quantity, discount)
    run.press("Confirm")
    run.wait_gone("Cart")
    for goods, _, _ in DAY_LINES:
        run.wait_node(goods, pyatspi.ROLE_LABEL)
    run.type_into("KRA PIN", "P051234600K")
    run.press("Pickup")
    run.press("Save")
    run.wait_node("Success")
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    row = _chain.kept_order(run)
    day["order id"], day["order"] = row["id"], row["number"]
    _chain.open_chain_order(run)
    day["total"] = _chain.total_of_page(run)
    order = run.environment.dev_get(f"/api/business/saleOrder/info?id={day['order id']}")
    check_sheet_stock(run, order, sheet_stock)
    check_tax_rows(run, "the order's detail", {"form": order["form"], "info": order["info"]}, "Total(")
    if _chain.amount(order["form"].get("actual")) != _chain.amount(day["total"]):
        raise StepFailed(f"the order totals {day['total']}, kept with {order['form'].get('actual')}")
    _chain.leave_chain_order(run)
    home_shown(run, {"Pending Approval": 1}, "the day's order saved")
    _chain.open_chain_order(run)
    run.press("Approve", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Create Delivery", pyatspi.ROLE_PUSH_BUTTON)
    _chain.leave_chain_order(run)
    home_shown(run, {"Not Shipped": 1, "Not Invoiced": 1, "Unpaid": 1}, "the day's order approved")


def step_erp_day_deliveries(run):
    """Two deliveries: one Cane Spirit short, then the rest; each delivery's detail, opened from the order's
    related documents, shows its own tax rows as the server keeps that delivery."""
    _chain.deliver(run, 1, "the day's first delivery")
    _chain.deliver(run, 0, "the day's second delivery")
    import pyatspi
    _chain.open_chain_order(run)
    rows = run.environment.dev_get(
        f"/api/business/billRelation/relationList?type=SO_SALE_ORDER&keyId={day['order id']}")
    run.press(f"Related Docs({len(rows)})", pyatspi.ROLE_PAGE_TAB)
    for row in related(run, "SO_SALE_OUTBOUND_ORDER"):
        delivery = kept(run, "saleOutboundOrder", row)
        number = row.get("number") or ""
        card = wait_for(f"the related delivery {number}", lambda: next(iter(run.find_matching(
            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").endswith(" " + number) and
            _chain.showing(n), first=True)), None))
        run._do_press(card, f"the related delivery {number}")
        run.wait_node("Delivery Details", pyatspi.ROLE_LABEL)
        check_tax_rows(run, f"the delivery {number}'s detail", delivery, "Expenses")
        run.press("Back")
        run.wait_gone("Delivery Details", pyatspi.ROLE_LABEL)
        run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    _chain.leave_chain_order(run)
    home_shown(run, {"Not Invoiced": 1, "Unpaid": 1}, "the day's goods delivered")


def open_related_delivery(run, number):
    """From the day's order detail, its Related Docs tab and the delivery `number`'s card: the delivery's detail."""
    import pyatspi
    rows = run.environment.dev_get(
        f"/api/business/billRelation/relationList?type=SO_SALE_ORDER&keyId={day['order id']}")
    run.press(f"Related Docs({len(rows)})", pyatspi.ROLE_PAGE_TAB)
    card = wait_for(f"the related delivery {number}", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").endswith(" " + number) and
        _chain.showing(n), first=True)), None))
    run._do_press(card, f"the related delivery {number}")
    run.wait_node("Delivery Details", pyatspi.ROLE_LABEL)


def shipped_and_stock(run, delivery):
    """What the server keeps shipped of the order's lines in all, and its stock of the delivery's first SKU in
    that line's warehouse."""
    line = delivery["info"][0]
    warehouse = line.get("warehouseId") or delivery["form"].get("warehouseId")
    shipped = round(sum(each["shipped"] for each in _chain.kept_order_lines(run)), 4)
    return shipped, kept_stock(run, line.get("goodSpecificsInfoId"), warehouse)


def edit_revoked_delivery(run, number, delivery):
    """The revoked delivery's "Edit": its first line one fewer, saved; the server keeps the delivery with
    that line one fewer and the others as they were, and its detail shows its tax rows as kept."""
    import pyatspi
    run.press("Edit", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_gone("Delivery Details", pyatspi.ROLE_LABEL)
    run.wait_node(GROUP_GOODS, pyatspi.ROLE_LABEL)
    offered = _chain.amount(_chain.total_of_page(run))
    if abs(offered - _chain.amount(delivery["form"].get("actual"))) > 0.011:
        raise StepFailed(f"the revoked delivery's editor totals {offered:.2f}, the delivery is kept with "
                         f"{delivery['form'].get('actual')}")
    lines = delivery["info"]
    unit = _chain.amount(lines[0].get("priceTaxIncluded")) / _chain.amount(lines[0].get("nums"))
    decrease = wait_for("the first line's Decrease", lambda: run.find_matching(
        lambda n: _chain.named_for_row(n, "Decrease") and n.getRole() == pyatspi.ROLE_PUSH_BUTTON, first=True))
    run._do_press(decrease[0], "the first line's Decrease")
    wait_for(f"the editor's total one {GROUP_GOODS} fewer",
             lambda: abs(_chain.amount(_chain.total_of_page(run)) - (offered - unit)) <= 0.011)
    run.type_into("KRA PIN", "P051234599K")
    _chain.save_passing_credit(run)
    run.wait_node("Delivery Details", pyatspi.ROLE_LABEL)
    edited = run.environment.dev_get(f"/api/business/saleOutboundOrder/info?id={delivery['form']['id']}")
    nums = [_chain.amount(line.get("nums")) for line in edited["info"]]
    was = [_chain.amount(line.get("nums")) for line in lines]
    if nums != [was[0] - 1] + was[1:]:
        raise StepFailed(f"the edited delivery {number} is kept with the quantities {nums}, not {was} with the "
                         f"first one fewer")
    if abs(_chain.amount(edited["form"].get("actual")) - (offered - unit)) > 0.011:
        raise StepFailed(f"the edited delivery {number} is kept at {edited['form'].get('actual')}, "
                         f"not {offered - unit:.2f}")
    check_tax_rows(run, f"the edited delivery {number}'s detail", edited, "Expenses")
    print(f"  the delivery {number} edited: {was} to {nums}, kept at {edited['form'].get('actual')}", flush=True)
    return edited


def step_erp_day_delivery_revoked(run):
    """The day's first delivery, opened from the order's Related Docs, has its shipment revoked: the server
    keeps its goods unshipped and back in stock, the home's Not Shipped counts the order again and the order
    still relates the delivery; edited, one Cane Spirit fewer, and saved, it ships again as edited: the order
    has that one left to deliver and the stock holds it."""
    import pyatspi
    rows = sorted(related(run, "SO_SALE_OUTBOUND_ORDER"), key=lambda row: row.get("number") or "")
    number = rows[0].get("number") or ""
    delivery = kept(run, "saleOutboundOrder", rows[0])
    nums = sum(_chain.amount(line.get("nums")) for line in delivery["info"])
    first_nums = _chain.amount(delivery["info"][0].get("nums"))
    shipped, stock = shipped_and_stock(run, delivery)
    related_count = len(run.environment.dev_get(
        f"/api/business/billRelation/relationList?type=SO_SALE_ORDER&keyId={day['order id']}"))
    _chain.open_chain_order(run)
    open_related_delivery(run, number)
    run.press("More")
    run.press("Revoke Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Revoke Shipment?", pyatspi.ROLE_LABEL)
    run.press("Confirm")
    run.wait_gone("Delivery Details", pyatspi.ROLE_LABEL)  # revoked, the detail gives way to the order's
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    revoked = wait_for("the revoked delivery's goods unshipped on the server", lambda: (
        lambda now: now if now == (round(shipped - nums, 4), stock + first_nums) else None)(
        shipped_and_stock(run, delivery)))
    print(f"  the delivery {number} revoked: {revoked[0]:g} shipped of the order, {revoked[1]:g} of its first goods "
          f"in stock (was {shipped:g} and {stock:g})", flush=True)
    _chain.leave_chain_order(run)
    home_shown(run, {"Not Shipped": 1, "Not Invoiced": 1, "Unpaid": 1}, "the day's first delivery revoked")
    _chain.open_chain_order(run)
    run.wait_node(f"Related Docs({related_count})", pyatspi.ROLE_PAGE_TAB)  # the revoked one still related
    open_related_delivery(run, number)
    edit_revoked_delivery(run, number, delivery)
    # the seed company approves a delivery as it is saved: the edit ships it again, as edited
    again = (round(shipped - 1, 4), stock + 1)
    wait_for(f"the edited delivery shipped again on the server: {again}",
             lambda: shipped_and_stock(run, delivery) == again)
    run.wait_gone("Confirm Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("More")
    run.wait_node("Revoke Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Dismiss")
    run.wait_gone("Revoke Shipment", pyatspi.ROLE_PUSH_BUTTON)
    print(f"  the delivery {number} shipped again as edited: {again[0]:g} shipped, {again[1]:g} in stock", flush=True)
    left = [line["left"] for line in _chain.kept_order_lines(run)]
    if left != [1] + [0] * (len(left) - 1):
        raise StepFailed(f"after the edited delivery shipped the server keeps {left} left to deliver")
    run.press("Back")
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    _chain.leave_chain_order(run)
    home_shown(run, {"Not Shipped": 1, "Not Invoiced": 1, "Unpaid": 1}, "the day's first delivery shipped as edited")


def step_erp_day_third_delivery(run):
    """A third delivery: the one Cane Spirit the edit left; the order wholly shipped, its detail's Related
    Docs holding the three deliveries, the delivery's tax rows as kept."""
    import pyatspi
    _chain.deliver(run, 0, "the day's third delivery")
    rows = related(run, "SO_SALE_OUTBOUND_ORDER")
    if len(rows) != 3:
        raise StepFailed(f"the server relates {len(rows)} deliveries to the day's order, not three")
    newest = max(rows, key=lambda row: row.get("number") or "")
    _chain.open_chain_order(run)
    open_related_delivery(run, newest.get("number") or "")
    check_tax_rows(run, f"the third delivery {newest.get('number')}'s detail",
                   kept(run, "saleOutboundOrder", newest), "Expenses")
    run.press("Back")
    run.wait_gone("Delivery Details", pyatspi.ROLE_LABEL)
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    _chain.leave_chain_order(run)
    home_shown(run, {"Not Invoiced": 1, "Unpaid": 1}, "the day's third delivery")


def set_line(run, money):
    """The receipt's first line: `money` into Cash KES."""
    import pyatspi
    line = wait_for("the receipt's payment line", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").startswith("1. "), first=True)), None))
    run._do_press(line, "the receipt's payment line")
    run.type_into("Amount", f"{money:.2f}")
    run.press("Fund Account", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Cash KES")
    run.press("Confirm")
    wait_for(f"the receipt's line of {money:.2f} into Cash KES", lambda: run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").startswith("1. Cash KES  ") and
        _chain.amount(n.name.rsplit(" ", 1)[-1]) == round(money, 2), first=True))


def receive_over_then_rest(run, balance):
    """"Receive Payment" prefilled with the balance; a shilling more saved is refused by the editor with a
    message naming the invoice and its balance, nothing saved; the balance itself then saved, submitted and
    approved."""
    import pyatspi
    run.press("Receive Payment", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Edit Receive Payment", pyatspi.ROLE_LABEL)
    line = wait_for("the receipt's payment line", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").startswith("1. "), first=True)), None))
    if _chain.amount(line.name.rsplit(" ", 1)[-1]) != balance:
        raise StepFailed(f"the receipt's line reads {line.name!r}, the balance is {balance:.2f}")
    set_line(run, balance + 1)
    receipts_before = len(related(run, "FN_RECEIPT_ORDER"))
    run.press("Save")
    said = wait_for("the over-payment's refusal", lambda: next(iter(
        n.name for n in run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_ALERT and
                                          "exceed" in (n.name or ""))), None))
    if "exceeds the balance" not in said or day["invoice"] not in said or f"{balance:,.2f}" not in said:
        raise StepFailed(f"an over-payment of {balance + 1:.2f} on {balance:.2f} said {said!r}")
    if len(related(run, "FN_RECEIPT_ORDER")) != receipts_before:
        raise StepFailed("the refused over-payment was saved")
    print(f"  an over-payment of {balance + 1:.2f}: {said!r}, nothing saved", flush=True)
    # the refusal's toast gone first: the next save's answer is read from the toasts
    wait_for("the refusal's toast gone", lambda: not run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_ALERT and n.name == said, first=True))
    _chain.expect_invoice_kept(run, day["paid"], balance, "the refused over-payment")
    set_line(run, balance)
    _chain.save_and_approve_receipt(run, f"the rest {balance:.2f}")


def make_invoice(run, first_goods, without, what):
    """From the order's detail, its "Create Invoice": the editor on what is left to invoice of the order, at
    that part of its total; the lines of the goods `without` deleted; saved and approved, its detail's tax
    rows and total as the server keeps the invoice. The kept invoice."""
    import pyatspi
    invoiced = sum(_chain.amount(kept(run, "fnSaleOrderInvoice", row)["form"].get("actual"))
                   for row in related(run, "FN_SALE_ORDER_INVOICE"))
    run.press("Create Invoice", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(first_goods, pyatspi.ROLE_LABEL)
    left = round(_chain.amount(day["total"]) - invoiced, 2)
    offered = _chain.amount(_chain.total_of_page(run))
    if abs(offered - left) > 0.011 * len(DAY_LINES):
        raise StepFailed(f"{what}: the invoice editor offers {offered:.2f}, {left:.2f} of the order is not invoiced")
    for goods in without:
        remove = wait_for(f"the editor's Delete of {goods}", lambda: next(iter(run.find_matching(
            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").startswith("Delete " + goods),
            first=True)), None))
        run._do_press(remove, f"Delete {goods}")
        wait_for(f"{goods} gone from the invoice editor", lambda: not run.find_matching(
            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").startswith("Delete " + goods),
            first=True))
    print(f"  {what}: the editor offers {offered:.2f} of the order's {day['total']}, less {without or 'nothing'}",
          flush=True)
    before = {row["id"] for row in related(run, "FN_SALE_ORDER_INVOICE")}
    run.press("eTIMS Payment Type")
    run.press("01-CASH")
    _chain.save_passing_credit(run)
    run.wait_node("Details", pyatspi.ROLE_PAGE_TAB)
    if run.wait_any(["Approve", "Receive Payment"]) == "Approve":
        run.press("Approve", pyatspi.ROLE_PUSH_BUTTON)
        run.wait_node("Operation successful")
    run.wait_node("Receive Payment", pyatspi.ROLE_PUSH_BUTTON)
    made = [row for row in related(run, "FN_SALE_ORDER_INVOICE") if row["id"] not in before]
    if len(made) != 1:
        raise StepFailed(f"{what}: the server relates {len(made)} new invoices to the order, not one")
    invoice = kept(run, "fnSaleOrderInvoice", made[0])
    customer = run.environment.dev_get(f"/api/base/customer/info?id={invoice['form'].get('customerId')}")
    if invoice["form"].get("accountPeriodId") != customer.get("paybackPeriodConfigId"):
        raise StepFailed(f"{what} is kept with the payment term {invoice['form'].get('accountPeriodId')}, its "
                         f"customer is saved with {customer.get('paybackPeriodConfigId')}")
    term = json.loads(run.environment.dev_post("/api/base/paybackPeriod/list",
                                               {"id": customer.get("paybackPeriodConfigId")}))["info"][0]
    if term.get("name") != DAY_TERMS:
        raise StepFailed(f"the day's customer is saved with the term {term}, not {DAY_TERMS}")
    invoiced_on = datetime.date.fromisoformat(str(invoice["form"].get("time"))[:10])
    due = str(invoice["form"].get("accountPeriodTime") or "")[:10]
    if due != (invoiced_on + datetime.timedelta(days=term["daysNumber"])).isoformat():
        raise StepFailed(f"{what} of {invoiced_on} on {term['name']} is kept due {due!r}")
    run.wait_node(DAY_TERMS, pyatspi.ROLE_LABEL)  # the detail's Payment Terms
    print(f"  {what}: {term['name']}, due {due}, as the customer is saved", flush=True)
    check_tax_rows(run, f"{what}'s detail", invoice, "Total(")
    total = _chain.amount(_chain.total_of_page(run))
    if total != _chain.amount(invoice["form"].get("actual")):
        raise StepFailed(f"{what} totals {total:.2f} on its page, kept with {invoice['form'].get('actual')}")
    day["invoice"] = invoice["form"].get("number") or made[0].get("number")
    return invoice


def leave_invoice(run):
    import pyatspi
    run.press("Back")
    run.wait_gone("Payment Received", pyatspi.ROLE_LABEL)
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)


def step_erp_day_invoice_and_payments(run):
    """The order's first invoice, all but the Rice: its detail's tax rows as kept; a third paid; an
    over-payment of the rest and a shilling refused naming the invoice and the balance; the rest paid:
    nothing due, on the page and as kept. The order is still counted not invoiced and unpaid."""
    import pyatspi
    _chain.open_chain_order(run)
    invoice = make_invoice(run, GROUP_GOODS, [RICE], "the day's first invoice")
    total = _chain.amount(invoice["form"].get("actual"))
    shown = _chain.total_of_page(run)
    part = round(total / 3, 2)
    _chain.receive(run, shown, _chain.money_like(shown, part))
    _chain.expect_invoice_kept(run, part, round(total - part, 2), "the day's first receipt")
    run.press("Back")
    run.wait_gone("Payment Details", pyatspi.ROLE_LABEL)
    _chain.expect_invoice_shown(run, round(total - part, 2), part, "the day's first receipt")
    rest = round(total - part, 2)
    day["paid"] = part
    receive_over_then_rest(run, rest)
    _chain.expect_invoice_kept(run, total, 0, "the day's last receipt of the first invoice")
    run.press("Back")
    run.wait_gone("Payment Details", pyatspi.ROLE_LABEL)
    _chain.expect_invoice_shown(run, 0, total, "the day's last receipt of the first invoice")
    leave_invoice(run)
    _chain.leave_chain_order(run)
    home_shown(run, {"Not Invoiced": 1, "Unpaid": 1}, "the day's first invoice paid")


def step_erp_day_second_invoice(run):
    """The order's second invoice, built from what the first left: the Rice alone, the two invoices adding
    up to the order's total; paid whole, nothing is due and the order is neither not invoiced nor unpaid."""
    import pyatspi
    _chain.open_chain_order(run)
    invoice = make_invoice(run, RICE, [], "the day's second invoice")
    goods = {line.get("goodsName") or (line.get("goodsData") or {}).get("name") for line in invoice["info"]}
    if len(invoice["info"]) != 1:
        raise StepFailed(f"the second invoice is kept with {len(invoice['info'])} lines ({goods}), not the Rice alone")
    invoiced = sum(_chain.amount(kept(run, "fnSaleOrderInvoice", row)["form"].get("actual"))
                   for row in related(run, "FN_SALE_ORDER_INVOICE"))
    if abs(invoiced - _chain.amount(day["total"])) > 0.011:
        raise StepFailed(f"the day's two invoices come to {invoiced:.2f}, the order to {day['total']}")
    total = _chain.amount(invoice["form"].get("actual"))
    shown = _chain.total_of_page(run)
    _chain.receive(run, shown, shown)
    _chain.expect_invoice_kept(run, total, 0, "the second invoice's receipt")
    run.press("Back")
    run.wait_gone("Payment Details", pyatspi.ROLE_LABEL)
    _chain.expect_invoice_shown(run, 0, total, "the second invoice's receipt")
    print(f"  the two invoices: {invoiced:.2f} in all, the order's {day['total']}", flush=True)
    leave_invoice(run)
    _chain.leave_chain_order(run)
    home_shown(run, {}, "the day paid")


SOURCE_STOCK, DESTINATION_STOCK = "Source: ", "Destination: "  # the line card's "Source: 7   Destination: 9.5"


def stock_shown(run):
    """The transfer line's stock in the source and the destination, as its card shows them."""
    for text in _chain.labels(run):
        if text.startswith(SOURCE_STOCK) and DESTINATION_STOCK in text:
            source, destination = text[len(SOURCE_STOCK):].split(DESTINATION_STOCK)
            return _chain.amount(source.strip()), _chain.amount(destination.strip())
    return None


def kept_stock(run, sku, warehouse):
    """What the server answers of a SKU's stock in a warehouse."""
    rows = json.loads(run.environment.dev_post("/api/inventory/goodStock/getGoodsStock", {
        "req": [{"goodSpecificsInfoId": sku, "multiUnitInfoId": None, "warehouseId": warehouse}]}))["info"] or []
    return next((_chain.amount(row.get("availableStockCount")) for row in rows
                 if row.get("goodSpecificsInfoId") == sku and row.get("warehouseId") == warehouse), 0.0)


def expect_stock(run, sku, expected, what):
    """The card shows the server's stock of both warehouses, and that is `expected` (when given)."""
    kept = (kept_stock(run, sku, _chain.MOMBASA_DEPOT), kept_stock(run, sku, _chain.NAIROBI_MAIN))
    if expected is not None and kept != expected:
        raise StepFailed(f"after {what} the server holds {kept} in Mombasa Depot and Nairobi Main, not {expected}")
    wait_for(f"the transfer's card at the stock {kept} after {what}", lambda: stock_shown(run) == kept)
    print(f"  the stock after {what}: {kept[0]:g} in Mombasa Depot, {kept[1]:g} in Nairobi Main, on the card "
          f"as on the server", flush=True)
    return kept


def step_erp_day_transfer(run):
    """A transfer of one Cane Spirit from Mombasa Depot to Nairobi Main: its line's card shows the stock of both
    warehouses as the server holds it; shipped, one less in Mombasa Depot; received, one more in Nairobi Main."""
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_new_transfer(run, source="Mombasa Depot", destination="Nairobi Main")
    run.press("Select Product")
    run.press(f"Add {GROUP_GOODS}")
    run.wait_node("QTY 1", pyatspi.ROLE_LABEL)
    run.press("Confirm")
    run.wait_gone(f"Add {GROUP_GOODS}")
    run.wait_node(GROUP_GOODS, pyatspi.ROLE_PUSH_BUTTON)
    before = _chain.kept_transfers(run)
    run.press("Submit Approval")
    run.wait_node("Operation successful")
    run.wait_gone("Select Product", pyatspi.ROLE_PUSH_BUTTON)
    made = [id for id in _chain.kept_transfers(run) if id not in before]
    if len(made) != 1:
        raise StepFailed(f"the server keeps {len(made)} new transfers from Mombasa Depot, not one")
    day["transfer"] = made[0]
    _chain.transfer_status(run, "Submitted")
    sku = run.environment.dev_get(f"/api/business/transfersOrder/info?id={made[0]}")["info"][0]["goodSpecificsInfoId"]
    day["transfer sku"] = sku
    source, destination = expect_stock(run, sku, None, "the transfer submitted")
    run.press("Approved", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Ship", pyatspi.ROLE_PUSH_BUTTON)
    _chain.transfer_status(run, "Approved")
    run.press("Ship", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Ship Transfer", pyatspi.ROLE_LABEL)
    run.press("Confirm Shipment")
    run.wait_gone("Ship Transfer", pyatspi.ROLE_LABEL)
    run.wait_node("Receive", pyatspi.ROLE_PUSH_BUTTON)
    _chain.transfer_status(run, "In Transit")
    expect_stock(run, sku, (source - 1, destination), "the transfer shipped")
    run.press("Receive", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Confirm Receipt")
    run.wait_gone("Confirm Receipt")
    _chain.transfer_status(run, "Completed")
    expect_stock(run, sku, (source - 1, destination + 1), "the transfer received")
    run.press("Back")
    run.wait_gone("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    if was_tab:
        erp_tab(run, "Home")
    wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))


PICKER_STOCK = "Inventory:"  # the picker row's "Inventory:36 Bottle"


def picker_stock(run, goods):
    """The stock the goods picker's row of `goods` shows, its figure after "Inventory:"."""
    shown = _chain.labels(run)
    at = next((i for i, text in enumerate(shown) if text == goods), None)
    if at is None:
        return None
    text = next((text for text in shown[at + 1:] if text.startswith(PICKER_STOCK)), None)
    return _chain.amount(text[len(PICKER_STOCK):].split()[0]) if text else None


def new_stock_in_picker(run):
    """More's "Stock In", "Add", its type "Stock In" and a vendor; "Select Product": the picker, and the
    stock its Cane Spirit row shows."""
    import pyatspi
    erp_more_item(run, "Stock In")
    run.press("Add")
    run.wait_node("New Stock In", pyatspi.ROLE_LABEL)
    run.press("Type")
    run.wait_node("Surplus Record", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Stock In", pyatspi.ROLE_PUSH_BUTTON)  # the type sheet's tile
    run.wait_gone("Surplus Record", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Vendor")
    run.press("Unga Millers Ltd")
    run.wait_gone("Pwani Oil Products")
    run.press("Select Product")
    return wait_for(f"the picker's stock of {GROUP_GOODS}", lambda: picker_stock(run, GROUP_GOODS))


STOCK_IN_QUANTITY = 4


def step_erp_day_stock_in(run):
    """A stock-in of four Cane Spirit from More's "Stock In": its picker's row shows the server's stock of the goods
    in the editor's warehouse; saved, the server's stock is as before; approved on its detail, the server holds four
    more there, and a new stock-in's picker shows what the server then holds."""
    import pyatspi
    was_tab = erp_is_tab(run, "Stock In")
    shown_before = new_stock_in_picker(run)
    run.press(GROUP_GOODS)
    run.type_into("Quantity", str(STOCK_IN_QUANTITY))
    run.type_into("Unit Cost", "12.5")
    confirms = lambda: run.find_matching(lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the sheet's Confirm over the picker's", lambda: len(confirms()) > 1)
    run._do_press(confirms()[-1], "the line sheet's Confirm")
    wait_for("the line sheet to close", lambda: len(confirms()) == 1)
    run.press("Confirm")
    run.wait_node(GROUP_GOODS, pyatspi.ROLE_PUSH_BUTTON)
    listed = lambda: json.loads(run.environment.dev_post("/api/business/otherInboundOrder/record",
                                                         {"page": 1, "size": 20}))["info"]["data"]
    ids_before = {row.get("id") for row in listed()}
    run.press("Save")
    run.wait_node("Operation successful")
    run.wait_gone("New Stock In", pyatspi.ROLE_LABEL)
    made = [row for row in listed() if row.get("id") not in ids_before]
    if len(made) != 1:
        raise StepFailed(f"the server keeps {len(made)} new stock-in documents, not one")
    document = run.environment.dev_get(f"/api/business/otherInboundOrder/info?id={made[0]['id']}")
    line = document["info"][0]
    sku, warehouse = line.get("goodSpecificsInfoId"), line.get("warehouseId") or document["form"].get("warehouseId")
    number = made[0].get("number")
    held_before = kept_stock(run, sku, warehouse)
    shown = wait_for("the saved stock-in", lambda: (
        "detail" if run.find("Stock In Details", pyatspi.ROLE_LABEL) is not None
        else "list" if run.find(number, pyatspi.ROLE_PUSH_BUTTON) is not None else None))
    if shown == "list":
        run.press(number, pyatspi.ROLE_PUSH_BUTTON)
        run.wait_node("Stock In Details", pyatspi.ROLE_LABEL)
    run.press("Approve", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_gone("Approve", pyatspi.ROLE_PUSH_BUTTON)
    held = wait_for("the approved stock-in's goods in stock on the server", lambda: (
        lambda now: now if now == held_before + STOCK_IN_QUANTITY else None)(kept_stock(run, sku, warehouse)))
    run.press("Back")
    run.wait_gone("Stock In Details", pyatspi.ROLE_LABEL)
    if shown == "list":
        erp_leave_module(run, "Stock In", was_tab)
    else:
        wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))
        if was_tab:
            erp_leave_module(run, "Stock In", was_tab)
    shown_after = new_stock_in_picker(run)
    if (shown_before, shown_after) != (held_before, held):
        raise StepFailed(f"the picker shows {shown_before:g} of {GROUP_GOODS} before the stock-in and {shown_after:g} "
                         f"after, the server holds {held_before:g} and {held:g} in its warehouse {warehouse}")
    print(f"  the stock-in {number} of {STOCK_IN_QUANTITY}: the picker shows {shown_before:g} then {shown_after:g}, "
          f"the server holds {held_before:g} then {held:g} in its warehouse", flush=True)
    run.press("Back")  # the picker
    run.wait_node("New Stock In", pyatspi.ROLE_LABEL)
    run.press("Back")  # the editor, nothing chosen to keep
    run.wait_gone("New Stock In", pyatspi.ROLE_LABEL)
    erp_leave_module(run, "Stock In", was_tab)


def step_erp_day_kept_across_a_restart(run):
    """The program and the dev server restarted: the day's order, its documents, the invoice's balance, the
    home figures and the transfer's stock are as the server kept them before; the order's detail shows its total and tax rows as kept."""
    import pyatspi
    def as_kept():
        kept = _chain.chain_as_kept(run)
        if day.get("transfer sku") is not None:
            kept["stock"] = [kept_stock(run, day["transfer sku"], place)
                             for place in (_chain.MOMBASA_DEPOT, _chain.NAIROBI_MAIN)]
        return kept
    before = as_kept()
    _chain.restart_program_and_server(run)
    after = as_kept()
    for key in before:
        if after[key] != before[key]:
            raise StepFailed(f"after the restart the server keeps the day's {key} as {after[key]}, not {before[key]}")
    print(f"  kept across the restart: {len(before['related'])} related documents, invoice {before['invoice']}, "
          f"home {before['home']}, the transfer's stock {before.get('stock')}", flush=True)
    _chain.open_chain_order(run)
    if _chain.total_of_page(run) != day["total"]:
        raise StepFailed(f"after the restart the order totals {_chain.total_of_page(run)}, not {day['total']}")
    order = run.environment.dev_get(f"/api/business/saleOrder/info?id={day['order id']}")
    check_tax_rows(run, "the order's detail after the restart", order, "Total(")
    run.wait_node(f"Related Docs({len(before['related'])})", pyatspi.ROLE_PAGE_TAB)
    _chain.leave_chain_order(run)
    home_shown(run, {}, "the restart")


STEPS = [
    ("the ERP day's order with a tax group", step_erp_day_order),
    ("the ERP day's two deliveries", step_erp_day_deliveries),
    ("the ERP day's first delivery revoked, edited and shipped again", step_erp_day_delivery_revoked),
    ("the ERP day's third delivery", step_erp_day_third_delivery),
    ("the ERP day's first invoice, payments and refused over-payment", step_erp_day_invoice_and_payments),
    ("the ERP day's second invoice from what the first left", step_erp_day_second_invoice),
    ("the ERP day's stock-in with the stock before and after", step_erp_day_stock_in),
    ("the ERP day's transfer with the stock before and after", step_erp_day_transfer),
    ("the ERP day kept across a restart of the program and the server", step_erp_day_kept_across_a_restart),
]
