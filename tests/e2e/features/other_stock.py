"""The other stock-in and stock-out documents, from the ERP dashboard's More tab."""

import re

import pyatspi

from pavu_e2e import StepFailed, wait_for, erp_is_tab, erp_more_item, erp_leave_module, _editable, ERP_DASHBOARD_MARK, \
    next_document_number

# The seeded stock-in documents (tools/devserver/seed/other_inbound_order_record.json): three, one
# of them without number, party or dates; their amounts sum to 887.50.
STOCK_IN_APPROVED = "QTRK20240514001"
STOCK_IN_SURPLUS = "QTRK20240514002"


def total_amount_shown(run, amount):
    return run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Total Amount ") and
        n.name.endswith(amount))


def step_erp_stock_in_list(run):
    """More's "Stock In" lists the seeded documents under the server's amount and expense totals; a search by
    number narrows rows and totals; the filter sheet's type chip narrows them to the surplus record;
    back to the dashboard."""
    was_tab = erp_is_tab(run, "Stock In")
    erp_more_item(run, "Stock In")
    # the seed's 887.50 and what the day took in before (the ERP day's stock-in heads the list)
    total = kept_total_amount(run)
    wait_for(f"the kept total amount {total}", lambda: total_amount_shown(run, total))
    run.wait_node(STOCK_IN_APPROVED, pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(STOCK_IN_SURPLUS, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Stock In#/Products/note", STOCK_IN_APPROVED)
    run.wait_gone(STOCK_IN_SURPLUS, pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the found document's total", lambda: total_amount_shown(run, "637.50"))
    run.type_into("Stock In#/Products/note", "")
    run.wait_node(STOCK_IN_SURPLUS, pyatspi.ROLE_PUSH_BUTTON)
    run.press("Filter")
    run.wait_node("Reset")
    run.wait_node("Vendor", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Surplus Record")
    run.press("Confirm")
    run.wait_gone("Reset")
    run.wait_gone(STOCK_IN_APPROVED, pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(STOCK_IN_SURPLUS, pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Stock In", was_tab)
    run.wait_gone(STOCK_IN_SURPLUS, pyatspi.ROLE_PUSH_BUTTON)


def step_erp_stock_in_detail(run):
    """The pending seeded stock-in opens from its card: number, vendor, lines and totals; "Approve"
    approves it ("Operation successful") and the reloaded detail's menu offers "Revoke Approval";
    "Print" prints it through the print dialog to the spooler's queue; back to the dashboard."""
    was_tab = erp_is_tab(run, "Stock In")
    erp_more_item(run, "Stock In")
    run.press(STOCK_IN_SURPLUS, pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Stock In Details", pyatspi.ROLE_LABEL)
    run.wait_node(STOCK_IN_SURPLUS, pyatspi.ROLE_LABEL)
    run.wait_node("Vendor: Unga Millers Ltd", pyatspi.ROLE_LABEL)
    run.wait_node("Pending Approval", pyatspi.ROLE_LABEL)
    run.wait_node("Maize Flour 501", pyatspi.ROLE_LABEL)
    run.wait_node("Maize Flour 502", pyatspi.ROLE_LABEL)
    run.wait_node("Total Product", pyatspi.ROLE_LABEL)
    run.press("Approve", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Operation successful")
    run.wait_node("Approved", pyatspi.ROLE_LABEL)
    run.wait_gone("Approve", pyatspi.ROLE_PUSH_BUTTON)
    run.press("More")
    run.wait_node("Revoke Approval", pyatspi.ROLE_PUSH_BUTTON)
    # printed from the stock-in template through the print dialog, to the spooler's queue
    spooled = len(run.environment.spooled_jobs())
    run.press("Print", pyatspi.ROLE_PUSH_BUTTON)
    dialog = run.wait_node("Document", pyatspi.ROLE_DIALOG)
    run._do_press(wait_for("the print dialog's Print",
                           lambda: run.find("Print", pyatspi.ROLE_PUSH_BUTTON, root=dialog)),
                  "the print dialog's Print")
    run.wait_gone("Document", pyatspi.ROLE_DIALOG)
    wait_for("the printed stock-in", lambda: len(run.environment.spooled_jobs()) > spooled)
    run.press("Back")
    run.wait_gone("Stock In Details", pyatspi.ROLE_LABEL)
    run.wait_node(STOCK_IN_SURPLUS, pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Stock In", was_tab)
    run.wait_gone(STOCK_IN_SURPLUS, pyatspi.ROLE_PUSH_BUTTON)


def kept_total_amount(run):
    """The stock-in list's amount total as the server answers it, written as the list writes it."""
    import json
    info = json.loads(run.environment.dev_post("/api/business/otherInboundOrder/getTotalAmount", {}))["info"]
    return f"{float(info['total']):,.2f}"


# The server's next "other_inbound_order" number (today's date and the day's sequence) numbers a new
# stock-in; the stand-in keeps the saved document and lists it first.
def step_erp_stock_in_created(run):
    """More's "Stock In": "Add" opens "New Stock In" numbered by the number rule; the type sheet's
    "Stock In", a vendor from its sheet, a goods through the picker whose line sheet takes a unit cost;
    "Save" answers "Operation successful" and the editor gives way to the saved document (its detail,
    or the list, which holds it first and opens it): the detail names the goods, its quantity and the
    day in the company's pattern; back to the dashboard."""
    was_tab = erp_is_tab(run, "Stock In")
    erp_more_item(run, "Stock In")
    run.wait_node(STOCK_IN_APPROVED, pyatspi.ROLE_PUSH_BUTTON)
    number = next_document_number(run, "other_inbound_order", "QTRK")
    run.press("Add")
    run.wait_node("New Stock In", pyatspi.ROLE_LABEL)
    wait_for(f"the stock-in number {number}", lambda: run.find_matching(
        lambda n: n.name == "Stock In#" and _editable(n) and n.queryText().getText(0, -1) == number,
        first=True))
    run.press("Type")
    run.wait_node("Surplus Record", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Stock In", pyatspi.ROLE_PUSH_BUTTON)  # the type sheet's tile
    run.wait_gone("Surplus Record", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Vendor")
    run.press("Unga Millers Ltd")  # the supplier sheet's row, which closes with the choice
    run.wait_gone("Pwani Oil Products")
    run.press("Select Product")
    run.press("Cane Spirit")  # a goods of one specification: its line sheet
    run.type_into("Quantity", "2")
    run.type_into("Unit Cost", "12.5")
    confirms = lambda: run.find_matching(lambda n: n.name == "Confirm" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the sheet's Confirm over the picker's", lambda: len(confirms()) > 1)
    run._do_press(confirms()[-1], "the line sheet's Confirm")
    wait_for("the line sheet to close", lambda: len(confirms()) == 1)
    run.press("Confirm")  # the picker's
    run.wait_node("Cane Spirit", pyatspi.ROLE_PUSH_BUTTON)  # the editor's line card
    run.wait_node("Total Product", pyatspi.ROLE_LABEL)
    wait_for("the line's cost", lambda: run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.endswith("25.00"), first=True))
    run.press("Save")
    run.wait_node("Operation successful")
    run.wait_gone("New Stock In", pyatspi.ROLE_LABEL)
    shown = wait_for("the saved stock-in", lambda: (
        "detail" if run.find("Stock In Details", pyatspi.ROLE_LABEL) is not None
        else "list" if run.find(number, pyatspi.ROLE_PUSH_BUTTON) is not None else None))
    if shown == "list":
        run.press(number, pyatspi.ROLE_PUSH_BUTTON)  # the list, with the saved document first
        run.wait_node("Stock In Details", pyatspi.ROLE_LABEL)
    check_saved_detail(run, number)
    run.press("Back")
    run.wait_gone("Stock In Details", pyatspi.ROLE_LABEL)
    if shown == "list":
        run.wait_node(number, pyatspi.ROLE_PUSH_BUTTON)
        erp_leave_module(run, "Stock In", was_tab)
    else:  # the saved document's detail opened above the dashboard
        wait_for("the ERP dashboard", lambda: run.find(ERP_DASHBOARD_MARK))
        if was_tab:
            erp_leave_module(run, "Stock In", was_tab)


def check_saved_detail(run, number):
    """The saved document's detail: its line names its goods and quantity, and its day is written as the
    company writes dates (dd/MM/yyyy), not as the editor sent it."""
    run.wait_node(number, pyatspi.ROLE_LABEL)
    run.wait_node("Vendor: Unga Millers Ltd", pyatspi.ROLE_LABEL)
    run.wait_node("Cane Spirit", pyatspi.ROLE_LABEL)
    run.wait_node("x2 Bottle", pyatspi.ROLE_LABEL)
    labels = lambda pattern: run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and re.fullmatch(pattern, n.name or "") is not None)
    wait_for("the document's day as dd/MM/yyyy", lambda: labels(r"\d\d/\d\d/\d{4}"))
    if labels(r"\d\d-\d\d-\d{4}"):
        raise StepFailed("the saved stock-in's day is written dd-MM-yyyy")


STEPS = [
    ("the ERP stock-in list", step_erp_stock_in_list),
    ("the ERP stock-in detail", step_erp_stock_in_detail),
    ("the ERP stock-in created", step_erp_stock_in_created),
]
