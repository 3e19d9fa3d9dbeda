#include "queries/days_apart.h"

#include "app/shell.h"

namespace tallimere {

void ShowDaysApart(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [] {});
}

}  // namespace tallimere
