/*
 * Reads, repairs and saves the reminder settings, one line per stage, and works out the next date
 * for serving each consequence. A line holds day digits, or "X" for none, then a comma and a
 * quoted prefix. FillReminders repairs the file with the user's consent before parsing it into the
 * program state; SaveReminder rewrites a single stage's line.
 */
#include "printing/reminders/ServeDates.h"

#include "core/calendar/DayCode.h"
#include "core/services/Text.h"
#include "core/services/UserTalk.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string Trimmed(const std::string& text) { return TrimOf(text, " \t"); }

// Weekdays run from 1 for Sunday to 7 for Saturday; an 8 among the days is no weekday but allows
// today itself.
bool AllowsDay(const std::string& days, int weekday) { return HoldsChar(days, static_cast<char>('0' + weekday)); }

constexpr const char* kDamaged =
    "There is an error in your Date To Be Served settings. You will need to reconfigure them.";

std::vector<std::string> ReminderLines(ProgramState& s) { return ReadLines(s.fs, kReminderFile); }

}  // namespace

std::optional<ReminderLine> ParseReminderLine(const std::string& line) {
  // Splits at the first comma, so a quoted prefix may hold commas of its own: 24,"Room 5, noon"
  // gives days 24 and the prefix Room 5, noon.
  const std::size_t comma = line.find(',');
  if (comma == std::string::npos) return std::nullopt;
  ReminderLine r{Trimmed(line.substr(0, comma)), Trimmed(line.substr(comma + 1))};
  if (r.days != "X" && !HasDateReminder(r.days)) return std::nullopt;
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  const bool quoted = r.prefix.size() >= 2 && r.prefix.front() == '"' && r.prefix.back() == '"';
  if (quoted) {
    r.prefix = r.prefix.substr(1, r.prefix.size() - 2);
  } else if (HoldsChar(r.prefix, ',')) {
    return std::nullopt;
  }
  // ReminderLineText does not escape quotes, so one inside the prefix could not be written and
  // read back.
  if (HoldsChar(r.prefix, '"')) return std::nullopt;
  return r;
}

std::string ReminderLineText(const ReminderLine& r) { return r.days + ",\"" + r.prefix + "\""; }

std::optional<std::vector<std::string>> RepairedReminderLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out = lines;
  // The added lines are empty and do not parse, so a short or absent file counts as damaged. Lines
  // beyond the last stage are kept as they are.
  if (out.size() < kReminderStages) out.resize(kReminderStages, "");
  bool damaged = false;
  for (std::size_t n = 0; n < kReminderStages; ++n) {
    if (ParseReminderLine(out[n])) continue;
    out[n] = ReminderLineText(kEmptyReminder);
    damaged = true;
  }
  if (!damaged) return std::nullopt;
  return out;
}

bool HasDateReminder(const std::string& days) {
  for (const char c : days)
    if (c >= '1' && c <= '8') return true;
  return false;
}

Date NextServeDate(const std::string& days, const Date& today) {
  const bool sameDay = HoldsChar(days, '8');
  bool anyWeekday = false;
  for (int w = 1; w <= 7; ++w) anyWeekday |= AllowsDay(days, w);
  if (!anyWeekday) return today;
  // Seven days ahead reach each weekday once. With days "2" on a Monday the answer is Monday next
  // week; with "28" the search starts at 0 and gives today.
  for (long ahead = sameDay ? 0 : 1; ahead <= 7; ++ahead) {
    const Date d = AddDays(today, ahead);
    if (AllowsDay(days, Weekday(d))) return d;
  }
  return today;
}

std::string ServeDateCaption(const Date& d) {
  return WeekdayName(Weekday(d)) + ", " + MonthName(d.month).substr(0, 3) + ". " + std::to_string(d.day);
}

std::string WeekDaysText(const std::string& days) {
  if (!HasDateReminder(days)) return "";
  // Two characters per day, so weekday 4 starts at offset 6. Days left out become two blanks to
  // keep the columns: "246" shows M, W and F in their places.
  static const std::string kLetters = "S M T W T F S ";
  std::string out;
  for (int w = 1; w <= 7; ++w)
    out += AllowsDay(days, w) ? kLetters.substr(static_cast<std::size_t>(w - 1) * 2, 2) : "  ";
  return out;
}

bool FillReminders(ProgramState& s) {
  std::vector<std::string> lines = s.fs.FileExists(kReminderFile) ? ReminderLines(s) : std::vector<std::string>{};
  if (const auto repaired = RepairedReminderLines(lines)) {
    ui::MessageRequest ask;
    ask.prompt = kDamaged;
    ask.buttons = ui::MsgButtons::OKCancel;
    ask.title = "Dr. KVT";
    // Declining leaves both the file and the reminders in the state untouched.
    if (Ask(s, ask) != ui::MsgResult::OK) return false;
    ReplaceLines(s.fs, kReminderFile, *repaired);
    lines = *repaired;
  }
  const Date today = SchoolToday(s);
  for (int n = 1; n <= kReminderStages; ++n) {
    ServeDateReminder& row = s.printing.reminders[static_cast<std::size_t>(n)];
    // Cleared before the test below, so a stage with no consequence ends up not shown instead of
    // keeping old values.
    row = {};
    if (s.core.site.ConsequenceTable[static_cast<std::size_t>(n)][0].empty()) continue;
    // Can be dereferenced only because the repair above made every stage's line parse;
    // kEmptyReminder must therefore stay a parsable entry.
    const ReminderLine line = *ParseReminderLine(lines[static_cast<std::size_t>(n - 1)]);
    row.shown = true;
    row.days = line.days;
    row.prefix = line.prefix;
    row.hasDate = HasDateReminder(line.days);
    if (row.hasDate) row.date = NextServeDate(line.days, today);
  }
  return true;
}

std::string DaysFromBoxes(const std::array<bool, 9>& boxes) {
  std::string days;
  for (int d = 1; d <= 8; ++d)
    if (boxes[static_cast<std::size_t>(d)]) days += static_cast<char>('0' + d);
  // Never empty, because a line without days would fail to parse; "X" stands for no box ticked.
  return days.empty() ? "X" : days;
}

bool SaveReminder(ProgramState& s, int stage, const std::string& days, const std::string& prefix) {
  // Refused before the file is touched, since a prefix with a quote would make the line unreadable
  // next time.
  if (HoldsChar(prefix, '"')) return false;
  std::vector<std::string> lines = ReminderLines(s);
  if (lines.size() < kReminderStages) lines.resize(kReminderStages, ReminderLineText(kEmptyReminder));
  // The stage must be from 1 to kReminderStages; stage 1 is the first line.
  lines[static_cast<std::size_t>(stage - 1)] = ReminderLineText({days, prefix});
  ReplaceLines(s.fs, kReminderFile, lines);
  return true;
}

}  // namespace kvt
