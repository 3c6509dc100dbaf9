#pragma once
// The Options #3 page printed as it stands: the grades ticked, the
// signature line, options 01 to 08 and fresh starts by their boxes'
// captions, and the parent contact kinds.

#include <array>
#include <string>

#include "siteeditor/options3/Options3Settings.h"

namespace kvt {

struct ProgramState;
class Printer;

inline constexpr std::size_t kPrintedOptions = 9;  // 01 to 08, then "Fresh Starts On"

struct Options3Printed {
  Options3Fields fields;
  std::array<std::string, kPrintedOptions> captions;
  std::array<bool, kPrintedOptions> ticked{};
};

void PrintOptions3(ProgramState& s, Printer& p, const Options3Printed& page);

}  // namespace kvt
