#pragma once
// The consequence count: how often each stage of the ladder was reached by
// infraction entries in the date window and the chosen grades, and how
// those consequences spread over the students (never, once, twice, three
// times, four and more). Row 7 is the once-only row ("!" entries), counted
// only while the site keeps DoOnce.dat.

#include <array>
#include <functional>
#include <string>

#include "analysis/DateWindow.h"

namespace kvt {

struct ProgramState;

inline constexpr int kConsequenceRows = 8;
inline constexpr int kDoOnceRow = 7;
inline constexpr const char* kDoOnceCaption = "'Do Once' Consequence";
// The columns after the title, and the legend below the table.
inline constexpr const char* kCountHeadings[] = {"C", "Ky", "Kn", "1", "2", "3", "4+"};
inline constexpr const char* kLegendKeys[] = {"C =", "Ky =", "Kn =", "1 =", "2 =", "3 =", "4+ ="};
inline constexpr const char* kLegendTexts[] = {"Number of consequences assigned",
                                               "Number of different kids assigned this consequence",
                                               "Number of kids never assigned this consequence",
                                               "Number of Kids assigned this consequence only once",
                                               "Number of kids assigned this consequence twice",
                                               "Number of kids assigned this consequence three times",
                                               "Number of kids assigned this consequence 4 or more times"};

struct ConsequenceRow {
  bool active = false;
  long c = 0;   // consequences assigned
  long ky = 0;  // students with at least one
  std::array<long, 5> byStudents{};  // students with none, one, two, three, four or more
};

struct ConsequenceCounts {
  std::array<ConsequenceRow, kConsequenceRows> rows;
  long stageTotal = 0;  // C of rows 0 to 6
};

// The step character a row counts: "1" to "7", "!" for the once-only row.
char RowStep(int row);
// DoOnce.dat where the site editor keeps it: the shared folder, or the
// data folder of a station that works alone.
bool DoOnceKept(ProgramState& s);

// Rows 0 to 6 are active when their stage has a title. Every record 1 to j
// of the chosen grades (withdrawn students too; deleted records, "#" and
// "^" not), up to the first "Zyyy" placeholder, read by number: the
// record buffer is never touched.
ConsequenceCounts CountConsequences(ProgramState& s, const std::string& grades, const DayWindow& window,
                                    bool doOnce);

// The caption of a row: the title, or its shortest prefix with "..." that
// is wider than 95% of the label (measured by width).
std::string FittedTitle(const std::string& title, double labelWidth,
                        const std::function<double(const std::string&)>& width);

struct ConsequencePrintTexts {
  std::string from, to;
  std::vector<std::string> gradeCaptions;  // of the checked boxes
  std::array<std::string, kConsequenceRows> captions;  // as the window shows them
};

// Print Table: the table as the window shows it, to the first row not
// shown; then "Your report has been sent to the printer.".
// False when it did not print (core/services/PrintJob.h).
bool PrintConsequenceTable(ProgramState& s, const ConsequenceCounts& counts, const ConsequencePrintTexts& texts);

}  // namespace kvt
