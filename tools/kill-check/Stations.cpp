// Stations over one shared folder at the same moment (a local folder, or
// the private network share with the stations on its two mounts): Editors press Done
// on slips of their own students (an export each) while the Publisher
// loads and posts what is offered; one of them is killed at a random
// moment. Then the killed station starts again, and the Publisher's
// start and next openings post what is left: every slip an Editor
// finished is posted once, the killed Editor's once or not at all, and
// every entry on file before is there once.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "core/records/RecordsTogether.h"
#include "entry/batch/CompleteBatch.h"
#include "fuzz/FuzzFolder.h"
#include "tests/support/PrivateShare.h"
#include "tests/support/TempFolder.h"
#include "tools/kill-check/DayRuns.h"
#include "tools/kill-check/KillSchool.h"
#include "tools/kill-check/StationRuns.h"

namespace kvt::killcheck {
namespace {

constexpr int kSlipsAnEditor = 6, kStudents = 60;

// Editor e's students: 1 + e, 4 + e, ... so no two Editors share one.
int StudentOf(int editor, int batch) { return 1 + editor + 3 * batch; }
EntryRows EditorSlips(int editor, int batch) {
  const int k = StudentOf(editor, batch);
  return {{"09-14", "[" + StudentId(k) + "] " + StudentName(k), "smit", "B", "text B", "", "", ""}, EntryRow{}};
}

// What each station does: an Editor presses Done once a slip; the
// Publisher opens the entry window and posts what it finds, again and
// again for as long as the Editors take.
void Work(Station& st, int editor, std::chrono::microseconds length) {
  ProgramState& s = st.t->s();
  if (editor == 0) {
    const auto end = std::chrono::steady_clock::now() + length + length / 5;
    do {
      LoadAndPostOffered(s);
    } while (std::chrono::steady_clock::now() < end);
    return;
  }
  const auto tell = [&st](const char* what, const FileError& e) {
    Told(st, std::string(what) + ": " + e.what() + " (" + std::to_string(e.Number()) + ", " + e.Path() + ", " +
                 FileOpText(e.Operation()) + ")");
  };
  for (int batch = 0; batch < kSlipsAnEditor; ++batch) {
    DoneResult done;
    try {
      done = CompleteBatch(s, EditorSlips(editor, batch), "09-15", false, {});
    } catch (const FileError& e) {
      // "Not posted": the window keeps the grid and the user presses Done
      // once more, which the next Export's own steps must make good. A
      // second failure ends the station's work.
      tell("an export failed and is pressed again", e);
      done = CompleteBatch(s, EditorSlips(editor, batch), "09-15", false, {});
    }
    // The user is told; the lines wait in the work file for the next export.
    if (done.exportNotOffered) tell("an export was not handed over", *done.exportNotOffered);
  }
}

// A batch the kill left between two steps: claimed and not posted, an
// Editor's work file not yet offered, or records half moved.
bool InFlight(const std::filesystem::path& shareRoot, test::TestState& victim) {
  if (victim.Exists(kRecordsJournal)) return true;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(shareRoot / "Alt", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".del") || name.ends_with(".wrk")) return true;
  }
  return false;
}

// The shared folder of one run: a local folder, or a fresh folder of the
// network share with the stations on its two mounts by turns.
// The stations' folder, with the Alt folder the Editors' exports go to.
SharedFolder StationsFolder(test::PrivateShare* network) {
  SharedFolder folder = NewSharedFolder(network);
  std::filesystem::create_directories(folder.server / "Alt");
  return folder;
}

