#!/usr/bin/python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window as a screen reader meets it, through AT-SPI (pyatspi), on a real X display.

Starts tallimere in en_GB, presses every feature's button through its accessible action with
the focus on it, answers each prompt through the answer field's editable text and OK, and
listens to what the window tells assistive technology: after each result, each red message and
a Cancel the output box's text events carry the new text (as tallimere-cli gives it for the
same answers), the result's first line or the message is announced once, and the focus stays
on the button; the clock boxes tell nothing of their ticks; the caret reads a Friday list line
by line with the arrow keys, and Home and End have their line said; the output box's menu, opened
with the Menu key, tells its first item as it opens and each item the arrows reach, the
disabled ones too; and Qt logs no accessibility warning.

    accessibility_test.py TALLIMERE TALLIMERE_CLI

Run it under scripts/under-window-manager and scripts/under-accessibility-bus.
"""

import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_window import Events, Failure, Window, find, pump, wait_for  # noqa: E402

QUIET_CLOCK_S = 2.5


def cli_text(cli, feature, answers):
    done = subprocess.run([cli, "--locale", "en_GB", feature, *answers], capture_output=True,
                          text=True, check=False)
    return (done.stdout if done.returncode == 0 else done.stderr).rstrip("\n")


# Feature, button, answers; the text comes from tallimere-cli for the same answers.
RESULTS = [
    ("day-of-week", "Day of the Week", ["25/12/1998"]),
    ("days-apart", "Days Apart", ["1/1/1998", "25/12/1998"]),
    ("friday-13th", "Friday the 13th.", ["1998", "2000"]),
    ("festivals", "Religious Festivals", ["1996"]),
    ("facts", "Calendar Facts", ["1990"]),
    ("life", "This is Your Life", ["29/2/1960"]),
    ("month", "Month Calendar", ["2/2000"]),
    ("year", "Year Calendar", ["2000"]),
]
MESSAGES = [
    ("day-of-week", "Day of the Week", ["hello"], "Invalid date."),
    ("year", "Year Calendar", ["abc"], "Year value must be numeric."),
    ("friday-13th", "Friday the 13th.", ["2000", "1752"], "Year must be greater than 1752."),
]


def check_run(window, events, caption, answers, expected):
    """One press: the events the output box and the announcement sent, and the focus."""
    events.clear()
    button = window.press(caption, answers)
    wait_for(f"the text of {caption}", lambda: window.text_of(window.result).rstrip("\n")
             == expected)
    first_line = expected.split("\n", 1)[0].strip()
    wait_for(f"the announcement of {caption}", lambda: any(
        e[1] == pyatspi.ROLE_NOTIFICATION and e[3] == 1
        for e in events.of("object:state-changed:showing", first_line)))
    pump(0.3)
    inserted = [e[4] for e in events.of("object:text-changed:insert", "Result")]
    if [text.rstrip("\n") for text in inserted] != [expected]:
        raise Failure(f"{caption}: the output box told {inserted!r}, not once {expected!r}")
    announced = [e for e in events.seen if e[1] == pyatspi.ROLE_NOTIFICATION]
    if len(announced) != 1:
        raise Failure(f"{caption}: announced {announced!r}, not once")
    if not window.focused(button):
        raise Failure(f"{caption}: the focus left the button")


def check_cancel(window, events):
    before = window.text_of(window.result)
    events.clear()
    window.press("Day of the Week", [None])
    wait_for("the emptied box", lambda: window.text_of(window.result) == "")
    pump(0.5)
    removed = [e[4] for e in events.of("object:text-changed:delete", "Result")]
    inserted = events.of("object:text-changed:insert", "Result")
    announced = [e for e in events.seen if e[1] == pyatspi.ROLE_NOTIFICATION]
    if removed != [before] or inserted or announced:
        raise Failure(f"Cancel: removed {removed!r}, inserted {inserted!r}, "
                      f"announced {announced!r}; expected the old text removed, nothing more")


def check_quiet_clock(window, events):
    date_box = find(window.app, pyatspi.ROLE_TEXT, "Today's date")
    time_box = find(window.app, pyatspi.ROLE_TEXT, "Current time")
    time_box.queryComponent().grabFocus()
    wait_for("the focus on the time box", lambda: window.focused(time_box))
    events.clear()
    first = window.text_of(time_box)
    pump(QUIET_CLOCK_S)
    later = window.text_of(time_box)
    told = events.of("object:text-changed", "Current time") + \
        events.of("object:text-changed", "Today's date") + \
        events.of("object:text-caret-moved", "Current time")
    if told:
        raise Failure(f"the clock told its ticks: {told[:4]!r}")
    if not first.strip() or first == later or not window.text_of(date_box).strip():
        raise Failure(f"the clock did not run: {first!r} then {later!r}")


def check_caret_lines(window, events, expected):
    """Down from the top to the last row and Up back: the rows read at the caret, one per key,
    are the whole text in order (a line too long for the box is read as the rows it shows)."""
    window.result.queryComponent().grabFocus()
    wait_for("the focus on the output box", lambda: window.focused(window.result))
    text = window.result.queryText()
    whole = window.text_of(window.result)

    def row_at_caret():
        return text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)

    def press(keysym, name):
        events.clear()
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        wait_for(f"the caret to move on {name}",
                 lambda: events.of("object:text-caret-moved", "Result"))

    down = [row_at_caret()]
    while down[-1][2] < len(whole) and len(down) <= len(whole):
        press(0xFF54, "Down")
        down.append(row_at_caret())
    up = [down[-1]]
    while up[-1][1] > 0 and len(up) <= len(down):
        press(0xFF52, "Up")
        up.append(row_at_caret())
    rows = [row[0] for row in down]
    if "".join(rows) != whole or [row[1] for row in down] != sorted({r[1] for r in down}):
        raise Failure(f"Down read {rows!r}, not the text {whole!r} row by row")
    if up != down[::-1]:
        raise Failure(f"Up read {[row[0] for row in up]!r}, not the rows back")
    if not all(line in whole.split("\n") for line in expected.split("\n")):
        raise Failure("the box does not hold the Friday list")
    print(f"  read {len(rows)} rows of {len(expected.splitlines())} lines down and up")


MENU_KEY, DOWN, ESCAPE, HOME, END = 0xFF67, 0xFF54, 0xFF1B, 0xFF50, 0xFF57


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def check_menu_heard(window, events, caption, answers, disabled):
    """The output box's menu after a press: opened with the Menu key, its first item has the
    focus as it opens, Down gives it to each next item, a disabled one too (as disabled), and
    Escape gives it back to the button."""
    button = window.press(caption, answers)
    wait_for(f"the box after {caption}", lambda: window.text_of(window.result).strip())
    events.clear()
    key(MENU_KEY)
    heard = []
    for name in ("Copy", "Print…", "Save As…"):
        focused = wait_for(f"the focus on {name!r}", lambda n=name: next(
            (e for e in events.seen if e[0].startswith("object:state-changed:focused")
             and e[1] == pyatspi.ROLE_MENU_ITEM and e[2] == n and e[3] == 1), None))
        heard.append((focused[2], focused[5]))
        if name != "Save As…":
            key(DOWN)
    key(ESCAPE)
    wait_for(f"the focus back on {caption}", lambda: window.focused(button))
    expected = [("Copy", True)] + [(name, not disabled) for name in ("Print…", "Save As…")]
    if heard != expected:
        raise Failure(f"the menu told {heard!r}, not {expected!r}")


def check_home_end(window, events, expected):
    """Home and End in the output box: the first line, and the last that holds text (the list's
    count, not the empty line after it), each said through the window's announcement."""
    window.result.queryComponent().grabFocus()
    wait_for("the focus on the output box", lambda: window.focused(window.result))
    lines = [line.rstrip() for line in expected.split("\n") if line.strip()]
    for keysym, name, row in ((END, "End", lines[-1]), (HOME, "Home", lines[0])):
        events.clear()
        key(keysym)
        said = wait_for(f"the row said after {name}", lambda: [
            e[2] for e in events.seen
            if e[1] == pyatspi.ROLE_NOTIFICATION and e[3] == 1])
        if said != [row]:
            raise Failure(f"{name} said {said!r}, not {row!r}")


