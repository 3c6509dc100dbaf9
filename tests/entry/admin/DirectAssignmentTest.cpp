// The direct assignment's work on the student in the buffer: the rows and
// checks of the window, the entries it writes, the requests of each role,
// the policy file names, the phone list and the note.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/StudentFile.h"
#include "entry/admin/AdminFiles.h"
#include "entry/admin/DirectAssignment.h"
#include "platform/fs/FaultPoints.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Runs the direct assignment against a student file in a test folder and reads back what it leaves
// there. The helpers that build rows, names and entry texts are checked on tables of cases. The
// fixture tests read a record into the buffer with Current, describe the assignment with Work,
// make the call, and compare history slots, ladder byte, change mark, requests, phone list and
// note. The buffer has to be filled first, because the assignment goes to the student it holds.
// Two tests stop the work at one fault point after another and accept only whole results.
class DirectAssignmentTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    std::filesystem::create_directories(t.root() / "share");
    // This ID names the request file, OFFICE2.req, which Requests reads back.
    s().core.sharing.NetUserID = "OFFICE2";
    s().core.sharing.MachineID = "mary";
  }
  // The student of record n in the buffer, as the record screen leaves it.
  void Current(std::uint32_t n) { ReadCurrentRecord(s(), n); }
  // The defaults give the entry "AabeB3" plus today's day code: A, the staff key ab, item e,
  // consequence B, degree 3. The expected strings of the tests are built on this.
  AssignmentWork Work(char degree = '3', int ago = 0) {
    AssignmentWork w;
    w.item = 'e';
    w.consequence = 'B';
    w.degree = degree;
    w.staffKey = "ab";
    w.dayCode = Ago(ago);
    return w;
  }
  // The payloads of the station's requests of one kind, in order.
  Lines Requests(const std::string& kind) {
    Lines out;
    for (const std::string& line : WithoutRequestTags(t.LinesIfAny("c:\\share\\OFFICE2.req"))) {
      // The comma belongs to the comparison, so a kind that merely begins with the same letters is
      // passed over.
      if (line.rfind(kind + ",", 0) != 0) continue;
      // The payload is taken from the last comma on, so this helper suits only payloads without a
      // comma of their own.
      std::string payload = line.substr(line.rfind(',') + 1);
      if (payload.size() >= 2 && payload.front() == '"' && payload.back() == '"')
        payload = payload.substr(1, payload.size() - 2);
      out.push_back(payload);
    }
    return out;
  }
};

// The number is the code's place in a row of small letters, capitals and digits: e is the 5th, A
// follows the 26 small letters as 27, and 9 is the last at 26 + 26 + 10 = 62. The empty line and
// the one with ~ give no row.
TEST(DirectItemRowsTest, NumberTheItemsByTheirCodesPlace) {
  SiteTables site;
  site.DirectInfractionLines = {"e Fighting", "A Arson", "9 Other", "", "~ Not an item"};
  EXPECT_EQ(DirectItemRows(site), (Lines{"05 Fighting", "27 Arson", "62 Other"}));
  for (const std::string& row : DirectItemRows(site)) {
    // The code read back from the row, joined to the text after the number, has to give the site's
    // line again. The search meets the matching line before the empty one, on which substr(1)
    // would throw, so the empty line has to stay behind the items.
    SCOPED_TRACE(row);
    EXPECT_EQ(std::string(1, *ItemCodeOfRow(row)) + row.substr(2),
              *std::find_if(site.DirectInfractionLines.begin(), site.DirectInfractionLines.end(),
                            [&](const std::string& l) { return l.substr(1) == row.substr(2); }));
  }
  // 00 and 63 lie just outside the range of 1 to 62, and x holds no number at all.
  EXPECT_FALSE(ItemCodeOfRow("00 none"));
  EXPECT_FALSE(ItemCodeOfRow("63 none"));
  EXPECT_FALSE(ItemCodeOfRow("x"));
}

