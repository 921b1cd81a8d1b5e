"""The visit's own screens, reached from the seeded visit in progress of "Upendo Mini Mart"
(tools/devserver/seed/visit_process.json)."""

from pavu_e2e import ERP_VISIT_CUSTOMER, StepFailed, _editable, erp_tab, wait_for

VISIT_FEEDBACK = "Customer feedback"
VISIT_STORE_PHOTOS = "Store photos"
VISIT_ADDRESS = "Add Customer's Address"


VISIT_RULE_CUSTOMER = "Jua Kali Traders"
VISIT_OPEN_TASK_CUSTOMER = "Mawe Hardware"


def visit_open(run, customer=ERP_VISIT_CUSTOMER, search=False):
    import pyatspi
    erp_tab(run, "Customers")
    if search:  # a customer beyond the list's first page
        run.type_into("Name/Phone/Contact/Notes", customer)
    run.press(customer)
    run.wait_node("Customer Details", pyatspi.ROLE_LABEL)
    run.press("Visit")
    run.wait_node("Routine Task", pyatspi.ROLE_LABEL)


def visit_leave(run, searched=False):
    import pyatspi
    run.press("Back")
    run.wait_gone("Routine Task", pyatspi.ROLE_LABEL)
    run.wait_node("Customer Details", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("Customer Details", pyatspi.ROLE_LABEL)
    if searched:
        run.type_into("Name/Phone/Contact/Notes", "")
        run.wait_node(ERP_VISIT_CUSTOMER, pyatspi.ROLE_PUSH_BUTTON)
    erp_tab(run, "Home")


def visit_row(run, name):
    import pyatspi
    return run.wait_node(name, pyatspi.ROLE_PUSH_BUTTON)


def visit_row_done(run, name):
    import pyatspi
    wait_for(f"{name!r} to show done", lambda: next(iter(run.find_matching(
        lambda n: n.name == name and n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.description == "done",
        first=True)), None))


def visit_open_row(run, name):
    row = visit_row(run, name)
    if row.description == "done":
        raise StepFailed(f"{name!r} is done before it was sent")
    run._do_press(row, repr(name))


def step_erp_visit_sub_tasks(run):
    """The feedback row: a summary type, the feedback, "Submit": the row shows done; then the store-photo
    row with its saved photo, "Submit": done too; back to the dashboard."""
    import pyatspi
    visit_open(run)
    visit_open_row(run, VISIT_FEEDBACK)
    run.press("Price request")
    wait_for("'Price request' to show selected", lambda: next(iter(run.find_matching(
        lambda n: n.name == "Price request" and n.description == "selected", first=True)), None))
    run.type_into("The customer's feedback and your suggestion", "Asks for the new price list")
    run.press("Submit")
    run.wait_gone("Submit", pyatspi.ROLE_PUSH_BUTTON)
    visit_row_done(run, VISIT_FEEDBACK)

    visit_open_row(run, VISIT_STORE_PHOTOS)
    run.wait_node("Photo 1", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Submit")
    run.wait_gone("Submit", pyatspi.ROLE_PUSH_BUTTON)
    visit_row_done(run, VISIT_STORE_PHOTOS)
    visit_leave(run)


def visit_field_reads(run, name, text):
    wait_for(f"{name!r} to read {text!r}", lambda: next(iter(run.find_matching(
        lambda n: n.name == name and _editable(n) and n.queryText().getText(0, -1) == text, first=True)), None))


def step_erp_visit_customer_address(run):
    """The address row: "Upload Location", "Save Location" at the desktop position fills street, city and
    province and matches the country; "Submit" binds it: the row shows done and the customer card the new
    street; back to the dashboard."""
    import pyatspi
    visit_open(run)
    visit_open_row(run, VISIT_ADDRESS)
    run.press("Upload Location")
    run.wait_node("Save Location", pyatspi.ROLE_PUSH_BUTTON, enabled=True)
    wait_for("the map over the desktop position", lambda: next(iter(run.find_matching(
        lambda n: n.name == "Map Preview" and n.description.startswith("-1.286"), first=True)), None))
    run.press("Save Location")
    run.wait_gone("Save Location", pyatspi.ROLE_PUSH_BUTTON)
    visit_field_reads(run, "Street Address", "Kenyatta Avenue")
    visit_field_reads(run, "City", "Nairobi")
    visit_field_reads(run, "Province/State", "Nairobi County")
    visit_field_reads(run, "Country", "Kenya")
    run.press("Submit")
    run.wait_gone("Upload Location", pyatspi.ROLE_PUSH_BUTTON)
    visit_row_done(run, VISIT_ADDRESS)
    wait_for("the card's new street", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Kenyatta Avenue"), first=True)), None))
    visit_leave(run)


def visit_sign_button(run, name, active):
    import pyatspi
    return wait_for(f"{name!r} {'active' if active else 'inactive'}", lambda: next(iter(run.find_matching(
        lambda n: n.name == name and n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
        n.getState().contains(pyatspi.STATE_ENABLED) == active, first=True)), None))


def step_erp_visit_signed_in_and_out(run):
    """A customer with one visit rule: "Sign In" at the desktop position, within the rule's limit, starts the
    visit and opens its sub-tasks; "Sign Out" (no required sub-task left) ends it; back to the dashboard."""
    import pyatspi
    visit_open(run, VISIT_RULE_CUSTOMER, search=True)
    run.press("Relocation")  # the sign-in block's: the only active one
    run.wait_node("Location success")
    run._do_press(visit_sign_button(run, "Sign In", True), "'Sign In'")
    wait_for("the sign-in time", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Sign in time: "), first=True)), None))
    visit_sign_button(run, "Sign In", False)
    run._do_press(visit_sign_button(run, "Sign Out", True), "'Sign Out'")
    wait_for("the sign-out time", lambda: next(iter(run.find_matching(
        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Sign out time: "), first=True)), None))
    visit_sign_button(run, "Sign Out", False)
    visit_leave(run, searched=True)

    # a visit under way with a required sub-task open: Sign Out names it
    visit_open(run, VISIT_OPEN_TASK_CUSTOMER, search=True)
    run.wait_node("Shelf photos", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Sign Out")
    run.wait_node("【Shelf photos】Tasks have not been completed")
    run.press_in("Tip", "Confirm")
    run.wait_gone("【Shelf photos】Tasks have not been completed")
    visit_leave(run, searched=True)


STEPS = [
    ("the ERP visit sub-tasks", step_erp_visit_sub_tasks),
    ("the ERP visit customer address", step_erp_visit_customer_address),
    ("the ERP visit signed in and out", step_erp_visit_signed_in_and_out),
]
