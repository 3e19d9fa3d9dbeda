#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up time and peak memory of Tallimere beside a minimal Qt Widgets window.

Runs the two programs in turn, alternating, with TALLIMERE_EXIT_AFTER_FIRST_PAINT set: each
prints the moment its window's first frame is painted on the monotonic clock and quits. The
start-up time is that moment less the moment just before the process was started; the peak
resident memory is the process's own maximum resident set size. Writes the medians as JSON.

    startup.py TALLIMERE MINIMAL_WINDOW OUTPUT.json [RUNS]
"""

import json
import os
import statistics
import subprocess
import sys
import time

WARM_UP_RUNS = 2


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


def main() -> None:
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    programs = {"tallimere": sys.argv[1], "minimal-window": sys.argv[2]}
    runs = int(sys.argv[4]) if len(sys.argv) == 5 else 20
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    for run in range(WARM_UP_RUNS + runs):
        for name, program in programs.items():
            elapsed_ms, peak_kib = run_once(program)
            if run >= WARM_UP_RUNS:
                times[name].append(elapsed_ms)
                memory[name].append(peak_kib)
    result = {
        name: {
            "startup_ms_median": statistics.median(times[name]),
            "startup_ms_min": min(times[name]),
            "peak_rss_kib_median": statistics.median(memory[name]),
            "runs": runs,
        }
        for name in programs
    }
    with open(sys.argv[3], "w", encoding="utf-8") as out:
        json.dump(result, out, indent=2)


if __name__ == "__main__":
    main()
