#include "core/records/DamagedStudentFile.h"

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
#include "state/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kStudentFile = "maindata.dat";

std::uint32_t RescueStudents(ProgramState& s) {
  if (!s.fs.FileExists(kRescueCopyFile)) return 0;
  RecordFile copy(s.fs, kRescueCopyFile, StudentRecord::kLength);
  std::uint32_t students = 0;
  for (std::uint32_t k = 1; k <= copy.RecordCount(); ++k) {
    const StudentRecord r(copy.Read(k));
    if (r.IsEndMarker()) break;
    if (static_cast<unsigned char>(r.Name().front()) > 32) ++students;
  }
  return students;
}

// The rescue copy, whole records only, in place of the student file.
void PutRescueCopyInPlace(ProgramState& s) {
  std::string bytes = ReadAll(s.fs, kRescueCopyFile);
  bytes.resize(bytes.size() / StudentRecord::kLength * StudentRecord::kLength);
  ReplaceFile(s.fs, kStudentFile, bytes);
  WriteMasterLog(s, "maindata.dat was replaced by the rescue copy safeNet.bkp");
}

}  // namespace

StudentFileDamage FindStudentFileDamage(ProgramState& s) {
  StudentFileDamage damage;
  if (!s.fs.FileExists(kStudentFile)) {
    damage.missing = true;
    return damage;
  }
  const std::uintmax_t length = s.fs.FileLen(kStudentFile);
  if (length % StudentRecord::kLength != 0) {
    damage.cutAtRecord = static_cast<std::uint32_t>(length / StudentRecord::kLength + 1);
  }
  return damage;
}

std::string StudentFileDamageText(ProgramState& s, const StudentFileDamage& damage) {
  const std::string where = "maindata.dat in " + s.fs.CurDir();
  if (damage.missing) return where + " is missing.";
  return where + " is cut short at record" + Str(*damage.cutAtRecord) +
         ": that student and any after it cannot be read.";
}

void HandleStudentFileDamage(ProgramState& s) {
  const StudentFileDamage damage = FindStudentFileDamage(s);
  if (!damage.Any()) return;
  std::string text = StudentFileDamageText(s, damage);
  if (damage.cutAtRecord) {
    try {
      text += " The damaged file was kept as " + KeepDatedCopy(s, kStudentFile) + ".";
    } catch (const FileError& e) {
      text += std::string(" No copy of the damaged file could be kept (") + e.what() + ").";
    }
  }
  WriteMasterLog(s, text);
  Trace(s, text);
  if (const std::uint32_t students = RescueStudents(s); students > 0) {
    const std::string offer = text + " The rescue copy safeNet.bkp holds" + Str(students) +
                              " students. Would you like to use it in place of maindata.dat?";
    if (AskYes(s, offer, "Dr. KVT")) {
      PutRescueCopyInPlace(s);
      return;
    }
  }
  if (AskYes(s, text + " Would you like to try backed up data?", "Dr. KVT")) {
    OpenWindow(s, s.ports.maintenance.showRollBack);
    Tell(s, "Please Relaunch your program.");
    EndProgram(text);
  }
  if (damage.missing) {
    Tell(s, text + " Nothing was written. Copy the student file back into this folder, or restore a back-up, "
                       "and start the program again.");
    EndProgram(text);
  }
}

}  // namespace kvt
