#include "core/records/StudentFileOrder.h"

#include <algorithm>
#include <string>
#include <vector>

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

// A record never written after record n: a lost end marker, so the file is
// rebuilt. Where nothing is rebuilt (the record after is past the file's
// end) the end marker goes back after n. Says whether it was written.
bool RepairAfterEmptyRecord(ProgramState& s, RecordImage& file, const StudentRecord& atN, std::uint32_t n) {
  Trace(s, "TestAlpha has found an empty record it.");
  Trace(s, "TestAlpha is calling RepairLostEndOfFileMarker");
  file.Commit(s.fs);  // the rebuild reads the file on disk
  RepairLostEndOfFileMarker(s);
  if (atN.IsEndMarker()) return false;
  StudentRecord marker;
  marker.SetName(kEndMarkerName);
  file.Write(n + 1, marker.Bytes());
  return true;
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
      RepairAfterEmptyRecord(s, file, a, recNo);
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


// What the step-by-step pass met before it moved anything, in file order:
// a name beginning with a control character is deleted, a name holding
// "///" ends the program, a record never written after a student is a
// lost end marker and rebuilds the file (past the file's end, the end
// marker is written back instead). Gives records 1 to last as read.
void CheckBeforeSorting(ProgramState& s, RecordImage& file, std::uint32_t last,
                        std::vector<StudentRecord>& records) {
  records.reserve(last);
  for (std::uint32_t n = 1; n <= last; ++n) records.emplace_back(file.Read(n));
  for (std::uint32_t n = 1; n <= last; ++n) {
    StudentRecord& r = records[n - 1];
    DeleteIfDamaged(s, file, r, n);
    if (r.Name().find("///") != std::string::npos) StopOnCorruptedName(s);
    const char next = n < last ? records[n].Bytes().front() : file.Read(n + 1).front();
    if (next != '\0') continue;
    if (RepairAfterEmptyRecord(s, file, r, n) && n < last) records[n] = StudentRecord(file.Read(n + 1));
  }
}

// Record numbers (from 0) in name order, same names in file order: each
// key is built once.
std::vector<std::uint32_t> NameOrder(const std::vector<StudentRecord>& records) {
  std::vector<std::string> keys;
  keys.reserve(records.size());
  for (const StudentRecord& r : records) keys.push_back(NameSortKey(r.Name()));
  std::vector<std::uint32_t> order(records.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  return order;
}

// The repairs of the pass, met in name order: missing dates, duplicates
// (the same name and ID as the student before), names marked "+",
// pending change marks.
void SettleInNameOrder(ProgramState& s, std::vector<StudentRecord>& records, const std::vector<std::uint32_t>& order,
                       WaitWindow& wait) {
  std::string previousName, previousId;
  std::size_t done = 0;
  for (std::uint32_t k : order) {
    wait.Progress(++done);
    StudentRecord& r = records[k];
    if (r.DataSince() < kNoDateCode) r.SetDataSince(s.core.dj);
    const std::string trimmed = RTrim(r.Name());
    const bool duplicate = !trimmed.empty() && r.StudentID() == previousId && trimmed == RTrim(previousName);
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
  }
}

// Students in name order, then the deleted records in file order, where a
// sort that never swaps equal names would leave them: before the end marker.
std::vector<std::uint32_t> DeletedLast(const std::vector<StudentRecord>& records, std::vector<std::uint32_t> order) {
  std::vector<std::uint32_t> deleted;
  std::erase_if(order, [&](std::uint32_t k) {
    const bool gone = records[k].IsEndMarker();
    if (gone) deleted.push_back(k);
    return gone;
  });
  std::sort(deleted.begin(), deleted.end());
  order.insert(order.end(), deleted.begin(), deleted.end());
  return order;
}

void PutInOrder(RecordImage& file, const std::vector<StudentRecord>& records, const std::vector<std::uint32_t>& order) {
  for (std::uint32_t n = 1; n <= order.size(); ++n) file.Write(n, records[order[n - 1]].Bytes());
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

  const std::uint32_t last = core.registers.j;
  std::vector<StudentRecord> records;
  CheckBeforeSorting(s, file, last, records);
  std::vector<std::uint32_t> order = NameOrder(records);
  SettleInNameOrder(s, records, order, wait);
  PutInOrder(file, records, DeletedLast(records, std::move(order)));
  file.Commit(s.fs);

  wait.Close();
  FindHeldStudent(s, held);
  LogTestBenchExit(s, "CheckOrder");
}

}  // namespace kvt
