// Adding a student: the checks before any write, the record and its end
// marker landing together at the end, and the request by role.

#include <gtest/gtest.h>

#include <variant>

#include "roster/NewStudent.h"
#include "tests/roster/RosterFixture.h"

namespace kvt::test {
namespace {

// Takes a filled-in set of boxes through the two steps of adding a student: CheckNewStudent turns
// it into a finished record or a refusal that names a box, and AddNewStudent writes an accepted
// one. The checks write nothing, which is why most tests stop after the first step and look at the
// result alone. The tests of the second step read the student file and the request file back,
// since the share status decides the change mark and whether a request is posted.
class AddStudentTest : public RosterTest {
 protected:
  // Accepted as it stands for a two-part name. The blanks and the small letter in the ethnic box
  // are deliberate input for the trimming and capitals checked further down.
  StudentBoxes Typed(const std::string& name, const std::string& grade = "7") {
    return {.name = name, .phone = "555-0199", .roll = "smit", .advisor = "", .grade = grade, .ethnic = " h ",
            .flags = "W", .id = "2001", .date = "09-15-21"};
  }
  std::variant<NewStudent, BoxRefusal> Check(const StudentBoxes& boxes) { return CheckNewStudent(s(), boxes); }
  // An accepted set of boxes gives an empty text, so comparing with "" asserts that nothing was
  // refused.
  std::string Refusal(const StudentBoxes& boxes) {
    const auto checked = Check(boxes);
    return std::holds_alternative<BoxRefusal>(checked) ? std::get<BoxRefusal>(checked).message : "";
  }
};

TEST_F(AddStudentTest, NamesAreStoredLastNameFirstWithOneBlank) {
  // The last word typed is taken as the last name. A comma is dropped without reversing the order,
  // so "smith, john" becomes "John Smith", and quotation marks are dropped as well. More than one
  // space between words is refused.
  const struct {
    const char* typed;
    const char* stored;  // "" when refused with the message
    const char* refusal;
  } cases[] = {
      {"john smith", "Smith John", ""},
      {"mary-ann o'neil", "O'neil Mary-ann", ""},
      {"smith, john", "John Smith", ""},
      {"  ann \"ace\" lee", "", kTwoSpacesInName},
      {"ann \"ace\"", "Ace Ann", ""},
      {"john paul smith", "", kTwoSpacesInName},
      {"john  smith", "", kTwoSpacesInName},
      {"cher", "", kNoSpaceInName},
      {"   ", "", kNoName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto checked = Check(Typed(c.typed));
    // A non-empty message marks a case that must be refused, and then the box named has to be the
    // name box.
    if (*c.refusal) {
      ASSERT_TRUE(std::holds_alternative<BoxRefusal>(checked));
      EXPECT_EQ(std::get<BoxRefusal>(checked).message, c.refusal);
      EXPECT_EQ(std::get<BoxRefusal>(checked).box, StudentBox::Name);
    } else {
      ASSERT_TRUE(std::holds_alternative<NewStudent>(checked));
      EXPECT_EQ(std::get<NewStudent>(checked).record.NameTrimmed(), c.stored);
    }
  }
}

TEST_F(AddStudentTest, GradeTextsGiveTheirCodeOrTheValidGradesMessage) {
  // K is followed by 1 to 9 and then A to D for 10 to 13, so "13" gives D. A capital D is taken as
  // the code itself, while a small d, like "abc", is text without a number and falls to K.
  s().core.kvt.GradeCodes = "K123456789ABCD";
  const struct {
    const char* typed;
    char code;  // 0: refused
  } cases[] = {{"D", 'D'}, {"13", 'D'}, {"k", 'K'}, {"abc", 'K'}, {"d", 'K'}, {"9", '9'}, {"15", 0}, {"-1", 0}, {"E", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto checked = Check(Typed("amy adams", c.typed));
    if (c.code == 0) {
      ASSERT_TRUE(std::holds_alternative<BoxRefusal>(checked));
      EXPECT_EQ(std::get<BoxRefusal>(checked).message, "Valid grades at Lee Middle are: K123456789ABCD");
    } else {
      ASSERT_TRUE(std::holds_alternative<NewStudent>(checked));
      EXPECT_EQ(std::get<NewStudent>(checked).record.GradeCode(), c.code);
    }
  }
  // K is no longer among the codes, so the text that gave K before is now refused, and the message
  // lists the shorter set.
  s().core.kvt.GradeCodes = "78";
  EXPECT_EQ(Refusal(Typed("amy adams", "K")), "Valid grades at Lee Middle are: 78");
}

TEST_F(AddStudentTest, EveryFieldOfTheNewRecord) {
  // A value set just for this test, so that the check below proves the mask is taken from the
  // settings.
  s().core.kvt.DefaultConsequenceMask = 0x2E;
  const auto checked = Check(Typed("zoe young"));
  ASSERT_TRUE(std::holds_alternative<NewStudent>(checked));
  const NewStudent& n = std::get<NewStudent>(checked);
  const StudentRecord& r = n.record;
  EXPECT_EQ(r.Name(), Padded("Young Zoe", 28));
  EXPECT_EQ(r.Phone(), Padded("555-0199", 14));
  EXPECT_EQ(r.RollKey(), "ab");
  EXPECT_EQ(r.AdvisorKey(), "ad");  // an empty box is the code "none"
  EXPECT_EQ(n.rollCode, "smit");
  EXPECT_EQ(n.advisorCode, "none");
  EXPECT_EQ(r.EthnicCode(), "H ");
  EXPECT_EQ(r.FlagRegister(), "W?????");
  EXPECT_EQ(r.StudentID(), Padded("2001", 10));
  // The date box holds the fixture's today, and the record stores it as a day code.
  EXPECT_EQ(r.DataSince(), DayCodeOf(kToday));
  EXPECT_EQ(r.ConsequenceMask(), 0x2E);
  EXPECT_EQ(r.RestartSince(), "--");
  EXPECT_EQ(r.LevelMarks(), "..4");
  EXPECT_EQ(r.SpareCode(), "AA");
  // An empty history is all slashes, across its full 176 characters.
  EXPECT_EQ(r.History(), std::string(176, '/'));
  EXPECT_EQ(r.ChangeMark(), 'C');
}

TEST_F(AddStudentTest, RefusalsNameTheirBoxAndAnIdThatNamesNoFileIsOne) {
  StudentBoxes b = Typed("amy adams");
  b.ethnic = "ABC";
  EXPECT_EQ(Refusal(b), kEthnicTooLong);
  b = Typed("amy adams");
  b.date = "not a date";
  EXPECT_EQ(Refusal(b), kNoValidDate);
  // The ID becomes part of file names, so path steps, separators, a Windows device name and a
  // colon are refused.
  for (const char* hostile : {"..\\..\\x", "a/b", "CON", "12:3"}) {
    b = Typed("amy adams");
    b.id = hostile;
    EXPECT_EQ(Refusal(b), kIdCrashes) << hostile;
  }
  b = Typed("amy adams");
  b.id = "";
  EXPECT_EQ(Refusal(b), "") << "an empty ID is accepted";
  b = Typed("amy adams");
  b.roll = "zork";  // unknown, and the staff dialog adds nothing
  // The dialog for an unknown staff member is replaced by one that returns nothing, as if the user
  // had left it without a choice.
  s().ports.entry.showWrongTeach = [](ProgramState&, const std::string&) { return std::optional<std::string>(); };
  EXPECT_NE(Refusal(b), "");
}

TEST_F(AddStudentTest, ARefusalLeavesFileJAndBufferAsTheyWere) {
  const std::string fileBefore = t.Read("maindata.dat");
  ReadCurrentRecord(s(), 2);
  const StudentRecord buffer = s().core.CurrentRecord;
  // Tried twice, so that anything a first refusal left behind would show in the second.
  for (int tries = 0; tries < 2; ++tries) EXPECT_EQ(Refusal(Typed("cher")), kNoSpaceInName);
  EXPECT_EQ(t.Read("maindata.dat"), fileBefore);
  EXPECT_EQ(s().core.StudentCount, 3u);
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), buffer.Bytes());
}

TEST_F(AddStudentTest, AnAcceptedStudentLandsAtJPlusOneWithTheMarkerBehind) {
  ReadCurrentRecord(s(), 2);
  // std::get throws if the boxes were refused, so the test stops here instead of adding nothing.
  AddNewStudent(s(), std::get<NewStudent>(Check(Typed("zoe young"))));
  // The fixture starts with three students: the new one becomes record 4 and the end marker moves
  // to 5.
  EXPECT_EQ(s().core.StudentCount, 4u);
  EXPECT_EQ(s().core.CurrentRecordNo, 4u);
  EXPECT_EQ(OnFile(4).NameTrimmed(), "Young Zoe");
  EXPECT_EQ(OnFile(5).Bytes(), EndMarkerRecord().Bytes()) << "the marker carries none of the student's fields";
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), OnFile(4).Bytes());
  EXPECT_EQ(OnFile(2).NameTrimmed(), "Baker Bob") << "the student in the buffer before is untouched";
}

