#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""tallimere-cli --format ics, read by a second, independent reader (Python's icalendar): the
calendars parse, hold one all-day event for each date the text of the same run shows, keep
their UIDs from one run to the next, and are written as RFC 5545 asks (CR LF, folded lines).

    icalendar_output_test.py TALLIMERE_CLI [unittest options]
"""

import datetime
import subprocess
import sys
import unittest

import icalendar

from cli_texts import (ENVIRONMENT, Cli, festivals_of_text, fridays_of_text, holidays_of_text,
                       life_of_text, weekday_name)

CLI = Cli("")

YEARS = [1753, 1800, 1900, 1989, 1990, 1995, 2000, 2027, 2038, 2100, 2400, 4321, 9999]


class ICalendarOutputTest(unittest.TestCase):
    def events_of(self, *arguments: str) -> list[icalendar.Event]:
        """The events of the run's calendar, each checked to be an all-day event."""
        return self.events_in(CLI.run("--format", "ics", *arguments))

    def events_in(self, data: bytes) -> list[icalendar.Event]:
        """The events of the calendar, each checked to be an all-day event, their UIDs once."""
        calendar = icalendar.Calendar.from_ical(data)
        self.check_lines(data)
        self.assertEqual(calendar.name, "VCALENDAR")
        self.assertEqual(str(calendar["VERSION"]), "2.0")
        self.assertTrue(str(calendar["PRODID"]).startswith("-//Tallimere developers//Tallimere "))
        events = list(calendar.walk("VEVENT"))
        self.assertEqual(len(calendar.subcomponents), len(events))
        uids = [str(event["UID"]) for event in events]
        self.assertEqual(len(set(uids)), len(uids), "UIDs repeat")
        for event in events:
            start = event["DTSTART"]
            self.assertIs(type(start.dt), datetime.date, event)
            self.assertEqual(start.params.get("VALUE"), "DATE")
            self.assertNotIn("DTEND", event)
            self.assertNotIn("DURATION", event)
            self.assertIsInstance(event["DTSTAMP"].dt, datetime.datetime)
            self.assertEqual(event["DTSTAMP"].dt.utcoffset(), datetime.timedelta(0))
            self.assertTrue(str(event["SUMMARY"]))
        return events

    def test_each_puts_every_runs_events_in_one_calendar_once(self):
        """A family's birthdays and milestones, one of them twice, and the feasts of two years
        with one asked twice: one calendar, every event of the runs one by one, each once."""
        for feature, lines, options in [
                ("life", ["12/5/1960", "3/11/1988", "12/5/1960", ""], ("--locale", "en_GB")),
                ("festivals", ["2027", "2028", "2027"], ())]:
            with self.subTest(feature=feature):
                options = (*options, "--today", "2027-01-01")
                result = subprocess.run(
                    [CLI.program, "--each", "--format", "ics", *options, feature],
                    input="".join(line + "\n" for line in lines).encode(), capture_output=True,
                    env=ENVIRONMENT, check=False, timeout=60)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                expected = {}
                for line in filter(None, lines):
                    for event in self.events_of(*options, feature, line):
                        expected.setdefault(str(event["UID"]), event)
                events = self.events_in(result.stdout)
                self.assertEqual([str(event["UID"]) for event in events], list(expected))
                self.assertEqual([event.to_ical() for event in events],
                                 [event.to_ical() for event in expected.values()])

    def check_lines(self, data: bytes):
        """CR LF after every line, no other CR or LF, and at most 75 octets a line."""
        self.assertTrue(data.endswith(b"END:VCALENDAR\r\n"))
        lines = data.split(b"\r\n")
        self.assertEqual(lines[-1], b"")
        for line in lines[:-1]:
            self.assertNotIn(b"\r", line)
            self.assertNotIn(b"\n", line)
            self.assertLessEqual(len(line), 75, line)

    def test_festivals_2027_are_27_all_day_events(self):
        events = self.events_of("festivals", "2027")
        self.assertEqual(len(events), 27)
        feasts = festivals_of_text(CLI.text("festivals", "2027"), 2027)
        self.assertEqual([(str(event["SUMMARY"]), event["DTSTART"].dt) for event in events],
                         feasts)

    def test_the_same_run_twice_gives_the_same_uids(self):
        for arguments in [("festivals", "2027"), ("facts", "1990"),
                          ("friday-13th", "2026", "2028"),
                          ("--locale", "en_GB", "life", "12/5/1960")]:
            with self.subTest(arguments=arguments):
                first = [str(event["UID"]) for event in self.events_of(*arguments)]
                second = [str(event["UID"]) for event in self.events_of(*arguments)]
                self.assertTrue(first)
                self.assertEqual(first, second)

    def test_festivals_of_a_spread_of_years_are_the_texts_dates(self):
        for year in YEARS:
            with self.subTest(year=year):
                events = self.events_of("festivals", str(year))
                feasts = festivals_of_text(CLI.text("festivals", str(year)), year)
                self.assertEqual(
                    [(str(event["SUMMARY"]), event["DTSTART"].dt) for event in events], feasts)

    def test_holidays_are_the_tables_rows_with_their_countries(self):
        for year in YEARS:
            with self.subTest(year=year):
                rows = holidays_of_text(CLI.text("facts", str(year)), year)
                self.assertEqual(len(rows), 0 if year < 1990 else
                                 38 if datetime.date(year, 5, 1).weekday() == 0 else 37)
                if not rows:
                    self.assert_no_calendar("facts", str(year))
                    continue
                events = self.events_of("facts", str(year))
                self.assertEqual(len(events), len(rows))
                for event, (country, name, day) in zip(events, rows):
                    self.assertEqual(event["DTSTART"].dt, day)
                    self.assertEqual(str(event["SUMMARY"]), f"{name} ({country})")
                    categories = [str(category) for category in event["CATEGORIES"].cats]
                    self.assertEqual(categories, country.split(" and "))

    def test_fridays_are_the_lists_dates(self):
        for start, end in [(1753, 1753), (1998, 2000), (2027, 2026), (9995, 9999)]:
            with self.subTest(start=start, end=end):
                events = self.events_of("friday-13th", str(start), str(end))
                dates = fridays_of_text(CLI.text("friday-13th", str(start), str(end)))
                self.assertEqual([event["DTSTART"].dt for event in events], dates)
                for event in events:
                    self.assertEqual(str(event["SUMMARY"]), "Friday the 13th")
                    self.assertEqual(weekday_name(event["DTSTART"].dt), "Friday")

    def test_life_is_the_next_birthday_and_the_coming_milestone(self):
        cases = [("12/5/1960", "1996-06-15"), ("15/6/1960", "1996-06-15"),
                 ("29/2/1964", "2023-01-10"), ("1/1/1753", "2000-01-01"),
                 ("25/12/1870", "1996-06-15")]
        for birth, today in cases:
            with self.subTest(birth=birth, today=today):
                arguments = ("--locale", "en_GB", "--today", today, "life", birth)
                birthday, milestone = self.events_of(*arguments)
                said = life_of_text(CLI.text(*arguments))
                unit = "year" if said["age"] == 1 else "years"
                self.assertEqual(str(birthday["SUMMARY"]), f"Birthday: {said['age']} {unit} old")
                day = birthday["DTSTART"].dt
                if said.get("birthday_today"):
                    self.assertEqual(day, datetime.date.fromisoformat(today))
                else:
                    self.assertGreater(day, datetime.date.fromisoformat(today))
                    self.assertEqual(weekday_name(day), said["next_birthday_weekday"])
                self.assertEqual(str(milestone["SUMMARY"]), f"{said['milestone']} days lived")
                self.assertEqual(milestone["DTSTART"].dt, said["milestone_date"])
        # The same birthday keeps its UID as today moves on.
        uids = {str(self.events_of("--locale", "en_GB", "--today", today, "life",
                                   "12/5/1960")[0]["UID"])
                for today in ("1996-06-15", "1996-12-31", "1997-05-11")}
        self.assertEqual(len(uids), 1)

    def test_a_value_without_events_is_no_calendar(self):
        """An event after 9999 is left out, and a calendar must hold one event at least: a run
        with none is refused like an input error, with nothing on standard output."""
        for arguments in [("--today", "9999-12-31", "life", "1/1/1753"), ("facts", "1989")]:
            with self.subTest(arguments=arguments):
                self.assert_no_calendar(*arguments)

    def assert_no_calendar(self, *arguments: str):
        result = subprocess.run([CLI.program, "--format", "ics", *arguments],
                                stdin=subprocess.DEVNULL, capture_output=True, env=ENVIRONMENT,
                                check=False, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr,
                         b"tallimere-cli: the result has no dates to write as iCalendar events.\n")

    def test_the_time_stamp_is_one_this_reader_takes(self):
        """DTSTAMP within the years 1 to 9999 however it is given, read back as the instant it
        stands for: --today at midnight UTC in any time zone, SOURCE_DATE_EPOCH as it is."""
        utc = datetime.timezone.utc
        cases = [
            ({"TZ": "Etc/GMT-14"}, ("--today", "0001-01-01"),
             datetime.datetime(1, 1, 1, tzinfo=utc)),
            ({"TZ": "Etc/GMT+12"}, ("--today", "9999-12-31"),
             datetime.datetime(9999, 12, 31, tzinfo=utc)),
            ({"SOURCE_DATE_EPOCH": "1700000000"}, (),
             datetime.datetime(2023, 11, 14, 22, 13, 20, tzinfo=utc)),
            ({"SOURCE_DATE_EPOCH": "-62135596801"}, (), datetime.datetime(1, 1, 1, tzinfo=utc)),
            ({"SOURCE_DATE_EPOCH": "253402300800"}, (),
             datetime.datetime(9999, 12, 31, 23, 59, 59, tzinfo=utc)),
        ]
        for env, arguments, stamp in cases:
            with self.subTest(env=env, arguments=arguments):
                result = subprocess.run([CLI.program, *arguments, "--format", "ics", "festivals",
                                         "2000"], stdin=subprocess.DEVNULL, capture_output=True,
                                        env=dict(ENVIRONMENT, **env), check=True, timeout=60)
                calendar = icalendar.Calendar.from_ical(result.stdout)
                for event in calendar.walk("VEVENT"):
                    self.assertEqual(event["DTSTAMP"].dt, stamp)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    CLI = Cli(sys.argv[1])
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]])
