#pragma once
// What the analysis window lends the report tabs it holds: the date check,
// the filters, the texts of the date boxes and grade boxes, its help label
// and its close.

#include <functional>
#include <string>
#include <vector>

#include "analysis/DateWindow.h"

namespace kvt {

struct ReportLinks {
  std::function<bool()> datesReady;                       // asks about missing or reversed dates
  std::function<std::string()> grades;                    // the chosen grade codes
  std::function<std::vector<std::string>()> gradeCaptions;  // of the checked grade boxes
  std::function<DayWindow()> window;                      // the date window as day codes
  std::function<DateBoxes()> boxes;                       // the texts as typed
  std::function<void(const std::string&)> help;          // shown while the help box is checked
  std::function<void(const std::string&)> helpAlways;    // shown whether it is checked or not
  std::function<void()> close;                            // unloads the window
};

}  // namespace kvt
