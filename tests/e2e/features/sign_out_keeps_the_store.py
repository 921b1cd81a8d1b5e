"""The sign-out writes what the store keeps in memory before it lets the store go: a retail price the
server changed (held in the price cache) and the open cart are in the store's and the user's database
files once the program shows the sign-in again, and the next sign-in to the same store shows both."""

import contextlib
import glob
import json
import os
import sqlite3
import urllib.request

from pavu_e2e import (SINGLE_SKU_GOODS, StepFailed, cart_line_shown, sign_in,
                      step_enterprise_company_and_store, wait_for)

RUN_BEFORE = "11 sign out, sign in again to the ERP"

# "Rice 2 kg #98" of the seed's first store (tools/devserver/seed/store_goods_offline_record_v3.json):
# its goods, its piece SKU and the store; the seed's price is 535.00.
CHANGED_GOODS_ID = 3097
CHANGED_SKU_ID = 70194
SEED_STORE_ID = 311
CHANGED_PRICE = "612.50"
CHANGED_UNIT_PRICE_SHOWN = "612.5/piece"  # as a cart line shows it, whatever its quantity
PRICE_PATH = "/api/base/storeGoods/listBasicPriceInfo"


def _changed_price_answer():
    sku = {"id": CHANGED_SKU_ID, "skuId": 50194, "retailPrice": CHANGED_PRICE, "stock": "61.25", "publishStatus": 1}
    goods = {"id": 90097, "goodsId": CHANGED_GOODS_ID, "publishStatus": 1, "stock": "61.25", "skuList": [sku]}
    return {"code": "1", "message": "success", "info": [goods]}


def _clear_faults(run):
    request = urllib.request.Request(run.environment.origin + "/__dev/faults", method="DELETE")
    with urllib.request.urlopen(request, timeout=10) as answer:
        answer.read()


def _data_folder(run):
    return os.path.join(run.environment.env["XDG_DATA_HOME"], "PavuPOS")


def _read(path, sql, parameters=()):
    with contextlib.closing(sqlite3.connect(f"file:{path}?mode=ro", uri=True)) as db:
        return db.execute(sql, parameters).fetchall()


def _stored_price(run):
    """The retail price of the changed SKU in the store's database file, or None."""
    for path in glob.glob(os.path.join(_data_folder(run), "database_*", "*", f"store_{SEED_STORE_ID}.db")):
        for (meta,) in _read(path, "SELECT meta FROM goods WHERE good_id = ?", (CHANGED_GOODS_ID,)):
            for sku in json.loads(meta).get("skuData") or []:
                if sku.get("id") == CHANGED_SKU_ID:
                    return sku.get("retailPrice")
    return None


def _stored_carts_with(run, goods):
    """The stored carts of the store that hold `goods`."""
    found = []
    for path in glob.glob(os.path.join(_data_folder(run), "**", "pos_user_*.db"), recursive=True):
        for uuid, meta in _read(path, "SELECT uuid, meta FROM cart WHERE store_id = ?", (SEED_STORE_ID,)):
            if any(item.get("name") == goods for item in json.loads(meta).get("items") or []):
                found.append(uuid)
    return found


def _sign_out(run):
    run.press("Sign Out")
    run.press("Confirm")
    run.wait_node("Login")


def _sign_in_to_the_store(run):
    sign_in(run)
    step_enterprise_company_and_store(run)
    run.press("Cashier")


def step_sign_out_keeps_price_and_cart(run):
    """The server answers a changed price for the rice; signed in again, the cashier puts the rice into
    the cart at that price and signs out: the store's file holds the price and the user's file the open
    cart. With the server back at the seed's answers, the next sign-in to the store shows the open cart
    with the rice at the changed price. (The sign-in's first sync pulls the seed's price records, which
    never changed, and writes the seed's price over the store's again; the grid is not asked.)"""
    run.press("Cashier")
    run.wait_node(SINGLE_SKU_GOODS)  # the store's goods are in: its package is there
    run.environment.dev_post("/__dev/faults", {"method": "POST", "path": PRICE_PATH, "body": _changed_price_answer()})
    try:
        _sign_out(run)
        _sign_in_to_the_store(run)
        run.press(SINGLE_SKU_GOODS)
        wait_for(f"the rice in the cart at {CHANGED_PRICE}",
                 lambda: CHANGED_UNIT_PRICE_SHOWN in (cart_line_shown(run, SINGLE_SKU_GOODS) or ""))
        _sign_out(run)
    finally:
        _clear_faults(run)
    price = _stored_price(run)
    if price != CHANGED_PRICE:
        raise StepFailed(f"the store's database holds the rice at {price!r} after the sign-out, not {CHANGED_PRICE}")
    if not _stored_carts_with(run, SINGLE_SKU_GOODS):
        raise StepFailed("no stored cart of the store holds the rice after the sign-out")

    _sign_in_to_the_store(run)
    line = wait_for("the open cart's rice after the sign-in", lambda: cart_line_shown(run, SINGLE_SKU_GOODS))
    if CHANGED_UNIT_PRICE_SHOWN not in line:
        raise StepFailed(f"the restored cart line reads {line!r}, without {CHANGED_UNIT_PRICE_SHOWN}")


STEPS = [
    ("signed out and in again: the changed price and the open cart kept", step_sign_out_keeps_price_and_cart),
]
