#!/usr/bin/env python3
"""scripts/bench-table on planted benchmark output: each row's figure, and no verdict on a row whose
check lacks the figure it needs or whose case ended in an error."""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "bench-table")

GOALS = """\
# work\tproject\tanchor\tcheck\tgoal
timed\tBM_Work\tBM_Anchor\tratio\t2
timed, anchor not run\tBM_Work\tBM_Gone\tratio\t2
rate\tBM_Rated\tBM_RatedAnchor\trate\t0.8
rate, anchor without items/s\tBM_Rated\tBM_Anchor\trate\t0.8
memory\tBM_Rated\tBM_RatedAnchor\tMiB\t150
memory, no counter\tBM_Work\t-\tMiB\t150
own time\tBM_Work\t-\tms\t5
not run\tBM_Gone\t-\tms\t5
anchor failed\tBM_Work\tBM_Failed\tratio\t2
anchor failed, own goal\tBM_Work\tBM_Failed\tms\t5
anchor failed, rate\tBM_Rated\tBM_Failed\trate\t0.8
work failed\tBM_Failed\tBM_Anchor\tratio\t2
anchor of no time\tBM_Work\tBM_Instant\tratio\t2
"""


def run(name, ms, **counters):
    return {"name": name, "run_name": name, "run_type": "iteration", "real_time": ms, "cpu_time": ms,
            "time_unit": "ms", **counters}


def median(name, ms):
    return {**run(name, ms), "name": name + "_median", "run_type": "aggregate", "aggregate_name": "median"}


BENCHMARKS = [
    run("BM_Work", 9.0), median("BM_Work", 3.0), run("BM_Anchor", 2.0),
    run("BM_Rated", 100.0, items_per_second=900.0, peak_MiB=120.0),
    run("BM_RatedAnchor", 90.0, items_per_second=1000.0, peak_MiB=40.0),
    run("BM_Failed", 0.0, error_occurred=True, error_message="the page did not load"),
    run("BM_Instant", 0.0),
]


class BenchTableTest(unittest.TestCase):
    def table(self):
        folder = tempfile.mkdtemp(prefix="bench-table-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        goals, output = os.path.join(folder, "goals.tsv"), os.path.join(folder, "bench.json")
        with open(goals, "w") as f:
            f.write(GOALS)
        with open(output, "w") as f:
            json.dump({"benchmarks": BENCHMARKS}, f)
        done = subprocess.run([sys.executable, TABLE, goals, output], capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = [re.split(r"\s{2,}", line) for line in done.stdout.splitlines()[1:]]
        return {row[0]: row[1:] for row in rows}

    def test_rows(self):
        table = self.table()
        cases = [
            # work: project, anchor, ratio, goal, met
            ("timed", ["3.000 ms", "2.000 ms", "1.5x", "<= 2x anchor", "yes"]),
            ("timed, anchor not run", ["3.000 ms", "not run", "-", "<= 2x anchor", "-"]),
            ("rate", ["0.9k/s", "1.0k/s", "0.90x", ">= 0.8x anchor", "yes"]),
            ("rate, anchor without items/s", ["0.9k/s", "no items/s", "-", ">= 0.8x anchor", "-"]),
            ("memory", ["120 MiB", "40 MiB", "-", "<= 150 MiB", "yes"]),
            ("memory, no counter", ["no peak_MiB", "-", "-", "<= 150 MiB", "-"]),
            ("own time", ["3.000 ms", "-", "-", "<= 5 ms", "yes"]),
            ("not run", ["not run", "-", "-", "<= 5 ms", "-"]),
            ("anchor failed", ["3.000 ms", "error: the page did not load", "-", "<= 2x anchor", "-"]),
            ("anchor failed, own goal", ["3.000 ms", "error: the page did not load", "-", "<= 5 ms", "yes"]),
            ("anchor failed, rate", ["0.9k/s", "error: the page did not load", "-", ">= 0.8x anchor", "-"]),
            ("work failed", ["error: the page did not load", "-", "-", "<= 2x anchor", "-"]),
            ("anchor of no time", ["3.000 ms", "no time", "-", "<= 2x anchor", "-"]),
        ]
        self.assertEqual(len(table), len(cases))
        for work, cells in cases:
            with self.subTest(work=work):
                self.assertEqual(table[work], cells)


if __name__ == "__main__":
    unittest.main()
