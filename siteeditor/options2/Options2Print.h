#pragma once
// The Options #2 page printed, and a stage title fitted to its box.

#include <array>
#include <functional>
#include <string>

#include "siteeditor/options2/OptionsTail.h"

namespace kvt {

struct ProgramState;
class Printer;

// The title cut by four characters at a time, with "...", until `width`
// holds it as `measure` measures it.
std::string FittedCaption(std::string title, double width, const std::function<double(const std::string&)>& measure);

struct Options2Printed {
  Options2Fields fields;
  bool dateToBeServed = false;
  std::array<std::string, kMessageStages> captions;
};

// What is in force: the saved options and the Date-To-Be-Served file.
Options2Printed Options2InForce(ProgramState& s);
void PrintOptions2(ProgramState& s, Printer& p, const Options2Printed& page);

}  // namespace kvt
