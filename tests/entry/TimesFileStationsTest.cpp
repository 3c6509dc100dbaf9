// A student's time-and-location file in the shared folder, rewritten by
// two stations posting for the student at the same moment, over a local
// folder and over the network share; cut at each write, sync, rename and
// removal, the next station's line still goes in beside every line before.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/calendar/SchoolYear.h"
#include "entry/posting/PostingFiles.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FileError.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/TextFile.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

namespace stdfs = std::filesystem;

// Eight characters, as an entry is: the station's letter and a count.
std::string EntryOf(char station, int n) {
  std::string digits = std::to_string(n);
  return std::string(1, station) + std::string(7 - digits.size(), '0') + digits;
}

std::string LineOf(char station, int n) { return EntryOf(station, n) + "\t8:0" + std::to_string(n % 10) + "\tHall"; }

const StudentRecord& Ann() {
  static const StudentRecord ann = SampleStudent("Able Ann", "1001", "BC");
  return ann;
}

void Post(ProgramState& s, char station, int n) {
  HandleTnL(s, Ann(), EntryOf(station, n), "8:0" + std::to_string(n % 10), "Hall");
}

// Looks at a held lock without sleeping; the counts say when it is broken.
void LookWithoutSleeping(ProgramState& s, int staleLooks, int mostLooks) {
  s.core.sharedLockWait.staleLooks = staleLooks;
  s.core.sharedLockWait.mostLooks = mostLooks;
  s.core.sharedLockWait.sleep = [](std::chrono::milliseconds) {};
}

struct TwoStations {
  explicit TwoStations(SharedFolder f) : share(std::move(f)) {
    front.s().core.sharing.SetSharedFolder(share.front);
    back.s().core.sharing.SetSharedFolder(share.back);
  }
  stdfs::path Folder() { return share.server / ("TnL" + YearFolderName(front.s())); }
  stdfs::path File() { return Folder() / "1001.txt"; }
  std::vector<std::string> Lines() {
    std::string bytes;
    if (stdfs::exists(File())) bytes = ReadNative(File());
    return SplitLines(bytes);
  }
  static std::string ReadNative(const stdfs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  SharedFolder share;
  Station front{"FRONT-PC"}, back{"BACK-PC"};
};

// Each station posts `count` lines in child processes started together;
// true when both ended without an error.
bool PostAtOnce(TwoStations& st, int count) {
  int go[2];
  if (::pipe(go) != 0) return false;
  pid_t children[2];
  const std::pair<Station*, char> stations[] = {{&st.front, 'F'}, {&st.back, 'B'}};
  for (int k = 0; k < 2; ++k) {
    children[k] = ::fork();
    if (children[k] != 0) continue;
    ::close(go[1]);
    char c;
    static_cast<void>(::read(go[0], &c, 1));  // returns when the parent closes its end
    int failed = 0;
    try {
      for (int n = 1; n <= count; ++n) Post(stations[k].first->s(), stations[k].second, n);
    } catch (...) {
      failed = 1;
    }
    ::_exit(failed);
  }
  ::close(go[0]);
  ::close(go[1]);
  bool ok = true;
  for (const pid_t child : children) {
    int status = 0;
    ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  return ok;
}

// Every line of both stations once, each station's newest first.
void ExpectEveryLineOnce(TwoStations& st, int count) {
  const std::vector<std::string> lines = st.Lines();
  for (const char station : {'F', 'B'}) {
    std::vector<std::string> own;
    for (const std::string& line : lines) {
      if (line[0] == station) own.push_back(line);
    }
    std::vector<std::string> expected;
    for (int n = count; n >= 1; --n) expected.push_back(LineOf(station, n));
    EXPECT_EQ(own, expected) << "station " << station;
  }
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(2 * count));
  for (const auto& entry : stdfs::directory_iterator(st.Folder())) {
    EXPECT_EQ(entry.path().filename(), "1001.txt") << "left behind";
  }
}

void TwoStationsPostingAtOnce(SharedFolder share) {
  TwoStations st(std::move(share));
  // A lock is never taken for stale here: a holder slowed down by a busy
  // machine must not change the outcome.
  for (Station* station : {&st.front, &st.back}) LookWithoutSleeping(station->s(), 1 << 30, 1 << 30);
  constexpr int kCount = 40;
  ASSERT_TRUE(PostAtOnce(st, kCount));
  ExpectEveryLineOnce(st, kCount);
}

TEST(TimesFileStations, TwoStationsPostingForOneStudentAtOnceKeepEveryLine) {
  TwoStationsPostingAtOnce(SharedFolder::Local());
}

TEST(TimesFileStations, TwoStationsOnTheNetworkSharePostingAtOnceKeepEveryLine) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  TwoStationsPostingAtOnce(SharedFolder::OnShare(folder));
}

