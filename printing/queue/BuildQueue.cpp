/*
 * Reads each student once, collects the queue lines in memory and writes them out at the end.
 * PassedOver filters the record as read, and Builder.Student refreshes its standing, adds its
 * lines and sets the record aside if it changed. When all students are known, the confirmation
 * slips are added. Then better.tmp, list.dat and the changed records are written, in that order.
 */
#include "printing/queue/BuildQueue.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/lookup/StaffLookup.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/PortCalls.h"
#include "core/services/ToldOnce.h"
#include "core/services/UserTalk.h"
#include "core/services/Text.h"
#include "core/settings/SharedFolder.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "platform/ui/PropertyNames.h"
#include "core/windows/WaitWindow.h"
#include "printing/queue/QueueLine.h"
#include "core/services/SortFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kGradeBoxes = 13;

// Judges the record as it was read, before its standing is refreshed. Students who owe no slip but
// have a nonzero consequence mask stay in, because Student still has to refresh them.
bool PassedOver(const ProgramState& s, const StudentRecord& r, const QueueOptions& o) {
  if (r.HistoryView().front() == '/') return true;
  // Box 0 means the code is not among the grade codes, so such a student follows the "Include All
  // Grades" box.
  const std::size_t box = GradeBoxOf(s.core.kvt.GradeCodes, r.GradeCode());
  // A grade past the last box has no box to untick.
  if (box <= kGradeBoxes && !o.grades[box]) return true;
  const std::string flags = r.FlagRegister();
  if (HoldsChar(flags, 'W') || HoldsChar(flags, 'O')) return true;
  if (r.GradeCode() == '#' || r.GradeCode() == '^') return true;
  const std::string name = r.Name();
  if (name.starts_with("Zyyy") || name.starts_with("zzz")) return true;
  if (s.printing.TrackModeOn) {
    // The track comes from the advisor even when the queue goes by roll, and shares the boxes of
    // grades 8 to 10.
    const std::string track = QueueStaffCode(s.core.StaffTable, r.AdvisorKey());
    if ((track == "trka" && !o.grades[8]) || (track == "trkb" && !o.grades[9]) || (track == "trkc" && !o.grades[10]))
      return true;
  }
  // The stage boxes filter only students who owe a slip. One queued through the non-progressive
  // mark alone has the letter "@" and so follows box 1.
  if (OwesSlip(r) && !o.stages[static_cast<std::size_t>(StageBoxOf(StageLetter(r.ConsequenceByte())))]) return true;
  return r.ConsequenceMask() == 0;
}

// Level title -> the BetterLine's first digit and the lowest digit kept after.
struct LevelStep {
  // Begins with a space because it is joined straight onto LevelWord for the comparison.
  const char* word;
  char betterDigit;  // 0: no better line
  char keptDigit;
};
// The kept digit rises with the level, from '1' for Four to '4' for One, so a smaller stored digit
// means the student has climbed. Four has no better line, as no level lies below it.
constexpr LevelStep kLevelSteps[] = {{" One", '1', '4'}, {" Two", '2', '3'}, {" Three", '3', '2'}, {" Four", 0, '1'}};

// Gathers the results of one build. It holds references to the state and the options, so both must
// outlive it.
struct Builder {
  ProgramState& s;
  const QueueOptions& o;
  std::vector<std::string> queue, better;
  bool trackBetter = false;
  // Records the build changed, written only once list.dat and better.tmp
  // hold the lines they led to: a build cut short leaves a record that
  // still makes its lines again, never one whose lines were lost.
  std::vector<StudentOnFile> changed;

  std::string StaffOf(const StudentRecord& r, bool roll) const {
    return QueueStaffCode(s.core.StaffTable, roll ? r.RollKey() : r.AdvisorKey());
  }

