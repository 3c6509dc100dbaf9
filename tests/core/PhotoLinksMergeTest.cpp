// Two stations saving photo links over one shared folder: each save keeps
// the students the other station changed since, its own students take its
// lines, and a merging save cut short leaves whole files and never a
// raised counter over a copy without the change.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/records/PhotoLinks.h"
#include "core/settings/KVTdata.h"
#include "core/settings/PhotoSettings.h"
#include "tests/support/RecordBuilder.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"
#include "tests/support/TempFolder.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;

TEST(MergedLinkLines, EachTouchedStudentIsThisStationsTheRestTheSharedCopys) {
  const struct {
    const char* what;
    Lines before, after, shared, merged;
  } cases[] = {
      {"a new link beside another station's", {R"("1","a.jpg")"}, {R"("2","b.jpg")", R"("1","a.jpg")"},
       {R"("3","c.jpg")", R"("1","a.jpg")"}, {R"("2","b.jpg")", R"("3","c.jpg")", R"("1","a.jpg")"}},
      {"a relink voids the old line; the other station's relink of another stays",
       {R"("1","a.jpg")", R"("2","b.jpg")"}, {R"("1","a2.jpg")", R"("~1","a.jpg")", R"("2","b.jpg")"},
       {R"("2","b2.jpg")", R"("~2","b.jpg")", R"("1","a.jpg")"},
       {R"("1","a2.jpg")", R"("~1","a.jpg")", R"("2","b2.jpg")", R"("~2","b.jpg")"}},
      {"a deleted photo's lines stay gone", {R"("1","a.jpg")", R"("2","b.jpg")"}, {R"("2","b.jpg")"},
       {R"("1","a.jpg")", R"("2","b.jpg")", R"("4","d.jpg")"}, {R"("2","b.jpg")", R"("4","d.jpg")"}},
      {"leading zeros name the same student", {R"("007","a.jpg")"}, {R"("7","n.jpg")", R"("~007","a.jpg")"},
       {R"("007","a.jpg")"}, {R"("7","n.jpg")", R"("~007","a.jpg")"}},
      {"nothing changed: the shared copy as it is", {R"("1","a.jpg")"}, {R"("1","a.jpg")"},
       {R"("1","z.jpg")"}, {R"("1","z.jpg")"}},
  };
  for (const auto& c : cases) EXPECT_EQ(MergedLinkLines(c.before, c.after, c.shared), c.merged) << c.what;
}

// One station: its data folder with photos on, all stations sharing one folder.
struct PhotoStation {
  explicit PhotoStation(const std::filesystem::path& shared) {
    test::WriteDefaultDataSet(t);
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.prompt);
      return ui::MsgResult::OK;
    });
    std::vector<std::string> lines = DefaultKvtLines({});
    lines[11] = "photos";
    lines[12] = "c:\\kvt\\kvt21\\pics\\IDlink.txt";
    lines[13] = "c:\\kvt\\kvt21\\pics";
    WriteLines(t.s().fs, "kvt.dat", lines);
    std::filesystem::create_directories(t.DataFolder() / "pics");
    sharing = shared.string() + "\\";
  }
  // The program started again: the shared copy is taken when it is newer.
  void Start() {
    t.s().core.sharing.SetSharedFolder(sharing);
    KVTdata(t.s());
  }
  bool Link(const std::string& id, const std::string& photo) {
    std::ofstream(t.DataFolder() / "pics" / photo) << photo;
    return LinkPhotoTo(t.s(), RecordBuilder().Name("Student " + id).StudentID(id).Build(), photo, "", "Photos");
  }
  Lines Local() { return ReadLines(t.s().fs, "c:\\kvt\\kvt21\\pics\\IDlink.txt"); }

  test::TestState t;
  std::string sharing;
  Lines told;
};

class PhotoLinksTwoStations : public ::testing::Test {
 protected:
  void SetUp() override {
    shared = test::MakeTempFolder("kvt-photo-share");
    for (auto* station : {&a, &b}) {
      *station = std::make_unique<PhotoStation>(shared);
      WriteLines((*station)->t.s().fs, "c:\\kvt\\kvt21\\pics\\IDlink.txt", start);
      WriteLines((*station)->t.s().fs, "Photoskvt21", {"4"});
    }
    std::filesystem::create_directories(shared / "StuPicskvt21");
    WriteLines(a->t.s().fs, Shared("IDLink.txt"), start);
    WriteLines(a->t.s().fs, Shared("Photoskvt21", false), {"4"});
    a->Start();
    b->Start();
    ASSERT_TRUE(a->t.s().core.kvt.Photos && b->t.s().core.kvt.Photos);
  }
  void TearDown() override {
    a.reset();
    b.reset();
    std::error_code ec;
    std::filesystem::remove_all(shared, ec);
  }
  std::string Shared(const std::string& name, bool inPhotos = true) {
    return shared.string() + "\\" + (inPhotos ? "StuPicskvt21\\" : "") + name;
  }
  Lines SharedLinks() { return ReadLines(a->t.s().fs, Shared("IDLink.txt")); }

