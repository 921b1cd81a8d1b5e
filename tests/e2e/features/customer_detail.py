"""The customer detail of the pending seeded customer "Mvua Agro Supplies"
(tools/devserver/seed/customer_detail_30420.json): approval from "More", "New Sales" then
enabled, and the Overview rows."""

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
    run.press("Back")
    run.wait_gone("Customer Details", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


STEPS = [("the ERP customer detail", step_erp_customer_detail)]