  void TrackBetterLevel(StudentOnFile& student, const LevelStanding& standing, const std::string& staff) {
    StudentRecord& r = student.record;
    std::string marks = r.LevelMarks();
    const std::string& shown = standing.levelTitle;
    // A title of blanks only gives npos, which min turns into the full length; the result is an
    // empty title that matches no step.
    const std::string title = shown.substr(std::min(shown.size(), shown.find_first_not_of(' ')));
    for (const LevelStep& step : kLevelSteps) {
      if (title != s.core.LevelWord + step.word) continue;
      // The marks must have at least three characters; the third keeps the digit of the level last
      // seen.
      const char lowest = marks[2];
      if (step.betterDigit != 0 && lowest < step.keptDigit) {
        // For record 25 going from Four to Two, the stored '1' is below '3', so the line is
        // "211025" and the mark becomes '3'. A student who drops gets no line, but the mark still
        // follows down. The braces build a string of two characters; parentheses would mean a
        // count and a character.
        better.push_back(std::string{step.betterDigit, lowest} + RecordTag(student.recordNo));
        if (step.betterDigit == '1') queue.push_back(BackOnLevelOneLine(staff, student.recordNo));
      }
      marks[2] = step.keptDigit;
      r.SetLevelMarks(marks);
      return;
    }
  }

  void Student(StudentOnFile student) {
    StudentRecord& r = student.record;
    // Kept for the comparison at the end, so that only records that really differ are written
    // back.
    const StudentRecord asRead = r;
    // Nothing is written here: the changed record waits for the queue files.
    UpdateStanding(s, r);
    const LevelStanding standing = LevelOf(s, r);
    const std::string staff = StaffOf(r, o.byRoll);
    if (trackBetter) TrackBetterLevel(student, standing, staff);
    if (OwesSlip(r)) {
      const bool keepAt = HoldsChar(s.core.kvt.SpecialRequest, 's');
      queue.push_back(DetentionLine(staff, r.ConsequenceByte(), GradeColumn(r.GradeCode(), o.sortByGrade),
                                    student.recordNo, keepAt));
    }
    // Fetched again because TrackBetterLevel may have changed the marks just before.
    std::string marks = r.LevelMarks();
    if (o.slips) {
      if (const std::size_t slash = marks.find('/'); slash != std::string::npos) {
        // Only the first slash is turned into a dot, and only when slips are asked for.
        marks[slash] = '.';
        r.SetLevelMarks(marks);
      }
    }
    if (r != asRead) changed.push_back(std::move(student));
  }

