#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The iCalendar Friday list of every accepted year beside its limit, whole processes.

Runs `tallimere-cli --format ics --today 2027-01-03 friday-13th 1753 9999` and
bench/icalendar_limit_main.cpp (the same calendar through libical alone) once each with their
outputs compared byte for byte, then in ROUNDS pairs, which of the two comes first drawn; a
run is the wall time from just before the process is spawned to its exit, standard output to
/dev/null, the process's CPU time (user and system) beside it. The ratios are the medians of
the pairs' ratios. Writes the medians as JSON.

    icalendar_limit.py TALLIMERE_CLI ICALENDAR_LIMIT OUTPUT.json [ROUNDS]
"""

import json
import os
import random
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cli_floor import ENVIRONMENT, run_once  # noqa: E402  (beside this file; one way to time a run)

WARM_UP_ROUNDS = 2
TODAY = "2027-01-03"
FIRST, LAST = "1753", "9999"


def main() -> None:
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    cli, limit, output = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) == 5 else 20
    commands = {
        "renderer": [cli, "--format", "ics", "--today", TODAY, "friday-13th", FIRST, LAST],
        "limit": [limit, FIRST, LAST, TODAY],
    }
    outputs = {}
    for name, argv in commands.items():
        result = subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True,
                                env=ENVIRONMENT, check=False)
        if result.returncode != 0 or result.stderr:
            sys.exit(f"icalendar_limit.py: {name} gave exit {result.returncode}, "
                     f"error {result.stderr[:200]!r}")
        outputs[name] = result.stdout
    if outputs["renderer"] != outputs["limit"]:
        sys.exit("icalendar_limit.py: the limit does not write tallimere-cli's calendar")
    events = outputs["limit"].count(b"BEGIN:VEVENT\r\n")

    found = {name: {"wall": [], "cpu": []} for name in commands}
    ratios = {"wall": [], "cpu": []}
    draw = random.Random(16)
    devnull = os.open(os.devnull, os.O_RDWR)
    for round_number in range(WARM_UP_ROUNDS + rounds):
        order = list(commands)
        draw.shuffle(order)
        measured = {name: run_once(commands[name], devnull) for name in order}
        if round_number >= WARM_UP_ROUNDS:
            for name, (wall, cpu) in measured.items():
                found[name]["wall"].append(wall)
                found[name]["cpu"].append(cpu)
            ratios["wall"].append(measured["renderer"][0] / measured["limit"][0])
            ratios["cpu"].append(measured["renderer"][1] / measured["limit"][1])
    os.close(devnull)
    result = {
        name: {f"{measure}_median": statistics.median(values)
               for measure, values in measures.items()}
        for name, measures in found.items()
    }
    result["wall_ratio_median"] = statistics.median(ratios["wall"])
    result["cpu_ratio_median"] = statistics.median(ratios["cpu"])
    result["events"] = events
    result["bytes"] = len(outputs["limit"])
    result["runs"] = rounds
    with open(output, "w", encoding="utf-8") as out:
        json.dump(result, out, indent=2)


if __name__ == "__main__":
    main()
