#include "core/records/StudentFileOrder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "core/records/DataLog.h"
#include "core/records/NameBytes.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/NameOrder.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileRebuild.h"
#include "data/StudentRecord.h"
#include "core/settings/TestBench.h"
#include "core/services/Text.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/RecordImage.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "core/services/StartUpTrace.h"
#include "core/windows/WaitWindow.h"

namespace kvt {
namespace {

unsigned char FirstCodeOf(std::string_view record) { return static_cast<unsigned char>(record.front()); }
std::string_view NameOf(std::string_view record) { return FieldView(record, StudentField::Name); }

// A control character where the name begins: the record is deleted.
void DeleteIfDamaged(ProgramState& s, RecordImage& file, std::uint32_t recNo) {
  if (FirstCodeOf(file.View(recNo)) >= 32) return;
  StudentRecord r(file.View(recNo));
  r.SetName(kEndMarkerName);
  file.Write(recNo, r.Bytes());
  if (s.core.StudentCount > 0) --s.core.StudentCount;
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
  ForgetShownStudent(s);
  if (held.recordNo == 0) return;
  auto same = [&](const StudentRecord& r) { return r.Name() == held.name && r.StudentID() == held.id; };
  StudentRecord r(s.core.studentFile.Read(held.recordNo));
  if (same(r)) {
    FillRecordBuffer(s, {held.recordNo, r});
    return;
  }
  for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
    r = StudentRecord(s.core.studentFile.Read(k));
    if (same(r)) {
      FillRecordBuffer(s, {k, r});
      return;
    }
  }
}

// A record never written after record n: a lost end marker, so the file is
// rebuilt. Where nothing is rebuilt (the record after is past the file's
// end) the end marker goes back after n.
void RepairAfterEmptyRecord(ProgramState& s, RecordImage& file, std::uint32_t n) {
  Trace(s, "TestAlpha has found an empty record it.");
  Trace(s, "TestAlpha is calling RepairLostEndOfFileMarker");
  const bool atEndMarker = IsEndMarkerName(NameOf(file.View(n)));
  file.Detach();  // the rebuild replaces the file beneath the image
  file.Commit(s.fs);  // the rebuild reads the file on disk
  RepairLostEndOfFileMarker(s);
  if (atEndMarker) return;
  StudentRecord marker;
  marker.SetName(kEndMarkerName);
  file.Write(n + 1, marker.Bytes());
}

// TestAlpha on the file in memory: the moves reach the disk at the
// caller's Commit, all at once.
void MoveIntoPlace(ProgramState& s, RecordImage& file, std::uint32_t& recNo) {
  while (true) {
    CaptionOpenWait(s, Str(recNo));
    DeleteIfDamaged(s, file, recNo);
    const StudentRecord a(file.View(recNo));
    const StudentRecord b(file.View(recNo + 1));
    if (a.Name().find("///") != std::string::npos) StopOnCorruptedName(s);
    if (FirstCodeOf(b.Bytes()) == 0) {
      RepairAfterEmptyRecord(s, file, recNo);
      break;
    }
    if (NameSortKey(a.Name()) <= NameSortKey(b.Name())) break;
    Swap(file, recNo, a, recNo + 1, b);
    ++recNo;
  }
  while (recNo != 1) {
    DeleteIfDamaged(s, file, recNo);
    const StudentRecord a(file.View(recNo));
    const StudentRecord b(file.View(recNo - 1));
    if (NameSortKey(a.Name()) >= NameSortKey(b.Name())) break;
    Swap(file, recNo, a, recNo - 1, b);
    --recNo;
  }
}


// What the step-by-step pass met before it moved anything, in file order:
// a name beginning with a control character is deleted, a name holding
// "///" ends the program, a record never written after a student is a
// lost end marker and rebuilds the file (past the file's end, the end
// marker is written back instead). The same walk sees whether the names
// already stand in order: true only when they do and nothing was rebuilt
// (a record's name is settled once its own step is done).
bool CheckBeforeSorting(ProgramState& s, RecordImage& file, std::uint32_t last) {
  bool inOrder = true;
  std::string_view before;  // the name of record n - 1 while no write came between
  // Record n, looked at as the record after n - 1: read again only after a write.
  std::string_view record = last >= 1 ? file.View(1) : std::string_view();
  for (std::uint32_t n = 1; n <= last; ++n) {
    if (FirstCodeOf(record) < 32) {
      DeleteIfDamaged(s, file, n);
      record = file.View(n);
      if (n > 1) before = NameOf(file.View(n - 1));  // the write may have moved the image
    }
    const std::string_view name = NameOf(record);
    if (HoldsAnyOf<'/'>(name) && Contains(name, "///")) StopOnCorruptedName(s);
    if (inOrder && n > 1) inOrder = CompareNameKeys(before, name) <= 0;
    before = name;
    record = file.View(n + 1);
    if (FirstCodeOf(record) == 0) {
      RepairAfterEmptyRecord(s, file, n);
      inOrder = false;  // the rebuild moved records: looked at afresh
      record = file.View(n + 1);
    }
  }
  return inOrder;
}

// Record numbers (from 0) as the file holds them.
std::vector<std::uint32_t> FileOrder(std::uint32_t last) {
  std::vector<std::uint32_t> order(last);
  for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  return order;
}

// Record numbers (from 0) in name order, same names in file order; each
// key is built once.
std::vector<std::uint32_t> NameOrder(const RecordImage& file, std::uint32_t last) {
  std::vector<std::uint32_t> order = FileOrder(last);
  std::vector<NameKey> keys;
  keys.reserve(last);
  for (std::uint32_t n = 1; n <= last; ++n) keys.push_back(MakeNameKey(NameOf(file.View(n))));
  std::stable_sort(order.begin(), order.end(), [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  return order;
}

std::string_view OrderTrimmedName(std::string_view name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] == ' ') --end;
  return name.substr(0, end);
}

// Progress is shown every so many records (and at the last): the screen
// shows it at a bounded rate anyway.
constexpr std::size_t kOrderProgressStep = 64;

// A field of the record before, kept by value (the pass edits records as
// it goes) in room of its own, so the pass makes no copy a record. Its
// width is known here: a whole field is copied and compared without a call.
template <std::size_t kWidth>
class KeptField {
 public:
  void Assign(std::string_view v) {
    size_ = std::min(v.size(), kWidth);
    if (size_ == kWidth) {
      std::memcpy(bytes_.data(), v.data(), kWidth);
    } else {
      std::copy_n(v.data(), size_, bytes_.data());
    }
  }
  void CutAt(std::size_t n) { size_ = std::min(n, size_); }
  std::string_view View() const { return {bytes_.data(), size_}; }
  bool Is(std::string_view v) const {
    if (v.size() == kWidth && size_ == kWidth) return std::memcmp(v.data(), bytes_.data(), kWidth) == 0;
    return v == View();
  }

