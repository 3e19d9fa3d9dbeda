// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The limit of the iCalendar rendering of the Friday list: the same calendar, byte for byte,
// written through libical alone.
#pragma once

#include <chrono>
#include <string>

namespace tallimere::bench {

// The calendar of every Friday the 13th of the years, each event stamped `stamp` (UTC), as
// `tallimere-cli --format ics friday-13th FIRST LAST` writes it. Nothing of Tallimere's makes
// it: the Fridays are found by stepping the 13th's weekday month by month, and libical writes
// every line, as any writer of these events through libical must, in the cheapest way it
// offers. The lines that are the same in every event (BEGIN and END, DTSTAMP, SUMMARY) are
// written once and copied; for each event libical writes the two that differ, the UID and the
// DTSTART, from values it is given as directly as it takes them (a date up to the year 3000 as
// its time type, a later one, which that type cannot hold, as text for its reader).
std::string LibicalFridays(int first_year, int last_year, std::chrono::sys_seconds stamp);

}  // namespace tallimere::bench
