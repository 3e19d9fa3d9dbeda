#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The lists of code scripts/fuzz-coverage measures each fuzz target against: every file in
them exists, so that a file that moved is not measured as nothing, and the command line's holds
every file of the command line's code, the new ones too, but the program's own.

    fuzz_coverage_lists_test.py SOURCE_DIR [unittest options]
"""

import pathlib
import subprocess
import sys
import unittest

SOURCE = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(".")

# The command line's files the target does not run: main() and the stream buffers over the
# standard descriptors, for which the target puts strings.
PROGRAM_ONLY = {"src/cli/main.cpp", "src/cli/standard_streams.cpp", "src/cli/standard_streams.h"}
# What it runs of other folders: the plain text and the table of renderings it writes with.
WRITTEN_WITH = {"src/formats/plain_text.cpp", "src/formats/renderings.h"}


def measured() -> dict[str, set[str]]:
    """Each target's files, as `scripts/fuzz-coverage --list` prints them."""
    listing = subprocess.run(["bash", str(SOURCE / "scripts/fuzz-coverage"), "--list"],
                             capture_output=True, text=True, check=True, timeout=60).stdout
    targets: dict[str, set[str]] = {}
    for line in listing.splitlines():
        target, file = line.split(" ", 1)
        targets.setdefault(target, set()).add(file)
    return targets


class FuzzCoverageListsTest(unittest.TestCase):
    def test_every_file_listed_exists(self):
        for target, files in measured().items():
            with self.subTest(target=target):
                self.assertEqual([], sorted(f for f in files if not (SOURCE / f).is_file()))

    def test_the_command_line_is_measured_on_all_its_code(self):
        listed = measured()["command_line"]
        command_line = {str(path.relative_to(SOURCE))
                        for pattern in ("src/cli/*.cpp", "src/cli/*.h")
                        for path in SOURCE.glob(pattern)}
        self.assertTrue(PROGRAM_ONLY <= command_line)
        self.assertEqual([], sorted(command_line - PROGRAM_ONLY - listed))
        self.assertEqual([], sorted(PROGRAM_ONLY & listed))
        self.assertEqual([], sorted(WRITTEN_WITH - listed))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
