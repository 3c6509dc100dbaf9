#pragma once
// The weekday sets as the roll-back window lists them, and the marker of
// the last roll-back ("old.<DayCode>", the day the .old copies were made).

#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class FileSystem;

// One item a set with a stamp: its day code, the set name, a blank, the
// stamp's date, two blanks, its time ("CD3-Wednesday 9/8/2021  08:00 AM"),
// sorted oldest first. A stamp without its two lines shows the day code's
// date.
std::vector<std::string> RollBackItems(ProgramState& s);

// An option's caption: the item from its fifth character on.
std::string OptionCaption(const std::string& item);

// "3-Wednesday" for a caption (or a caption after "Roll Back to: ") whose
// first word is "Wednesday"; "" when it names no weekday.
std::string SetNameOfCaption(const std::string& caption);

// The set name of an item (third character up to the first blank).
std::string SetNameOfItem(const std::string& item);

// The day code of the newest "old.<DayCode>" marker; nothing without one.
std::optional<std::string> RollBackMarkerDay(const FileSystem& fs);
std::string RollBackMarkerName(const std::string& dayCode);

}  // namespace kvt
