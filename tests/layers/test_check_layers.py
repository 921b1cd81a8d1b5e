#!/usr/bin/env python3
"""scripts/check-layers on small planted trees: what it must refuse and what it must let pass."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

LAYERS = """\
# bottom first
layer base: util
features features: cart goods screen/*
face goods: goods.h goods_route_args.h
layer top: router
"""

# A tree that passes: includes going down, sideways through faces, and within a unit.
FILES = {
    "util/clock.h": [],
    "util/clock.cpp": ["util/clock.h"],
    "cart/cart.h": ["util/clock.h"],
    "cart/cart_line.h": ["cart/cart.h"],
    "goods/goods.h": ["cart/cart.h"],
    "goods/goods_route_args.h": [],
    "goods/goods_list.h": [],
    "screen/home/home.h": ["goods/goods_route_args.h"],
    "screen/home/home_tile.h": [],
    "router/routes.cpp": ["goods/goods_list.h", "cart/cart_line.h", "screen/home/home_tile.h"],
}


class CheckLayersTest(unittest.TestCase):
    def plant(self, layers=LAYERS, files=FILES, extra=None):
        root = tempfile.mkdtemp(prefix="check-layers-")
        self.addCleanup(subprocess.run, ["rm", "-rf", root])
        pkg = os.path.join(root, "packages", "shop_module")
        merged = dict(files)
        for path, includes in (extra or {}).items():
            merged[path] = merged.get(path, []) + includes
        for path, includes in merged.items():
            full = os.path.join(pkg, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write("#pragma once\n")
                f.write('#include "core_base/src/bloc/bloc.h"\n')  # another package: not checked
                for inc in includes:
                    f.write('#include "shop_module/src/%s"\n' % inc)
        with open(os.path.join(pkg, "layers.txt"), "w") as f:
            f.write(layers)
        os.makedirs(os.path.join(root, "packages", "plain_kit", "src"))
        return root

    def run_check(self, root):
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, timeout=60)
        return done.returncode, done.stdout, done.stderr

    def test_down_sideways_through_faces_and_within_a_unit_pass(self):
        status, out, err = self.run_check(self.plant())
        self.assertEqual(status, 0, err)
        self.assertEqual(err, "")
        self.assertIn("layers: shop_module: 5 units in 3 layers, 6 arrows, 0 mutual pairs, 0 exceptions: ok", out)
        self.assertIn("layers: no layers.txt, not checked: plain_kit", out)

    def test_a_folder_named_on_its_own_is_left_out_of_a_starred_entry(self):
        layers = LAYERS.replace("layer top: router", "layer top: router screen/home")
        status, out, err = self.run_check(self.plant(layers=layers, extra={"goods/goods_list.h": ["screen/home/home_tile.h"]}))
        self.assertEqual(status, 1)
        self.assertIn("goods/goods_list.h:3: includes shop_module/src/screen/home/home_tile.h: up, includes a higher "
                      "layer (goods in features -> screen/home in top)", err)

    def test_refusals_name_file_line_include_and_rule(self):
        cases = [
            ("back include", {"util/clock.cpp": ["cart/cart.h"]},
             "packages/shop_module/src/util/clock.cpp:4: includes shop_module/src/cart/cart.h: up, "
             "includes a higher layer (util in base -> cart in features)"),
            ("back include from a feature into the router", {"cart/cart_line.h": ["router/routes.cpp"]},
             "cart/cart_line.h:4: includes shop_module/src/router/routes.cpp: up"),
            ("private include beside", {"cart/cart_line.h": ["goods/goods_list.h"]},
             "packages/shop_module/src/cart/cart_line.h:4: includes shop_module/src/goods/goods_list.h: "
             "private, not in the face of goods (goods/goods.h goods/goods_route_args.h) "
             "(cart in features -> goods in features)"),
            ("private include into a starred subfolder", {"cart/cart.h": ["screen/home/home_tile.h"]},
             "not in the face of screen/home (screen/home/home.h)"),
            ("cycle of two through faces", {"cart/cart.h": ["goods/goods.h"]},
             "cycle: cart and goods include each other"),
            ("cycle of three", {"cart/cart_line.h": ["screen/home/home.h"]},
             "cycle: cart -> screen/home -> goods -> cart"),
            ("file in no layer", {"stray/thing.h": []},
             "packages/shop_module/src/stray/thing.h: not in any layer"),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                status, out, err = self.run_check(self.plant(extra=extra))
                self.assertEqual(status, 1, out)
                self.assertIn(expected, err)
                self.assertIn("layers: shop_module:", out)
                self.assertIn("FAILED", out)

    def test_cycle_names_the_include_of_each_arrow(self):
        status, out, err = self.run_check(self.plant(extra={"cart/cart.h": ["goods/goods.h"]}))
        self.assertEqual(status, 1)
        self.assertIn("cart/cart.h:4: includes shop_module/src/goods/goods.h: cycle (cart in features -> goods "
                      "in features)", err)
        self.assertIn("goods/goods.h:3: includes shop_module/src/cart/cart.h: cycle (goods in features -> cart "
                      "in features)", err)
        self.assertIn("7 arrows, 1 mutual pairs, 0 exceptions: FAILED (1 cycle)", out)

    def test_an_exception_line_lets_its_include_pass_and_must_match_one(self):
        back = {"util/clock.cpp": ["cart/cart.h"]}
        excused = LAYERS + ("except shop_module/src/util/clock.cpp -> shop_module/src/cart/cart.h: "
                            "the clock shows the cart's age until the timer moves\n")
        status, out, err = self.run_check(self.plant(layers=excused, extra=back))
        self.assertEqual(status, 0, err)
        self.assertIn("6 arrows, 0 mutual pairs, 1 exceptions: ok", out)

        status, out, err = self.run_check(self.plant(layers=excused))
        self.assertEqual(status, 1)
        self.assertIn("packages/shop_module/layers.txt:6: exception shop_module/src/util/clock.cpp -> "
                      "shop_module/src/cart/cart.h matches no include", err)

    def test_mistakes_in_layers_txt_are_named(self):
        cases = [
            ("unknown folder", LAYERS + "layer more: nowhere\n", "layers.txt:6: folder nowhere does not exist"),
            ("folder twice", LAYERS + "layer more: util\n", "layers.txt:6: folder util is already in layer base"),
            ("face of a plain layer", LAYERS + "face util: clock.h\n",
             "layers.txt:6: face of util, which is not a folder of a features layer"),
            ("missing face header", LAYERS + "face cart: gone.h\n", "face header cart/gone.h does not exist"),
            ("exception without reason", LAYERS + "except a.h -> b.h\n", "layers.txt:6: expected 'except"),
            ("unknown keyword", LAYERS + "stack x: util\n", "unknown keyword 'stack'"),
        ]
        for name, layers, expected in cases:
            with self.subTest(name):
                status, out, err = self.run_check(self.plant(layers=layers))
                self.assertEqual(status, 1, out)
                self.assertIn(expected, err)


if __name__ == "__main__":
    unittest.main()