 private:
  std::array<char, kWidth> bytes_{};
  std::size_t size_ = 0;
};

// A field of a whole record (every view of the image is one), of the
// field's own width: its compares and copies need no call.
std::string_view WholeField(std::string_view record, RecordField f) { return {record.data() + f.offset, f.width}; }

// The repairs of the pass, met in name order: missing dates, duplicates
// (the same name and ID as the student before), names marked "+",
// pending change marks, over the first count records of order (of the
// file as it stands when order is null). Each repaired record is written
// back where it is; a record that needs nothing is never copied. False
// when none of them ends as a deleted one (none held the end marker's name
// or was marked here), so none needs moving behind the students.
bool SettleInNameOrder(ProgramState& s, RecordImage& file, const std::vector<std::uint32_t>* order, std::uint32_t count,
                       WaitWindow& wait) {
  bool deletedSeen = false;
  KeptField<StudentField::Name.width> previousName;
  KeptField<StudentField::StudentID.width> previousId;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t done = std::size_t{i} + 1;
    if (done % kOrderProgressStep == 0 || done == count) wait.Progress(done);
    const std::uint32_t n = (order ? (*order)[i] : i) + 1;
    const std::string_view seen = file.View(n);
    std::optional<StudentRecord> repaired;  // made only for a record that changes
    const auto edit = [&]() -> StudentRecord& { return repaired ? *repaired : repaired.emplace(seen); };
    if (WholeField(seen, StudentField::DataSince) < kNoDateCode) edit().SetDataSince(s.core.dj);
    const std::string_view name = WholeField(seen, StudentField::Name);
    const std::string_view id = WholeField(seen, StudentField::StudentID);
    // The names are trimmed only where the IDs already match.
    const bool duplicate = previousId.Is(id) && !OrderTrimmedName(name).empty() &&
                           OrderTrimmedName(name) == OrderTrimmedName(previousName.View());
    if (duplicate) {
      const std::string_view trimmed = OrderTrimmedName(name);
      deletedSeen = true;
      WriteDataLog(s, std::string(previousName.View()) + " - Duplicate was Deleted");
      // Marked and deleted at once: the pass reaches the disk whole. The
      // next record compares with the kept one.
      previousName.Assign(trimmed);
      edit().SetName(kEndMarkerName);
    } else {
      // A name without a "z" or a "+" needs neither search.
      const bool mayHold = HoldsAnyOf<kEndMarkerName.front(), '+'>(name);
      const bool holdsMarker = mayHold && Contains(name, kEndMarkerName);
      deletedSeen = deletedSeen || holdsMarker;
      previousName.Assign(holdsMarker ? std::string_view() : name);
      previousId.Assign(id);
      const std::size_t plus = mayHold ? previousName.View().find('+') : std::string_view::npos;
      if (plus != std::string_view::npos) {
        deletedSeen = true;
        edit().SetName(kEndMarkerName);
        previousName.CutAt(plus);
      }
    }
    if (IsPendingMark(seen[StudentField::ChangeMark.offset])) edit().SetChangeMark('W');
    if (repaired) file.Write(n, repaired->Bytes());
  }
  return deletedSeen;
}

