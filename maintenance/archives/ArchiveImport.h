#pragma once
// Import Archive: a past year's five data files copied from a folder the
// user chooses (removable media) into the year's folder beside this
// year's, which the Archive Assistant then lists.

#include <functional>
#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

struct ImportChoices {
  // The folder holding the year's files; nothing when the user cancels.
  std::function<std::optional<std::string>()> chooseSource;
  std::function<void(int)> step;  // 1 to 5, a file copied; may be empty
};

// The questions, then the copy. True when a year folder was filled.
bool ImportArchive(ProgramState& s, const std::string& parentFolder, const ImportChoices& choices);

}  // namespace kvt
