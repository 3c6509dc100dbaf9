// The start-up's work on a student file that needs it (students out of
// order, a true duplicate, and in every other run unwritten records with
// the end marker lost, which takes the rebuild), in a child process killed
// with SIGKILL at a random moment of that opening; then starts on the
// folder until it settles and checks that it holds every student as often,
// with the same history, as the starts without a kill settle on. The
// moment is drawn from the time a clean opening of the same folder takes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFileRebuild.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/HistoryTexts.h"
#include "tools/kill-check/DayRuns.h"

namespace kvt::killcheck {
namespace resort {
namespace {

using Census = std::map<std::string, std::vector<std::vector<std::string>>>;
using Clock = std::chrono::steady_clock;

std::vector<StudentRecord> School(int students, bool withHoles, std::mt19937& random) {
  std::vector<StudentRecord> records;
  for (int k = 1; k <= students; ++k) {
    const std::string n = std::to_string(10000 + k).substr(1);
    records.push_back(test::RecordBuilder()
                          .Name("Student " + n)
                          .StudentID("S" + n)
                          .ChangeMark('W')
                          .History(test::NumberedEntries(1 + k % 7, k % 50 + 1))
                          .Build());
  }
  std::shuffle(records.begin(), records.end(), random);
  records.push_back(records.front());  // a true duplicate
  if (withHoles) {
    // Records never written between students, and no end marker: the
    // opening rebuilds the file and asks for a relaunch.
    for (int k = 0; k < 3; ++k) {
      const auto at = std::uniform_int_distribution<std::size_t>(1, records.size() - 1)(random);
      records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), test::Unwritten());
    }
  } else {
    records.push_back(test::Marker());
  }
  return records;
}

// A start as the user makes it: the opening again after each relaunch.
bool Open(test::TestState& t) {
  test::DataFolder folder(t);
  folder.answers = {ui::MsgResult::No};
  for (int start = 0; start < 3; ++start) {
    if (folder.Run([&] { OpenFiles(t.s()); }).empty()) return true;
  }
  return false;
}

Census Count(test::TestState& t) {
  Census census;
  RecordFile& file = t.s().core.studentFile;
  for (std::uint32_t k = 1; k <= file.RecordCount(); ++k) {
    const StudentRecord r(file.Read(k));
    if (IsBlankRecordName(r.Name()) || r.IsEndMarker()) continue;
    census[r.NameTrimmed()].push_back(test::HistoryTexts(t.s(), r));
  }
  return census;
}

// Starts until the folder stops changing: one opening may leave work to
// the next (a duplicate the sort brought next to its twin only late), and
// a kill may have taken the first opening's place. Nothing when a start
// does not get through.
std::optional<Census> Settled(test::TestState& t) {
  std::optional<Census> last;
  for (int start = 0; start < 5; ++start) {
    if (!Open(t)) return std::nullopt;
    Census now = Count(t);
    if (last && now == *last) return now;
    last = std::move(now);
  }
  return std::nullopt;
}

// The students that are missing, doubled or changed, for the report.
std::string Difference(const Census& expected, const Census& found) {
  std::string text;
  for (const auto& [student, records] : expected) {
    const auto at = found.find(student);
    if (at == found.end()) text += " " + student + " lost;";
    else if (at->second.size() > records.size()) text += " " + student + " there " + std::to_string(at->second.size()) + " times, twice over;";
    else if (at->second.size() < records.size()) text += " " + student + " there " + std::to_string(at->second.size()) + " times, lost;";
    else if (at->second != records) text += " " + student + "'s history changed;";
  }
  for (const auto& [student, records] : found) {
    if (!expected.count(student)) text += " " + student + " appeared;";
  }
  return text;
}

// The first opening of the folder, in a child process of its own.
pid_t OpenInAChild(test::TestState& t) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    test::DataFolder folder(t);
    folder.answers = {ui::MsgResult::No};
    folder.Run([&] { OpenFiles(t.s()); });
    ::_exit(0);
  }
  return child;
}

// One run: false when the reference start itself failed.
bool RunOnce(int run, int students, std::mt19937& random, Tally& tally) {
  test::TestState t;
  test::DataFolder(t).Write(School(students, run % 2 == 0, random));
  const std::string bytes = t.Read("maindata.dat");

  // How long an opening of the folder takes in a child, and what the starts without
  // a kill settle on.
  Clock::duration took{};
  {
    test::TestState timed;
    test::DataFolder(timed).Write({});
    timed.Write("maindata.dat", bytes);
    const Clock::time_point start = Clock::now();
    ::waitpid(OpenInAChild(timed), nullptr, 0);
    took = Clock::now() - start;
  }
  std::optional<Census> expected;
  {
    test::TestState reference;
    test::DataFolder(reference).Write({});
    reference.Write("maindata.dat", bytes);
    expected = Settled(reference);
    if (!expected) return false;
  }

  const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 11 / 10 + 1;
  const auto delay = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, longest)(random));
  const pid_t child = OpenInAChild(t);
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ++tally.runs;
  if (WIFSIGNALED(status)) {
    ++tally.killedInside;
    if (t.Read("maindata.dat") != bytes || t.Exists("fixdata.tmp") || t.Exists("fixdata.dat")) ++tally.midWork;  // written to the student file or its rebuild
  } else {
    ++tally.finishedFirst;
  }

  const std::optional<Census> found = Settled(t);
  if (!found) {
    std::printf("the start-up re-sort, run %d: the starts after the kill did not get through\n", run);
    ++tally.stuck;
  } else if (*found != *expected) {
    std::printf("the start-up re-sort, run %d: the students differ after the kill:%s\n", run,
                Difference(*expected, *found).c_str());
    ++(Difference(*expected, *found).find("twice") != std::string::npos ? tally.doubled : tally.lost);
  }
  return true;
}

}  // namespace
}  // namespace resort

bool RunStartUpResort(int runs, int students, std::mt19937& random, Tally& tally) {
  for (int run = 1; WantAnotherRun(run - 1, runs, tally); ++run) {
    if (!resort::RunOnce(run, students, random, tally)) return false;
  }
  return true;
}

}  // namespace kvt::killcheck
