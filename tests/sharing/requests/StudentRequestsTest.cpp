// The handlers of the requests that change students, each driven through
// the request pass as the Publisher meets a posted line.

#include <gtest/gtest.h>

#include <functional>

#include "core/records/StudentFile.h"
#include "core/records/LostRecords.h"
#include "data/ExtensionRecord.h"
#include "sharing/requests/StudentRequests.h"
#include "tests/sharing/requests/RequestFixture.h"

namespace kvt::test {
namespace {

// Posts request lines under a user's name, runs the Publisher's pass and reads what it left in the
// student file, extend.dat, the exceptions and flag files and the poster's answers. The kind (ADD,
// EVE, EDI, BIO, FLG) decides how the payload is read; a student is named there by bracketed ID or
// by a name padded to 28 characters. Requests posted before one pass are handled in order, so a
// later line may build on an earlier one. The record buffer and its number are shared with the
// record screen, and several tests check that the pass leaves them fit for it.
class StudentRequests : public RequestTest {};

// Forty characters are the first five slots of eight, enough to show the order of entries and the
// free slots after them.
std::string Slots(const StudentRecord& r) { return r.History().substr(0, 40); }

// The small school has three students, so the two added records become 4 and 5 and the end marker
// moves to 6.
TEST_F(StudentRequests, AddAppendsAFreshRecordBeforeTheEndMarker) {
  Publisher p(shareRoot);
  // A value set here by hand, so finding it in the added record shows that the mask came from this
  // setting.
  p.s().core.kvt.DefaultConsequenceMask = 0x7E;
  // The buffer holds another student with an ethnic code and demerits: none of it may pass on.
  p.s().core.CurrentRecord = RecordBuilder().Name("Baker Bob").Build();
  p.s().core.CurrentRecord.SetEthnicCode("HI");
  p.s().core.CurrentRecord.SetDemeritCount("12");
  // Fields in order: name, grade, phone, ID, roll staff code, advisor staff code, flags. The codes
  // are stored as two-letter keys, here smi as "aa" and jon as "ab".
  p.Post("cy", "ADD", {"Dunn Dee", "9", "555-0101", "1004", "smi", "jon", "?W????"});
  p.Post("cy", "ADD", {"Dunn Dee", "9", "555-0101", "1004", "nobody", "", "??????"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(p.s().core.StudentCount, 5u);
  EXPECT_TRUE(p.s().core.CheckOrderPending);
  const StudentRecord added = p.Record(4);
  // Serves as the measure for fields the request does not carry: they must equal those of a new
  // record, not those left in the buffer.
  const StudentRecord fresh = NewStudentRecord();
  EXPECT_EQ(added.NameTrimmed(), "Dunn Dee");
  EXPECT_EQ(added.GradeCode(), '9');
  EXPECT_EQ(RTrim(added.Phone()), "555-0101");
  EXPECT_EQ(RTrim(added.StudentID()), "1004");
  EXPECT_EQ(added.RollKey(), "aa");
  EXPECT_EQ(added.AdvisorKey(), "ab");
  EXPECT_EQ(added.FlagRegister(), "?W????");
  EXPECT_EQ(added.ConsequenceMask(), 0x7E);
  EXPECT_EQ(added.EthnicCode(), fresh.EthnicCode());
  EXPECT_EQ(added.DemeritCount(), fresh.DemeritCount());
  // 176 characters are 22 slots of eight, all free.
  EXPECT_EQ(added.History(), std::string(176, '/'));
  EXPECT_EQ(added.LevelMarks(), "..4");
  EXPECT_EQ(added.RestartSince(), "--");
  EXPECT_EQ(added.ChangeMark(), 'W');
  EXPECT_EQ(added.DataSince(), "CD");
  // Posted twice, added twice; an unknown staff code leaves the key blank.
  EXPECT_EQ(p.Record(5).NameTrimmed(), "Dunn Dee");
  EXPECT_EQ(p.Record(5).RollKey(), "  ");
  EXPECT_TRUE(p.Record(6).IsEndMarker());
}

// The entries end up with the highest last two letters first: AG, AF, AE, AA. The AA event was
// posted after the AG one, yet it moves behind Bob's two existing entries.
TEST_F(StudentRequests, EventGoesToTheHeadOfTheHistoryAndSortsWhenOlder) {
  Publisher p(shareRoot);
  p.Post("amy", "EVE", {"Bo1B12AG[1002]"});
  // The student is named here by name instead of ID: nine letters and 19 blanks fill the 28
  // characters.
  p.Post("amy", "EVE", {"Do1C1XAA" + std::string("Baker Bob") + std::string(19, ' ')});
  p.Post("amy", "EVE", {"FRESH-AHCole Cat"});
  p.Post("amy", "EVE", {"Do1A1XAH[9999]"});  // nobody
  p.Post("amy", "EVE", {"Xo1A1XAH[1001]"});  // struck out: never stored
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(Slots(p.Record(2)), "Bo1B12AGDo1A1XAFCo1300AEDo1C1XAA////////");
  EXPECT_EQ(p.Record(2).ChangeMark(), 'W');
  const StudentRecord cat = p.Record(3);
  EXPECT_EQ(cat.HistorySlot(1).Text(), "FRESH-AH");
  EXPECT_EQ(cat.LevelMarks()[0], '.');
  EXPECT_EQ(cat.ConsequenceByte(), 0);
  // Ann (1001) was the target of the struck-out event, so her free first slot shows that it was
  // not stored.
  EXPECT_TRUE(p.Record(1).HistorySlot(1).IsFree());
  // Handling requests for several students must not leave one of them numbered as the student on
  // screen.
  EXPECT_EQ(p.s().core.CurrentRecordNo, 0u);
}

// All 22 slots are taken, so one more entry needs a link. The new event takes slot 1, the first
// eight old entries move to slots 2-9, slot 10 becomes the link and the other 14 go to the
// extension record: 8 + 14 = 22, none lost.
TEST_F(StudentRequests, EventOnAFullHistoryCarriesTheOldestEntriesOver) {
  std::vector<StudentRecord> school = SmallSchool();
  school[0] = RecordBuilder().Name("Able Ann").StudentID("1001").History(NumberedEntries(22)).Build();
  Publisher p(shareRoot, school);
  p.Post("amy", "EVE", {"Do1A1XBA[1001]"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  const StudentRecord ann = p.Record(1);
  const std::vector<std::string> all = NumberedEntries(22);
  EXPECT_EQ(ann.HistorySlot(1).Text(), "Do1A1XBA");
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(ann.HistorySlot(k + 2).Text(), all[k]) << k;
  // Must hold before the next line takes the link's number, which an ordinary entry would not
  // supply.
  ASSERT_TRUE(ann.HistorySlot(10).IsExtensionLink());
  const ExtensionRecord ext(p.s().core.extendFile.Read(*ann.HistorySlot(10).LinkNumber()));
  for (std::size_t k = 0; k < 14; ++k) EXPECT_EQ(ext.Slot(k + 1).Text(), all[k + 8]) << k;
}

// extend.dat full: the event on a full history is dropped before anything
// is written, the publisher log says how full the file is, and the
// unattended pass shows no box.
TEST_F(StudentRequests, EventOnAFullHistoryWithExtendFullIsDroppedAndLoggedUnasked) {
  std::vector<StudentRecord> school = SmallSchool();
  school[0] = RecordBuilder().Name("Able Ann").StudentID("1001").History(NumberedEntries(22)).Build();
  Publisher p(shareRoot, school);
  // Only the header is written, claiming 9999 records. The header is itself record 1, which leaves
  // the 9,998 history records named in the log line.
  p.s().core.extendFile.Write(1, ExtensionHeaderBytes(9999));
  const std::string before = p.Record(1).Bytes();
  p.Post("amy", "EVE", {"Do1A1XBA[1001]"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  // A byte comparison of the whole record, so a half-made change such as a moved entry or a new
  // change mark would show as well.
  EXPECT_EQ(p.Record(1).Bytes(), before);
  // Still the header alone: no extension record was added before the event was dropped.
  EXPECT_EQ(p.s().core.extendFile.RecordCount(), 1u);
  EXPECT_TRUE(p.folder.told.empty());
  const std::string log = p.t.Read(PublisherLogPath(p.s()));
  EXPECT_NE(log.find("EVE from amy: the history of 1001 cannot be extended: extend.dat holds 9,998 of the 9,998 history records "
                     "it can link (full)"),
            std::string::npos)
      << log;
}

// Supplies a student whose history runs on in extend.dat. The two helpers belong together: the
// school's link points at record 2, which exists only after WriteExtension has run on the
// Publisher built from that school.
class EditHistory : public RequestTest {
 protected:
  // Ann: 8 entries, a link to record 2 of extend.dat holding 14 more.
  std::vector<StudentRecord> ChainedSchool() {
    std::vector<StudentRecord> school = SmallSchool();
    std::vector<std::string> head = NumberedEntries(8, 15);
    // The link takes slot 9, right after the eight entries; its number must match the record that
    // WriteExtension fills.
    head.push_back(std::string(HistoryEntry::Link(2).Text()));
    school[0] = RecordBuilder().Name("Able Ann").StudentID("1001").History(head).Build();
    return school;
  }
  void WriteExtension(Publisher& p) {
    std::string slots;
    for (const std::string& e : NumberedEntries(14, 1)) slots += e;
    // Record 1 is the header and gives 2 as the last record in use, the one written next.
    p.s().core.extendFile.Write(1, ExtensionHeaderBytes(2));
    p.s().core.extendFile.Write(2, ExtensionRecord::Make(slots, "Able Ann").Bytes());
  }
};

// An edit names the student, the old entry and the new one. The search goes through the record's
// own slots and follows the link into the extension.
TEST_F(EditHistory, AnEntryChangesInItsSlotInTheRecordOrItsExtension) {
  Publisher p(shareRoot, ChainedSchool());
  WriteExtension(p);
  const std::vector<std::string> head = NumberedEntries(8, 15), tail = NumberedEntries(14, 1);
  const std::string extBefore = p.s().core.extendFile.Read(2);
  // Keeps the last two characters of the old entry and changes the six before them, so the entry
  // has no reason to move from slot 3.
  p.Post("amy", "EDI", {"[1001]", head[2], "Do1B2X" + head[2].substr(6)});
  p.Post("amy", "EDI", {"[1001]", tail[13], "Xo1A1X" + tail[13].substr(6)});  // struck out, in the extension
  // An old entry that is not found changes nothing: the new text is not added on top, as the check
  // of slot 1 below shows.
  p.Post("amy", "EDI", {"[1001]", "Do1Z9ZZZ", "Do1A1XAA"});                   // not there
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  const StudentRecord ann = p.Record(1);
  EXPECT_EQ(ann.HistorySlot(3).Text(), "Do1B2X" + head[2].substr(6));
  EXPECT_EQ(ann.HistorySlot(1).Text(), head[0]);
  EXPECT_TRUE(ann.HistorySlot(9).IsExtensionLink());
  EXPECT_EQ(ann.ChangeMark(), 'W');
  const std::string ext = p.s().core.extendFile.Read(2);
  // Slots 1-13 as they were, the struck entry gone, the area padded; the
  // "/", name copy and line end of the record untouched.
  EXPECT_EQ(ext.substr(0, 104), extBefore.substr(0, 104));
  // Entry 14 starts at 13 x 8 = 104. Being the last, it leaves eight fill characters there, and
  // what follows from 112 on must not shift.
  EXPECT_EQ(ext.substr(104, 8), "////////");
  EXPECT_EQ(ext.substr(112), extBefore.substr(112));
}

// An X as first letter strikes an entry out. Striking removes it and closes the gap, so Co1300AE
// moves up to slot 1. The second request names the struck text as the old entry; it is no longer
// in the history, yet the restored entry is put back in.
TEST_F(EditHistory, AStruckEntryLeavesTheHistoryAndARestoredOneComesBackOnTop) {
  Publisher p(shareRoot);
  p.Post("amy", "EDI", {"Baker Bob", "Do1A1XAF", "Xo1A1XAF"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(Slots(p.Record(2)), "Co1300AE" + std::string(32, '/'));
  p.Post("amy", "EDI", {"[1002]", "Xo1A1XAF", "Do1A1XAF"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(Slots(p.Record(2)), "Do1A1XAFCo1300AE" + std::string(24, '/'));
}

TEST_F(EditHistory, OnlyWholeSlotsAreSearched) {
  Publisher p(shareRoot);
  // "1XAFCo13" stands across two slots of Bob's history.
  p.Post("amy", "EDI", {"[1002]", "1XAFCo13", "Xo1A1XAA"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(Slots(p.Record(2)), "Do1A1XAFCo1300AE" + std::string(24, '/'));
}

// The function reads back the one field a letter should change; listed says whether the change
// must also leave a line in the exceptions file.
struct BioCase {
  std::string payload;
  std::function<std::string(const StudentRecord&)> field;
  std::string expected;
  bool listed;
};

TEST_F(StudentRequests, BiographicFieldsChangeByLetter) {
  // The payload is the field's letter, the student in brackets and the new value. Of these changes
  // only a new ID is listed as an exception. The q case reads back the change mark itself.
  const std::vector<BioCase> cases{
      {"p[1002]555-0199", [](const StudentRecord& r) { return RTrim(r.Phone()); }, "555-0199", false},
      {"i[1002]2002", [](const StudentRecord& r) { return RTrim(r.StudentID()); }, "2002", true},
      {"r[1002]ab", [](const StudentRecord& r) { return r.RollKey(); }, "ab", false},
      {"a[1002]aa", [](const StudentRecord& r) { return r.AdvisorKey(); }, "aa", false},
      {"e[1002]HI", [](const StudentRecord& r) { return r.EthnicCode(); }, "HI", false},
      {"g[1002]7", [](const StudentRecord& r) { return std::string(1, r.GradeCode()); }, "7", false},
      {"d[1002]AC", [](const StudentRecord& r) { return r.DataSince(); }, "AC", false},
      {"q[1002]zz", [](const StudentRecord& r) { return std::string(1, r.ChangeMark()); }, "W", false},
  };
  for (const BioCase& c : cases) {
    SCOPED_TRACE(c.payload);
    const std::filesystem::path share = MakeTempFolder("kvt-share", shareRoot);
    // Each case has its own Publisher, as the exceptions file made by the ID case would otherwise
    // fail the cases after it.
    Publisher p(share);
    p.s().core.kvt.DefaultConsequenceMask = 0;
    StudentRecord before = p.Record(2);
    // The mark is first set to X in the file, so a W found afterwards was written by this pass and
    // not left from the school's making.
    before.SetChangeMark('X');
    p.s().core.studentFile.Write(2, before.Bytes());
    p.Post("cy", "BIO", {c.payload});
    ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
    EXPECT_EQ(c.field(p.Record(2)), c.expected);
    EXPECT_EQ(p.Record(2).ChangeMark(), 'W');
    EXPECT_EQ(p.t.Exists(kExceptionsFile), c.listed);
  }
}

TEST_F(StudentRequests, RenameAndDeleteMoveTheRecordAndListTheException) {
  Publisher p(shareRoot);
  // The file already holds one exception and the AA,AA,AA sentinel. New lines are appended behind
  // the sentinel, not put in front of it.
  p.t.Write(kExceptionsFile, "CA,0999      ,Old Student\r\nAA,AA,AA\r\n");
  // The old name must fill its 28 characters, since the new name is whatever follows them.
  p.Post("cy", "BIO", {"nAble Ann" + std::string(20, ' ') + "Zeal Ann"});
  p.Post("cy", "BIO", {"X[1002]1002"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  // Zeal Ann moves behind Cole Cat because the file is kept in name order. The deleted Bob becomes
  // a "zzz zzz" record at the end, beside the end marker, so the file still has four records while
  // StudentCount falls from 3 to 2.
  EXPECT_EQ(Names(p.folder.Records()),
            (std::vector<std::string>{"Cole Cat", "Zeal Ann", "zzz zzz", "zzz zzz"}));
  EXPECT_EQ(p.s().core.StudentCount, 2u);
  // The lines after the sentinel stay there until the close-down's trim.
  const std::vector<std::string> expected{"CA,0999      ,Old Student", "AA,AA,AA",
                                          "CD,1001      ,Zeal Ann" + std::string(20, ' '),
                                          "CD,1002      ,zzz zzz" + std::string(21, ' ')};
  EXPECT_EQ(p.t.Lines(kExceptionsFile), expected);
  // The shared copy must equal the local file, older lines included.
  EXPECT_EQ(p.t.Lines(p.share + kExceptionsFile), expected);
}

TEST_F(StudentRequests, ANewIdThatCannotNameAFileIsRefused) {
  Publisher p(shareRoot);
  // The ID reads ..\x once the C++ escape is resolved; as part of a file name it would lead out of
  // the folder.
  p.Post("cy", "BIO", {"i[1002]..\\x"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(RTrim(p.Record(2).StudentID()), "1002");
  ASSERT_EQ(p.Answers("cy").size(), 1u);
  EXPECT_TRUE(p.Answers("cy")[0].starts_with("REJ,The new ID \"..\\x\""));
  // An accepted new ID is listed here, so a missing file shows that the refusal came before that
  // step.
  EXPECT_FALSE(p.t.Exists(kExceptionsFile));
}

// After ">" comes the student, by padded name or by ID, then the six flags that replace the old
// ones. The two requests that succeed give no answer, so the whole list is the one refusal.
TEST_F(StudentRequests, FlagsOfAStudentAndAnswersForOneNotFound) {
  Publisher p(shareRoot);
  p.Post("amy", "FLG", {">Cole Cat" + std::string(20, ' ') + "A?B???"});
  p.Post("amy", "FLG", {">[1001]??C???"});
  p.Post("amy", "FLG", {">[7777]??C???"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(p.Record(3).FlagRegister(), "A?B???");
  EXPECT_EQ(p.Record(1).FlagRegister(), "??C???");
  EXPECT_EQ(p.Answers("amy"),
            (std::vector<std::string>{"REJ,Changes that you made to record of student:7777 can not be completed. The "
                                      "student's record can not be found. Try relaunching your program to get a fresh "
                                      "copy of the data."}));
}

// After "+" comes the flag's letter, which must be unique; the text behind it does not matter, so
// C-Choir is refused though it differs from C-Chess.
TEST_F(StudentRequests, ANewGroupFlagGoesFirstAndATakenLetterIsRefused) {
  Publisher p(shareRoot);
  p.t.Write(kFlagFile, " 2\r\nA-Art Club\r\nC-Chess\r\n");
  p.Post("amy", "FLG", {"+B-Band, Jazz"});
  p.Post("amy", "FLG", {"+C-Choir"});
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  // The first line is the count and must rise with the new flag, from " 2" to " 3". The comma in
  // "Band, Jazz" stays part of the name.
  EXPECT_EQ(p.t.Lines(kFlagFile), (std::vector<std::string>{" 3", "B-Band, Jazz", "A-Art Club", "C-Chess"}));
  EXPECT_EQ(p.Answers("amy"), (std::vector<std::string>{"REJ,The letter for your flag: C-Choir is already in use."}));
  // No temporary file may be left behind once the new list is in place.
  EXPECT_FALSE(p.t.Exists("flag.tmp"));
}

// The record screen's buffer is the student it shows, nothing else: a
// request for that student leaves the buffer holding the record as
// written (also after a back-dated event's re-sort); any other request
// leaves the buffer and its number as they were.
TEST_F(StudentRequests, TheScreensBufferShowsAChangedShownStudentAndNoOther) {
  struct Case {
    const char* what;
    std::uint32_t shown;  // 0: none, the buffer holding Cat unnumbered
    std::vector<std::pair<std::string, std::string>> lines;
    bool shownChanges;
  };
  const std::vector<Case> cases = {
      {"an event for the shown student", 2, {{"EVE", "Bo1B12AG[1002]"}}, true},
      {"a back-dated event, re-sorted", 2, {{"EVE", "Do1C1XAA[1002]"}}, true},
      {"an edit, a flag and a phone in one step", 2,
       {{"EVE", "Do1C1XAH[1002]"}, {"EDI", "[1002]"}, {"FLG", ">[1002]??C???"}, {"BIO", "p[1002]555-0199"}}, true},
      {"an event for another student", 1, {{"EVE", "Bo1B12AG[1002]"}}, false},
      {"a flag, no student shown", 0, {{"FLG", ">[1002]??C???"}}, false},
      {"a rename that moves the record, no student shown", 0, {{"BIO", "nAble Ann" + std::string(20, ' ') + "Zeal Ann"}},
       false},
  };
  for (const Case& c : cases) {
    Publisher p(MakeTempFolder("share", shareRoot));
    for (const auto& [kind, payload] : c.lines) {
      // An edit needs three fields, while the table above holds one payload; the other two are
      // supplied here. They change the event that the line before it in the same case has just
      // added, so the order of the lines matters.
      if (kind == "EDI")
        p.Post("amy", kind, {payload, "Do1C1XAH", "Eo1C1XAH"});
      else
        p.Post("amy", kind, {payload});
    }
    ProgramState& s = p.s();
    // Read before the pass, as the state to compare with. With no student shown it is Cat's
    // record, which no case changes.
    const StudentRecord before = p.Record(c.shown == 0 ? 3 : c.shown);
    if (c.shown != 0) {
      // Sets the buffer together with its number, which is what makes the student count as shown;
      // the other branch fills the buffer and leaves the number 0.
      ShowOnScreen(s, StudentOnFile{c.shown, before});  // a lookup left the student in the buffer
    } else {
      s.core.CurrentRecordNo = 0;
      s.core.CurrentRecord = before;
    }
    ASSERT_EQ(p.Pass(), RequestPassEnd::Handled) << c.what;
    const StudentOnFile held = ShownStudent(s);
    EXPECT_EQ(held.recordNo, c.shown) << c.what;
    if (c.shownChanges) {
      // Makes sure the request really changed the file; without that, a buffer nobody refreshed
      // would pass the next check too.
      EXPECT_NE(p.Record(c.shown), before) << c.what;
      EXPECT_EQ(held.record, p.Record(c.shown)) << c.what;
    } else {
      // Holds for the rename as well, where records change places in the file while the buffer
      // keeps Cat.
      EXPECT_EQ(held.record, before) << c.what;
    }
  }
}

// The shared folder named without its backslash: the pass reads it as
// the folder, answers and logs there, and leaves the setting as it was set.
TEST_F(StudentRequests, ThePassReadsTheSharedFolderWithoutRewritingIt) {
  Publisher p(shareRoot);
  p.Post("amy", "EVE", {"Bo1B12AG[1002]"});
  p.Post("amy", "FLG", {">[7777]??C???"});  // nobody: answered
  p.Post("sue", "LOG", {"Lunch duty"});
  // Cuts off the last character, the backslash. The requests were posted before this, under the
  // full path.
  const std::string bare = p.share.substr(0, p.share.size() - 1);
  p.s().core.sharing.SetSharedFolder(bare);
  ASSERT_EQ(p.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(p.s().core.sharing.SharedFolder(), p.share);
  EXPECT_EQ(BobEntries(p)[0], "Bo1B12AG");
  ASSERT_EQ(p.Answers("amy").size(), 1u);
  EXPECT_TRUE(p.Answers("amy")[0].starts_with("REJ,Changes that you made to record of student:7777"));
  ASSERT_EQ(p.t.LinesIfAny(p.share + "Log For September.txt").size(), 1u);
  EXPECT_TRUE(p.SharedFiles("*.req").empty());
  // Both the posted files and any .rxx files must be gone, so nothing is left for a later pass to
  // apply again.
  EXPECT_TRUE(p.SharedFiles("*.rxx").empty());
}

}  // namespace
}  // namespace kvt::test
