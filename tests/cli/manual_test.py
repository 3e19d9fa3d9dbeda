#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The manual page of tallimere-cli against the built program's --help: every feature --help
lists has its entry under FEATURES, every format under OUTPUT FORMATS and every option under
OPTIONS, and each of those sections names nothing --help does not list. An entry is a tagged
paragraph (.TP) whose tag line starts with the name in bold (.B, .BI or .BR).

    manual_test.py MANUAL_PAGE TALLIMERE_CLI [unittest options]
"""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from completion_test import help_words  # noqa: E402  (beside this file)

MANUAL = ""
CLI = ""


def section_entries(manual: str) -> dict[str, list[str]]:
    """The names each section's entries stand for: the first bold word of the line after each
    .TP, its roff escapes undone ("\\-\\-each" is --each; ".BR \\-h , \\-\\-help" gives both)."""
    entries: dict[str, list[str]] = {}
    section = None
    lines = manual.split("\n")
    for index, line in enumerate(lines):
        if line.startswith(".SH "):
            section = line[4:].strip().strip('"')
            entries.setdefault(section, [])
        elif line == ".TP" and section is not None and index + 1 < len(lines):
            tag = lines[index + 1]
            match = re.match(r"\.B[IR]? (.*)", tag)
            if match is None:
                continue
            words = [word.replace("\\-", "-").strip('",')
                     for word in re.findall(r'"[^"]*"|\S+', match.group(1))]
            names = [word for word in words if word and not word.startswith(" ")]
            if section == "OPTIONS":
                entries[section] += [name for name in names if name.startswith("-")]
            elif names:
                entries[section].append(names[0])
    return entries


class ManualTest(unittest.TestCase):
    def test_each_feature_format_and_option_has_its_entry(self):
        run = subprocess.run([CLI, "--help"], capture_output=True, text=True, check=True,
                             timeout=30)
        listed = help_words(run.stdout)
        with open(MANUAL, encoding="utf-8") as page:
            entries = section_entries(page.read())
        cases = [("features", "FEATURES"), ("formats", "OUTPUT FORMATS"), ("options", "OPTIONS")]
        for words, section in cases:
            with self.subTest(section=section):
                self.assertGreaterEqual(len(listed[words]), 3, run.stdout)
                self.assertEqual(sorted(set(entries.get(section, [])) - {"--"}),
                                 sorted(listed[words]))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    MANUAL, CLI = sys.argv[1:3]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