  const Lines start = {R"("1","a.jpg")", R"("2","b.jpg")"};
  std::filesystem::path shared;
  std::unique_ptr<PhotoStation> a, b;
};

TEST_F(PhotoLinksTwoStations, EachSaveKeepsTheOtherStationsLinks) {
  ASSERT_TRUE(a->Link("3", "c.jpg"));
  ASSERT_TRUE(b->Link("4", "d.jpg"));  // b has not seen a's link
  ASSERT_TRUE(a->Link("1", "a2.jpg"));  // a relinks a student b still holds the old line of
  ASSERT_TRUE(b->Link("2", "b2.jpg"));
  const Lines all = {R"("2","b2.jpg")", R"("~2","b.jpg")", R"("1","a2.jpg")", R"("~1","a.jpg")",
                     R"("4","d.jpg")",  R"("3","c.jpg")"};
  EXPECT_EQ(SharedLinks(), all);
  EXPECT_EQ(b->Local(), all);
  EXPECT_TRUE(a->told.empty() && b->told.empty());
  // a starts again and takes the shared copy, with b's photos.
  a->Start();
  EXPECT_EQ(a->Local(), all);
  EXPECT_TRUE(a->t.Exists("c:\\kvt\\kvt21\\pics\\d.jpg"));
  EXPECT_EQ(FindLinkedPhoto(a->t.s(), "4")->fileName, "d.jpg");
  EXPECT_EQ(FindLinkedPhoto(b->t.s(), "3")->fileName, "c.jpg");
  EXPECT_EQ(FindLinkedPhoto(b->t.s(), "1")->fileName, "a2.jpg");
}

TEST_F(PhotoLinksTwoStations, ASharedCopyMissingOrNotWholeTakesThisStationsFileWhole) {
  const Lines mine = {R"("3","c.jpg")", R"("1","a.jpg")", R"("2","b.jpg")"};
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "not whole");
    WriteLines(a->t.s().fs, "c:\\kvt\\kvt21\\pics\\IDlink.txt", start);
    std::filesystem::remove(shared / "StuPicskvt21" / "IDLink.txt");
    if (!missing) WriteLines(a->t.s().fs, Shared("IDLink.txt"), {R"("9","z.jpg","x")", R"("8")"});
    ASSERT_TRUE(a->Link("3", "c.jpg"));
    EXPECT_EQ(a->Local(), mine);
    EXPECT_EQ(SharedLinks(), mine);
  }
}

// b's save merged with a's earlier one, cut short at each write, sync and
// rename, then b started again: each copy is whole (the old lines, the
// merged ones, or b's file before the merge), a raised shared counter has
// the merged copy beside it, and a's link is never lost from the share.
// Each cut its own test, so gtest's shards spread the sweeps.
class PhotoLinksTwoStationsCut : public PhotoLinksTwoStations, public ::testing::WithParamInterface<test::Cut> {};

TEST_P(PhotoLinksTwoStationsCut, AMergingSaveCutShortKeepsBothStationsWork) {
  ASSERT_TRUE(a->Link("3", "c.jpg"));
  const Lines sharedBefore = SharedLinks();
  const Lines merged = {R"("4","d.jpg")", R"("3","c.jpg")", R"("1","a.jpg")", R"("2","b.jpg")"};
  const Lines mineOnly = {R"("4","d.jpg")", R"("1","a.jpg")", R"("2","b.jpg")"};
  const test::Cut cut = GetParam();
  for (std::uint64_t n = 1;; ++n) {
    // b as it was before a's save: it has not seen a's link.
    WriteLines(b->t.s().fs, "c:\\kvt\\kvt21\\pics\\IDlink.txt", start);
    WriteLines(b->t.s().fs, "Photoskvt21", {"4"});
    WriteLines(b->t.s().fs, Shared("IDLink.txt"), sharedBefore);
    WriteLines(b->t.s().fs, Shared("Photoskvt21", false), {"5"});
    b->told.clear();
    const bool reached = test::CutAt(cut, n, [&] { b->Link("4", "d.jpg"); });
    b->Start();
    const std::string what = test::CutText(cut, n);
    const Lines local = b->Local(), onShare = SharedLinks();
    EXPECT_TRUE(local == start || local == mineOnly || local == merged || local == sharedBefore)
        << what << ": " << testing::PrintToString(local);
    EXPECT_TRUE(onShare == sharedBefore || onShare == merged) << what << ": " << testing::PrintToString(onShare);
    if (ReadPhotoCounter(b->t.s().fs, Shared("Photoskvt21", false)) > 5) {
      EXPECT_EQ(onShare, merged) << what;
    }
    if (!reached) {
      EXPECT_EQ(onShare, merged);
      EXPECT_EQ(local, merged);
      EXPECT_TRUE(b->told.empty()) << b->told.front();
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachCut, PhotoLinksTwoStationsCut, test::EachCut(), test::CutName);

}  // namespace
}  // namespace kvt
