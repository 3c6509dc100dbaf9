// kvt_kill_check [runs] [students] [operation]: each of the day's writers
// in a child process killed with SIGKILL at a random moment of its work
// (counted from a mark the child makes just before it), then the start as
// the user makes it and the step that takes the work up again; every
// student must hold what it held before or what the operation gives it,
// each entry once, and the start must get through. Operations: resort,
// entry, editor, publisher, clear, merge, stations2, stations3 (over a
// local folder), share2, share3 (over the private network share of
// tools/private-share), requests2, requests3 (change requests posted while
// the Publisher passes, over a local folder and the network share;
// requests2share, requests3share over the share alone), copydown
// (the copies the start takes from the shared folder), all (the default). Not part of CI: run it for longer by hand, e.g.
// `kvt_kill_check 2000 300 entry`. With KVT_TEST_SHARE=smb the network
// share is the SMB one of tools/private-smb. With KVT_REFUSE_RENAME_OVER set to an
// errno (13 for EACCES) every rename onto an existing name is refused, as
// some shares do. Exit status 1: an entry was lost or
// doubled or a start stuck; 2: a run without a kill did not get through;
// 3: no kill fell inside an operation's work on disk, so the runs proved
// nothing.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/fs/FaultPoints.h"
#include "tests/support/PrivateShare.h"
#include "tools/kill-check/CopyDowns.h"
#include "tools/kill-check/DayRuns.h"

int main(int argc, char** argv) {
  using namespace kvt::killcheck;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 100;
  const int students = argc > 2 ? std::atoi(argv[2]) : 100;
  const std::string only = argc > 3 ? argv[3] : "all";
  if (const char* refusal = std::getenv("KVT_REFUSE_RENAME_OVER")) kvt::fault_points::RefuseRenamingOver(std::atoi(refusal));
  std::mt19937 random(std::random_device{}());
  const auto wanted = [&](const std::string& key) { return only == "all" || only == key; };
  Tally all;
  const auto add = [&](const std::string& name, const Tally& t) {
    t.Print(name);
    all.Add(t);
  };
  if (wanted("resort")) {
    Tally t;
    if (!RunStartUpResort(runs, students, random, t)) return 2;
    add("the start-up re-sort", t);
  }
  const char* keys[] = {"entry", "editor", "publisher", "clear", "merge"};
  int k = 0;
  for (const Operation& op : DayOperations(students)) {
    if (!wanted(keys[k++])) continue;
    Tally t;
    if (!RunDayOperation(op, runs, random, t)) {
      std::printf("%s: a run without a kill did not get through\n", op.name.c_str());
      return 2;
    }
    add(op.name, t);
  }
  const std::string share = kvt::test::ShareKindName(kvt::test::ShareKindOfThisRun());
  for (const bool network : {false, true}) {
    for (const int stations : {2, 3}) {
      const std::string key = (network ? "share" : "stations") + std::to_string(stations);
      if (!wanted(key)) continue;
      Tally t;
      if (!RunStations(stations, runs, network, random, t)) return 2;
      if (t.runs > 0) add(std::to_string(stations) + (network ? " stations, " + share : std::string(" stations, one folder")), t);
    }
  }
  for (const int stations : {2, 3}) {
    const std::string key = "requests" + std::to_string(stations);
    const bool shareAlone = only == key + "share";
    if (!wanted(key) && !shareAlone) continue;
    for (const bool network : {false, true}) {
      if (shareAlone && !network) continue;
      Tally t;
      if (!RunRequestStations(stations, runs, network, random, t)) return 2;
      if (t.runs > 0)
        add(std::to_string(stations) + " stations' requests, " + (network ? share : std::string("one folder")), t);
    }
  }
  if (wanted("copydown")) {
    Tally t;
    if (!RunCopyDowns(runs, random, t)) return 2;
    add("the copies from the shared folder", t);
  }
  all.Print("all");
  if (all.lost + all.doubled + all.stuck > 0) return 1;
  return all.midWork > 0 ? 0 : 3;
}
