"""The other stock-in and stock-out documents, from the ERP dashboard's More tab."""

import pyatspi

from pavu_e2e import wait_for, erp_is_tab, erp_more_item, erp_leave_module

# The seeded stock-in documents (tools/devserver/seed/other_inbound_order_record.json): three, one
# of them without number, party or dates; their amounts sum to 887.50.
STOCK_IN_APPROVED = "QTRK20240514001"
STOCK_IN_SURPLUS = "QTRK20240514002"


def total_amount_shown(run, amount):
    return run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Total Amount ") and
        n.name.endswith(amount))


def step_erp_stock_in_list(run):
    """More's "Stock In" lists the seeded documents under their amount and expense totals; a search by
    number narrows rows and totals; the filter sheet's type chip narrows them to the surplus record;
    back to the dashboard."""
    was_tab = erp_is_tab(run, "Stock In")
    erp_more_item(run, "Stock In")
    wait_for("the seed's total amount", lambda: total_amount_shown(run, "887.50"))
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


STEPS = [
    ("the ERP stock-in list", step_erp_stock_in_list),
    ("the ERP stock-in detail", step_erp_stock_in_detail),
]
