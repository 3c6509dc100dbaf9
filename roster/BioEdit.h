#pragma once
// "OK" of the biographical editor: every box checked against the kept
// record first (a refusal writes and posts nothing), then the record and
// its exceptions.tmp lines written as one, the student's files renamed
// for a new ID, and last the requests the Publisher needs, each naming
// the student as the Publisher knows it at that point.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/StudentRecord.h"
#include "roster/StudentBoxes.h"

namespace kvt {

struct ProgramState;

// What the editor showed at load, for the boxes that are compared with it.
struct BioShown {
  std::string name;  // first name first
};
BioShown BioShownOf(const StudentRecord& record);
// The boxes as the editor fills them at load.
StudentBoxes BioBoxesOf(ProgramState& s, const StudentRecord& record);

enum class BioTell { Warning, MessageBox };

struct BioRefusal {
  StudentBox box = StudentBox::Name;
  std::string message;
  BioTell tell = BioTell::Warning;
};

struct BioEdit {
  StudentRecord before, after;
  std::vector<std::pair<char, std::string>> changes;  // BIO letters n p r a g e d, in order, with values
  bool flagsChanged = false;
  std::string oldId, newId;  // trimmed; differ when the ID changes
  bool nameChanged = false;
  bool Changed() const { return !changes.empty() || flagsChanged || oldId != newId; }
  bool IdChanged() const { return oldId != newId; }
};

// The plan, or the first refusal (name, staff, grade, ethnic code, date,
// an empty ID, an ID that names no file, an ID another student has).
std::variant<BioEdit, BioRefusal> PlanBioEdit(ProgramState& s, const StudentRecord& kept, std::uint32_t keptNo,
                                              const StudentBoxes& boxes);

enum class BioSaveEnd {
  Saved,
  FilesLeft,  // saved, but the old ID's files could not be renamed now
  ConfirmationExists,
  NotesExist,
  BadId,
};

// Carries the plan out on record keptNo: the new ID's targets looked at
// first; the record, its exceptions.tmp lines and the marker of the
// renames written as one; then the renames and the requests. mergeNotes:
// the user allowed the new ID's existing note folder to take this
// student's notes. FileError when the write fails: nothing renamed,
// nothing posted.
BioSaveEnd SaveBioEdit(ProgramState& s, std::uint32_t keptNo, const BioEdit& edit, bool mergeNotes);

inline constexpr const char* kUsedIdStart = "Please choose another student ID number, this one is used by ";

}  // namespace kvt
