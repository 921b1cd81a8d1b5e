"""One sale followed through the ERP: a goods and a customer made and found, a sales order for them, the
delivery built from it and shipped, the invoice built from the delivery, the payment received against
the invoice, each carrying the order's total; a transfer shipped and received; the home cards moving.
The dev server keeps what the program sends (tools/devserver/erp_document_store.h)."""

import importlib.util
import os
import re

from pavu_e2e import (ERP_DASHBOARD_MARK, StepFailed, erp_is_tab, erp_leave_module, erp_more_item, erp_tab,
                      wait_for)

_spec = importlib.util.spec_from_file_location(
    "e2e_sales_chain_goods_wizard", os.path.join(os.path.dirname(os.path.abspath(__file__)), "goods_wizard.py"))
_goods_wizard = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_goods_wizard)

CHAIN_GOODS = "Chai Masala 100g"
CHAIN_CUSTOMER = "Mlima Chai Traders"
MONEY = re.compile(r"^-?(KSh)?[\d,]+\.\d{2}$")

# What the steps learn on the way: the order's number and total.
chain = {}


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


def check_total(run, what):
    """The page's total is the order's."""
    total = total_of_page(run)
    if total != chain["total"]:
        raise StepFailed(f"{what} totals {total}, the order {chain['total']}")
    print(f"  {what}: total {total}", flush=True)


# The home tiles' figures as the server answers them (the page reads them again on its refresh, F5).
HOME_FIGURES = {"Pending Approval": "pendingReviewOrderCnt", "Not Shipped": "notShippedOrderCnt"}


def home_card(run, title):
    import json
    answer = json.loads(run.environment.dev_post("/api/datacenter/sales/getAppSalesOrderStat", {}))
    return int(answer["info"][HOME_FIGURES[title]])


