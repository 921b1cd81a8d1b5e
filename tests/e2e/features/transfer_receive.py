"""A transfer received in part: two of the seed's Cane Spirit asked from Nairobi Main for Mombasa Depot and
shipped in full; at the receipt one is taken off, and before anything is sent the Warning names the line with
what was shipped, what is received and what did not arrive. Confirmed, the detail reads Completed with its
discrepancy, the line its shipped, received and missing quantities, and the destination's stock on the line's
card is the server's: one more, not two. The server keeps both figures of the line, and the list's card is read
with its discrepancy."""

import json

from pavu_e2e import StepFailed, _editable, erp_is_tab, erp_leave_module, erp_more_item, erp_new_transfer, \
    wait_for

GOODS = "Cane Spirit"  # no stock answer of its own: each warehouse holds what the goods' warehouse list says
NAIROBI_MAIN, MOMBASA_DEPOT = 101, 102  # tools/devserver/seed/warehouse_elect.json
SOURCE_STOCK, DESTINATION_STOCK = "Source: ", "Destination: "  # the line card's "Source: 7   Destination: 9.5"


def _number(text):
    return float(str(text).replace(",", "").strip() or 0)


def kept_transfers(run):
    """The transfers from Nairobi Main to Mombasa Depot the server lists: their rows by id."""
    rows = json.loads(run.environment.dev_post("/api/business/transfersOrder/record", {
        "page": 1, "size": 50, "outWarehouseIds": [NAIROBI_MAIN], "inWarehouseIds": [MOMBASA_DEPOT]}))["info"]["data"]
    return {row["id"]: row for row in rows}


def kept_stock(run, sku, warehouse):
    """What the server answers of a SKU's stock in a warehouse."""
    rows = json.loads(run.environment.dev_post("/api/inventory/goodStock/getGoodsStock", {
        "req": [{"goodSpecificsInfoId": sku, "multiUnitInfoId": None, "warehouseId": warehouse}]}))["info"] or []
    return next((_number(row.get("availableStockCount")) for row in rows
                 if row.get("goodSpecificsInfoId") == sku and row.get("warehouseId") == warehouse), 0.0)


def labels(run):
    import pyatspi
    return [n.name or "" for n in run.find_matching(lambda n: n.getRole() == pyatspi.ROLE_LABEL)]


def stock_shown(run):
    """The line's stock in the source and the destination, as its card shows them."""
    for text in labels(run):
        if text.startswith(SOURCE_STOCK) and DESTINATION_STOCK in text:
            source, destination = text[len(SOURCE_STOCK):].split(DESTINATION_STOCK)
            return _number(source), _number(destination)
    return None


def expect_stock(run, sku, expected, what):
    """The card shows the server's stock of both warehouses, and that is `expected` (when given)."""
    kept = (kept_stock(run, sku, NAIROBI_MAIN), kept_stock(run, sku, MOMBASA_DEPOT))
    if expected is not None and kept != expected:
        raise StepFailed(f"after {what} the server holds {kept} in Nairobi Main and Mombasa Depot, not {expected}")
    wait_for(f"the line's card at the stock {kept} after {what}", lambda: stock_shown(run) == kept)
    print(f"  the stock after {what}: {kept[0]:g} in Nairobi Main, {kept[1]:g} in Mombasa Depot, on the card "
          f"as on the server", flush=True)
    return kept


def kept_line(run, transfer):
    return run.environment.dev_get(f"/api/business/transfersOrder/info?id={transfer}")["info"][0]


