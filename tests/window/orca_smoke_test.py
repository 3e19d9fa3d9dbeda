#!/usr/bin/python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Orca, the desktop's screen reader, on the window, speaking to a stand-in speech server that
writes a transcript (tests/support/screen_reader.py). A result and a red message are spoken once
after the button that keeps the focus; the time box's name is spoken when it takes the focus,
and its ticks are not. With the keyboard, in the output box of the Friday list of 1753 to 9999:
End speaks the list's count, the Menu key opens the box's menu on Copy, said as it opens, and
Ctrl+P opens the print preview on its Print button, said as the focus comes to it.

    orca_smoke_test.py TALLIMERE

Run it under scripts/under-window-manager and scripts/under-accessibility-bus; without Orca and
Speech Dispatcher (Debian's orca and speech-dispatcher), or beside a screen reader this user runs
already, it exits with 77, skipped.
"""

import os
import re
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_window import Window, find, pump  # noqa: E402
from screen_reader import Failure, ScreenReader, run  # noqa: E402  (atspi_window puts it on the path)

QUIET_CLOCK_S = 3.0


RESULT = "notification 25/12/1998 is a Friday."
MESSAGE = "notification Year value must be numeric."
TIME_BOX = "Current time read only text."
# The keys in the output box of the longest list, and what Orca says after each: its count,
# the menu's first item as it opens, and the print preview's Print button (None: a key that
# only closes what the one before opened, no check of its own).
COUNT = "notification Count = 14186."
KEYS = (("End in the output box", "End", COUNT),
        ("the menu on the Menu key", "Menu", "Copy."),
        ("the menu closed", "Escape", None),
        ("the print preview on Ctrl+P", "ctrl+p", "Print push button."),
        ("the preview closed", "Escape", None))


def check(spoken):
    """What Orca said, against what it should: each check's name and problem, if any."""
    problems = []

    def after(utterance, then):
        return utterance in spoken and then in spoken[spoken.index(utterance):]

    for caption, said in (("Day of the Week", RESULT), ("Year Calendar", MESSAGE)):
        if spoken.count(said) != 1:
            problems.append((caption, f"{said!r} spoken {spoken.count(said)} times"))
        elif spoken[spoken.index(said) - 2] != f"{caption} push button." and \
                spoken[spoken.index(said) - 1] != f"{caption} push button.":
            problems.append((caption, f"{said!r} not right after the button: {spoken!r}"))
        else:
            problems.append((caption, None))
    if TIME_BOX not in spoken:
        problems.append(("the time box", f"its name not spoken: {spoken!r}"))
    else:
        times = [u for u in spoken[spoken.index(TIME_BOX):] if re.search(r"\d+:\d\d", u)]
        problems.append(("the time box", None if len(times) == 1 else
                         f"the time spoken {len(times)} times in {QUIET_CLOCK_S} s: {times!r}"))
    return problems


def check_keys(reader, window):
    """The keys of KEYS in the output box of the longest list: each check's name and problem,
    if any (a wait that timed out, or something said twice)."""
    window.press("Friday the 13th.", ["1753", "9999"])
    reader.hear("notification Unlucky Fridays - 1753 to 9999")
    window.result.queryComponent().grabFocus()
    reader.hear("Result")
    reader.quiet()
    results = []
    for name, key, then in KEYS:
        mark = reader.mark()
        reader.keys(key)
        if then is None:
            reader.quiet()
            continue
        try:
            said = reader.hear(then, since=mark)
            problem = None if said.count(then) == 1 else f"said {said!r}"
        except Failure as failure:
            problem = str(failure)
        reader.quiet()
        results.append((name, problem))
    return results


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    window = None
    with ScreenReader() as reader:
        try:
            window = Window(sys.argv[1])
            reader.hear("Tallimere.")
            window.press("Day of the Week", ["25/12/1998"])
            reader.hear(RESULT)
            window.press("Year Calendar", ["abc"])
            reader.hear(MESSAGE)
            find(window.app, pyatspi.ROLE_TEXT, "Current time").queryComponent().grabFocus()
            reader.hear(TIME_BOX)
            pump(QUIET_CLOCK_S)
            keyed = check_keys(reader, window)
        finally:
            if window is not None:
                window.close()
    spoken = reader.transcript
    print("Orca said: " + " | ".join(spoken))
    results = check(spoken) + keyed
    for name, problem in results:
        print(f"ok: {name}" if problem is None else f"FAILED: {name}: {problem}")
    failed = sum(problem is not None for _, problem in results)
    print(f"{len(results) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    run(main)
