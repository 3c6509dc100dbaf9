// Each copy the start (or the shut-down) makes onto a name another step
// reads, cut at each of its writes, syncs, renames and removals (the
// process ended there, then the point failing): the name holds its old
// bytes or the whole copy, never a torn one, and the same step at the next
// start leaves the whole copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/settings/SITEdata.h"
#include "core/settings/SettingsDefaults.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/TextFile.h"
#include "startup/ShutDown.h"
#include "startup/TimeAndLocationStep.h"
#include "startup/YearNames.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"
#include "tests/support/PlantedFile.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShare = "c:\\share\\";

std::vector<std::string> SiteWithCodes() {
  std::vector<std::string> lines = DefaultSiteLines("716");
  const std::vector<std::string> codes{"A1 Tardy", "B2 Gum", "C3 Talking", "D4 Running", "E5 Phone", "F6 Hat", "G7 Fighting"};
  lines.insert(lines.begin() + 13, codes.begin(), codes.end());
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string BytesOf(test::TestState& t, const std::string& path) { return t.Exists(path) ? t.Read(path) : "<none>"; }

// This year's time-and-location folder and its lists as a reader finds them.
std::string TnLLists(test::TestState& t) {
  const std::string folder = std::string(kShare) + "TnLkvt21";
  if (!t.s().fs.FolderExists(folder)) return "<none>";
  return BytesOf(t, folder + "\\TnL-Times.txt") + "|" + BytesOf(t, folder + "\\TnL-Locations.txt");
}

struct CopyDown {
  const char* what;
  std::function<void(test::TestState&)> setUp;
  std::function<void(test::TestState&)> step;  // the copy, as the start or the shut-down makes it
  std::function<std::string(test::TestState&)> look;  // the live files as a reader finds them
};

std::vector<CopyDown> CopyDowns() {
  const std::string times = "7:50 AM\r\n8:40 AM\r\n", places = "Gym\r\nLibrary\r\n";
  return {
      {"site.dat taken from the shared folder",
       [](test::TestState& t) { WriteLines(t.s().fs, std::string(kShare) + "site.dat", SiteWithCodes()); },
       [](test::TestState& t) { SITEdata(t.s()); }, [](test::TestState& t) { return BytesOf(t, "site.dat"); }},
      {"a damaged site.dat taken again",
       [](test::TestState& t) {
         WriteLines(t.s().fs, std::string(kShare) + "site.dat", SiteWithCodes());
         t.Write("site.dat", "");
       },
       [](test::TestState& t) { SITEdata(t.s()); }, [](test::TestState& t) { return BytesOf(t, "site.dat"); }},
      {"the time-and-location lists of last year",
       [=](test::TestState& t) {
         fs::create_directories(t.root() / "share" / "TnLkvt20");
         t.Write(std::string(kShare) + "TnLkvt20\\TnL-Times.txt", times);
         t.Write(std::string(kShare) + "TnLkvt20\\TnL-Locations.txt", places);
       },
       [](test::TestState& t) { TimeAndLocation(t.s()); },
       TnLLists},
      {"the time-and-location lists of the installed data set",
       [=](test::TestState& t) {
         t.Write("arc.TnL-Times.txt", times);
         t.Write("arc.TnL-Locations.txt", places);
       },
       [](test::TestState& t) { TimeAndLocation(t.s()); },
       TnLLists},
      {"exceptions.tmp put in the shared folder at shut-down",
       [](test::TestState& t) {
         t.Write("exceptions.tmp", "AB1001\r\nAC1002\r\nzzz\r\n");
         t.Write(std::string(kShare) + "exceptions.tmp", "AA0999\r\nzzz\r\n");
       },
       [](test::TestState& t) { test::EndReason([&] { ShutDown(t.s(), {}); }); },
       [](test::TestState& t) { return BytesOf(t, std::string(kShare) + "exceptions.tmp"); }},
  };
}

void Prepare(test::TestState& t, const CopyDown& c) {
  SetYearNames(t.s());
  fs::create_directories(t.root() / "share");
  t.s().core.sharing.SetSharedFolder(kShare);
  t.s().core.sharing.NetUserStatus = "Publish";
  c.setUp(t);
}

class CopyDownCuts : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CopyDownCuts, EveryCutLeavesTheOldFileOrTheWholeCopyAndTheNextStartTheCopy) {
  {
    const CopyDown c = CopyDowns()[GetParam()];
    SCOPED_TRACE(c.what);
    std::string before, after;
    {
      test::TestState t;
      Prepare(t, c);
      before = c.look(t);
      c.step(t);
      after = c.look(t);
    }
    ASSERT_NE(before, after) << "the step copied nothing";
    std::uint64_t points = 0;
    for (const test::Cut cut : {test::Cut::Ends, test::Cut::Fails}) {
      bool reached = true;
      for (std::uint64_t n = 1; reached; ++n) {
        test::TestState t;
        Prepare(t, c);
        reached = test::CutAt(cut, n, [&] { c.step(t); });
        points += reached ? 1 : 0;
        const std::string now = c.look(t);
        EXPECT_TRUE(now == before || now == after) << test::CutText(cut, n) << ": " << now;
        ForgetFolderListings();
        c.step(t);
        EXPECT_EQ(c.look(t), after) << test::CutText(cut, n) << ", the next start";
        if (::testing::Test::HasFailure()) return;
      }
    }
    EXPECT_GE(points, 6u) << "the copy's write, sync and rename, ended and failed";
  }
}

INSTANTIATE_TEST_SUITE_P(EachCopy, CopyDownCuts, ::testing::Range<std::size_t>(0, 5));

