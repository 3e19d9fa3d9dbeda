#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Whole tallimere-cli processes beside the floor, a Qt Core program that prints one number.

Runs every feature on typical answers in every format it has (text, json, and ics for the
features with dates) and the Friday list over every accepted year in the three formats, each
run paired with a run of the floor right before or after it (which comes first is drawn), the
commands in a new random order each round. A pair shares the machine's mood of the moment, so
the ratio of a command is the median of its pairs' ratios. A run is the wall time from just
before the process is spawned to its exit, standard output going to /dev/null; the process's
own CPU time (user and system) is kept beside it. Each command is first run once with its
output checked. Writes the medians as JSON.

    cli_floor.py TALLIMERE_CLI MINIMAL_CLI OUTPUT.json [ROUNDS]
"""

import json
import os
import random
import statistics
import subprocess
import sys
import time

WARM_UP_ROUNDS = 3

# Each feature on the answers of bench/features_bench.cpp; the formats it is run in.
FEATURES = [
    ("day-of-week", ["--locale", "en_GB", "day-of-week", "25/12/1998"], ("text", "json")),
    ("days-apart", ["--locale", "en_GB", "days-apart", "1/1/1998", "25/12/1998"],
     ("text", "json")),
    ("friday-13th 1998-2000", ["friday-13th", "1998", "2000"], ("text", "json", "ics")),
    ("festivals 1996", ["festivals", "1996"], ("text", "json", "ics")),
    ("facts 1990", ["facts", "1990"], ("text", "json", "ics")),
    ("life", ["--locale", "en_GB", "--today", "1996-06-15", "life", "12/5/1960"],
     ("text", "json", "ics")),
    ("month 2/2000", ["month", "2/2000"], ("text", "json")),
    ("year 2000", ["year", "2000"], ("text", "json")),
    ("friday-13th 1753-9999", ["friday-13th", "1753", "9999"], ("text", "json", "ics")),
]

# The environment of every run: no regional settings from the caller.
ENVIRONMENT = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "TZ": "UTC"}


def commands(cli: str, floor: str) -> dict[str, list[str]]:
    found = {"floor": [floor]}
    for name, arguments, formats in FEATURES:
        for output_format in formats:
            found[f"{name} ({output_format})"] = [cli, "--format", output_format, *arguments]
    return found


def check(name: str, argv: list[str]) -> None:
    result = subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, env=ENVIRONMENT,
                            check=False)
    if result.returncode != 0 or not result.stdout or result.stderr:
        sys.exit(f"cli_floor.py: {name} gave exit {result.returncode}, "
                 f"{len(result.stdout)} bytes out, error {result.stderr[:200]!r}")


def run_once(argv: list[str], devnull: int) -> tuple[float, float]:
    """Wall time and CPU time (user and system) of one run, in milliseconds."""
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 0), (os.POSIX_SPAWN_DUP2, devnull, 1)]
    started_ns = time.monotonic_ns()
    pid = os.posix_spawn(argv[0], argv, ENVIRONMENT, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    ended_ns = time.monotonic_ns()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{os.path.basename(sys.argv[0])}: {argv} failed with status {status}")
    return (ended_ns - started_ns) / 1e6, (usage.ru_utime + usage.ru_stime) * 1000


def main() -> None:
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    cli, floor, output = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) == 5 else 30
    runs = commands(cli, floor)
    for name, argv in runs.items():
        check(name, argv)
    floor_argv = runs.pop("floor")
    measures = ("wall", "cpu", "floor_wall", "floor_cpu", "wall_ratio", "cpu_ratio")
    found = {name: {measure: [] for measure in measures} for name in runs}
    order = list(runs)
    draw = random.Random(14)
    devnull = os.open(os.devnull, os.O_RDWR)
    for round_number in range(WARM_UP_ROUNDS + rounds):
        draw.shuffle(order)
        for name in order:
            floor_first = draw.random() < 0.5
            if floor_first:
                floor_wall, floor_cpu = run_once(floor_argv, devnull)
            wall_ms, cpu_ms = run_once(runs[name], devnull)
            if not floor_first:
                floor_wall, floor_cpu = run_once(floor_argv, devnull)
            if round_number >= WARM_UP_ROUNDS:
                for measure, value in zip(measures, (wall_ms, cpu_ms, floor_wall, floor_cpu,
                                                     wall_ms / floor_wall, cpu_ms / floor_cpu)):
                    found[name][measure].append(value)
    os.close(devnull)
    result = {
        name: {
            "arguments": runs[name][1:],
            **{f"{measure}_median": statistics.median(values)
               for measure, values in found[name].items()},
            "runs": rounds,
        }
        for name in runs
    }
    with open(output, "w", encoding="utf-8") as out:
        json.dump(result, out, indent=2)


if __name__ == "__main__":
    main()