def step_transfer_received_in_part(run):
    import pyatspi
    was_tab = erp_is_tab(run, "Transfer Stock")
    erp_new_transfer(run, source="Nairobi Main", destination="Mombasa Depot")
    run.press("Select Product")
    run.press(f"Add {GOODS}")
    run.wait_node("QTY 1", pyatspi.ROLE_LABEL)
    run.press("Increase", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("QTY 2", pyatspi.ROLE_LABEL)
    run.press("Confirm")
    run.wait_gone(f"Add {GOODS}")
    run.wait_node(GOODS, pyatspi.ROLE_PUSH_BUTTON)
    before = kept_transfers(run)
    run.press("Submit Approval")
    run.wait_node("Operation successful")
    run.wait_gone("Select Product", pyatspi.ROLE_PUSH_BUTTON)
    made = [id for id in kept_transfers(run) if id not in before]
    if len(made) != 1:
        raise StepFailed(f"the server keeps {len(made)} new transfers from Nairobi Main, not one")
    transfer = made[0]
    run.wait_node("Transfer Stock Detail", pyatspi.ROLE_LABEL)
    run.wait_node("Submitted", pyatspi.ROLE_LABEL)
    sku = kept_line(run, transfer)["goodSpecificsInfoId"]
    source, destination = expect_stock(run, sku, None, "the transfer submitted")
    if source < 2:
        raise StepFailed(f"Nairobi Main holds {source:g} {GOODS}, too few to ship two")
    run.press("Approved", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Ship", pyatspi.ROLE_PUSH_BUTTON)

    # shipped in full: both leave Nairobi Main
    run.press("Ship", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Ship Transfer", pyatspi.ROLE_LABEL)
    run.press("Confirm Shipment")
    run.wait_gone("Ship Transfer", pyatspi.ROLE_LABEL)
    run.wait_node("Receive", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("In Transit", pyatspi.ROLE_LABEL)
    if _number(kept_line(run, transfer).get("outWarehouseNums")) != 2:
        raise StepFailed(f"the server keeps the line shipped at {kept_line(run, transfer).get('outWarehouseNums')}, not 2")
    expect_stock(run, sku, (source - 2, destination), "the transfer shipped")

    # received in part: one taken off; the Warning tells the line's figures before anything is sent
    run.press("Receive", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_node("Confirm Receipt")
    run.press("Decrease", pyatspi.ROLE_PUSH_BUTTON)
    received_one = lambda n: n.name == "Quantity" and _editable(n) and n.queryText().getText(0, -1) == "1"
    wait_for("the received quantity at 1", lambda: run.find_matching(received_one, first=True))
    run.press("Confirm Receipt")
    run.wait_node("Warning", pyatspi.ROLE_LABEL)
    figures = f"{GOODS}: Shipped Quantity 2, Received Quantity 1, Discrepancy 1"
    question = wait_for("the Warning naming the line", lambda: next(
        (text for text in labels(run) if text.startswith(f"[{GOODS}]") and figures in text), None))
    print(f"  the receipt's Warning: {question!r}", flush=True)
    received_before = run.environment.dev_get(f"/api/business/transfersOrder/info?id={transfer}")["form"]
    if received_before.get("examine") != 2:
        raise StepFailed(f"the receipt went before its Warning was answered: the server keeps {received_before}")
    run.press("Confirm", pyatspi.ROLE_PUSH_BUTTON)
    run.wait_gone("Confirm Receipt")

    # the detail: completed with its discrepancy, the line's missing quantity, the stock as the server holds it
    run.wait_node("Completed", pyatspi.ROLE_LABEL)
    for text in ("Discrepancy", "Shipped Quantity: 2", "Received Quantity: 1", "Discrepancy: 1"):
        run.wait_node(text, pyatspi.ROLE_LABEL)
    line = kept_line(run, transfer)
    if (_number(line.get("outWarehouseNums")), _number(line.get("receiptNums"))) != (2, 1):
        raise StepFailed(f"the server keeps the line shipped {line.get('outWarehouseNums')} and received "
                         f"{line.get('receiptNums')}, not 2 and 1")
    expect_stock(run, sku, (source - 2, destination + 1), "the transfer received in part")
    run.press("Back")
    run.wait_gone("Transfer Stock Detail", pyatspi.ROLE_LABEL)

    # the list's card of the transfer tells its discrepancy with its number
    row = kept_transfers(run)[transfer]
    if row.get("isReceivedException") != 1:
        raise StepFailed(f"the server lists the transfer without its receiving exception: {row}")
    erp_more_item(run, "Transfer Stock")  # the editor's save put the detail in the list's place
    card = run.wait_node(row["number"], pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the card's discrepancy", lambda: (card.description or "") == "Discrepancy")
    print(f"  {row['number']}: completed, 2 shipped, 1 received, the card read with its discrepancy", flush=True)
    erp_leave_module(run, "Transfer Stock", was_tab)


STEPS = [
    ("a transfer shipped in full and received in part", step_transfer_received_in_part),
]
