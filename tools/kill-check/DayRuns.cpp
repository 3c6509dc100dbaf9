#include "tools/kill-check/DayRuns.h"

#include <sys/wait.h>

#include <cstdio>
#include <optional>

#include "core/records/RecordsTogether.h"
#include "fuzz/FuzzFolder.h"
#include "tools/kill-check/KillSchool.h"

namespace kvt::killcheck {
namespace {

// The start after a kill (or none), and the step that takes the work up again.
std::optional<Census> Settle(test::TestState& t, const Operation& op) {
  if (!Start(t)) return std::nullopt;
  fuzz::QuietUser(t);
  if (op.takenUpAgain) {
    try {
      op.takenUpAgain(t);
    } catch (...) {
      return std::nullopt;
    }
  }
  return Count(t);
}

// The folder as the kill left it, before any start: neither untouched
// nor finished (or a journal waiting).
bool MidWork(test::TestState& t, const Census& before, const Census& after) {
  if (t.Exists(kRecordsJournal)) return true;
  OpenAsRunning(t);
  const Census now = Count(t);
  return now != before && now != after;
}

std::function<void()> Opening(test::TestState& t) {
  return [&t] { OpenAsRunning(t); };
}

}  // namespace

bool RunDayOperation(const Operation& op, int runs, std::mt19937& random, Tally& tally) {
  Census before, after;
  std::chrono::microseconds length{};
  {
    // The folder as the operation finds it.
    test::TestState t;
    op.setUp(t);
    OpenAsRunning(t);
    before = Count(t);
  }
  {
    test::TestState t;
    op.setUp(t);
    // Each measured run starts from the folder as set up: one run on the
    // folder another left would post the same slips twice.
    length = Length(
        [&] {
          op.setUp(t);
          OpenAsRunning(t);
        },
        [&] { op.run(t); });
    op.setUp(t);
    ::waitpid(StartMarked(Opening(t), [&] { op.run(t); }).pid, nullptr, 0);
    const std::optional<Census> settled = Settle(t, op);
    if (!settled) return false;
    after = *settled;
  }
  if (before == after) {
    std::printf("%s: the operation changed nothing\n", op.name.c_str());
    return false;
  }
  for (int run = 1; WantAnotherRun(run - 1, runs, tally); ++run) {
    test::TestState t;
    op.setUp(t);
    const bool killed = KillWithin(StartMarked(Opening(t), [&] { op.run(t); }), length, random);
    ++tally.runs;
    ++(killed ? tally.killedInside : tally.finishedFirst);
    if (killed && MidWork(t, before, after)) ++tally.midWork;
    const std::optional<Census> found = Settle(t, op);
    if (!found) {
      std::printf("%s, run %d: the start after the kill did not get through\n", op.name.c_str(), run);
      ++tally.stuck;
      continue;
    }
    const std::string wrong = OldOrNewDifference(before, after, *found);
    if (wrong.empty()) continue;
    std::printf("%s, run %d:%s\n", op.name.c_str(), run, wrong.c_str());
    ++(wrong.find("twice") != std::string::npos ? tally.doubled : tally.lost);
  }
  return true;
}

}  // namespace kvt::killcheck
