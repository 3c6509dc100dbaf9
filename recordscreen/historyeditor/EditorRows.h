#pragma once
// The rows of the history editor: every entry of the student's chain,
// deleted ones included, decoded into the eleven columns of its grid, and
// the event (a dated row with the undated extra-code rows below it) a row
// belongs to.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/HistoryEntry.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr int kEditorColumns = 11;
inline constexpr int kEditorMinimumRows = 20;  // the heading row included
// The columns a program reads back.
inline constexpr int kColNumber = 0, kColDate = 1, kColStaff = 2, kColType = 3, kColCons = 4, kColCode = 5,
                     kColDescription = 6, kColPoints = 7, kColTime = 8, kColLocation = 9, kColKey = 10;

// Each live kind letter followed by its deleted partner.
inline constexpr std::string_view kDeletedPairs = "AWFwDXMxTYmySZCzBVRv";

// The partner of a kind letter (live to deleted, deleted to live);
// nothing for a letter the pair table lacks (a damaged entry).
std::optional<char> PartnerKind(char kind);
bool IsDeletedKind(char kind);
// The letter shown: a deleted letter's live partner, any other as it is.
char LiveKind(char kind);

struct EditorRow {
  HistoryEntry entry;                              // as stored
  std::array<std::string, kEditorColumns> cells;   // columns 0 to 10
  bool Secondary() const { return cells[kColDate].empty(); }
};

// The student's time-and-location file, when it takes part: the ID (a
// usable file name) is not empty and the file exists. Empty otherwise.
std::string EditorTnLPath(ProgramState& s, const StudentRecord& record);

// One entry decoded as row n (its columns 0 to 7 and 10).
EditorRow DecodeEditorEntry(ProgramState& s, const HistoryEntry& entry, int n);

// fillGrid's rows: the whole chain through the one chain walker, ending at
// a free or blank slot; the time and location of each row from the
// student's time-and-location lines (the first line whose first 8
// characters are the row's column 10).
std::vector<EditorRow> EditorRowsOf(ProgramState& s, const StudentRecord& record);

// The event holding grid row `row` (1-based; rows past the list are empty).
struct EventSpan {
  int mainRow = 0;  // 0: the row holds no entry
  int lastRow = 0;
};
EventSpan EventOfRow(const std::vector<EditorRow>& rows, int row);

}  // namespace kvt
