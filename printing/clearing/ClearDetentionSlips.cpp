/*
 * Clears yesterday's slips in two stages: first the student records, then the queue files.
 * ClearDetentionSlips settles the grades and asks for confirmation, then ClearedStudents runs
 * ClearStudent over copies of the records and returns those that changed. These are written to one
 * image and committed together before PurgeConfirmations and list.dat follow. ReadClearingRules
 * gathers the settings once per run, so every student of a run is judged alike. A FileError from
 * either stage ends in one message that tells which stage had been reached.
 */
#include "printing/clearing/ClearDetentionSlips.h"

#include <optional>

#include "core/services/FileErrorMessage.h"
#include "core/settings/FullNetworking.h"
#include "core/records/HistoryChain.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/ChangeRequests.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharedFolder.h"
#include "core/settings/StationRole.h"
#include "core/standing/Standing.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/ui/PropertyNames.h"
#include "printing/queue/QueueLine.h"
#include "state/ProgramState.h"
#include "core/records/RecordsTogether.h"

namespace kvt {
namespace {

constexpr std::size_t kClearStateAt = 9;

// Stage 3 is the value 8, and stage 7 is 128, the highest bit a byte holds.
std::uint8_t ClearingStageBit(int stage) { return static_cast<std::uint8_t>(1u << stage); }

// A missing file gives an empty text, just as an empty first item does; ReadClearingRules then has
// no Do-Once stages.
std::string FirstItemOfFile(ProgramState& s, const std::string& path) {
  if (!s.fs.FileExists(path)) return {};
  FieldReader fields(ReadBoundedLines(s.fs, path, kSmallMarkerLimit));
  return fields.NextText();
}

// The grades of an Editor's own file, asked for while the file is empty.
std::optional<std::string> EditorGradesToClear(ProgramState& s) {
  constexpr const char* kFile = "PelkX.txt";
  if (!IsEditorStation(s.core.sharing) || !s.fs.FileExists(kFile)) return std::nullopt;
  std::string grades = FirstItemOfFile(s, kFile);
  if (!grades.empty()) return grades;
  // The question repeats until the answer is one character found in GradeCodes; a cancelled
  // question counts as an empty answer. The length is tested first, so grades[0] is read only when
  // it exists.
  const std::string& codes = s.core.kvt.GradeCodes;
  while (grades.size() != 1 || !HoldsChar(codes, grades[0])) grades = AskText(s, kEditorGradeQuestion).value_or("");
  // Storing the answer lets the next clearing take the grade from the file without asking.
  ReplaceLines(s.fs, kFile, {grades});
  return grades;
}

// The newest infraction entry of the whole chain: entries moved into
// extend.dat still count, so a student there does not owe for ever.
std::optional<HistoryEntry> NewestInfraction(ProgramState& s, const StudentRecord& r) {
  std::optional<HistoryEntry> found;
  // The callback returns true to walk on and false to stop, so the first infraction met is the
  // result. Entries of other kinds are stepped over, and a chain without infractions gives
  // nullopt.
  WalkHistoryChain(s, r, [&found](const HistoryEntry& e, const EntryPlace&) {
    if (e.Kind() != EntryKind::InfractionEntry) return true;
    found = e;
    return false;
  });
  return found;
}

// The served Do-Once stage: "!" on the newest infraction of that step.
void MarkDoOnceServed(StudentRecord& r, char stepDigit) {
  // Looks only at the slots in the student record itself and ends at the first free one. For step
  // '3' the first infraction with '3' as its fifth character gets "!" there, and older ones of the
  // same step keep their digit.
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot) {
    const HistoryEntry e = r.HistorySlot(slot);
    if (e.IsFree()) return;
    if (e.Kind() != EntryKind::InfractionEntry || e.Text()[4] != stepDigit) continue;
    std::string text(e.Text());
    text[4] = '!';
    r.SetHistorySlot(slot, HistoryEntry(text));
    return;
  }
}

// Names are matched with letter case: "Zyyy" and "zzz" at the start are passed over, but "ZZZ" is
// not.
bool PassedOverAtClearing(const StudentRecord& r, const std::string& grades) {
  if (!HoldsChar(grades, r.GradeCode())) return true;
  const std::string name = r.Name();
  return name.starts_with("Zyyy") || name.starts_with("zzz");
}

}  // namespace

