#!/usr/bin/python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Orca, the desktop's screen reader, on the page in Chromium, speaking to a stand-in speech
server that writes a transcript (tests/support/screen_reader.py), driven by the keyboard alone
as a blind user drives it: a result's first line and a red message spoken once after the
button that keeps the focus; a cancelled prompt saying nothing of the result before; a
feature's second prompt spoken as its first; in the Friday list of 1753 to 9999 the rows that
Down, Page Down, End, Ctrl+End, Home and Ctrl+Home come to, the focus staying in the result;
the Keep menu spoken as it opens, Escape giving the focus back to the result, and its Save as
Text saving the list.

    orca_page_test.py SITE [CHROMIUM]

SITE is the built site (build/web/site), served here by scripts/web; CHROMIUM the browser
(default: chromium on the PATH). Run it under scripts/under-window-manager and
scripts/under-accessibility-bus; without Orca, Speech Dispatcher or Chromium, or beside a
screen reader this user runs already, it exits with 77, skipped.
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from screen_reader import Failure, ScreenReader, Skip, end, run, start, wait_for  # noqa: E402

QUERY = "?locale=en_GB&today=1996-06-15"
LOADED_S = 90.0  # Chromium's start, the page and its core loaded, on a loaded machine
SAVED_S = 30.0
# Chromium as the browser tests run it (tests/web/browser/support.mjs), in a window of its own
# whose accessibility tree is on the test's bus.
CHROMIUM_ARGS = ["--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--disable-gpu", "--disable-quic",
                 "--force-renderer-accessibility", "--no-default-browser-check",
                 "--window-position=0,0", "--window-size=1000,700"]
ROWS_IN_SIGHT = 8  # the design's output box holds 8 rows at 12 points (its Page Down)


def fridays(first, last):
    """The Friday list's lines of the Fridays the 13th, worked out here from Python's own
    calendar: "April     13, 1753", the month's name in nine columns."""
    return [f"{datetime.date(year, month, 13):%B}".ljust(9) + f" 13, {year}"
            for year in range(first, last + 1) for month in range(1, 13)
            if datetime.date(year, month, 13).weekday() == 4]


