// The history editor's changes: whole events deleted and restored, new
// dates, staff members, consequence characters and item codes, with the
// time-and-location lines, note names and requests that follow them.

#include <gtest/gtest.h>

#include "platform/fs/TextFile.h"
#include "core/records/RecordsTogether.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"
#include "recordscreen/historyeditor/EditorRows.h"
#include "recordscreen/historyeditor/HistoryEdits.h"
#include "tests/recordscreen/historyeditor/HistoryEditorFixture.h"

namespace kvt::test {
namespace {

// Runs the history editor's edit functions on records, share files and notes set up by each test,
// then compares what is read back afterwards: the chain of entries, the change mark, the
// time-and-location lines, the notes and the requests. The sweep tests repeat one edit with a
// fault placed at point n and raise n until a run finishes without meeting it, so the last run is
// an uncut one. State left by a cut run has to be put back before the next point. BeEditor or
// ShareOnly comes first where a test needs the share.
class HistoryEditsTest : public HistoryEditorFixture {
 protected:
  // Built from the record buffer at each call, so a test that needs the rows as they stood before
  // an edit must hold its own copy.
  std::vector<EditorRow> Rows() { return EditorRowsOf(s(), s().core.CurrentRecord); }
  // Only the first character differs between a live entry and its deleted form; staff key, code
  // and date stay. The partner is dereferenced unchecked, so e must not be empty and must start
  // with a kind that has one.
  static std::string Deleted(const std::string& e) { return std::string(1, *PartnerKind(e[0])) + e.substr(1); }
  static constexpr const char* kTnL = "c:\\share\\TnLkvt21\\1001.txt";
  static constexpr const char* kNotes = "c:\\share\\NotesKVT21\\1001\\";
  // The parent folder is made before the student's own. Tests that skip this helper run without a
  // notes folder, which changes what UpdateComments does.
  void MakeNoteFolder() {
    s().fs.MkDir("c:\\share\\NotesKVT21");
    s().fs.MkDir("c:\\share\\NotesKVT21\\1001");
  }
};

TEST_F(HistoryEditsTest, DeletingAnInfractionTakesItsExtraCodesAndTellsThePublisherOfEach) {
  BeEditor();
  const std::vector<std::string> h = {Minor('T', 0), Inf('B', 1), Extra('C', 1), Extra('D', 1), Inf('A', 2)};
  Load(RecordBuilder().History(h).Build());
  // Rows count from 1, so row 2 is h[1]. The extra codes h[2] and h[3] follow it and belong to the
  // event, while the infraction h[4] starts another one: three changes.
  const auto changes = ToggleEvent(s(), 2, false);
  ASSERT_TRUE(changes.has_value());
  EXPECT_EQ(changes->size(), 3u);
  EXPECT_EQ(Chain(), (std::vector<std::string>{h[0], Deleted(h[1]), Deleted(h[2]), Deleted(h[3]), h[4]}));
  EXPECT_EQ(OnFile().ChangeMark(), 'X');
  const std::vector<std::string> requests = Requests();
  ASSERT_EQ(requests.size(), 3u);
  // h[0] is not part of the event, so request i speaks of h[i + 1]: request 0 carries h[1]
  // followed by its deleted form.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(requests[i].starts_with("EDI,")) << requests[i];
    EXPECT_TRUE(requests[i].ends_with("[1001]," + h[i + 1] + "," + Deleted(h[i + 1]))) << requests[i];
  }
  // Restoring from the event's main entry brings the three back.
  ASSERT_TRUE(ToggleEvent(s(), 2, false).has_value());
  EXPECT_EQ(Chain(), h);
  // The request file is not emptied in between: three from the deletion and three from the
  // restoring.
  EXPECT_EQ(Requests().size(), 6u);
}

TEST_F(HistoryEditsTest, AnEventAcrossTheLinkChangesInBothRecordsAndTheOwesBitWithIt) {
  std::vector<std::string> history;
  // A history is 176 characters and an entry is 8, so 22 fit. Twenty minors, the infraction and
  // the link fill the record, which puts the infraction's extra code first in record 2.
  for (int i = 0; i < 20; ++i) history.push_back(Minor('T', i));
  history.push_back(Inf('B', 21));
  history.push_back("EXTE0002");
  WriteExtension(2, {Extra('C', 21), Inf('A', 25)});
  Load(RecordBuilder().ConsequenceByte(1).History(history).Build());
  // Row 21 is the last real entry of the main record. The low bit of the consequence byte was set
  // by the builder and has to be clear after this call.
  ASSERT_TRUE(ToggleEvent(s(), 21, true).has_value());
  const std::vector<std::string> chain = Chain();
  // 21 entries of the first record and 2 of the extension; the link itself is not part of the
  // chain.
  ASSERT_EQ(chain.size(), 23u);
  EXPECT_EQ(chain[20], Deleted(Inf('B', 21)));
  EXPECT_EQ(chain[21], Deleted(Extra('C', 21)));
  EXPECT_EQ(chain[22], Inf('A', 25));
  EXPECT_EQ(OnFile().ConsequenceByte() & 1, 0);
  EXPECT_EQ(OnFile().ChangeMark(), 'C') << "only an Editor marks the record";
  // BeEditor was not called, so the same kind of change that sends requests elsewhere sends none
  // here.
  EXPECT_TRUE(Requests().empty());
}

TEST_F(HistoryEditsTest, ADamagedEntryIsNeitherDeletedNorRestored) {
  const std::vector<std::string> h = {"QabB1X" + Ago(1), Extra('C', 1)};
  Load(RecordBuilder().History(h).Build());
  // Row 1 starts with Q, and the toggle answers with an empty optional. The intact extra code
  // behind it must stay as it is too.
  EXPECT_FALSE(ToggleEvent(s(), 1, false).has_value());
  EXPECT_EQ(Chain(), h);
}

// A toggle cut at any write: with the point failing nothing has changed;
// with the process ending there every entry is old or new, none lost.
// The event spans the link: its two records change as one. Failed or
// ended at any point, the history is the old one, or the new one once the
// start has finished the journal left; never half the event.
TEST_F(HistoryEditsTest, AToggleCutShortIsOldOrNewAcrossTheLink) {
  std::vector<std::string> history;
  for (int i = 0; i < 20; ++i) history.push_back(Minor('T', i));
  history.push_back(Inf('B', 21));
  history.push_back("EXTE0002");
  const std::vector<std::string> older = {Extra('C', 21), Inf('A', 25)};
  // The chain leaves the link out, so the last element of the first record is dropped before the
  // extension's entries are joined on: 21 + 2 = 23.
  std::vector<std::string> before(history.begin(), history.end() - 1);
  before.insert(before.end(), older.begin(), older.end());
  std::vector<std::string> after = before;
  // Index 20 is the infraction at the end of the first record and index 21 its extra code at the
  // start of the extension, so a half-done toggle would show as just one of them changed.
  after[20] = Deleted(after[20]);
  after[21] = Deleted(after[21]);
  // A journal left by the previous cut is removed before the records are written; otherwise
  // finishing it later could lay the earlier run's changes over the fresh ones.
  const auto prepare = [&] {
    if (t.Exists(kRecordsJournal)) s().fs.Kill(kRecordsJournal);
    WriteExtension(2, older);
    Load(RecordBuilder().History(history).Build());
  };
  int failing = 0;
  // The whole range of points is walked twice: first with the write failing and the program going
  // on, then with the process ending at that point.
  for (const bool kill : {false, true}) {
    bool reached = true;
    // Points count from 1. The loop ends with the first run that never meets its point, and that
    // run is checked as well.
    for (std::uint64_t n = 1; reached; ++n) {
      const std::string where = std::string(kill ? "ending" : "failing") + " point " + std::to_string(n);
      prepare();
      const auto toggle = [&] { ToggleEvent(s(), 21, false); };
      reached = kill ? EndsAtFaultPoint(n, toggle) : FailsAtFaultPoint(n, toggle);
      failing += reached && !kill ? 1 : 0;
      // Noted before FinishRecordsJournal runs, because the comparison of buffer and file below
      // holds only for a toggle that left no journal.
      const bool left = t.Exists(kRecordsJournal);
      // Without a journal left the buffer shows the file: the edit did
      // not reach it, or did and only its sync failed.
      if (!kill && reached && !left) {
        EXPECT_EQ(s().core.CurrentRecord.History(), OnFile().History()) << where;
      }
      FinishRecordsJournal(s());  // the next start's first step
      // No fault was met, so the old history is no longer an acceptable outcome: the toggle must
      // have gone through completely.
      if (!reached) {
        EXPECT_EQ(Chain(), after) << where;
      }
      EXPECT_TRUE(Chain() == before || Chain() == after) << where << ": half the event changed";
      // Stops at the first broken point, whose number is in the message, rather than repeating the
      // failure for the points after it.
      if (HasFailure()) return;
    }
  }
  // Counts the failing runs alone. A smaller number would mean that the sweep did not cut every
  // write it is meant to cover.
  EXPECT_GE(failing, 3) << "the toggle writes a journal and two records";
}

TEST_F(HistoryEditsTest, ARedatedEventGoesIntoDateOrderWithItsExtraCodes) {
  ShareOnly();
  // The line's key is the entry's full text, date included, so a new date has to rewrite the key
  // or the time and place are lost to the event.
  t.Write(kTnL, Inf('B', 1) + "\t9:00 AM\tHall\r\n");
  Load(RecordBuilder().History({Inf('B', 1), Extra('C', 1), Minor('T', 2), Inf('A', 5)}).Build());
  const std::vector<EditorRow> rows = Rows();
  // Row 2 is the extra code, not the main entry: EventOfRow has to find the event from any of its
  // rows, and the whole event moves.
  const RedateResult result = RedateEvent(s(), rows, EventOfRow(rows, 2), Ago(3));
  EXPECT_EQ(result.outcome, RedateOutcome::Done);
  const std::string moved = "DabB1X" + Ago(3);
  // The newest entry comes first. The event goes from 1 day ago to 3 days ago, so it lands behind
  // the minor of 2 days ago and before the infraction of 5 days ago, its extra code still directly
  // after it.
  EXPECT_EQ(Chain(), (std::vector<std::string>{Minor('T', 2), moved, "MabC ." + Ago(3), Inf('A', 5)}));
  // The minor is now row 1, so the main entry that was row 1 is found at row 2.
  EXPECT_EQ(result.newMainRow, 2);
  EXPECT_EQ(t.Lines(kTnL), std::vector<std::string>{moved + "\t9:00 AM\tHall"});
}

TEST_F(HistoryEditsTest, ARestartMarkerAndADeletedEventAreNotRedated) {
  const std::vector<std::string> h = {Restart(1), "XabB1X" + Ago(2)};
  Load(RecordBuilder().History(h).Build());
  const std::vector<EditorRow> rows = Rows();
  // The two refusals have their own outcomes, restart for row 1 and deleted for row 2, and neither
  // may touch the chain.
  EXPECT_EQ(RedateEvent(s(), rows, EventOfRow(rows, 1), Ago(4)).outcome, RedateOutcome::RestartRefused);
  EXPECT_EQ(RedateEvent(s(), rows, EventOfRow(rows, 2), Ago(4)).outcome, RedateOutcome::DeletedRefused);
  EXPECT_EQ(Chain(), h);
}

TEST_F(HistoryEditsTest, ANewStaffMemberReachesEveryEntryItsLineAndItsNote) {
  BeEditor();
  MakeNoteFolder();
  // The second line belongs to the minor, which keeps its staff member, so this line must come
  // through unchanged and in its place.
  t.Write(kTnL, Inf('B', 1) + "\t9:00 AM\tHall\r\n" + Minor('T', 2) + "\t1:00 PM\tGym\r\n");
  t.Write(std::string(kNotes) + Inf('B', 1) + ".nxt", "Sent out\r\n");
  Load(RecordBuilder().History({Inf('B', 1), Extra('C', 1), Minor('T', 2)}).Build());
  const std::vector<EditorRow> rows = Rows();
  RestaffEvent(s(), rows, EventOfRow(rows, 1), "ac");
  // Both entries of the event take the new key. The minor behind them is a separate event and
  // keeps the old one.
  EXPECT_EQ(Chain(), (std::vector<std::string>{Inf('B', 1, '1', "ac"), Extra('C', 1, "ac"), Minor('T', 2)}));
  EXPECT_EQ(OnFile().ChangeMark(), 'C') << "a new staff member does not mark the record";
  EXPECT_EQ(t.Lines(kTnL), (std::vector<std::string>{Inf('B', 1, '1', "ac") + "\t9:00 AM\tHall",
                                                      Minor('T', 2) + "\t1:00 PM\tGym"}));
  EXPECT_TRUE(t.Exists(std::string(kNotes) + Inf('B', 1, '1', "ac") + ".nxt"));
  EXPECT_FALSE(t.Exists(std::string(kNotes) + Inf('B', 1) + ".nxt"));
  const std::vector<std::string> requests = Requests();
  ASSERT_EQ(requests.size(), 4u);  // EDI and two CMT for the infraction, EDI for its extra code
  // The note under its new name is announced before the old one is withdrawn, and this request
  // gives the full path with the extension.
  EXPECT_TRUE(requests[1].starts_with("CMT,") &&
              requests[1].ends_with("1001,c:\\share\\NotesKVT21\\1001\\" + Inf('B', 1, '1', "ac") + ".nxt"))
      << requests[1];
  // The withdrawal names the folder and the old entry, without an extension.
  EXPECT_TRUE(requests[2].starts_with("CMT,") && requests[2].ends_with("1001,KILL1001\\" + Inf('B', 1)))
      << requests[2];
  EXPECT_TRUE(requests[3].starts_with("EDI,")) << requests[3];
}

TEST_F(HistoryEditsTest, ANewConsequenceCharacterOnTheMainEntryAlone) {
  BeEditor();
  Load(RecordBuilder().History({Inf('B', 1), Extra('C', 1)}).Build());
  // The extra code has no share in this change, so a single entry differs and a single request
  // goes out.
  SetConsequenceCharacter(s(), Rows(), 1, '@');
  EXPECT_EQ(Chain(), (std::vector<std::string>{Inf('B', 1, '@'), Extra('C', 1)}));
  // Unlike a new staff member, this change does mark the record when an Editor makes it.
  EXPECT_EQ(OnFile().ChangeMark(), 'X');
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(HistoryEditsTest, ANewMinorCodeKeepsItsNoteAndItsLine) {
  ShareOnly();
  MakeNoteFolder();
  t.Write(kTnL, Minor('T', 2) + "\t1:00 PM\tGym\r\n");
  t.Write(std::string(kNotes) + Minor('T', 2) + ".txt", "Late again\r\n");
  Load(RecordBuilder().History({Inf('B', 1), Minor('T', 2)}).Build());
  // The minor is row 2. Its code is part of the key of both the line and the note, so all three
  // have to change together.
  SetItemCode(s(), Rows(), 2, 'L');
  EXPECT_EQ(Chain(), (std::vector<std::string>{Inf('B', 1), Minor('L', 2)}));
  EXPECT_EQ(t.Lines(kTnL), std::vector<std::string>{Minor('L', 2) + "\t1:00 PM\tGym"});
  EXPECT_TRUE(t.Exists(std::string(kNotes) + Minor('L', 2) + ".txt"));
  // The vector counts from 0, so index 1 is row 2. The time shows up only if the line is found
  // under the new key.
  EXPECT_EQ(Rows()[1].cells[kColTime], "1:00 PM");
}

TEST_F(HistoryEditsTest, ARecordOfAnotherYearIsNeitherWrittenNorReported) {
  BeEditor();
  const std::vector<std::string> h = {Inf('B', 1)};
  Load(RecordBuilder().History(h).Build());
  // Set after Load so that the buffer holds a normal record and the flag alone is what stops the
  // edits.
  s().core.RecordBufferReadOnly = true;
  EXPECT_FALSE(ToggleEvent(s(), 1, false).has_value());
  SetItemCode(s(), Rows(), 1, 'C');
  // Cleared before the chain is read back. The station is an Editor here, so an edit that got
  // through would have left a request.
  s().core.RecordBufferReadOnly = false;
  EXPECT_EQ(Chain(), h);
  EXPECT_TRUE(Requests().empty());
}

// A new code cut at every write: the entry, its time-and-location line and
// its note are each under the old key or the new one, the note never lost.
// In parts of its points, each cut on a record set up afresh.
class HistoryEditsSweep : public HistoryEditsTest, public ::testing::WithParamInterface<SweepPart> {};

TEST_P(HistoryEditsSweep, ANewCodeCutShortLosesNeitherLineNorNote) {
  const SweepPart part = GetParam();
  BeEditor();
  MakeNoteFolder();
  // The same entry with its code letter B replaced by C; staff key, consequence character and date
  // stay.
  const std::string old = Inf('B', 1), changed = "DabC1X" + Ago(1);
  int points = 0;
  bool reached = true;
  std::uint64_t n = part.First();
  // A part starts at its First() and moves on by Step(), so it tries only its own share of the
  // points and still ends with a run that meets no fault.
  for (; reached; n += part.Step()) {
    Load(RecordBuilder().History({old}).Build());
    WriteLines(s().fs, kTnL, {old + "	9:00 AM	Hall"});
    // The run before may have left the note under either name. Both are removed and the old one
    // written again, otherwise a leftover would pass for the result of this run.
    for (const std::string& e : {old, changed}) {
      if (t.Exists(std::string(kNotes) + e + ".txt")) s().fs.Kill(std::string(kNotes) + e + ".txt");
    }
    t.Write(std::string(kNotes) + old + ".txt", "note\r\n");
    // Taken after the record is loaded and before the fault is armed, so reading the rows uses up
    // none of the counted points.
    const std::vector<EditorRow> rows = Rows();
    reached = EndsAtFaultPoint(n, [&] { SetItemCode(s(), rows, 1, 'C'); });
    points += reached ? 1 : 0;
    const std::string where = "point " + std::to_string(n);
    const std::vector<std::string> chain = Chain();
    EXPECT_TRUE(chain == std::vector<std::string>{old} || chain == std::vector<std::string>{changed}) << where;
    const std::vector<std::string> lines = t.Lines(kTnL);
    EXPECT_TRUE(lines == std::vector<std::string>{old + "\t9:00 AM\tHall"} ||
                lines == std::vector<std::string>{changed + "\t9:00 AM\tHall"})
        << where;
    // The two answers must differ, which means exactly one of the names exists: the note is
    // neither lost nor doubled.
    EXPECT_NE(t.Exists(std::string(kNotes) + old + ".txt"), t.Exists(std::string(kNotes) + changed + ".txt")) << where;
  }
  // The part holding the third point sees it reached.
  if (part.Holds(3)) {
    // n has already moved on after the last run, so n minus the step is the last point tried. If
    // point 3 is reached, the part goes on to 3 plus its step and the check holds; if not, the
    // last point is 3 itself and it fails.
    EXPECT_GT(n - part.Step(), 3u) << points << " points";
  }
}

// Three parts, each a test of its own.
INSTANTIATE_TEST_SUITE_P(Sweep, HistoryEditsSweep, SweepParts(3), SweepPartName);

TEST_F(HistoryEditsTest, UpdateTnLReplacesTheFirstLineOfItsKeyOrPutsANewOneFirst) {
  ShareOnly();
  const StudentRecord r = RecordBuilder().Build();
  const std::string a = Inf('B', 1), b = Inf('C', 2);
  // The file does not exist yet, so this call also has to create it.
  UpdateTnL(s(), r, a, "9:00 AM", "Hall");
  EXPECT_EQ(t.Lines(kTnL), std::vector<std::string>{a + "\t9:00 AM\tHall"});
  UpdateTnL(s(), r, b, "1:00 PM", "Gym");
  // Write replaces the whole text, so the present content is read and put back first. The file
  // then holds b, a and a second line with the key a.
  t.Write(kTnL, ReadAll(s().fs, kTnL) + a + "\told\tline\r\n");
  // Only the first line with the key changes, and in its place; the later duplicate stays as it
  // was.
  UpdateTnL(s(), r, a, "10:00 AM", "Office");
  EXPECT_EQ(t.Lines(kTnL), (std::vector<std::string>{b + "\t1:00 PM\tGym", a + "\t10:00 AM\tOffice",
                                                      a + "\told\tline"}));
  // A blank ID would give a file named just .txt, so nothing may be written for it.
  UpdateTnL(s(), RecordBuilder().StudentID("  ").Build(), a, "x", "y");
  EXPECT_FALSE(t.Exists("c:\\share\\TnLkvt21\\.txt"));
}

TEST_F(HistoryEditsTest, TimeAndLocationLinesAreWholeAtEveryWrite) {
  ShareOnly();
  const StudentRecord r = RecordBuilder().Build();
  const std::vector<std::string> old = {Inf('C', 2) + "\t1:00 PM\tGym"};
  // The key is not in the file yet, so the new line goes before the old one.
  const std::vector<std::string> updated = {Inf('B', 1) + "\t9:00 AM\tHall", old[0]};
  bool reached = true;
  int points = 0;
  for (std::uint64_t n = 1; reached; ++n) {
    // Puts the old content back, since the run before may already have replaced it.
    WriteLines(s().fs, kTnL, old);
    reached = EndsAtFaultPoint(n, [&] { UpdateTnL(s(), r, Inf('B', 1), "9:00 AM", "Hall"); });
    const std::vector<std::string> lines = t.Lines(kTnL);
    EXPECT_TRUE(lines == old || lines == updated) << "point " << n;
    points += reached ? 1 : 0;
  }
  // Guards against a sweep that passes because hardly any write was cut.
  EXPECT_GE(points, 2);
}

TEST_F(HistoryEditsTest, UpdateCommentsNeedsTheNotesFolderAndKeepsTheExtension) {
  BeEditor();
  const StudentRecord r = RecordBuilder().Build();
  UpdateComments(s(), r, HistoryEntry(Inf('B', 1)), HistoryEntry(Inf('C', 1)));
  EXPECT_TRUE(Requests().empty()) << "no notes folder: no requests";
  MakeNoteFolder();
  // A colon cannot stand in a Windows file name, so the note of an entry with a colon is stored
  // with a tilde in its place.
  const std::string withColon = "Da:B1X" + Ago(1), renamed = "Da:C1X" + Ago(1);
  t.Write(std::string(kNotes) + "Da~B1X" + Ago(1) + ".del", "old note\r\n");
  UpdateComments(s(), r, HistoryEntry(withColon), HistoryEntry(renamed));
  // The note was found by its key although it ends in .del, and it has that ending under the new
  // name too.
  EXPECT_TRUE(t.Exists(std::string(kNotes) + "Da~C1X" + Ago(1) + ".del"));
  EXPECT_EQ(Requests().size(), 2u);
}

// The note's new name reaches the Publisher whole, or the user hears why
// not: failed at any point, the note is under one of its names, and a run
// that did not rename it and send both requests shows a box.
TEST_F(HistoryEditsTest, ANoteRenameCutShortIsSentWholeOrTold) {
  BeEditor();
  MakeNoteFolder();
  // Answers whatever box appears with OK, so a run that has to tell the user can go on to its end.
  t.host().SetMessageResponder([](const ui::MessageRequest&) { return std::optional<ui::MsgResult>(ui::MsgResult::OK); });
  const StudentRecord r = RecordBuilder().Build();
  const std::string oldNote = std::string(kNotes) + "Da~B1X" + Ago(1) + ".txt";
  const std::string newNote = std::string(kNotes) + "Da~C1X" + Ago(1) + ".txt";
  int told = 0;
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    const std::string where = "failing point " + std::to_string(n);
    // The new note and the request files of the run before are cleared, otherwise its requests
    // would count towards the two expected here.
    for (const std::string& left : {newNote, std::string("c:\\share\\ed1.req"), std::string("c:\\share\\ed1.rex")})
      if (t.Exists(left)) s().fs.Kill(left);
    t.Write(oldNote, "the note\r\n");
    // The list of boxes keeps growing over the sweep, so a box of this run shows only as a rise in
    // the count.
    const std::size_t boxes = t.host().Messages().size();
    reached = FailsAtFaultPoint(n, [&] {
      UpdateComments(s(), r, HistoryEntry("Da:B1X" + Ago(1)), HistoryEntry("Da:C1X" + Ago(1)));
    });
    const bool shown = t.host().Messages().size() > boxes;
    EXPECT_NE(t.Exists(oldNote), t.Exists(newNote)) << where << ": the note is under one name";
    // The renamed note alone is not enough: both requests must be on file as well, or a box is
    // required.
    const bool whole = t.Exists(newNote) && Requests().size() == 2u;
    EXPECT_TRUE(whole || shown) << where << ": the Publisher's note was left behind without a word";
    told += shown ? 1 : 0;
    if (HasFailure()) return;
  }
  EXPECT_GE(told, 2) << "the rename and the requests were cut";
}

// A station that stops between the two requests has sent the note's new
// name, never the old name's removal alone: the Publisher keeps the note
// under one name or both at every stop. A request still in one of the
// station's work files reaches the Publisher too, so all three are read.
TEST_F(HistoryEditsTest, AStationStoppingBetweenTheNoteRequestsLeavesThePublisherTheNewName) {
  BeEditor();
  MakeNoteFolder();
  const StudentRecord r = RecordBuilder().Build();
  const std::string oldNote = std::string(kNotes) + "Da~B1X" + Ago(1) + ".txt";
  const std::string newNote = std::string(kNotes) + "Da~C1X" + Ago(1) + ".txt";
  const std::string newName = "1001,c:\\share\\NotesKVT21\\1001\\Da~C1X" + Ago(1) + ".txt";
  const std::string oldGone = "1001,KILL1001\\Da~B1X" + Ago(1);
  // The process may end while a request is being moved from one of these files to another, so a
  // look at the first alone could miss it.
  const std::vector<std::string> files = {"c:\\share\\ed1.req", "c:\\share\\ed1.rex", "c:\\share\\ed1.rey"};
  bool stoppedBetween = false, sentBoth = false;
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    const std::string where = "ended at point " + std::to_string(n);
    for (const std::string& left : files)
      if (t.Exists(left)) s().fs.Kill(left);
    if (t.Exists(newNote)) s().fs.Kill(newNote);
    t.Write(oldNote, "the note\r\n");
    reached = EndsAtFaultPoint(n, [&] {
      UpdateComments(s(), r, HistoryEntry("Da:B1X" + Ago(1)), HistoryEntry("Da:C1X" + Ago(1)));
    });
    bool renamed = false, killed = false;
    for (const std::string& file : files) {
      // The tags are taken off so that the lines can be matched by how they start and end. A file
      // that is absent adds no lines.
      for (const std::string& line : WithoutRequestTags(t.LinesIfAny(file))) {
        renamed = renamed || (line.starts_with("CMT,") && line.ends_with(newName));
        killed = killed || (line.starts_with("CMT,") && line.ends_with(oldGone));
      }
    }
    // Fails in one case only: the removal is there and the new name is not. Both, neither or the
    // new name alone are accepted.
    EXPECT_TRUE(renamed || !killed) << where << ": the old name's removal went without the new name";
    stoppedBetween = stoppedBetween || (renamed && !killed);
    sentBoth = sentBoth || (renamed && killed);
    if (HasFailure()) return;
  }
  // Without a stop in exactly this gap the check above would never have been put to the test.
  EXPECT_TRUE(stoppedBetween) << "no stop fell between the two requests";
  EXPECT_TRUE(sentBoth) << "a whole run sends both";
}