// A short text is put in small letters and loses characters such as & and quotes, which is why two
// spaces remain between drugs and alcohol. A long one is split at spaces and slashes, and four
// letters of each word are joined by dashes. The limit of 30 counts the whole row, its number and
// space included.
TEST(PolicyFileNameTest, ShortensLongItemTextsToTheirWordsFirstLetters) {
  const struct {
    const char* row;
    const char* file;
  } cases[] = {
      {"05 fighting/physical contact with another student", "05-figh-phys-cont-with-anot-stud.txt"},
      {"05 Fighting/Physical Contact with another student", "05-figh-phys-cont-with-anot-stud.txt"},
      // 30 characters stay whole, 31 are shortened.
      {"12 abcdefghijklm opqrstuvwxyz1", "12-abcdefghijklm opqrstuvwxyz1.txt"},
      {"12 abcdefghijklm opqrstuvwxyz12", "12-abcd-opqr.txt"},
      {"07 Drugs & \"alcohol\" <here>", "07-drugs  alcohol here.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(PolicyFileName(c.row), c.file);
  }
  // Two items whose texts shorten alike share one policy.
  EXPECT_EQ(PolicyFileName("09 skipping class without any permission slip"),
            PolicyFileName("09 skipping classes without any permission slips"));
}

// The title becomes part of a path, so separators, colons, wildcards, control characters and two
// dots in a row give no path, and neither does a blank title. A space inside the title is allowed.
TEST(PhoneListPathTest, RefusesTitlesThatAreNoPlainFileName) {
  EXPECT_EQ(PhoneListPath("Saturday School"), "..\\PhoneDialer\\Saturday School.export.text");
  for (const char* bad : {"..", "a..b", "Sat\\School", "Sat/School", "c:School", "Sat\x01", "Tab\tbed", "a*b",
                          "a?b", "a|b", "", "   "}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(PhoneListPath(bad));
  }
}

TEST_F(DirectAssignmentTest, ChecksOfOkInTheirOrder) {
  // Passes all four checks, and so proves at the end that a complete choice gives no warning.
  const AssignmentChoice all{"05 Fighting", 8, "Suspension", "smit", "09-15-21"};
  const struct {
    const char* what;
    AssignmentChoice choice;
    const char* warning;
  } cases[] = {
      {"nothing", {"", -1, "", kEnterStaffCode, "x"}, "Please highlight an item in the infraction list box"},
      {"no consequence", {"05 Fighting", -1, "", kEnterStaffCode, "x"},
       "Please highlight an item in the consequence list box"},
      {"blank consequence row", {"05 Fighting", 9, "  ", kEnterStaffCode, "x"},
       "Please highlight an item in the consequence list box"},
      {"no staff", {"05 Fighting", 8, "Suspension", kEnterStaffCode, "x"},
       "Please highlight an item in the staff list box or enter a staff code."},
      {"no date", {"05 Fighting", 8, "Suspension", "smit", "13-45-21"},
       "Please enter a valid date in the small box above the student and teacher image."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AssignmentWarning(s(), c.choice).value_or(""), c.warning);
  }
  EXPECT_FALSE(AssignmentWarning(s(), all));
}

// The digit is the place of the highest bit set, counted from zero: 4 to 7 give 2, 8 gives 3, 128
// to 255 give 7. Zero has no bit set and gives 1, the lowest step.
TEST(StepUpEntryTest, StepDigitOfTheLadderValue) {
  const struct {
    int value;
    char digit;
  } cases[] = {{0, '1'}, {2, '1'}, {3, '1'}, {4, '2'}, {7, '2'}, {8, '3'}, {16, '4'}, {32, '5'}, {64, '6'},
               {128, '7'}, {255, '7'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(StepUpEntryText("ab", c.value, "BN"), std::string("Dab$") + c.digit + "xBN");
  }
  EXPECT_EQ(DirectAssignmentEntryText("ab", 'e', 'B', '3', "BM"), "AabeB3BM");
}

TEST_F(DirectAssignmentTest, WritesTheAssignmentAndItsStepUpInOneRecord) {
  Students({{Inf('A', 3)}, {Inf('A', 3)}});
  // Ann has no stage: "bump" leaves her ladder at 0 and the step-up says 1.
  // Bob owes stage 1: he goes to stage 2.
  Current(2);
  // Ladder value 3 is stage 1. The bump adds the next bit, 3 to 7, and the highest bit of 7 gives
  // the step digit 2.
  core().CurrentRecord.SetConsequenceByte(3);
  WriteCurrentRecord(s());
  const struct {
    std::uint32_t student;
    char step;
    std::uint8_t ladder;
  } cases[] = {{1, '1', 0}, {2, '2', 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.student);
    Current(c.student);
    // Dated two days back, so that the assignment and its step-up carry different day codes and
    // cannot be mistaken for each other.
    AssignmentWork w = Work('4', 2);
    w.stepUp = true;
    const AssignmentResult r = GiveDirectAssignment(s(), w);
    EXPECT_EQ(r.end, AssignmentEnd::Assigned);
    EXPECT_EQ(r.entry, "AabeB4" + Ago(2));
    // The step-up, dated today, above the assignment.
    EXPECT_EQ(Slots(c.student), (Lines{std::string("Dab$") + c.step + "x" + Ago(0), "AabeB4" + Ago(2), Inf('A', 3)}));
    EXPECT_EQ(Record(c.student).ConsequenceByte(), c.ladder);
    // The buffer has to match the file after the call, or a later write from the buffer would undo
    // the assignment.
    EXPECT_EQ(core().CurrentRecord.Bytes(), Record(c.student).Bytes());
  }
  // The third student was never in the buffer and stays without entries.
  EXPECT_EQ(Slots(3), Lines{});
}

TEST_F(DirectAssignmentTest, EveRequestsByRole) {
  const struct {
    const char* status;
    bool stepUp;
    std::size_t requests;
  } cases[] = {
      {"", true, 0}, {"Edit", true, 2}, {"editor", false, 1}, {"Publish", true, 0}, {"contribute", true, 0},
      {"subscribe", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Requests of the case before would otherwise be counted again.
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    s().core.sharing.SetSharedFolder(std::string(c.status).empty() ? "" : "c:\\share\\");
    s().core.sharing.NetUserStatus = c.status;
    Students({});
    Current(2);
    AssignmentWork w = Work();
    w.stepUp = c.stepUp;
    const AssignmentResult r = GiveDirectAssignment(s(), w);
    const Lines eve = Requests("EVE");
    ASSERT_EQ(eve.size(), c.requests);
    // The change mark X goes with a request: a student for whom nothing was posted must not carry
    // it.
    EXPECT_EQ(Record(2).ChangeMark() == 'X', c.requests > 0);
    if (c.requests == 0) continue;
    // The assignment is posted before its step-up, although the step-up stands above it in the
    // history. The ID follows in brackets.
    EXPECT_EQ(eve[0], r.entry + "[1002]");
    if (c.stepUp) {
      EXPECT_EQ(eve[1], "Dab$1x" + Ago(0) + "[1002]");
    }
  }
}

TEST_F(DirectAssignmentTest, AStudentWithoutAnIdIsNamedInTheRequest) {
  s().core.sharing.SetSharedFolder("c:\\share\\");
  s().core.sharing.NetUserStatus = "Edit";
  Current(3);
  // The empty ID is written to the file too, so that buffer and record agree before the assignment
  // is given.
  core().CurrentRecord.SetStudentID("");
  WriteCurrentRecord(s());
  GiveDirectAssignment(s(), Work());
  ASSERT_EQ(Requests("EVE").size(), 1u);
  // Without an ID the name follows the entry directly, with no brackets.
  EXPECT_EQ(Requests("EVE")[0], "AabeB3" + Ago(0) + Record(3).Name());
}

TEST_F(DirectAssignmentTest, ABackDatedAssignmentIsSortedIntoItsPlace) {
  Students({{Inf('A', 1), Inf('B', 6)}});
  Current(1);
  // The history runs from newest to oldest, so an entry of four days ago belongs between those of
  // one and six days ago.
  GiveDirectAssignment(s(), Work('2', 4));
  EXPECT_EQ(Slots(1), (Lines{Inf('A', 1), "AabeB2" + Ago(4), Inf('B', 6)}));
  // With its step-up dated today above it, the assignment is still compared
  // with the entry below it.
  Students({{Inf('A', 1), Inf('B', 6)}});
  Current(1);
  AssignmentWork w = Work('2', 4);
  w.stepUp = true;
  GiveDirectAssignment(s(), w);
  EXPECT_EQ(Slots(1), (Lines{"Dab$1x" + Ago(0), Inf('A', 1), "AabeB2" + Ago(4), Inf('B', 6)}));
}

TEST_F(DirectAssignmentTest, AnUnsafePhoneListTitleWritesNothing) {
  Current(1);
  const std::string before(Record(1).Bytes());
  for (const char* title : {"..\\..\\kvt21\\maindata", "Sat/Sch", "x:y", "a\rb"}) {
    SCOPED_TRACE(title);
    // Confirmation and policy are asked for as well, so the checks below prove that the title is
    // refused before any of the outputs is written.
    AssignmentWork w = Work();
    w.phoneList = title;
    w.confirmation = true;
    w.policyNote = "policy";
    EXPECT_EQ(GiveDirectAssignment(s(), w).end, AssignmentEnd::PhoneListNameRefused);
    EXPECT_EQ(std::string(Record(1).Bytes()), before);
    EXPECT_FALSE(std::filesystem::exists(t.root() / "kvt" / "PhoneDialer"));
    EXPECT_FALSE(t.Exists("Confirmations\\1001.txt"));
    EXPECT_FALSE(std::filesystem::exists(t.DataFolder() / "NotesKVT21"));
  }
}

TEST_F(DirectAssignmentTest, ThePhoneListGainsTheStoredIdField) {
  Current(1);
  AssignmentWork w = Work();
  w.phoneList = "Saturday School";
  GiveDirectAssignment(s(), w);
  Current(2);
  GiveDirectAssignment(s(), w);
  // The ID keeps the full width of its field, four digits and six spaces. The second student is
  // added below the first, and the test itself creates neither the folder nor the list.
  EXPECT_EQ(t.Lines("..\\PhoneDialer\\Saturday School.export.text"), (Lines{"1001      ", "1002      "}));
}

TEST_F(DirectAssignmentTest, ThePolicyGoesInAsTheNoteOfTheAssignment) {
  Current(1);
  AssignmentWork w = Work('3', 0);
  w.stepUp = true;
  w.policyNote = "Parents are called.";
  const AssignmentResult r = GiveDirectAssignment(s(), w);
  // Has to stop the test here, since the next lines dereference the note's path.
  ASSERT_TRUE(r.note);
  EXPECT_EQ(*r.note, "NotesKVT21\\1001\\" + r.entry + ".txt");
  EXPECT_EQ(t.Read(*r.note), "Parents are called.\r\n");
  // Rows count from one. The step-up of the same day takes row 1, so the note belongs to row 2.
  EXPECT_EQ(HistoryRowOf(core().CurrentRecord, r.entry), 2);
}

TEST_F(DirectAssignmentTest, ThePhoneListAndThePolicyAreNeverTorn) {
  const Lines oldList = {"0999      "};
  const std::string list = "..\\PhoneDialer\\Detention.export.text";
  std::size_t points = 0;
  for (bool kill : {false, true}) {
    bool reached = true;
    // Each round stops the work one fault point later. The first round that no longer reaches its
    // point ends the loop, and the bound of 60 keeps it from running on.
    for (std::uint64_t n = 1; reached && n < 60; ++n) {
      std::filesystem::create_directories(t.root() / "kvt" / "PhoneDialer");
      std::filesystem::create_directories(t.DataFolder() / "Policy");
      // The old contents are put back each round, so that either outcome can be told from what an
      // earlier round left.
      WriteLines(s().fs, list, oldList);
      WriteLines(s().fs, "Policy\\05-fighting.txt", {"old"});
      const auto work = [&] {
        AddToPhoneList(s(), list, "1001      ");
        SavePolicy(s(), "05 fighting", "new");
        SetDefaultMarker(s(), "Confirmations\\ConfirmSettingOn.dat", true);
      };
      reached = kill ? EndsAtFaultPoint(n, work) : FailsAtFaultPoint(n, work);
      // A point still armed could strike the reads and the clean-up below.
      fault_points::Disarm();
      const Lines now = t.Lines(list);
      EXPECT_TRUE(now == oldList || now == (Lines{"0999      ", "1001      "})) << n;
      const std::string policy = t.Read("Policy\\05-fighting.txt");
      EXPECT_TRUE(policy == "old\r\n" || policy == "new\r\n") << n;
      // An existing marker is left as it is, so it has to go for the next round to write it again.
      if (t.Exists("Confirmations\\ConfirmSettingOn.dat")) s().fs.Kill("Confirmations\\ConfirmSettingOn.dat");
      if (reached) ++points;
    }
  }
  // Guards against a test that passes because no fault was ever reached.
  EXPECT_GE(points, 6u);
}

TEST_F(DirectAssignmentTest, DefaultMarkersComeAndGo) {
  SetDefaultMarker(s(), "Confirmations\\ConfirmSettingOn.dat", true);
  EXPECT_TRUE(t.Exists("Confirmations\\ConfirmSettingOn.dat"));
  WriteAll(s().fs, kStepUpMarker, "kept");
  SetDefaultMarker(s(), kStepUpMarker, true);  // Yes leaves an existing marker as it is
  EXPECT_EQ(t.Read(kStepUpMarker), "kept");
  SetDefaultMarker(s(), kStepUpMarker, false);
  EXPECT_FALSE(t.Exists(kStepUpMarker));
  // Removing a marker that is already gone must pass without an error.
  SetDefaultMarker(s(), kStepUpMarker, false);
}

TEST_F(DirectAssignmentTest, ACutShortAssignmentLeavesTheStudentWholeOrAsBefore) {
  const std::string list = "..\\PhoneDialer\\Detention.export.text";
  const std::string note = "NotesKVT21\\1001\\AabeB3" + Ago(0) + ".txt";
  std::size_t points = 0;
  for (bool kill : {false, true}) {
    bool reached = true;
    for (std::uint64_t n = 1; reached && n < 80; ++n) {
      Students({{Inf('A', 3)}});
      // A list or note from the round before would pass for one written in this round.
      std::filesystem::remove_all(t.root() / "kvt" / "PhoneDialer");
      std::filesystem::remove_all(t.DataFolder() / "NotesKVT21");
      const std::string before(Record(1).Bytes());
      Current(1);
      AssignmentWork w = Work();
      w.stepUp = true;
      w.phoneList = "Detention";
      w.policyNote = "Parents are called.";
      reached = kill ? EndsAtFaultPoint(n, [&] { GiveDirectAssignment(s(), w); })
                     : FailsAtFaultPoint(n, [&] { GiveDirectAssignment(s(), w); });
      fault_points::Disarm();
      // The record holds both new entries or neither.
      const Lines slots = Slots(1);
      EXPECT_TRUE(std::string(Record(1).Bytes()) == before ||
                  slots == (Lines{"Dab$1x" + Ago(0), "AabeB3" + Ago(0), Inf('A', 3)}))
          << n;
      // List, note and record are judged separately: a cut may leave one written and another not,
      // but none of them half written.
      const Lines phones = t.LinesIfAny(list);
      EXPECT_TRUE(phones.empty() || phones == Lines{"1001      "}) << n;
      if (t.Exists(note)) {
        EXPECT_EQ(t.Read(note), "Parents are called.\r\n") << n;
      }
      if (reached) ++points;
    }
  }
  EXPECT_GE(points, 8u);
}

}  // namespace
}  // namespace kvt::test
