#pragma once
// One entry put at the head of the history of many students: one pass over
// the records, the changed ones on disk in one crash-safe rewrite. A
// student whose new entry is older than the one below it is put back into
// date order in the same rewrite, or, when the history runs on into
// extension records, afterwards in one write of its records; a crash
// between leaves that entry at the head, neither lost nor doubled.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class StudentRecord;

struct HeadEntryWork {
  std::function<bool(const StudentRecord&)> picked;
  // Puts the entry on the record, which it changes without writing; false
  // when nothing was put.
  std::function<bool(ProgramState&, StudentRecord&)> put;
  std::function<void(std::uint32_t)> progress;  // may be empty
};

// The number of students given the entry. FileError when a write fails.
// The rewrite changes the file under the record screen, which then shows
// no student.
std::uint32_t PutAtHeads(ProgramState& s, const HeadEntryWork& work);

// The grade codes in use whose box is ticked, box i standing for the i-th
// code (the restart-marker and fresh-start windows' grade boxes).
std::string TickedGradeCodes(const std::string& codes, const std::vector<bool>& ticked);

// The head entry is dated before the next one, so the history needs a sort.
bool HeadOutOfOrder(const StudentRecord& r);

}  // namespace kvt
