// The photo gallery on a screen: paging through 10, 11 and 21 photos, a
// member's photo found through its ID whatever its leading zeros, and an
// unresolved photo linked or deleted inside the photo folder only.

#include <gtest/gtest.h>

#include "core/records/PhotoLinks.h"
#include "groups/PhotoPages.h"
#include "groups/windows/frmPhotos.h"
#include "tests/groups/GroupsWindowFixture.h"
#include "tests/support/SmallPicture.h"

namespace kvt::test {
namespace {

// Each line of this file is three quoted fields, the first an ID and the second a picture's name;
// a "~" before the ID marks a line that links no student.
constexpr const char* kLinkFile = "c:\\kvt\\kvt21\\pics\\IDlink.txt";

// Runs the gallery against a photo folder and link file under the test's own settings. Member
// photos carry an ID that is looked up in the link file; unresolved ones carry their picture's
// name and the ID of their own line, and report back through callbacks that only count.
class PhotoGalleryTest : public GroupsWindowTest {
 protected:
  void SetUp() override {
    GroupsWindowTest::SetUp();
    KvtSettings& k = s().core.kvt;
    k.Photos = true;
    k.PhotoFolder = "c:\\kvt\\kvt21\\pics\\";
    k.PhotoLinkFile = kLinkFile;
    k.PhotoLinkFields = 3;
    s().fs.MkDir("c:\\kvt\\kvt21\\pics");
  }
  void Picture(const std::string& name) { t.Write("c:\\kvt\\kvt21\\pics\\" + name, SmallBmp(24, 30, 90, 120, 200)); }
  frmPhotos& Gallery() { return s().forms->Get<frmPhotos>(); }
  static std::vector<GalleryPhoto> Numbered(int n) {
    std::vector<GalleryPhoto> photos;
    for (int k = 1; k <= n; ++k) photos.push_back({"Kid" + std::to_string(k) + " Amy", "", "S" + std::to_string(k)});
    return photos;
  }
  // Each slot's name, "-" for a hidden slot.
  Lines Slots() {
    Lines out;
    for (int slot = 0; slot < 10; ++slot)
      out.push_back(Gallery().student(slot).Visible() ? Gallery().student(slot).Caption() : "-");
    return out;
  }
  // The ten slots expected when the first stands for photo "from"; numbers outside 1 to "to" are
  // hidden. Rows(-2, 21) gives three "-" for -2, -1 and 0, then Kid1 to Kid7.
  static Lines Rows(int from, int to) {
    Lines out;
    for (int k = from; k < from + 10; ++k) out.push_back(k >= 1 && k <= to ? "Amy Kid" + std::to_string(k) : "-");
    return out;
  }
  // One letter a button, a capital for enabled and a small one for disabled, so "prRN" is the
  // start of the photos with more to come.
  std::string Enabled() {
    frmPhotos& g = Gallery();
    return std::string(g.Command2.Enabled() ? "P" : "p") + (g.Command6.Enabled() ? "R" : "r") +
           (g.Command5.Enabled() ? "R" : "r") + (g.Command1.Enabled() ? "N" : "n");
  }
  PhotoGallery Unresolved(const std::vector<GalleryPhoto>& photos) {
    PhotoGallery g;
    g.title = "These photos are not currently linked to any student record.";
    g.photos = photos;
    g.unresolved = true;
    g.afterLink = [this](ProgramState&) { ++linked; };
    g.afterDelete = [this](ProgramState&) { ++relisted; };
    return g;
  }
  int linked = 0, relisted = 0;
};

TEST_F(PhotoGalleryTest, PagesTenAtATimeByPhotoAndByRow) {
  // Presses: N "Next Student ->", P "<- Prev. Student", R "Next Row", r "Prev. Row".
  const struct {
    int count;
    const char* presses;
    // The photo number the first slot stands for. Next Row adds five and Prev. Row takes five with
    // no stop at 1: "RPr" goes 1, 6, 5, 0 and "NNr" goes 1, 2, 3, -2, which leaves the first slots
    // hidden.
    int first;
    const char* enabled;  // Prev. Student, Prev. Row, Next Row, Next Student
  } cases[] = {
      {10, "", 1, "prrn"},
      {11, "", 1, "prRN"},
      {11, "N", 2, "PRrn"},
      {11, "NN", 2, "PRrn"},  // a disabled button does nothing
      {12, "NN", 3, "PRrn"},
      {21, "RR", 11, "PRRN"},
      {21, "RRR", 16, "PRrn"},
      {21, "RPr", 0, "prRN"},
      {21, "NNr", -2, "prRN"},
  };
  for (const auto& c : cases) {
    ShowMemberPhotos(s(), "Math Club", Numbered(c.count));
    const std::string what = std::to_string(c.count) + " photos, " + c.presses;
    frmPhotos& g = Gallery();
    for (const char* p = c.presses; *p; ++p) {
      ui::CommandButton& b = *p == 'N' ? g.Command1 : *p == 'P' ? g.Command2 : *p == 'R' ? g.Command5 : g.Command6;
      // A press on a disabled button is skipped, so "NN" over 11 photos moves only once, to 2,
      // where the tenth slot already shows photo 11.
      if (b.Enabled()) b.UserClick();
    }
    EXPECT_EQ(Gallery().FirstRow(), c.first) << what;
    EXPECT_EQ(Slots(), Rows(c.first, c.count)) << what;
    EXPECT_EQ(Gallery().Command1.Visible(), c.count > 10) << what;
    if (c.count > 10) {
      EXPECT_EQ(Enabled(), c.enabled) << what;
    }
    EXPECT_TRUE(Gallery().Command7.Visible());
    EXPECT_EQ(Gallery().Caption(), "Math Club");
  }
}

TEST(GalleryNames, ACommaFormNameShowsFirstNameFirst) {
  EXPECT_EQ(GalleryName("Doe, Jo Ann"), "Jo Ann Doe");
  EXPECT_EQ(GalleryName("Doe Jo"), "Jo Doe");
}

TEST_F(PhotoGalleryTest, AMembersPhotoIsFoundByItsIdAfterEveryKindOfPaging) {
  Picture("m.bmp");
  WriteLines(s().fs, kLinkFile, {"\"58\",\"m.bmp\",\"7\""});
  std::vector<GalleryPhoto> members = Numbered(21);
  // This is row 6, in slot 5 at first. Its leading zero and trailing blanks must not keep it from
  // matching the link file's "58".
  members[5].linkId = "058       ";
  ShowMemberPhotos(s(), "Club", members);
  frmPhotos& g = Gallery();
  EXPECT_FALSE(g.photo(5).GetPicture().Empty());
  EXPECT_TRUE(g.photo(4).GetPicture().Empty());
  g.Command1.UserClick();
  EXPECT_FALSE(g.photo(4).GetPicture().Empty());
  g.Command5.UserClick();  // row 6 now before the first slot
  for (int slot = 0; slot < 10; ++slot) EXPECT_TRUE(g.photo(slot).GetPicture().Empty()) << slot;
  // The first slot goes back from row 7 to row 2, so row 6 returns to slot 4 and must show its
  // picture again.
  g.Command6.UserClick();
  EXPECT_FALSE(g.photo(4).GetPicture().Empty());
  g.Command2.UserClick();
  EXPECT_FALSE(g.photo(5).GetPicture().Empty());
  // In member mode the enlargement offers no link and no delete.
  g.photo(5).UserClick();
  EXPECT_TRUE(g.EnlargeFrame.Visible());
  EXPECT_EQ(g.bigName.Caption(), "Amy Kid6");
  EXPECT_FALSE(g.cmdLinkPhoto.Visible());
  EXPECT_FALSE(g.cmdDeletePhoto.Visible());
  // Slots run five to a row, so slot 5 opens its enlargement at the same left edge as slot 0.
  EXPECT_EQ(g.EnlargeFrame.Left(), 960);
}

TEST_F(PhotoGalleryTest, LinkingAnUnresolvedPhotoPutsItsLineFirstAndVoidsTheStudentsOldLinks) {
  Picture("x.bmp");
  // The "S21" line shows that IDs are compared whole: linking S2 must leave it as it is.
  const Lines before = {"\"S2\",\"old.bmp\",\"8\"", "\"~9\",\"x.bmp\",\"7\"", "\"S21\",\"y.bmp\",\"7\""};
  WriteLines(s().fs, kLinkFile, before);
  OpenWindow(s(), s().ports.groups.showPhotoGallery, Unresolved({{"Zed Zoe", "x.bmp", "~9"}}));
  frmPhotos& g = Gallery();
  g.photo(0).UserClick();
  ASSERT_TRUE(g.cmdLinkPhoto.Visible());
  EXPECT_EQ(g.EnlargeFrame.Left(), 960);
  // No answer changes nothing.
  t.host().CancelInput("Student's name or id number");
  g.cmdLinkPhoto.UserClick();
  EXPECT_EQ(t.Lines(kLinkFile), before);
  EXPECT_TRUE(g.Loaded());
  g.photo(0).UserClick();
  t.host().AnswerInput("Bob Baker", "Student's name or id number");
  g.cmdLinkPhoto.UserClick();
  // The new link goes first, Baker's old line is voided by a "~" before its ID instead of being
  // removed, and the photo's own "~9" line stays.
  EXPECT_EQ(t.Lines(kLinkFile), (Lines{"\"S2\",\"x.bmp\",\"7\"", "\"~S2\",\"old.bmp\",\"8\"", "\"~9\",\"x.bmp\",\"7\"",
                                       "\"S21\",\"y.bmp\",\"7\""}));
  EXPECT_EQ(linked, 1);
  EXPECT_FALSE(g.Loaded());
}

TEST_F(PhotoGalleryTest, DeletingAPhotoDropsItsLinesAndDeletesOnlyInsideThePhotoFolder) {
  Picture("x.bmp");
  t.Write("secret.bmp", "keep me");
  // The "~8" line's picture name climbs out of the photo folder, so deleting that photo drops the
  // line but must leave the file.
  WriteLines(s().fs, kLinkFile, {"\"~9\",\"x.bmp\",\"7\"", "\"S1\",\"x.bmp\",\"7\"", "\"~8\",\"..\\secret.bmp\",\"7\"",
                                 "\"S3\",\"c.bmp\",\"7\""});
  OpenWindow(s(), s().ports.groups.showPhotoGallery,
             Unresolved({{"Zed Zoe", "x.bmp", "~9"}, {"Eve Ill", "..\\secret.bmp", "~8"}}));
  frmPhotos& g = Gallery();
  g.photo(1).UserClick();
  EXPECT_EQ(g.EnlargeFrame.Left(), 3240);
  g.cmdDeletePhoto.UserClick();
  ASSERT_TRUE(g.frmDeleteOK.Visible());
  EXPECT_EQ(g.DeleteFileName.Caption(), "..\\secret.bmp");
  EXPECT_EQ(g.DeleteLinkName.Caption(), "Ill Eve");
  g.Command8.UserClick();
  EXPECT_EQ(t.Read("secret.bmp"), "keep me");
  // The relisting callback runs even though the file itself was kept.
  EXPECT_EQ(relisted, 1);
  EXPECT_EQ(t.Lines(kLinkFile), (Lines{"\"~9\",\"x.bmp\",\"7\"", "\"S1\",\"x.bmp\",\"7\"", "\"S3\",\"c.bmp\",\"7\""}));

  OpenWindow(s(), s().ports.groups.showPhotoGallery, Unresolved({{"Zed Zoe", "x.bmp", "~9"}}));
  g.photo(0).UserClick();
  g.cmdDeletePhoto.UserClick();
  // Command9 declines: the question goes away and the picture stays on disk.
  g.Command9.UserClick();
  EXPECT_FALSE(g.frmDeleteOK.Visible());
  EXPECT_TRUE(t.Exists("c:\\kvt\\kvt21\\pics\\x.bmp"));
  g.photo(0).UserClick();
  g.cmdDeletePhoto.UserClick();
  g.Command8.UserClick();
  EXPECT_FALSE(t.Exists("c:\\kvt\\kvt21\\pics\\x.bmp"));
  // Both lines naming x.bmp go, the unlinked "~9" and S1's, not only the one the photo was opened
  // with.
  EXPECT_EQ(t.Lines(kLinkFile), Lines{"\"S3\",\"c.bmp\",\"7\""});
  EXPECT_EQ(relisted, 2);
}

TEST_F(PhotoGalleryTest, TheMemberListsViewAndTheShortNameWindowsPhotosOpenTheGallery) {
  frmFlags& w = Open();
  Choose(w, "smit");
  w.cmdView.UserClick();
  ASSERT_TRUE(List().cmdPhotos.Visible());
  List().cmdPhotos.UserClick();
  EXPECT_EQ(Slots(), (Lines{"Amy Adams", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(Gallery().Caption(), List().Caption());
  Gallery().student(0).UserDblClick();
  // The record opens under the stored name, last name first, though the slot shows the first name
  // first.
  EXPECT_EQ(opened, Lines{"Adams Amy"});

  // Names and IDs are passed here padded with blanks; the slot shows the name trimmed and turned
  // round.
  s().ports.groups.showStudentPhotos(s(), "Short names", {{"Cole Cy                     ", "S3        "}});
  EXPECT_EQ(Slots()[0], "Cy Cole");
  EXPECT_EQ(Gallery().Caption(), "Short names");
}

}  // namespace
}  // namespace kvt::test
