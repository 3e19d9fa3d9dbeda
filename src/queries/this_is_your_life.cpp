#include "queries/this_is_your_life.h"

#include "app/shell.h"

namespace tallimere {

void ShowThisIsYourLife(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [] {});
}

}  // namespace tallimere
