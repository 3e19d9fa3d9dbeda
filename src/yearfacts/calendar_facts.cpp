#include "yearfacts/calendar_facts.h"

#include "app/shell.h"

namespace tallimere {

void ShowCalendarFacts(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [] {});
}

}  // namespace tallimere