def run_checks(window, events, cli):
    """Runs every check on the window: (the failures, the checks, how many passed)."""
    failures = []
    checks = []
    for feature, caption, answers in RESULTS:
        expected = cli_text(cli, feature, answers)
        checks.append((f"result of {caption}",
                       lambda c=caption, a=answers, e=expected: check_run(window, events, c, a,
                                                                          e)))
    for feature, caption, answers, message in MESSAGES:
        if cli_text(cli, feature, answers) != message:
            failures.append(f"tallimere-cli does not give {message!r}")
        checks.append((f"message of {caption}",
                       lambda c=caption, a=answers, m=message: check_run(window, events, c, a,
                                                                         m)))
    checks.append(("Cancel", lambda: check_cancel(window, events)))
    checks.append(("quiet clock", lambda: check_quiet_clock(window, events)))
    fridays = cli_text(cli, "friday-13th", ["1998", "2000"])
    checks.append(("line by line", lambda: (
        check_run(window, events, "Friday the 13th.", ["1998", "2000"], fridays),
        check_caret_lines(window, events, fridays))))
    checks.append(("Home and End", lambda: check_home_end(window, events, fridays)))
    checks.append(("the menu after a result", lambda: check_menu_heard(
        window, events, "Days Apart", ["1/1/1998", "25/12/1998"], disabled=False)))
    checks.append(("the menu after a message", lambda: check_menu_heard(
        window, events, "Day of the Week", ["hello"], disabled=True)))
    passed = 0
    for name, check in checks:
        try:
            check()
            passed += 1
            print(f"ok: {name}")
        except Failure as failure:
            failures.append(f"{name}: {failure}")
            print(f"FAILED: {name}: {failure}")
    return failures, checks, passed


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, cli = sys.argv[1], sys.argv[2]
    events = Events()
    with Window(program) as window:
        failures, checks, passed = run_checks(window, events, cli)
        log = window.close()
    warnings = [line for line in log.splitlines()
                if "accessib" in line.lower() or "ValueChanged" in line]
    if warnings:
        failures.append(f"Qt logged: {warnings[:5]!r}")
    print(f"{passed} passed, {len(checks) - passed} failed")
    if failures:
        print("\n".join(failures), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
