#include "shell/messages.h"

#include "shell/shell.h"

namespace tallimere {

std::string InputErrorMessage(std::int16_t code) {
  switch (code) {
    case 1:
      return "Year must be greater than " + std::to_string(MinYear - 1) + ".";
    case 2:
      return "Your date of birth cannot be in the future!";
    case 3:
      return "Missing / between m and y.";
    case 4:
      return "Invalid month value.";
    case 5:
      return "Year must not exceed " + std::to_string(MaxYear) + ".";
    case 6:
      return "Year must be an integer value.";
    case 7:
      return "Month must be an integer value.";
    case 8:
      return "Year value must be numeric.";
    case 9:
      return "Month value must be numeric.";
    default:
      return "Unknown internal error.";
  }
}

std::string RuntimeErrorMessage(std::int16_t number) {
  switch (number) {
    case 5:
      return "VB illegal function call.";
    case 6:
      return "VB overflow error.";
    case 11:
      return "VB division by zero error.";
    case 13:
      return "Invalid date.";
    default:
      return "Unknown VB error.";
  }
}

}  // namespace tallimere
