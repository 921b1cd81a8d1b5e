"""A waiting sale damaged on the disk: sold with the server stopped (three goods lines), the program
closed and 32 bytes of the sale's third line overwritten in the sales database; at the next start the
notice names the sale and asks whether to send it as it was read, the cashier confirms, and with the
server back it is booked once with the lines and payments that were read. A restart after that asks
nothing again and books nothing again."""

import glob
import importlib.util
import json
import os
import sqlite3
from decimal import Decimal

from pavu_e2e import DASHBOARD_MARK, StepFailed, _requests_to, choose_sales_person, wait_for

RUN_BEFORE = "11 sign out, sign in again to the ERP"

DAMAGE = b"\xff" * 32  # bytes that are no text, over the third line's texts
# Texts of a goods line that do not book it (its goods, quantity and total do), in the line's order.
DAMAGED_TEXTS = ("multiUnitName", "finalPriceTaxIncluded", "taxableAmount", "goodTaxAmount", "originGoodTaxAmount")
ASKED = "could be read from the damaged data"  # the question's own words
MEMBER_PULL = "/api/user/posMember/incrPullMemberV2"


def _selling():
    """The counter's helpers of the offline selling feature (one home for how a sale is sold)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "offline_selling.py")
    spec = importlib.util.spec_from_file_location("e2e_damaged_sale_selling", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def _sales_databases(run):
    data = os.path.join(run.environment.env["XDG_DATA_HOME"], "PavuPOS")
    return glob.glob(os.path.join(data, "**", "pos_user*.db"), recursive=True)


def _read_meta(path, number):
    """The stored body of sale `number` as bytes, or None; a write-ahead log is folded in first."""
    connection = sqlite3.connect(path)
    try:
        connection.text_factory = bytes
        connection.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        rows = connection.execute("SELECT meta FROM `order` WHERE order_no = ?", (number,)).fetchall()
    except sqlite3.DatabaseError:
        return None
    finally:
        connection.close()
    return rows[0][0] if rows else None


def _waiting_sales(run, known):
    """(database, number) of each stored sale the server did not hold before."""
    found = []
    for path in _sales_databases(run):
        connection = sqlite3.connect(path)
        try:
            rows = connection.execute("SELECT order_no FROM `order`").fetchall()
        except sqlite3.DatabaseError:
            rows = []
        finally:
            connection.close()
        found.extend((path, number) for (number,) in rows if number and number not in known)
    return found


def _texts(node, path=""):
    """(path, text) of every text in the body."""
    if isinstance(node, dict):
        for key, value in node.items():
            yield from _texts(value, f"{path}/{key}")
    elif isinstance(node, list):
        for index, value in enumerate(node):
            yield from _texts(value, f"{path}/{index}")
    elif isinstance(node, str):
        yield path, node


def _left_out_text(path):
    """The path as the question names it: "/posInfoList/2/data" is "line 3: data"."""
    parts = path.strip("/").split("/")
    if parts[0] == "posInfoList" and len(parts) >= 3:
        return f"line {int(parts[1]) + 1}: " + ".".join(parts[2:])
    return ".".join(parts[1:] if parts[0] == "form" and len(parts) > 1 else parts)


def _overwrite_in_file(path, number, meta, at, size, original):
    """Overwrites the `size` bytes of the sale's body at `at` where they lie in the file: the place whose
    bytes before them match the body's and whose write the body then reads."""
    for context in (40, 24, 12):
        before = meta[max(at - context, 0):at]
        found = original.find(before)
        while found >= 0:
            start = found + len(before)
            with open(path, "wb") as f:
                f.write(original[:start] + DAMAGE[:size] + original[start + size:])
            after = _read_meta(path, number)
            if after is not None and after[at:at + size] == DAMAGE[:size]:
                with open(path, "rb") as f:
                    return f.read()
            with open(path, "wb") as f:
                f.write(original)
            found = original.find(before, found + 1)
    raise StepFailed(f"the bytes at {at} of the body of {number} were not found in {path}")


def _damage_third_line(path, number):
    """Overwrites 32 bytes of the sale's third line in the file: the bytes of its texts that do not book
    it, in their order, each text's quotes kept (the sale's texts are short); answers the texts' paths."""
    meta = _read_meta(path, number)
    body = json.loads(meta)
    third = body["posInfoList"][2]
    start = meta.find(b'"goodSpecificsInfoId":%d' % third["goodSpecificsInfoId"])
    if start < 0:
        raise StepFailed(f"the third line of {number} is not found in its body")
    with open(path, "rb") as f:
        original = f.read()
    damaged, left = [], len(DAMAGE)
    for key in DAMAGED_TEXTS:
        value = third.get(key)
        if left == 0 or not isinstance(value, str) or not value:
            continue
        quoted = json.dumps(key).encode() + b":" + json.dumps(value).encode()
        found = meta.find(quoted, start)
        if found < 0:
            raise StepFailed(f"the third line's {key} of {number} is not found in its body")
        at = found + len(quoted) - 1 - len(value.encode())
        size = min(len(value.encode()), left)
        original = _overwrite_in_file(path, number, meta, at, size, original)
        damaged.append(f"/posInfoList/2/{key}")
        left -= size
    if left:
        raise StepFailed(f"the third line of {number} has {len(DAMAGE) - left} bytes of texts to damage: {third}")
    after = _read_meta(path, number)
    try:
        json.loads(after)
    except ValueError:
        return damaged
    raise StepFailed(f"the damaged body of {number} still reads whole")


