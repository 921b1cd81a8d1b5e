"""Payment receipts: the list with its totals, search and filter sheet.

Seeded receipts: tools/devserver/seed/receipt_order_record.json, narrowed by the receipt stand-in
(tools/devserver/receipt_order_stand_in.cpp), which answers the list's totals from every receipt it keeps under
the list's filter."""

import json
import re

from pavu_e2e import StepFailed, erp_is_tab, erp_leave_module, erp_more_item, wait_for  # noqa: F401
from pavu_e2e import next_document_number, scroll_list_of

RECEIPTS = ("Mwangaza Stores RO20261201005", "Baraka Hardware Ltd RO20261201006")
# The body the receipt list sends without a filter, beside its keyword.
RECEIPT_LIST_BODY = {"page": 1, "size": 30, "startTime": None, "endTime": None, "number": None, "nucleus": None,
                     "orderStatusList": None, "customerId": None, "retailerId": None, "customerType": None}


def receipt_totals_labels(run, keyword=""):
    """The list's two totals labels for the server's answer to the list's own body with `keyword`,
    computed by the server from the receipts it keeps, written as the list writes money."""
    import json
    body = dict(RECEIPT_LIST_BODY, appKeyWord=keyword)
    info = json.loads(run.environment.dev_post("/api/business/receiptOrder/getTotalAmount", body))["info"]
    money = lambda text: f"KSh{float(text):,.2f}"
    return f"Total Amount {money(info['localTotal'])}", f"Total Offset Amount {money(info['localAmount'])}"


def wait_receipt_totals(run, keyword=""):
    import pyatspi
    for label in receipt_totals_labels(run, keyword):
        run.wait_node(label, pyatspi.ROLE_LABEL)
RECEIPT_STORE_PENDING = "Westlands Shop RO20261204011"


def receipt_row_shown(run, name):
    """The receipt list's row `name`, scrolled to where it lies below the day's own receipts."""
    import pyatspi
    is_row = lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and re.search(r" RO\d+$", n.name or "") is not None
    wait_for(f"the receipt row {name!r}",
             lambda: run.find(name, pyatspi.ROLE_PUSH_BUTTON) or scroll_list_of(run, is_row))


def step_erp_receipt_list(run):
    """More's "Receive Payment" lists the seeded receipts under their totals; a search by number
    narrows them; the filter sheet chooses the store payee and a status, and the list shows only the
    pending store receipt; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Receive Payment")
    erp_more_item(run, "Receive Payment")
    all_totals = receipt_totals_labels(run)
    wait_receipt_totals(run)
    for name in RECEIPTS:
        receipt_row_shown(run, name)
    run.type_into("Receive Payment#/Notes", "RO20261201006")
    run.wait_gone(RECEIPTS[0], pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(RECEIPTS[1], pyatspi.ROLE_PUSH_BUTTON)
    wait_receipt_totals(run, "RO20261201006")  # the totals narrow with the rows
    run.type_into("Receive Payment#/Notes", "")
    wait_receipt_totals(run)
    receipt_row_shown(run, RECEIPTS[0])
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
    run.wait_gone(all_totals[0], pyatspi.ROLE_LABEL)


RECEIPT_DRAFT = "RO20261201005"


def step_erp_receipt_detail(run):
    """More's "Receive Payment": the draft customer receipt is submitted ("Operation successful") and
    shows pending approval, is approved and shows approved, prints through the print dialog to the
    spooler's queue; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Receive Payment")
    erp_more_item(run, "Receive Payment")
    run.type_into("Receive Payment#/Notes", RECEIPT_DRAFT)
    run.wait_gone(RECEIPTS[1], pyatspi.ROLE_PUSH_BUTTON)
    run.press(RECEIPTS[0])
    run.wait_node("Payment Details", pyatspi.ROLE_LABEL)
    run.wait_node("Draft", pyatspi.ROLE_LABEL)
    run.press("Submit")
    run.wait_node("Operation successful")
    run.wait_node("Pending Approval", pyatspi.ROLE_LABEL)
    run.press("Approve")
    run.wait_node("Approved", pyatspi.ROLE_LABEL)
    run.wait_gone("Approve", pyatspi.ROLE_PUSH_BUTTON)
    spooled = len(run.environment.spooled_jobs())
    run.press("More")
    run.press("Print")
    dialog = run.wait_node("Document", pyatspi.ROLE_DIALOG)
    run._do_press(wait_for("the print dialog's Print",
                           lambda: run.find("Print", pyatspi.ROLE_PUSH_BUTTON, root=dialog)),
                  "the print dialog's Print")
    run.wait_gone("Document", pyatspi.ROLE_DIALOG)
    wait_for("the printed receipt", lambda: len(run.environment.spooled_jobs()) > spooled)
    run.press("Back")
    run.wait_gone("Payment Details", pyatspi.ROLE_LABEL)
    run.type_into("Receive Payment#/Notes", "")
    erp_leave_module(run, "Receive Payment", was_tab)


