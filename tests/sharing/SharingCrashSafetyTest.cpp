// A publication or a download cut short at each of its writes, syncs,
// renames and removals in turn (failing there, or the process ending
// there): every other station still takes the last whole publication or
// keeps its own set, and no data folder holds a student file and an
// extension file of different copies, or a student twice.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "core/records/OpenFiles.h"
#include "platform/fs/FaultPoints.h"
#include "sharing/copy/DataCopy.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"
#include "tests/support/PowerCut.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

// Which copy a data folder holds: the tag of its extension file, and the
// names of its students, each counted.
struct Holding {
  std::string tag;
  std::map<std::string, int> students;
};

Holding HoldingOf(TestState& t) {
  Holding h;
  h.tag = t.Read("extend.dat").substr(ExtensionRecord::kLength, 2);
  const std::string bytes = t.Read("maindata.dat");
  for (std::size_t at = 0; at + StudentRecord::kLength <= bytes.size(); at += StudentRecord::kLength) {
    const StudentRecord r(std::string_view(bytes).substr(at, StudentRecord::kLength));
    if (!r.IsEndMarker()) ++h.students[r.NameTrimmed()];
  }
  return h;
}

const std::map<std::string, Holding>& Sets() {
  static const std::map<std::string, Holding> sets = {
      {"F1", {"F1", {{"Able Ann", 1}, {"Baker Bob", 1}}}},
      {"F2", {"F2", {{"Able Ann", 1}, {"Cole Cy", 1}, {"Dunn Di", 1}}}},
      {"B0", {"B0", {{"Able Ann", 1}}}},
  };
  return sets;
}

void ExpectWholeSet(TestState& t, const std::string& what) {
  const Holding h = HoldingOf(t);
  const auto set = Sets().find(h.tag);
  ASSERT_NE(set, Sets().end()) << what << ": extension file of no copy";
  EXPECT_EQ(h.students, set->second.students) << what << ": student file of another copy than " << h.tag;
}

void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                                         std::filesystem::copy_options::overwrite_existing);
  }
}

class Stations {
 public:
  // Every run starts from one first publication, made once and copied
  // (the copies need no syncs, the publication does).
  explicit Stations(bool first = false) {
    front.Join(share.front, true);
    back.Join(share.back, false);
    if (first) {
      WriteDataSet(front.t, {SampleStudent("Able Ann", "1001", "BA"), SampleStudent("Baker Bob", "1002", "BB")}, "F1", true);
      WriteDataSet(back.t, {SampleStudent("Able Ann", "1001", "AZ")}, "B0", true);
      Publish();
      return;
    }
    static Stations published(true);
    CopyFolder(published.share.server, share.server);
    CopyFolder(published.front.t.DataFolder(), front.t.DataFolder());
    CopyFolder(published.back.t.DataFolder(), back.t.DataFolder());
    WriteDataSet(front.t,
                 {SampleStudent("Able Ann", "1001", "BC"), SampleStudent("Cole Cy", "1003", "BC"),
                  SampleStudent("Dunn Di", "1004", "BC")},
                 "F2", true);
  }
  CopyResult Publish() { return RunDataCopy(front.s(), front.DataFolder(), share.front); }
  CopyResult Download() {
    CopyView view;
    view.pause = [this] { back.t.clock().Advance(1); };
    return RunDataCopy(back.s(), share.back, back.DataFolder(), view);
  }

  SharedFolder share = SharedFolder::Local();
  Station front{"FRONT-PC"}, back{"BACK-PC"};
};

