#pragma once
// The three printouts of the direct assignments report, from what its scan
// counted: the detailed table (landscape, a line an item given, a column a
// consequence, then the legend), the one-page summary, and the frequent
// flyers in up to three columns a page. A detailed table longer than a page
// goes on with its heading again, each page with its footer.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/admin/AdminTally.h"

namespace kvt {

struct ProgramState;

struct AdminPrintTexts {
  std::string school;
  std::string period;                                 // PeriodTextOf the window's caption
  std::array<std::string, kConsequenceKinds> consequences;  // "  " + the title, as the window shows them
  std::string studentsLabel = " different students received";
  std::string assignmentsLabel = " direct assignments";
};

// "Direct Assignments - <school>" or "... - from: <from> to: <to>", then the
// grades when not all are chosen.
std::string AdminCaptionOf(const ProgramState& s, bool wholeYear, const std::string& from, const std::string& to,
                           const std::string& grades);
// The caption from its first "from:" on; "Printed on <dt>" when it has none.
std::string PeriodTextOf(const std::string& caption, const std::string& dt);

// The item text 30 characters wide: right-aligned, or its first 27 and "...".
std::string ItemField(const std::string& text);
// Blanks cut at both ends; longer than length: its first length - 3 and "...".
std::string FitToLength(const std::string& text, std::size_t length);
// The detailed table's lines: the consequence heads, one line an item given
// (in the order of rows) and the totals line.
std::string DetailedHeadLine();
std::string DetailedItemLine(const AdminTally& tally, const AdminItemRow& row);
std::string DetailedTotalsLine(const AdminTally& tally);

// Lines a column of the frequent flyers: 45 for up to 40 students (one
// column), half of them for up to 90, else a third, never more than 45.
std::size_t FlyerColumnLength(std::size_t students);

// False when it did not print (core/services/PrintJob.h).
bool PrintAdminDetailed(ProgramState& s, const AdminTally& tally, const AdminPrintTexts& texts);
// False when it did not print (core/services/PrintJob.h).
bool PrintAdminSummary(ProgramState& s, const AdminTally& tally, const AdminPrintTexts& texts);
// False when it did not print (core/services/PrintJob.h).
bool PrintFrequentFlyers(ProgramState& s, const AdminTally& tally, const AdminPrintTexts& texts);

}  // namespace kvt
