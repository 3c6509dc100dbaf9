/*
 * Adds, removes and deletes members of the listed groups by changing the student records behind
 * them. A change to one student is made on a copy, written, and only then handed to the caller's
 * student, so a write that throws leaves the caller the old record; AddToGroup sends its requests
 * after that. Changes to many students are gathered in one image or one list of record changes and
 * committed together. A delete must then also put the file in order and lower StudentCount.
 */
#include "groups/MemberChanges.h"

#include <optional>

#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/ExceptionLine.h"
#include "core/records/KeptRecordBuffer.h"
#include "core/records/LostRecords.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentPass.h"
#include "core/services/ChangeRequests.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/settings/StationRole.h"
#include "groups/EveryStudent.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Replaces the first from in place, so the register keeps its length. "?" is a free place: a flag
// is given by turning "?" into its letter and taken away by turning the letter into "?". On false
// flags is untouched.
bool TakeFirst(std::string& flags, char from, char to) {
  const std::size_t at = flags.find(from);
  if (at == std::string::npos) return false;
  flags[at] = to;
  return true;
}

std::optional<std::string> KeyOfListedCode(const ProgramState& s, const std::string& item) {
  // Only the part before the first "*" is the code; without a "*" find gives npos and the whole
  // item is looked up.
  return StaffKeyOfCode(s.core.StaffTable, item.substr(0, item.find('*')));
}

bool SameListed(const StudentRecord& r, const ListedStudent& row) {
  // The row has the name in comma form, so its first comma is taken out before the two are
  // compared.
  return RTrim(r.Name()) == RTrim(WithoutFirstComma(row.name)) && RTrim(r.StudentID()) == RTrim(row.id);
}

}  // namespace

MemberListKind MemberListKindOf(const GroupChoice& choice) {
  switch (choice.kind) {
    case GroupKind::Flag: return MemberListKind::Flag;
    case GroupKind::Roll: return MemberListKind::Roll;
    case GroupKind::Advisor: return MemberListKind::Advisor;
    case GroupKind::Ethnic: return MemberListKind::Ethnic;
    default: return MemberListKind::None;
  }
}

bool OffersAdd(const GroupChoice& choice) {
  if (choice.kind == GroupKind::Flag && choice.item.starts_with("?")) return false;
  return MemberListKindOf(choice) != MemberListKind::None;
}

bool OffersRemove(const GroupChoice& choice) {
  return choice.kind == GroupKind::Flag && !choice.complement && !choice.item.empty() && !choice.item.starts_with("?");
}

std::optional<StudentOnFile> FindListedStudent(ProgramState& s, const ListedStudent& row) {
  const std::string id = Trim(row.id);
  // The name is used only when the row has no ID; a row whose ID finds nobody is not tried again
  // by name. A row with neither ends before the search.
  const std::string wanted = id.empty() ? WithoutFirstComma(row.name) : id;
  if (Trim(wanted).empty()) return std::nullopt;
  const StudentSearch found = SearchStudent(s, wanted, true);
  if (found.end != SearchEnd::Found) return std::nullopt;
  return *found.student;
}

AddEnd AddToGroup(ProgramState& s, StudentOnFile& student, const GroupChoice& choice, bool clearWithdrawn) {
  StudentOnFile changed = student;
  StudentRecord& r = changed.record;
  std::string flags = r.FlagRegister();
  std::vector<std::string> sentRegisters;
  if (clearWithdrawn && TakeFirst(flags, 'W', '?')) sentRegisters.push_back(flags);
  std::string bioLetter, bioValue;
  switch (MemberListKindOf(choice)) {
    case MemberListKind::Flag: {
      const char letter = choice.item.empty() ? ' ' : choice.item[0];
      if (HoldsChar(flags, letter)) {
        // A member whose "W" was just cleared still has a change to write, so only one with
        // nothing cleared ends here.
        if (sentRegisters.empty()) return AddEnd::AlreadyMember;
      } else if (TakeFirst(flags, '?', letter)) {
        sentRegisters.push_back(flags);
      }
      break;
    }
    case MemberListKind::Roll:
    case MemberListKind::Advisor: {
      const std::optional<std::string> key = KeyOfListedCode(s, choice.item);
      // A "W" cleared above is so far only in the local copy, so returning here leaves the record
      // and the caller's student as they were.
      if (!key) return AddEnd::UnknownStaff;
      const bool roll = MemberListKindOf(choice) == MemberListKind::Roll;
      roll ? r.SetRollKey(*key) : r.SetAdvisorKey(*key);
      bioLetter = roll ? "r" : "a";
      bioValue = *key;
      break;
    }
    case MemberListKind::Ethnic:
      r.SetEthnicCode(choice.item.substr(0, 2));
      bioLetter = "e";
      // Read back from the record, so that the value sent is the one the record gives.
      bioValue = r.EthnicCode();
      break;
    case MemberListKind::None: break;
  }
  // Set for every kind of list, as a "W" may have been cleared for a roll, advisor or ethnic list
  // too.
  r.SetFlagRegister(flags);
  WriteStudent(s, changed);
  student = changed;
  // Sent only once the record holds the change.
  for (const std::string& sent : sentRegisters) SendFlagsToNet(s, r, sent);
  if (!bioLetter.empty()) RunStep(s, s.ports.sharing.postBioChange, bioLetter, bioValue);
  return AddEnd::Added;
}

