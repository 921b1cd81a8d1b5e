"""The customer detail of the pending seeded customer "Mvua Agro Supplies"
(tools/devserver/seed/customer_detail_30420.json): approval from "More", "New Sales" then
enabled, the Overview rows, and the approval read back when the detail opens again. The tabs of
"Upendo Mini Mart": its sales orders (seed/customer_detail_sales_30460.json) and its visit records
(seed/customer_detail_visits_30460_page*.json)."""

from pavu_e2e import StepFailed, erp_tab

DETAIL_CUSTOMER = "Mvua Agro Supplies"
DETAIL_OVERVIEW = [
    "Email: orders@mvua-agro.example",
    "Phone Number: +254733222333",
    "Contact Person: Wanjiru Mvua",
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


STEPS = [("the ERP customer detail", step_erp_customer_detail),
         ("the ERP customer detail tabs", step_erp_customer_detail_tabs)]
