#include "core/records/StudentFileOrder.h"

#include <string>

#include "core/records/DataLog.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/NameOrder.h"
#include "core/records/StudentFileRebuild.h"
#include "core/records/StudentRecord.h"
#include "core/settings/TestBench.h"
#include "core/services/Text.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/RecordImage.h"
#include "state/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "core/services/StartUpTrace.h"
#include "core/windows/WaitWindow.h"

namespace kvt {
namespace {

unsigned char FirstCode(const StudentRecord& r) { return static_cast<unsigned char>(r.Bytes().front()); }

// A control character where the name begins: the record is deleted.
void DeleteIfDamaged(ProgramState& s, RecordImage& file, StudentRecord& r, std::uint32_t recNo) {
  if (FirstCode(r) >= 32) return;
  r.SetName(kEndMarkerName);
  file.Write(recNo, r.Bytes());
  if (s.core.registers.j > 0) --s.core.registers.j;
}

[[noreturn]] void StopOnCorruptedName(ProgramState& s) {
  const std::string text = "Fatal Error reading data. Please call " + s.install.supportPhone + " for assistance.";
  Tell(s, text, ui::MsgIcon::Exclamation, "Corrupted Data !!!!");
  EndProgram(text);
}

void Swap(RecordImage& file, std::uint32_t at, const StudentRecord& a, std::uint32_t other,
          const StudentRecord& b) {
  file.Write(at, b.Bytes());
  file.Write(other, a.Bytes());
}

bool IsPendingMark(char mark) { return mark == 'R' || mark == 'C' || mark == 'E'; }

// The student current before a pass, to find again afterwards.
struct HeldStudent {
  std::uint32_t recordNo = 0;
  std::string name, id;
};

void FindHeldStudent(ProgramState& s, const HeldStudent& held) {
  s.core.CurrentRecordNo = 0;
  if (held.recordNo == 0) return;
  auto same = [&](const StudentRecord& r) { return r.Name() == held.name && r.StudentID() == held.id; };
  StudentRecord r(s.core.studentFile.Read(held.recordNo));
  if (same(r)) {
    s.core.CurrentRecord = r;
    s.core.CurrentRecordNo = held.recordNo;
    return;
  }
  for (std::uint32_t k = 1; k <= s.core.registers.j; ++k) {
    r = StudentRecord(s.core.studentFile.Read(k));
    if (same(r)) {
      s.core.CurrentRecord = r;
      s.core.CurrentRecordNo = k;
      return;
    }
  }
}

// TestAlpha on the file in memory: the moves reach the disk at the
// caller's Commit, all at once.
void MoveIntoPlace(ProgramState& s, RecordImage& file, std::uint32_t& recNo) {
  while (true) {
    CaptionOpenWait(s, Str(recNo));
    StudentRecord a(file.Read(recNo));
    const StudentRecord b(file.Read(recNo + 1));
    DeleteIfDamaged(s, file, a, recNo);
    if (a.Name().find("///") != std::string::npos) StopOnCorruptedName(s);
    if (FirstCode(b) == 0) {
      Trace(s, "TestAlpha has found an empty record it.");
      Trace(s, "TestAlpha is calling RepairLostEndOfFileMarker");
      file.Commit(s.fs);  // the rebuild reads the file on disk
      RepairLostEndOfFileMarker(s);
      // Nothing to rebuild: the record after is past the file's end, so
      // the end marker goes back in its place.
      if (!a.IsEndMarker()) {
        StudentRecord marker;
        marker.SetName(kEndMarkerName);
        file.Write(recNo + 1, marker.Bytes());
      }
      break;
    }
    if (NameSortKey(a.Name()) <= NameSortKey(b.Name())) break;
    Swap(file, recNo, a, recNo + 1, b);
    ++recNo;
  }
  while (recNo != 1) {
    StudentRecord a(file.Read(recNo));
    const StudentRecord b(file.Read(recNo - 1));
    DeleteIfDamaged(s, file, a, recNo);
    if (NameSortKey(a.Name()) >= NameSortKey(b.Name())) break;
    Swap(file, recNo, a, recNo - 1, b);
    --recNo;
  }
}

}  // namespace

void TestAlpha(ProgramState& s, std::uint32_t& recNo) {
  if (recNo == 0) return;
  RecordImage file(s.core.studentFile);
  MoveIntoPlace(s, file, recNo);
  file.Commit(s.fs);
  s.core.CurrentRecord = StudentRecord(file.Read(recNo));
  s.core.CurrentRecordNo = recNo;
}

void CheckOrder(ProgramState& s) {
  CoreState& core = s.core;
  core.CheckOrderPending = false;
  if (core.dj.empty()) TODAY(s);
  // The whole pass works on the file in memory and writes it back once:
  // moved one pair at a time on disk, a student could exist nowhere, and
  // its twin be taken for a duplicate, when the run is cut short.
  RecordImage file(core.studentFile);
  WaitWindow wait(s, "  Building student list.", file.Count());

  HeldStudent held;
  if (core.CurrentRecordNo != 0) {
    held = {core.CurrentRecordNo, core.CurrentRecord.Name(), core.CurrentRecord.StudentID()};
  }

  std::string previousName, previousId;
  const std::uint32_t last = core.registers.j;
  for (std::uint32_t n = 1; n <= last;) {
    wait.Progress(n);
    StudentRecord r(file.Read(n));
    if (r.DataSince() < kNoDateCode) {
      r.SetDataSince(core.dj);
      file.Write(n, r.Bytes());
    }
    const std::string trimmed = RTrim(r.Name());
    const bool duplicate =
        !trimmed.empty() && r.StudentID() == previousId && trimmed == RTrim(previousName);
    if (duplicate) {
      WriteDataLog(s, previousName + " - Duplicate was Deleted");
      // Marked and deleted at once: the pass reaches the disk whole. The
      // next record compares with the kept one.
      r.SetName(kEndMarkerName);
      previousName = trimmed;
    } else {
      previousName = r.Name();
      previousId = r.StudentID();
      if (previousName.find(kEndMarkerName) != std::string::npos) previousName.clear();
      const std::size_t plus = previousName.find('+');
      if (plus != std::string::npos) {
        r.SetName(kEndMarkerName);
        previousName.resize(plus);
      }
    }
    if (IsPendingMark(r.ChangeMark())) r.SetChangeMark('W');
    file.Write(n, r.Bytes());
    std::uint32_t moved = n;
    MoveIntoPlace(s, file, moved);
    if (moved == n) ++n;  // a record that moved brings another to n
  }
  file.Commit(s.fs);

  wait.Close();
  FindHeldStudent(s, held);
  LogTestBenchExit(s, "CheckOrder");
}

}  // namespace kvt
