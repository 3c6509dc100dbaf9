// The photo windows in real windows on the sample school with small real
// pictures: pictures for a person to look at (qt-output/photo-gallery.png
// with a group's photos and the paging buttons, photo-enlarged.png,
// photo-gallery-next-row.png, members-view.png with the member list's View,
// photo-delete.png with the delete confirmation of an unresolved photo,
// photo-resolver.png at the end of a walk, edit-bio-photo.png with the
// photo correction open).

#include <string>

#include <gtest/gtest.h>

#include "SampleSchoolWindows.h"
#include "core/lookup/NameForms.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmListMembers.h"
#include "groups/windows/frmPhotos.h"
#include "platform/fs/TextFile.h"
#include "platform/qt/QtProbe.h"
#include "platform/text/ByteText.h"
#include "roster/windows/frmEditBio.h"
#include "roster/windows/frmResPhotoLinks.h"
#include "tests/support/SmallPicture.h"

namespace kvt::qt::testing {
namespace {

// Puts a handful of real bitmaps and a matching photo link file into the sample school, then
// drives the photo windows as a user would and saves pictures of them. SetUp turns photos on and
// points the settings at a fresh folder, and Photographed fills that folder from the student
// records. The tests call Photographed before they open a window, so that the files are there to
// be read. After that they click, let events run, check what shows and save a picture.
class PhotoRenderTest : public SampleSchoolWindows {
 protected:
  PhotoRenderTest() : SampleSchoolWindows("photos") {}
  void SetUp() override {
    // The base goes first: the lines below reach through state for the settings and the file
    // system.
    SampleSchoolWindows::SetUp();
    KvtSettings& k = state->core.kvt;
    k.Photos = true;
    k.PhotoFolder = state->fs.CurDir() + "\\pics\\";
    k.PhotoLinkFile = k.PhotoFolder + "IDlink.txt";
    // Matches the lines Photographed writes: ID, file name, "7" and the two halves of the name.
    k.PhotoLinkFields = 5;
    state->fs.MkDir(k.PhotoFolder);
  }
  // A photo line and a picture of its own colour for each of the first n students.
  std::vector<GalleryPhoto> Photographed(std::uint32_t n) {
    std::vector<std::string> lines;
    std::vector<GalleryPhoto> students;
    // Record numbers start at 1. A school with fewer than n students gives fewer photos, so
    // callers take the count from the result.
    for (std::uint32_t r = 1; r <= n && r <= state->core.StudentCount; ++r) {
      const StudentRecord rec(state->core.studentFile.Read(r));
      const std::string file = "p" + std::to_string(r) + ".bmp";
      // The remainders keep each channel within a byte: red runs from 90 to 239, green from 60 to
      // 209. Student 1 gets 103, 89, 120 and student 12 gets 96, 108, 120.
      WriteAll(state->fs, state->core.kvt.PhotoFolder + file,
               kvt::test::SmallBmp(60, 75, static_cast<std::uint8_t>(90 + r * 13 % 150),
                                   static_cast<std::uint8_t>(60 + r * 29 % 150), static_cast<std::uint8_t>(120)));
      // The name is split at its first space. Without a space, find gives npos and npos + 1 wraps
      // to 0, so both fields hold the whole name.
      const std::string name = RTrim(rec.Name());
      lines.push_back("\"" + RTrim(rec.StudentID()) + "\",\"" + file + "\",\"7\",\"" + name.substr(0, name.find(' ')) +
                      "\",\"" + name.substr(name.find(' ') + 1) + "\"");
      students.push_back({name, "", rec.StudentID()});
    }
    WriteLines(state->fs, state->core.kvt.PhotoLinkFile, lines);
    return students;
  }
};

TEST_F(PhotoRenderTest, TheGalleryPagesAndEnlarges) {
  // The sample school's students twice over, so the gallery pages.
  std::vector<GalleryPhoto> members = Photographed(12);
  // The size is taken before the loop because members grows inside it; testing against size()
  // would never end.
  const std::size_t once = members.size();
  for (std::size_t k = 0; k < once; ++k) members.push_back(members[k]);
  ShowMemberPhotos(*state, "Grade 7 - Members", members);
  RunEventsFor(20);
  auto& g = state->forms->Get<frmPhotos>();
  ASSERT_TRUE(ProbeWindow(host, g).visible);
  EXPECT_TRUE(Probe(host, g.Command1).visible);
  EXPECT_FALSE(g.photo(0).GetPicture().Empty());
  Picture(g, "photo-gallery.png");
  Click(host, g.photo(6));
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, g.EnlargeFrame).visible);
  Picture(g, "photo-enlarged.png");
  Click(host, g.Command4);
  Click(host, g.Command5);
  RunEventsFor(20);
  EXPECT_EQ(g.FirstRow(), 6);
  Picture(g, "photo-gallery-next-row.png");
}

