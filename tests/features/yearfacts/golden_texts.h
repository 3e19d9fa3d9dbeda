// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Worked examples of the year reports, byte for byte, shared by the unit tests and the
// end-to-end runs of the command line.
#pragma once

#include <string_view>

namespace tallimere::testing {

// The festival list of 1996: the heading, one empty line and 27 entries, with no line break
// after the last.
inline constexpr std::string_view kFestivals1996 =
    "Religious Festivals in 1996\r\n"
    "\r\n"
    "Epiphany                      January   6\r\n"
    "Shrove Tuesday (Mardi Gras)   February 20\r\n"
    "Ash Wednesday                 February 21\r\n"
    "First Sunday in Lent          February 25\r\n"
    "St. David's Day               March     1\r\n"
    "St. Patrick's Day             March    17\r\n"
    "Fifth Sunday in Lent          March    24\r\n"
    "The Annunciation              March    25\r\n"
    "Palm Sunday                   March    31\r\n"
    "Maundy Thursday               April     4\r\n"
    "Good Friday                   April     5\r\n"
    "Easter Day                    April     7\r\n"
    "Easter Monday                 April     8\r\n"
    "St. George's Day              April    23\r\n"
    "Rogation Sunday               May      12\r\n"
    "Ascension Day                 May      16\r\n"
    "Pentecost (Whit Sunday)       May      26\r\n"
    "Trinity Sunday                June      2\r\n"
    "Corpus Christi                June      6\r\n"
    "Assumption Day                August   15\r\n"
    "All Saints' Day               November  1\r\n"
    "All Souls' Day                November  2\r\n"
    "St. Andrew's Day              November 30\r\n"
    "Advent Sunday                 December  1\r\n"
    "Immaculate Conception         December  8\r\n"
    "Christmas Day                 December 25\r\n"
    "St. Stephen's Day             December 26";

// The Calendar Facts report of 1989, the last year without the holiday table.
inline constexpr std::string_view kFacts1989 =
    "The year 1989 is not a leap year.\r\n"
    "The first day of the year is a Sunday.\r\n"
    "Christmas Day occurs on a Monday.\r\n"
    "Dominical Letter is A.\r\n"
    "\r\n"
    "Julian Period   = 6702\r\n"
    "Golden Number   =   14\r\n"
    "Solar Cycle     =   10\r\n"
    "Roman Indiction =   12\r\n";

// The national holiday table of 1990 as the Calendar Facts report shows it after its empty
// line: the lines joined by CR LF, with no line break after the last row.
inline constexpr std::string_view kHolidayTable1990 =
    "Country           Event                         Date\r\n"
    "-------           -----                         ----\r\n"
    "Various           New Year's Day                Jan  1\r\n"
    "USA               Martin Luther King Jr.'s Day  Jan 15\r\n"
    "Australia         Australia Day                 Jan 26\r\n"
    "New Zealand       Waitangi Day                  Feb  6\r\n"
    "USA               Lincoln's Birthday            Feb 12\r\n"
    "USA               President's Day               Feb 19\r\n"
    "UK                Mothering Sunday              Mar 25\r\n"
    "Australia         Anzac Day                     Apr 25\r\n"
    "New Zealand       Anzac Day                     Apr 25\r\n"
    "Italy             Liberation Day                Apr 25\r\n"
    "Netherlands       Queen's Birthday              Apr 30\r\n"
    "Various           Labour Day                    May  1\r\n"
    "Netherlands       Liberation Day                May  5\r\n"
    "UK                May Bank Holiday              May  7\r\n"
    "France            Victory Day                   May  8\r\n"
    "USA               Mother's Day                  May 13\r\n"
    "Canada            Victoria Day                  May 21\r\n"
    "UK                Spring Bank Holiday           May 28\r\n"
    "USA               Memorial Day                  May 28\r\n"
    "Italy             Republic Day                  Jun  7\r\n"
    "UK and USA        Father's Day                  Jun 17\r\n"
    "Luxembourg        National Day                  Jun 23\r\n"
    "Canada            Canada Day                    Jul  1\r\n"
    "USA               Independence Day              Jul  4\r\n"
    "Belgium           Day of the Flemish region     Jul 11\r\n"
    "France            National Day                  Jul 14\r\n"
    "Belgium           National Day                  Jul 21\r\n"
    "Scotland          August Bank Holiday           Aug  6\r\n"
    "UK (not Scotland) Summer Bank Holiday           Aug 27\r\n"
    "Canada and USA    Labor Day                     Sep  3\r\n"
    "Belgium           Day of the Walloon region     Sep 27\r\n"
    "Germany           Day of German Unity           Oct  3\r\n"
    "Canada            Thanksgiving Day              Oct  8\r\n"
    "USA               Columbus Day                  Oct  8\r\n"
    "Various           Armistice Day                 Nov 11\r\n"
    "UK                Remembrance Sunday            Nov 11\r\n"
    "USA               Thanksgiving Day              Nov 22";

}  // namespace tallimere::testing
