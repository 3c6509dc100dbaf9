// The biographical editor's OK: each field written with the request it
// sends, the ID change taking the confirmation file and the note folder
// along, and every refusal found before anything is written or renamed.

#include <gtest/gtest.h>

#include <variant>

#include "core/services/ChangeRequests.h"
#include "roster/BioEdit.h"
#include "tests/roster/RosterFixture.h"

namespace kvt::test {
namespace {

// Plays the OK of the biographical editor in its steps: the boxes are loaded from the record, a
// test alters them, PlanBioEdit checks them all and gives either an edit or a refusal, and
// SaveBioEdit carries the edit out. What goes to the Publisher is seen in two places, the calls
// collected in bio and the request file on the share. The derived fixture adds a confirmation file
// and a note folder under the student's ID, which an ID change has to rename along with the
// record.
class EditBioTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    s().ports.sharing.postBioChange = [this](ProgramState& st, const std::string& letter, std::string& value) {
      bio.push_back(letter + RequestStudentText(st.core.CurrentRecord) + value);
    };
  }
  StudentBoxes Shown(std::uint32_t n) { return BioBoxesOf(s(), OnFile(n)); }
  std::variant<BioEdit, BioRefusal> Plan(std::uint32_t n, const StudentBoxes& boxes) {
    return PlanBioEdit(s(), OnFile(n), n, boxes);
  }
  // Only for boxes that pass the checks: after a refusal the second std::get throws, so a test
  // cannot go on as if it had saved.
  BioSaveEnd Save(std::uint32_t n, const StudentBoxes& boxes, bool merge = false) {
    const auto planned = Plan(n, boxes);
    EXPECT_TRUE(std::holds_alternative<BioEdit>(planned)) << std::get<BioRefusal>(planned).message;
    return SaveBioEdit(s(), n, std::get<BioEdit>(planned), merge);
  }
  std::string RefusalOf(std::uint32_t n, const StudentBoxes& boxes) {
    const auto planned = Plan(n, boxes);
    return std::holds_alternative<BioRefusal>(planned) ? std::get<BioRefusal>(planned).message : "";
  }
  Lines bio;
};

TEST_F(EditBioTest, TheBoxesShowTheRecordAsTheEditorLoadsIt) {
  StudentRecord r = OnFile(2);
  // B is shown as the number 11, A being 10.
  r.SetGradeCode('B');
  s().core.studentFile.Write(2, r.Bytes());
  const StudentBoxes b = Shown(2);
  // The record holds the last name first; the box shows the name the way it is typed.
  EXPECT_EQ(b.name, "Bob Baker");
  EXPECT_EQ(b.phone, "555-0100");
  EXPECT_EQ(b.roll, "smit");
  EXPECT_EQ(b.advisor, "jone");
  EXPECT_EQ(b.grade, "11");
  EXPECT_EQ(b.id, "S2");
  // A key with no entry in the staff table is shown between exclamation marks instead of as a
  // code.
  r.SetRollKey("qq");
  s().core.studentFile.Write(2, r.Bytes());
  EXPECT_EQ(Shown(2).roll, "!qq!");
}

