#pragma once
// The help lines of the record screen: what each field and button says
// under the pointer, and the history grid's column help by the pointer's X.

#include <optional>
#include <string>

namespace kvt {

// What the field help reads from the screen and the settings.
struct VideoHelpFacts {
  std::string phone, advisor, roll, quorinLevel, status;  // the labels' captions
  std::string levelWord = "Quorin Level";
  std::string stageOneTitle;
  long nonProgDays = 7;
  std::string storedDemerits;  // the record's demerit count as stored
  bool showTotalDemerits = false;
};

// The help of a control by its name; nothing for a control without help
// (the help window keeps its last text).
std::optional<std::string> VideoHelpText(const VideoHelpFacts& facts, const std::string& control);

// The history grid's help for a pointer at x twips from its left edge.
std::string GridHelpText(int x, long nonProgDays);

}  // namespace kvt