  // Neighbouring records go to the disk in one write. The record screen's
  // student, when the build changed it, shows the bytes written.
  void WriteChangedRecords() {
    // With a read-only buffer the records stay as they are, although the queue files have already
    // been written.
    if (s.core.RecordBufferReadOnly) return;
    // The loop below finds neighbours by comparing each record with the next, so it needs
    // ascending numbers.
    std::stable_sort(changed.begin(), changed.end(),
                     [](const StudentOnFile& a, const StudentOnFile& b) { return a.recordNo < b.recordNo; });
    std::string run;
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < changed.size(); ++i) {
      if (run.empty()) first = changed[i].recordNo;
      run += changed[i].record.Bytes();
      // A run ends at the last record or before a gap: records 3, 4, 5 and 9 make two writes, one
      // of three records from 3 and one of record 9.
      const bool ends = i + 1 == changed.size() || changed[i + 1].recordNo != changed[i].recordNo + 1;
      if (!ends) continue;
      s.core.studentFile.WriteRecords(first, run);
      run.clear();
    }
    for (const StudentOnFile& student : changed) BufferTakesWritten(s, student);
  }

  // Confirmation lines go by the day option and the other-staff box.
  bool ConfirmationByRoll() const { return o.byRoll != o.otherStaff; }

  // Adds a line for each chosen entry in the per-student files of the confirmations folder. A file
  // is named by the student's ID, so "1234.txt" belongs to ID "1234". Without the folder there is
  // nothing to add.
  void ConfirmationQueue(const std::unordered_map<std::string, std::uint32_t>& byId) {
    const std::string folder = ConfirmationsFolder(s);
    if (!s.fs.FolderExists(folder)) return;
    const std::string whoIsWho = folder + "WhoIsWho.txt";
    if (!s.fs.FileExists(whoIsWho)) WriteAll(s.fs, whoIsWho, "");
    for (const std::string& file : s.fs.List(folder + "*.txt")) {
      // This file matches the pattern too but belongs to no student; without the skip it would be
      // treated as a student who is gone.
      if (ui::LowerAscii(file) == "whoiswho.txt") continue;
      const std::string id = file.substr(0, file.find('.'));
      const auto found = byId.find(id);
      if (found == byId.end()) {
        Gone(folder, file, id, whoIsWho);
        continue;
      }
      const StudentRecord r = ReadStudent(s, found->second).record;
      // The other-staff box swaps the day option: by roll with the box ticked uses the advisor, by
      // advisor with it ticked uses the roll teacher.
      const std::string staff = StaffOf(r, ConfirmationByRoll());
      const char grade = GradeColumn(r.GradeCode(), o.sortByGrade);
      for (const std::string& line : SharedLinesOrAside(s, folder + file, kOutsideTextLimit)) {
        // The length test comes first, as it keeps both the tenth and the fifth character within
        // the line.
        if (line.size() >= 10 && line[9] == '1')
          queue.push_back(ConfirmationQueueLine(staff, line[4], grade, found->second));
      }
    }
  }

  // The queue folder is shared: a station whose copy lacks a student added
  // elsewhere today must not destroy that student's slips.
  void Gone(const std::string& folder, const std::string& file, const std::string& id, const std::string& whoIsWho) {
    if (!o.knowsEveryStudent) return;
    const std::string name = WhoIsWhoEntry(ReadBoundedLines(s.fs, whoIsWho, kOutsideTextLimit), id).value_or("Unknown Student");
    Tell(s, GoneStudentText(name, id));
    s.fs.Kill(folder + file);
  }
};

}  // namespace

std::size_t GradeBoxOf(const std::string& gradeCodes, char gradeCode) { return PositionIn(gradeCodes, gradeCode); }

std::string GoneStudentText(const std::string& name, const std::string& id) {
  return name + "'s ID number [" + id + "] is no longer valid.\rA confirmation slip for this student can no longer be " +
         "printed.\r\rThis slip is being deleted from your queue.";
}

QueueBuilt BuildQueue(ProgramState& s, const QueueOptions& o) {
  CoreState& c = s.core;
  WaitWindow wait(s, "Prepairing Data", c.StudentCount);
  // The values follow the order of the fields in Builder, so a field added or moved there must be
  // matched here.
  Builder b{s, o, {}, {}, c.site.BetterListOn == "yes" && o.slips, {}};
  std::unordered_map<std::string, std::uint32_t> byId;
  {
    const StudentPass pass(s);
    for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
      wait.Progress(n);
      StudentOnFile student = ReadStudent(s, n);
      // Entered before the filter, so a student left out by the boxes still counts as known and
      // keeps the confirmation slips. If two records share an ID, the first one stays.
      byId.emplace(RTrim(student.record.StudentID()), n);
      if (!PassedOver(s, student.record, o)) b.Student(std::move(student));
    }
    // Must wait for the whole loop: with byId half filled, students not yet read would look gone
    // and their slip files could be deleted.
    b.ConfirmationQueue(byId);
    // Written even when no one climbed, so lines from an earlier build do not remain.
    if (b.trackBetter) ReplaceLines(s.fs, "better.tmp", b.better);
    ReplaceLines(s.fs, "list.dat", b.queue);
    b.WriteChangedRecords();
  }
  QueueBuilt built{static_cast<long>(b.queue.size()), static_cast<long>(b.better.size())};
  wait.Close();
  if (built.betterLines > 0) OpenWindow(s, s.ports.printing.printBetteredList);
  return built;
}

}  // namespace kvt
