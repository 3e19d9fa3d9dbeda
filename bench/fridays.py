#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The whole-process peer of `tallimere-cli friday-13th 1753 9999`: the same list, made with
Python's datetime, written to standard output the same way."""

import datetime
import sys

REMARK = ("Surprisingly, the 13th. day of a month is slightly more likely"
          " to occur on a Friday than on any other day of the week.")
FRIDAY = 4  # datetime's weekday(): Monday is 0


def main() -> None:
    first, last = 1753, 9999
    lines = [f"Unlucky Fridays - {first} to {last}", ""]
    count = 0
    for year in range(first, last + 1):
        for month in range(1, 13):
            day = datetime.date(year, month, 13)
            if day.weekday() == FRIDAY:
                lines.append(f"{day.strftime('%B'):<10}13, {year}")
                count += 1
    lines += ["", f"Count = {count}. {REMARK}", ""]
    sys.stdout.write("\n".join(lines))


if __name__ == "__main__":
    main()
