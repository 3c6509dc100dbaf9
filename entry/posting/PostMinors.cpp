#include "entry/posting/PostMinors.h"

#include "core/calendar/DayCode.h"
#include "core/records/HistoryGrowth.h"
#include "core/standing/CallHome.h"
#include "core/standing/Standing.h"
#include "core/standing/SynchDates.h"
#include "entry/posting/HistoryRules.h"
#include "entry/posting/Ladder.h"
#include "entry/posting/PostInfractions.h"
#include "entry/posting/PostingKey.h"
#include "entry/posting/StudentPosting.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kDefaultTimeOuts = 2;

// What follows the minor entry: the time-outs it completes, the counselor
// count, the Editor's mark; on the record as the duplicate question left it.
void CountAfterEntry(ProgramState& s, StudentRecord& r, LineWork& work) {
  CoreState& c = s.core;
  if (const int needed = TimeOutCount(c.site.TimeOutRule); needed > 0) {
    if (CountRecentMinors(s, r, c.site.NonProgDays) >= needed) {
      DoubleTimeouts(s, r);
      if (work.eventEntries > 0) ++work.eventEntries;
    }
  }
  if (c.site.CounselorAlertOn == "yes") {
    const int count = CountRecentMinors(s, r, c.site.CallHomeDays);
    work.counselorAlert = count > 0 && count % 3 == 0;
  }
  MarkEditorChange(s, r);
}

LineWork PostOnRecord(ProgramState& s, const PostingKey& key, RecordTransaction& record) {
  CoreState& c = s.core;
  StudentRecord& r = record.Record();
  UpdateStanding(s, r);
  MakeRoom(s, r, PostingNeedsRoom(r));
  const std::string codes = SevereFirst(key.codes, c.site.MinorCodes, false);
  const char best = codes.empty() ? '.' : codes[0];
  MakeRoom(s, r, !r.HistoryHasRoom());
  LineWork work;
  work.demerits = DemeritDigit(best, c.site.MinorCodes, c.site.MinorDemerits);
  if (codes.size() > 1 && codes[1] != '.') {
    if (!AddHistoryEntries(s, r, std::string_view(codes).substr(1), key.dayCode, key.staffKey,
                           EntryKind::ExtraMinorCodeEntry))
      throw LineRefused("the history cannot be extended (extend.dat is full)");
    work.eventEntries = ExtraCodeCount(codes);
  }
  FlagThresholdCrossed(s, r);
  const char mark = c.site.NonProgOn == "yes" && work.demerits < 3 ? '@' : '-';
  const HistoryEntry e =
      HistoryEntry::Make(EntryKind::MinorEntry, key.staffKey, best, std::string(".") + mark, key.dayCode);
  if (!AddHistoryEntry(s, r, e)) throw LineRefused("the history cannot be extended (extend.dat is full)");
  work.entry = e.Text();
  ++work.eventEntries;
  // The question is asked of the committed record, which holds the line
  // as if the twin were kept (the standing counted again, as a No does).
  work.duplicate = TopTwoAlike(r, 5, 1);
  if (work.duplicate) {
    work.beforeCount = r;
    ApplyDuplicateAnswer(s, r, DuplicateAnswer{true, false}, 5, 1);
  }
  CountAfterEntry(s, r, work);
  return work;
}

// The committed line (counted as kept) is asked about its twin; "delete
// one" counts the line again from before its count, without the twin, in
// one write. Where the screen changed the record meanwhile, only the twin
// goes, if it is still on top.
void AnswerDuplicate(ProgramState& s, StudentOnFile& student, LineWork& work) {
  const DuplicateAnswer answer = AskAboutTwin(s, student);
  if (!answer.dropped) return;
  std::optional<StudentOnFile> now = StudentFoundAgain(s, student);
  if (!now) return;
  const bool asCommitted = work.beforeCount && now->record.Bytes() == student.record.Bytes();
  RecordTransaction record(s, std::move(*now));
  if (asCommitted) {
    record.Record() = *work.beforeCount;
    if (ApplyDuplicateAnswer(s, record.Record(), answer, 5, 1)) work.eventEntries = 0;
    CountAfterEntry(s, record.Record(), work);
  } else if (ApplyDuplicateAnswer(s, record.Record(), answer, 5, 1)) {
    work.eventEntries = 0;
  }
  record.Commit();
  student = record.Student();
}

void AfterCommit(ProgramState& s, const PostingBatch& batch, const PostingKey& key, StudentOnFile& student,
                 LineWork work, CallHomeSkips& skips) {
  CoreState& c = s.core;
  if (work.duplicate) AnswerDuplicate(s, student, work);
  FilesBesideRecord(s, batch, key, student.record, work);
  if (work.counselorAlert) AppendLine(s.fs, kCallHomeFile, ".." + student.record.Name());
  if (work.eventEntries > 0) {
    // Compared with what lies below the new entry, its extra codes and an
    // office infraction it made.
    const std::string below = DayBelowEvent(s, student.record, work.eventEntries);
    if (!below.empty() && key.dayCode < below) SynchDates(s, student);
  }
  if (c.site.CallHomeOn == "yes") CheckCallHome(s, student.record, skips);
}

}  // namespace

int TimeOutCount(const std::string& rule) {
  if (rule.empty() || rule[0] != 'y') return 0;
  const int n = static_cast<int>(Val(rule.substr(1)));
  return n > 0 ? n : kDefaultTimeOuts;
}

void DoubleTimeouts(ProgramState& s, StudentRecord& r) {
  CoreState& c = s.core;
  MakeRoom(s, r, !r.HistoryHasRoom());
  const int demerits = DemeritDigit(':', c.site.InfractionCodes, c.site.InfractionDemerits);
  const bool progressiveRule = c.site.TimeOutRule.ends_with("prog");
  const bool nonProgressive = c.site.NonProgOn == "yes" && demerits < 3 && !progressiveRule;
  const char step = StepChar(TickleStatus(r, nonProgressive ? LadderKind::NonProg : LadderKind::Prog, c.kvt));
  if (c.dj.empty()) TODAY(s);
  const bool notCarrying = MarkSameDayStep(r, c.dj, step, false);
  const HistoryEntry office("Do1:" + std::string(1, step) + (notCarrying ? 'x' : 'X') + c.dj);
  if (!AddHistoryEntry(s, r, office)) throw LineRefused("the history cannot be extended (extend.dat is full)");
}

BatchResult EncodeTimeouts(ProgramState& s, const PostingBatch& batch) {
  if (s.core.sharing.ModSetActive) return EncodeDetentions(s, batch);
  CallHomeSkips skips(s);
  return PostEachLine(
      s, batch, [&](PostingKey& key, RecordTransaction& record) { return PostOnRecord(s, key, record); },
      [&](const PostingKey& key, StudentOnFile& student, const LineWork& work) {
        AfterCommit(s, batch, key, student, work, skips);
      });
}

}  // namespace kvt
