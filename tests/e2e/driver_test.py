#!/usr/bin/python3
"""The e2e driver against controls that a program deletes and makes again under the same names, as a
page rebuilt by a sync does: a press, a text entry and a focus that meet the dead control land on the
new one, and one that finds no live control fails.

    driver_test.py --fixture PATH_OF_e2e_replacing_controls
"""

import argparse
import os
import queue
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pavu_e2e  # noqa: E402
from pavu_e2e import Environment, Run, StepFailed, wait_for  # noqa: E402

FIXTURE = None


class ReplacedControlsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        import pyatspi  # noqa: F401 (picks the bindings' version)
        from gi.repository import Atspi
        cls.environment = Environment(os.getcwd(), os.getcwd(), os.getcwd())
        cls.environment._folders()
        cls.environment._display()
        cls.environment._session_bus()
        cls.environment._accessibility_bus()
        os.environ.update(cls.environment.env)
        Atspi.set_timeout(pavu_e2e.ATSPI_CALL_TIMEOUT_MS, pavu_e2e.ATSPI_STARTUP_TIMEOUT_MS)
        pavu_e2e._remember_roles()

    @classmethod
    def tearDownClass(cls):
        cls.environment.stop()

    def setUp(self):
        self.program = subprocess.Popen([FIXTURE], env=self.environment.program_environment(), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, start_new_session=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.assertEqual(self.next_line(), "shown")
        self.run_ = Run(self.environment)
        self.run_.attach(self.program)

    def tearDown(self):
        self.program.stdin.close()
        self.program.wait(timeout=30)

    def _read(self):
        for line in self.program.stdout:
            self.lines.put(line.strip())

    def next_line(self):
        return self.lines.get(timeout=60)

    def replace(self, dead):
        """The fixture's controls made anew; waits until the old node answers as dead."""
        self.program.stdin.write("replace\n")
        self.program.stdin.flush()
        self.assertTrue(self.next_line().startswith("replaced"))
        wait_for("the old control dead", lambda: not self.run_._alive(dead))

    def test_a_press_of_a_replaced_button_lands_on_the_new_one(self):
        import pyatspi
        old = self.run_.wait_node("Target", pyatspi.ROLE_PUSH_BUTTON)
        self.replace(old)
        pressed = self.run_._do_press(old, "'Target'")
        self.assertEqual(self.next_line(), "pressed 2")
        self.assertIsNot(pressed, old)
        # the new node is found again the same way when it is made anew in its turn
        self.replace(pressed)
        self.run_.activate(pressed)
        self.assertEqual(self.next_line(), "pressed 3")

    def test_one_of_a_list_is_found_again_at_its_place(self):
        import pyatspi
        buttons = self.run_.find_matching(lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        self.assertEqual(len(buttons), 1)
        self.replace(buttons[-1])
        self.run_._do_press(buttons[-1], "the last button")
        self.assertEqual(self.next_line(), "pressed 2")

    def test_text_typed_into_a_replaced_box_reaches_the_new_one(self):
        old = self.run_.type_into("Entry", "first")
        self.assertEqual(self.next_line(), "typed 1 first")
        self.replace(old)
        self.run_.type_into("Entry", "second")
        self.assertEqual(self.next_line(), "typed 2 second")

    def test_the_focus_goes_to_the_new_control(self):
        import pyatspi
        old = self.run_.wait_node("Target", pyatspi.ROLE_PUSH_BUTTON)
        self.replace(old)
        focused = self.run_.focus(old)
        self.assertTrue(focused.getState().contains(pyatspi.STATE_FOCUSED))

    def test_a_node_found_by_no_search_fails_with_its_name(self):
        import pyatspi
        window = self.run_.app.getChildAtIndex(0)
        button = next(child for child in (window.getChildAtIndex(i) for i in range(window.childCount))
                      if child.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        self.replace(button)
        with self.assertRaisesRegex(StepFailed, "went away"):
            self.run_._do_press(button, "the window's button")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--fixture", required=True)
    args, rest = parser.parse_known_args()
    FIXTURE = os.path.abspath(args.fixture)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