// Students in name order, then the deleted records in file order, where a
// sort that never swaps equal names would leave them: before the end marker.
std::vector<std::uint32_t> DeletedLast(const RecordImage& file, std::vector<std::uint32_t> order) {
  std::vector<std::uint32_t> deleted;
  std::erase_if(order, [&](std::uint32_t k) {
    const bool gone = IsEndMarkerName(NameOf(file.View(k + 1)));
    if (gone) deleted.push_back(k);
    return gone;
  });
  std::sort(deleted.begin(), deleted.end());
  order.insert(order.end(), deleted.begin(), deleted.end());
  return order;
}

// Records 1 to order's size moved to where order puts them; a file in
// order is left as it is.
void PutInOrder(RecordImage& file, const std::vector<std::uint32_t>& order) {
  bool moves = false;
  for (std::uint32_t k = 0; k < order.size() && !moves; ++k) moves = order[k] != k;
  if (!moves) return;
  std::vector<std::string> records;
  records.reserve(order.size());
  for (std::uint32_t n = 1; n <= order.size(); ++n) records.push_back(file.Read(n));
  for (std::uint32_t n = 1; n <= order.size(); ++n) file.Write(n, records[order[n - 1]]);
}

}  // namespace

std::uint32_t MoveIntoNameOrder(ProgramState& s, std::uint32_t recNo) {
  if (recNo == 0) return 0;
  RecordImage file(s.core.studentFile);
  MoveIntoPlace(s, file, recNo);
  file.Commit(s.fs);
  return recNo;
}

std::uint32_t MoveIntoNameOrderKeepingShown(ProgramState& s, std::uint32_t recNo) {
  const std::uint32_t from = recNo;
  StudentOnFile held = ShownStudent(s);  // its number as of now, to follow the move
  const std::uint32_t to = MoveIntoNameOrder(s, recNo);
  std::uint32_t& shown = held.recordNo;
  if (shown == 0 || from == to) return to;
  if (shown == from) {
    shown = to;
  } else if (from < to && shown > from && shown <= to) {
    --shown;
  } else if (from > to && shown >= to && shown < from) {
    ++shown;
  }
  FillRecordBuffer(s, held);
  return to;
}

void TestAlpha(ProgramState& s, std::uint32_t& recNo) {
  if (recNo == 0) return;
  recNo = MoveIntoNameOrder(s, recNo);
  ReadCurrentRecord(s, recNo);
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
  if (const StudentOnFile shown = ShownStudent(s); shown.recordNo != 0) {
    held = {shown.recordNo, shown.record.Name(), shown.record.StudentID()};
  }

  const std::uint32_t last = core.StudentCount;
  if (CheckBeforeSorting(s, file, last)) {
    // Walked as it stands: no list of the order is made for a file in order.
    if (SettleInNameOrder(s, file, nullptr, last, wait)) PutInOrder(file, DeletedLast(file, FileOrder(last)));
  } else {
    const std::vector<std::uint32_t> order = NameOrder(file, last);
    const bool deletedSeen = SettleInNameOrder(s, file, &order, last, wait);
    PutInOrder(file, deletedSeen ? DeletedLast(file, order) : order);
  }
  file.Commit(s.fs);

  wait.Close();
  FindHeldStudent(s, held);
  LogTestBenchExit(s, "CheckOrder");
}

}  // namespace kvt
