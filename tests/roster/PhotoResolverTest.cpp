// The photo-link resolver's walk on a small school: photos matched by ID
// (leading zeros aside) and by name, the questions where the match is not
// certain, the IDs it gives, and the marks it leaves as they were.

#include <gtest/gtest.h>

#include "core/lookup/StudentLookup.h"
#include "core/records/PhotoLinks.h"
#include "core/windows/SharedWindows.h"
#include "roster/PhotoLinkWalk.h"
#include "platform/ui/Ui.h"
#include "tests/roster/PhotoFixture.h"

namespace kvt::test {
namespace {

// Runs PhotoLinkWalk over link lines held in memory and compares the lines it has written, the
// questions it asked and the student records afterwards. SetUp puts six students on file, two
// without an ID and one whose ID starts with a zero, and a test queues its answers on the headless
// host before the walk starts. Run returns End, or Question where the walk waits, and calling it
// again on the same walk carries on from there. A link left unresolved keeps its line with a tilde
// before the ID, and the last test feeds lines of that form to UnresolvedPhotos.
class PhotoWalkTest : public PhotoRosterTest {
 protected:
  void SetUp() override {
    PhotoRosterTest::SetUp();
    t.host().SetMessageResponder(nullptr);
    t.AttachScreen();
    RegisterSharedWindows(s());
    ConnectStudentLookup(s());
    // No resolver window is loaded in these tests, so the value that window sets while it is open,
    // which puts the look-up in its import mode, is set by hand.
    s().core.kvt.HeaderFontSize = "frmImport";
    s().core.dj = "BF";
    StudentRecord bob = Student("Baker Bob", "");
    StudentRecord di = Student("Dunn Di", "S4");
    // X and C differ from the W that Student gives, so a walk that overwrote the marks with one
    // value would show up in the first test.
    di.SetChangeMark('X');
    StudentRecord ed = Student("Eves Ed", "S5");
    ed.SetChangeMark('C');
    Students({Student("Adams Amy", "61"), bob, Student("Cole Cy", "058"), di, ed, Student("Fox Fay", "")});
  }
  void TearDown() override { s().forms.reset(); }
  // A headless failure becomes an ordinary test failure that names its cause. Returning End then
  // also stops a loop that calls Run until End.
  WalkStop Run(PhotoLinkWalk& walk) {
    try {
      return walk.Run();
    } catch (const headless::HeadlessFailure& e) {
      ADD_FAILURE() << e.what();
      return WalkStop::End;
    }
  }
  StudentRecord Student(const std::string& name, const std::string& id) {
    StudentRecord r = PupilRecord({.name = name}, id);
    r.SetChangeMark('W');
    return r;
  }
  // The spelling window's Skip (its Cancel button in the import mode).
  void SkipUnknownNames() {
    t.host().OnModal("frmSpellCheck", [](ui::Form& w) { w.FindAs<ui::CommandButton>("cmdCancel")->UserClick(); });
  }
  Lines Prompts() {
    Lines out;
    for (const auto& m : t.host().Messages()) out.push_back(m.request.prompt);
    return out;
  }
  static std::string Line(const std::string& id, const std::string& file, const std::string& grade,
                          const std::string& last, const std::string& first) {
    return "\"" + id + "\",\"" + file + "\",\"" + grade + "\",\"" + last + "\",\"" + first + "\"";
  }
};

TEST_F(PhotoWalkTest, AnIdWithoutItsLeadingZerosLinksWithoutAQuestion) {
  // The zeros are dropped from the line's side: 0061 finds record ID 61, and the written line
  // takes the record's 61. The grade 07 becomes 7, and the names take the record's capitals.
  PhotoLinkWalk walk(s(), {Line("0061", "a.jpg", "07", "ADAMS", "AMY"), Line("S4", "d.jpg", "8", "dunn", "di")}, false);
  EXPECT_EQ(Run(walk), WalkStop::End);
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(walk.Written(), (Lines{Line("61", "a.jpg", "7", "Adams", "Amy"), Line("S4", "d.jpg", "8", "Dunn", "Di")}));
  // The marks waiting for the Publisher and the re-sort stay as they were.
  EXPECT_EQ(OnFile(4).ChangeMark(), 'X');
  EXPECT_EQ(OnFile(5).ChangeMark(), 'C');
  EXPECT_EQ(OnFile(1).ChangeMark(), 'W');
}

TEST_F(PhotoWalkTest, ARecordIdWithLeadingZerosIsFoundByNameAndAsked) {
  // Here the zero is on the record's side. Even an identical 058 in the line does not count as a
  // match by ID, so the walk finds Cole by name and needs a Yes before it links.
  t.host().AnswerMessage(ui::MsgResult::Yes, "Link this photo with ID Number: 058? ");
  PhotoLinkWalk walk(s(), {Line("058", "c.jpg", "7", "Cole", "Cy")}, false);
  EXPECT_EQ(Run(walk), WalkStop::End);
  EXPECT_EQ(walk.Written(), Lines{Line("058", "c.jpg", "7", "Cole", "Cy")});
  EXPECT_EQ(t.host().Messages().at(0).request.title, "ID numbers do not match");
}

TEST_F(PhotoWalkTest, AnUnknownStudentStaysUnresolvedAndTheWalkGoesOnAfterContinue) {
  SkipUnknownNames();
  t.host().AnswerMessage(ui::MsgResult::OK, "marked as unresolved");
  PhotoLinkWalk walk(s(), {Line("999", "z.jpg", "7", "Zed", "Zoe"), Line("61", "a.jpg", "7", "Adams", "Amy")}, false);
  // The first Run stops after the unresolved line so that the user can read the view. The second
  // Run must go on with the Adams line and not repeat the first.
  EXPECT_EQ(Run(walk), WalkStop::Question);
  EXPECT_EQ(walk.View().studentName, "No Match Found");
  EXPECT_EQ(walk.View().studentId, "Unresolved Link");
  EXPECT_EQ(Prompts(), Lines{"This photo link is marked as unresolved. You may correct it later."});
  EXPECT_EQ(Run(walk), WalkStop::End);
  EXPECT_EQ(walk.Written(), (Lines{Line("~999", "z.jpg", "7", "Zed", "Zoe"), Line("61", "a.jpg", "7", "Adams", "Amy")}));
}

TEST_F(PhotoWalkTest, TheSecondPhotoOfAStudentIsAskedAboutAsADuplicate) {
  t.host().AnswerMessage(ui::MsgResult::Yes, "An earlier photo has already been assigned");
  t.host().AnswerMessage(ui::MsgResult::OK, "marked as unresolved");
  // Both lines carry ID 61. The first link stands, and the second ends as ~61 with its own file
  // name, so one student never holds two photos.
  PhotoLinkWalk walk(s(), {Line("61", "a.jpg", "7", "Adams", "Amy"), Line("61", "a2.jpg", "7", "Adams", "Amy")}, false);
  EXPECT_EQ(Run(walk), WalkStop::End);
  EXPECT_EQ(walk.Written(), (Lines{Line("61", "a.jpg", "7", "Adams", "Amy"), Line("~61", "a2.jpg", "7", "Adams", "Amy")}));
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(PhotoWalkTest, AnIdGivenToARecordMustBeAPlainFileNameNoOtherStudentHolds) {
  // The refused entries are a path, the ID that Dunn Di already holds, and one of eleven
  // characters. Each must leave Bob's record without an ID and the line with a bare tilde, since
  // the line had no ID of its own.
  const struct {
    const char* typed;
    const char* idAfter;  // Bob's ID on file afterwards
    bool linked;
  } cases[] = {{"..\\..\\evil", "", false}, {"S4", "", false}, {"ABCDEFGHIJK", "", false}, {"B22", "B22", true}};
  for (const auto& c : cases) {
    // The students are written anew for each case, so an ID given in one case cannot decide the
    // next.
    Students({Student("Adams Amy", "61"), Student("Baker Bob", ""), Student("Cole Cy", "058"), Student("Dunn Di", "S4")});
    t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    t.host().AnswerInput(c.typed, "Neither data base lists an ID number.");
    if (c.linked) t.host().AnswerMessage(ui::MsgResult::Yes, "Link this photo with ID Number: B22? ");
    PhotoLinkWalk walk(s(), {Line("", "b.jpg", "7", "Baker", "Bob")}, false);
    Run(walk);
    EXPECT_EQ(RTrim(OnFile(2).StudentID()), c.idAfter) << c.typed;
    EXPECT_EQ(walk.Written(), Lines{Line(c.linked ? "B22" : "~", "b.jpg", "7", "Baker", "Bob")}) << c.typed;
    // The suggested ID ends in the BF that SetUp puts in core.dj.
    EXPECT_EQ(t.host().Inputs().back().request.defaultText, "QX2BF");
  }
}

TEST_F(PhotoWalkTest, StaffLinesAreLeftUnresolvedWithoutASearchWhenSkipped) {
  // ID 61 would match Amy, so ~61 shows that the grade is looked at before any search. K and 0
  // both count as staff here and are both written as 0.
  PhotoLinkWalk walk(s(), {Line("61", "t.jpg", "K", "Adams", "Amy"), Line("77", "u.jpg", "0", "Staff", "Sam")}, true);
  EXPECT_EQ(Run(walk), WalkStop::End);
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(walk.Written(), (Lines{Line("~61", "t.jpg", "0", "Adams", "Amy"), Line("~77", "u.jpg", "0", "Staff", "Sam")}));
}

TEST_F(PhotoWalkTest, AfterYesToAllMissingIdsAreFilledSilentlyAndDifferingOnesStillAsked) {
  t.host().AnswerMessage(ui::MsgResult::Yes, "ID missing from KVT record. Insert number: 700 now?");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Would you like to resolve all missing KVT ID numbers this way?");
  // The Yes to all covers only records with no ID: Fay gets 701 unasked, but Amy already has 61
  // against the line's 702, so she is still asked about and her record keeps 61.
  t.host().AnswerMessage(ui::MsgResult::No, "Link this photo with ID Number: 61? ");
  PhotoLinkWalk walk(s(), {Line("700", "b.jpg", "7", "Baker", "Bob"), Line("701", "f.jpg", "7", "Fox", "Fay"),
                           Line("702", "a.jpg", "7", "Adams", "Amy")},
                     false);
  EXPECT_EQ(Run(walk), WalkStop::End);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(RTrim(OnFile(2).StudentID()), "700");
  EXPECT_EQ(RTrim(OnFile(6).StudentID()), "701");
  EXPECT_EQ(RTrim(OnFile(1).StudentID()), "61");
  // "No" keeps the line's own ID, which then matches nobody on file.
  EXPECT_EQ(walk.Written(), (Lines{Line("700", "b.jpg", "7", "Baker", "Bob"), Line("701", "f.jpg", "7", "Fox", "Fay"),
                                   Line("702", "a.jpg", "7", "Adams", "Amy")}));
}

TEST_F(PhotoWalkTest, ANameThatDiffersIsAskedAndTheStudentPicturedCanBeNamed) {
  // ID 61 leads to Amy Adams, but the line says Dora Dunn. After the No, the typed name leads to
  // S4, whose first name differs from Dora as well, so the name question comes a second time.
  t.host().AnswerMessage(ui::MsgResult::No, "Is the KVT Data Name, Amy Adams, correct?");
  t.host().AnswerInput("Di Dunn", "Student's name or id number");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Link this photo with ID Number: S4? ");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Is the KVT Data Name, Di Dunn, correct?");
  PhotoLinkWalk walk(s(), {Line("61", "x.jpg", "8", "Dunn", "Dora")}, false);
  EXPECT_EQ(Run(walk), WalkStop::End);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(walk.Written(), Lines{Line("S4", "x.jpg", "8", "Dunn", "Di")});
}

TEST_F(PhotoWalkTest, EveryLineIsWrittenOnceWhateverTheAnswers) {
  // Boxes with only an OK button get OK and the others get No, so the walk meets refusals wherever
  // it asks.
  t.host().SetMessageResponder([](const ui::MessageRequest& q) {
    return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::No;
  });
  SkipUnknownNames();
  const Lines lines = {Line("61", "a.jpg", "7", "Adams", "Amy"), Line("61", "a2.jpg", "7", "Adams", "Amy"),
                       Line("999", "z.jpg", "7", "Zed", "Zoe"),  Line("058", "c.jpg", "7", "Cole", "Cy"),
                       Line("", "n.jpg", "7", "", ""),           Line("S5", "e.jpg", "8", "Eves", "Ed")};
  PhotoLinkWalk walk(s(), lines, false);
  while (Run(walk) != WalkStop::End) {
  }
  ASSERT_EQ(walk.Written().size(), lines.size());
  // Field 1 is the file name, which no answer changes, so comparing it by position shows that no
  // line was lost, doubled or moved.
  for (std::size_t n = 0; n < lines.size(); ++n)
    EXPECT_EQ(LinkFields(walk.Written()[n])[1], LinkFields(lines[n])[1]) << n;
}

TEST(UnresolvedPhotoList, OnlyTildeLinesAndStaffLeftOutWhenSkipped) {
  const std::vector<std::string> lines = {"\"~12\",\"a.jpg\",\"7\",\"DOE\",\"JO ANN\"", "\"13\",\"b.jpg\",\"7\",\"Roe\",\"Al\"",
                       "\"~\",\"c.jpg\",\"0\",\"Staff\",\"\"", "\"~14\",\"d.jpg\",\"K\",\"\",\"Kay\""};
  const auto all = UnresolvedPhotos(lines, 5, false);
  ASSERT_EQ(all.size(), 3u);
  // Only the first letter of each name field stays a capital, so JO ANN becomes Jo ann. An empty
  // name field is shown as a question mark.
  EXPECT_EQ(all[0].name, "Doe Jo ann");
  EXPECT_EQ(all[0].file, "a.jpg");
  EXPECT_EQ(all[0].linkId, "~12");
  EXPECT_EQ(all[1].name, "Staff ?");
  EXPECT_EQ(all[2].name, "? Kay");
  // Leaving staff out drops the lines with grades 0 and K, and only ~12 remains.
  EXPECT_EQ(UnresolvedPhotos(lines, 5, true).size(), 1u);
}

}  // namespace
}  // namespace kvt::test