// refusal: the errno of a share that refuses to rename over a file, 0 for none.
void CutPublications(Cut cut, const SweepPart& part, int refusal = 0) {
  const RenamesOver renames(refusal);
  {
    bool reached = true;
    for (std::uint64_t n = part.First(); reached; n += part.Step()) {
      Stations st;
      reached = CutAt(cut, n, [&] { st.Publish(); });
      const std::string what = CutText(cut, n);
      ExpectWholeSet(st.front.t, what + " (the Publisher)");
      const CopyResult down = st.Download();
      EXPECT_TRUE(down.end == CopyEnd::Copied || down.end == CopyEnd::BeingPublished) << what;
      ExpectWholeSet(st.back.t, what);
      if (down.end == CopyEnd::BeingPublished) {
        EXPECT_EQ(HoldingOf(st.back.t).tag, "B0") << what;
      }
      if (!reached) {
        EXPECT_EQ(HoldingOf(st.back.t).tag, "F2") << what;
      }
      // The Publisher's next publication (after the start that drops the
      // failed run's stop) takes up whatever the cut left.
      if (reached) {
        if (st.front.s().fs.FileExists("NoPub.txt")) st.front.s().fs.Kill("NoPub.txt");
        EXPECT_EQ(st.Publish().end, CopyEnd::Copied) << what << ", published again";
        EXPECT_EQ(st.Download().end, CopyEnd::Copied) << what << ", published again";
        EXPECT_EQ(HoldingOf(st.back.t).tag, "F2") << what << ", published again";
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

void CutDownloads(Cut cut, const SweepPart& part, int refusal = 0) {
  const RenamesOver renames(refusal);
  {
    bool reached = true;
    for (std::uint64_t n = part.First(); reached; n += part.Step()) {
      Stations st;
      reached = CutAt(cut, n, [&] { st.Download(); });
      const std::string what = CutText(cut, n);
      DataFolder folder(st.back.t);
      EXPECT_EQ(folder.Run([&] { OpenFiles(st.back.s()); }), "") << what;
      st.back.s().core.studentFile.Close();
      st.back.s().core.extendFile.Close();
      ExpectWholeSet(st.back.t, what);
      const std::string tag = HoldingOf(st.back.t).tag;
      EXPECT_TRUE(tag == "B0" || tag == "F1") << what;
      if (!reached) {
        EXPECT_EQ(tag, "F1") << what;
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// Each cut its own test, in parts, so that the shards run them side by side.
class SharingCrashSafety : public ::testing::TestWithParam<SweepPart> {};

TEST_P(SharingCrashSafety, APublicationFailingAnywhereLeavesEveryStationAWholeSet) {
  CutPublications(Cut::Fails, GetParam());
}
TEST_P(SharingCrashSafety, APublicationEndingAnywhereLeavesEveryStationAWholeSet) {
  CutPublications(Cut::Ends, GetParam());
}
TEST_P(SharingCrashSafety, ADownloadFailingAnywhereLeavesTheOldSetOrTheNew) { CutDownloads(Cut::Fails, GetParam()); }
TEST_P(SharingCrashSafety, ADownloadEndingAnywhereLeavesTheOldSetOrTheNewAfterTheNextOpening) {
  CutDownloads(Cut::Ends, GetParam());
}
// Where renaming over a file is refused, each file moved in sets its old
// one aside first; the next opening puts back what a cut left there.
TEST_P(SharingCrashSafety, OnARefusingShareAPublicationFailingAnywhereLeavesWholeSets) {
  CutPublications(Cut::Fails, GetParam(), EEXIST);
}
TEST_P(SharingCrashSafety, OnARefusingShareAPublicationEndingAnywhereLeavesWholeSets) {
  CutPublications(Cut::Ends, GetParam(), EPERM);
}
TEST_P(SharingCrashSafety, OnAFolderRefusingRenameOverADownloadFailingAnywhereLeavesWholeSets) {
  CutDownloads(Cut::Fails, GetParam(), EPERM);
}
TEST_P(SharingCrashSafety, OnAFolderRefusingRenameOverADownloadEndingAnywhereLeavesWholeSets) {
  CutDownloads(Cut::Ends, GetParam(), EACCES);
}

INSTANTIATE_TEST_SUITE_P(Sweep, SharingCrashSafety, SweepParts(7), SweepPartName);

// The power going anywhere in a publication, the share keeping only what
// was synced: a station downloading then takes the last whole publication
// or keeps its own set, and once the publication has ended, the new one.
TEST(PublishPowerCut, APowerCutAnywhereInAPublicationLeavesTheShareAWholeSet) {
  bool reached = true;
  std::uint64_t n = 1;
  for (; reached; ++n) {
    for (const std::uint64_t seed : PowerCutSeeds(n, 1)) {
      Stations st;
      {
        PowerCut power(st.share.server, seed);
        reached = PowerCutAt(power, n, [&] { st.Publish(); });
      }
      const std::string what = "power cut at " + std::to_string(n) + ", seed " + std::to_string(seed);
      const CopyResult down = st.Download();
      EXPECT_TRUE(down.end == CopyEnd::Copied || down.end == CopyEnd::BeingPublished) << what;
      ExpectWholeSet(st.back.t, what);
      if (down.end == CopyEnd::BeingPublished) {
        EXPECT_EQ(HoldingOf(st.back.t).tag, "B0") << what;
      }
      if (!reached) {
        EXPECT_EQ(HoldingOf(st.back.t).tag, "F2") << what << ": the ended publication is not on the disk";
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(n, 5u);
}

}  // namespace
}  // namespace kvt::test
