#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The bash completion of tallimere-cli, run in bash as a user's Tab would (without the
bash-completion package, whose absence it allows for): it offers the options wherever they may
stand, the features where the feature goes, nothing for answers, the very features, formats and
options that the built tallimere-cli's --help lists, and every locale name of `locale -a` that
the program takes, spelt as it takes them.

    completion_test.py COMPLETION_FILE TALLIMERE_CLI C_LOCALES_DIR [unittest options]
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

COMPLETION = ""
CLI = ""
C_LOCALES = ""

# What `locale -a` lists on the machine the test makes up, each name with the spelling completion
# offers it under: UTF-8 locales Qt knows, ones only the C library knows (compiled for the tests,
# and found through LOCPATH), with a codeset and without one as a machine with every locale
# lists them (ht_HT, nan_TW), with a modifier, in another codeset, and C and POSIX.
LISTED_LOCALES = [
    ("C", "C"),
    ("C.utf8", "C"),
    ("POSIX", "POSIX"),
    ("de_DE.utf8", "de_DE"),
    ("en_GB.iso88591", "en_GB"),
    ("hu_HU", "hu_HU"),
    ("lv_LV.iso885913", "lv_LV"),
    ("ht_HT", "ht_HT"),
    ("nan_TW", "nan_TW"),
    ("bi_VU.UTF-8", "bi_VU"),
    ("csb_PL.utf8", "csb_PL"),
    ("sr_RS.utf8@latin", "sr_RS@latin"),
    ("tt_RU@iqtelif", "tt_RU@iqtelif"),
]
# The names Qt's locale data always holds, which completion offers whatever `locale -a` says.
ALWAYS_OFFERED = ["C", "de_DE", "en_GB", "en_US", "fr_FR"]


def help_words(help_text: str) -> dict[str, list[str]]:
    """The features, the formats and the options that --help lists: each line of its Features
    block starts with a feature's name, each line of its Options block that starts with a dash
    names an option (or two: "-h, --help"), and the formats are the words that stand before a
    bracket in the text of --format."""
    features, options, format_text = [], [], ""
    block = None
    for line in help_text.split("\n"):
        if line in ("Features:", "Options:"):
            block = line
        elif not line.startswith("  "):
            block = None
        elif block == "Features:":
            features.append(line.split()[0])
        elif block == "Options:":
            if line.startswith("  -"):
                names = line.strip().split("  ")[0]
                options += [name.split(" ")[0] for name in names.split(", ")]
            if options[-1] == "--format":
                format_text += " " + line.strip()
    return {"features": features, "formats": re.findall(r"(\w+) \(", format_text),
            "options": options}


class CompletionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bin = tempfile.TemporaryDirectory()
        fake = os.path.join(cls.bin.name, "locale")
        with open(fake, "w", encoding="utf-8") as script:
            script.write("#!/bin/sh\nprintf '%s\\n' "
                         + " ".join(name for name, _ in LISTED_LOCALES) + "\n")
        os.chmod(fake, 0o755)
        run = subprocess.run([CLI, "--help"], capture_output=True, text=True, check=True,
                             timeout=30)
        cls.help_text = run.stdout
        cls.listed = help_words(run.stdout)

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
        # The features and formats as --help lists them, so that a new one needs no change here.
        def features(start: str = "") -> list[str]:
            return [name for name in self.listed["features"] if name.startswith(start)]

        formats = self.listed["formats"]
        cases = [
            ("tallimere-cli ", features()),
            ("tallimere-cli d", features("d")),
            ("tallimere-cli --format json f", features("f")),
            ("tallimere-cli --f", ["--format"]),
            ("tallimere-cli --format ", formats),
            ("tallimere-cli --locale en_GB --raw y", features("y")),
            ("tallimere-cli --e", ["--each"]),
            ("tallimere-cli --each --format json d", features("d")),
            ("tallimere-cli festivals --ea", ["--each"]),
            # Options after the feature and its answers.
            ("tallimere-cli life 29/2/1960 --lo", ["--locale"]),
            ("tallimere-cli festivals --format i", [name for name in formats
                                                    if name.startswith("i")]),
            # The answers get nothing.
            ("tallimere-cli festivals ", []),
            ("tallimere-cli days-apart 1/1/1998 ", []),
            # After "--" the feature and its answers, and no option.
            ("tallimere-cli -- f", features("f")),
            ("tallimere-cli festivals -- --", []),
            ("tallimere-cli -- --locale ", []),
        ]
        # The lists are not empty where the examples above need them.
        self.assertEqual(features("d"), ["day-of-week", "days-apart"])
        self.assertIn("ics", formats)
        for line, offered in cases:
            with self.subTest(line=line):
                self.assertEqual(sorted(self.complete(line)), sorted(offered))

    def test_the_features_formats_and_options_are_those_the_program_lists(self):
        # A feature, a format or an option added to the program and not to the completion
        # fails here.
        listed = self.listed
        cases = [
            ("features", "tallimere-cli "),
            ("formats", "tallimere-cli --format "),
            ("options", "tallimere-cli -"),
        ]
        for words, line in cases:
            with self.subTest(words=words):
                self.assertGreaterEqual(len(listed[words]), 3, self.help_text)
                self.assertEqual(sorted(self.complete(line)), sorted(listed[words]))

    def test_the_locales_offered_are_those_the_program_takes(self):
        offered = self.complete("tallimere-cli --locale ")
        env = dict(os.environ, LOCPATH=C_LOCALES, LC_ALL="", LC_TIME="", LANG="")

        def settings_of(name: str) -> subprocess.CompletedProcess:
            # Life shows a date in the locale's short form, so two names of the same locale
            # give the same text.
            return subprocess.run([CLI, "--locale", name, "--today", "2026-12-25", "life",
                                   "1998-12-25"],
                                  capture_output=True, env=env, check=False, timeout=30)

        # Every name `locale -a` lists is taken, and so is the spelling it is offered under,
        # for the same locale.
        for listed, spelling in LISTED_LOCALES:
            with self.subTest(listed=listed):
                run = settings_of(listed)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(settings_of(spelling).stdout, run.stdout)
        self.assertEqual(offered, sorted({spelling for _, spelling in LISTED_LOCALES}
                                         | set(ALWAYS_OFFERED)))
        for name in ALWAYS_OFFERED:
            with self.subTest(name=name):
                run = settings_of(name)
                self.assertEqual(run.returncode, 0, run.stderr)
        cases = [
            ("h", ["ht_HT", "hu_HU"]),
            ("n", ["nan_TW"]),
            ("P", ["POSIX"]),
            ("sr", ["sr_RS@latin"]),
            ("x", []),
        ]
        for start, names in cases:
            with self.subTest(start=start):
                self.assertEqual(self.complete("tallimere-cli --locale " + start), names)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    COMPLETION, CLI, C_LOCALES = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]])
