#pragma once
// Marking a consequence served on the student in the record buffer: a
// served entry at the head of the history (and a fresh start above it when
// asked), the stage taken off the owed stages, the carried-over mark taken
// back. The record is written once, holding every new entry; the EVE
// requests follow.

#include <cstdint>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr const char* kServedNoConsequence = "Please highlight an item in the consequence list box";
inline constexpr const char* kServedBadDate = "Please enter a valid date.";
inline constexpr const char* kServedCaption = "Mark Consequence Served";

// The list's item i stands for the (i + 1)-th of these.
inline constexpr const char* kServedCodes = "1234567ABCDEFGHI";

// The seven stages (ConsequenceTable rows 1 to 7), then the further
// consequences A, B, ... (rows 8 on) up to the first without a name.
std::vector<std::string> ServedConsequenceList(const ProgramState& s);

struct ServedChoice {
  int position = -1;  // the highlighted item, -1 for none
  std::string date;   // the date box
  bool freshStart = false;
};

enum class ServedEnd {
  Recorded,
  NoConsequence,  // kServedNoConsequence
  BadDate,        // kServedBadDate
  NoRoom,         // extend.dat cannot take the history's oldest entries
};

struct ServedResult {
  ServedEnd end = ServedEnd::Recorded;
  std::vector<std::string> entries;  // written, oldest first
};

// The served entry "So1" + code + ".-" + day.
std::string ServedEntryText(char code, const std::string& dayCode);

// The change to the record alone: owed stage, served entry, credit mark
// and owed bit, the fresh start. False when the history could not grow
// (nothing added). The record is not written: its owner writes it.
bool ApplyServed(ProgramState& s, StudentRecord& record, char code, const std::string& dayCode, bool freshStart);

// Checks the choice, changes the record screen's student and writes it
// once, posts the EVE requests (Editors and Contributors) and re-sorts a
// back-dated history. File errors go to the caller; a write that failed
// leaves the record on file as it was.
ServedResult MarkConsequenceServed(ProgramState& s, const ServedChoice& choice);

}  // namespace kvt