// The status has to match exactly: "Editor" begins with "Edit" and still posts nothing. Where a
// request is posted the mark is X, otherwise C.
TEST_F(AddStudentTest, TheRequestAndTheMarkFollowTheStationsExactStatus) {
  const struct {
    const char* status;
    char mark;
    bool posted;
  } cases[] = {{"Edit", 'X', true},     {"contribute", 'X', true}, {"Editor", 'C', false},
               {"Publish", 'C', false}, {"", 'C', false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Requests of the case before would otherwise be counted for this one.
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    // Back to a single student, so the added one is record 2 in every case.
    Students({PupilRecord({.name = "Adams Amy"}, "S1")});
    Share(c.status);
    if (!*c.status) s().core.sharing.SetSharedFolder("");
    AddNewStudent(s(), std::get<NewStudent>(Check(Typed("zoe young"))));
    EXPECT_EQ(OnFile(2).ChangeMark(), c.mark);
    const Lines expected = c.posted ? Lines{"ADD:" + Padded("Young Zoe", 28) + "|7|" + Padded("555-0199", 14) + "|" +
                                            Padded("2001", 10) + "|smit|none|W?????"}
                                    : Lines{};
    EXPECT_EQ(Requests(), expected);
  }
}

// The request names each staff member by the 4-character code of the key
// looked up, whatever was typed.
TEST_F(AddStudentTest, TheRequestSendsTheFourCharacterStaffCodes) {
  // The codes differ in length: "abc" is filled up with a blank, and "jone*" is found by typing
  // "jone" and sent as those four characters.
  s().core.StaffTable = {{"ab", "abc"}, {"ac", "jone*"}, {"ad", "none"}, {"zz", "zzzz"}};
  Share("Edit");
  StudentBoxes boxes = Typed("zoe young");
  boxes.roll = "abc";
  boxes.advisor = "jone";
  AddNewStudent(s(), std::get<NewStudent>(Check(boxes)));
  EXPECT_EQ(Requests(), Lines{"ADD:" + Padded("Young Zoe", 28) + "|7|" + Padded("555-0199", 14) + "|" +
                              Padded("2001", 10) + "|abc |jone|W?????"});
}

}  // namespace
}  // namespace kvt::test
