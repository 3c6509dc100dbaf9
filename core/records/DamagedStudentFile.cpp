#include "core/records/DamagedStudentFile.h"

#include <algorithm>

#include "core/records/WeekdaySets.h"
#include "core/lookup/NameOrder.h"
#include "core/records/LostRecords.h"
#include "data/StudentRecord.h"
#include "core/services/DatedCopy.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/services/Text.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kStudentFile = "maindata.dat";

// The students of a copy of the student file; nothing when it is not whole.
// Read at once: a record at a time costs a system call a student.
std::optional<std::uint32_t> StudentsOfCopy(ProgramState& s, const std::string& path) {
  if (!s.fs.FileExists(path)) return std::nullopt;
  const std::uintmax_t length = s.fs.FileLen(path);
  if (length == 0 || length % StudentRecord::kLength != 0) return std::nullopt;
  return StudentsBeforeEndMarker(ReadAll(s.fs, path));
}

struct WholeCopy {
  std::string studentFile;
  std::string extendFile;  // "" for the rescue copy, which keeps none
  std::uint32_t students = 0;
  FileTime made;
};

// The newest copy of the student file that is whole.
std::optional<WholeCopy> NewestWholeCopy(ProgramState& s) {
  std::vector<WholeCopy> copies{{kRescueCopyFile, "", 0, {}}};
  for (const BackUpSet& set : ListBackUpSets(s.fs)) copies.push_back({set.File(kSetStudentFile), set.File(kSetExtendFile), 0, {}});
  std::optional<WholeCopy> newest;
  for (WholeCopy& c : copies) {
    c.students = StudentsOfCopy(s, c.studentFile).value_or(0);
    if (c.students == 0) continue;
    if (!c.extendFile.empty() && !s.fs.FileExists(c.extendFile)) continue;
    c.made = s.fs.FileDateTime(c.studentFile);
    if (!newest || c.made > newest->made) newest = c;
  }
  return newest;
}

// The copy, whole records only, in place of the student file; a set's
// extension file first, so a cut leaves the student file damaged still
// and the next start offers the same again.
void PutCopyInPlace(ProgramState& s, const WholeCopy& copy) {
  if (!copy.extendFile.empty()) ReplaceFile(s.fs, "extend.dat", ReadAll(s.fs, copy.extendFile));
  std::string bytes = ReadAll(s.fs, copy.studentFile);
  bytes.resize(bytes.size() / StudentRecord::kLength * StudentRecord::kLength);
  ReplaceFile(s.fs, kStudentFile, bytes);
  WriteMasterLog(s, "maindata.dat was replaced by the copy " + copy.studentFile +
                        (copy.extendFile.empty() ? "" : ", extend.dat by " + copy.extendFile));
}

// A name no station writes: a control byte (a NUL-filled record is only
// empty).
bool UnreadableName(std::string_view name) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 1 && byte < 32) || byte == 127) return true;
  }
  return false;
}

// The first records up to the end marker, most of those holding anything
// named with control bytes. Only these few are read: a start reads the
// whole file once, later.
bool HoldsNoStudentRecords(ProgramState& s) {
  constexpr std::uint32_t kLooked = 8;
  RecordFile file(s.fs, kStudentFile, StudentRecord::kLength);
  const std::uint32_t count = std::min(file.RecordCount(), kLooked);
  std::uint32_t unreadable = 0, named = 0;
  for (std::uint32_t k = 1; k <= count; ++k) {
    const std::string record = file.Read(k);
    const std::string_view name = FieldView(record, StudentField::Name);
    if (IsEndMarkerName(name)) break;
    if (name.find_first_not_of('\0') == std::string_view::npos) continue;
    ++named;
    if (UnreadableName(name)) ++unreadable;
  }
  return unreadable > 0 && 2 * unreadable > named;
}

}  // namespace

StudentFileDamage FindStudentFileDamage(ProgramState& s) {
  StudentFileDamage damage;
  if (!s.fs.FileExists(kStudentFile)) {
    damage.missing = true;
    return damage;
  }
  if (HoldsNoStudentRecords(s)) {
    damage.unreadable = true;
    return damage;
  }
  const std::uintmax_t length = s.fs.FileLen(kStudentFile);
  if (length % StudentRecord::kLength != 0) {
    damage.cutAtRecord = static_cast<std::uint32_t>(length / StudentRecord::kLength + 1);
  }
  return damage;
}

std::optional<std::uint32_t> StudentsBeforeEndMarker(std::string_view records) {
  if (records.empty() || records.size() % StudentRecord::kLength != 0) return std::nullopt;
  std::uint32_t students = 0;
  for (std::size_t at = 0; at < records.size(); at += StudentRecord::kLength) {
    const std::string_view name = FieldView(records.substr(at, StudentRecord::kLength), StudentField::Name);
    if (IsEndMarkerName(name)) return students;
    if (static_cast<unsigned char>(name.front()) > 32) ++students;
  }
  return std::nullopt;  // no end marker: cut on a record boundary
}

bool StudentFileWhole(ProgramState& s) { return StudentsOfCopy(s, kStudentFile).has_value(); }

std::string StudentFileDamageText(ProgramState& s, const StudentFileDamage& damage) {
  const std::string where = "maindata.dat in " + s.fs.CurDir();
  if (damage.missing) return where + " is missing.";
  if (damage.unreadable) return where + " is damaged: its records cannot be read as students.";
  return where + " is cut short at record" + Str(*damage.cutAtRecord) +
         ": that student and any after it cannot be read.";
}

void HandleStudentFileDamage(ProgramState& s) {
  const StudentFileDamage damage = FindStudentFileDamage(s);
  if (!damage.Any()) return;
  std::string text = StudentFileDamageText(s, damage);
  if (!damage.missing) {
    try {
      text += " The damaged file was kept as " + KeepDatedCopy(s, kStudentFile) + ".";
    } catch (const FileError& e) {
      text += std::string(" No copy of the damaged file could be kept (") + e.what() + ").";
    }
  }
  WriteMasterLog(s, text);
  Trace(s, text);
  const std::optional<WholeCopy> copy = NewestWholeCopy(s);
  if (copy) {
    const std::string offer = text + " The newest whole copy, " + copy->studentFile + ", holds" + Str(copy->students) +
                              " students. Would you like to use it in place of maindata.dat?";
    if (AskYes(s, offer, "Dr. KVT")) {
      PutCopyInPlace(s, *copy);
      return;
    }
  }
  if (AskYes(s, text + " Would you like to try backed up data?", "Dr. KVT")) {
    OpenWindow(s, s.ports.maintenance.showRollBack);
    Tell(s, "Please Relaunch your program.");
    EndProgram(text);
  }
  if (damage.missing || damage.unreadable) {
    const std::string newest = copy ? " (the newest whole copy is " + copy->studentFile + ")" : "";
    Tell(s, text + " Nothing was written. Copy the student file back into this folder" + newest +
                ", or restore a back-up, and start the program again.");
    EndProgram(text);
  }
}

}  // namespace kvt
