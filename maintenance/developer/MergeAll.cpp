/*
 * Folds another installation's student file into the open one. MergeAll checks permission, reads
 * the source and turns down one already merged, then has PlanMergeAll work out the changed records
 * in memory. Only a complete plan is written, together with a copy of the source that marks it as
 * done. StudentCount changes after that write, and a successful run closes the data files and ends
 * the program.
 */
#include "maintenance/developer/MergeAll.h"

#include <map>
#include <string>
#include <utility>

#include "core/records/OpenFiles.h"
#include "core/records/PlannedHistories.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentIds.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "maintenance/StudentChangeGate.h"
#include "maintenance/developer/ForeignRecords.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kMergeAllTitle = "Merge All";

std::string MergeAllSummary(const MergeAllPlan& plan) {
  std::string text = "Merge All is done: the histories of " + std::to_string(plan.merged) + " students were merged and " +
                     std::to_string(plan.added) + " students were added.";
  if (plan.linksDropped > 0) {
    text += " The older entries of " + std::to_string(plan.linksDropped) +
            " students, kept in the other installation's extend.dat, were not merged.";
  }
  return text;
}

}  // namespace

MergeAllPlan PlanMergeAll(ProgramState& s, std::string_view other) {
  MergeAllPlan plan;
  PlannedHistories histories(s, false);
  const std::uint32_t j = s.core.StudentCount;
  std::uint32_t last = j;
  // Students added by this merge are matched too, as the file grows.
  std::map<std::string, std::uint32_t> addedById;
  for (std::size_t at = 0; at + StudentRecord::kLength <= other.size(); at += StudentRecord::kLength) {
    StudentRecord r(other.substr(at, StudentRecord::kLength));
    if (!IsForeignStudent(r)) continue;
    // Links are dropped before the match is looked up, so this count takes in added students as
    // well as matched ones.
    if (DropForeignLinks(r)) ++plan.linksDropped;
    const std::string id = Trim(r.StudentID());
    std::uint32_t k = StudentWithId(s, id);
    // The student file is searched first, then the students this run has added, so two source
    // records with the same new ID end in one student. A blank ID is kept out of addedById and
    // cannot tie one added student to another.
    if (k == 0 && !id.empty()) {
      const auto added = addedById.find(id);
      if (added != addedById.end()) k = added->second;
    }
    if (k == 0) {
      // Marked as MergeData marks the student it takes in.
      r.SetChangeMark('C');
      histories.Put(++last, r);
      if (!id.empty()) addedById.emplace(id, last);
      ++plan.added;
      continue;
    }
    const std::vector<std::string> entries = OwnHistoryEntries(r);
    if (entries.empty()) continue;
    if (!histories.Build(k, entries)) {
      // A full extension file abandons the whole plan: records is still empty here, and MergeAll
      // writes nothing.
      plan.extensionsFull = true;
      return plan;
    }
    // A number above j belongs to a student added in this run, already counted under added.
    if (k <= j) ++plan.merged;
  }
  // With 100 students on file and two added, the new ones take 101 and 102 and the end marker goes
  // to 103. With none added, the marker in place is left alone.
  if (last > j) histories.Put(last + 1, EndMarkerRecord());
  plan.records = std::move(histories).Changes();
  plan.lastStudent = last;
  return plan;
}

void MergeAll(ProgramState& s) {
  if (!MayChangeEveryStudent(s, kMergeAllTitle)) return;
  std::string other;
  try {
    if (!s.fs.FileExists(kMergeSourceFile)) {
      Tell(s, "There is no maindata.mrg in the data folder to merge.", ui::MsgIcon::Exclamation, kMergeAllTitle);
      return;
    }
    other = ReadAll(s.fs, kMergeSourceFile);
    // The contents are compared whole, so a maindata.mrg that differs by one byte counts as a new
    // one.
    if (ReadAllIfThere(s.fs, kMergedSourceFile) == other) {
      Tell(s, "This maindata.mrg has been merged already.", ui::MsgIcon::Exclamation, kMergeAllTitle);
      return;
    }
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kMergeAllTitle);
    return;
  }
  TimersPaused paused(s);
  const MergeAllPlan plan = PlanMergeAll(s, other);
  if (plan.extensionsFull) {
    Tell(s,
         "The histories of maindata.mrg do not fit: the history file extend.dat would pass its last record (9999). "
         "Nothing was merged.",
         ui::MsgIcon::Exclamation, kMergeAllTitle);
    return;
  }
  try {
    WriteRecordsTogether(s, plan.records, FileChange{kMergedSourceFile, other});
  } catch (const FileError& e) {
    // The journal, where it stands, is finished by the next opening.
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kMergeAllTitle);
    return;
  }
  s.core.StudentCount = plan.lastStudent;
  WriteMasterLog(s, MergeAllSummary(plan));
  paused.Dismiss();
  CloseDataFiles(s);
  Tell(s, MergeAllSummary(plan), ui::MsgIcon::Information, kMergeAllTitle);
  EndProgram("merge all", 0);
}

}  // namespace kvt
