# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Running the built tallimere-cli from the Python tests, and reading its texts back.

The readers take the fixed-pitch texts apart by their columns, so a JSON object or an
iCalendar event can be held against what the text of the same run says.
"""

import datetime
import os
import signal
import subprocess

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]

# No regional settings from the caller, and UTC as the machine's time zone.
ENVIRONMENT = dict(os.environ, LC_ALL="", LC_TIME="", LANG="", TZ="UTC0")


def run_group(argv: list[str], timeout: float, **options) -> subprocess.CompletedProcess:
    """subprocess.run(argv, capture_output=True) for a command that starts others, a shell's
    pipeline: it runs in a session of its own, whose every process is killed when the run
    times out or is interrupted (subprocess.run would kill the shell alone)."""
    with subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          start_new_session=True, **options) as process:
        try:
            out, err = process.communicate(timeout=timeout)
        except BaseException:
            os.killpg(process.pid, signal.SIGKILL)
            raise
    return subprocess.CompletedProcess(argv, process.returncode, out, err)


class Cli:
    def __init__(self, program: str):
        self.program = program

    def run(self, *arguments: str) -> bytes:
        """Standard output of a run that must succeed without a word on standard error."""
        result = subprocess.run([self.program, *arguments], stdin=subprocess.DEVNULL,
                                capture_output=True, env=ENVIRONMENT, check=False, timeout=60)
        if result.returncode != 0 or result.stderr:
            raise AssertionError(f"tallimere-cli {' '.join(arguments)}: exit {result.returncode}, "
                                 f"{result.stderr.decode(errors='replace')!r}")
        return result.stdout

    def text(self, *arguments: str) -> list[str]:
        return self.run(*arguments).decode().split("\n")


def weekday_name(day: datetime.date) -> str:
    return WEEKDAYS[day.weekday()]


def festivals_of_text(lines: list[str], year: int) -> list[tuple[str, datetime.date]]:
    """The feasts of `festivals YEAR`: name in 30 columns, month name in 8, day in 3."""
    assert lines[0] == f"Religious Festivals in {year}", lines[0]
    feasts = []
    for line in lines[2:]:
        if not line:
            continue
        name, month, day = line[:30].rstrip(), line[30:38].rstrip(), int(line[38:])
        feasts.append((name, datetime.date(year, MONTHS.index(month) + 1, day)))
    return feasts


def holidays_of_text(lines: list[str], year: int) -> list[tuple[str, str, datetime.date]]:
    """The rows of the holiday table that ends `facts YEAR`: country, event, date."""
    if "-------           -----                         ----" not in lines:
        return []
    start = lines.index("-------           -----                         ----") + 1
    rows = []
    for line in lines[start:]:
        if not line:
            continue
        country, event, date = line[:18].rstrip(), line[18:48].rstrip(), line[48:]
        month = [name[:3] for name in MONTHS].index(date[:3]) + 1
        rows.append((country, event, datetime.date(year, month, int(date[4:]))))
    return rows


def fridays_of_text(lines: list[str]) -> list[datetime.date]:
    """The dates of the Friday list: "February  13, 1998"."""
    dates = []
    for line in lines[2:]:
        if not line:
            break
        month, rest = line[:10].rstrip(), line[10:]
        assert rest.startswith("13, "), line
        dates.append(datetime.date(int(rest[4:]), MONTHS.index(month) + 1, 13))
    return dates


def life_of_text(lines: list[str]) -> dict:
    """What `life` says, read from its sentences (today fixed, dates shown as dd/MM/yyyy)."""
    facts = {}
    for line in lines:
        if line.startswith("You have lived for "):
            facts["days_lived"] = int(line.split()[4])
        elif line.startswith("You will have lived for "):
            words = line.split()
            facts["milestone"] = int(words[5])
            day, month, year = words[8].rstrip(".").split("/")
            if int(year) <= datetime.MAXYEAR:
                facts["milestone_date"] = datetime.date(int(year), int(month), int(day))
        elif line.startswith("Your next birthday is on a "):
            facts["next_birthday_weekday"] = line.split()[-1].rstrip(".")
        elif line.startswith("You will be "):
            facts["age"] = int(line.split()[3])
        elif line.startswith("Happy birthday! You are "):
            facts["age"] = int(line.split()[4])
            facts["birthday_today"] = True
        elif line.startswith("You were born under the Zodiac sign "):
            facts["signs"] = line.removeprefix("You were born under the Zodiac sign ").rstrip(
                ".").split(" or ")
        elif line.startswith("You were born on a "):
            facts["birth_weekday"] = line.split()[5].rstrip(".")
    return facts
