/*
 * Posts infraction lines: each line's codes are sorted, the ladder is stepped for the first of
 * them, and the entries go into the student's history. PostEachLine drives the batch and calls
 * PostOnRecord on the record before it is committed, then AfterCommit for the side files, the home
 * contact check, the re-sort and the duplicate question. The LineWork filled in by the first step
 * tells the second what was added.
 */
#include "entry/posting/PostInfractions.h"

#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "core/services/Text.h"
#include "core/standing/CallHome.h"
#include "core/standing/Standing.h"
#include "core/standing/SynchDates.h"
#include "entry/posting/HistoryRules.h"
#include "entry/posting/Ladder.h"
#include "entry/posting/PostingKey.h"
#include "entry/posting/StudentPosting.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kTardyMarker = "TardyMethod.txt";

LineWork PostOnRecord(ProgramState& s, const PostingKey& key, StudentRecord& r, bool minorMode) {
  CoreState& c = s.core;
  UpdateStanding(s, r);
  const std::string codes = SevereFirst(key.codes, c.site.InfractionCodes, true);
  const char best = codes.empty() ? '.' : codes[0];
  MakeRoom(s, r, PostingNeedsRoom(r));
  LineWork work;
  // A "0" makes no history entry. The work returned has an empty entry, at which AfterCommit stops
  // once FilesBesideRecord has run.
  if (best == '0') {
    AbsentYesterday(r, c.kvt);
    TickleStatus(r, LadderKind::Absent, c.kvt);
    MarkEditorChange(s, r);
    return work;
  }
  work.demerits = DemeritDigit(best, c.site.InfractionCodes, c.site.InfractionDemerits);
  const bool nonProgressive = c.site.NonProgOn == "yes" && work.demerits < 3;
  const int value = TickleStatus(r, nonProgressive ? LadderKind::NonProg : LadderKind::Prog, c.kvt);
  // Extra codes go in before the main entry, so that the main entry ends up at the head of the
  // history. A refusal thrown here comes before the commit, so the record on file is unchanged.
  if (codes.size() > 1 && codes[1] != '.') {
    if (!AddHistoryEntries(s, r, std::string_view(codes).substr(1), key.dayCode, key.staffKey,
                           EntryKind::ExtraCodeEntry))
      throw LineRefused("the history cannot be extended (extend.dat is full)");
    work.eventEntries = ExtraCodeCount(codes);
  }
  FlagThresholdCrossed(s, r);
  const char step = StepChar(value);
  // Asked again, since the extra codes may have used up the room made above.
  MakeRoom(s, r, !r.HistoryHasRoom());
  const bool notCarrying = MarkSameDayStep(r, key.dayCode, step, c.sharing.ModSetActive);
  // In minor mode the code was lower-cased to be found among the infraction codes; the entry gets
  // it back in upper case. Step "2" with notCarrying set is written as "2x".
  const HistoryEntry e = HistoryEntry::Make(minorMode ? EntryKind::MinorEntry : EntryKind::InfractionEntry,
                                            key.staffKey, minorMode ? AsciiUpper(best) : best,
                                            std::string(1, step) + (notCarrying ? 'x' : 'X'), key.dayCode);
  if (!AddHistoryEntry(s, r, e)) throw LineRefused("the history cannot be extended (extend.dat is full)");
  work.entry = e.Text();
  ++work.eventEntries;

  // Read only now: TickleStatus may have changed the flags, and writing back an earlier copy would
  // undo that.
  std::string flags = r.FlagRegister();
  if (best >= '1' && best <= '6' && s.fs.FileExists(kTardyMarker)) CountTardy(flags);
  if (HoldsChar(c.kvt.SpecialRequest, 'm') && best == '9' && !HoldsChar(flags, '^')) PutFlag(flags, '^');
  r.SetFlagRegister(flags);
  MarkEditorChange(s, r);
  return work;
}

void AfterCommit(ProgramState& s, const PostingBatch& batch, const PostingKey& key, StudentOnFile& student,
                 const LineWork& work, CallHomeSkips& skips) {
  CoreState& c = s.core;
  FilesBesideRecord(s, batch, key, student.record, work);
  if (work.entry.empty()) return;
  if (c.site.CallHomeOn == "yes" && (work.demerits > 0 || c.site.NonProgOn == "no"))
    CheckCallHome(s, student.record, skips);
  // Compared with what lies below the new entry and its own extra codes.
  const std::string below = DayBelowEvent(s, student.record, work.eventEntries);
  // A day code lower than that of the entries below means a back-dated line, which would otherwise
  // stand above newer ones.
  if (!below.empty() && key.dayCode < below) SynchDates(s, student);
  // Asked of the record on file; what the answer changes is written at once,
  // on the student as the file holds it after the question.
  const DuplicateAnswer answer = AskAboutDuplicate(s, student, 5, 2);
  if (!answer.asked) return;
  std::optional<StudentOnFile> now = StudentFoundAgain(s, student);
  if (!now) return;
  // The bytes are compared so that an answer that changes nothing causes no write.
  const std::string before = now->record.Bytes();
  ApplyDuplicateAnswer(s, now->record, answer, 5, 2);
  if (now->record.Bytes() != before) WriteStudent(s, *now);
  student = std::move(*now);
}

}  // namespace

std::size_t ExtraCodeCount(const std::string& codes) {
  std::size_t n = 0;
  // Place 0 is the main code and is not counted. For "3012....", the "0" is skipped, "1" and "2"
  // count, and the first "." ends the count at 2.
  for (std::size_t i = 1; i < codes.size() && i < 8; ++i) {
    if (codes[i] == '.') break;
    if (codes[i] != '0') ++n;
  }
  return n;
}

BatchResult EncodeDetentions(ProgramState& s, const PostingBatch& batch) {
  const bool minorMode = s.entry.MinorEntryMode == 1;
  // One object serves the whole batch, so what it holds carries over from line to line.
  CallHomeSkips skips(s);
  return PostEachLine(
      s, batch,
      [&](PostingKey& key, RecordTransaction& record) {
        // The minor codes stand lower-cased among the infraction codes.
        if (minorMode && !key.codes.empty())
          key.codes[0] = AsciiLower(key.codes[0]);
        return PostOnRecord(s, key, record.Record(), minorMode);
      },
      [&](const PostingKey& key, StudentOnFile& student, const LineWork& work) {
        AfterCommit(s, batch, key, student, work, skips);
      });
}

}  // namespace kvt
