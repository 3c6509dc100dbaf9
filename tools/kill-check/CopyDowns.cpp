/*
 * Kills each copy from the shared folder at a random moment and checks what the live files hold.
 * Each copy is described by a CopyDown, a set of functions over a test folder, and RunOne drives
 * them all the same way. It first runs the copy without a kill to learn its length and the texts
 * before and after, then repeats it in a child process that is killed, looks at the folder, makes
 * the start and looks again. The parent sees the child's work only through the files on disk, and
 * the results are gathered in a Tally.
 */
#include "tools/kill-check/CopyDowns.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/settings/SITEdata.h"
#include "core/settings/SettingsDefaults.h"
#include "fuzz/FuzzFolder.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/TextFile.h"
#include "sharing/copy/DataCopy.h"
#include "sharing/housework/SharedOptions.h"
#include "startup/TimeAndLocationStep.h"
#include "tests/support/SharingStations.h"
#include "tools/kill-check/KillSchool.h"

namespace kvt::killcheck {
namespace {

constexpr const char* kShare = "c:\\share\\";

// setUp is called several times on one folder while the copy is timed, so it must put back the
// state before the copy and not only add files. look must give different texts before and after,
// or RunOne gives the copy up.
struct CopyDown {
  std::string name;
  std::function<void(test::TestState&)> setUp;  // the data folder and the shared folder
  std::function<void(test::TestState&)> run;    // the copy
  // The live files as a reader finds them, in one text; "" for a file not there.
  std::function<std::string(test::TestState&)> look;
  // The start after a kill: false when it did not get through.
  std::function<bool(test::TestState&)> start;
  // The live files stay old or new between the copy's steps, not only once
  // the start has settled the folder (the copy engine moves a set).
  bool wholeAtEveryStep = true;
};

std::string Bytes(test::TestState& t, const std::string& path) { return t.Exists(path) ? t.Read(path) : ""; }

void Station(test::TestState& t) {
  std::filesystem::create_directories(t.root() / "share");
  t.s().core.dj = "BC";
  t.s().core.sharing.HostName = "BACK-PC";
  t.s().core.sharing.SetSharedFolder(kShare);
  fuzz::QuietUser(t);
}

std::vector<std::string> SiteWithCodes() {
  std::vector<std::string> lines = DefaultSiteLines("716");
  const std::vector<std::string> codes{"A1 Tardy",   "B2 Gum",   "C3 Talking", "D4 Running",
                                       "E5 Phone",   "F6 Hat",   "G7 Fighting"};
  lines.insert(lines.begin() + 13, codes.begin(), codes.end());
  return lines;
}

// Both an end of the program and any exception count as not getting through, so a bad start is
// tallied and the remaining runs go on.
bool Survives(const std::function<void()>& step) {
  try {
    return !test::EndReason(step).has_value();
  } catch (...) {
    return false;
  }
}

CopyDown SiteFile() {
  CopyDown c;
  c.name = "site.dat taken from the share";
  c.setUp = [](test::TestState& t) {
    Station(t);
    WriteLines(t.s().fs, std::string(kShare) + "site.dat", SiteWithCodes());
    if (t.Exists("site.dat")) t.s().fs.Kill("site.dat");
  };
  c.run = [](test::TestState& t) { SITEdata(t.s()); };
  c.look = [](test::TestState& t) { return Bytes(t, "site.dat"); };
  c.start = [](test::TestState& t) {
    // Getting through is not enough here: a start that ends with any other number of codes is
    // counted as stuck.
    return Survives([&] { SITEdata(t.s()); }) && t.s().core.site.InfractionCodes.size() == 8;
  };
  return c;
}

CopyDown SchoolYearStart() {
  CopyDown c;
  c.name = "NZ.dat taken from the share";
  c.setUp = [](test::TestState& t) {
    Station(t);
    t.Write("NZ.dat", "8/8/2021\r\n");
    t.Write(std::string(kShare) + "NZ.dat", "8/2/2021\r\n");
  };
  c.run = [](test::TestState& t) { TakeSchoolYearStart(t.s()); };
  c.look = [](test::TestState& t) { return Bytes(t, "NZ.dat"); };
  c.start = [](test::TestState& t) { return Survives([&] { TakeSchoolYearStart(t.s()); }); };
  return c;
}

CopyDown TimeAndLocationLists() {
  CopyDown c;
  c.name = "the time-and-location lists";
  c.setUp = [](test::TestState& t) {
    Station(t);
    // An earlier run on this folder leaves the new year's lists behind; with them still there, the
    // next copy would have nothing to make.
    std::filesystem::remove_all(t.root() / "share" / "TnLkvt21");
    std::string times, places;
    for (int k = 0; k < 400; ++k) times += std::to_string(7 + k % 9) + ":" + std::to_string(10 + k % 50) + " AM\r\n";
    for (int k = 0; k < 400; ++k) places += "Room " + std::to_string(100 + k) + "\r\n";
    MakeFolderUnlessThere(t.s().fs, std::string(kShare) + "TnLkvt20");
    t.Write(std::string(kShare) + "TnLkvt20\\TnL-Times.txt", times);
    t.Write(std::string(kShare) + "TnLkvt20\\TnL-Locations.txt", places);
  };
  c.run = [](test::TestState& t) { TimeAndLocation(t.s()); };
  c.look = [](test::TestState& t) {
    const std::string folder = std::string(kShare) + "TnLkvt21";
    // No folder gives "", but an empty one gives "folder||". A folder with only the times in it
    // therefore matches neither the text before nor the one after, and counts as lost.
    if (!t.s().fs.FolderExists(folder)) return std::string();
    return "folder|" + Bytes(t, folder + "\\TnL-Times.txt") + "|" + Bytes(t, folder + "\\TnL-Locations.txt");
  };
  c.start = [](test::TestState& t) { return Survives([&] { TimeAndLocation(t.s()); }); };
  return c;
}

// Which set the data folder holds: the extension file's tag and the names
// of its students, each once; a start may sort the file, so not its bytes.
std::string Holding(test::TestState& t) {
  const std::string extend = Bytes(t, "extend.dat");
  std::string text = extend.size() >= ExtensionRecord::kLength + 2 ? extend.substr(ExtensionRecord::kLength, 2) : "?";
  const std::string bytes = Bytes(t, "maindata.dat");
  // Only whole records are read; a last one cut short is left out, so its name is missing from the
  // text and the sets still compare as different.
  for (std::size_t at = 0; at + StudentRecord::kLength <= bytes.size(); at += StudentRecord::kLength) {
    const StudentRecord r(std::string_view(bytes).substr(at, StudentRecord::kLength));
    if (!r.IsEndMarker()) text += "|" + r.NameTrimmed();
  }
  return text + "|" + Bytes(t, "kvt.dat");
}

std::vector<StudentRecord> Students(int count, const std::string& day) {
  std::vector<StudentRecord> students;
  for (int k = 1; k <= count; ++k) students.push_back(test::SampleStudent(StudentName(k), StudentId(k), day));
  return students;
}

CopyDown StudentFileCopy() {
  CopyDown c;
  c.name = "the student file's copy engine";
  c.setUp = [](test::TestState& t) {
    Station(t);
    const std::string share = (t.root() / "share").string() + "\\";
    {
      // The other station fills the share with 300 students through the same copy engine, and is
      // gone before this station gets its own 120. It has its own drive c:, so it is given the
      // share by its real path.
      test::Station front("FRONT-PC");
      front.Join(share, true);
      test::WriteDataSet(front.t, Students(300, "BA"), "F1");
      RunDataCopy(front.s(), front.DataFolder(), share);
    }
    test::WriteDataSet(t, Students(120, "AZ"), "B0");
    t.Write("sharing.txt", "Subscribe," + std::string(kShare) + "\r\n");
  };
  const auto download = [](test::TestState& t) {
    CopyView view;
    // The copy's pauses move the test clock on instead of waiting.
    view.pause = [&t] { t.clock().Advance(1); };
    RunDataCopy(t.s(), kShare, t.s().fs.CurDir(), view);
  };
  c.run = download;
  c.look = Holding;
  c.start = [download](test::TestState& t) {
    if (!Start(t)) return false;
    // The copy is about to put other files under these names, so the files are closed first.
    t.s().core.studentFile.Close();
    t.s().core.extendFile.Close();
    return Survives([&] { download(t); });
  };
  // A kill may leave a mix of both sets here; only the look after the start must match the whole
  // copy.
  c.wholeAtEveryStep = false;
  return c;
}

// Work the kill left on disk: a work file or folder of a copy, a journal.
bool WorkLeft(test::TestState& t) {
  // Only the top level of the two folders is searched, but folders count by their names as well as
  // files.
  for (const std::filesystem::path& folder : {t.DataFolder(), t.root() / "share"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      for (const char* work : {".cpy", ".tmp", ".wrk", ".new", ".redo", ".aside"}) {
        const std::string ending(work);
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) return true;
      }
    }
  }
  return false;
}

bool RunOne(const CopyDown& op, int runs, std::mt19937& random, Tally& tally) {
  std::string before, after;
  std::chrono::microseconds length{};
  {
    test::TestState t;
    op.setUp(t);
    before = op.look(t);
    // Timing runs the copy on this folder, so it is set up once more before the run that gives the
    // text after.
    length = Length([&] { op.setUp(t); }, [&] { op.run(t); });
    op.setUp(t);
    op.run(t);
    if (!op.start(t)) {
      std::printf("%s: a run without a kill did not get through\n", op.name.c_str());
      return false;
    }
    after = op.look(t);
  }
  if (before == after) {
    std::printf("%s: the copy changed nothing\n", op.name.c_str());
    return false;
  }
  // The copy has its own tally because WantAnotherRun decides by it; runs of the copies before
  // must not count towards this one.
  Tally t1;
  for (int run = 1; WantAnotherRun(run - 1, runs, t1); ++run) {
    test::TestState t;
    op.setUp(t);
    const bool killed = KillWithin(StartMarked([] {}, [&] { op.run(t); }), length, random);
    ++t1.runs;
    ++(killed ? t1.killedInside : t1.finishedFirst);
    // What the killed child changed, as the next process would see it.
    ForgetFolderListings();
    const std::string cut = op.look(t);
    if (killed && (WorkLeft(t) || (cut != before && cut != after))) ++t1.midWork;
    // For NZ.dat the text is "8/8/2021" before and "8/2/2021" after, so a file holding just "8/2/"
    // is lost at this point, even if the start then repairs it.
    if (op.wholeAtEveryStep && cut != before && cut != after) {
      std::printf("%s, run %d: a live file neither old nor new after the kill (%zu bytes)\n", op.name.c_str(), run, cut.size());
      ++t1.lost;
    }
    if (!op.start(t)) {
      std::printf("%s, run %d: the start after the kill did not get through\n", op.name.c_str(), run);
      ++t1.stuck;
      // After a start that did not get through the folder is not compared, so the run counts as
      // stuck and not also as lost by the last check.
      continue;
    }
    if (op.look(t) != after) {
      std::printf("%s, run %d: the start did not leave the whole copy\n", op.name.c_str(), run);
      ++t1.lost;
    }
  }
  t1.Print(op.name);
  tally.Add(t1);
  return true;
}

}  // namespace

bool RunCopyDowns(int runs, std::mt19937& random, Tally& tally) {
  for (const CopyDown& op : {SiteFile(), SchoolYearStart(), TimeAndLocationLists(), StudentFileCopy()}) {
    // Losses and stuck starts only go into the tally; the copies that follow are given up only
    // when one fails or changes nothing without a kill.
    if (!RunOne(op, runs, random, tally)) return false;
  }
  return true;
}

}  // namespace kvt::killcheck
