#pragma once
// The nine additional consequences that only direct assignments use
// (consequence rows 8 to 16): as the page shows them, as section 4
// holds them, and printed beside the seven regular stages.

#include <array>
#include <string>
#include <vector>

#include "data/SiteTables.h"

namespace kvt {

struct ProgramState;
class Printer;

inline constexpr int kAdditionalRows = 9, kFirstAdditionalRow = 8, kRegularStages = 7;
inline constexpr const char* kAdditionalNotUsed = "[not used - add new consequence here]";
inline constexpr const char* kRetroActiveWarning =
    "Changes made here can affect events previously entered in student record.";

// What a box shows for a row's name; an empty row shows nothing (the box keeps its text).
std::string AdditionalShown(const std::string& name);

// Section 4's own lines: its marker and the nine names, "xxx" for a box
// left empty or still showing the not-used text.
std::vector<std::string> AdditionalsSectionLines(const std::array<std::string, kAdditionalRows>& boxes);

void PrintSpecialConsequences(ProgramState& s, Printer& p);

}  // namespace kvt
