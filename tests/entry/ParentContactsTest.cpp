// Parent contacts: the contact entry, the staff box, the checks of OK in
// their order, the record screen closed and the student read again, the
// requests per role, the contact kinds saved into kvt.dat lines 3 to 11
// (crash-safe, a short file, a damaged one), and the window in both modes.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "core/settings/KvtFile.h"
#include "entry/parentcontacts/ConnectParentContacts.h"
#include "entry/parentcontacts/ParentContacts.h"
#include "entry/parentcontacts/frmParentContacts.h"
#include "core/lookup/OpenedStudent.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

const std::vector<std::string> kContactKvtLines = {
    "Synthetic High School", "special options:ov", "kind one", "kind two", "kind three", "kind four",
    "kind five", "kind six", "kind seven", "kind eight", "kind nine", "no photos 1",
    "c:\\kvt\\photos\\IDLink.txt", "c:\\kvt\\photos", "27", "yes", "101", "yes", "1234567", "9ABC",
    "no mask", "no:no", "yes", "no", "no mask", "all"};

// Runs contacts on the posting school with two windows replaced by fakes. Closing the record
// screen is counted and may run onClose, which lets a test change the student file in the middle
// of a contact. The staff code window notes the code it was given and answers with wrongTeachKey.
class ParentContactsTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    std::filesystem::create_directories(t.root() / "share");
    core().sharing.SetSharedFolder("c:\\share\\");
    core().sharing.NetUserID = "OFFICE2";
    s().ports.recordScreen.closeRecordScreen = [this](ProgramState& st) {
      ++closes;
      // This leaves no current record, so the code under test cannot go on with the old number and
      // has to find the student again.
      st.core.CurrentRecordNo = 0;
      if (onClose) onClose();
    };
    s().ports.entry.showWrongTeach = [this](ProgramState&, const std::string& code) {
      wrongTeach.push_back(code);
      return wrongTeachKey;
    };
  }
  void Current(std::uint32_t n) {
    core().CurrentRecord = Record(n);
    core().CurrentRecordNo = n;
  }
  void Put(std::uint32_t n, const StudentRecord& r) { core().studentFile.Write(n, r.Bytes()); }
  ContactResult Contact(std::uint32_t n, int position, const std::string& date, const std::string& staff) {
    Current(n);
    return RecordParentContact(s(), Record(n), ContactChoice{position, date, staff});
  }
  std::vector<std::string> Requests() { return WithoutRequestTags(t.LinesIfAny("c:\\share\\OFFICE2.req")); }

  int closes = 0;
  std::function<void()> onClose;
  std::vector<std::string> wrongTeach;
  // The staff key the fake window answers with. Without a value the window counts as left with no
  // choice, and the contact ends in StaffLeft.
  std::optional<std::string> wrongTeachKey;
};

// The row "zzzz" ends the list, so "late" after it is left out, and a starred code keeps its star.
// Without an end row the list stops at 274 codes, elements 0 to 273.
TEST_F(ParentContactsTest, TheStaffListEndsAtItsEndRow) {
  StaffRows rows = {{"ab", "smit"}, {"ac", "kane*"}, {"zz", "zzzz"}, {"ad", "late"}};
  EXPECT_EQ(ContactStaffCodes(rows), (std::vector<std::string>{"smit", "kane*"}));
  rows.clear();
  for (int k = 0; k < 300; ++k) rows.push_back({"a" + std::to_string(k % 10), "c" + std::to_string(k)});
  const std::vector<std::string> codes = ContactStaffCodes(rows);
  ASSERT_EQ(codes.size(), 274u);
  EXPECT_EQ(codes.back(), "c273");
}