TEST_F(PhotoRenderTest, TheMemberListOffersItsPhotos) {
  Photographed(12);
  ProgramState& s = *state;
  OpenWindow(s, s.ports.groups.showFlags);
  RunEventsFor(20);
  frmFlags& groups = s.forms->Loaded<frmFlags>();
  groups.optGrade.UserClick();
  RunEventsFor(20);
  // The double click below needs a row 0, so an empty list stops the test here.
  ASSERT_GT(groups.ListFlags.ListCount(), 0);
  groups.ListFlags.UserDblClickItem(0);
  RunEventsFor(20);
  frmListMembers& list = s.forms->Loaded<frmListMembers>();
  ASSERT_TRUE(Probe(host, list.cmdPhotos).visible);
  Picture(list, "members-view.png");
  Click(host, list.cmdPhotos);
  RunEventsFor(20);
  EXPECT_TRUE(ProbeWindow(host, s.forms->Get<frmPhotos>()).visible);
}

TEST_F(PhotoRenderTest, AnUnresolvedPhotoAsksBeforeItIsDeleted) {
  Photographed(3);
  ProgramState& s = *state;
  // Written after Photographed, which fills the same file with real students' IDs. The pictures
  // p1.bmp and p2.bmp that it made stay in use under these new IDs.
  WriteLines(s.fs, s.core.kvt.PhotoLinkFile, {"\"~99\",\"p1.bmp\",\"7\",\"Zed\",\"Zoe\"", "\"~98\",\"p2.bmp\",\"7\",\"Young\",\"Yul\""});
  ShowUnresolvedPhotos(s, "These photos are not currently linked to any student record.", nullptr);
  RunEventsFor(20);
  auto& g = s.forms->Get<frmPhotos>();
  ASSERT_TRUE(ProbeWindow(host, g).visible);
  Click(host, g.photo(1));
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, g.cmdDeletePhoto).visible);
  Click(host, g.cmdDeletePhoto);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, g.frmDeleteOK).visible);
  Picture(g, "photo-delete.png");
  Click(host, g.Command9);
}

TEST_F(PhotoRenderTest, TheResolverAtTheEndOfAWalk) {
  Photographed(4);
  OpenWindow(*state, state->ports.roster.showResolvePhotoLinks);
  RunEventsFor(20);
  auto& w = state->forms->Get<frmResPhotoLinks>();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  Click(host, w.cmdStart);
  // The walk gets 200 here, not the usual 20, since the checks below expect it to be over, with
  // the start button now reading "Save".
  RunEventsFor(200);
  EXPECT_EQ(w.cmdStart.Caption(), "Save");
  EXPECT_FALSE(w.photo.GetPicture().Empty());
  Picture(w, "photo-resolver.png");
  Click(host, w.cmdCancel);
  RunEventsFor(20);
}

TEST_F(PhotoRenderTest, TheEditorsPhotoCorrection) {
  Photographed(1);
  ProgramState& s = *state;
  ReadCurrentRecord(s, 1);
  // Needs the record read just above, and must be set before the editor opens.
  s.core.registers.StudentName = SwappedNameOrder(s.core.CurrentRecord.Name());
  s.ports.roster.editBiographic(s, "");
  RunEventsFor(20);
  auto& w = s.forms->Get<frmEditBio>();
  // The picture and its file name are set by hand, so the click below does not depend on what the
  // editor loaded itself. Photographed names files by record number, so p1.bmp belongs to record
  // 1.
  w.photo.SetPicture(ui::LoadPicture(s.fs.Resolve(s.core.kvt.PhotoFolder + "p1.bmp")));
  w.photoFileName.SetCaption("p1.bmp");
  Click(host, w.photo);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.Frame3).visible);
  Picture(w, "edit-bio-photo.png");
  Click(host, w.Command2);
  RunEventsFor(20);
}

}  // namespace
}  // namespace kvt::qt::testing
