#pragma once
// "BlindMorva.txt" in the data folder while a graph's labels are hidden:
// the title as it was, then every row's label in row order (an empty line
// for an empty one). Written whole, so a cut write leaves the old file or
// none; taken back and removed when the labels show again.

#include <optional>
#include <string>
#include <vector>

#include "analysis/custom/GraphRows.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kBlindFile = "BlindMorva.txt";

std::vector<std::string> BlindLines(const std::string& title, const GraphRows& rows);
// False, told, when it could not be written.
bool WriteBlindFile(ProgramState& s, const std::string& title, const GraphRows& rows);

struct BlindSaved {
  std::string title;
  std::vector<std::string> labels;
};
// The file read and removed: nullopt when there is none, an empty title
// and no labels when it was empty. A failure is told.
std::optional<BlindSaved> TakeBlindFile(ProgramState& s);

}  // namespace kvt
