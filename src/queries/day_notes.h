// Traditional days of the (mostly British) year, each with a one-line note.
#pragma once

#include <cstdint>
#include <string>

namespace tallimere {

// Appends the note of the day and month, followed by CR LF, when that day has one; otherwise
// leaves the text as it is. The year never matters.
void AppendDayNote(std::int16_t day, std::int16_t month, std::string& text);

}  // namespace tallimere