def step_chain_goods_and_customer(run):
    """A goods made in the wizard and a customer in the editor; the Products and Customers searches find
    them."""
    import pyatspi
    _goods_wizard.create_goods(run, CHAIN_GOODS, wholesale="150", retail="150")
    run.press("Back")
    run.type_into("Name/Attribute/Product No./Barcode", "Chai")
    run.wait_node(CHAIN_GOODS, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Name/Attribute/Product No./Barcode", "")
    erp_tab(run, "Customers")
    run.press("Create Customer")
    run.wait_node("New Customers", pyatspi.ROLE_LABEL)
    run.type_into("Customer Name", CHAIN_CUSTOMER)
    run.type_into("KRA PIN", "P051234599K")
    run.press("Payment Terms")
    run.press("30 days")
    run.wait_gone("30 days", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Save")
    run.wait_node("Save Success")
    run.wait_gone("New Customers", pyatspi.ROLE_LABEL)
    run.type_into("Name/Phone/Contact/Notes", "Mlima")
    run.wait_node(CHAIN_CUSTOMER, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Name/Phone/Contact/Notes", "")
    erp_tab(run, "Home")


def step_chain_sales_order(run):
    """A sales order for that customer with two of that goods: saved, found in the Sales list by the
    customer, approved in its detail; the home's pending card counts it while it waits."""
    import pyatspi
    pending = home_card(run, "Pending Approval")
    not_shipped = home_card(run, "Not Shipped")
    erp_tab(run, "Sales")
    run.press("Create Sales Order")
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    run.press("Customer")
    run.press_in("Customers", CHAIN_CUSTOMER)
    run.wait_gone("Customers", pyatspi.ROLE_LABEL)
    run.wait_node(CHAIN_CUSTOMER, pyatspi.ROLE_LABEL)
    run.press("Select Product")
    # the picker's first page, headed by the new goods (the Products tab below holds one too)
    run.press_where("the picker's " + CHAIN_GOODS, lambda n: n.name == CHAIN_GOODS and showing(n))
    run.type_into("Quantity", "2")
    confirms = lambda: run.find_matching(lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the sheet's Confirm over the picker's", lambda: len(confirms()) > 1)
    run._do_press(confirms()[-1], "the sheet's Confirm")
    wait_for("the sheet to close", lambda: len(confirms()) == 1)
    run.press("Confirm")
    run.wait_gone("Cart")
    run.wait_node(CHAIN_GOODS, pyatspi.ROLE_LABEL)
    run.type_into("KRA PIN", "P051234599K")
    run.press("Pickup")  # the new customer has no shipping address
    run.press("Save")
    run.wait_node("Success")  # a customer of the day passes the credit check
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    expect_home_card(run, "Pending Approval", pending + 1)
    open_chain_order(run)
    chain["total"] = total_of_page(run)
    print(f"  the order: total {chain['total']}", flush=True)
    run.press("Approve", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Create Delivery", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_gone("Sales Order Detail", pyatspi.ROLE_LABEL)
    run.type_into("Doc No./Items/Notes", "")
    expect_home_card(run, "Pending Approval", pending)
    expect_home_card(run, "Not Shipped", not_shipped + 1)
    chain["not shipped"] = not_shipped


def expect_home_card(run, title, count):
    if home_card(run, title) != count:
        raise StepFailed(f"the home's {title!r} reads {home_card(run, title)}, not {count}")
    print(f"  home: {title} {count}", flush=True)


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
    import pyatspi
    erp_tab(run, "Sales")
    run.type_into("Doc No./Items/Notes", CHAIN_CUSTOMER)
    card = wait_for("the chain's order", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and CHAIN_CUSTOMER in n.name and showing(n),
        first=True)), None))
    run._do_press(card, "the chain's order")
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)


def step_chain_delivery(run):
    """The order's "Create Delivery" opens the delivery editor on its lines with the order's total; saved,
    the delivery's detail carries the same total; "Confirm Shipment" ships it."""
    import pyatspi
    open_chain_order(run)
    run.press("Create Delivery", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(CHAIN_GOODS, pyatspi.ROLE_LABEL)
    check_total(run, "the delivery editor")
    run.type_into("KRA PIN", "P051234599K")  # the customer's required field
    save_passing_credit(run)
    run.wait_node("Delivery Details", pyatspi.ROLE_LABEL)
    check_total(run, "the delivery")
    # the seed company approves a delivery as it is saved: it is shipped, its menu offers the revocation
    run.wait_gone("Confirm Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("More")
    run.wait_node("Revoke Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Dismiss")
    run.wait_gone("Revoke Shipment", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Sales Order Detail", pyatspi.ROLE_LABEL)
    run.type_into("Doc No./Items/Notes", "")
    expect_home_card(run, "Not Shipped", chain["not shipped"])


def open_chain_delivery(run):
    """The chain's delivery from the order's related documents."""
    import pyatspi
    open_chain_order(run)
    run.press(run.wait_any(["Related Docs(1)", "Related Docs(2)", "Related Docs(3)"]), pyatspi.ROLE_PAGE_TAB)
    card = wait_for("the order's delivery", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").startswith("Delivery Order ") and
        showing(n), first=True)), None))
    run._do_press(card, "the order's delivery")
    run.wait_node("Delivery Details", pyatspi.ROLE_LABEL)


def step_chain_invoice(run):
    """The shipped delivery's "Create Invoice" opens the invoice editor with the order's total; saved, the
    invoice's detail carries it and offers "Receive Payment" once approved."""
    import pyatspi
    open_chain_delivery(run)
    run.press("Create Invoice", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(CHAIN_GOODS, pyatspi.ROLE_LABEL)
    check_total(run, "the invoice editor")
    run.press("eTIMS Payment Type")  # the company reports to eTIMS: the payment type is asked for
    run.press("01-CASH")
    save_passing_credit(run)
    run.wait_node("Details", pyatspi.ROLE_PAGE_TAB)
    check_total(run, "the invoice")
    if run.wait_any(["Approve", "Receive Payment"]) == "Approve":
        run.press("Approve", pyatspi.ROLE_PUSH_BUTTON)
        run.wait_node("Operation successful")
    run.wait_node("Receive Payment", pyatspi.ROLE_PUSH_BUTTON)


def step_chain_receipt(run):
    """The invoice's "Receive Payment" opens the receipt editor on the invoice's amount; saved, the
    receipt's detail receives the order's total."""
    import pyatspi
    run.press("Receive Payment", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Edit Receive Payment", pyatspi.ROLE_LABEL)
    run.wait_node(f"Customer: {CHAIN_CUSTOMER}", pyatspi.ROLE_PUSH_BUTTON)
    line = wait_for("the receipt's payment line", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and (n.name or "").startswith("1. "), first=True)), None))
    print(f"  the receipt editor: {line.name!r}", flush=True)
    if not line.name.endswith(" " + chain["total"]):
        raise StepFailed(f"the receipt's line reads {line.name!r}, the order totals {chain['total']}")
    run._do_press(line, "the receipt's payment line")
    run.press("Fund Account", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Cash KES")
    run.press("Confirm")
    run.wait_node(f"1. Cash KES  {chain['total']}", pyatspi.ROLE_PUSH_BUTTON)
    save_passing_credit(run)
    run.wait_gone("Edit Receive Payment", pyatspi.ROLE_LABEL)
    run.wait_node("Payment Details", pyatspi.ROLE_LABEL)  # the saved receipt's detail
    check_total(run, "the receipt")
    run.environment.screenshot("erp-chain-receipt")
    for page in ("Payment Details", "Payment Received", "Delivery Details", "Sales Order Detail"):
        # the receipt, the invoice, the delivery and the order, each over the one it was made from
        run.press("Back")
        run.wait_gone(page, pyatspi.ROLE_LABEL)
    run.type_into("Doc No./Items/Notes", "")
    erp_tab(run, "Home")
    wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))


STEPS = [
    ("the ERP chain's goods and customer", step_chain_goods_and_customer),
    ("the ERP chain's sales order", step_chain_sales_order),
    ("the ERP chain's delivery", step_chain_delivery),
    ("the ERP chain's invoice", step_chain_invoice),
    ("the ERP chain's payment receipt", step_chain_receipt),
]