ClearingRules ReadClearingRules(ProgramState& s) {
  const CoreState& c = s.core;
  ClearingRules rules;
  rules.doOnceDigits = FirstItemOfFile(s, c.sharing.SharedFolder() + "DoOnce.dat");
  rules.creditMask = static_cast<std::uint8_t>(c.kvt.CreditMask);
  // Lower-casing first lets "Yes" or "ON" switch the fresh start on as well.
  const std::string fresh = ui::LowerAscii(c.kvt.FreshStartOn);
  rules.freshStart = fresh == "yes" || fresh == "on";
  rules.keepCreditOwed = HoldsChar(c.kvt.SpecialRequest, 'h');
  rules.tardyMethod = s.fs.FileExists("TardyMethod.txt");
  rules.dayCode = c.dj;
  return rules;
}

// The steps run in a fixed order: the flag and level marks, then the credit stages, then the owed
// bit. The early returns hand back write rather than false, so a level mark already changed is
// still saved for a student who owes nothing.
bool ClearStudent(ProgramState& s, StudentRecord& r, const ClearingRules& rules) {
  if (rules.tardyMethod) {
    std::string flags = r.FlagRegister();
    if (const std::size_t bar = flags.find('|'); bar != std::string::npos) {
      flags[bar] = '?';
      r.SetFlagRegister(flags);
    }
  }
  bool write = false;
  std::string marks = r.LevelMarks();
  // Only the first backslash becomes "/". If stage 1 is a Do-Once stage, its bit also leaves the
  // mask: a mask of 6 (stages 1 and 2) becomes 4.
  if (const std::size_t back = marks.find('\\'); back != std::string::npos) {
    marks[back] = '/';
    r.SetLevelMarks(marks);
    if (HoldsChar(rules.doOnceDigits, '1') && (r.ConsequenceMask() & ClearingStageBit(1)) != 0)
      r.SetConsequenceMask(r.ConsequenceMask() & static_cast<std::uint8_t>(~ClearingStageBit(1)));
    write = true;
  }
  // A credit stage ends here with its owed bit untouched. The slip-given mark takes the place of
  // the first '?' in the flags; a mark already there, or no '?' at all, changes nothing.
  if ((r.ConsequenceByte() & rules.creditMask) != 0) {
    std::string flags = r.FlagRegister();
    if (HoldsChar(flags, kSlipGivenMark)) return write;
    if (const std::size_t free = flags.find('?'); free != std::string::npos) {
      flags[free] = kSlipGivenMark;
      r.SetFlagRegister(flags);
      write = true;
    }
    return write;
  }
  if ((r.ConsequenceByte() & kOwedBit) == 0) return write;

  // Read before the Do-Once loop below can lower the mask, so the fresh start is judged by the
  // ladder as the student stood on it. An empty mask counts as stage 1.
  const int top = std::max(1, HighestConsequence(r.ConsequenceMask()));
  if (rules.freshStart) {
    const std::optional<HistoryEntry> newest = NewestInfraction(s, r);
    // An owed consequence of a direct assignment is served in its own
    // window; without an infraction the student keeps owing.
    if (!newest) return write;
    // With a highest stage of 5, the fifth character of the newest infraction must be '5';
    // otherwise no fresh start is added, but the owed bit still comes off.
    if (newest->Text()[4] == static_cast<char>('0' + top)) AddHistoryEntry(s, r, HistoryEntry::FreshStart(rules.dayCode));
  }
  // With owed stages 12 and a credit mask of 8, only 8 stays owed.
  if (rules.keepCreditOwed) r.SetOwedStages(r.OwedStages() & rules.creditMask);
  r.SetConsequenceByte(r.ConsequenceByte() & static_cast<std::uint8_t>(~kOwedBit));
  if (!rules.doOnceDigits.empty()) {
    // Only the lowest stage set in the consequence byte is considered, because the break applies
    // whether or not it is a Do-Once stage. With stage 3 set there and in the mask, and "3" among
    // the digits, the mask loses 8 and the infraction of step '3' is marked served.
    for (int stage = 1; stage <= 7; ++stage) {
      if ((r.ConsequenceByte() & ClearingStageBit(stage)) == 0) continue;
      const char digit = static_cast<char>('0' + stage);
      if (HoldsChar(rules.doOnceDigits, digit) && (r.ConsequenceMask() & ClearingStageBit(stage)) != 0) {
        r.SetConsequenceMask(r.ConsequenceMask() & static_cast<std::uint8_t>(~ClearingStageBit(stage)));
        MarkDoOnceServed(r, digit);
      }
      break;
    }
  }
  return true;
}

