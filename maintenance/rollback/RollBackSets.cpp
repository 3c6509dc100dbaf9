/*
 * Builds the text items for the weekday sets, takes set names back out of items and captions, and
 * names and finds the roll-back marker. An item has a fixed layout, a two-character day code and
 * then the set name up to the first blank, and the functions that take it apart depend on what
 * RollBackItems puts together.
 */
#include "maintenance/rollback/RollBackSets.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "core/records/WeekdaySets.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kMarkerPrefix = "old.";
constexpr std::size_t kDayCodeLength = 2;

std::vector<std::string> StampLines(const FileSystem& fs, const std::string& stamp) {
  try {
    return ReadLines(fs, stamp);
  } catch (const FileError&) {
    // An unreadable stamp counts as an empty one, so its set is still listed, with the date taken
    // from the day code.
    return {};
  }
}

}  // namespace

std::vector<std::string> RollBackItems(ProgramState& s) {
  std::vector<std::string> items;
  for (const BackUpSet& set : ListBackUpSets(s.fs)) {
    const std::vector<std::string> lines = StampLines(s.fs, set.marker);
    const std::string date = !lines.empty() && !lines[0].empty() ? lines[0] : DateCode(s, set.dayCode);
    const std::string time = lines.size() > 1 ? lines[1] : "";
    items.push_back(set.dayCode + set.name + " " + date + "  " + time);
  }
  // The day code leads each item, so a plain text sort orders them by day code.
  std::sort(items.begin(), items.end());
  return items;
}

// Four characters go, the day code and the set's number with its dash: "CD3-Wednesday 9/8/2021"
// becomes "Wednesday 9/8/2021".
std::string OptionCaption(const std::string& item) { return item.size() > 4 ? item.substr(4) : ""; }

std::string SetNameOfCaption(const std::string& caption) {
  constexpr std::string_view kButtonLead = "Roll Back to: ";
  std::string_view text = caption;
  if (text.starts_with(kButtonLead)) text.remove_prefix(kButtonLead.size());
  const std::string word(text.substr(0, text.find(' ')));
  for (const std::string& set : WeekdaySetNames()) {
    // The first two characters of a set name, such as "3-", are left out of the comparison.
    if (!word.empty() && NamesEqual(set.substr(2), word)) return set;
  }
  return "";
}

std::string SetNameOfItem(const std::string& item) {
  if (item.size() <= kDayCodeLength) return "";
  return item.substr(kDayCodeLength, item.find(' ') - kDayCodeLength);
}

std::optional<std::string> RollBackMarkerDay(const FileSystem& fs) {
  std::optional<std::string> newest;
  for (const std::string& name : fs.List(std::string(kMarkerPrefix) + "*")) {
    // The 4 here and below is the length of kMarkerPrefix and must change with it.
    if (name.size() != 4 + kDayCodeLength) continue;
    const std::string code = name.substr(4);
    if (!newest || code > *newest) newest = code;
  }
  return newest;
}

std::string RollBackMarkerName(const std::string& dayCode) { return kMarkerPrefix + dayCode; }

}  // namespace kvt