TEST_F(EditBioTest, EachFieldIsWrittenAndSentWithItsLetter) {
  Share("Editor");
  // Each case changes one box and gives the field afterwards with the messages it should cause.
  // The flags go to the request file; the others go through the port under their own letter.
  const struct {
    const char* what;
    std::function<void(StudentBoxes&)> edit;
    std::function<std::string(const StudentRecord&)> field;
    std::string after;
    Lines bioCalls;
    Lines requests;  // FLG and CID, from the shared folder
  } cases[] = {
      {"the name", [](StudentBoxes& b) { b.name = "bobby baker"; }, [](const StudentRecord& r) { return r.NameTrimmed(); },
       "Baker Bobby", {"n[S2]Baker Bobby"}, {}},
      {"the phone", [](StudentBoxes& b) { b.phone = "  555-0111"; }, [](const StudentRecord& r) { return RTrim(r.Phone()); },
       "555-0111", {"p[S2]555-0111"}, {}},
      {"the roll", [](StudentBoxes& b) { b.roll = "JONE"; }, [](const StudentRecord& r) { return r.RollKey(); }, "ac",
       {"r[S2]ac"}, {}},
      {"the advisor", [](StudentBoxes& b) { b.advisor = "smit"; }, [](const StudentRecord& r) { return r.AdvisorKey(); },
       "ab", {"a[S2]ab"}, {}},
      {"the grade", [](StudentBoxes& b) { b.grade = "10"; }, [](const StudentRecord& r) { return std::string(1, r.GradeCode()); },
       "A", {"g[S2]A"}, {}},
      {"the ethnic code", [](StudentBoxes& b) { b.ethnic = "w"; }, [](const StudentRecord& r) { return r.EthnicCode(); },
       "W ", {"e[S2]W"}, {}},
      {"the flags", [](StudentBoxes& b) { b.flags = "MW"; }, [](const StudentRecord& r) { return r.FlagRegister(); },
       "MW????", {}, {"FLG:>[S2]MW????"}},
      {"the date", [](StudentBoxes& b) { b.date = "09-01-21"; }, [](const StudentRecord& r) { return r.DataSince(); },
       DayCodeOf(25), {"d[S2]" + DayCodeOf(25)}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bio.clear();
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    // The school is written afresh, so a case starts from the original record and not from what
    // the case before saved.
    School({{.name = "Adams Amy", .roll = "ac"}, {.name = "Baker Bob"}, {.name = "Cole Cy"}});
    StudentBoxes b = Shown(2);
    c.edit(b);
    EXPECT_EQ(Save(2, b), BioSaveEnd::Saved);
    EXPECT_EQ(c.field(OnFile(2)), c.after);
    EXPECT_EQ(OnFile(2).ChangeMark(), 'C');
    EXPECT_EQ(bio, c.bioCalls);
    EXPECT_EQ(Requests(), c.requests);
    // The record before it must be byte for byte the same, which would show a write at the wrong
    // place.
    EXPECT_EQ(OnFile(1).Bytes(), PupilRecord({.name = "Adams Amy", .roll = "ac"}, "S1").Bytes());
  }
}

TEST_F(EditBioTest, NothingChangedWritesAndSendsNothing) {
  Share("Editor");
  const std::string before = t.Read("maindata.dat");
  // The save still reports success; it is the unchanged file and the empty list that show nothing
  // was done.
  EXPECT_EQ(Save(2, Shown(2)), BioSaveEnd::Saved);
  EXPECT_EQ(t.Read("maindata.dat"), before);
  EXPECT_TRUE(bio.empty());
}

TEST_F(EditBioTest, ALaterRefusalWritesNothingOfTheEarlierFields) {
  const std::string before = t.Read("maindata.dat");
  StudentBoxes b = Shown(2);
  // A valid change in a box checked before the faulty one. It must not reach the file when the
  // grade, and then the ID, is refused.
  b.phone = "555-0111";
  b.grade = "15";
  EXPECT_EQ(RefusalOf(2, b), "Valid grades at Lee Middle are: K78A");
  b.grade = "7";
  b.id = "  ";
  EXPECT_EQ(RefusalOf(2, b), "Please enter a Student ID number for Bob Baker");
  EXPECT_EQ(t.Read("maindata.dat"), before);
}

TEST_F(EditBioTest, AnUnknownGradeCodeIsSavedAsKWhenTheSchoolHasK) {
  StudentRecord r = OnFile(2);
  r.SetGradeCode('#');
  s().core.studentFile.Write(2, r.Bytes());
  EXPECT_EQ(Shown(2).grade, "#");
  // No box was altered, yet the code is replaced: # is no valid grade text and falls to K.
  EXPECT_EQ(Save(2, Shown(2)), BioSaveEnd::Saved);
  EXPECT_EQ(OnFile(2).GradeCode(), 'K');
  s().core.kvt.GradeCodes = "78";
  // The save above turned the code into K, so # is written back before trying a school without K.
  s().core.studentFile.Write(2, r.Bytes());
  EXPECT_EQ(RefusalOf(2, Shown(2)), "Valid grades at Lee Middle are: 78");
}

class IdChangeTest : public EditBioTest {
 protected:
  void SetUp() override {
    EditBioTest::SetUp();
    // The requests of an ID change are read from the share, so it has to be set up before any
    // save.
    Share("Editor");
    std::filesystem::create_directories(t.root() / "share" / "Confirmations");
    t.Write("c:\\share\\Confirmations\\S2.txt", "a slip\r\n");
    std::filesystem::create_directories(t.root() / "share" / "NotesKVT21" / "S2");
    t.Write("c:\\share\\NotesKVT21\\S2\\General.txt", "a note\r\n");
  }
  StudentBoxes WithId(const std::string& id) {
    StudentBoxes b = Shown(2);
    b.id = id;
    return b;
  }
};

TEST_F(IdChangeTest, TheFilesTakeTheNewIdAndThePublisherIsTold) {
  EXPECT_EQ(Save(2, WithId("1002")), BioSaveEnd::Saved);
  EXPECT_EQ(RTrim(OnFile(2).StudentID()), "1002");
  EXPECT_EQ(t.Read("c:\\share\\Confirmations\\1002.txt"), "a slip\r\n");
  EXPECT_FALSE(t.Exists("c:\\share\\Confirmations\\S2.txt"));
  EXPECT_EQ(t.Read("c:\\share\\NotesKVT21\\1002\\General.txt"), "a note\r\n");
  EXPECT_FALSE(s().fs.FolderExists("c:\\share\\NotesKVT21\\S2"));
  // An ID change is told in both ways: a CID line with the old and the new ID here, and a call
  // with the letter i through the port.
  EXPECT_EQ(Requests(), Lines{"CID:S2|1002"});
  EXPECT_EQ(bio, Lines{"i[S2]1002"});
  const Lines exceptions = t.Lines("exceptions.tmp");
  ASSERT_EQ(exceptions.size(), 1u);
  // The line holds the day, the new ID filled up to 10 characters and the name to 28.
  EXPECT_EQ(exceptions[0], DayCodeOf(kToday) + "," + Padded("1002", 10) + "," + Padded("Baker Bob", 28));
}

TEST_F(IdChangeTest, ANameAndAnIdChangedTogetherAreSentInTheOrderThePublisherAppliesThem) {
  StudentRecord r = OnFile(2);
  // Without an ID a request can name the student only by name, which makes the order of the two
  // changes matter.
  r.SetStudentID("");
  s().core.studentFile.Write(2, r.Bytes());
  StudentBoxes b = Shown(2);
  b.name = "bobby baker";
  b.id = "1002";
  EXPECT_EQ(Save(2, b), BioSaveEnd::Saved);
  // The second request finds the student by the name the first gave.
  EXPECT_EQ(bio, (Lines{"n" + Padded("Baker Bob", 28) + "Baker Bobby", "i" + Padded("Baker Bobby", 28) + "1002"}));
  // One line more than an ID change alone leaves.
  EXPECT_EQ(t.Lines("exceptions.tmp").size(), 2u);
}

TEST_F(IdChangeTest, RefusalsComeBeforeAnyRenameOrRequest) {
  const struct {
    const char* id;
    std::string message;
  } cases[] = {{"..\\S1", kIdCrashes}, {"A:B", kIdCrashes}, {"NUL", kIdCrashes},
               {"S3", std::string(kUsedIdStart) + "Cy Cole!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(RefusalOf(2, WithId(c.id)), c.message);
    EXPECT_TRUE(t.Exists("c:\\share\\Confirmations\\S2.txt"));
    EXPECT_TRUE(s().fs.FolderExists("c:\\share\\NotesKVT21\\S2"));
    EXPECT_EQ(RTrim(OnFile(2).StudentID()), "S2");
  }
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(bio.empty());
}

TEST_F(IdChangeTest, AnExistingTargetStopsTheRenameUnlessTheNotesMayJoin) {
  // The target folder exists with a General.txt of its own, the same name as in the folder to be
  // renamed.
  std::filesystem::create_directories(t.root() / "share" / "NotesKVT21" / "1002");
  t.Write("c:\\share\\NotesKVT21\\1002\\General.txt", "theirs\r\n");
  // Without leave to merge, the clash is found before the first rename, so the confirmation file
  // keeps its old name too.
  EXPECT_EQ(Save(2, WithId("1002")), BioSaveEnd::NotesExist);
  EXPECT_TRUE(t.Exists("c:\\share\\Confirmations\\S2.txt")) << "nothing renamed";
  EXPECT_EQ(RTrim(OnFile(2).StudentID()), "S2");
  EXPECT_TRUE(Requests().empty());

  t.Write("c:\\share\\NotesKVT21\\S2\\Alert.txt", "mine\r\n");
  // With merging allowed the notes move one by one: Alert.txt is free to go, while General.txt
  // meets one of the same name and stays in the old folder.
  EXPECT_EQ(Save(2, WithId("1002"), true), BioSaveEnd::Saved);
  EXPECT_EQ(t.Read("c:\\share\\NotesKVT21\\1002\\Alert.txt"), "mine\r\n");
  EXPECT_EQ(t.Read("c:\\share\\NotesKVT21\\1002\\General.txt"), "theirs\r\n") << "none written over";
  EXPECT_EQ(t.Read("c:\\share\\NotesKVT21\\S2\\General.txt"), "a note\r\n") << "the clash stays behind";

  // The student's ID is 1002 by now. A confirmation file already under the next ID stops the
  // change, and the record keeps 1002.
  t.Write("c:\\share\\Confirmations\\1003.txt", "another\r\n");
  EXPECT_EQ(Save(2, WithId("1003")), BioSaveEnd::ConfirmationExists);
  EXPECT_EQ(RTrim(OnFile(2).StudentID()), "1002");
}

}  // namespace
}  // namespace kvt::test
