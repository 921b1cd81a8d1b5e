#!/usr/bin/python3
"""Times what a cashier waits for in the real window, or in its bare anchor, and prints each figure
as a line "ms <milliseconds>" (real_window_bench reads them as its iterations).

    real_window.py --build BUILD_DIR --source SOURCE_DIR --anchor PROGRAM --work chooser|scan
                   --side project|anchor [--iterations 7]

The project side runs the installed program through the e2e harness (tests/e2e/pavu_e2e.py: Xvfb, its
own D-Bus session and AT-SPI bus, tools/devserver) with a seed of the shipped one and one more goods
of 200 SKUs, one per value of its one attribute group; signs in and opens the cashier. The anchor side
runs PROGRAM (real_window_bench) with --bare-chooser or --bare-scan on the same kind of display and
bus.
- chooser: a press through the accessibility interface on the goods of 200 SKUs (on the anchor, on
  "Open"), until the chooser with its value chips (the anchor: its 200 labels) is drawn; Close ends it.
- scan: a wedge's keys for a seeded bar code and Enter, sent to the focused window by XTest, until the
  cart line (the anchor: its label) is drawn; the line's trash ends it.

"Drawn" is read on the X server: the first damage of the window, after the input, after which the
probe (the first cells of the chooser, the left part of the cart line: the quantity's pop runs on
the right) holds the pixels it holds once everything is still. The probe and its pixels are taken
from one untimed round first. Both sides pass through the same channels (the accessibility call or
XTest, the damage events read here), so their latency is in the anchor's figure as well.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile
import threading
import time

# The goods of 200 SKUs of the bench seed; first in the grid by its sales.
CHOOSER_GOODS = "Ice cream 1 l #101"
CHOOSER_VALUES = [f"Flavour {n}" for n in range(1, 201)]
# A seeded bar code of one SKU: a scan puts its line straight into the cart.
SCANNED_BARCODE = "600100070188"
SCANNED_GOODS = "Dark chocolate 100 g #95"
SETTLED_S = 0.5  # no damage in the probe for this long: the screen is still
CAP_S = 60


def chooser_goods_record():
    """The seed record of a goods with one attribute group of 200 values, a SKU for each."""
    spu_id, goods_id, unit = 90100, 3100, 12
    values = [{"id": 9000 + n, "name": name, "disabled": False} for n, name in enumerate(CHOOSER_VALUES, 1)]
    skus = [{
        "id": 71000 + n, "skuId": 51000 + n, "skuCode": f"SKU{71000 + n}", "barcode": f"6009{71000 + n:08d}",
        "goodUnitId": unit, "retailPrice": f"{150 + n}.00", "stock": "20", "publishStatus": 1,
        "priceDropDiscountRate": 0, "lowestPrice": "100.00", "showLowestPrice": "0", "isBundle": False,
        "isAddOn": False, "isGiftPurchase": False, "isPriceDrop": False, "isPresale": False,
        "isPromotionItem": False, "isSubBundle": False, "isSubAddOn": False,
        "attributeList": [{"id": value["id"], "name": value["name"], "attributeGroupName": "Flavour",
                           "attributeGroupId": 90}],
        "productionMethod": None} for n, value in enumerate(values, 1)]
    spu = {
        "id": spu_id, "goodsId": goods_id, "spuCode": f"SPU{goods_id}", "goodUnitId": unit, "saleTaxRate": "16",
        "goodsTaxType": {"id": 1, "taxName": "VAT", "taxRate": "16", "emptyRateFlag": 0},
        "name": CHOOSER_GOODS, "multiUnitData": [{"nums": 1, "name": "piece", "goodUnitId": unit}],
        "attributeData": [{"attributeGroupId": 90, "attributeGroupName": "Flavour", "attributeList": values}],
        "retailPrice": "151.00", "showRetailPrice": "151.00", "currency": "KES", "currentSkuId": 71001,
        "currentGoodUnitId": unit, "unitType": 0, "attributeType": 1, "sales": "999.5", "publishStatus": 1,
        "firstCategoryId": 102, "secondCategoryId": 103, "updateTime": "2024-03-05 10:38:00",
        "redeemConfig": None, "serial": False, "mainImg": f"https://img.example/goods/{goods_id}.png",
        "originalMainImg": f"https://img.example/goods/{goods_id}o.png", "isBundle": False, "isAddOn": False,
        "isGiftPurchase": False, "isPriceDrop": False, "isPresale": False}
    return {"spuData": spu, "skuData": skus}


def bench_seed(shipped, folder):
    """The shipped seed in `folder`, its files linked, with the goods pull holding one more goods."""
    pulled = "store_goods_offline_record_v3.json"
    for name in os.listdir(shipped):
        if name != pulled:
            os.symlink(os.path.join(shipped, name), os.path.join(folder, name))
    with open(os.path.join(shipped, pulled)) as f:
        page = json.load(f)
    page["offlineData"].append(chooser_goods_record())
    with open(os.path.join(folder, pulled), "w") as f:
        json.dump(page, f)
    return folder


class FrameWatch:
    """The damage the X server reports on one window, read on a thread of its own connection. Armed with
    a probe rectangle and the pixels it should hold, it notes the first damage after which it does."""

    def __init__(self, display_name, window_id):
        from Xlib import display
        from Xlib.ext import damage
        self.display = display.Display(display_name)
        self.window = self.display.create_resource_object("window", window_id)
        self.display.damage_query_version()  # the extension serves a client once it has asked
        self.window.damage_create(damage.DamageReportRawRectangles)
        self.display.flush()
        self._lock = threading.Lock()
        self._probe = None
        self._wanted = None
        self.drawn_at = None
        self.drawn = threading.Event()
        self.last_in_probe = time.monotonic()
        self._watched = None
        threading.Thread(target=self._read, daemon=True).start()

    def grab(self, rect):
        from Xlib import X
        x, y, width, height = rect
        return self.window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data

    def watch(self, rect):
        """Notes the time of each damage in `rect` (for `wait_still`)."""
        with self._lock:
            self._watched = rect
            self.last_in_probe = time.monotonic()

    def arm(self, rect, wanted):
        with self._lock:
            self._probe, self._wanted = rect, wanted
            self.drawn_at = None
            self.drawn.clear()

    def wait_still(self, cap=CAP_S):
        deadline = time.monotonic() + cap
        while time.monotonic() - self.last_in_probe < SETTLED_S:
            if time.monotonic() > deadline:
                raise RuntimeError("the window did not come to rest")
            time.sleep(0.05)

    def _read(self):
        try:
            while True:
                event = self.display.next_event()
                at = time.monotonic()
                if type(event).__name__ != "DamageNotify":
                    continue
                area = event.area
                with self._lock:
                    if self._watched and overlaps(self._watched, area):
                        self.last_in_probe = at
                    probe, wanted = self._probe, self._wanted
                if probe and overlaps(probe, area) and self.grab(probe) == wanted:
                    with self._lock:
                        self._probe = self._wanted = None
                        self.drawn_at = at
                    self.drawn.set()
        except Exception:  # the display went with the run
            return


def overlaps(rect, area):
    x, y, width, height = rect
    return area.x < x + width and x < area.x + area.width and area.y < y + height and y < area.y + area.height


def main_window(display_name, pid):
    """The id and origin of the largest shown window of the process."""
    from Xlib import X, display
    screen = display.Display(display_name)
    try:
        pid_atom = screen.intern_atom("_NET_WM_PID")
        root = screen.screen().root
        found = []
        for window in root.query_tree().children:
            owner = window.get_full_property(pid_atom, X.AnyPropertyType)
            if owner is None or owner.value[0] != pid or window.get_attributes().map_state != X.IsViewable:
                continue
            geometry = window.get_geometry()
            origin = root.translate_coords(window, 0, 0)
            found.append((geometry.width * geometry.height, window.id, (origin.x, origin.y)))
        if not found:
            return None
        _, window_id, origin = max(found)
        return window_id, origin
    finally:
        screen.close()


class Wedge:
    """A keyboard-wedge scanner: the code's keys and Enter as one burst to the window with the focus."""

    def __init__(self, display_name, window_id):
        from Xlib import X, display
        self.display = display.Display(display_name)
        self.window = self.display.create_resource_object("window", window_id)
        # the pointer in the corner: no hover changes what is drawn
        from Xlib.ext import xtest
        xtest.fake_input(self.display, X.MotionNotify, x=0, y=0)
        self.display.sync()

    def focus(self):
        from Xlib import X
        self.window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.display.sync()

    def type(self, code):
        from Xlib import X, XK
        from Xlib.ext import xtest
        for key in list(code) + ["Return"]:
            keycode = self.display.keysym_to_keycode(XK.string_to_keysym(key))
            xtest.fake_input(self.display, X.KeyPress, keycode)
            xtest.fake_input(self.display, X.KeyRelease, keycode)
        self.display.flush()


