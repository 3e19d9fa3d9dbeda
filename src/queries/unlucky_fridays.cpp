#include "queries/unlucky_fridays.h"

#include "app/shell.h"

namespace tallimere {

void ShowUnluckyFridays(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [] {});
}

}  // namespace tallimere
