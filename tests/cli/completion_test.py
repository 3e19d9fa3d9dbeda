#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The bash completion of tallimere-cli, run in bash as a user's Tab would (without the
bash-completion package, whose absence it allows for): it offers the options wherever they may
stand, the features where the feature goes, nothing for answers, and only locale names that the
built tallimere-cli takes.

    completion_test.py COMPLETION_FILE TALLIMERE_CLI C_LOCALES_DIR [unittest options]
"""

import os
import subprocess
import sys
import tempfile
import unittest

COMPLETION = ""
CLI = ""
C_LOCALES = ""

# What `locale -a` lists on the machine the test makes up: UTF-8 locales Qt knows, ones only the
# C library knows (compiled for the tests, and found through LOCPATH), one with a modifier, one
# in another codeset, and C and POSIX.
LISTED_LOCALES = ["C", "C.utf8", "POSIX", "de_DE.utf8", "en_GB.iso88591", "ht_HT.utf8",
                  "nan_TW.UTF-8", "sr_RS.utf8@latin"]


class CompletionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bin = tempfile.TemporaryDirectory()
        fake = os.path.join(cls.bin.name, "locale")
        with open(fake, "w", encoding="utf-8") as script:
            script.write("#!/bin/sh\nprintf '%s\\n' " + " ".join(LISTED_LOCALES) + "\n")
        os.chmod(fake, 0o755)

    @classmethod
    def tearDownClass(cls):
        cls.bin.cleanup()

    def complete(self, line: str) -> list[str]:
        """What Tab offers at the end of the command line."""
        words = line.split(" ")
        script = (f"source {COMPLETION!r}\n"
                  f"COMP_WORDS=({' '.join(repr(word) for word in words)})\n"
                  f"COMP_CWORD={len(words) - 1}\n"
                  "_tallimere_cli\n"
                  "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
        env = dict(os.environ, PATH=self.bin.name + os.pathsep + os.environ["PATH"])
        result = subprocess.run(["/bin/bash", "--norc", "--noprofile", "-c", script],
                                capture_output=True, text=True, env=env, check=True, timeout=30)
        return [word for word in result.stdout.split("\n") if word]

    def test_what_each_place_offers(self):
        features = ["day-of-week", "days-apart", "friday-13th", "festivals", "facts", "life",
                    "month", "year"]
        cases = [
            ("tallimere-cli ", features),
            ("tallimere-cli d", ["day-of-week", "days-apart"]),
            ("tallimere-cli --format json f", ["friday-13th", "festivals", "facts"]),
            ("tallimere-cli --f", ["--format"]),
            ("tallimere-cli --format ", ["text", "json", "ics"]),
            ("tallimere-cli --locale en_GB --raw y", ["year"]),
            ("tallimere-cli --e", ["--each"]),
            ("tallimere-cli --each --format json d", ["day-of-week", "days-apart"]),
            ("tallimere-cli festivals --ea", ["--each"]),
            # Options after the feature and its answers.
            ("tallimere-cli life 29/2/1960 --lo", ["--locale"]),
            ("tallimere-cli festivals --format i", ["ics"]),
            # The answers get nothing.
            ("tallimere-cli festivals ", []),
            ("tallimere-cli days-apart 1/1/1998 ", []),
            # After "--" the feature and its answers, and no option.
            ("tallimere-cli -- f", ["friday-13th", "festivals", "facts"]),
            ("tallimere-cli festivals -- --", []),
            ("tallimere-cli -- --locale ", []),
        ]
        for line, offered in cases:
            with self.subTest(line=line):
                self.assertEqual(sorted(self.complete(line)), sorted(offered))

    def test_the_locales_offered_are_those_the_program_takes(self):
        offered = self.complete("tallimere-cli --locale ")
        self.assertEqual(offered, sorted(["C", "de_DE", "en_GB", "en_US", "fr_FR", "ht_HT",
                                          "nan_TW", "sr_RS@latin"]))
        env = dict(os.environ, LOCPATH=C_LOCALES, LC_ALL="", LC_TIME="", LANG="")
        for name in offered:
            with self.subTest(name=name):
                run = subprocess.run([CLI, "--locale", name, "festivals", "2000"],
                                     capture_output=True, env=env, check=False, timeout=30)
                self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.complete("tallimere-cli --locale h"), ["ht_HT"])


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    COMPLETION, CLI, C_LOCALES = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]])
