#pragma once
// The sweep the crash-safety tests share: a writer run on a fresh folder
// and cut at fault point 1, 2, ... (ended as a kill would end it, then
// failed) until it finishes before the point, the program started again
// after each cut, and what it left looked at by the test's own check.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "core/calendar/DayCode.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {

// The data files opened as the running program has them, then the work.
inline void OpenAndRun(TestState& t, const std::function<void(ProgramState&)>& work) {
  DataFolder folder(t);
  t.OpenDataFiles();
  CountStudents(t.s());
  TODAY(t.s());
  work(t.s());
}

// The next start on the folder t left, its one question answered No.
inline void StartAgain(TestState& t) {
  t.s().core.studentFile.Close();
  t.s().core.extendFile.Close();
  DataFolder folder(t);
  folder.answers = {ui::MsgResult::No};
  EXPECT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "") << "the start did not reach its end";
}

// Where a sweep cut the writer, and whether the point was reached at all.
struct CutPoint {
  Cut cut;
  std::uint64_t n;
  bool reached;
  std::string Where() const { return CutText(cut, n); }
};

using FolderStep = std::function<void(TestState&)>;

// The folder as a restart finds it without the writer, and after it whole.
template <typename Folder>
std::pair<Folder, Folder> OldAndNewFolder(const FolderStep& prepare, const FolderStep& write,
                                          const std::function<Folder(TestState&)>& restarted) {
  std::pair<Folder, Folder> states;
  {
    TestState t;
    prepare(t);
    states.first = restarted(t);
  }
  {
    TestState t;
    prepare(t);
    write(t);
    states.second = restarted(t);
  }
  return states;
}

// Every cut of write, ended first, then failed; check restarts and looks.
// Stops at the first failed expectation; gives how many points were reached.
inline std::uint64_t SweepEveryCut(const FolderStep& prepare, const FolderStep& write,
                                   const std::function<void(TestState&, const CutPoint&)>& check) {
  std::uint64_t points = 0;
  for (const Cut cut : {Cut::Ends, Cut::Fails}) {
    bool reached = true;
    for (std::uint64_t n = 1; reached; ++n) {
      TestState t;
      prepare(t);
      reached = CutAt(cut, n, [&] { write(t); });
      points += reached ? 1 : 0;
      check(t, CutPoint{cut, n, reached});
      if (::testing::Test::HasFailure()) return points;
    }
  }
  return points;
}

template <typename Folder>
using FolderCheck = std::function<void(const Folder& before, const Folder& after, const Folder& now, const CutPoint& at)>;

// One writer swept: whole, it must change the folder (checkNew may ask
// more of what it leaves), it must pass at least leastPoints, and every
// cut's folder must pass check against the folder before and after it.
template <typename Folder>
void SweepWriter(const FolderStep& prepare, const FolderStep& write, const std::function<Folder(TestState&)>& restarted,
                 std::uint64_t leastPoints, const FolderCheck<Folder>& check,
                 const std::function<void(const Folder& after)>& checkNew = nullptr) {
  Folder before, after;
  std::tie(before, after) = OldAndNewFolder<Folder>(prepare, write, restarted);
  ASSERT_NE(before, after) << "the writer changed nothing";
  if (checkNew) checkNew(after);
  if (::testing::Test::HasFailure()) return;
  const std::uint64_t points = SweepEveryCut(prepare, write, [&](TestState& t, const CutPoint& at) {
    check(before, after, restarted(t), at);
  });
  if (::testing::Test::HasFailure()) return;
  EXPECT_GE(points, leastPoints) << "the writer wrote almost nothing";
}

}  // namespace kvt::test
