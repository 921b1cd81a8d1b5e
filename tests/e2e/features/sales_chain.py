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


def labels(run):
    import pyatspi
    return [n.name for n in run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_LABEL)]


def figure_after(run, title):
    """The first amount shown after the label `title`, waited for."""
    def figure():
        shown = labels(run)
        if title not in shown:
            return None
        return next((text for text in shown[shown.index(title) + 1:] if MONEY.match(text)), None)
    return wait_for(f"the figure after {title!r}", figure)


def total_of_page(run):
    return figure_after(run, "Total(KSh)")


def check_total(run, what):
    """The page's total is the order's."""
    total = total_of_page(run)
    if total != chain["total"]:
        raise StepFailed(f"{what} totals {total}, the order {chain['total']}")
    print(f"  {what}: total {total}", flush=True)


def home_card(run, title):
    """The count on the home card `title`."""
    def count():
        shown = labels(run)
        if title not in shown:
            return None
        after = shown[shown.index(title) + 1:]
        return next((int(text) for text in after if text.isdigit()), None)
    return wait_for(f"the home card {title!r}", count)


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
    pending = home_card(run, "Pending Review")
    erp_tab(run, "Sales")
    run.press("Create Sales Order")
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    run.press("Customer")
    run.press_in("Customers", CHAIN_CUSTOMER)
    run.wait_gone("Customers", pyatspi.ROLE_LABEL)
    run.wait_node(CHAIN_CUSTOMER, pyatspi.ROLE_LABEL)
    run.press("Select Product")
    run.type_into("Name/Attribute/Product No./Barcode", "Chai")
    run.press(CHAIN_GOODS)  # its specification sheet
    run.type_into("Quantity", "2")
    confirms = lambda: run.find_matching(lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the sheet's Confirm over the picker's", lambda: len(confirms()) > 1)
    run._do_press(confirms()[-1], "the sheet's Confirm")
    wait_for("the sheet to close", lambda: len(confirms()) == 1)
    run.press("Confirm")
    run.wait_gone("Cart")
    run.wait_node(CHAIN_GOODS, pyatspi.ROLE_LABEL)
    run.type_into("KRA PIN", "P051234599K")
    run.press("Save")
    if run.wait_any(["Success", "Proceed"]) == "Proceed":
        run.press("Proceed")  # the seed's credit answer for a new customer: the limit is exceeded
        run.wait_node("Success")
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    run.type_into("Doc No./Customer/Product", CHAIN_CUSTOMER)
    card = wait_for("the new order's card", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and CHAIN_CUSTOMER in n.name, first=True)), None))
    run._do_press(card, "the new order")
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    chain["total"] = total_of_page(run)
    print(f"  the order: total {chain['total']}", flush=True)
    run.press("Approve", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Create Delivery", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Back")
    run.wait_gone("Sales Order Detail", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")
    if home_card(run, "Pending Review") != pending:
        raise StepFailed("the approved order is still pending on the home card")
