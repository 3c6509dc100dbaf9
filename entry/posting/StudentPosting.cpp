/*
 * Runs a batch of posting keys through one shared sequence and offers the steps that the kinds of
 * posting have in common. For each key PostEachLine finds the student, checks the room, lets
 * onRecord change the record inside a transaction, commits it, and then calls after with the
 * committed student. A LineRefused costs just its own line, while a FileError stops the posting of
 * the lines that follow. The duplicate helpers split the question from its effect, so that the
 * record can be read again in between.
 */
#include "entry/posting/StudentPosting.h"

#include <algorithm>
#include <utility>

#include "core/lookup/FindStudentAgain.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/ExtensionRoom.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/KeptRecordBuffer.h"
#include "core/records/StudentFile.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "core/standing/SynchDates.h"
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
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"
#include "core/records/RecordsTogether.h"

namespace kvt {

std::optional<StudentOnFile> FindLineStudent(ProgramState& s, const PostingKey& key) {
  // Silent while a silent check runs, as FindStudent is: the one mode the
  // register protocol still holds (read, never written here).
  const bool silent = Contains(s.core.registers.WorkValue, "dataCheck");
  const StudentSearch found = LookUpStudent(s, SwappedNameOrder(key.student), {silent, silent});
  if (!found.student || found.name == kNoStudent) return std::nullopt;
  return found.student;
}


// Counts the entries a line may need before anything is changed: codes "13......" give 1 + 2 = 3,
// and 4 when PostingNeedsRoom holds. Without that room the user is told and the line is refused.
void RefuseLineWithoutRoom(ProgramState& s, const PostingKey& key, const StudentRecord& record) {
  // The line's codes, and an office infraction a minor may bring.
  std::size_t entries = 1 + static_cast<std::size_t>(std::count_if(key.codes.begin(), key.codes.end(), [](char c) { return c != '.'; }));
  if (PostingNeedsRoom(record)) ++entries;  // carried before the first entry
  if (ExtensionRoomFor(s, record, entries)) return;
  const std::string room = ExtensionRoomText(ExtensionRoomNow(s));
  TellNoExtensionRoom(s, record);
  throw LineRefused("the history cannot be extended: " + room);
}

// Call this before adding an entry; the exception leaves the record on file as it was, since
// callers work inside an uncommitted transaction.
void MakeRoom(ProgramState& s, StudentRecord& record, bool needed) {
  if (needed && !ExtendHistory(s, record)) throw LineRefused("the history cannot be extended (extend.dat is full)");
}

// Compares the two newest entries while ignoring some characters; from counts from 1. With from 5
// and places 2, "Do1:3XAB" first takes over "2X" from "Do1:2XAB" and then equals it, so the two
// are alike.
bool TopTwoAlike(const StudentRecord& r, std::size_t from, std::size_t places) {
  const HistoryEntry second = r.HistorySlot(2);
  // With fewer than two entries there is nothing to compare.
  if (second.IsFree()) return false;
  std::string first(r.HistorySlot(1).Text());
  first.replace(from - 1, places, second.Text().substr(from - 1, places));
  return first == second.Text();
}

DuplicateAnswer AskAboutDuplicate(ProgramState& s, const StudentOnFile& student, std::size_t from, std::size_t places) {
  if (!TopTwoAlike(student.record, from, places)) return {};
  return AskAboutTwin(s, student);
}

DuplicateAnswer AskAboutTwin(ProgramState& s, const StudentOnFile& student) {
  DuplicateAnswer answer;
  answer.asked = true;
  {
    // The inner block ends the life of kept as soon as the screen is closed, before the answer
    // goes back.
    const KeptRecordBuffer kept(s);
    RunStep(s, s.ports.recordScreen.video, student);
    answer.dropped = AskYes(s, " Your top two entries are exactly the same, shall we delete one?", "Warning...");
    RunStep(s, s.ports.recordScreen.closeRecordScreen);
  }
  return answer;
}

// Searches by the record that was asked about and reads it afresh from the file; nothing is
// returned when the search gives 0.
std::optional<StudentOnFile> StudentFoundAgain(ProgramState& s, const StudentOnFile& asked) {
  const std::uint32_t n = FindStudentAgain(s, asked.record);
  if (n == 0) return std::nullopt;
  return ReadStudent(s, n);
}

bool ApplyDuplicateAnswer(ProgramState& s, StudentRecord& r, const DuplicateAnswer& answer, std::size_t from,
                          std::size_t places) {
  if (!answer.asked) return false;
  // Tested again on this record, which may differ from the one the question showed: the first
  // entry goes only if it is still a twin.
  const bool drop = answer.dropped && TopTwoAlike(r, from, places);
  if (drop) r.SetHistory(WithoutFirstEntry(r.HistoryView()));
  // The standing is worked out on a copy, which replaces r only when UpdateStanding returns true.
  // This also runs when the answer was to keep both entries.
  StudentRecord standing = r;
  if (UpdateStanding(s, standing)) r = std::move(standing);
  return drop;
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
    // The line is added before any check, so each non-empty key gets a result; its outcome starts
    // as NotPosted, and the early exits below rely on that.
    PostedLine& line = result.lines.emplace_back();
    line.key = text;
    std::optional<PostingKey> key = ParsePostingKey(text);
    if (!key) {
      line.problem = "the line could not be read";
      continue;
    }
    line.ordinal = key->ordinal;
    // Later lines are still parsed, so that their ordinals can be reported as not posted.
    if (result.failure) {
      line.problem = "not posted: the batch stopped at a failed write";
      continue;
    }
    LineWork work;
    StudentOnFile posted;
    try {
      std::optional<StudentOnFile> student = FindLineStudent(s, *key);
      if (!student) {
        line.outcome = LineOutcome::StudentNotFound;
        continue;
      }
      RefuseLineWithoutRoom(s, *key, student->record);
      RecordTransaction record(s, std::move(*student));
      work = onRecord(*key, record);
      // The claim mark is handed to the same Commit as the record. Posted is reached only if
      // Commit did not throw, so a failed write is not counted as a posted slip.
      const std::optional<FileChange> mark = claimMarks.With(key->ordinal);
      record.Commit(mark);
      claimMarks.Posted(mark);
      posted = record.Student();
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
    // Set before after runs: a failure there adds a problem to the line and stops the batch, but
    // the record stays posted.
    line.outcome = LineOutcome::Posted;
    line.entry = work.entry;
    try {
      after(*key, posted, work);
    } catch (const FileError& e) {
      line.problem = std::string("posted, but a file beside the record could not be written: ") + e.what();
      result.failure = e;
    }
  }
  // Posted means on the disk: a power cut after "Done" must not take it.
  try {
    SyncRecordFiles(s);
  } catch (const FileError& e) {
    // An earlier failure is kept, as it is the one that stopped the batch. The outcomes of the
    // lines are not changed by a failed sync.
    if (!result.failure) {
      result.failure = e;
      if (!result.lines.empty() && result.lines.back().problem.empty())
        result.lines.back().problem = std::string("posted, but the records could not be synced to the disk: ") + e.what();
    }
  }
  return result;
}

void FilesBesideRecord(ProgramState& s, const PostingBatch& batch, const PostingKey& key,
                       const StudentRecord& record, const LineWork& work) {
  // An absent line has no entry, so it gets no time line and no note, but it still reaches the
  // Editor's list below.
  if (!work.entry.empty()) {
    if (batch.includeTimesAndLocations) {
      const auto slip = batch.times.find(key.ordinal);
      // A slip with no chosen times still gets its line, with both fields empty.
      const SlipTimes times = slip == batch.times.end() ? SlipTimes{} : slip->second;
      HandleTnL(s, record, work.entry, times.time, times.location);
    }
    NameLineNote(s, batch.noteStack, key.noteIndex, TrimmedStudentId(record), work.entry);
  }
  NoteEditorWork(s, record);
}

// Must run before the commit, since it changes the record itself; NoteEditorWork is its
// counterpart for the list file, after the commit.
void MarkEditorChange(ProgramState& s, StudentRecord& record) {
  if (IsEditorStation(s.core.sharing)) record.SetChangeMark('E');
}

void NoteEditorWork(ProgramState& s, const StudentRecord& record) {
  if (IsEditorStation(s.core.sharing)) AppendLine(s.fs, kMyWorkFile, record.StudentID());
}

}  // namespace kvt
