/*
 * Posts batches of infraction keys through EncodeDetentions and checks what ends up on file. A
 * test lays out students and site settings, queues an answer for any question it expects, calls
 * Post, then reads the records back, since the returned BatchResult gives a line's outcome but not
 * what was stored. Slots shows the record's own slots with the link to extend.dat among them,
 * while Whole follows the link and gives the entries alone. The later tests take away room in
 * extend.dat, make a write fail, or end the batch at each write, and check that no history is left
 * half changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

#include "entry/posting/HistoryRules.h"
#include "entry/posting/PostInfractions.h"
#include "entry/posting/PostingFiles.h"
#include "entry/posting/PostingKey.h"
#include "platform/fs/FieldInput.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

using ui::MsgResult;

class PostInfractions : public PostingTest {
 protected:
  // Replaces only the keys. Times, notes and options set on batch beforehand apply to this call
  // and stay set for the next Post in the same test.
  BatchResult Post(const std::vector<std::string>& keys) {
    batch.keys = keys;
    return EncodeDetentions(s(), batch);
  }
  PostingBatch batch;
};

TEST_F(PostInfractions, FullHistoryIsCarriedIntoExtendFirst) {
  const std::vector<std::string> old = NumberedEntries(22, 1);
  Students({old});
  const BatchResult result = Post({Key(1, "C", 0)});
  ASSERT_EQ(result.lines.size(), 1u);
  EXPECT_EQ(result.lines[0].outcome, LineOutcome::Posted);
  const std::string e = result.lines[0].entry;
  // Character 4, the step, is left out of both comparisons, so the test does not depend on which
  // step the 22 old entries lead to.
  EXPECT_EQ(e.substr(0, 4), "DabC");
  EXPECT_EQ(e.substr(5), "X" + Ago(0));

  // The record ends with ten slots: the new entry, the 8 newest old ones and the link to extension
  // record 2. The other 14, old[8] to old[21], move to that record in the same order, so Whole
  // returns 1 + 8 + 14 = 23 entries.
  std::vector<std::string> slots{e};
  slots.insert(slots.end(), old.begin(), old.begin() + 8);
  slots.push_back("EXTE0002");
  EXPECT_EQ(Slots(1), slots);
  std::string carried;
  for (std::size_t i = 8; i < 22; ++i) carried += old[i];
  EXPECT_EQ(core().extendFile.Read(2).substr(0, carried.size()), carried);
  std::vector<std::string> whole{e};
  whole.insert(whole.end(), old.begin(), old.end());
  EXPECT_EQ(Whole(1), whole) << "no entry lost";
}

// The record buffer is the student the record screen shows: a post of
// another student, whose history extends, leaves it and its record alone.
TEST_F(PostInfractions, AnotherStudentsExtendingPostLeavesTheShownStudentAlone) {
  const std::vector<std::string> old = NumberedEntries(22, 1);
  Students({old, {Inf('A', 2)}});
  ReadCurrentRecord(s(), 2);
  // Copied before the post, so that any change the post makes to the shared buffer shows up in the
  // byte comparison below.
  const StudentRecord shown = core().CurrentRecord;
  const BatchResult result = Post({Key(1, "C", 0)});
  ASSERT_EQ(result.lines[0].outcome, LineOutcome::Posted);
  EXPECT_EQ(Slots(1).back(), "EXTE0002") << "the record on file links the carried entries";
  std::vector<std::string> whole{result.lines[0].entry};
  whole.insert(whole.end(), old.begin(), old.end());
  EXPECT_EQ(Whole(1), whole);
  EXPECT_EQ(core().CurrentRecordNo, 2u);
  EXPECT_EQ(core().CurrentRecord.Bytes(), shown.Bytes());
  EXPECT_EQ(Record(2).Bytes(), shown.Bytes());
}

// A post to the student on the screen, re-sorted after the commit, leaves
// the screen's buffer holding what is on file.
TEST_F(PostInfractions, APostToTheShownStudentReachesTheScreensBuffer) {
  Students({{}, {}, {Inf('A', 2)}});
  ReadCurrentRecord(s(), 3);
  // Two codes give two entries, which join the one already there to make three. They are five days
  // old, so the re-sort has to move them below the entry of two days ago, and the buffer has to
  // follow that second change too.
  ASSERT_EQ(Post({Key(3, "BA", 5)}).lines[0].outcome, LineOutcome::Posted);
  ASSERT_EQ(Slots(3).size(), 3u);
  EXPECT_EQ(Slots(3)[0], Inf('A', 2)) << "re-sorted";
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  EXPECT_EQ(core().CurrentRecord.Bytes(), Record(3).Bytes());
}

TEST_F(PostInfractions, MostSevereCodeLeadsAndExtraCodesFollow) {
  const BatchResult result = Post({Key(2, "ACB", 0)});
  EXPECT_EQ(result.lines[0].entry, "DabC1X" + Ago(0));
  // C leads although it was typed second. The extra codes follow as "M" entries with a blank step,
  // the last typed on top: A then B were typed, and B stands above A.
  EXPECT_EQ(Slots(2), (std::vector<std::string>{"DabC1X" + Ago(0), "MabB ." + Ago(0), "MabA ." + Ago(0)}));
  EXPECT_EQ(Record(2).ConsequenceByte(), 3);
}

TEST_F(PostInfractions, AbsentCodeEndsTheSeverityWalk) {
  const BatchResult result = Post({Key(2, "A0E", 0)});
  EXPECT_EQ(result.lines[0].entry.substr(0, 4), "DabA") << "E after the 0 is not weighed";
  EXPECT_EQ(Slots(2)[1], "MabE ." + Ago(0)) << "the extra codes pass over the 0";
  // Three characters were typed but two entries result, because the 0 leaves none of its own.
  EXPECT_EQ(Slots(2).size(), 2u);
}

TEST_F(PostInfractions, BackDatedLineWithExtraCodesIsResorted) {
  Students({{}, {}, {Inf('A', 2)}});
  const BatchResult result = Post({Key(3, "BA", 5)});
  ASSERT_EQ(result.lines[0].outcome, LineOutcome::Posted);
  const std::vector<std::string> slots = Slots(3);
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0], Inf('A', 2)) << "the older line goes below the entry of two days ago";
  // Both new entries are of the same day, so only their day codes are checked and the order
  // between them is left open.
  EXPECT_EQ(slots[1].substr(6), Ago(5));
  EXPECT_EQ(slots[2].substr(6), Ago(5));
}

TEST_F(PostInfractions, SameDayStepOnADayCodeWithTSecond) {
  // The test needs a day code with T in second place, because T also opens a minor entry. A search
  // for that letter anywhere in "DabC1XAT" would take the infraction for a minor and pass over it.
  // If the fixture's date changes, this stops the test before it checks the wrong thing.
  ASSERT_EQ(Ago(20), "AT");
  const BatchResult result = Post({Key(4, "C", 20, 1), Key(4, "D", 20, 2)});
  const std::vector<std::string> slots = Slots(4);
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].substr(0, 4), "DabD");
  EXPECT_EQ(slots[0].substr(5), "XAT") << "the new entry carries the day's step";
  EXPECT_EQ(slots[1], "DabC1xAT") << "the older one of the day gives it up";
}

TEST_F(PostInfractions, NonProgressiveAfterProgressiveOfTheDay) {
  Post({Key(1, "C", 0, 1), Key(1, "A", 0, 2)});
  // An entry with step "@" does not take the day's step from the C below it: C keeps its capital X
  // and the newer entry gets the small x.
  EXPECT_EQ(Slots(1), (std::vector<std::string>{"DabA@x" + Ago(0), "DabC1X" + Ago(0)}));
  EXPECT_EQ(Record(1).LevelMarks()[0], '\\');
}

// Calls MarkSameDayStep directly on built records. It looks for the entry of the same day that
// holds the capital X and makes that x small, or tells the caller that the new entry must take the
// small one.
TEST_F(PostInfractions, SameDaySearchRules) {
  // Passed over: minors, extra minors, "@" in place 5 or 6; not passed:
  // a staff key holding "m" or "T".
  struct Case {
    std::vector<std::string> history;
    char step;
    // The expected return value: true when the older entry keeps its X and the new one is to be
    // written with x.
    bool newTakesX;
    std::vector<std::string> after;
  };
  const std::string d = Ago(0);
  // In the first three rows the top entry is passed over and the C below loses its X. In the
  // fourth the new step is "@", so C keeps its X and the result is true. The fifth has "Tm" as
  // staff key, which must not be read as a minor. In the sixth the extra infraction "MabB ." is
  // not passed over, so the X below it stays. In the last the entry is of another day.
  const std::vector<Case> cases{
      {{"Tab1.-" + d, "DabC1X" + d}, '2', false, {"Tab1.-" + d, "DabC1x" + d}},
      {{"mab1 ." + d, "DabC1X" + d}, '2', false, {"mab1 ." + d, "DabC1x" + d}},
      {{"DabA@X" + d, "DabC1X" + d}, '2', false, {"DabA@X" + d, "DabC1x" + d}},
      {{"DabC1X" + d}, '@', true, {"DabC1X" + d}},
      {{"DTmC1X" + d}, '2', false, {"DTmC1x" + d}},
      {{"MabB ." + d, "DabC1X" + d}, '2', false, {"MabB ." + d, "DabC1X" + d}},
      {{"DabC1X" + Ago(1)}, '2', false, {"DabC1X" + Ago(1)}},
  };
  for (const Case& c : cases) {
    StudentRecord r = RecordBuilder().History(c.history).Build();
    EXPECT_EQ(MarkSameDayStep(r, d, c.step, false), c.newTakesX) << c.history[0];
    // Compares the whole history and not just the marked slot, so a change to any other slot fails
    // too.
    EXPECT_EQ(r.History(), RecordBuilder().History(c.after).Build().History()) << c.history[0];
  }
  // Under the modification set a minor entry with a step is an infraction.
  StudentRecord m = RecordBuilder().History({"TabT1X" + d}).Build();
  // With the last argument true, the "T" entry gives up its X. With false, as in the first row
  // above, such an entry is passed over.
  MarkSameDayStep(m, d, '2', true);
  EXPECT_EQ(std::string(m.HistorySlot(1).Text()), "TabT1x" + d);
}

TEST_F(PostInfractions, AbsentLineOwesTheSlipAgainWithoutAnEntry) {
  Students({{}, {Inf('C', 1)}});
  StudentRecord r = Record(2);
  r.SetLevelMarks("/.4");
  // Writes the marks straight to the file, so the post has to start from "/" on record. The change
  // to a backslash is then the one trace the "0" line leaves, as it adds no history entry and no
  // time-and-location file.
  core().studentFile.Write(2, r.Bytes());
  batch.includeTimesAndLocations = true;
  const BatchResult result = Post({Key(2, "0", 0)});
  EXPECT_EQ(result.lines[0].outcome, LineOutcome::Posted);
  EXPECT_EQ(result.lines[0].entry, "");
  EXPECT_EQ(Slots(2), (std::vector<std::string>{Inf('C', 1)}));
  EXPECT_EQ(Record(2).LevelMarks()[0], '\\');
  EXPECT_FALSE(t.Exists("TnLkvt21\\1002.txt"));
}

TEST_F(PostInfractions, TwinLineAsksAndYesLeavesOne) {
  host.AnswerMessage(MsgResult::Yes, "exactly the same");
  // The keys differ only in their ordinal, so the second entry matches the first and brings up the
  // question.
  Post({Key(1, "C", 0, 1), Key(1, "C", 0, 2)});
  EXPECT_EQ(recordScreens, 1);
  // The entry left after Yes has step 1 and the capital X, just as if one line had been posted
  // alone.
  EXPECT_EQ(Slots(1), (std::vector<std::string>{"DabC1X" + Ago(0)}));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].request.title, "Warning...");
}

// The question shows the posted student on the record screen, then gives
// the screen its own student back.
TEST_F(PostInfractions, TheTwinQuestionShowsThePostedStudentOnly) {
  ReadCurrentRecord(s(), 3);
  const StudentRecord shown = core().CurrentRecord;
  std::vector<std::pair<std::uint32_t, std::size_t>> seen;  // number, entries in History
  // Stands in for the record screen and notes what it is handed at the moment of the question.
  s().ports.recordScreen.video = [&](ProgramState&, const StudentOnFile& student) {
    // Counts the used slots up to the first free one. HistorySlot numbers from 1, hence the + 1,
    // and the kHistorySlots test keeps a full record from being read past its end.
    std::size_t entries = 0;
    while (entries < kHistorySlots && !student.record.HistorySlot(entries + 1).IsFree()) ++entries;
    seen.emplace_back(student.recordNo, entries);
  };
  host.AnswerMessage(MsgResult::Yes, "exactly the same");
  Post({Key(1, "C", 0, 1), Key(1, "C", 0, 2)});
  // One showing, of student 1 with both twins on the record: the second line is already in the
  // history when the user is asked.
  EXPECT_EQ(seen, (std::vector<std::pair<std::uint32_t, std::size_t>>{{1, 2}}));
  EXPECT_EQ(Slots(1), (std::vector<std::string>{"DabC1X" + Ago(0)}));
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  EXPECT_EQ(core().CurrentRecord.Bytes(), shown.Bytes());
}

TEST_F(PostInfractions, TwinLineKeptOnNo) {
  host.AnswerMessage(MsgResult::No, "exactly the same");
  Post({Key(1, "C", 0, 1), Key(1, "C", 0, 2)});
  EXPECT_EQ(Slots(1).size(), 2u);
}

TEST_F(PostInfractions, EditorStationLeavesTimesNoteAndWorkList) {
  core().sharing.NetUserStatus = "Edit";
  s().fs.MkDir("TnLkvt21");
  t.Write("TnLkvt21\\1001.txt", "DabA1XAB\t9:00\tHall\r\n");
  s().fs.MkDir("Notes");
  s().fs.MkDir("Notes\\1001");
  const std::string draft = "c:\\kvt\\kvt21\\Notes\\1001\\draft.tmp";
  t.Write(draft, "late again\r\n");
  // An empty companion to the draft, which must be gone along with it after the post.
  t.Write(draft + ".next", "");
  batch.includeTimesAndLocations = true;
  batch.times[3] = {"8:00", "Gym"};
  batch.noteStack = {draft};
  // The ordinal 3 picks batch.times[3], and the last argument, 0, picks noteStack[0].
  const BatchResult result = Post({Key(1, "C", 0, 3, 0)});
  const std::string e = "DabC1X" + Ago(0);
  EXPECT_EQ(result.lines[0].entry, e);
  // The new line goes in front of those already in the file.
  EXPECT_EQ(t.Lines("TnLkvt21\\1001.txt"), (std::vector<std::string>{e + "\t8:00\tGym", "DabA1XAB\t9:00\tHall"}));
  // The draft's text ends up under the entry's own name in the student's folder.
  EXPECT_EQ(t.Read("Notes\\1001\\" + e + ".nxt"), "late again\r\n");
  EXPECT_FALSE(t.Exists(draft));
  EXPECT_FALSE(t.Exists(draft + ".next"));
  // The ID is padded with blanks to ten characters.
  EXPECT_EQ(t.Lines("MyWork.txt"), (std::vector<std::string>{"1001      "}));
  EXPECT_EQ(Record(1).ChangeMark(), 'E');
}

// The entry becomes a file name, and a colon or an angle bracket is not allowed in one on Windows.
// Each replacement is one character for one, so the name keeps its eight characters and the other
// places do not shift.
TEST_F(PostInfractions, NoteNames) {
  EXPECT_EQ(NoteNameOf("Do1:1XBO"), "Do1~1XBO");
  EXPECT_EQ(NoteNameOf("Da<C1XBO"), "DaWC1XBO");
  EXPECT_EQ(NoteNameOf("Da>C1XBO"), "DaXC1XBO");
  EXPECT_EQ(NoteNameOf("Da=C1XBO"), "DaYC1XBO");
}

TEST_F(PostInfractions, NoIdMeansNoTimesButThePosting) {
  StudentRecord r = Record(1);
  r.SetStudentID("");
  core().studentFile.Write(1, r.Bytes());
  host.AnswerMessage(MsgResult::OK, "There is no ID number for: ");
  batch.includeTimesAndLocations = true;
  // The key is put together by hand so that it names the student without an ID. The posting must
  // still find record 1, while the times, which are filed under the ID, bring up the message.
  PostingKey k;
  k.dayCode = Ago(0);
  k.staffKey = "ab";
  k.codes = "C";
  k.student = "Ann Able";
  k.ordinal = 1;
  const BatchResult result = Post({MakePostingKey(k)});
  EXPECT_EQ(result.lines[0].outcome, LineOutcome::Posted);
  EXPECT_EQ(Slots(1).size(), 1u);
}

TEST_F(PostInfractions, CallHomeCodeAddsTheStaffLine) {
  core().site.CallHomeOn = "yes";
  core().site.CallHomeCodes = "E";
  Post({Key(1, "E", 0)});
  // Two characters of staff key, then the name padded to 28: "Able Ann" has 8, so 20 blanks
  // follow.
  EXPECT_EQ(t.Lines("callhome.dat"), (std::vector<std::string>{"abAble Ann" + std::string(20, ' ')}));
}

// teacher.dat is read once a batch: each line still gets its own staff
// member's answer, and a file that changes after the batch counts at the next.
TEST_F(PostInfractions, EachLineOfABatchAsksItsOwnStaffMembersMark) {
  core().site.CallHomeOn = "yes";
  core().site.CallHomeCodes = "E";
  // The star stands on ab's line, and of the two posts only cd's reaches callhome.dat.
  t.Write("teacher.dat", "absmit *\r\ncdjone\r\nzzzzzz\r\n");
  const auto keyOf = [](std::uint32_t student, const char* staff, int ordinal) {
    // Takes a normal key apart, swaps the staff key and packs it again, so the other fields stay
    // as Key makes them. The parse result is used unchecked, which relies on Key giving a key that
    // parses.
    PostingKey k = *ParsePostingKey(Key(student, "E", 0, ordinal));
    k.staffKey = staff;
    return MakePostingKey(k);
  };
  Post({keyOf(1, "ab", 1), keyOf(2, "cd", 2)});
  EXPECT_EQ(t.Lines("callhome.dat"), (std::vector<std::string>{"cdBaker Bob" + std::string(19, ' ')}));
  // The star moves from ab to cd between the batches. Now ab's line for Cole Cat is added below
  // the earlier one and cd's is not, so an answer kept from the first batch would fail here.
  t.Write("teacher.dat", "absmit\r\ncdjone *\r\nzzzzzz\r\n");
  Post({keyOf(3, "ab", 1), keyOf(4, "cd", 2)});
  EXPECT_EQ(t.Lines("callhome.dat"),
            (std::vector<std::string>{"cdBaker Bob" + std::string(19, ' '), "abCole Cat" + std::string(20, ' ')}));
}

TEST_F(PostInfractions, TardyCodesCountInTheFlagRegister) {
  // Codes and demerits are matched by position, so both strings must grow together: code "1" is
  // worth 3.
  core().site.InfractionCodes += "1";
  core().site.InfractionDemerits += "3";
  // The file is empty, so it can matter only by being there.
  t.Write("TardyMethod.txt", "");
  Post({Key(1, "1", 2, 1), Key(1, "1", 1, 2), Key(1, "1", 0, 3)});
  EXPECT_EQ(Record(1).FlagRegister(), "3|????");
}

TEST(TardyCounter, CountsToSixThenStar) {
  std::string flags = "??????";
  // The first place counts. The third tardy also turns the first free "?" into "|", and the fifth
  // turns the next one into "=". The seventh makes the counter a star, where it stays.
  const std::vector<std::string> expected{"1?????", "2?????", "3|????", "4|????", "5|=???",
                                          "6|=???", "*|=???", "*|=???"};
  for (const std::string& e : expected) {
    CountTardy(flags);
    EXPECT_EQ(flags, e);
  }
  std::string full = "2WWWWW";
  CountTardy(full);
  EXPECT_EQ(full, "3WWWWW") << "the counter advances; no room for the mark";
  // With no digit or "?" in the first place there is nothing to count from, and the register stays
  // as it is.
  std::string none = "WWWWWW";
  CountTardy(none);
  EXPECT_EQ(none, "WWWWWW");
}

TEST_F(PostInfractions, StudentNotFoundIsSkipped) {
  const BatchResult result = Post({Key(9, "C", 0), "", Key(1, "C", 0)});
  // Three keys give two lines: the empty key is dropped without a result, while the unknown
  // student still gets one.
  ASSERT_EQ(result.lines.size(), 2u);
  EXPECT_EQ(result.lines[0].outcome, LineOutcome::StudentNotFound);
  EXPECT_EQ(result.lines[1].outcome, LineOutcome::Posted);
}

// A batch whose second student's history cannot grow: that line is
// reported, its record stays as it was, the others post.
TEST_F(PostInfractions, HistoryThatCannotGrowLeavesTheRecordAndTheBatchGoesOn) {
  Students({{}, NumberedEntries(22, 1)});
  // The header says record 9999 is the last in use. A link has four digits, as in "EXTE0002", so
  // no further record can be reached.
  core().extendFile.Write(1, ExtensionHeaderBytes(9999));
  const StudentRecord before = Record(2);
  host.AnswerMessage(MsgResult::OK, "cannot be extended");
  const BatchResult result = Post({Key(1, "C", 0, 1), Key(2, "C", 0, 2), Key(3, "C", 0, 3)});
  EXPECT_EQ(result.NotPosted(), (std::vector<int>{2}));
  EXPECT_EQ(Record(2), before);
  EXPECT_EQ(Slots(1).size(), 1u);
  EXPECT_EQ(Slots(3).size(), 1u);
}

// extend.dat one record short of its reach: the first full history takes
// the last record, and the next line that would need one is refused before
// any of it is written, the user told how full the file is.
TEST_F(PostInfractions, ALineWithoutRoomInExtendIsToldHowFullAndWritesNothing) {
  Students({NumberedEntries(22, 1), NumberedEntries(22, 1), {}});
  // The header is record 1, so history records run from 2 to 9999, which makes 9,998. With 9998 as
  // the last one used, the first line's carry takes 9999 and the second line finds nothing left.
  core().extendFile.Write(1, ExtensionHeaderBytes(9998));
  const StudentRecord before = Record(2);
  host.AnswerMessage(MsgResult::OK, "cannot be extended: extend.dat holds 9,998 of the 9,998 history records it can "
                                    "link (full), and a history reaches no record past 9999. The new entry was not saved.");
  // The refused line has three codes, so the comparison with the old record also shows that none
  // of its extra entries slipped in.
  const BatchResult result = Post({Key(1, "C", 0, 1), Key(2, "CAB", 0, 2), Key(3, "C", 0, 3)});
  EXPECT_EQ(result.NotPosted(), (std::vector<int>{2}));
  EXPECT_NE(result.lines[1].problem.find("(full)"), std::string::npos) << result.lines[1].problem;
  EXPECT_EQ(Record(2), before);
  EXPECT_EQ(Slots(1).back(), "EXTE9999");
  EXPECT_EQ(Val(core().extendFile.Read(1)), 9999) << "the refused line took no record";
  EXPECT_EQ(core().extendFile.RecordCount(), 9999u);
  EXPECT_EQ(Slots(3).size(), 1u);
}

// The disk refuses the extension record half-way through the batch: the
// batch stops there, so nothing is written over what the next start
// finishes, and says which write failed.
TEST_F(PostInfractions, WriteFailingPartWayKeepsEachRecordWholeAndStopsTheBatch) {
  Students({{}, NumberedEntries(22, 1)});
  // Fills extend.dat up to the record its header names. The next carry then needs record 31,
  // beyond the present end, and that is the write the limit refuses.
  for (std::uint32_t n = 2; n <= 30; ++n) core().extendFile.Write(n, std::string(128, ' '));
  core().extendFile.Write(1, ExtensionHeaderBytes(30));
  const StudentRecord before = Record(2);
  const std::uintmax_t extendLength = core().extendFile.LengthInBytes();

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored, it
  // lets the write return an error that the posting can report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = static_cast<rlim_t>(extendLength);  // no file may grow past extend.dat's end
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const BatchResult result = Post({Key(1, "C", 0, 1), Key(2, "C", 0, 2), Key(3, "C", 0, 3)});
  // The limit holds for the whole process, so it is lifted again before any check or later test
  // writes a file. Only the soft limit was lowered, which is why it can be raised back.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(result.NotPosted(), (std::vector<int>{2, 3}));
  EXPECT_NE(result.lines[1].problem, "");
  ASSERT_TRUE(result.failure.has_value());
  EXPECT_EQ(result.failure->Number(), ErrDiskFull);
  EXPECT_EQ(Record(2), before) << "the record on file is the old one, whole";
  EXPECT_EQ(Whole(2), NumberedEntries(22, 1));
  EXPECT_EQ(Slots(1).size(), 1u);
  // Student 3 has a free record and could have been posted, so an empty history shows that the
  // batch really ended early.
  EXPECT_EQ(Slots(3).size(), 0u) << "the batch stopped at the failed write";
}

// A batch ended at each of its writes, syncs and renames in turn, as a
// kill would end it: every student is on file once, and the student whose
// full history is carried into extend.dat has it before or after the line.
TEST_F(PostInfractions, BatchEndedAtAnyPointKeepsEveryStudentAndWholeHistories) {
  // Kept from before the first round and written back in each, so every carry starts from the same
  // extension record number.
  const std::string header = core().extendFile.Read(1);
  const std::vector<std::string> full = NumberedEntries(22, 1);
  const std::string times = "TnLkvt21\\1001.txt";
  const std::vector<std::string> oldTimes{"DabA1XAB\t9:00\tHall"};
  s().fs.MkDir("TnLkvt21");
  batch.includeTimesAndLocations = true;
  batch.times[1] = {"8:00", "Gym"};
  bool reached = true;
  std::uint64_t points = 0;
  // Round n ends the batch at its nth fault point. The first round that gets through without
  // reaching n is the last, and its complete batch passes the same checks.
  for (std::uint64_t n = 1; reached; ++n) {
    Students({{}, full});
    core().extendFile.Write(1, header);
    WriteLines(s().fs, times, oldTimes);
    reached = EndsAtFaultPoint(n, [&] { Post({Key(1, "C", 0, 1), Key(2, "C", 0, 2), Key(3, "C", 0, 3)}); });
    const std::vector<std::string> nowTimes = t.Lines(times);
    EXPECT_TRUE(nowTimes == oldTimes ||
                nowTimes == (std::vector<std::string>{"DabC1X" + Ago(0) + "\t8:00\tGym", oldTimes[0]}))
        << "point " << n << ": the time-and-location file";
    points += reached ? 1 : 0;
    for (std::uint32_t k = 1; k <= 4; ++k)
      EXPECT_EQ(Record(k).StudentID().substr(0, 4), std::to_string(1000 + k)) << "point " << n << ": record " << k;
    // The closing record after the four students must also stay in its place.
    EXPECT_EQ(Record(5).Name().substr(0, 7), "zzz zzz") << "point " << n;
    const std::vector<std::string> second = Whole(2);
    const bool before = second == full;
    // The size is compared first. Without that, std::equal could read past the end of a shorter
    // history.
    const bool after = second.size() == full.size() + 1 &&
                       std::equal(full.begin(), full.end(), second.begin() + 1);
    EXPECT_TRUE(before || after) << "point " << n << ": the second student's history is torn";
    if (::testing::Test::HasFailure()) break;
  }
  // Guards against a loop that passes because it hardly ran.
  EXPECT_GT(points, 3u) << "the batch wrote almost nothing";
}

}  // namespace
}  // namespace kvt::test
