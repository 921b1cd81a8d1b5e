"""The developer page of the dev flavour, opened from the ERP home's floating "debug" button."""

from pavu_e2e import erp_tab, wait_for


def step_debug_page(run):
    """Home -> debug: the row of the signed-in user's id copies it on a tap, the machine's figures
    arrive from the system plug-in, "Product Timestamp" and the floating button that clears the
    downloader's records are there; Back returns to Home."""
    import pyatspi
    erp_tab(run, "Home")
    run.press("debug")
    user = wait_for("the user id row", lambda: run.find_first(
        ("debug user id",), lambda n: n.name.startswith("userId ") and n.name[len("userId "):].isdigit()))
    run._do_press(user, "the user id row")
    wait_for("the memory figure", lambda: run.find_first(
        ("debug memory",), lambda n: n.name.startswith("totalMemory:") and n.name != "totalMemory:null"))
    run.wait_node("Product Timestamp", pyatspi.ROLE_PUSH_BUTTON)
    run.press("Clear download records")
    run.press("Back")
    run.wait_gone("Product Timestamp", pyatspi.ROLE_PUSH_BUTTON)
    erp_tab(run, "Home")


STEPS = [
    ("the debug page", step_debug_page),
]