bool OneRun(int stations, std::mt19937& random, Tally& tally, const Census& before, std::chrono::microseconds length,
            test::PrivateShare* network) {
  const SharedFolder folder = StationsFolder(network);
  const std::filesystem::path& shareRoot = folder.server;
  std::vector<Station> all;
  all.push_back({"pub", "FRONT", "publish", std::make_unique<test::TestState>()});
  for (int e = 1; e < stations; ++e) all.push_back({"ed" + std::to_string(e), "DESK" + std::to_string(e), "Edit", std::make_unique<test::TestState>()});
  for (Station& st : all) WriteSchool(*st.t, {kStudents, false});

  const KilledRun run = RunKillingOne(all, folder, length, random,
                                     [length](Station& st, int i) { Work(st, i, length); });
  const std::size_t victim = run.victim;
  const bool killed = run.killed;
  ++tally.runs;
  ++(killed ? tally.killedInside : tally.finishedFirst);
  tally.told += CountTold(all);
  if (killed && InFlight(shareRoot, *all[victim].t)) ++tally.midWork;

  // The killed station starts again; an Editor's unfinished Done is not
  // pressed again (its slips stay in its grid or its own batch file).
  Station& pub = all[0];
  bool through = true;
  for (std::size_t i = 0; i < all.size() && through; ++i) {
    if (i != victim && i != 0) continue;
    through = Start(*all[i].t);
  }
  std::string problem;
  // A mount shows another station's new file only once its cached listing
  // lapses (a second): the Publisher's next openings come later than that
  // in a school, so they do here too.
  if (network) std::this_thread::sleep_for(std::chrono::seconds(2));
  if (through) {
    fuzz::QuietUser(*pub.t);
    Join(pub, folder.For(0));
    try {
      for (int opening = 0; opening < 3; ++opening) LoadAndPostOffered(pub.t->s());
    } catch (const std::exception& e) {
      problem = std::string(" the Publisher's next opening ended: ") + e.what() + ";";
      through = false;
    }
  }
  // What the shared folder holds, for the report.
  std::string left;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(shareRoot / "Alt", ec))
    left += " " + entry.path().filename().string();
  std::filesystem::remove_all(shareRoot, ec);
  if (!through) {
    std::printf("%d stations: a start after the kill did not get through;%s\n", stations, problem.c_str());
    ++tally.stuck;
    return true;
  }
  const Census found = Count(*pub.t);
  std::string wrong;
  for (const auto& [student, entries] : before) {
    const auto at = found.find(student);
    if (at == found.end()) {
      wrong += " " + student + " lost;";
      continue;
    }
    for (const std::string& e : entries)
      if (!e.starts_with("#") && at->second.count(e) < entries.count(e)) wrong += " " + student + " lost " + e + ";";
  }
  for (std::size_t e = 1; e < all.size(); ++e) {
    for (int batch = 0; batch < kSlipsAnEditor; ++batch) {
      const int k = StudentOf(static_cast<int>(e), batch);
      const std::string student = StudentName(k) + "/" + StudentId(k);
      if (!found.count(student) || !before.count(student)) continue;  // told above
      const std::size_t added = found.at(student).size() - before.at(student).size();
      if (added > 1) wrong += " " + student + "'s slip posted twice;";
      if (added == 0 && e != victim) wrong += " " + student + "'s finished slip lost;";
    }
  }
  if (wrong.empty()) return true;
  std::printf("%d stations, %s killed:%s the shared folder holds:%s\n", stations, all[victim].user.c_str(), wrong.c_str(),
              left.empty() ? " nothing" : left.c_str());
  ++(wrong.find("twice") != std::string::npos ? tally.doubled : tally.lost);
  return true;
}

}  // namespace

bool RunStations(int stations, int runs, bool overNetworkShare, std::mt19937& random, Tally& tally) {
  test::PrivateShare* network = nullptr;
  if (!NetworkShareIfAsked(overNetworkShare, std::to_string(stations) + " stations", network)) return true;
  const std::optional<Census> started = CensusOfAStartedSchool(kStudents);
  if (!started) return false;
  const Census& before = *started;
  // The kill falls within the time an Editor's slips take alone, on the
  // folder the runs use: over the share they take several times longer.
  std::chrono::microseconds length{};
  {
    const SharedFolder folder = StationsFolder(network);
    Station st{"ed1", "DESK1", "Edit", std::make_unique<test::TestState>()};
    WriteSchool(*st.t, {kStudents, false});
    length = Length(
        [&] {
          OpenAsRunning(*st.t);
          fuzz::QuietUser(*st.t);
          Join(st, folder.For(1));
        },
        [&] { Work(st, 1, {}); });
    std::error_code ec;
    std::filesystem::remove_all(folder.server, ec);
  }
  for (int run = 1; WantAnotherRun(run - 1, runs, tally); ++run)
    if (!OneRun(stations, random, tally, before, length, network)) return false;
  return true;
}

}  // namespace kvt::killcheck
