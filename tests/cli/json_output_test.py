#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""tallimere-cli --format json, read by Python: every feature's object validates against its
JSON Schema in docs/json/, and says what Python's own calendar arithmetic (datetime, calendar,
dateutil's Easter) or the text of the same run says.

    json_output_test.py TALLIMERE_CLI SCHEMA_DIR [unittest options]
"""

import calendar
import datetime
import json
import os
import subprocess
import sys
import tempfile
import unittest

import jsonschema
from dateutil import easter

from cli_texts import (ENVIRONMENT, Cli, MONTHS, festivals_of_text, fridays_of_text,
                       holidays_of_text, life_of_text, run_group, weekday_name)

CLI = Cli("")
SCHEMAS = ""

# A spread of years: the first and last, centuries that are and are not leap years, the first
# year of the holiday table and the one before, a 38-row year, and some of every kind.
YEARS = [1753, 1799, 1800, 1899, 1900, 1989, 1990, 1995, 1996, 2000, 2001, 2024, 2027, 2038,
         2100, 2400, 2800, 3000, 4321, 6000, 9998, 9999]

NOTES = {(1, 1): "New Year's Day", (25, 1): "Burns Night", (2, 2): "Candlemas",
         (14, 2): "St. Valentine's Day", (1, 4): "April Fool's Day", (1, 5): "May Day",
         (15, 7): "St. Swithin's Day", (31, 10): "Halloween", (5, 11): "Guy Fawkes Day",
         (11, 11): "Armistice Day", (25, 12): "Christmas Day", (31, 12): "Hogmanay"}


# The Gregorian calendar repeats every 400 years, which are this many days.
CYCLE_DAYS = 146097


def iso(day: datetime.date) -> str:
    return day.isoformat()


def day_of_week_facts(day: datetime.date) -> dict:
    """Day of the Week's JSON object for the day, from Python's calendar."""
    return {
        "date": iso(day),
        "weekday": weekday_name(day),
        "dayOfYear": day.timetuple().tm_yday,
        "julianDay": day.toordinal() + 1721425,
        "note": NOTES.get((day.day, day.month)),
        "unluckyFriday": day.day == 13 and day.weekday() == 4,
    }


def iso_of_ordinal(ordinal: int) -> str:
    """A day by its ordinal, written as ISO 8601 does: after 9999 in the expanded form. Python's
    dates end with 9999, so a later day is named from the day 400 years before it."""
    if ordinal <= datetime.date.max.toordinal():
        return datetime.date.fromordinal(ordinal).isoformat()
    earlier = datetime.date.fromordinal(ordinal - CYCLE_DAYS)
    return f"+{earlier.year + 400}-{earlier.month:02d}-{earlier.day:02d}"


class JsonOutputTest(unittest.TestCase):
    validators: dict[str, jsonschema.Draft202012Validator] = {}

    @classmethod
    def setUpClass(cls):
        for name in os.listdir(SCHEMAS):
            if name.endswith(".schema.json"):
                with open(os.path.join(SCHEMAS, name), encoding="utf-8") as source:
                    schema = json.load(source)
                jsonschema.Draft202012Validator.check_schema(schema)
                cls.validators[name.removesuffix(".schema.json")] = (
                    jsonschema.Draft202012Validator(
                        schema, format_checker=jsonschema.Draft202012Validator.FORMAT_CHECKER))

    def object_of(self, feature: str, *arguments: str) -> dict:
        """The run's one object, on one line, valid against the feature's schema."""
        output = CLI.run("--format", "json", *arguments).decode()
        self.assertTrue(output.endswith("\n"), output)
        self.assertEqual(output.count("\n"), 1, output[:200])
        value = json.loads(output)
        errors = sorted(self.validators[feature].iter_errors(value), key=str)
        self.assertEqual([], [f"{list(error.path)}: {error.message}" for error in errors])
        return value

    def test_every_feature_has_a_schema(self):
        self.assertEqual(set(self.validators), {"day-of-week", "days-apart", "friday-13th",
                                                "festivals", "facts", "life", "month", "year",
                                                "each-record"})

    def records_of(self, feature: str, lines: list[str], *options: str) -> list[dict]:
        """The JSON Lines of --each over the lines, one object a line: a result valid against
        the feature's schema, any other record against the schema of --each's records."""
        result = subprocess.run([CLI.program, "--each", "--format", "json", *options, feature],
                                input="".join(line + "\n" for line in lines).encode(),
                                capture_output=True, env=ENVIRONMENT, check=False, timeout=120)
        self.assertIn(result.returncode, (0, 1), result.stderr)
        self.assertEqual(result.stderr, b"")
        output = result.stdout.decode()
        self.assertTrue(output.endswith("\n") or not lines)
        records = [json.loads(line) for line in output.splitlines()]
        self.assertEqual(len(records), len(lines))
        for number, record in enumerate(records, start=1):
            schema = "each-record" if "line" in record else feature
            errors = sorted(self.validators[schema].iter_errors(record), key=str)
            self.assertEqual([], [f"line {number}: {list(error.path)}: {error.message}"
                                  for error in errors])
            if "line" in record:
                self.assertEqual(record["line"], number)
        self.assertEqual(result.returncode, int(any("message" in record for record in records)))
        return records

    def test_each_gives_one_record_a_line_in_every_feature(self):
        runs = [("day-of-week", ["25/12/1998", "hello", "", "31/12/1752"], ()),
                ("days-apart", ["1/1/1998\t25/12/1998", "1/1/1998", "\tx", "x\t1/1/1998",
                                "1/1/1998\t2/1/1998\t3/1/1998"], ()),
                ("friday-13th", ["1998\t1998", "1998", "abc\t1998"], ()),
                ("festivals", ["2027", "1752", ""], ()),
                ("facts", ["1990", "1989", "NaN"], ()),
                ("life", ["12/5/1960", "16/6/1996", ""], ("--today", "1996-06-15")),
                ("month", ["2/2000", "2000", ""], ()),
                ("year", ["2000", "99999", ""], ())]
        for feature, lines, options in runs:
            with self.subTest(feature=feature):
                records = self.records_of(feature, lines, "--locale", "en_GB", *options)
                self.assertTrue(any("message" in record for record in records))
                self.assertTrue(any("line" not in record for record in records))

    def test_each_day_of_week_against_datetime(self):
        """Every 97th day of the accepted years in one run, as ISO dates."""
        days = [datetime.date(1753, 1, 1) + datetime.timedelta(days=n)
                for n in range(0, 3012154, 97)]
        records = self.records_of("day-of-week", [iso(day) for day in days])
        for day, record in zip(days, records):
            self.assertEqual(record, day_of_week_facts(day), iso(day))

    def test_the_readmes_column_of_dates_to_weekdays_with_jq(self):
        """The README's example, through Debian's jq."""
        script = ("printf '1998-12-25\\n2000-02-30\\n2027-01-01\\n' > \"$2/dates.txt\"\n"
                  "\"$1\" --each --format json day-of-week < \"$2/dates.txt\" | "
                  "jq -r '.weekday // .message'\n")
        with tempfile.TemporaryDirectory() as directory:
            result = run_group(["/bin/sh", "-c", script, "sh", CLI.program, directory],
                               timeout=60, env=ENVIRONMENT)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.stdout.decode(), "Friday\nInvalid date.\nFriday\n")

    def test_day_of_week_against_datetime(self):
        days = [datetime.date(1753, 1, 1) + datetime.timedelta(days=n)
                for n in range(0, 3012154, 9973)]
        days += [datetime.date(1998, 12, 25), datetime.date(1998, 2, 13),
                 datetime.date(2000, 2, 29), datetime.date(2000, 12, 31),
                 datetime.date(9999, 12, 31), datetime.date(2026, 11, 13)]
        for day in days:
            with self.subTest(day=day):
                value = self.object_of("day-of-week", "day-of-week", iso(day))
                self.assertEqual(value, day_of_week_facts(day))

    def test_days_apart_against_datetime(self):
        pairs = [(datetime.date(1998, 1, 1), datetime.date(1998, 12, 25)),
                 (datetime.date(9999, 12, 31), datetime.date(1753, 1, 1)),
                 (datetime.date(2000, 2, 29), datetime.date(2000, 2, 29)),
                 (datetime.date(1899, 12, 31), datetime.date(1900, 3, 1))]
        for first, second in pairs:
            with self.subTest(first=first, second=second):
                value = self.object_of("days-apart", "days-apart", iso(first), iso(second))
                self.assertEqual(value, {"first": iso(first), "second": iso(second),
                                         "days": abs((second - first).days)})

    def test_fridays_against_datetime_and_the_text(self):
        for start, end in [(1998, 1998), (2000, 1998), (1753, 1760), (9990, 9999),
                           (2026, 2027)]:
            with self.subTest(start=start, end=end):
                low, high = min(start, end), max(start, end)
                expected = [datetime.date(year, month, 13) for year in range(low, high + 1)
                            for month in range(1, 13)
                            if datetime.date(year, month, 13).weekday() == 4]
                value = self.object_of("friday-13th", "friday-13th", str(start), str(end))
                self.assertEqual(value, {"start": low, "end": high, "count": len(expected),
                                         "dates": [iso(day) for day in expected]})
                text = CLI.text("friday-13th", str(start), str(end))
                self.assertEqual(fridays_of_text(text), expected)

    def test_the_whole_range_of_fridays(self):
        value = self.object_of("friday-13th", "friday-13th", "1753", "9999")
        self.assertEqual(value["count"], 14186)
        self.assertEqual(len(value["dates"]), 14186)

    def test_festivals_against_easter_and_the_text(self):
        for year in YEARS:
            with self.subTest(year=year):
                value = self.object_of("festivals", "festivals", str(year))
                feasts = festivals_of_text(CLI.text("festivals", str(year)), year)
                self.assertEqual(value, {
                    "year": year,
                    "festivals": [{"name": name, "date": iso(day)} for name, day in feasts],
                })
                dates = {feast["name"]: feast["date"] for feast in value["festivals"]}
                sunday = easter.easter(year, easter.EASTER_WESTERN)
                self.assertEqual(dates["Easter Day"], iso(sunday))
                self.assertEqual(dates["Good Friday"], iso(sunday - datetime.timedelta(days=2)))
                self.assertEqual(dates["Pentecost (Whit Sunday)"],
                                 iso(sunday + datetime.timedelta(days=49)))

    def test_calendar_facts_against_datetime_and_the_text(self):
        for year in YEARS:
            with self.subTest(year=year):
                value = self.object_of("facts", "facts", str(year))
                text = CLI.text("facts", str(year))
                self.assertEqual(value["year"], year)
                self.assertEqual(value["leapYear"], calendar.isleap(year))
                self.assertEqual(value["firstWeekday"], weekday_name(datetime.date(year, 1, 1)))
                self.assertEqual(value["christmasWeekday"],
                                 weekday_name(datetime.date(year, 12, 25)))
                # The days of the year are lettered A to G from 1 January: the letter of the
                # first Sunday, and in a leap year the one before it for the Sundays after
                # 29 February.
                first_sunday = 1 + (6 - datetime.date(year, 1, 1).weekday()) % 7
                letter = "ABCDEFG"[first_sunday - 1]
                if calendar.isleap(year):
                    letters = letter + "GABCDEF"["ABCDEFG".index(letter)]
                    self.assertEqual(text[3], f"Dominical Letters are {letters[0]} and "
                                              f"{letters[1]}.")
                else:
                    letters = letter
                    self.assertEqual(text[3], f"Dominical Letter is {letter}.")
                self.assertEqual(value["dominicalLetters"], letters)
                self.assertIn(f"Julian Period   = {value['julianPeriod']:4d}", text)
                self.assertIn(f"Golden Number   = {value['goldenNumber']:4d}", text)
                self.assertIn(f"Solar Cycle     = {value['solarCycle']:4d}", text)
                self.assertIn(f"Roman Indiction = {value['romanIndiction']:4d}", text)
                self.assertEqual(value["goldenNumber"], year % 19 + 1)
                self.assertEqual(value["julianPeriod"], (year + 4712) % 7980 + 1)
                rows = holidays_of_text(text, year)
                self.assertEqual(value["holidays"], [
                    {"name": event, "date": iso(day), "countries": country.split(" and ")}
                    for country, event, day in rows])
                if year < 1990:
                    self.assertEqual(value["holidays"], [])
                else:
                    self.assertEqual(len(rows),
                                     38 if datetime.date(year, 5, 1).weekday() == 0 else 37)

    def test_facts_1990_holds_the_37_rows(self):
        value = self.object_of("facts", "facts", "1990")
        self.assertEqual(len(value["holidays"]), 37)
        self.assertEqual(value["holidays"][0],
                         {"name": "New Year's Day", "date": "1990-01-01",
                          "countries": ["Various"]})

    def test_life_against_datetime_and_the_text(self):
        cases = [(datetime.date(1960, 5, 12), datetime.date(1996, 6, 15)),
                 (datetime.date(1960, 6, 15), datetime.date(1996, 6, 15)),  # birthday today
                 (datetime.date(1996, 6, 15), datetime.date(1996, 6, 15)),  # born today
                 (datetime.date(1964, 2, 29), datetime.date(2023, 1, 10)),  # a leap-day birth
                 (datetime.date(1870, 12, 25), datetime.date(1996, 6, 15)),  # eternal life
                 (datetime.date(1753, 1, 1), datetime.date(9999, 12, 31))]
        for birth, today in cases:
            with self.subTest(birth=birth, today=today):
                arguments = ("--locale", "en_GB", "--today", iso(today), "life", iso(birth))
                value = self.object_of("life", *arguments)
                said = life_of_text(CLI.text(*arguments))
                lived = (today - birth).days
                milestone = max(10000, -(-lived // 10000) * 10000)
                self.assertEqual(value["birthDate"], iso(birth))
                self.assertEqual(value["today"], iso(today))
                self.assertEqual(value["birthWeekday"], weekday_name(birth))
                self.assertEqual(value["daysLived"], lived)
                self.assertEqual(said["days_lived"], lived)
                milestone_ordinal = birth.toordinal() + milestone
                self.assertEqual(value["milestone"], {
                    "days": milestone, "date": iso_of_ordinal(milestone_ordinal)})
                self.assertEqual(said["milestone"], milestone)
                birthday = value["nextBirthday"]
                self.assertEqual(birthday["isToday"], (birth.month, birth.day) ==
                                 (today.month, today.day))
                self.assertEqual(birthday["age"], said["age"])
                if birthday["date"].startswith("+"):
                    self.assertEqual(today, datetime.date(9999, 12, 31))
                    self.assertEqual(birthday["date"], f"+10000-{birth.month:02d}-{birth.day:02d}")
                    self.assertEqual(birthday["age"], 10000 - birth.year)
                else:
                    self.assertEqual(said["milestone_date"],
                                     datetime.date.fromordinal(milestone_ordinal))
                    next_day = datetime.date.fromisoformat(birthday["date"])
                    self.assertEqual(birthday["weekday"], weekday_name(next_day))
                    self.assertEqual(birthday["age"], next_day.year - birth.year)
                    if not birthday["isToday"]:
                        self.assertGreater(next_day, today)
                        self.assertLessEqual(next_day, today.replace(year=today.year + 1))
                if not birthday["isToday"]:
                    self.assertEqual(birthday["weekday"], said["next_birthday_weekday"])
                self.assertEqual(value["zodiacSigns"], said["signs"])
                self.assertEqual(value["eternalLife"], birthday["age"] > 125)
                self.assertEqual(value["note"], NOTES.get((birth.day, birth.month)))

    def test_calendars_against_pythons_calendar(self):
        weeks = calendar.Calendar(firstweekday=calendar.SUNDAY)
        for year in YEARS:
            with self.subTest(year=year):
                value = self.object_of("year", "year", str(year))
                self.assertEqual(value["year"], year)
                for month in range(1, 13):
                    expected = [[day or None for day in week]
                                for week in weeks.monthdayscalendar(year, month)]
                    self.assertEqual(value["months"][month - 1], {
                        "month": month, "monthName": MONTHS[month - 1], "weeks": expected})
                    if month in (2, 12) or year in (1753, 9999):
                        self.assertEqual(
                            self.object_of("month", "month", f"{month}/{year}"),
                            {"year": year, "month": month, "monthName": MONTHS[month - 1],
                             "weeks": expected})


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    CLI = Cli(sys.argv[1])
    SCHEMAS = sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
