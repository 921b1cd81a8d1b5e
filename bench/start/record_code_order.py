#!/usr/bin/python3
"""Records which functions of the app the start-up up to the signed-in dashboard runs, and writes them
as the symbol order of the app's shipped link (tallo_win/app_code_order.txt, read by lld).

    record_code_order.py --build BUILD_DIR --source SOURCE_DIR [--order FILE]

BUILD_DIR: a Release build (scripts/bench's build-release) with PavuPOS and devserver built. The
program runs under valgrind's callgrind, driven as dashboard_memory.py --goods 0 drives it (the e2e
harness, the seed's goods): started, signed in, the seeded store picked, the dashboard shown and the
goods stored. The app's functions that ran are written in the order callgrind first reports them; of
code folded with other identical code one name is enough. Record again when the start-up runs much
other code: a name the link no longer finds is passed over, a function not listed goes after the
listed ones.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

# callgrind runs the program about twenty times slower than it runs by itself
os.environ.setdefault("PAVU_E2E_WAIT_CAP_S", "900")


def functions_run(callgrind_file, library):
    """The mangled names of the functions callgrind saw running in `library`, first seen first."""
    objects, functions = {}, {}
    order, seen, current = [], set(), None

    def named(table, text):
        found = re.match(r"\((\d+)\)(?: (.*))?$", text)
        if not found:
            return text
        if found.group(2) is not None:
            table[found.group(1)] = found.group(2)
        return table.get(found.group(1))

    with open(callgrind_file, errors="replace") as lines:
        for line in lines:
            key, _, value = line.rstrip("\n").partition("=")
            if key == "ob":
                current = named(objects, value)
            elif key == "cob":
                named(objects, value)
            elif key == "cfn":
                named(functions, value)
            elif key == "fn":
                name = named(functions, value)
                if current and os.path.basename(current) == library and name:
                    name = re.sub(r"'\d+$", "", name)  # callgrind's mark of a recursion level
                    if name not in seen and not name.startswith("0x"):
                        seen.add(name)
                        order.append(name)
    return order


def callgrind_run(pavu_e2e, environment, callgrind_file):
    """The e2e harness's run, with the program started under callgrind."""

    class CallgrindRun(pavu_e2e.Run):
        def start_program(self):
            dist = os.path.join(self.environment.build, "dist")
            log = open(os.path.join(self.environment.out, "program.log"), "ab")
            self.program = subprocess.Popen(
                ["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={callgrind_file}",
                 os.path.join(dist, "PavuPOS")],
                env=self.environment.program_environment(), stdout=log, stderr=subprocess.STDOUT,
                start_new_session=True)
            pavu_e2e._program = self.program
            self.app = pavu_e2e.wait_for("the program on the accessibility bus", self._find_application)

    return CallgrindRun(environment)


def record(build, source, callgrind_file):
    sys.path.insert(0, os.path.join(source, "tests", "e2e"))
    sys.path.insert(0, os.path.join(source, "bench", "start"))
    import dashboard_memory
    import pavu_e2e
    out = tempfile.mkdtemp(prefix="code-order-")
    environment = pavu_e2e.Environment(build, source, out)
    run = callgrind_run(pavu_e2e, environment, callgrind_file)
    try:
        dashboard_memory.reach_the_dashboard(pavu_e2e, run, environment, goods=0, cap=None)
    finally:
        # callgrind writes its file when the program ends, by a signal too
        if run.program is not None and run.program.poll() is None:
            run.program.terminate()
            run.program.wait(timeout=300)
        environment.stop()
        shutil.rmtree(out, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--order", help="default: SOURCE_DIR/tallo_win/app_code_order.txt")
    args = parser.parse_args()
    build, source = os.path.abspath(args.build), os.path.abspath(args.source)
    order_file = args.order or os.path.join(source, "tallo_win", "app_code_order.txt")
    scratch = tempfile.mkdtemp(prefix="code-order-callgrind-")
    try:
        callgrind_file = os.path.join(scratch, "callgrind.out")
        record(build, source, callgrind_file)
        order = functions_run(callgrind_file, "libapp.so")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    with open(order_file, "w") as f:
        f.write("".join(name + "\n" for name in order))
    print(f"{len(order)} functions of the app run, written to {order_file}")
    return 0 if order else 1


if __name__ == "__main__":
    sys.exit(main())