def press_node(node):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index).lower() in ("press", "click", "toggle"):
            action.doAction(index)
            return
    raise RuntimeError(f"{node.name!r} has no press action")


def window_rect(node, origin):
    """The node's extents in the window's coordinates, as whole pixels."""
    import pyatspi
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x - origin[0], y - origin[1], width, height


def bounding(rects):
    left = min(r[0] for r in rects)
    top = min(r[1] for r in rects)
    right = max(r[0] + r[2] for r in rects)
    bottom = max(r[1] + r[3] for r in rects)
    return left, top, right - left, bottom - top


def clipped(rect, size):
    x, y, width, height = rect
    left, top = max(0, x), max(0, y)
    right, bottom = min(size[0], x + width), min(size[1], y + height)
    return left, top, max(1, right - left), max(1, bottom - top)


class Work:
    """One kind of round on one side: `start` opens it, `probe` says where it is drawn once open, `end`
    closes it again."""

    def __init__(self, pavu_e2e, run, side, kind):
        self.e2e, self.run, self.side, self.kind = pavu_e2e, run, side, kind
        self.window_id, self.origin = pavu_e2e.wait_for("the window shown",
                                                        lambda: main_window(run.environment.display,
                                                                            run.program.pid))
        self.wedge = Wedge(run.environment.display, self.window_id)
        self.watch = FrameWatch(run.environment.display, self.window_id)
        geometry = self.watch.window.get_geometry()
        self.size = (geometry.width, geometry.height)
        self.opener = None
        if kind == "chooser":
            name = CHOOSER_GOODS if side == "project" else "Open"
            self.opener = self.e2e.wait_for(f"{name!r}", lambda: self.run.find(name))

    # --- the chooser

    def _chooser_cells(self):
        """The chooser's first six value cells (the anchor's labels), once they are all there."""
        import pyatspi
        wanted = set(CHOOSER_VALUES[:6])
        role = pyatspi.ROLE_CHECK_BOX if self.side == "project" else pyatspi.ROLE_LABEL
        found = self.run.find_matching(lambda n: n.name in wanted and n.getRole() == role)
        return found if len(found) == len(wanted) else None

    def _cart_line(self):
        import pyatspi
        if self.side == "project":
            return self.run.find_first(("cart line", SCANNED_GOODS), lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                       and n.name.startswith(SCANNED_GOODS) and " x" in n.name)
        return self.run.find_first(("line", SCANNED_BARCODE), lambda n: n.getRole() == pyatspi.ROLE_LABEL and
                                   n.name.startswith(SCANNED_BARCODE))

    def start(self):
        if self.kind == "chooser":
            press_node(self.opener)
        else:
            self.wedge.type(SCANNED_BARCODE)

    def prepare(self):
        """Outside the time: what the round needs before its input."""
        if self.kind == "scan":
            self.wedge.focus()

    def probe(self):
        """Waits until the round's work shows; answers its probe rectangle."""
        if self.kind == "chooser":
            cells = self.e2e.wait_for("the chooser's cells", self._chooser_cells, cap=CAP_S)
            return clipped(bounding([window_rect(cell, self.origin) for cell in cells]), self.size)
        line = self.e2e.wait_for("the cart line", self._cart_line, cap=CAP_S)
        x, y, width, height = window_rect(line, self.origin)
        return clipped((x, y, max(1, width // 3), height), self.size)

    def end(self):
        import pyatspi
        if self.kind == "chooser":
            close = self.e2e.wait_for("the chooser's Close", lambda: self.run.find("Close", pyatspi.ROLE_PUSH_BUTTON))
            press_node(close)
            self.e2e.wait_for("the chooser closed", lambda: self._chooser_cells() is None, cap=CAP_S)
            return
        trash = self.e2e.wait_for("the line's trash", lambda: self.run.find_first(
            ("trash", self.side), lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.startswith("Delete")
            and (SCANNED_GOODS in n.name or SCANNED_BARCODE in n.name)))
        press_node(trash)
        self.e2e.wait_for("the cart line gone", lambda: self._cart_line() is None, cap=CAP_S)


def timed_rounds(work, iterations):
    """One untimed round for the probe and its pixels, then `iterations` timed ones, each printed."""
    work.prepare()
    work.start()
    probe = work.probe()
    work.watch.watch(probe)
    work.watch.wait_still()
    wanted = work.watch.grab(probe)
    work.end()
    for _ in range(iterations):
        work.watch.wait_still()
        work.prepare()
        work.watch.arm(probe, wanted)
        started = time.monotonic()
        work.start()
        if not work.watch.drawn.wait(CAP_S):
            raise RuntimeError(f"the {work.kind} was not drawn as in the first round")
        print(f"ms {(work.watch.drawn_at - started) * 1000:.3f}", flush=True)
        work.probe()
        work.watch.wait_still()
        work.end()


def project_run(pavu_e2e, environment, seed):
    class BenchSeedEnvironment(pavu_e2e.Environment):
        def _spawn(self, argv, **kwargs):
            if os.path.basename(argv[0]) == "devserver":
                argv = [seed if previous == "--seed" else arg for previous, arg in zip([None] + argv, argv)]
            return super()._spawn(argv, **kwargs)

    environment.__class__ = BenchSeedEnvironment
    environment.start()
    os.environ.update(environment.env)
    run = pavu_e2e.Run(environment)
    run.audit_fails = False
    pavu_e2e.step_cold_start(run)
    pavu_e2e.step_sign_in(run)
    pavu_e2e.step_enterprise_company_and_store(run)
    pavu_e2e.step_goods_grid_filled(run)
    pavu_e2e.wait_for("the goods of 200 SKUs in the grid", lambda: run.find(CHOOSER_GOODS))
    # the first sign-in's package dialog stays up a moment after the sync has filled the grid; the
    # cashier page hears no scan under a dialog, and a cashier waits for it to go
    pavu_e2e.wait_for("no dialog over the window", lambda: not run._layers())
    return run


def anchor_run(pavu_e2e, environment, anchor, kind):
    import subprocess
    environment._folders()
    environment._display()
    environment._session_bus()
    environment._accessibility_bus()
    os.environ.update(environment.env)
    run = pavu_e2e.Run(environment)
    run.audit_fails = False
    run.program = subprocess.Popen([anchor, "--bare-chooser" if kind == "chooser" else "--bare-scan"],
                                   env=environment.program_environment(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True,
                                   preexec_fn=pavu_e2e._end_with_parent)
    pavu_e2e._program = run.program
    run.app = pavu_e2e.wait_for("the anchor on the accessibility bus", run._find_application)
    return run


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--anchor", required=True, help="real_window_bench, for its bare windows")
    parser.add_argument("--work", choices=("chooser", "scan"), required=True)
    parser.add_argument("--side", choices=("project", "anchor"), required=True)
    parser.add_argument("--iterations", type=int, default=7)
    args = parser.parse_args()
    source, build = os.path.abspath(args.source), os.path.abspath(args.build)
    sys.path.insert(0, os.path.join(source, "tests", "e2e"))
    import pavu_e2e

    scratch = tempfile.mkdtemp(prefix="real-window-")
    environment = pavu_e2e.Environment(build, source, scratch)
    run = None
    try:
        if args.side == "project":
            seed = bench_seed(os.path.join(source, "tools", "devserver", "seed"),
                              tempfile.mkdtemp(prefix="seed-", dir=scratch))
            run = project_run(pavu_e2e, environment, seed)
        else:
            run = anchor_run(pavu_e2e, environment, args.anchor, args.work)
        timed_rounds(Work(pavu_e2e, run, args.side, args.work), args.iterations)
        return 0
    except Exception as error:
        print(f"real_window: {error}", flush=True)
        return 1
    finally:
        if run is not None and run.program is not None and run.program.poll() is None:
            run.program.terminate()
            run.program.wait(timeout=30)
        environment.stop()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