def step_erp_receipt_new(run):
    """The receipt list's "+" opens a new receipt; a customer, a salesperson, one payment line (fund
    account and amount) from the add-payment sheet, Save: "Operation successful" and the receipt's
    detail, which names the customer, the account, the salesperson and the total's currency; back on
    the list the new receipt is listed; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Receive Payment")
    erp_more_item(run, "Receive Payment")
    number = next_document_number(run, "receipt_order", "RO")
    run.press("Add")
    run.wait_node("New Receive Payment", pyatspi.ROLE_LABEL)
    run.press("Customer", pyatspi.ROLE_PUSH_BUTTON)
    run.press_in("Customers", "Jabali Builders")
    run.wait_node("Customer: Jabali Builders", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Salesperson", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Amina Otieno")  # the sheet's row, which closes with the choice
    run.wait_node("Salesperson: Amina Otieno", pyatspi.ROLE_PUSH_BUTTON)
    run.press("+ Add Payment")
    run.press("Fund Account", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Cash KES")
    run.type_into("Amount", "150")
    run.press("Confirm")
    # the line in the customer's currency, as the server's customer list gives it
    picked = json.loads(run.environment.dev_post(
        "/api/base/customer/app/record", {"page": 1, "size": 20}))["info"]["data"]
    picked = next(row for row in picked if row.get("name") == "Jabali Builders")
    symbol = (picked.get("currencyDTO") or {}).get("currencySymbol", "")
    run.wait_node(f"1. Cash KES  {symbol}150.00", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Save")
    run.wait_node("Operation successful")
    run.wait_node("Payment Details", pyatspi.ROLE_LABEL)
    # the saved receipt's detail names what the editor chose, and its total's currency
    run.wait_node("Jabali Builders", pyatspi.ROLE_PUSH_BUTTON)  # the payee, which opens the customer
    for shown in ("Cash KES", "Amina Otieno", "Total(KES)"):
        run.wait_node(shown, pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Payment Details", pyatspi.ROLE_LABEL)
    run.wait_node(number, pyatspi.ROLE_LABEL)  # the server's number, which the editor took
    erp_leave_module(run, "Receive Payment", was_tab)


INVOICE_APPROVED_USD = "INV20261207214"


def pick_calendar_day(run, day):
    """Presses the day cell `day` of the open calendar's month."""
    import pyatspi
    run.press(str(day), pyatspi.ROLE_TABLE_CELL)


def dismiss_dialog(run):
    """Closes the newest dialog through its barrier's "dismiss" action, as a tap beside it does. A
    dialog closed just before may still be fading out above it, with no actions: its end is waited
    for."""
    seen = []

    def dismissible():
        layers = run._layers()
        if not layers:
            return None
        action = layers[0].queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        seen[:] = names
        return (action, names.index("dismiss")) if "dismiss" in names else None

    try:
        action, index = wait_for("an open dialog that a tap beside closes", dismissible)
    except StepFailed as error:
        raise StepFailed(f"the dialog offers no dismiss action (actions: {seen}): {error}") from None
    action.doAction(index)


def step_erp_receipt_from_invoice(run):
    """More's "Invoices": the approved USD invoice's "Receive Payment" opens the editor with the line the
    server built and its total in dollars (the seeded company keeps one currency: no rate row); the date
    opens the calendar, where a day cell is pressed, and once more, where the dialog is dismissed and the
    day kept; the line takes a fund account in the add-payment sheet and part of the balance, and a second line the
    rest (screenshot "erp-receipt-from-invoice"); Save:
    "Operation successful" and the receipt's detail; back to the dashboard."""
    import pyatspi
    was_tab = erp_is_tab(run, "Invoices")
    erp_more_item(run, "Invoices")
    run.type_into("Invoice#/Notes", INVOICE_APPROVED_USD)
    run.press(INVOICE_APPROVED_USD)
    run.press("Receive Payment", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Edit Receive Payment", pyatspi.ROLE_LABEL)
    run.wait_node("Total($)", pyatspi.ROLE_LABEL)
    def date_button():
        return next(iter(run.find_matching(
            lambda n: n.name.startswith("Date: ") and n.getRole() == pyatspi.ROLE_PUSH_BUTTON, first=True)), None)

    was_date = wait_for("the receipt date", date_button).name
    day = 16 if "15" in was_date else 15
    run.press(was_date)
    run.wait_node("Previous month", pyatspi.ROLE_PUSH_BUTTON)
    pick_calendar_day(run, day)
    run.wait_gone("Previous month", pyatspi.ROLE_PUSH_BUTTON)
    picked = wait_for(f"the receipt date on day {day}", lambda: next(iter(run.find_matching(
        lambda n: (n.name.startswith("Date: ") and n.name != was_date and str(day) in n.name and
                   n.getRole() == pyatspi.ROLE_PUSH_BUTTON), first=True)), None)).name
    run.press(picked)
    run.wait_node("Previous month", pyatspi.ROLE_PUSH_BUTTON)
    dismiss_dialog(run)
    run.wait_gone("Previous month", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node(picked, pyatspi.ROLE_PUSH_BUTTON)
    run.press("1. --  $2,253.50")
    run.press("Fund Account", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Cash KES")
    run.type_into("Amount", "2153")  # with the second line, the invoice's whole balance and no more
    run.press("Confirm")
    run.wait_node("1. Cash KES  $2,153.00", pyatspi.ROLE_PUSH_BUTTON)
    run.press("+ Add Payment")
    run.press("Fund Account", pyatspi.ROLE_PUSH_BUTTON)
    run.press("M-Pesa till")
    run.type_into("Amount", "100.5")
    run.press("Confirm")
    run.wait_node("2. M-Pesa till  $100.50", pyatspi.ROLE_PUSH_BUTTON)
    run.environment.screenshot("erp-receipt-from-invoice")
    run.press("Save")
    run.wait_node("Operation successful")
    run.wait_gone("Edit Receive Payment", pyatspi.ROLE_LABEL)
    run.wait_node("Payment Details", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Payment Details", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.type_into("Invoice#/Notes", "")
    erp_leave_module(run, "Invoices", was_tab)


STEPS = [
    ("the ERP receipt list", step_erp_receipt_list),
    ("the ERP receipt detail", step_erp_receipt_detail),
    ("the ERP receipt new", step_erp_receipt_new),
    ("the ERP receipt from an invoice", step_erp_receipt_from_invoice),
]