class Page:
    """The site served, and Chromium showing it, with a home of its own for its downloads."""

    def __init__(self, site, chromium, work):
        self.site = start([os.path.join(ROOT, "scripts", "web"), "--no-build", "--site", site,
                           "--port", "0"], cwd=ROOT, stdout=subprocess.PIPE, text=True)
        self.browser = None
        line = self.site.stdout.readline()
        served = re.search(r"on (http://localhost:[0-9]+/)", line)
        if served is None:
            raise Failure(f"scripts/web did not serve the site: {line!r}")
        self.home = os.path.join(work, "home")
        os.makedirs(self.home)
        # As root, Chromium runs only without its sandbox; --test-type keeps it from saying so
        # in a bar of its own, which a screen reader would read.
        root = ["--no-sandbox", "--test-type"] if os.geteuid() == 0 else []
        self.browser = start(
            [chromium, f"--user-data-dir={os.path.join(work, 'profile')}", *root,
             *CHROMIUM_ARGS, served.group(1) + QUERY],
            env=dict(os.environ, HOME=self.home, ACCESSIBILITY_ENABLED="1"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def downloads(self):
        folder = os.path.join(self.home, "Downloads")
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    def close(self):
        end(self.browser)
        end(self.site)


def check_all(reader, page):
    """The keys a user presses, and what Orca must say after each: each check's name and
    problem (None where it passed)."""
    results = []

    def press(*keys, then=None):
        """The keys, and what was said after them (once `then`, a text or a pattern, was and
        nothing more followed)."""
        mark = reader.mark()
        reader.keys(*keys)
        if then is not None:
            reader.hear(then, since=mark)
        reader.quiet()
        return reader.said(mark)

    def answer(text, then):
        reader.type_text(text)
        return press("Return", then=then)

    def check(name, step, passed=lambda said: True):
        """A check of what `step` makes Orca say; a wait that times out fails it."""
        try:
            said = step()
            problem = None if passed(said) else repr(said)
        except Failure as failure:
            problem = str(failure)
        results.append((name, problem))
        print(f"ok: {name}" if problem is None else f"FAILED: {name}: {problem}", flush=True)

    reader.hear("Day of the Week push button", timeout=LOADED_S)
    reader.quiet(3.0)

    # A result: its first line, once, after the button that keeps the focus.
    press("Return", then="Input a date")
    check("a result's first line", lambda: answer("25/12/1998", then="25/12/1998 is a Friday."),
          lambda said: said.count("25/12/1998 is a Friday.") == 1 and
          re.search(r"Day of the Week push button.*25/12/1998 is a Friday\.", said))

    # A red message, whole, once.
    press("Tab", "Tab", "Tab", then="Religious Festivals push button")
    press("Return", then="Input a year")
    check("a red message", lambda: answer("MMXX", then="Year value must be numeric."),
          lambda said: said.count("Year value must be numeric.") == 1)

    # A result, then another feature's prompt cancelled: nothing is said of the result.
    press("Return", then="Input a year")
    answer("2027", then="Religious Festivals in 2027")
    press("Tab", "Tab", "Tab", then="Month Calendar push button")
    press("Return", then="Input a month and a year")
    check("a cancel says nothing old", lambda: press("Escape", then="Month Calendar push button"),
          lambda said: "Religious Festivals in 2027" not in said and "Year value" not in said)

    # The Friday list of 1753 to 9999: its second prompt spoken as the first was.
    press("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab",
          then="Friday the 13th. push button")
    press("Return", then="Friday the 13th. dialog Input start year (yyyy)")
    reader.type_text("1753")
    check("the second prompt", lambda: press("Return", then="Input end year"),
          lambda said: re.search(r"Friday the 13th\. dialog Input end year \(yyyy\).*entry",
                                 said))
    check("the longest result's first line",
          lambda: answer("9999", then="Unlucky Fridays - 1753 to 9999"),
          lambda said: said.count("Unlucky Fridays - 1753 to 9999") == 1)

    # Tab to it: its name, its first line and how to keep it; then the rows the keys come to,
    # read as they come, and never the browse mode of the page around it.
    lines = fridays(1753, 9999)
    count = f"Count = {len(lines)}."
    check("the result on the focus", lambda: press(*["Tab"] * 7, then="Result read only entry"),
          lambda said: re.search(r"Result read only entry Unlucky Fridays - 1753 to 9999\. "
                                 r"Save or print the result: Alt\+K opens the Keep menu", said))
    rows = [("Down", "blank"), ("Down", lines[0]),
            ("Page_Down", lines[ROWS_IN_SIGHT]),
            ("Page_Down", lines[2 * ROWS_IN_SIGHT]),
            ("Up", lines[2 * ROWS_IN_SIGHT - 1]),
            # Ctrl+End reads the last line, which holds the count; End, which goes there too,
            # has its first character said, as in any text box, and then the line, as the
            # window says it; Home the same at the first line.
            ("ctrl+End", count),
            ("Up", "blank"),
            ("End", re.compile(r"(^| )C " + re.escape(count))),
            ("ctrl+Home", "Unlucky Fridays - 1753 to 9999"),
            ("Down", "blank"),
            ("Home", re.compile(r"(^| )U Unlucky Fridays - 1753 to 9999"))]
    for key, row in rows:
        check(f"{key} in the list", lambda key=key, row=row: press(key, then=row),
              lambda said: "Browse mode" not in said)

    # The Keep menu: spoken as it opens; Escape gives the focus back to the result; Save as
    # Text saves the list.
    check("the Keep menu opens", lambda: press("alt+k", then="Save as Text (.txt)"),
          lambda said: "Keep the result menu" in said)
    check("Escape from the Keep menu", lambda: press("Escape", then="Result read only entry"))
    press("alt+k", then="Save as Text (.txt)")
    press("Return")
    check("Save as Text", lambda: wait_for(
        lambda: f"the list saved as friday-the-13th-1753-9999.txt ({page.downloads()})",
        lambda: "friday-the-13th-1753-9999.txt" in page.downloads(), SAVED_S))
    return results


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    chromium = sys.argv[2] if len(sys.argv) == 3 else shutil.which("chromium")
    if chromium is None:
        raise Skip("Chromium is not installed (scripts/install-deps --web)")
    work = tempfile.mkdtemp(prefix="tallimere-orca-page-")
    page = None
    try:
        with ScreenReader() as reader:
            try:
                page = Page(sys.argv[1], chromium, work)
                results = check_all(reader, page)
            finally:
                if page is not None:
                    page.close()
        spoken = reader.transcript
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("Orca said: " + " | ".join(spoken))
    failed = sum(problem is not None for _, problem in results)
    print(f"{len(results) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    run(main)