def _shown(run, *parts):
    """A node whose name holds every one of `parts`, or None."""
    found = run.find_matching(lambda n: all(part in (n.name or "") for part in parts), first=True)
    return found[0] if found else None


def _start_again(run, selling):
    run.start_program()
    if run.wait_any(["Login", DASHBOARD_MARK]) == "Login":
        from pavu_e2e import sign_in
        sign_in(run)
        selling._choose_the_store(run)
    run.wait_node(DASHBOARD_MARK)


def _close(run):
    run.request_close()
    run.press("Okay")  # "Are you sure to close the POS?"
    if run.wait_exit() != 0:
        raise StepFailed("the program did not end cleanly")


def _kept(run, number):
    return [o for o in run.environment.dev_get("/__dev/orders") if o["number"] == number]


def step_damaged_sale_salvaged_and_sent(run):
    """Three goods sold with the server stopped; closed; the third line damaged in the file; the start
    asks, the cashier sends it; the server back books it once as read; a restart asks nothing again."""
    selling = _selling()
    selling._to_the_cashier(run)
    selling._empty_the_cart(run)
    goods = selling.OFFLINE_GOODS[:3]
    selling._into_the_cart(run, goods[0])
    choose_sales_person(run)  # the list pulled while the server answers
    known = {o["number"] for o in run.environment.dev_get("/__dev/orders")}
    run.environment.stop_server()
    run.wait_node("Offline")
    for item in goods[1:]:
        selling._into_the_cart(run, item)
    run.press("Check Out")
    due, _ = selling._pay_in_cash(run)
    wait_for("the sold cart cleared", lambda: selling.cart_line(run, goods[0][0]) is None)
    _close(run)

    waiting = _waiting_sales(run, known)
    if len(waiting) != 1:
        raise StepFailed(f"one sale should wait in the sales database, found {waiting}")
    path, number = waiting[0]
    stored = json.loads(_read_meta(path, number))
    damaged = _damage_third_line(path, number)
    print(f"  sale {number}: 32 bytes of {damaged} overwritten in {os.path.basename(path)}", flush=True)

    _start_again(run, selling)
    # the notice names the sale, then asks whether to send it as read, naming what was left out
    wait_for(f"the notice naming {number}", lambda: _shown(run, number, "not sent"))
    told = _shown(run, number, "not sent").name
    run.press("Okay")
    asked = wait_for("the question to send it", lambda: _shown(run, number, ASKED))
    question = asked.name
    print(f"  told: {told!r}\n  asked: {question!r}", flush=True)
    for part in [_left_out_text(at) for at in damaged] + ["Send it to the server"]:
        if part not in question:
            raise StepFailed(f"the question {question!r} does not say {part!r}")
    run.press("Okay")
    wait_for("the sale named for upload", lambda: _shown(run, number, "will be uploaded"))
    run.press("Okay")
    wait_for("the upload notice closed", lambda: _shown(run, number, "will be uploaded") is None)

    run.environment.restart_server()
    selling._to_the_cashier(run)
    run.wait_node("Online")
    run.press("Sync Data")
    kept = wait_for(f"{number} on the server", lambda: _kept(run, number) or None)
    faults = []
    if len(kept) != 1 or kept[0]["posts"] != 1:
        faults.append(f"{len(kept)} orders, posted {[o['posts'] for o in kept]} times")
    body = json.loads(kept[0]["body"])
    skus = [line.get("goodSpecificsInfoId") for line in body.get("posInfoList") or []]
    if skus != [line.get("goodSpecificsInfoId") for line in stored["posInfoList"]]:
        faults.append(f"lines of SKUs {skus}")
    sent = dict(_texts(body))
    faults.extend(f"the damaged {at} was sent as {sent[at]!r}" for at in damaged if at in sent)
    if body.get("settlementList") != stored.get("settlementList"):
        faults.append(f"payments {body.get('settlementList')}, stored {stored.get('settlementList')}")
    paid = sum(Decimal(str(p["amount"])) for p in body.get("settlementList") or [])
    if paid.quantize(Decimal("0.01")) != due:
        faults.append(f"paid {paid}, not {due}")
    if faults:
        raise StepFailed(f"the salvaged sale {number} was not booked as read: " + "; ".join(faults))

    # closed and started again: nothing is asked, nothing is sent again (a full sync proves the upload ran)
    _close(run)
    _start_again(run, selling)
    selling._to_the_cashier(run)
    run.wait_node("Online")
    pulls = _requests_to(run, MEMBER_PULL)
    run.press("Sync Data")
    wait_for("a sync after the restart", lambda: _requests_to(run, MEMBER_PULL) > pulls)
    if _shown(run, ASKED) is not None or _shown(run, number, "not sent") is not None:
        raise StepFailed(f"the restarted program asks about {number} again")
    kept = _kept(run, number)
    if len(kept) != 1 or kept[0]["posts"] != 1:
        raise StepFailed(f"{number} booked again after the restart: {kept}")


STEPS = [
    ("a damaged waiting sale: asked at the start, sent as read, booked once", step_damaged_sale_salvaged_and_sent),
]
