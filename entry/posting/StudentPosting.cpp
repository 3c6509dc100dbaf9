#include "entry/posting/StudentPosting.h"

#include "core/lookup/NameForms.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "entry/posting/ClaimMarks.h"
#include "entry/posting/HistoryRules.h"
#include "entry/posting/PostingFiles.h"
#include "entry/posting/PostingKey.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "core/records/RecordsTogether.h"

namespace kvt {

bool FindLineStudent(ProgramState& s, const PostingKey& key) {
  s.core.registers.StudentName = key.student;
  SwapNameOrder(s, key.student);
  FindStudent(s);
  return s.core.CurrentRecordNo != 0 && s.core.registers.StudentName != kNoStudent;
}

void MakeRoom(ProgramState& s, bool needed) {
  if (needed && !ExtendHistory(s)) throw LineRefused("the history cannot be extended (extend.dat is full)");
}

bool AskAboutDuplicate(ProgramState& s, std::size_t from, std::size_t places, RecordTransaction* open) {
  CoreState& c = s.core;
  const HistoryEntry second = c.CurrentRecord.HistorySlot(2);
  if (second.IsFree()) return false;
  std::string first(c.CurrentRecord.HistorySlot(1).Text());
  first.replace(from - 1, places, second.Text().substr(from - 1, places));
  if (first != second.Text()) return false;

  const auto ask = [&] {
    const std::uint32_t recordNo = c.CurrentRecordNo;
    RunStep(s, s.ports.recordScreen.video, StudentOnFile{s.core.CurrentRecordNo, s.core.CurrentRecord});
    const bool yes = AskYes(s, " Your top two entries are exactly the same, shall we delete one?", "Warning...");
    if (yes) {
      c.CurrentRecord.SetHistory(WithoutFirstEntry(c.CurrentRecord.HistoryView()));
      if (!open) WriteCurrentRecord(s);  // inside a line's work its commit writes it
    }
    RunStep(s, s.ports.recordScreen.closeRecordScreen);
    c.CurrentRecordNo = recordNo;
    return yes;
  };
  bool dropped = false;
  if (open) {
    open->WithRecordNo([&] { dropped = ask(); });
  } else {
    dropped = ask();
  }
  UpdateStanding(s);
  return dropped;
}

BatchResult PostEachLine(ProgramState& s, const PostingBatch& batch, const RecordWork& onRecord,
                         const AfterWork& after) {
  StopTimers(s);
  // No pass over the files: a lookup by ID goes through the file's index,
  // so a line reads only its own student's records.
  const ThresholdMarksScan marks(s);
  BatchResult result;
  ClaimMarks claimMarks(s, batch.claimedSlips);
  for (const std::string& text : batch.keys) {
    if (text.empty()) continue;
    PostedLine& line = result.lines.emplace_back();
    line.key = text;
    std::optional<PostingKey> key = ParsePostingKey(text);
    if (!key) {
      line.problem = "the line could not be read";
      continue;
    }
    line.ordinal = key->ordinal;
    if (result.failure) {
      line.problem = "not posted: the batch stopped at a failed write";
      continue;
    }
    LineWork work;
    try {
      if (!FindLineStudent(s, *key)) {
        line.outcome = LineOutcome::StudentNotFound;
        continue;
      }
      RecordTransaction record(s);
      work = onRecord(*key, record);
      const std::optional<FileChange> mark = claimMarks.With(key->ordinal);
      record.Commit(mark);
      claimMarks.Posted(mark);
    } catch (const LineRefused& e) {
      line.problem = e.what();
      continue;
    } catch (const FileError& e) {
      // A disk that fails one write fails the next: going on would write
      // over the record change left for the next start to finish.
      line.problem = std::string("the record could not be written: ") + e.what();
      result.failure = e;
      continue;
    }
    line.outcome = LineOutcome::Posted;
    line.entry = work.entry;
    try {
      after(*key, work);
    } catch (const FileError& e) {
      line.problem = std::string("posted, but a file beside the record could not be written: ") + e.what();
      result.failure = e;
    }
  }
  // Posted means on the disk: a power cut after "Done" must not take it.
  try {
    SyncRecordFiles(s);
  } catch (const FileError& e) {
    if (!result.failure) {
      result.failure = e;
      if (!result.lines.empty() && result.lines.back().problem.empty())
        result.lines.back().problem = std::string("posted, but the records could not be synced to the disk: ") + e.what();
    }
  }
  return result;
}

void FilesBesideRecord(ProgramState& s, const PostingBatch& batch, const PostingKey& key, const LineWork& work) {
  const StudentRecord& r = s.core.CurrentRecord;
  if (!work.entry.empty()) {
    if (batch.includeTimesAndLocations) {
      const auto slip = batch.times.find(key.ordinal);
      const SlipTimes times = slip == batch.times.end() ? SlipTimes{} : slip->second;
      HandleTnL(s, r, work.entry, times.time, times.location);
    }
    NameLineNote(s, batch.noteStack, key.noteIndex, TrimmedStudentId(r), work.entry);
  }
  NoteEditorWork(s);
}

void MarkEditorChange(ProgramState& s) {
  if (IsEditorStation(s.core.sharing)) s.core.CurrentRecord.SetChangeMark('E');
}

void NoteEditorWork(ProgramState& s) {
  if (IsEditorStation(s.core.sharing)) AppendLine(s.fs, kMyWorkFile, s.core.CurrentRecord.StudentID());
}

}  // namespace kvt
