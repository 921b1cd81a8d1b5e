"""Payment receipts: the list with its totals, search and filter sheet.

Seeded receipts: tools/devserver/seed/receipt_order_record.json, narrowed by the receipt stand-in
(tools/devserver/receipt_order_stand_in.cpp); totals: seed/receipt_order_total.json."""

from pavu_e2e import StepFailed, erp_is_tab, erp_leave_module, erp_more_item, wait_for  # noqa: F401

RECEIPTS = ("Mwangaza Stores RO20261201005", "Baraka Hardware Ltd RO20261201006")
RECEIPT_STORE_PENDING = "Westlands Shop RO20261204011"


def step_erp_receipt_list(run):
    """More's "Receive Payment" lists the seeded receipts under their totals; a search by number
    narrows them; the filter sheet chooses the store payee and a status, and the list shows only the
    pending store receipt; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Receive Payment")
    erp_more_item(run, "Receive Payment")
    run.wait_node("Total Amount KSh7,501.50", pyatspi.ROLE_LABEL)
    run.wait_node("Total Offset Amount KSh7,501.50", pyatspi.ROLE_LABEL)
    for name in RECEIPTS:
        run.wait_node(name, pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Receive Payment#/Notes", "RO20261201006")
    run.wait_gone(RECEIPTS[0], pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(RECEIPTS[1], pyatspi.ROLE_PUSH_BUTTON)
    run.type_into("Receive Payment#/Notes", "")
    run.wait_node(RECEIPTS[0], pyatspi.ROLE_PUSH_BUTTON)
    run.press("Filter")
    run.wait_node("Reset")
    run.press("Store")
    run.wait_node("Please select", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Pending Approval")
    run.press("Confirm")
    run.wait_gone("Reset")
    run.wait_node(RECEIPT_STORE_PENDING, pyatspi.ROLE_PUSH_BUTTON)
    run.wait_gone(RECEIPTS[0], pyatspi.ROLE_PUSH_BUTTON)
    erp_leave_module(run, "Receive Payment", was_tab)
    run.wait_gone("Total Amount KSh7,501.50", pyatspi.ROLE_LABEL)


STEPS = [
    ("the ERP receipt list", step_erp_receipt_list),
]