TEST_F(HistoryEditsTest, TheConfirmationQueueKeepsLinesOfTheWholeChainAndTheDetentionExport) {
  s().fs.MkDir("Confirmations");
  const std::string queue = "Confirmations\\1001.txt";
  // The first entry is 30 days old and will sit in the extension, the second is in neither record,
  // and the Auto3x line matches no history entry at all.
  const std::string kept = Direct('2', 30), gone = Direct('2', 3), autoLine = "Auto3x" + Ago(0);
  t.Write(queue, kept + "31|0|Lunch|09-01-21|Referral|smit\r\n" + gone + "31|0|Lunch|09-12-21|Referral|smit\r\n" +
                     autoLine + "|0|Detention|09-15-21|Export|off\r\n");
  // A temporary file from an earlier purge must neither disturb this one nor outlive it.
  t.Write("Confirmations\\1001.tmp", "left over\r\n");
  WriteExtension(2, {kept});
  std::vector<std::string> history;
  // 21 minors and the link fill the 22 places, so the kept entry is found only if the purge
  // follows the link.
  for (int i = 0; i < 21; ++i) history.push_back(Minor('T', i));
  history.push_back("EXTE0002");
  Load(RecordBuilder().History(history).Build());
  PurgeConfirmations(s(), s().core.CurrentRecord);
  const std::vector<std::string> lines = t.Lines(queue);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with(kept));
  EXPECT_TRUE(lines[1].starts_with(autoLine));
  EXPECT_FALSE(t.Exists("Confirmations\\1001.tmp"));

  t.Write(queue, gone + "31|0|Lunch|09-12-21|Referral|smit\r\n");
  PurgeConfirmations(s(), s().core.CurrentRecord);
  EXPECT_FALSE(t.Exists(queue)) << "nothing kept: the file goes";
}

TEST_F(HistoryEditsTest, TheConfirmationPurgeLeavesTheOldOrTheNewFile) {
  s().fs.MkDir("Confirmations");
  const std::string queue = "Confirmations\\1001.txt";
  const std::vector<std::string> old = {Inf('B', 1) + "31|a", Inf('C', 9) + "31|b", "Auto3x" + Ago(0) + "|c"};
  const std::vector<std::string> purged = {old[0], old[2]};
  Load(RecordBuilder().History({Inf('B', 1)}).Build());
  bool reached = true;
  int points = 0;
  for (std::uint64_t n = 1; reached; ++n) {
    WriteLines(s().fs, queue, old);
    reached = EndsAtFaultPoint(n, [&] { PurgeConfirmations(s(), s().core.CurrentRecord); });
    const std::vector<std::string> lines = t.Lines(queue);
    // A file cut off in the middle, or one missing altogether, would match neither list.
    EXPECT_TRUE(lines == old || lines == purged) << "point " << n;
    points += reached ? 1 : 0;
  }
  EXPECT_GE(points, 2);
}

}  // namespace
}  // namespace kvt::test
