#include "yearfacts/religious_festivals.h"

#include "app/shell.h"

namespace tallimere {

void ShowReligiousFestivals(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [] {});
}

}  // namespace tallimere