// The damaged copy a cut left in the old program (an empty site.dat) is
// not run on: the start takes the shared file again and keeps the damaged
// one aside, and the station has all eight codes.
TEST(CopyDownCut, AStationWithAnEmptySiteFileRunsOnTheSharedOne) {
  test::TestState t;
  Prepare(t, CopyDowns()[1]);
  SITEdata(t.s());
  EXPECT_EQ(t.s().core.site.InfractionCodes.size(), 8u);
  EXPECT_EQ(t.Read("site.dat"), Joined(SiteWithCodes()));
  EXPECT_EQ(t.Read("site.dat.20210915"), "");
}

// A FIFO or a huge file planted at a name the start copies down from the
// shared folder: the step ends, takes none of it, and names a huge file
// once (a FIFO no look shows: the step finds no file there). Site.dat with
// no copy of its own stops the start; last year's lists go on without it.
TEST(CopyDownCut, APlantedSharedFileIsNotTakenAndIsNamed) {
  struct Case {
    const char* what;
    std::string planted;  // in the shared folder
    std::string copy;     // the name it would be copied onto
    std::function<void(test::TestState&)> step;
    bool ends;  // the start stops there
  };
  const std::vector<Case> cases{
      {"site.dat, none of its own", "site.dat", "site.dat", [](test::TestState& t) { SITEdata(t.s()); }, true},
      {"last year's times", "TnLkvt20\\TnL-Times.txt", "TnLkvt21\\TnL-Times.txt",
       [](test::TestState& t) { TimeAndLocation(t.s()); }, false},
  };
  for (const Case& c : cases) {
    for (const test::Plant kind : {test::Plant::Fifo, test::Plant::Sparse}) {
      SCOPED_TRACE(c.what + std::string(test::PlantText(kind)));
      test::TestState t;
      Prepare(t, {c.what, [](test::TestState&) {}, {}, {}});
      fs::create_directories(t.root() / "share" / "TnLkvt20");
      t.Write(std::string(kShare) + "TnLkvt20\\TnL-Locations.txt", "Gym\r\n");
      if (t.Exists("site.dat")) t.s().fs.Kill("site.dat");
      if (c.planted != "site.dat") WriteLines(t.s().fs, "site.dat", SiteWithCodes());
      test::PlantAt(t.s().fs.Resolve(std::string(kShare) + c.planted), kind);
      std::vector<std::string> told;
      t.host().SetMessageResponder([&](const ui::MessageRequest& q) {
        told.push_back(q.prompt);
        // No to the offer of default settings.
        return std::optional<ui::MsgResult>(q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::No);
      });
      std::optional<std::string> ended;
      test::RunBounded([&] { ended = test::EndReason([&] { c.step(t); }); });
      EXPECT_EQ(ended.has_value(), c.ends);
      const std::string copy = c.planted == "site.dat" ? c.copy : std::string(kShare) + c.copy;
      EXPECT_FALSE(t.Exists(copy));
      if (!c.ends) {
        EXPECT_EQ(t.Read(std::string(kShare) + "TnLkvt21\\TnL-Locations.txt"), "Gym\r\n");
      }
      if (kind == test::Plant::Fifo) continue;
      const std::string named = std::string(kShare) + c.planted;
      EXPECT_EQ(std::count_if(told.begin(), told.end(), [&](const std::string& m) { return m.find(named) != std::string::npos; }), 1)
          << (told.empty() ? "nothing told" : told[0]);
    }
  }
}

// Every box's text kept in told, each answered OK.
void KeepEachBoxAnsweringOk(test::TestState& t, std::vector<std::string>& told) {
  t.host().SetMessageResponder([&told](const ui::MessageRequest& q) {
    told.push_back(q.prompt);
    return std::optional<ui::MsgResult>(ui::MsgResult::OK);
  });
}

// A copy into the shared folder that fails at shut-down is told, not
// swallowed: the other stations would go on with the old exceptions.
TEST(CopyDownCut, AFailedCopyOfTheExceptionsAtShutDownIsTold) {
  test::TestState t;
  Prepare(t, CopyDowns()[4]);
  std::vector<std::string> told;
  KeepEachBoxAnsweringOk(t, told);
  fs::remove(t.root() / "share" / "exceptions.tmp");
  fs::create_directories(t.root() / "share" / "exceptions.tmp");  // cannot be written
  test::EndReason([&] { ShutDown(t.s(), {}); });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("c:\\share\\exceptions.tmp was not updated"), std::string::npos) << told[0];
  EXPECT_NE(t.Read(MasterLogPath(t.s())).find("was not updated"), std::string::npos);
}

// The same copy on a disk that refuses its folder's sync: the copy stands,
// the program ends as it would, and the box before the end says so once.
TEST(CopyDownCut, AnExceptionsCopyTheDiskDidNotConfirmAtShutDownIsToldOnce) {
  test::TestState t;
  Prepare(t, CopyDowns()[4]);
  std::vector<std::string> told;
  KeepEachBoxAnsweringOk(t, told);
  fault_points::FailEvery(fault_points::Kind::FolderSync);
  const auto ended = test::EndReason([&] { ShutDown(t.s(), {}); });
  fault_points::Disarm();
  EXPECT_EQ(ended, "Close");
  EXPECT_EQ(t.Read("c:\\share\\exceptions.tmp"), t.Read("exceptions.tmp"));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("saved, but the disk did not confirm"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("c:\\share\\exceptions.tmp"), std::string::npos) << told[0];
}

}  // namespace
}  // namespace kvt
