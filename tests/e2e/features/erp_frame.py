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


# The seed's ranking (list_app_stat_by_cus_with_page.json) and that of "This Year"
# (list_app_stat_by_cus_this_year.json), best first.
ERP_RANKING = ["Baraka Hardware Ltd", "Coastline Traders", "Kisumu Agro Supplies", "Nakuru Fresh Mart",
               "Eldoret Builders"]
ERP_RANKING_THIS_YEAR = ["Jabali Builders", "Mama Njeri Shop"]


def erp_ranking_rows(run):
    names = set(ERP_RANKING + ERP_RANKING_THIS_YEAR)
    return [n.name for n in run.find_matching(lambda n: n.name in names and n.getRoleName() != "label")]


def step_erp_home_ranking(run):
    """The Home tab's header names the seed company; the ranking lists the seed's customers best first,
    and "This Year" in its period menu lists that period's."""
    import pyatspi
    from pavu_e2e import ERP_COMPANY
    erp_tab(run, "Home")
    run.wait_node(ERP_COMPANY, pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the ranking rows in order", lambda: erp_ranking_rows(run) == ERP_RANKING or None)
    run.press("Customer Sales Ranking, Last 30 Days")
    run.press("This Year")
    wait_for("this year's ranking", lambda: erp_ranking_rows(run) == ERP_RANKING_THIS_YEAR or None)
    run.press("Customer Sales Ranking, This Year")
    run.press("Last 30 Days")
    wait_for("the ranking rows again", lambda: erp_ranking_rows(run) == ERP_RANKING or None)


def erp_tab_is_current(run, title):
    import pyatspi
    wait_for(f"the ERP tab {title!r} to be current", lambda: any(
        n.name == title and n.getState().contains(pyatspi.STATE_CHECKED) for n in erp_tab_items(run)) or None)


def server_figure(run, path, key):
    """A home figure as the dev server answers it now: the seed's with the orders the run made."""
    import json
    return json.loads(run.environment.dev_post("/api/datacenter/" + path, {}))["info"][key]


def step_erp_home(run):
    """The Home tab's five cards show the seed's figures (the pending orders and the sales total with the
    orders this run made); a pending-orders count opens the Sales tab, a visit-activity count the
    Customers tab."""
    import pyatspi
    erp_tab(run, "Home")
    pending = {title: int(server_figure(run, "sales/getAppSalesOrderStat", key)) for title, key in (
        ("Pending Approval", "pendingReviewOrderCnt"), ("Not Shipped", "notShippedOrderCnt"),
        ("Not Invoiced", "notBilledOrderCnt"))}
    for tile in [f"{title} {count}" for title, count in pending.items()] + [
            "Order in 7 Days 7", "Visit in 7 Days 3", "Never Visited 12"]:
        run.wait_node(tile, pyatspi.ROLE_PUSH_BUTTON)
    total = f"Total Sales: {server_figure(run, 'sales/getAppSalesOverview', 'orderAmt'):,.2f}"
    wait_for(f"the sales total {total!r}", lambda: run.find_first(
        ("total sales",), lambda n: n.name.startswith(total)))
    run.press(f"Not Shipped {pending['Not Shipped']}")
    erp_tab_is_current(run, "Sales")
    erp_tab(run, "Home")
    run.press("Visit in 7 Days 3")
    erp_tab_is_current(run, "Customers")
    erp_tab(run, "Home")


def step_erp_order_assistant(run):
    """Sales: a new sales order for a customer; "Smart Ordering" opens the order assistant, whose text tab
    sends an order naming two seed goods; the dialog counts them, Confirm brings both lines into the
    editor; back out without saving, then Home."""
    import pyatspi
    from pavu_e2e import erp_new_sales_order_for
    erp_new_sales_order_for(run, "Baraka Hardware Ltd")
    run.press("Smart Ordering")
    run.wait_node("Pavu RarizUzive", pyatspi.ROLE_LABEL)
    run.type_into("Text Recognition", "Maize Flour 2kg 4 bags, Cooking Oil 1L 6 bottles")
    run.press("AI Smart Ordering")
    wait_for("the assistant's counts", lambda: run.find_first(
        ("assistant counts",), lambda n: n.name.startswith("Customer Info: Identified") and
        "2 items, Fully Identified" in n.name))
    run.press("Confirm")
    run.wait_gone("Pavu RarizUzive", pyatspi.ROLE_LABEL)
    run.wait_node("Maize Flour 2kg", pyatspi.ROLE_LABEL)
    run.wait_node("Cooking Oil 1L", pyatspi.ROLE_LABEL)
    run.press("Back")
    run.wait_gone("New Sales Order", pyatspi.ROLE_LABEL)
    erp_tab(run, "Home")


STEPS = [
    ("the ERP More editor", step_erp_more_editor),
    ("the ERP home ranking", step_erp_home_ranking),
    ("the ERP home", step_erp_home),
    ("the ERP order assistant", step_erp_order_assistant),
]
