#pragma once
// The frequent infractions report: the students with at least a minimum
// number of entries of the marked items in the date window and the chosen
// grades; its opposite list; and the hand-over of a list to the groups
// window by the export mark "<" in a free place of each FlagRegister.
// Every record 1 to j is read (a deleted record inside the file passed
// over, the first "Zyyy" placeholder ending it); the record buffer is
// never the scan's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/DateWindow.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

enum class FrequentFamily { Infractions, Minors, Directs };

inline constexpr char kExportMark = '<';
inline constexpr const char* kExportGroupItem = "< Data Analysis Export";
inline constexpr const char* kBadDateReason = "Invallid event date, corrupted data.";

// The item list: a mark place (blank), the code, then its text.
std::vector<std::string> FrequentItemLines(ProgramState& s, FrequentFamily family);
// The history kinds a family counts.
std::string FamilyKinds(FrequentFamily family);

struct FrequentOptions {
  FrequentFamily family = FrequentFamily::Infractions;
  std::string codes;  // the marked item codes
  long minimum = 1;
  std::string grades;
  DayWindow window;
};

struct FrequentRow {
  long count = 0;  // 0 on the opposite list
  std::string storedName;
  std::uint32_t recordNo = 0;
  std::string studentId;
};

// The count of one student; nullopt when an entry's day code is no date.
std::optional<long> FrequentCount(ProgramState& s, const StudentRecord& r, const FrequentOptions& o);

struct FrequentScan {
  std::vector<FrequentRow> rows;       // in student-file order
  std::uint32_t damagedRecord = 0;     // the student whose entry held no date; the scan stopped there
};
// Withdrawn ("W"), off-track ("O") and grades not chosen are not counted.
FrequentScan ScanFrequent(ProgramState& s, const FrequentOptions& o);

// The list line: the count right-aligned in 3 characters (0: four blanks),
// a blank, the name in comma form from character 5.
std::string FrequentLine(const FrequentRow& row);

// Every record of the file not on the list (all grades, withdrawn students
// included), worked out in memory: no record is written.
std::vector<FrequentRow> OppositeRows(ProgramState& s, const std::vector<FrequentRow>& listed);

// The first free place ("?") of a register; a place holding the slip-given
// mark or any flag is not free. npos when none is free.
std::size_t FreeFlagPlace(const std::string& flags);

struct MarkOutcome {
  bool written = false;                 // the marks are in the file (false: told why)
  std::size_t marked = 0;
  std::vector<std::string> noFreePlace;  // names (comma form) left unmarked
};
// "<" into the first free place of each listed student's FlagRegister, all
// records committed together; a student already marked keeps one mark.
// Data open for reading only is not marked (told).
MarkOutcome MarkForExport(ProgramState& s, const std::vector<FrequentRow>& rows);
// The notice for the students that could not be marked.
std::string NoFreePlaceNotice(const std::vector<std::string>& names);

struct FrequentPrintTexts {
  std::string gradeLine;   // "Frequent Infractions - ..."
  std::string minimumBox, from, to;
  std::vector<std::pair<char, std::string>> items;  // marked codes and texts
};
// The printed list; a student whose entry holds no date aborts it with
// "Printing Aborted." as its last line (the name returned in that case).
std::optional<std::string> PrintFrequentList(ProgramState& s, const FrequentOptions& o, const FrequentPrintTexts& texts);
// "Frequent Infractions - All Grades" or the chosen grades' words.
std::string FrequentGradeLine(ProgramState& s, const std::string& grades);

}  // namespace kvt