void SendFlagsToNet(ProgramState& s, const StudentRecord& record, const std::string& flagRegister) {
  const SharingValues& sharing = s.core.sharing;
  const std::string role = RoleOf(sharing);
  if (role == "pub" || role.empty()) return;
  if (role == "edi" || role == "con") {
    // By ID, as the Publisher's reader finds a student surely; a name may be shared.
    PostRequest(s, "FLG", sharing.NetUserID, ">" + RequestStudentText(record) + flagRegister);
    return;
  }
  OpenWindow(s, s.ports.sharing.warnPrivileges);
}

bool RemoveFlagFrom(ProgramState& s, StudentOnFile& student, char letter) {
  std::string flags = student.record.FlagRegister();
  if (!TakeFirst(flags, letter, '?')) return false;
  StudentOnFile changed = student;
  changed.record.SetFlagRegister(flags);
  WriteStudent(s, changed);
  student = std::move(changed);
  return true;
}

std::size_t FillAdvisorFromRoll(ProgramState& s, const std::string& rollKey, const std::string& advisorKey) {
  return ChangeEveryStudent(s, [&](StudentRecord& r) {
    // Students who already have this advisor are passed over, so they are neither written nor
    // counted.
    if (r.RollKey() != rollKey || r.AdvisorKey() == advisorKey) return false;
    r.SetAdvisorKey(advisorKey);
    return true;
  });
}

std::size_t ClearThresholdMarks(ProgramState& s, const std::vector<ListedStudent>& rows, bool returning) {
  CoreState& c = s.core;
  std::size_t changed = 0;
  const StudentPass pass(s);
  RecordImage students(c.studentFile);
  // The rows must come in record order, as each match moves the start past itself: after a match
  // at record 3 the next row is sought from 4. Two rows alike in name and ID so take two different
  // records, and a row whose record lies before the start is not found.
  std::uint32_t from = 1;
  for (const ListedStudent& row : rows) {
    for (std::uint32_t n = from; n <= c.StudentCount; ++n) {
      StudentRecord r{std::string(students.View(n))};
      if (!SameListed(r, row)) continue;
      from = n + 1;  // a row not found leaves the next search where this one began
      std::string flags = r.FlagRegister();
      bool marked = false;
      if (returning) {
        // TakeFirst stands before the "||" so that it runs for all four marks; the other way
        // round, the first mark found would keep the rest from being cleared.
        for (const char mark : {'*', '|', '[', ']'}) marked = TakeFirst(flags, mark, '?') || marked;
      } else {
        // A register without a "?" has no room for the "*"; the record is then neither written nor
        // counted.
        marked = TakeFirst(flags, '?', '*');
      }
      if (marked) {
        r.SetFlagRegister(flags);
        students.Write(n, r.Bytes());
        ++changed;
      }
      break;
    }
  }
  CommitEveryStudent(s, students);
  return changed;
}

std::size_t DeleteListedStudents(ProgramState& s, const std::vector<ListedStudent>& rows) {
  CoreState& c = s.core;
  std::vector<RecordChange> changes;
  std::vector<std::string> exceptions;
  // The file is replaced whole further down, so its present lines are read first and the new ones
  // put after them.
  if (s.fs.FileExists(kExceptionsFile)) exceptions = ReadLines(s.fs, kExceptionsFile);
  const std::size_t linesBefore = exceptions.size();
  // The exception lines below carry c.dj, so it has to be filled before the loop.
  if (c.dj.empty()) TODAY(s);
  {
    // The lookups borrow the record buffer; the screen's student comes back.
    const KeptRecordBuffer kept(s);
    for (const ListedStudent& row : rows) {
      std::optional<StudentOnFile> found = FindListedStudent(s, row);
      if (!found) continue;
      bool already = false;
      // Two rows may lead to the same record. Taken twice, it would get a second exception line
      // and lower StudentCount by one too many.
      for (const RecordChange& change : changes) already = already || change.recordNo == found->recordNo;
      if (already) continue;
      StudentRecord& r = found->record;
      // Made before SetName, which overwrites the name this line has to carry.
      exceptions.push_back(ExceptionLineText(c.dj, r.StudentID(), r.Name()));
      r.SetName(std::string(kEndMarkerName));
      changes.push_back({false, found->recordNo, r.Bytes()});
    }
  }
  // With nobody found, no file is written and the screen keeps its student.
  if (changes.empty()) return 0;
  std::string exceptionBytes;
  for (const std::string& line : exceptions) exceptionBytes += line + "\r\n";
  WriteRecordsTogether(s, changes, FileChange{kExceptionsFile, exceptionBytes});
  WriteMasterLogDated(s, "Deleted " + std::to_string(changes.size()) + " student records from a member list; " +
                             std::to_string(exceptions.size() - linesBefore) + " lines in " + kExceptionsFile + ".");
  // Called while StudentCount still takes in the renamed records; the count is lowered only
  // afterwards.
  CheckOrder(s);
  // The count is unsigned, so the min keeps it from wrapping: 3 deletions against a count of 2
  // leave 0.
  c.StudentCount -= static_cast<std::uint32_t>(std::min<std::size_t>(changes.size(), c.StudentCount));
  // Deleted and re-sorted: the screen's record number may name another student.
  ForgetShownStudent(s);
  c.LastSearchedName.clear();
  return changes.size();
}

}  // namespace kvt
