"""The ERP frame: the More menu's editor of the middle tabs."""

from pavu_e2e import StepFailed, erp_tab, erp_tab_items, wait_for


def erp_do_action(run, name, action):
    """Runs the accessible action `action` of the control `name` (the editor's moves a drag also makes)."""
    import pyatspi

    def ready():
        node = run.find(name, pyatspi.ROLE_PUSH_BUTTON)
        if node is None:
            return None
        moves = node.queryAction()
        names = [moves.getName(index) for index in range(moves.nActions)]
        return (node, names.index(action)) if action in names else None

    node, index = wait_for(f"{name!r} offering {action!r}", ready)
    node.queryAction().doAction(index)


def erp_bar_reads(run, titles):
    wait_for(f"the ERP tabs to read {titles}",
             lambda: [n.name for n in erp_tab_items(run)] == titles or None)


def erp_more_editor_place(run, title, slot, shown_after):
    """More -> the edit action -> `title` from the pool onto slot `slot` -> Save; the bar then reads
    `shown_after`."""
    erp_tab(run, "More")
    run.press("Edit")
    wait_for("the editor's slots", lambda: run.find_first(("editor slot",), lambda n: n.name.startswith("Slot 3: ")))
    erp_do_action(run, title, f"Place in slot {slot}")
    run.wait_node(f"Slot {slot}: {title}")
    run.press("Save")
    erp_bar_reads(run, shown_after)


def step_erp_more_editor(run):
    """The More tab's edit action opens the editor of the middle tabs: Transfer Stock placed on the third
    slot and saved shows as the fourth tab; Customers placed back restores the bar."""
    start = wait_for("the ERP tabs", lambda: [n.name for n in erp_tab_items(run)] or None)
    if start != ["Home", "Sales", "Products", "Customers", "More"]:
        raise StepFailed(f"the ERP tabs read {start}")
    erp_more_editor_place(run, "Transfer Stock", 3, ["Home", "Sales", "Products", "Transfer Stock", "More"])
    erp_more_editor_place(run, "Customers", 3, start)
    erp_tab(run, "Home")


STEPS = [
    ("the ERP More editor", step_erp_more_editor),
]
