// The national holiday table of 1990 as the Calendar Facts report shows it after its empty
// line: the lines joined by CR LF, with no line break after the last row.
#pragma once

#include <string_view>

namespace tallimere::testing {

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