std::vector<std::pair<std::uint32_t, std::string>> ClearedStudents(ProgramState& s, const std::string& grades,
                                                                   const std::function<void(std::uint32_t)>& progress) {
  CoreState& c = s.core;
  const ClearingRules rules = ReadClearingRules(s);
  const StudentPass pass(s);
  std::vector<std::pair<std::uint32_t, std::string>> changed;
  // Record numbers start at 1. Progress is reported before the grade test, so the count also moves
  // for students passed over.
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
    if (progress) progress(n);
    StudentOnFile student = ReadStudent(s, n);
    if (PassedOverAtClearing(student.record, grades)) continue;
    if (ClearStudent(s, student.record, rules)) changed.emplace_back(n, student.record.Bytes());
  }
  return changed;
}

// The state is the tenth character. Lines too short to have one are kept, since nothing marks them
// as cleared.
std::vector<std::string> PurgedConfirmationLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (line.size() <= kClearStateAt || line[kClearStateAt] != '0') kept.push_back(line);
  return kept;
}

void PurgeConfirmations(ProgramState& s) {
  const std::string folder = ConfirmationsFolder(s);
  if (!s.fs.FolderExists(folder)) return;
  for (const std::string& file : s.fs.List(folder + "*.txt")) {
    if (ui::LowerAscii(file) == "whoiswho.txt") continue;
    const std::string path = folder + file;
    const std::vector<std::string> lines = ReadBoundedLines(s.fs, path, kOutsideTextLimit);
    const std::vector<std::string> kept = PurgedConfirmationLines(lines);
    // A file that was already empty is removed too. One that loses no line is not rewritten.
    if (kept.empty()) {
      s.fs.Kill(path);
    } else if (kept != lines) {
      ReplaceLines(s.fs, path, kept);
    }
  }
}

void ClearContactHome(ProgramState& s) { ReplaceLines(s.fs, "callhome.dat", {"zzzzz"}); }

void ClearDetentionSlips(ProgramState& s) {
  CoreState& c = s.core;
  std::string grades = c.kvt.GradeCodes;
  bool studentsWritten = false;
  try {
    const std::optional<std::string> editorGrades = EditorGradesToClear(s);
    if (editorGrades) grades = *editorGrades;
    if (!AskYes(s, kClearQuestion, SchoolNameShown(s))) return;
    // Posted only after the user has said yes, so a refused clearing sends no request to the
    // Publisher.
    if (editorGrades) PostRequest(s, "CLR", c.sharing.NetUserID, *editorGrades);
    {
      // The window lives until the end of this block and is gone before the queue files are
      // purged.
      WaitWindow wait(s, kClearingCaption, c.StudentCount);
      StopTimers(s);
      RecordImage students(c.studentFile);
      const auto cleared = ClearedStudents(s, grades, [&wait](std::uint32_t n) { wait.Progress(n); });
      for (const auto& [n, bytes] : cleared) students.Write(n, bytes);
      // A fresh start's extension record is on the disk before the student
      // file that links it.
      SyncRecordFiles(s);
      if (!c.RecordBufferReadOnly) {
        // The file is committed before the record buffer takes the new bytes; if the commit
        // throws, the buffer does not hold a clearing that the file lacks.
        students.Commit(s.fs);
        for (const auto& [n, bytes] : cleared) BufferTakesWritten(s, {n, StudentRecord(bytes)});
      }
      // Decides the wording in the catch below: a failure from here on concerns the queue, not the
      // students.
      studentsWritten = true;
    }
    PurgeConfirmations(s);
    ReplaceLines(s.fs, "list.dat", {"done"});
  } catch (const FileError& e) {
    // Clearing again is safe either way: a cleared student owes nothing more.
    const std::string what = studentsWritten ? "The students were cleared, but the slip queue was not emptied. "
                                             : "The detention slips were not cleared. ";
    Tell(s, what + FileErrorMessage(s, e) + "\r\rClear the slips again once the problem is solved.",
         ui::MsgIcon::Critical, kSlipsNotClearedTitle);
  }
}

}  // namespace kvt