// Cut at point n, the file holds the old lines or the new with them (on a
// share refusing rename-over the old ones may wait aside); the other
// station's next line and then the cut station's go in front of all of
// them, the cut one at most once, and nothing is left beside the file.
void CutTimesWrites(Cut cut, int refusal) {
  const RenamesOver renames(refusal);
  const std::vector<std::string> old{LineOf('B', 1)}, cutNew{LineOf('F', 1), LineOf('B', 1)};
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    TwoStations st(SharedFolder::Local());
    LookWithoutSleeping(st.back.s(), 3, 50);
    Post(st.back.s(), 'B', 1);
    reached = CutAt(cut, n, [&] { Post(st.front.s(), 'F', 1); });
    const std::string what = CutText(cut, n) + (refusal ? " refusing rename-over" : "");
    const stdfs::path aside = st.File().string() + kAsideSuffix;
    const std::vector<std::string> now = stdfs::exists(st.File()) ? st.Lines() : SplitLines(TwoStations::ReadNative(aside));
    EXPECT_TRUE(now == old || now == cutNew) << what;
    if (!reached) {
      EXPECT_EQ(now, cutNew) << what;
    }
    Post(st.back.s(), 'B', 2);
    // The cut station's next line takes up what its own cut left.
    LookWithoutSleeping(st.front.s(), 3, 50);
    Post(st.front.s(), 'F', 2);
    std::vector<std::string> expected{LineOf('F', 2), LineOf('B', 2)};
    if (now == cutNew) expected.push_back(LineOf('F', 1));
    expected.push_back(LineOf('B', 1));
    EXPECT_EQ(st.Lines(), expected) << what;
    for (const auto& entry : stdfs::directory_iterator(st.Folder())) {
      EXPECT_EQ(entry.path().filename(), "1001.txt") << what << ": left behind";
    }
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(TimesFileStations, ATimesWriteFailingAnywhereLeavesTheOldLinesOrTheNew) { CutTimesWrites(Cut::Fails, 0); }
TEST(TimesFileStations, ATimesWriteEndingAnywhereLeavesTheOldLinesOrTheNew) { CutTimesWrites(Cut::Ends, 0); }
TEST(TimesFileStations, OnAShareRefusingRenameOverATimesWriteCutAnywhereLeavesTheOldLinesOrTheNew) {
  CutTimesWrites(Cut::Fails, EPERM);
  CutTimesWrites(Cut::Ends, EACCES);
}

TEST(TimesFileStations, ALockLeftByAStationCutShortIsBrokenAfterItsLooks) {
  TwoStations st(SharedFolder::Local());
  int sleeps = 0;
  ProgramState& s = st.front.s();
  LookWithoutSleeping(s, 4, 50);
  s.core.sharedLockWait.sleep = [&](std::chrono::milliseconds) { ++sleeps; };
  stdfs::create_directories(st.Folder());
  {
    std::ofstream(st.File().string() + kLockSuffix, std::ios::binary) << "BACK-PC-77-1\r\n";
  }
  Post(s, 'F', 1);
  EXPECT_EQ(st.Lines(), std::vector<std::string>{LineOf('F', 1)});
  EXPECT_EQ(sleeps, 3) << "broken at the fourth look at one token";
  EXPECT_FALSE(stdfs::exists(st.File().string() + kLockSuffix));
}

TEST(TimesFileStations, ALockPassedOnBetweenOtherStationsIsNeverBrokenAndTheWriteIsReported) {
  TwoStations st(SharedFolder::Local());
  ProgramState& s = st.front.s();
  LookWithoutSleeping(s, 3, 12);
  const std::string lock = st.File().string() + kLockSuffix;
  int turn = 0;
  // Between each two looks another station has the lock.
  s.core.sharedLockWait.sleep = [&](std::chrono::milliseconds) {
    std::ofstream(lock, std::ios::binary | std::ios::trunc) << "OTHER-" << ++turn << "\r\n";
  };
  stdfs::create_directories(st.Folder());
  { std::ofstream(st.File(), std::ios::binary) << LineOf('B', 1) << "\r\n"; }
  std::ofstream(lock, std::ios::binary) << "OTHER-0\r\n";
  int number = 0;
  try {
    Post(s, 'F', 1);
  } catch (const FileError& e) {
    number = e.Number();
    EXPECT_EQ(e.Path(), s.core.sharing.SharedFolder() + TnLFolderName(s) + "1001.txt");
  }
  EXPECT_EQ(number, ErrPathFileAccess);
  EXPECT_EQ(st.Lines(), std::vector<std::string>{LineOf('B', 1)});
  EXPECT_EQ(TwoStations::ReadNative(lock), "OTHER-" + std::to_string(turn) + "\r\n") << "the holder's lock stays";
}

}  // namespace
}  // namespace kvt::test
