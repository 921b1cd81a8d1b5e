#!/usr/bin/python3
"""Peak resident memory of the installed program at the POS dashboard once a large goods pull is done.

Drives the program through the e2e harness (tests/e2e/pavu_e2e.py: Xvfb, its own D-Bus session and
AT-SPI bus, tools/devserver on a free loopback port, a fresh data folder), with the devserver serving
that many generated goods (none with --goods 0: the seed's alone, the program as a shop starts it); signs
in, picks the seeded store, waits until the store database holds every goods, and prints the program's
peak and current resident memory.

    dashboard_memory.py --build BUILD_DIR --source SOURCE_DIR [--out DIR] [--goods 100000] [--goal-mib 200]
                        [--json FILE] [--holders]

Ends with 0 when the peak is within the goal. --json writes the figure as a benchmark run that
scripts/bench-table reads beside the benchmark programs' output (BM_DashboardWithGoodsPulled/N).
--holders also prints who holds the resident memory at the end: each library, the heap, the anonymous
mappings (thread stacks, allocator arenas), from /proc/PID/smaps.
"""

import argparse
import glob
import json
import os
import shutil
import sqlite3
import sys
import tempfile


def memory_kib(pid):
    found = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("VmHWM", "VmRSS"):
                found[name] = int(value.split()[0])
    return found


def memory_holders(pid):
    """Resident KiB by holder: a file's mappings by its name, [heap], [stack], anonymous ones together."""
    holders = {}
    name = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if "-" in fields[0] and len(fields) >= 5:  # a mapping's first line
                path = fields[5] if len(fields) > 5 else ""
                name = os.path.basename(path) if path.startswith("/") else (path or "anonymous")
            elif fields[0] == "Rss:":
                holders[name] = holders.get(name, 0) + int(fields[1])
    return holders


def print_holders(holders, total_kib):
    print(f"{'holder':<40} {'MiB':>7}")
    shown = 0
    for name, kib in sorted(holders.items(), key=lambda item: -item[1]):
        if kib < 512:
            break
        print(f"{name:<40} {kib / 1024:7.1f}")
        shown += kib
    print(f"{'(others under 0.5 MiB each)':<40} {(total_kib - shown) / 1024:7.1f}")


def stored_goods(data_folder):
    """The goods rows of the store database, or None while it is not there or busy."""
    for path in glob.glob(os.path.join(data_folder, "database_*", "*", "store_*.db")):
        try:
            with sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=1) as db:
                return db.execute("SELECT COUNT(*) FROM goods").fetchone()[0]
        except sqlite3.Error:
            return None
    return None


def reach_the_dashboard(pavu_e2e, run, environment, goods, cap=1800):
    """Starts the program, signs in, picks the seeded store and stays on the dashboard until the store
    database holds `goods` goods (at least the seed's one)."""
    environment.start()
    os.environ.update(environment.env)
    pavu_e2e.step_cold_start(run)
    pavu_e2e.step_sign_in(run)
    pavu_e2e.step_enterprise_company_and_store(run)
    pavu_e2e.step_dashboard_shown(run)
    data = os.path.join(environment.env["XDG_DATA_HOME"], "PavuPOS")
    # generated goods come on top of the seeded ones
    pavu_e2e.wait_for(f"{max(goods, 1)} goods in the store database",
                      lambda: (stored_goods(data) or 0) >= max(goods, 1), cap=cap)
    pavu_e2e.step_dashboard_shown(run)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--out", help="the program's log goes here (default: a temporary folder, removed at the end)")
    parser.add_argument("--goods", type=int, default=100000)
    parser.add_argument("--goal-mib", type=float, default=200)
    parser.add_argument("--json", help="also write the figure here, in the benchmark programs' format")
    parser.add_argument("--holders", action="store_true", help="print who holds the resident memory")
    args = parser.parse_args()
    source = os.path.abspath(args.source)
    sys.path.insert(0, os.path.join(source, "tests", "e2e"))
    import pavu_e2e

    class GoodsEnvironment(pavu_e2e.Environment):
        def _spawn(self, argv, **kwargs):
            if os.path.basename(argv[0]) == "devserver" and args.goods > 0:
                argv = argv + ["--goods", str(args.goods)]
            return super()._spawn(argv, **kwargs)

    out = args.out or tempfile.mkdtemp(prefix="dashboard-memory-")
    os.makedirs(out, exist_ok=True)
    environment = GoodsEnvironment(os.path.abspath(args.build), source, out)
    run = pavu_e2e.Run(environment)
    try:
        reach_the_dashboard(pavu_e2e, run, environment, args.goods)
        memory = memory_kib(run.program.pid)
        holders = memory_holders(run.program.pid) if args.holders else None
    finally:
        if run.program is not None and run.program.poll() is None:
            run.program.terminate()
            run.program.wait(timeout=30)
        environment.stop()
        if not args.out:
            shutil.rmtree(out, ignore_errors=True)
    peak, now = memory["VmHWM"] / 1024, memory["VmRSS"] / 1024
    if args.json:
        name = f"BM_DashboardWithGoodsPulled/{args.goods}"
        run_record = {"name": name, "run_name": name, "run_type": "iteration", "iterations": 1,
                      "real_time": 0, "cpu_time": 0, "time_unit": "ms", "peak_MiB": peak, "rss_MiB": now}
        with open(args.json, "w") as f:
            json.dump({"benchmarks": [run_record]}, f, indent=1)
    if holders:
        print_holders(holders, memory["VmRSS"])
    print(f"dashboard with {args.goods} goods pulled: peak {peak:.0f} MiB, now {now:.0f} MiB "
          f"(goal <= {args.goal_mib:.0f} MiB)")
    return 0 if peak <= args.goal_mib else 1


if __name__ == "__main__":
    sys.exit(main())
