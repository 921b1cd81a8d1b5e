#!/usr/bin/env python3
"""scripts/check-gcc-warnings on planted test sources: it names the bare assertions g++ refuses and
passes the forms g++ takes."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-gcc-warnings")

SOURCE = textwrap.dedent("""\
    TEST(A, B) {
        int c = 1;
        if (c) EXPECT_EQ(c, 1);
        if (f(c, (1 + 2)))
            ASSERT_TRUE(c) << "text with if (x) EXPECT_EQ(a, b); inside";
        // if (c) EXPECT_EQ(c, 1);  a comment is no code
        if (c) EXPECT_EQ(c, 1); else EXPECT_EQ(c, 2);
        if (c) {
            EXPECT_EQ(c, 1);
        }
        for (int i = 0; i < 2; ++i) EXPECT_EQ(c, 1);
        while (c--) EXPECT_TRUE(true);
        if (c) {} else EXPECT_EQ(c, 1);
        if (c) foo(); else if (c > 2) EXPECT_GT(c, 2);
        if (c) EXPECT_THAT(v, ElementsAre(1, 2))
            << "on two lines";
        const char* raw = R"(if (c) EXPECT_EQ(c, 1);)";
    }
""")


class CheckGccWarningsTest(unittest.TestCase):
    def check(self, files):
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                path = os.path.join(root, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as out:
                    out.write(text)
            run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            return run.returncode, sorted(line.split(": ")[0] for line in run.stdout.splitlines())

    def test_the_bare_assertions_without_an_else_are_named_by_line(self):
        status, places = self.check({"packages/p/test/a_test.cpp": SOURCE})
        self.assertEqual(status, 1)
        self.assertEqual(places, ["packages/p/test/a_test.cpp:14", "packages/p/test/a_test.cpp:15",
                                  "packages/p/test/a_test.cpp:3", "packages/p/test/a_test.cpp:5"])

    def test_a_tree_without_them_passes(self):
        braced = "TEST(A, B) {\n    if (c) {\n        EXPECT_EQ(c, 1);\n    }\n}\n"
        status, places = self.check({"tests/support/b_test.cpp": braced, "tools/x/notes.txt": SOURCE})
        self.assertEqual((status, places), (0, []))


if __name__ == "__main__":
    unittest.main()