// The text is cut at the first character that is no letter or digit, so "ka ne" leaves "ka". A cut
// beeps, lower-casing does not. The placeholder passes whole in spite of its spaces, and a key
// typed after it is dropped.
TEST_F(ParentContactsTest, TheStaffBoxKeepsLettersAndDigits) {
  const struct {
    const char* typed;
    const char* kept;
    bool beep;
  } cases[] = {
      {"kane", "kane", false},
      {"KaNe", "kane", false},
      {"kane*", "kane", true},
      {"kane  ", "kane", true},
      {"ka ne", "ka", true},
      {"", "", false},
      {"Enter Staff Code Here", "Enter Staff Code Here", false},
      {"Enter Staff Code Herek", "Enter Staff Code Here", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const StaffBoxText box = CheckStaffBox(c.typed);
    EXPECT_EQ(box.text, c.kept);
    EXPECT_EQ(box.beep, c.beep);
  }
}

// Rows with several faults pin the order down to kind, date, staff: position -1 with no date and
// no staff ends as NoKind. Positions run from 0 to 8, so 9 is refused as well. Recorded from
// CheckContactChoice means only that the choice passed, as it is given no student to write on.
TEST_F(ParentContactsTest, TheChecksOfOkInTheirOrder) {
  const std::string today = core().dt;
  const struct {
    int position;
    std::string date, staff;
    ContactEnd end;
  } cases[] = {
      {-1, "", kStaffPlaceholder, ContactEnd::NoKind},
      {9, today, "smit", ContactEnd::NoKind},
      {0, "", kStaffPlaceholder, ContactEnd::BadDate},
      {0, "02-30-21", "smit", ContactEnd::BadDate},
      {0, today, kStaffPlaceholder, ContactEnd::NoStaff},
      {0, today, "  ", ContactEnd::NoStaff},
      {8, today, "smit", ContactEnd::Recorded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date + "|" + c.staff);
    EXPECT_EQ(CheckContactChoice(s(), ContactChoice{c.position, c.date, c.staff}), c.end);
  }
  Students({{Inf('A', 3)}});
  const StudentRecord before = Record(1);
  EXPECT_EQ(Contact(1, 0, today, kStaffPlaceholder).end, ContactEnd::NoStaff);
  EXPECT_EQ(Record(1).Bytes(), before.Bytes());
  EXPECT_EQ(closes, 0) << "a refused OK leaves the record screen open";
}

// The close swaps the two records, so number 1 then belongs to someone else. The contact has to
// follow ID 1001 to number 2 and go in front of the entry added meanwhile; writing back the copy
// read before the close would lose that entry. Position 3 gives the '4' in "Cab4..", and "ab" is
// the key of smit.
TEST_F(ParentContactsTest, TheEntryGoesOnTheStudentFoundAgainAfterClose) {
  Students({{Inf('A', 3)}, {Inf('B', 2)}});
  // Close puts the file in another order and, as the Publisher would,
  // applies a request to this very student.
  onClose = [this] {
    StudentRecord first = Record(1), second = Record(2);
    std::string history(first.HistoryView());
    first.SetHistory(Bravo('2', 1) + history);
    Put(1, second);
    Put(2, first);
  };
  const ContactResult result = Contact(1, 3, core().dt, "SMIT");
  ASSERT_EQ(result.end, ContactEnd::Recorded);
  EXPECT_EQ(result.entry, "Cab4.." + Ago(0));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(RTrim(Record(2).StudentID()), "1001");
  EXPECT_EQ(Slots(2), (std::vector<std::string>{"Cab4.." + Ago(0), Bravo('2', 1), Inf('A', 3)}));
  EXPECT_EQ(Slots(1), (std::vector<std::string>{Inf('B', 2)}));
  EXPECT_EQ(core().CurrentRecordNo, 2u);
}

// ID 1001 is no longer on file after the close, and the student now at number 1 must not get the
// entry in its place.
TEST_F(ParentContactsTest, AStudentGoneAfterCloseGetsNothing) {
  Students({{Inf('A', 3)}});
  onClose = [this] {
    StudentRecord r = Record(1);
    r.SetStudentID("9999");
    Put(1, r);
  };
  EXPECT_EQ(Contact(1, 0, core().dt, "smit").end, ContactEnd::StudentGone);
  EXPECT_EQ(Slots(1), (std::vector<std::string>{Inf('A', 3)}));
}

// The typed code is cut to four characters before the window gets it. Leaving the window ends the
// contact while the record screen is still open. With an answer, its key goes into the entry: C,
// then o1, then 2 for position 1.
TEST_F(ParentContactsTest, AnUnknownCodeGoesToTheStaffCodeWindow) {
  Students({{Inf('A', 3)}});
  EXPECT_EQ(Contact(1, 0, core().dt, "newbie").end, ContactEnd::StaffLeft);
  EXPECT_EQ(wrongTeach, std::vector<std::string>{"newb"});
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(Slots(1).size(), 1u);

  wrongTeachKey = "o1";
  ASSERT_EQ(Contact(1, 1, core().dt, "newb").end, ContactEnd::Recorded);
  EXPECT_EQ(Slots(1).front(), "Co12.." + Ago(0));
}

// A sent contact leaves two traces: the change mark 'X' on the record and two lines in the request
// file, the second ending in the entry and the student's ID. The other roles record the contact
// and send nothing.
TEST_F(ParentContactsTest, OnlyEditorsAndContributorsSendTheContact) {
  const struct {
    const char* status;
    bool sends;
  } cases[] = {{"", false}, {"Edit", true}, {"contribute", true}, {"Publish", false}, {"Subscribe", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Removed for each role, since lines left from an earlier round would spoil the count.
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    Students({{Inf('A', 3)}});
    core().sharing.NetUserStatus = c.status;
    ASSERT_EQ(Contact(1, 4, core().dt, "smit").end, ContactEnd::Recorded);
    const std::vector<std::string> lines = Requests();
    EXPECT_EQ(Record(1).ChangeMark() == 'X', c.sends);
    ASSERT_EQ(lines.size(), c.sends ? 2u : 0u);
    if (c.sends) {
      EXPECT_TRUE(lines[1].ends_with(",Cab5.." + Ago(0) + "[1001]")) << lines[1];
    }
  }
}

// Entries run newest first, so a contact dated four days ago belongs between those of one and six
// days ago.
TEST_F(ParentContactsTest, ABackDatedContactIsSortedIntoItsDay) {
  Students({{Inf('B', 1), Inf('A', 6)}});
  ASSERT_EQ(Contact(1, 0, DateCode(s(), Ago(4)), "smit").end, ContactEnd::Recorded);
  EXPECT_EQ(Slots(1), (std::vector<std::string>{Inf('B', 1), "Cab1.." + Ago(4), Inf('A', 6)}));
}

// The run is stopped at its first fault point, then at its second, and so on until one gets
// through without a stop, which ends the loop. After each round the history must be wholly old or
// wholly new. The new one has one entry more than the record has slots, and none may be lost.
TEST_F(ParentContactsTest, AFullHistoryKeepsEveryEntryAtEveryFaultPoint) {
  std::vector<std::string> full;
  for (int k = 0; k < static_cast<int>(kHistorySlots); ++k) full.push_back(Inf('A', 2 + k % 10));
  Students({full});
  const std::vector<std::string> before = Whole(1);
  std::vector<std::string> after = before;
  after.insert(after.begin(), "Cab1.." + Ago(0));
  core().sharing.NetUserStatus = "edit";
  bool reached = true;
  std::size_t points = 0;
  for (std::uint64_t n = 1; reached; ++n) {
    Students({full});
    reached = EndsAtFaultPoint(n, [&] { Contact(1, 0, core().dt, "smit"); });
    points += reached ? 1 : 0;
    const std::vector<std::string> now = Whole(1);
    EXPECT_TRUE(now == before || now == after) << "killed at point " << n;
    if (HasFailure()) break;
  }
  // Without this the test would also pass if the runs met no fault point at all.
  EXPECT_GT(points, 2u);
}

// Follows the nine kinds from the settings into kvt.dat and back. Renamed4 gives the file's own
// kinds with only the fourth changed, so a save that alters any other line shows up as a
// difference.
class ContactKindsTest : public ParentContactsTest {
 protected:
  void Kinds(const std::array<std::string, 9>& kinds) { core().kvt.ContactKinds = kinds; }
  std::array<std::string, 9> Renamed4() {
    std::array<std::string, 9> kinds;
    for (std::size_t k = 0; k < 9; ++k) kinds[k] = kContactKvtLines[k + 2];
    kinds[3] = "Parent Met at Game";
    return kinds;
  }
};

TEST_F(ContactKindsTest, RenamingKindFourRewritesLineSixAlone) {
  WriteLines(s().fs, "kvt.dat", kContactKvtLines);
  Kinds(Renamed4());
  ASSERT_TRUE(SaveContactKinds(s()));
  std::vector<std::string> expected = kContactKvtLines;
  expected[5] = "Parent Met at Game";
  EXPECT_EQ(t.Lines("kvt.dat"), expected);
  EXPECT_FALSE(t.Exists("kvt.tmp"));
}

TEST_F(ContactKindsTest, LinesAreCountedAsTheReaderCountsThem) {
  // A comment line the reader passes over is no setting line.
  std::vector<std::string> lines = kContactKvtLines;
  // The note goes between kind two and kind three and moves kind four from element 5 to 6. A count
  // of raw lines would overwrite kind three.
  lines.insert(lines.begin() + 4, "# a note");
  std::vector<std::string> expected = lines;
  expected[6] = "Parent Met at Game";
  EXPECT_EQ(LinesWithContactKinds(lines, Renamed4()), expected);
}

// The file grows from three lines to eleven: the one kind it had is replaced and the eight others
// are added.
TEST_F(ContactKindsTest, AShortFileIsFilledUpToTheKinds) {
  const std::vector<std::string> shortFile = {"Synthetic High School", "special options:ov", "kind one"};
  std::vector<std::string> expected = {"Synthetic High School", "special options:ov"};
  for (const std::string& kind : DefaultContactKinds()) expected.push_back(kind);
  EXPECT_EQ(LinesWithContactKinds(shortFile, DefaultContactKinds()), expected);
  // Read back, the kinds are what was saved.
  KvtLineReader reader(expected);
  std::string school;
  KvtSettings read;
  ReadKvtHead(reader, school, read);
  EXPECT_EQ(read.ContactKinds, DefaultContactKinds());
}

// The lost line comes after the kinds, which are still in their places. The save is refused all
// the same, with one message, and the file stays as it was.
TEST_F(ContactKindsTest, AShiftedFileIsNotRewritten) {
  std::vector<std::string> shifted = kContactKvtLines;
  shifted.erase(shifted.begin() + 14);  // line 15 lost: the yes/no lines move up
  WriteLines(s().fs, "kvt.dat", shifted);
  Kinds(Renamed4());
  int told = 0;
  t.host().SetMessageResponder([&](const ui::MessageRequest&) {
    ++told;
    return std::optional<ui::MsgResult>(ui::MsgResult::OK);
  });
  EXPECT_FALSE(SaveContactKinds(s()));
  EXPECT_EQ(t.Lines("kvt.dat"), shifted);
  EXPECT_EQ(told, 1);
}

// Stops the save at each fault point in turn, as the history test does. The file may be the old or
// the new one, but no mixture and no part of either.
TEST_F(ContactKindsTest, KvtDatIsOldOrNewAtEveryFaultPoint) {
  std::vector<std::string> expected = kContactKvtLines;
  expected[5] = "Parent Met at Game";
  Kinds(Renamed4());
  bool reached = true;
  std::size_t points = 0;
  for (std::uint64_t n = 1; reached; ++n) {
    WriteLines(s().fs, "kvt.dat", kContactKvtLines);
    reached = EndsAtFaultPoint(n, [&] { SaveContactKinds(s()); });
    points += reached ? 1 : 0;
    const std::vector<std::string> now = t.Lines("kvt.dat");
    EXPECT_TRUE(now == kContactKvtLines || now == expected) << "killed at point " << n;
    if (HasFailure()) break;
  }
  EXPECT_GT(points, 1u);
}

// A kind is one line of the file, so a carriage return and a line feed become a space each, and
// "#" is kept as nothing. The place matters too: "Email to the main contact" is refused as the
// first kind and kept as the second.
TEST_F(ContactKindsTest, AKindKeepsOnlyWhatTheFileReadsBack) {
  const struct {
    const char* typed;
    int position;
    const char* kept;
  } cases[] = {
      {"  Phone Call  ", 3, "Phone Call"},
      {"Line\r\nBreak", 3, "Line  Break"},
      {"#", 3, ""},
      {"   ", 3, ""},
      {"xxx", 3, "xxx"},
      // the loader reads such a first kind as "the default kinds"
      {"Email to the main contact", 0, ""},
      {"xxx new", 0, ""},
      {"Email to the main contact", 1, "Email to the main contact"},
      {"Email", 0, "Email"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(StorableKindText(c.typed, c.position), c.kept);
    if (*c.kept == '\0') continue;
    std::vector<std::string> lines = kContactKvtLines;
    std::array<std::string, 9> kinds = DefaultContactKinds();
    kinds[static_cast<std::size_t>(c.position)] = c.kept;
    KvtLineReader reader(LinesWithContactKinds(lines, kinds));
    std::string school;
    KvtSettings read;
    ReadKvtHead(reader, school, read);
    EXPECT_EQ(read.ContactKinds, kinds) << "read back as saved";
  }
}

class ParentContactsWindowTest : public ParentContactsTest {
 protected:
  void SetUp() override {
    ParentContactsTest::SetUp();
    t.AttachScreen();
    ConnectParentContacts(s());
    for (std::size_t k = 0; k < 9; ++k) core().kvt.ContactKinds[k] = kContactKvtLines[k + 2];
  }
  frmParentContacts& Window() { return s().forms->Get<frmParentContacts>(); }
};

// Takes one contact through the window by clicks: OK without a kind, OK without a staff code, each
// with its warning and a beep, then a staff code by list and by typing, and last an OK that
// records. The staff list has three codes because the end row is left out.
TEST_F(ParentContactsWindowTest, RecordsAContactFromTheRecordScreen) {
  Students({{Inf('A', 3)}});
  core().StaffTable = {{"ab", "smit"}, {"ac", "kane*"}, {"o1", "offi"}, {"zz", "zzzz"}};
  Current(1);
  core().registers.StudentName = "Ann Able";
  s().ports.entry.parentContacts(s(), ShownStudent(s()));
  frmParentContacts& w = Window();
  ASSERT_TRUE(w.Visible());
  EXPECT_FALSE(w.ListEditMode());
  EXPECT_EQ(w.Caption(), "Ann Able - Record Parent Contact");
  EXPECT_EQ(w.ListContacts.ListCount(), 9);
  EXPECT_EQ(w.ListStaff.ListCount(), 3);
  EXPECT_EQ(w.TextStaff.Text(), kStaffPlaceholder);
  EXPECT_EQ(w.TextDate.Text(), core().dt);

  w.Command1.UserClick();
  EXPECT_EQ(w.warning.Caption(), kContactNoKind);
  w.ListContacts.UserClickItem(1);
  w.Command1.UserClick();
  EXPECT_EQ(w.warning.Caption(), kContactNoStaff);
  EXPECT_EQ(t.host().Beeps(), 2);

  w.ListStaff.UserClickItem(1);  // "kane*": the mark is cut off with a beep
  EXPECT_EQ(w.TextStaff.Text(), "kane");
  EXPECT_EQ(t.host().Beeps(), 3);
  w.TextStaff.SetText("");
  w.TextStaff.UserType("OFFI");
  EXPECT_EQ(w.TextStaff.Text(), "offi");
  EXPECT_EQ(w.ListStaff.ListIndex(), 2);

  t.Write("testBench", "");
  w.Command1.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(Slots(1), (std::vector<std::string>{"Co12.." + Ago(0), Inf('A', 3)}));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(recordScreens, 1);
  const std::vector<std::string> log = t.Lines("Log.dat");
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log.back().ends_with("TestBench:Exit ParentContact - " + Record(1).Name())) << log.back();
}

// With last year's records on view the call ends in a message; no window stays loaded and the
// record screen is not closed.
TEST_F(ParentContactsWindowTest, LastYearsRecordIsNotWrittenOn) {
  Students({{Inf('A', 3)}});
  Current(1);
  s().recordScreen.ArchiveView = true;
  t.host().AnswerMessage(ui::MsgResult::OK, kLastYearsRecord);
  s().ports.entry.parentContacts(s(), ShownStudent(s()));
  EXPECT_FALSE(Window().Loaded());
  EXPECT_EQ(closes, 0);
}

// A click on a kind asks for its new text. Cancel keeps the old text, while a good one reaches the
// settings and the list at once; Command1 then saves the kinds to kvt.dat. The cancelled question
// counts among the inputs too, so the second one is at index 1.
TEST_F(ParentContactsWindowTest, ListEditModeRenamesAndSaves) {
  WriteLines(s().fs, "kvt.dat", kContactKvtLines);
  s().ports.entry.showParentContactKinds(s());
  frmParentContacts& w = Window();
  ASSERT_TRUE(w.Visible());
  EXPECT_TRUE(w.ListEditMode());
  EXPECT_TRUE(w.EditWarning.Visible());
  EXPECT_EQ(w.EditWarning.Caption(), kContactKindsWarning);

  t.host().CancelInput("Enter the new text for:");
  w.ListContacts.UserClickItem(2);
  EXPECT_EQ(core().kvt.ContactKinds[2], "kind three");
  t.host().AnswerInput("Parent Met at Game", "Enter the new text for:");
  w.ListContacts.UserClickItem(3);
  EXPECT_EQ(core().kvt.ContactKinds[3], "Parent Met at Game");
  EXPECT_EQ(w.ListContacts.List(3), "Parent Met at Game");
  EXPECT_EQ(w.ListContacts.ListIndex(), 3);
  ASSERT_EQ(t.host().Inputs().size(), 2u);
  EXPECT_EQ(t.host().Inputs()[1].request.title, "Edit this item");
  EXPECT_EQ(t.host().Inputs()[1].request.defaultText, "kind four");

  // Both answers are laid ready beforehand, since the input and the message come up within the
  // click.
  t.host().AnswerMessage(ui::MsgResult::OK, "main");
  t.host().AnswerInput("Call the main office", "Enter the new text for:");
  w.ListContacts.UserClickItem(0);
  EXPECT_EQ(core().kvt.ContactKinds[0], "kind one") << "a first kind the loader would read as the defaults";

  t.host().AnswerMessage(ui::MsgResult::OK, kContactKindsSaved);
  w.Command1.UserClick();
  EXPECT_FALSE(w.Loaded());
  std::vector<std::string> expected = kContactKvtLines;
  expected[5] = "Parent Met at Game";
  EXPECT_EQ(t.Lines("kvt.dat"), expected);
}

}  // namespace
}  // namespace kvt::test
