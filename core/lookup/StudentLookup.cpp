#include "core/lookup/StudentLookup.h"

#include <string_view>
#include <utility>

#include "core/lookup/LookupWindows.h"
#include "core/records/LostRecords.h"
#include "core/settings/MergeGradeLevel.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/NameOrder.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentFileRebuild.h"
#include "core/records/StudentIds.h"
#include "core/lookup/StudentNames.h"
#include "data/StudentRecord.h"
#include "core/services/SchoolMode.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "platform/fs/FieldInput.h"
#include "platform/ui/Dialogs.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"

namespace kvt {
namespace {

StudentRecord ReadRecord(ProgramState& s, std::uint32_t n) { return StudentRecord(s.core.studentFile.Read(n)); }

// End markers and deleted records are nobody's: a search never lands on
// them, so nothing is ever written over the file's end marker.
bool IsNamed(const StudentRecord& r, const std::string& name) {
  return !r.IsEndMarker() && SameStudentName(r.Name(), name);
}

void MakeCurrent(ProgramState& s, StudentOnFile&& found) {
  s.core.CurrentRecord = std::move(found.record);
  s.core.CurrentRecordNo = found.recordNo;
}

bool FindById(ProgramState& s) {
  std::optional<StudentOnFile> found = FindStudentRecordById(s, s.core.registers.StudentName);
  if (!found) return false;
  MakeCurrent(s, std::move(*found));
  s.core.registers.StudentName = s.core.CurrentRecord.Name();
  return true;
}

bool ProbeForName(ProgramState& s) {
  CoreState& core = s.core;
  const std::uint32_t at = NamePosition(s, core.registers.StudentName);
  core.ProbeRecordNo = at;
  if (at < 1 || at > core.StudentCount) return false;
  const StudentRecord r = ReadRecord(s, at);
  if (!IsNamed(r, core.registers.StudentName)) return false;
  core.CurrentRecord = r;
  core.CurrentRecordNo = at;
  return true;
}

// The file may be out of order (records restored after the last student
// wait for the next order pass).
bool ScanForName(ProgramState& s) {
  CoreState& core = s.core;
  for (std::uint32_t k = 1; k <= core.StudentCount; ++k) {
    const StudentRecord r = ReadRecord(s, k);
    if (!IsNamed(r, core.registers.StudentName)) continue;
    core.CurrentRecord = r;
    core.CurrentRecordNo = k;
    return true;
  }
  return false;
}

// A "Zyyy" name is made on demand after the last student and moved into
// its place.
void MakePlaceholder(ProgramState& s) {
  CoreState& core = s.core;
  RecordFile& file = core.studentFile;
  StudentRecord marker = ReadRecord(s, core.StudentCount + 1);
  if (!marker.IsEndMarker() && !IsBlankRecordName(marker.Name())) {
    // A stale count must not let the placeholder land on a student.
    core.StudentCount = LastStudentInFile(file);
    marker = ReadRecord(s, core.StudentCount + 1);
  }
  if (!marker.IsEndMarker()) {
    marker = StudentRecord();
    marker.SetName(kEndMarkerName);
  }
  file.Write(core.StudentCount + 2, marker.Bytes());
  ++core.StudentCount;
  StudentRecord placeholder = marker;
  placeholder.SetName(core.registers.StudentName);
  placeholder.SetGradeCode('^');
  placeholder.SetFlagRegister("W     ");
  placeholder.SetEthnicCode("  ");
  placeholder.SetHistory(std::string(StudentField::History.width, '/'));
  file.Write(core.StudentCount, placeholder.Bytes());
  core.CurrentRecord = placeholder;
  core.CurrentRecordNo = core.StudentCount;
  std::uint32_t at = core.StudentCount;
  TestAlpha(s, at);
}

bool HasSameNamedNeighbour(ProgramState& s) {
  CoreState& core = s.core;
  const std::string name = core.CurrentRecord.Name();
  const std::uint32_t at = core.CurrentRecordNo;
  if (at < core.StudentCount && IsNamed(ReadRecord(s, at + 1), name)) return true;
  return at > 1 && IsNamed(ReadRecord(s, at - 1), name);
}

void NothingFound(ProgramState& s, bool keepCancel = false) {
  CoreState& core = s.core;
  if (!(keepCancel && core.registers.StudentName == "cancel")) core.registers.StudentName = kNoStudent;
  core.registers.AskAnswer = kNoStudent;
  core.CurrentRecordNo = 0;
}

// The found student: the same-name choice, then the name in both forms.
StudentSearch SettleFound(ProgramState& s, bool byId, bool shutDown) {
  CoreState& core = s.core;
  Registers& r = core.registers;
  DuplicateChoice choice = DuplicateChoice::StudentCurrent;
  if (!shutDown) {
    if (core.DuplicateCheckOn) {
      core.DuplicateCheckOn = false;
    } else if (!byId && HasSameNamedNeighbour(s)) {
      choice = ShowDuplicateNames(s);
    }
  }
  r.AskAnswer = r.StudentName;
  if (r.AskAnswer.find(' ') != std::string::npos) SwapNameOrder(s, r.AskAnswer);
  core.LastSearchedName = r.StudentName;
  if (choice == DuplicateChoice::NoneChosen) return {SearchEnd::NothingFound, 0, r.StudentName, "", {}};
  return {SearchEnd::Found, core.CurrentRecordNo, r.StudentName, r.AskAnswer, {}};
}

// The name is not in the file: the rescue copy and the deleted students
// may bring it back, else the user chooses in the spelling window. Found
// when a student is current afterwards.
SearchEnd SearchFurther(ProgramState& s, bool silent) {
  CoreState& core = s.core;
  const std::string wanted = core.registers.StudentName;
  core.CurrentRecordNo = 0;
  CheckSafeNet(s);
  if (core.CurrentRecordNo != 0 && IsNamed(core.CurrentRecord, wanted)) return SearchEnd::Found;
  core.registers.StudentName = wanted;
  core.CurrentRecordNo = 0;
  if (silent) return SearchEnd::MissedSilently;
  const SpellCheckResult chosen = ShowSpellCheck(s);
  if (chosen == SpellCheckResult::StudentCurrent) return SearchEnd::Found;
  NothingFound(s, true);
  return chosen == SpellCheckResult::ImportStopped ? SearchEnd::ImportStopped : SearchEnd::NothingFound;
}

}  // namespace

bool IsStudentIdAnswer(const std::string& answer) { return answer.starts_with("kvt") || Val(answer) != 0; }

std::uint32_t FindStudentId(ProgramState& s, const std::string& id) { return StudentWithId(s, Trim(id)); }

std::optional<StudentOnFile> FindStudentRecordById(ProgramState& s, const std::string& id) {
  return StudentRecordWithId(s, Trim(id));
}

std::uint32_t NamePosition(ProgramState& s, const std::string& storedName) {
  const std::string key = NameSortKey(storedName);
  std::uint32_t low = 1, high = s.core.StudentCount + 1;  // the answer lies in low .. high
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (NameSortKey(ReadRecord(s, mid).Name()) < key) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

namespace {

StudentSearch SearchIntoBuffer(ProgramState& s, const std::string& nameOrId, bool silent) {
  CoreState& core = s.core;
  Registers& r = core.registers;
  const bool shutDown = InMode(s, SchoolMode::ShutDown);
  if (core.CheckOrderPending && !shutDown) CheckOrder(s);
  core.DuplicateCheckOn = false;
  StopTimers(s);
  if (nameOrId.empty()) {
    Tell(s, "No name was entered", ui::MsgIcon::None, "Please Note:");
    return {};
  }
  // The rescue search and the spelling and same-name windows below are
  // routines of the register protocol: they read and leave the name in
  // StudentName.
  r.StudentName = nameOrId;

  if (r.StudentName.find(' ') == std::string::npos) {
    if (!FindById(s)) {
      NothingFound(s);
      core.LastSearchedName = kNoStudent;
      return {SearchEnd::NothingFound, 0, r.StudentName, "", {}};
    }
    return SettleFound(s, true, shutDown);
  }

  CapitalizeName(s);
  r.StudentName = WithoutFirstComma(r.StudentName);
  if (!ProbeForName(s) && !ScanForName(s)) {
    if (r.StudentName.starts_with("Zyyy")) {
      MakePlaceholder(s);
      return {SearchEnd::PlaceholderMade, core.CurrentRecordNo, r.StudentName, "", {}};
    }
    const SearchEnd further = SearchFurther(s, silent);
    if (further != SearchEnd::Found) return {further, 0, r.StudentName, "", {}};
  }
  return SettleFound(s, false, shutDown);
}

}  // namespace

StudentSearch SearchStudent(ProgramState& s, const std::string& nameOrId, bool silent) {
  StudentSearch found = SearchIntoBuffer(s, nameOrId, silent);
  if (found.recordNo != 0) found.record = s.core.CurrentRecord;
  return found;
}

void FindStudent(ProgramState& s) {
  Registers& r = s.core.registers;
  // CheckSafeNet clears WorkValue; the search stays silent to its end.
  const StudentSearch found = SearchStudent(s, r.StudentName, Contains(r.WorkValue, "dataCheck"));
  switch (found.end) {
    case SearchEnd::Found:
      r.StudentName = found.name;
      r.AskAnswer = found.storedName;
      break;
    case SearchEnd::NothingFound:
    case SearchEnd::ImportStopped:
      r.StudentName = found.name;
      r.AskAnswer = std::string(kNoStudent);
      break;
    case SearchEnd::MissedSilently:
    case SearchEnd::PlaceholderMade:
      r.StudentName = found.name;
      break;
    case SearchEnd::NoName:
      break;
  }
}

void AskForStudent(ProgramState& s, std::string& title) {
  CoreState& core = s.core;
  StopTimers(s);
  std::string prompt = "Student's name or id number: ";
  if (core.sharing.ModSetActive) {
    title = "View " + core.StudentWord + " Record";
    prompt = core.StudentWord + "'s name or ID number: ";
  }
  const std::string proposed = core.LastSearchedName == kNoStudent ? "" : core.LastSearchedName;
  core.registers.AskAnswer = AskText(s, prompt, title, proposed).value_or("");
  const std::string answer = Trim(core.registers.AskAnswer);
  if (answer.empty()) {
    core.registers.AskAnswer = kNoStudent;
    return;
  }

  if (IsStudentIdAnswer(answer)) {
    std::optional<StudentOnFile> found = FindStudentRecordById(s, AsciiUpper(answer));
    if (found) {
      MakeCurrent(s, std::move(*found));
      return;
    }
    Tell(s, "Student " + answer + " not found", ui::MsgIcon::Exclamation, "Sorry ..." + std::string(21, ' '));
    core.registers.AskAnswer = kNoStudent;
    core.CurrentRecordNo = 0;
    return;
  }

  core.registers.AskAnswer = answer;
  if (answer.find(' ') == std::string::npos) {
    switch (AskShortName(s)) {
      case ShortNameResult::NothingChosen:
        core.registers.AskAnswer = kNoStudent;
        return;
      case ShortNameResult::StudentCurrent:
        return;
      case ShortNameResult::NameToSearch:
        core.registers.AskAnswer = core.registers.StudentName;
        break;
    }
  }
  if (core.registers.AskAnswer.find(',') != std::string::npos) {
    core.registers.StudentName = WithoutFirstComma(core.registers.AskAnswer);
  } else {
    core.registers.StudentName = SwappedNameOrder(core.registers.AskAnswer);
  }
  CapitalizeName(s);
  FindStudent(s);
  if (core.registers.AskAnswer.empty()) core.registers.AskAnswer = kNoStudent;
}

void ConnectStudentLookup(ProgramState& s) { RegisterLookupWindows(s); }

}  // namespace kvt
