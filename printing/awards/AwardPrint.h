#pragma once
// Award slips on the printer: five a page, the batch chosen from the
// student file by grade (or track), level and an imported list, and the
// test page of the first five students.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/awards/AwardSettings.h"

namespace kvt {

struct ProgramState;
class Printer;
struct StudentOnFile;

// The first "][tdm" of a text replaced by the demerit total.
std::string WithDemeritTotal(const std::string& text, long total);

// What a run prints on each slip besides the student.
struct AwardRun {
  AwardSettings settings;
  std::string slipDate;
  bool ignoreRestarts = false;
};

// A print run begins: top margin, the slip font, at the top of the page.
void StartAwardRun(ProgramState& s, Printer& p);
// The student's slip as slot 1 to 5 of the page; the line under it. The
// level it shows may change the record's marks: it is written then.
void PrintAwardSlip(ProgramState& s, Printer& p, const AwardRun& run, int slot, StudentOnFile& student);

struct AwardBatchChoice {
  std::string grades;   // the grade codes of the checked grade boxes
  std::vector<std::string> trackKeys;  // the staff keys of checked track boxes
  std::optional<std::vector<std::string>> importedIds;  // Export.txt, when used
};
// The batch list: "<staff code> <1000 + record>" for each student taken,
// sorted without regard to case; one pass over the students, each taken
// student's standing refreshed first.
std::vector<std::string> AwardBatchEntries(ProgramState& s, const AwardRun& run, const AwardBatchChoice& choice);
// The record number of a batch entry.
std::uint32_t AwardEntryRecord(const std::string& entry);
// The batch printed in entry order; documents cut as PlaceAwardSlips says.
// progress: called with the slips done.
// False when it did not print (core/services/PrintJob.h).
bool PrintAwardBatch(ProgramState& s, const AwardRun& run, const std::vector<std::string>& entries,
                     const std::function<void(std::size_t)>& progress = nullptr);
// The first five students of the file on one page.
// False when it did not print (core/services/PrintJob.h).
bool PrintAwardTestPage(ProgramState& s, const AwardRun& run);

}  // namespace kvt
