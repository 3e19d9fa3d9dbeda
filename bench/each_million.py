#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A million dates in one run: `tallimere-cli --each day-of-week` in text and in JSON beside
GNU `date -f` on the same million (printing the weekday name) and beside the limit, the
handler loop in one process writing the same bytes (bench/each_limit.cpp); then the peak
memory of --each over 10^4 and over 10^7 lines.

The million are dates drawn at random (a fixed seed) from 1753-01-01 to 9999-12-31 and written
as ISO yyyy-mm-dd, which both programs read. Before anything is timed, the outputs are
checked: tallimere-cli writes the limit's bytes in both formats, and the weekday of every
JSON object is the one `date -f` names.

Each round runs the commands in a new random order, standard input the file, standard output
/dev/null; a run is the wall time from spawning the process to its exit, its CPU time (user and
system) kept beside it. date -f runs twice: as a user runs it, in the machine's time zone, and
with TZ=UTC0, where it looks at no time zone file. The peak memory is measured by
/usr/bin/time. The medians go to OUTPUT.json.

    each_million.py TALLIMERE_CLI EACH_LIMIT WORK_DIR OUTPUT.json [ROUNDS]
"""

import datetime
import hashlib
import json
import os
import random
import statistics
import subprocess
import sys
import time

SEED = 22
MILLION = 1_000_000
FIRST = datetime.date(1753, 1, 1).toordinal()
LAST = datetime.date(9999, 12, 31).toordinal()
# The C locale: tallimere-cli reads the ISO dates in it, and date -f names the weekdays in
# English. date -f runs as it does for a user, in the machine's time zone (TZ not set, so
# /etc/localtime); with TZ=UTC0 it takes a fraction of the time, measured beside it.
ENVIRONMENT = {"PATH": "/usr/bin:/bin", "LC_ALL": "C"}
DATE_ENVIRONMENT = ENVIRONMENT
UTC_ENVIRONMENT = {**ENVIRONMENT, "TZ": "UTC0"}


def write_dates(path: str) -> None:
    """The million dates, made once and kept for the next run of the benchmark."""
    if os.path.exists(path):
        return
    draw = random.Random(SEED)
    with open(path + ".part", "w", encoding="ascii") as out:
        for _ in range(MILLION):
            out.write(datetime.date.fromordinal(draw.randint(FIRST, LAST)).isoformat() + "\n")
    os.replace(path + ".part", path)


def write_lines(path: str, source: str, lines: int) -> None:
    """`lines` lines: the million's first ones, or the million again and again."""
    if os.path.exists(path):
        return
    with open(source, "rb") as million:
        block = million.read()
    with open(path + ".part", "wb") as out:
        if lines <= MILLION:
            out.write(b"".join(block.splitlines(keepends=True)[:lines]))
        else:
            for _ in range(lines // MILLION):
                out.write(block)
    os.replace(path + ".part", path)


def digest(argv: list[str], input_path: str) -> str:
    with open(input_path, "rb") as source:
        process = subprocess.Popen(argv, stdin=source, stdout=subprocess.PIPE, env=ENVIRONMENT)
        hashed = hashlib.sha256()
        while chunk := process.stdout.read(1 << 20):
            hashed.update(chunk)
        if process.wait() != 0:
            sys.exit(f"each_million: {argv} exited {process.returncode}")
    return hashed.hexdigest()


def check(commands: dict[str, list[str]], dates: str) -> None:
    for output_format in ("text", "json"):
        ours = digest(commands[f"each ({output_format})"], dates)
        limit = digest(commands[f"limit ({output_format})"], dates)
        if ours != limit:
            sys.exit(f"each_million: --each --format {output_format} writes other bytes than "
                     "its limit")
    # Line by line from both at once, so that this process stays small: the peak memory of a
    # child counts what its parent held when it was started.
    with open(dates, "rb") as ours_in, open(dates, "rb") as theirs_in:
        ours = subprocess.Popen(commands["each (json)"], stdin=ours_in, stdout=subprocess.PIPE,
                                env=ENVIRONMENT)
        theirs = subprocess.Popen(commands["date -f"], stdin=theirs_in, stdout=subprocess.PIPE,
                                  env=DATE_ENVIRONMENT)
        count = 0
        for count, (line, name) in enumerate(zip(ours.stdout, theirs.stdout), start=1):
            if json.loads(line)["weekday"] != name.decode().strip():
                sys.exit(f"each_million: line {count}: date -f says {name}, tallimere-cli {line}")
        if ours.wait() != 0 or theirs.wait() != 0 or count != MILLION:
            sys.exit("each_million: not one weekday per date")


def run_once(argv: list[str], input_path: str, env: dict[str, str]) -> tuple[float, float]:
    """Wall seconds and CPU seconds (user and system) of one run."""
    with open(input_path, "rb") as source, open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        process = subprocess.Popen(argv, stdin=source, stdout=sink, env=env)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"each_million: {argv} exited {process.returncode}")
    return wall, usage.ru_utime + usage.ru_stime


