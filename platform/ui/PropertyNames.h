#pragma once
// Helpers of PropertyText and UserSetValue: property names compare without
// regard to case; indexed names look like "List(3)" or "Cell(1,2)".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::ui {

bool Is(std::string_view name, std::string_view property);
// Names as keys of maps that ignore case.
std::string LowerAscii(std::string text);
// The numbers of "Prop(1,2)" when name is that property with indexes.
std::optional<std::vector<int>> IndexesOf(std::string_view name, std::string_view property);
// 8.25 -> "8.25", 100 -> "100".
std::string NumberText(double v);
// "True"/"False"/"1"/"0"/"-1"/"yes"/"no"/"on"/"off"; nullopt otherwise.
std::optional<bool> ParseBoolText(std::string_view text);
std::optional<int> ParseIntText(std::string_view text);
std::optional<double> ParseNumberText(std::string_view text);

}  // namespace kvt::ui
