#pragma once
// The serve-date reminders of dtbs.dat: seven lines, line n the allowed
// weekdays of stage n ("X" none; digits "1" Sunday to "7" Saturday, "8"
// the same day allowed) and a quoted prefix.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/Date.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kReminderFile = "dtbs.dat";
inline constexpr int kReminderStages = 7;
inline constexpr const char* kNoReminder = "No Date Reminder";

struct ReminderLine {
  std::string days;
  std::string prefix;
};

// A line as stored; nullopt when it cannot be read back as one reminder
// (a days field without "X" or any of "1" to "8", a prefix with a quote
// inside).
std::optional<ReminderLine> ParseReminderLine(const std::string& line);
std::string ReminderLineText(const ReminderLine& r);
inline const ReminderLine kEmptyReminder{"X", ""};

// The lines with each damaged or missing line of stages 1 to 7 reset
// alone; nullopt when none is damaged.
std::optional<std::vector<std::string>> RepairedReminderLines(const std::vector<std::string>& lines);

// The first serve date: from today when the days hold "8", else from
// tomorrow; days of "8" alone give today.
Date NextServeDate(const std::string& days, const Date& today);
// "Wednesday, Sep. 15".
std::string ServeDateCaption(const Date& d);
// The allowed days over "S M T W T F S"; "" for "X".
std::string WeekDaysText(const std::string& days);
bool HasDateReminder(const std::string& days);

// Fills s.printing.reminders from dtbs.dat for the stages whose title is
// set. A damaged file is offered for repair (OK repairs the damaged lines
// and reads again); Cancel gives false.
bool FillReminders(ProgramState& s);

// The days to store from the editor's boxes: [1..7] weekdays, [8] same day.
std::string DaysFromBoxes(const std::array<bool, 9>& boxes);
// Save: line n of dtbs.dat replaced, crash-safe. False, nothing written,
// when the prefix holds a double quote (it would break the line).
bool SaveReminder(ProgramState& s, int stage, const std::string& days, const std::string& prefix);
inline constexpr const char* kQuoteRefused = "The reminder text cannot hold a double quote (\"). Please remove it.";

}  // namespace kvt
