#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up time and peak memory of Tallimere beside a minimal Qt Widgets window.

Every program runs with TALLIMERE_EXIT_AFTER_FIRST_PAINT set: each prints the moment its
window's first frame is painted on the monotonic clock and quits. The start-up time is that
moment less the moment just before the process was started; the peak resident memory is the
process's own maximum resident set size.

Each run of Tallimere is paired with a run of the one-button window right before or after it
(which comes first is drawn), so that both sides of a pair share the machine's mood of the
moment: the ratio is the median of the pairs' ratios. With --also, other builds of Tallimere
(the one before a change, say) run in the same rounds, each in pairs of its own, the pairs of
a round in a new random order. Writes the medians as JSON.

    startup.py TALLIMERE MINIMAL_WINDOW OUTPUT.json [RUNS] [--also NAME=PROGRAM]...
"""

import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import time

WARM_UP_ROUNDS = 2


def run_once(program: str) -> tuple[float, int]:
    """Start-up time in milliseconds and peak resident memory in KiB of one run."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TALLIMERE_EXIT_AFTER_FIRST_PAINT="1")
    started_ns = time.monotonic_ns()
    process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               env=env)
    output = process.stdout.read().decode()
    process.stdout.close()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    fields = output.split()
    if process.returncode != 0 or len(fields) != 2 or fields[0] != "first-paint-us":
        sys.exit(f"startup.py: {program} gave no first-paint time "
                 f"(exit {process.returncode}, output {output!r})")
    painted_ns = int(fields[1]) * 1000
    return (painted_ns - started_ns) / 1e6, usage.ru_maxrss


def arguments() -> argparse.Namespace:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tallimere")
    parser.add_argument("minimal_window")
    parser.add_argument("output")
    parser.add_argument("runs", nargs="?", type=int, default=20)
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PROGRAM")
    found = parser.parse_args()
    if any("=" not in also for also in found.also):
        parser.error("--also takes NAME=PROGRAM")
    return found


def main() -> None:
    options = arguments()
    programs = {"tallimere": options.tallimere}
    for also in options.also:
        name, program = also.split("=", 1)
        if name in programs or name == "minimal-window":
            sys.exit(f"startup.py: {name} named twice")
        programs[name] = program
    floor_name = "minimal-window"
    measures = ("startup_ms", "peak_rss_kib", "floor_startup_ms", "floor_peak_rss_kib")
    found = {name: {measure: [] for measure in measures} for name in programs}
    order = list(programs)
    draw = random.Random(15)
    for round_number in range(WARM_UP_ROUNDS + options.runs):
        draw.shuffle(order)
        for name in order:
            floor_first = draw.random() < 0.5
            if floor_first:
                floor = run_once(options.minimal_window)
            ours = run_once(programs[name])
            if not floor_first:
                floor = run_once(options.minimal_window)
            if round_number >= WARM_UP_ROUNDS:
                for measure, value in zip(measures, (*ours, *floor)):
                    found[name][measure].append(value)

    def pair_ratio(runs: dict[str, list[float]], measure: str) -> float:
        return statistics.median(ours / floor for ours, floor
                                 in zip(runs[measure], runs[f"floor_{measure}"]))

    result = {
        name: {
            "startup_ms_median": statistics.median(runs["startup_ms"]),
            "startup_ms_min": min(runs["startup_ms"]),
            "peak_rss_kib_median": statistics.median(runs["peak_rss_kib"]),
            "startup_ratio_median": pair_ratio(runs, "startup_ms"),
            "peak_rss_ratio_median": pair_ratio(runs, "peak_rss_kib"),
            "runs": options.runs,
        }
        for name, runs in found.items()
    }
    floor_runs = [value for runs in found.values() for value in runs["floor_startup_ms"]]
    floor_memory = [value for runs in found.values() for value in runs["floor_peak_rss_kib"]]
    result[floor_name] = {
        "startup_ms_median": statistics.median(floor_runs),
        "startup_ms_min": min(floor_runs),
        "peak_rss_kib_median": statistics.median(floor_memory),
        "runs": len(floor_runs),
    }
    with open(options.output, "w", encoding="utf-8") as out:
        json.dump(result, out, indent=2)


if __name__ == "__main__":
    main()
