/*
 * Turns raw values into the texts the grid's cells hold, and into second texts that sort rightly
 * when compared as plain characters. A time goes through ShownTime first and its result through
 * TimeSortKey, which counts on the leading zero added there. NumberRows is the one function that
 * changes its argument, and has to run again whenever rows move or leave.
 */
#include "analysis/custom/CustomRows.h"

#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr std::array<const char*, 7> kDayLetters = {"Su", "M", "Tu", "W", "Th", "F", "Sa"};

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

char KindLetter(CustomKind kind) {
  switch (kind) {
    case CustomKind::Minors: return 'T';
    case CustomKind::Direct: return 'A';
    case CustomKind::Infractions: break;
  }
  return 'D';
}

const char* KindCaption(CustomKind kind) {
  switch (kind) {
    case CustomKind::Minors: return "Minor Infractions";
    case CustomKind::Direct: return "Direct Assignments";
    case CustomKind::Infractions: break;
  }
  return "Infractions";
}

std::string ShownTime(std::string_view time) {
  if (Trim(time).empty()) return "n/a";
  if (time.size() == 7) return "0" + std::string(time);
  return std::string(time);
}

std::string TimeSortKey(std::string_view shownTime) {
  if (shownTime == "n/a") return "ZZZZ";
  std::string key(shownTime);
  // The noon hour gets a mark of its own, since "12" would sort after "01" among the PM times:
  // "12:30 PM" becomes "12:30 MM" and then "MM12:30 ", between "AM09:30 " and "PM01:15 ".
  if (key.size() >= 2 && key.compare(0, 2, "12") == 0 && key.size() > 6) key.replace(6, 2, "MM");
  for (const std::string_view half : {"AM", "MM", "PM"}) {
    if (EndsWith(key, half)) return std::string(half) + key.substr(0, key.size() - 2);
  }
  return key;
}

std::string GenderText(std::string_view flags) {
  if (flags.empty()) return "";
  char c = flags.back();
  // Flags "M?" end in "?", so the first character decides and gives "Male".
  if (c == '?') c = flags.front();
  if (c == 'M') return "Male";
  if (c == 'F') return "Female";
  return std::string(1, c);
}

std::string WeekdayLetters(int weekday) {
  if (weekday < 1 || weekday > 7) return "Err";
  return kDayLetters[static_cast<std::size_t>(weekday - 1)];
}

std::string DaysToNum(std::string_view letters) {
  for (std::size_t d = 0; d < kDayLetters.size(); ++d) {
    if (letters == kDayLetters[d]) return std::to_string(d);
  }
  return std::string(letters);
}

std::string NumsToDays(std::string_view digit) {
  if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '6') return kDayLetters[static_cast<std::size_t>(digit[0] - '0')];
  return std::string(digit);
}

void NumberRows(CustomRows& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string n = std::to_string(r + 1);
    // The padding makes text order agree with number order: "    2" sorts before "   10", where a
    // bare "2" would come after "10".
    rows[r].cells[kCustomRowNo] = std::string(n.size() < 5 ? 5 - n.size() : 0, ' ') + n;
  }
}

}  // namespace kvt
