/*
 * Brings rescued students from the shared folder into the Publisher's student file. TakeSosFiles
 * first settles whether calls to other stations are still open, and only then hands each SOS file
 * to TakeOne. TakeOne reads the file, has Judge decide its fate, appends the student if the ID is
 * lacking, and removes the file last. One failed record write ends the pass, so later files stay
 * for another one.
 */
#include "sharing/rescue/SosIntake.h"

#include "core/lookup/StationName.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/DataLog.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentIds.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/requests/RequestPass.h"
#include "sharing/rescue/SosFile.h"
#include "sharing/stations/StationMarkers.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kHoldMarker = "hold.sos";

void KillEach(ProgramState& s, const std::string& pattern) {
  const std::string share = s.core.sharing.SharedFolder();
  for (const std::string& name : s.fs.List(share + pattern)) {
    try {
      s.fs.Kill(share + name);
    } catch (const FileError&) {
      // Gone meanwhile, or taken at the next pass.
    }
  }
}

// Drop deletes the file for good, while Wait leaves it in the folder to be judged again at the
// next pass.
enum class Verdict { Take, Drop, Wait };

struct Judged {
  Verdict verdict = Verdict::Drop;
  std::string why;
  SosFile sos;
};

Judged Judge(ProgramState& s, const std::string& name, const std::string& bytes) {
  const std::optional<SosFile> sos = ParseSosFile(bytes);
  if (!sos) return {Verdict::Drop, "it is not two whole records signed by a station", {}};
  if (!IsValidStationName(sos->station)) return {Verdict::Drop, "it names no station", {}};
  const std::string id = RTrim(sos->record.StudentID());
  // The ID must match the file's name: a file named 123.sos whose record carries ID 124 is
  // dropped, so nothing is appended under an ID the name did not announce.
  if (!StudentIdPathComponent(id) || !NamesEqual(id, SosFileId(name)))
    return {Verdict::Drop, "its ID \"" + id + "\" is not the one of its name", {}};
  if (Trim(sos->record.Name()).empty() || Contains(sos->record.Name(), "zzz") || sos->record.IsPlaceholder())
    return {Verdict::Drop, "it holds no student", {}};
  // Tested last, so a file waits for its station only when its contents have already passed; a bad
  // one is dropped whether or not the station is signed on.
  if (!MarkerExists(s, sos->station, MarkerKind::Active) && !MarkerExists(s, sos->station, MarkerKind::Tickle))
    return {Verdict::Wait, sos->station + " is not signed on", {}};
  return {Verdict::Take, "", *sos};
}

// One SOS file; false after a failed write of the records.
bool TakeOne(ProgramState& s, const std::string& name, bool& taken) {
  const std::string path = s.core.sharing.SharedFolder() + name;
  const std::optional<std::string> bytes = ReadPostedFile(s, path);
  // Nothing could be read, so the file is left in place and the pass goes on with the next one.
  if (!bytes) return true;
  Judged judged = Judge(s, name, *bytes);
  if (judged.verdict == Verdict::Wait) {
    LogRequestEvent(s, "SOS file " + name + " waits: " + judged.why);
    return true;
  }
  if (judged.verdict == Verdict::Drop) {
    LogRequestEvent(s, "SOS file " + name + " refused: " + judged.why);
  } else {
    // Set before the ID is looked up, so a file whose student is already on file also makes the
    // pass end as Taken.
    taken = true;
  }
  if (judged.verdict == Verdict::Take && StudentWithId(s, RTrim(judged.sos.record.StudentID())) == 0) {
    StudentRecord record = judged.sos.record;
    record.SetChangeMark('W');  // on the Publisher's file the change is applied
    StudentRecord marker = record;
    marker.SetName(kEndMarkerName);
    // With StudentCount 40 the student goes to record 41 and the end marker to 42; the count then
    // becomes 41, which leaves the marker just behind the last student.
    const std::uint32_t j = s.core.StudentCount;
    try {
      WriteRecordsTogether(s, {{false, j + 1, record.Bytes()}, {false, j + 2, marker.Bytes()}});
    } catch (const FileError& e) {
      const std::string text = FileErrorMessage(s, e) + " A rescued student waits until KVT is started again.";
      WriteMasterLog(s, text);
      Tell(s, text, ui::MsgIcon::Exclamation, "KVT Networking");
      return false;
    }
    // Raised only after the write succeeded, so a failed write leaves the count at the old last
    // student.
    s.core.StudentCount = j + 1;
    s.core.CheckOrderPending = true;
    WriteDataLog(s, record.Name() + "recovered in DDRS");
  }
  try {
    s.fs.Kill(path);
  } catch (const FileError&) {
    // The next pass finds the student on file and drops it.
  }
  return true;
}

}  // namespace

SosIntakeEnd TakeSosFiles(ProgramState& s) {
  const std::string share = s.core.sharing.SharedFolder();
  if (share.empty()) return SosIntakeEnd::Nothing;
  try {
    if (s.fs.FileExists(share + "ddrs.off")) KillEach(s, std::string("*") + kSosExtension);
    // A hold marker means an earlier pass already waited. The calls it waited for are cleared
    // here, so a station that never answers cannot block the intake forever; a call still listed
    // below starts another wait.
    if (s.fs.FileExists(kHoldMarker)) {
      s.fs.Kill(kHoldMarker);
      KillEach(s, "*.pgg");
    }
    if (!s.fs.List(share + "*.pgg").empty()) {
      ReplaceFile(s.fs, kHoldMarker, "");
      return SosIntakeEnd::Waiting;
    }
  } catch (const FileError& e) {
    LogRequestEvent(s, "the SOS files wait: " + FileErrorMessage(s, e));
    return SosIntakeEnd::Nothing;
  }
  // With no students loaded nothing is appended, and the SOS files stay where they are.
  if (s.core.StudentCount == 0) return SosIntakeEnd::Nothing;
  KillEach(s, "*.s0s");
  bool taken = false;
  for (const std::string& name : s.fs.List(share + "*" + kSosExtension)) {
    Trace(s, "SOS file=" + name);
    if (!TakeOne(s, name, taken)) return SosIntakeEnd::WriteFailed;
  }
  return taken ? SosIntakeEnd::Taken : SosIntakeEnd::Nothing;
}

}  // namespace kvt