def peak_memory(argv: list[str], input_path: str) -> int:
    """The peak resident memory of one run in KiB, as /usr/bin/time measures it: a process's
    peak counts what its parent held when it was started, and time's is small."""
    with open(input_path, "rb") as source:
        report = subprocess.run(["/usr/bin/time", "-f", "%M", *argv], stdin=source,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENVIRONMENT,
                                check=True).stderr.decode()
    return int(report.split()[-1])


def main() -> None:
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    cli, limit, work, output = sys.argv[1:5]
    rounds = int(sys.argv[5]) if len(sys.argv) == 6 else 11
    os.makedirs(work, exist_ok=True)
    dates = os.path.join(work, "dates-1e6.txt")
    write_dates(dates)

    commands = {
        "each (text)": [cli, "--each", "day-of-week"],
        "each (json)": [cli, "--each", "--format", "json", "day-of-week"],
        "limit (text)": [limit, "text", "day-of-week", dates],
        "limit (json)": [limit, "json", "day-of-week", dates],
        "date -f": ["date", "-f", "-", "+%A"],
        "date -f (TZ=UTC0)": ["date", "-f", "-", "+%A"],
    }
    environments = {name: ENVIRONMENT for name in commands}
    environments["date -f (TZ=UTC0)"] = UTC_ENVIRONMENT
    check(commands, dates)

    runs: dict[str, list[tuple[float, float]]] = {name: [] for name in commands}
    for _ in range(rounds):
        order = list(commands)
        random.shuffle(order)
        for name in order:
            runs[name].append(run_once(commands[name], dates, environments[name]))
    results = {
        name: {
            "wall_s_median": statistics.median(run[0] for run in measured),
            "cpu_s_median": statistics.median(run[1] for run in measured),
        }
        for name, measured in runs.items()
    }
    # The ratios of runs in the same round, which saw the same moment of a shared machine.
    pairs = {"each (text) / date -f": ("each (text)", "date -f"),
             "each (json) / date -f": ("each (json)", "date -f"),
             "each (text) / date -f (TZ=UTC0)": ("each (text)", "date -f (TZ=UTC0)"),
             "each (json) / date -f (TZ=UTC0)": ("each (json)", "date -f (TZ=UTC0)"),
             "each (text) / limit (text)": ("each (text)", "limit (text)"),
             "each (json) / limit (json)": ("each (json)", "limit (json)")}
    results["wall_ratio_medians"] = {
        name: statistics.median(ours[0] / theirs[0]
                                for ours, theirs in zip(runs[mine], runs[other]))
        for name, (mine, other) in pairs.items()
    }

    # Memory over 10^4 and 10^7 lines: the same in both if nothing is held per line.
    memory = {}
    for lines, label in ((10_000, "1e4"), (10_000_000, "1e7")):
        path = os.path.join(work, f"dates-{label}.txt")
        write_lines(path, dates, lines)
        for output_format in ("text", "json"):
            repeats = 1 if output_format == "json" and lines > MILLION else 3
            memory[f"{output_format} {label}"] = statistics.median(
                peak_memory(commands[f"each ({output_format})"], path) for _ in range(repeats))
    results["peak_rss_kib"] = memory

    with open(output, "w", encoding="utf-8") as out:
        json.dump(results, out, indent=1)
    for name, figures in results.items():
        print(name, figures)


if __name__ == "__main__":
    main()
