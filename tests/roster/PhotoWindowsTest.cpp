// The resolver window and the biographical editor's photo correction on a
// screen: Save replacing and sharing the link file, a file changed under a
// walk left alone, the look-up's import mode while the window is loaded,
// and "Id this Photo" moving a link from one student to another.

#include <gtest/gtest.h>

#include "core/lookup/StudentLookup.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/windows/SharedWindows.h"
#include "roster/ConnectRoster.h"
#include "roster/windows/frmEditBio.h"
#include "roster/windows/frmResPhotoLinks.h"
#include "tests/roster/PhotoFixture.h"

namespace kvt::test {
namespace {

// Clicks through the resolver window and the editor's photo correction as a user would, then
// checks the link file, the captions and what reached the stubbed ports. In the resolver one
// button, cmdStart, goes from Start to Save, by way of Continue when the walk stops at a question,
// and the link file stays as it was until Save. PhotoCorrectionTest adds the editor to the same
// set-up. The gallery is not drawn: its stub keeps what it was handed, and a test calls afterLink
// itself to play a link made there.
class PhotoWindowsTest : public PhotoRosterTest {
 protected:
  void SetUp() override {
    PhotoRosterTest::SetUp();
    t.host().SetMessageResponder(nullptr);
    t.AttachScreen();
    RegisterSharedWindows(s());
    ConnectStudentLookup(s());
    ConnectRoster(s());
    s().ports.recordScreen.video = [this](ProgramState&, const StudentOnFile& student) {
      shown.push_back(student.record.NameTrimmed());
    };
    s().ports.sharing.postBioChange = [](ProgramState&, const std::string&, std::string&) {};
    s().ports.groups.showPhotoGallery = [this](ProgramState&, const PhotoGallery& g) { galleries.push_back(g); };
    s().core.kvt.HeaderFontSize = "14";
    // This window is shown modally, so it needs a handler here; its own timers close it.
    t.host().OnModal("ScreenCatchUp", t.host().TimersCloseIt());
  }
  // The forms go before the fixture is destroyed, because the port stubs they may call write to
  // shown and galleries, which are members of it.
  void TearDown() override { s().forms.reset(); }
  frmResPhotoLinks& OpenResolver() {
    OpenWindow(s(), s().ports.roster.showResolvePhotoLinks);
    return s().forms->Get<frmResPhotoLinks>();
  }
  static std::string Line(const std::string& id, const std::string& file, const std::string& last,
                          const std::string& first) {
    return "\"" + id + "\",\"" + file + "\",\"7\",\"" + last + "\",\"" + first + "\"";
  }
  Lines shown;
  std::vector<PhotoGallery> galleries;
};

TEST_F(PhotoWindowsTest, SaveReplacesTheLinkFileAndSharesItBeforeRaisingBothCounters) {
  Share("Publish");
  // The shared and the local counter both start at 7, so the 8 in each at the end means that one
  // Save raised each of them exactly once.
  t.Write("c:\\share\\Photoskvt21", "7\r\n");
  t.Write("Photoskvt21", "7\r\n");
  Picture("amy.bmp");
  Links({Line("00S1", "amy.bmp", "ADAMS", "AMY"), Line("S3", "cy.bmp", "Cole", "Cy")});
  frmResPhotoLinks& w = OpenResolver();
  EXPECT_EQ(s().core.kvt.HeaderFontSize, "frmImport");
  // Option2 offers the unresolved photos, and neither line starts its ID with a tilde, so there is
  // nothing to offer.
  EXPECT_FALSE(w.Option2.Enabled());
  w.cmdStart.UserClick();
  EXPECT_EQ(w.cmdStart.Caption(), "Save");
  EXPECT_EQ(w.counter.Caption(), "2");
  EXPECT_EQ(LinkLines()[0], Line("00S1", "amy.bmp", "ADAMS", "AMY")) << "nothing is written before Save";
  w.cmdStart.UserClick();
  EXPECT_FALSE(w.Loaded());
  // The window borrows HeaderFontSize while it is loaded and must put back the 14 it found, or the
  // look-up would stay in its import mode.
  EXPECT_EQ(s().core.kvt.HeaderFontSize, "14");
  const Lines saved = {Line("S1", "amy.bmp", "Adams", "Amy"), Line("S3", "cy.bmp", "Cole", "Cy")};
  EXPECT_EQ(LinkLines(), saved);
  EXPECT_EQ(t.Lines("c:\\share\\StuPicskvt21\\IDLink.txt"), saved);
  EXPECT_TRUE(t.Exists("c:\\share\\StuPicskvt21\\amy.bmp"));
  EXPECT_EQ(t.Lines("c:\\share\\Photoskvt21"), Lines{"8"});
  EXPECT_EQ(t.Lines("Photoskvt21"), Lines{"8"});
}

TEST_F(PhotoWindowsTest, AWalkOverAFileChangedMeanwhileSavesNothingAndCancelLeavesTheFile) {
  const Lines before = {Line("~9", "x.bmp", "Zed", "Zoe"), Line("S1", "amy.bmp", "Adams", "Amy")};
  Links(before);
  frmResPhotoLinks& w = OpenResolver();
  EXPECT_TRUE(w.Option2.Enabled());
  t.host().OnModal("frmSpellCheck", [](ui::Form& f) { f.FindAs<ui::CommandButton>("cmdCancel")->UserClick(); });
  t.host().AnswerMessage(ui::MsgResult::OK, "marked as unresolved");
  // The first click walks up to the question about Zed, the second finishes the walk, and the
  // third, further down, tries to save.
  w.cmdStart.UserClick();
  EXPECT_EQ(w.cmdStart.Caption(), "Continue");
  w.cmdStart.UserClick();
  ASSERT_EQ(w.cmdStart.Caption(), "Save");
  // The gallery linked a photo while the walk stood at Save.
  const Lines changed = {Line("S2", "x.bmp", "Baker", "Bob"), before[0], before[1]};
  Links(changed);
  t.host().AnswerMessage(ui::MsgResult::OK, "was changed while its links were being resolved");
  w.cmdStart.UserClick();
  // The walk's own result is thrown away and the newer file wins. The button returns to Start, so
  // the links can be walked again from the file as it now stands.
  EXPECT_EQ(LinkLines(), changed);
  EXPECT_EQ(w.cmdStart.Caption(), "Start");
  w.cmdCancel.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(LinkLines(), changed);
  EXPECT_FALSE(t.Exists("temp.txt"));
}

TEST_F(PhotoWindowsTest, TheResolverNeedsItsLinkFile) {
  // No links are written in this test, so the file does not exist. The message must appear and the
  // window must not stay loaded.
  t.host().AnswerMessage(ui::MsgResult::OK, "Unable to locate the file c:\\kvt\\kvt21\\pics\\IDlink.txt");
  OpenWindow(s(), s().ports.roster.showResolvePhotoLinks);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_FALSE(s().forms->Get<frmResPhotoLinks>().Loaded());
}

TEST_F(PhotoWindowsTest, TheUnresolvedPhotosGoToTheGalleryOrTheWalkIsOffered) {
  Links({Line("S1", "amy.bmp", "Adams", "Amy"), Line("~9", "x.bmp", "ZED", "ZOE")});
  frmResPhotoLinks& w = OpenResolver();
  // With Option2 chosen, the same Start button opens the gallery instead of walking the lines.
  w.Option2.UserClick();
  w.cmdStart.UserClick();
  ASSERT_EQ(galleries.size(), 1u);
  EXPECT_EQ(galleries[0].title, "These photos are not currently linked to any student record.");
  EXPECT_TRUE(galleries[0].unresolved);
  ASSERT_EQ(galleries[0].photos.size(), 1u);
  EXPECT_EQ(galleries[0].photos[0].name, "Zed Zoe");
  EXPECT_EQ(galleries[0].photos[0].file, "x.bmp");
  EXPECT_EQ(galleries[0].photos[0].linkId, "~9");
  // A link made there closes the resolver.
  galleries[0].afterLink(s());
  EXPECT_FALSE(w.Loaded());

  Links({Line("S1", "amy.bmp", "Adams", "Amy")});
  // With no tilde line in the file the walk is offered instead. After a No the gallery still
  // opens, with an empty list.
  t.host().AnswerMessage(ui::MsgResult::No, "There does not seem to be any unlinked photos.");
  ShowUnresolvedPhotos(s(), "Which photo should be linked to Bob Baker's student record?", nullptr);
  ASSERT_EQ(galleries.size(), 2u);
  EXPECT_TRUE(galleries[1].photos.empty());
}

class PhotoCorrectionTest : public PhotoWindowsTest {
 protected:
  // Opens the editor on record n, which must be in the buffer before Show. An editor still loaded
  // is unloaded first, so that it starts afresh on the new student. A test that passes withPicture
  // must have written amy.bmp with Picture beforehand, since it is loaded from disk here.
  frmEditBio& Editor(std::uint32_t n, bool withPicture) {
    ReadCurrentRecord(s(), n);
    auto& screen = s().forms->Get<frmEditBio>();
    if (screen.Loaded()) screen.Unload();
    screen.Show();
    if (withPicture) {
      screen.photo.SetPicture(ui::LoadPicture(s().fs.Resolve("c:\\kvt\\kvt21\\pics\\amy.bmp")));
      screen.photoFileName.SetCaption("amy.bmp");
    }
    return screen;
  }
};

TEST_F(PhotoCorrectionTest, IdThisPhotoMovesTheLinkToTheStudentPictured) {
  Picture("amy.bmp");
  // S21 begins with S2, so its line shows that IDs are compared whole and not by their beginning.
  Links({Line("S1", "amy.bmp", "Adams", "Amy"), Line("S2", "bob.bmp", "Baker", "Bob"), Line("S21", "s21.bmp", "X", "Y"),
         Line("9", "nine.bmp", "Nine", "N")});
  frmEditBio& w = Editor(1, true);
  w.photo.UserClick();
  ASSERT_TRUE(w.Frame3.Visible());
  ASSERT_TRUE(w.optIDKid.Enabled());
  w.Label13.UserClick();
  EXPECT_EQ(w.cmdCorrectPhoto.Caption(), "Id this Photo");
  t.host().AnswerInput("Bob Baker", "Student's name or id number");
  w.cmdCorrectPhoto.UserClick();
  // The amy.bmp line now carries Bob's ID, grade and name. His earlier photo gets a tilde, as he
  // would otherwise have two, and the other lines keep their text and place.
  EXPECT_EQ(LinkLines(), (Lines{"\"S2\",\"amy.bmp\",\"7\",\"Baker\",\"Bob\"", Line("~S2", "bob.bmp", "Baker", "Bob"),
                                Line("S21", "s21.bmp", "X", "Y"), Line("9", "nine.bmp", "Nine", "N")}));
  EXPECT_EQ(w.photoFileName.Caption(), "No Photo Available");
  EXPECT_TRUE(w.photo.GetPicture().Empty());
  EXPECT_EQ(s().core.CurrentRecordNo, 1u) << "the edited student is current again";
  w.Command1.UserClick();
  EXPECT_EQ(shown, Lines{"Adams Amy"}) << "the record screen shows the student without the photo";
}

TEST_F(PhotoCorrectionTest, WithoutAPictureOnlyChoosingIsOfferedAndWithPhotosOffNothing) {
  Links({Line("~9", "x.bmp", "Zed", "Zoe")});
  frmEditBio& w = Editor(2, false);
  w.photoBehind.UserClick();
  ASSERT_TRUE(w.Frame3.Visible());
  // Without a picture there is nobody to identify, so clicking Label13 here leads to choosing a
  // photo, where with a picture it led to identifying one.
  EXPECT_FALSE(w.optIDKid.Enabled());
  w.Label13.UserClick();
  EXPECT_EQ(w.cmdCorrectPhoto.Caption(), "Choose a Photo");
  w.cmdCorrectPhoto.UserClick();
  ASSERT_EQ(galleries.size(), 1u);
  EXPECT_EQ(galleries[0].title, "Which photo should be linked to Bob Baker's student record?");
  EXPECT_EQ(s().core.LastSearchedName, "Bob Baker");
  // A link in the gallery saves and closes the editor, and the screen shows Bob.
  ReadCurrentRecord(s(), 3);
  // Cole is in the buffer by now, so Baker Bob in shown means that the callback goes back to the
  // editor's own student and not to whoever was read last.
  galleries[0].afterLink(s());
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(shown, Lines{"Baker Bob"});

  s().core.kvt.Photos = false;
  frmEditBio& off = Editor(2, false);
  off.photo.UserClick();
  EXPECT_FALSE(off.Frame3.Visible());
}

TEST_F(PhotoCorrectionTest, NoAnswerToWhichKidLeavesTheLinkFile) {
  Picture("amy.bmp");
  const Lines links = {Line("S1", "amy.bmp", "Adams", "Amy")};
  Links(links);
  frmEditBio& w = Editor(1, true);
  w.photo.UserClick();
  w.optIDKid.UserClick();
  // Cancelling the name question must change neither the link file nor the editor, which stays
  // ready for the second try below.
  t.host().CancelInput("Student's name or id number");
  w.cmdCorrectPhoto.UserClick();
  EXPECT_EQ(LinkLines(), links);
  EXPECT_EQ(w.photoFileName.Caption(), "amy.bmp");
  // A student without an ID would get a line that links the photo to nobody.
  StudentRecord cy = OnFile(3);
  cy.SetStudentID("");
  // The ID is emptied straight in the student file, so the look-up still finds Cole by name but
  // gets a record with no ID to link to.
  s().core.studentFile.Write(3, cy.Bytes());
  t.host().AnswerInput("Cy Cole", "Student's name or id number");
  t.host().AnswerMessage(ui::MsgResult::OK, "Cole Cy has no ID number");
  w.cmdCorrectPhoto.UserClick();
  EXPECT_EQ(LinkLines(), links);
  EXPECT_EQ(w.photoFileName.Caption(), "amy.bmp");
}

}  // namespace
}  // namespace kvt::test
