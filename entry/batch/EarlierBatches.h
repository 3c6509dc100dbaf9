#pragma once
// The station's own batches of the last days ("Previous Entries"): one
// label a file of "Entered Infractions", "mm-dd hh:mm AM", newest first by
// the file name's day code and time (labels sort wrongly as text: "02:35
// PM" below "10:20 AM", day-first dates, the turn of the year). Each label
// keeps its file, so a second batch of one minute ("-2") opens as itself.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

struct EarlierBatch {
  std::string label;
  std::string file;  // the path under "Entered Infractions"
};

// "mm-dd hh:mm AM" of a batch file name (day code, hhmm, ".txt" or
// "-n.txt"); the hour past 12 shown less 12. Nothing for a name of
// another form.
std::optional<std::string> EarlierBatchLabel(ProgramState& s, const std::string& fileName);

// Every batch file of "Entered Infractions", newest first.
std::vector<EarlierBatch> ListEarlierBatches(ProgramState& s);

}  // namespace kvt
