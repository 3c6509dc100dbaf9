#pragma once
// Rolling the five data files back to a weekday set, and undoing it. Each
// writes every new file under a work name and moves the lot into place
// through the data set's journal (SetInPlace.h), which the next opening
// finishes: a cut leaves all five files old or all five new. The .old
// copies of the day's first roll-back and its marker go in the same move.

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

struct DataRollBack {
  std::string set;          // "3-Wednesday"
  bool supportOnly = false;  // kvt.dat and site.dat only from the set
  std::string caption;      // the button's: "Roll Back to: Wednesday ..."
  std::string question;     // as asked, for the master log
};

// The text of a refusal when a file the roll-back reads is missing;
// nothing when it can go ahead.
std::optional<std::string> MissingRollBackSource(ProgramState& s, const DataRollBack& r);

// Closes the data files and writes the roll-back (FileError when a write
// fails: nothing moved, or the journal left for the opening). The caller
// reopens with ReopenAfterRollBack.
void RollBackData(ProgramState& s, const DataRollBack& r);

// The .old copies an undo needs that are not there (none: it may go ahead).
std::string MissingOldCopies(ProgramState& s);

// Closes the data files and puts the .old copies back (FileError as above);
// then the marker goes. markerDate and undoCaption are for the log.
void UndoRollBack(ProgramState& s, const std::string& markerDate, const std::string& undoCaption);

// The settings and the data files read again, as a start reads them:
// kvt.dat with the files' opening, then site.dat (the staff table comes
// with the opening).
void ReopenAfterRollBack(ProgramState& s);

}  // namespace kvt
