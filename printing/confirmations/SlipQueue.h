#pragma once
// The confirmation-slip queue as the manager reviews it: every line of
// every queue file as one slip, in the order that groups the slips by
// consequence, then student, state and day; pages of ten slips of one
// consequence; and the rewrites of the files (a slip's state, a staff
// name's spelling). The files are shared by every station, so each rewrite
// reads the file as it is now and changes only the lines it means.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

struct QueuedSlip {
  char consequence = ' ';  // the line's 9th character
  std::string student;     // Last, First
  char state = ' ';        // "1" print, "3" printed, "0" clear, "2" postpone
  std::string dayCode;     // the entry's day (characters 7-8)
  std::string timesPrinted, consequenceName, dateText, infraction, staff;
  std::string entryCode;  // characters 1-8: which line of the file it is
  std::string fileName;   // in the confirmations folder
  std::string orderKey;   // the text the queue sorts on
};

// One line of a queue file as a slip of this student (Last, First).
QueuedSlip SlipOfLine(const std::string& line, const std::string& student, const std::string& fileName);
// The slips in queue order: case-insensitive, equal keys as given.
void SortSlips(std::vector<QueuedSlip>& slips);
// A slip's state changed, its order key with it.
void SetSlipState(QueuedSlip& slip, char state);

// The queue files of the folder (every "*.txt" but WhoIsWho.txt).
std::vector<std::string> QueueFileNames(const ProgramState& s);
// Every line of every queue file whose student is in the student file, in
// queue order, read in one pass over the students. A file naming no
// student is deleted only when mayDelete (this station knows every
// student); elsewhere it is passed over.
std::vector<QueuedSlip> LoadSlipQueue(ProgramState& s, bool mayDelete);

inline constexpr std::size_t kSlipRows = 10;

// The slips a page shows: from `first`, those of first's consequence, at
// most ten. more: the consequence goes on after the tenth; last: the last
// slip of the queue is on the page.
struct SlipPage {
  std::size_t first = 0;
  std::size_t rows = 0;
  int base = 1;  // the number shown on the first row
  bool more = false;
  bool last = false;
};
SlipPage PageFrom(const std::vector<QueuedSlip>& slips, std::size_t first, int base);
// Where Next goes from a page: the same consequence's next ten after a page
// with more, else the next consequence's first page.
SlipPage NextPage(const std::vector<QueuedSlip>& slips, const SlipPage& page);
// The first slip of a consequence; nullopt when none is queued.
std::optional<std::size_t> FirstOfConsequence(const std::vector<QueuedSlip>& slips, char consequence);

// What the user chose in one row; nullopt leaves the slip as it stands.
struct SlipChoice {
  std::string fileName;
  std::string entryCode;
  std::optional<char> state;
};
// The lines with the chosen state at place 10 on the lines of the entry.
std::vector<std::string> LinesWithState(const std::vector<std::string>& lines, const std::string& entryCode,
                                        char state);
// Tag4Clear removed, then each chosen row's file rewritten crash-safe from
// its lines as they are now; a file gone meanwhile stays gone.
void SaveSlipChoices(ProgramState& s, const std::vector<SlipChoice>& choices);

// The lines with every staff field that is this spelling (blanks at the
// ends and letter case aside) replaced whole by the new one; with an entry
// code only the lines of that entry.
std::vector<std::string> RespelledLines(const std::vector<std::string>& lines, const std::string& current,
                                        const std::string& replacement, const std::optional<std::string>& entryCode);
// The respelling in the queue files: every file (allSlips) or only the
// slip's own line. allSlips also makes the spelling the one later slips of
// that staff member take (the VerboseStaff file of the entry's staff key).
void RespellStaff(ProgramState& s, const QueuedSlip& slip, const std::string& replacement, bool allSlips);

// The infraction text fitted to a column: cut before the first length at
// which it with "..." is wider than width less 100 twips.
template <class Measure>
std::string FittedText(const std::string& text, int width, Measure widthOf) {
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (widthOf(text.substr(0, i) + "...") > width - 100) {
      if (i < text.size()) return text.substr(0, i - 1) + "...";
      break;
    }
  }
  return text;
}

}  // namespace kvt
