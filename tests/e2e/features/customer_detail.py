"""The customer detail of the pending seeded customer "Mvua Agro Supplies"
(tools/devserver/seed/customer_detail_30420.json): approval from "More", "New Sales" then
enabled, the Overview rows, and the approval read back when the detail opens again. The tabs of
"Upendo Mini Mart": its sales orders (seed/customer_detail_sales_30460.json) and its visit records
(seed/customer_detail_visits_30460_page*.json). A seed customer's receivables on its list row, on its detail and in
the server's answers agree."""

import json

from pavu_e2e import StepFailed, erp_tab, money, wait_for

DETAIL_CUSTOMER = "Mvua Agro Supplies"
DETAIL_OVERVIEW = [
    "Email: orders@mvua-agro.example",
    "Phone Number: +254733222333",
    "Contact Person: Halima Njeri",  # the customer table's contact, as its list row gives it
    "Notes: Delivers on Tuesdays",
]


def step_erp_customer_detail(run):
    """A pending customer: More -> "Approved" -> "New Sales" enabled -> the sales order editor ->
    back -> the Overview rows -> back to the dashboard."""
    import pyatspi
    erp_tab(run, "Customers")
    run.press(DETAIL_CUSTOMER)
    run.wait_node("Customer Details", pyatspi.ROLE_LABEL)
    new_sales = run.wait_node("New Sales")
    if new_sales.getState().contains(pyatspi.STATE_ENABLED):
        raise StepFailed("New Sales is enabled for a customer pending approval")
    run.press("More")
    run.press("Approved")
    run.press("New Sales")
    run.wait_node("New Sales Order", pyatspi.ROLE_LABEL)
    run.wait_node(DETAIL_CUSTOMER)  # the editor's customer, whatever control shows it
    run.press("Back")
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    for row in DETAIL_OVERVIEW:
        run.wait_node(row, pyatspi.ROLE_LABEL)
    run.environment.screenshot("erp-customer-detail-overview")
    run.press("Back")
    run.wait_gone("Customer Details", pyatspi.ROLE_LABEL)
    # the server kept the approval: the detail read again shows it
    run.press(DETAIL_CUSTOMER)
    run.wait_node("Customer Details", pyatspi.ROLE_LABEL)
    run.wait_node("New Sales", enabled=True)
    run.press("Back")
    run.wait_gone("Customer Details", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


TABS_CUSTOMER = "Upendo Mini Mart"
TABS_ORDER = "SO2612000001"
TABS_FEEDBACK = "Feedback:Restock request,Asked for a new price list"


def step_erp_customer_detail_tabs(run):
    """A customer's "Transactions" tab lists its orders, one opens its detail; back; its "Visit" tab
    shows the records with their feedback; back to the dashboard."""
    import pyatspi
    erp_tab(run, "Customers")
    run.press(TABS_CUSTOMER)
    run.wait_node("Customer Details", pyatspi.ROLE_LABEL)
    run.wait_node("Overview", pyatspi.ROLE_PAGE_TAB)
    run.press("Transactions", pyatspi.ROLE_PAGE_TAB)
    run.press(TABS_ORDER)
    run.wait_node("Sales Order Detail", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Sales Order Detail", pyatspi.ROLE_LABEL)
    run.wait_node(TABS_ORDER)  # the tab kept its rows
    run.press("Visit", pyatspi.ROLE_PAGE_TAB)
    run.wait_node(TABS_FEEDBACK, pyatspi.ROLE_LABEL)
    run.environment.screenshot("erp-customer-detail-visits")
    run.press("Back")
    run.wait_gone("Customer Details", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


BALANCE_CUSTOMER = "Baraka Hardware Ltd"


def _server_row(run, name):
    """The customer's row as the server lists it (its first page of active customers, the body as the program
    writes it)."""
    import urllib.request
    body = json.dumps({"page": 1, "size": 20, "state": True}, separators=(",", ":")).encode()
    request = urllib.request.Request(run.environment.origin + "/api/base/customer/app/record", data=body,
                                     method="POST", headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as answer:
        page = json.loads(answer.read())["info"]
    row = next((row for row in page["data"] if row.get("name") == name), None)
    if row is None:
        raise StepFailed(f"the server lists no {name} on its first page of customers")
    return row


def step_erp_customer_detail_balance(run):
    """A seed customer's receivables as its list row shows them open its detail, which shows the same figure;
    both are the server's, its list row's and its detail's."""
    import pyatspi
    erp_tab(run, "Customers")
    row = run.wait_node(BALANCE_CUSTOMER, pyatspi.ROLE_PUSH_BUTTON)
    listed = wait_for(f"the receivables on {BALANCE_CUSTOMER}'s row", lambda: next(
        (node.name for node in run.find_matching(lambda n: (n.name or "").startswith("Receivables:"),
                                                 root=run.live(row, BALANCE_CUSTOMER))), None))
    run.press(BALANCE_CUSTOMER, pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Customer Details", pyatspi.ROLE_LABEL)
    detail = wait_for(f"the receivables on {BALANCE_CUSTOMER}'s detail", lambda: next(
        (node.name for node in run.find_matching(
            lambda n: (n.name or "").startswith("Receivables") and ": " in (n.name or "") and
            n.getState().contains(pyatspi.STATE_SHOWING))), None))
    server_row = _server_row(run, BALANCE_CUSTOMER)
    server_detail = run.environment.dev_get(f"/api/base/customer/info?id={server_row['id']}")
    figures = {"the list row": money(listed.split(":", 1)[1]), "the detail": money(detail.rsplit(": ", 1)[1]),
               "the server's row": money(str(server_row.get("balance", "0"))),
               "the server's detail": money(str(server_detail.get("balance", "0")))}
    if len(set(figures.values())) != 1:
        raise StepFailed(f"{BALANCE_CUSTOMER}'s receivables disagree: " +
                         ", ".join(f"{where} {figure}" for where, figure in figures.items()))
    print(f"  {BALANCE_CUSTOMER}: receivables {figures['the detail']} on its row, its detail and the server's "
          "answers", flush=True)
    run.press("Back")
    run.wait_gone("Customer Details", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


STEPS = [("the ERP customer detail", step_erp_customer_detail),
         ("the ERP customer detail tabs", step_erp_customer_detail_tabs),
         ("the ERP customer detail balance", step_erp_customer_detail_balance)]
