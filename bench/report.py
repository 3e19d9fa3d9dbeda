#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints the benchmark figures of one scripts/bench run as a Markdown table: each measure's
median, the median of the limit or peer it runs beside, their ratio and the goal.

    report.py RESULTS_DIR

RESULTS_DIR holds features.json and window.json (Google Benchmark, with median aggregates),
startup.json (startup.py), cli-year.json and cli-fridays.json (hyperfine), cli-floor.json
(cli_floor.py), icalendar-limit.json (icalendar_limit.py) and each-million.json
(each_million.py).
"""

import json
import os
import platform
import sys


def medians(path: str) -> dict[str, tuple[float, str]]:
    """Median real time and its unit of every benchmark, by run name."""
    with open(path, encoding="utf-8") as source:
        report = json.load(source)
    found = {}
    for entry in report["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            found[entry["run_name"].removesuffix("/manual_time")] = (entry["real_time"],
                                                                      entry["time_unit"])
    return found


def hyperfine_medians(path: str) -> list[float]:
    """Median wall time in milliseconds of each command, in the order they were given."""
    with open(path, encoding="utf-8") as source:
        return [result["median"] * 1000 for result in json.load(source)["results"]]


def cpu_model() -> str:
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def figure(value: float, unit: str) -> str:
    return f"{value:,.3g} {unit}" if value < 100 else f"{value:,.0f} {unit}"


def each_rows(path: str) -> None:
    """A million dates through --each beside date -f and beside the limit, and the peak memory
    over 10^4 and 10^7 lines. The ratios are the medians of runs paired in the same round."""
    with open(path, encoding="utf-8") as source:
        each = json.load(source)
    ratios = each["wall_ratio_medians"]
    print("A million random dates 1753-9999 through `tallimere-cli --each day-of-week` "
          "(wall time, medians; ratios of runs in the same round)")
    print()
    print("| Measure | Tallimere (median) | Limit or peer (median) | Ratio | Goal | |")
    print("|---|---|---|---|---|---|")

    def row(measure, ours, theirs, ratio, goal=None):
        verdict = "" if goal is None else ("met" if ratio <= goal else "**missed**")
        goal_text = "" if goal is None else f"<= {goal:g}"
        print(f"| {measure} | {ours} | {theirs} | {ratio:.2f} | {goal_text} | {verdict} |")

    def wall(name):
        return figure(each[name]["wall_s_median"] * 1000, "ms")

    for output_format in ("text", "json"):
        ours = f"each ({output_format})"
        row(f"--format {output_format} / `date -f` (the weekday name)", wall(ours),
            wall("date -f"), ratios[f"{ours} / date -f"], 0.1)
        row(f"--format {output_format} / `date -f` with TZ=UTC0", wall(ours),
            wall("date -f (TZ=UTC0)"), ratios[f"{ours} / date -f (TZ=UTC0)"])
        row(f"--format {output_format} / the handler loop writing the same bytes", wall(ours),
            wall(f"limit ({output_format})"), ratios[f"{ours} / limit ({output_format})"], 1.5)
    memory = each["peak_rss_kib"]
    for output_format in ("text", "json"):
        big, small = memory[f"{output_format} 1e7"], memory[f"{output_format} 1e4"]
        row(f"Peak memory, 10^7 lines / 10^4 lines (--format {output_format})",
            figure(big / 1024, "MiB"), figure(small / 1024, "MiB"), big / small, 1.1)


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    results = sys.argv[1]
    features = medians(os.path.join(results, "features.json"))
    window = medians(os.path.join(results, "window.json"))
    with open(os.path.join(results, "startup.json"), encoding="utf-8") as source:
        startup = json.load(source)
    cli_year = hyperfine_medians(os.path.join(results, "cli-year.json"))
    cli_fridays = hyperfine_medians(os.path.join(results, "cli-fridays.json"))
    with open(os.path.join(results, "cli-floor.json"), encoding="utf-8") as source:
        cli_floor = json.load(source)

    rows = []  # measure, ours, theirs, ratio, goal, verdict

    def pair(measure, ours, theirs, goal=None, extra=None):
        (our_value, unit), (their_value, their_unit) = ours, theirs
        ratio = our_value / their_value
        met = goal is None or ratio <= goal[0]
        if extra is not None:
            met = met and extra[0](our_value)
        goal_text = "" if goal is None else goal[1] + ("" if extra is None else ", " + extra[1])
        verdict = "" if goal is None else ("met" if met else "**missed**")
        rows.append((measure, figure(our_value, unit), figure(their_value, their_unit),
                     f"{ratio:.2f}", goal_text, verdict))

    pair("Friday the 13th 1753-9999: handler / bare loop",
         features["fridays-1753-9999/handler"], features["fridays-1753-9999/limit"],
         (2.0, "<= 2"))
    pair("Longest result into the output box: window / bare QPlainTextEdit",
         window["output-box-fridays-1753-9999/window"],
         window["output-box-fridays-1753-9999/bare-widget"], (1.2, "<= 1.2"),
         (lambda ms: ms < 16.0, "< 16 ms"))
    rows.append(("A typical press: Year Calendar 2000 into the output box (window)",
                 figure(*window["output-box-year-2000/window"]), "", "", "< 16 ms",
                 "met" if window["output-box-year-2000/window"][0] < 16.0 else "**missed**"))
    pair("Same text: QTextDocument alone (no view) / bare QPlainTextEdit",
         window["output-box-fridays-1753-9999/text-document-alone"],
         window["output-box-fridays-1753-9999/bare-widget"])
    pair("Same lines: QListView over a QStringListModel / bare QPlainTextEdit",
         window["output-box-fridays-1753-9999/list-view"],
         window["output-box-fridays-1753-9999/bare-widget"])
    ours, peer = startup["tallimere"], startup["minimal-window"]

    def paired(measure, our_figure, their_figure, ratio, goal, goal_text):
        rows.append((measure, our_figure, their_figure, f"{ratio:.2f}", goal_text,
                     "met" if ratio <= goal else "**missed**"))

    # The ratios are the medians of the pairs' ratios (startup.py), not the medians' ratios.
    paired(f"Start-up to first painted frame: tallimere / one-button window "
           f"({ours['runs']} paired runs)",
           figure(ours["startup_ms_median"], "ms"), figure(peer["startup_ms_median"], "ms"),
           ours["startup_ratio_median"], 1.15, "<= 1.15")
    paired("Peak resident memory: tallimere / one-button window",
           figure(ours["peak_rss_kib_median"] / 1024, "MiB"),
           figure(peer["peak_rss_kib_median"] / 1024, "MiB"), ours["peak_rss_ratio_median"], 1.3,
           "<= 1.3")
    pair("iCalendar Friday list 1753-9999: renderer / libical alone (one process)",
         features["icalendar-fridays-1753-9999/renderer"],
         features["icalendar-fridays-1753-9999/libical-alone"], (1.2, "<= 1.2"))
    with open(os.path.join(results, "icalendar-limit.json"), encoding="utf-8") as source:
        icalendar = json.load(source)
    paired("Process: `tallimere-cli --format ics friday-13th 1753 9999` / libical alone "
           f"({icalendar['events']:,} events, paired runs)",
           figure(icalendar["renderer"]["wall_median"], "ms"),
           figure(icalendar["limit"]["wall_median"], "ms"), icalendar["wall_ratio_median"], 1.2,
           "<= 1.2")
    pair("Process: `tallimere-cli year 2000` / `ncal -y 2000`", (cli_year[0], "ms"),
         (cli_year[1], "ms"))
    pair("Process: `tallimere-cli friday-13th 1753 9999` / bench/fridays.py", (cli_fridays[0], "ms"),
         (cli_fridays[1], "ms"))

    print(f"Machine: {os.cpu_count()} CPUs (nproc {len(os.sched_getaffinity(0))}), {cpu_model()}")
    print()
    print("| Measure | Tallimere (median) | Limit or peer (median) | Ratio | Goal | |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print()
    print("Whole tallimere-cli processes, each run paired with a run of the Qt Core floor "
          "(goal: wall time <= 1.3 times the floor's)")
    print()
    print("| Run (format) | Wall (median) | Floor (median) | Ratio | CPU ratio | |")
    print("|---|---|---|---|---|---|")
    for name, run in cli_floor.items():
        ratio = run["wall_ratio_median"]
        print(f"| {name} | {figure(run['wall_median'], 'ms')} | "
              f"{figure(run['floor_wall_median'], 'ms')} | {ratio:.2f} | "
              f"{run['cpu_ratio_median']:.2f} | {'met' if ratio <= 1.3 else '**missed**'} |")
    print()
    each_rows(os.path.join(results, "each-million.json"))
    print()
    print("| Handler on typical answers | Median |")
    print("|---|---|")
    for name, value in features.items():
        if name.startswith("handler/"):
            print(f"| {name.removeprefix('handler/')} | {figure(*value)} |")


if __name__ == "__main__":
    main()
