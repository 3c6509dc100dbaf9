// The host name: where it comes from at each start, the names that may not
// become part of a file name, the native system report that the next
// start finds it in, and the data-folder listing with its probe line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/Shell.h"
#include "startup/diagnostics/HostName.h"
#include "startup/diagnostics/SystemInfo.h"
#include "startup/diagnostics/WorkingDirList.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

// Checks the diagnostic files a start leaves for the next one: the host name, the system report
// and the folder listing. FindHostName takes the first usable source and keeps a name taken from
// the report in hostName.txt; CollectSystemInfo writes a report under a temporary name, which has
// to be renamed before FindHostName can read it. The table covers the order of the sources and the
// refused names. The last test cuts each writer at successive points and looks for torn files.
TEST(HostName, ComesFromTheKeptFileThenTheSystemReportThenTheSystemThenIsUnknown) {
  struct Case {
    const char* name;
    const char* hostFile;    // nullptr: none
    const char* systemInfo;  // nullptr: none
    const char* system;      // the system's own name
    std::string host;
    std::vector<std::string> keptAfter;  // hostName.txt afterwards, {} none
    bool tracedMissing;
  };
  // The system's own name is asked for only when there is no report, and is cut at the first dot:
  // sys.school.example gives sys. It is not written to hostName.txt. A report without the host
  // line leaves the name empty, and one with a path in it gives Unknown. An unusable kept file is
  // passed over, and the report's GOOD1 replaces it.
  const std::vector<Case> cases = {
      {"kept file", "PC7\r\n", "Host Name:    OTHER\r\n", "SYS", "PC7", {"PC7"}, false},
      {"kept file, no report", "PC7\r\n", nullptr, "SYS", "PC7", {"PC7"}, false},
      {"system report", nullptr, "OS Name:   X\r\nhost name:      Office-2\r\n", "SYS", "Office-2", {"Office-2"},
       false},
      {"no report: the system's name", nullptr, nullptr, "sys.school.example", "sys", {}, true},
      {"no source", nullptr, nullptr, "", "Unknown", {}, true},
      {"no report, a path for the system's name", nullptr, nullptr, "a\\b", "Unknown", {}, true},
      {"report without the line", nullptr, "OS Name:   X\r\n", "SYS", "", {}, false},
      {"path in the report", nullptr, "Host Name: ..\\..\\evil\r\n", "SYS", "Unknown", {}, false},
      {"bad kept file", "a/b\r\n", "Host Name: GOOD1\r\n", "SYS", "GOOD1", {"GOOD1"}, false},
  };
  for (const Case& c : cases) {
    test::TestState t;
    dynamic_cast<RecordingShell&>(*t.s().shell).hostName = c.system;
    t.s().startup.StartUpLogOn = true;
    // Written as hostname.txt and read back as hostName.txt, so the test also relies on file names
    // matching regardless of case.
    if (c.hostFile) t.Write("hostname.txt", c.hostFile);
    if (c.systemInfo) t.Write("SystemInfo.txt", c.systemInfo);
    FindHostName(t.s());
    EXPECT_EQ(t.s().core.sharing.HostName, c.host) << c.name;
    EXPECT_EQ(t.LinesIfAny("hostName.txt"), c.keptAfter) << c.name;
    const std::vector<std::string> trace = t.LinesIfAny(t.s().BasePath() + "StartUp.log");
    // Compares the whole trace with this single line, so a case that expects it allows no other
    // line beside it.
    EXPECT_EQ(trace == std::vector<std::string>{"SystemInfo.txt file does not exist after calling Shell info.bat"},
              c.tracedMissing)
        << c.name;
  }
}

TEST(HostName, OnceFoundItStaysForTheRun) {
  test::TestState t;
  t.s().core.sharing.HostName = "FIRST";
  // A usable name in the file must not displace the one already set, or files named after the host
  // could change names during a run.
  t.Write("hostName.txt", "SECOND\r\n");
  FindHostName(t.s());
  EXPECT_EQ(t.s().core.sharing.HostName, "FIRST");
}

TEST(SystemInfo, TheReportHoldsTheShortHostNameThatTheNextStartReads) {
  SystemFacts facts;
  facts.hostName = "office-pc.school.example";
  facts.osName = "Linux";
  facts.osRelease = "6.1.0";
  facts.machine = "x86_64";
  // Three lines carry a form of the system's name or version. The report is expected to take the
  // PRETTY_NAME one, without its quotes.
  facts.osReleaseLines = {"NAME=\"Some OS\"", "PRETTY_NAME=\"Some OS 12 (blue)\"", "VERSION=\"12 (blue)\""};
  const std::vector<std::string> lines = SystemInfoLines(facts);
  // Reads the name back with the function for the report's host line, so the writer and the reader
  // of the report are checked against each other. The domain is dropped, leaving office-pc.
  EXPECT_EQ(HostNameInSystemInfo(lines), std::optional<std::string>("office-pc"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "OS Name:                   Some OS 12 (blue)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "System Type:               x86_64"), lines.end());

  // Collected, then renamed into place at the end of the start (as the
  // trace's system section does), the next start's host name comes from it.
  test::TestState t;
  dynamic_cast<RecordingShell&>(*t.s().shell).hostName = "desk-3";
  CollectSystemInfo(t.s());
  ASSERT_TRUE(t.Exists("SystemInfo.tmp"));
  t.s().fs.Rename("SystemInfo.tmp", "SystemInfo.txt");
  FindHostName(t.s());
  EXPECT_EQ(t.s().core.sharing.HostName, "desk-3");
}

TEST(WorkingDirList, ListsTheDataFolderAsDirDoesAndTracesTheProbe) {
  // Chosen for the edges of the 12-hour clock: 13:07 becomes 01:07 PM and 0:30 becomes 12:30 AM.
  // The total adds the two files, 1,234 + 1,234,567 = 1,235,801, and the directory is counted on
  // its own line.
  std::vector<DirListingEntry> entries = {{"TnLkvt21", true, 0, {2021, 9, 1, 8, 5, 0}},
                                      {"kvt.dat", false, 1234, {2021, 9, 15, 13, 7, 0}},
                                      {"maindata.dat", false, 1234567, {2021, 9, 14, 0, 30, 0}}};
  EXPECT_EQ(DirListingLines("c:\\kvt\\kvt21", entries),
            (std::vector<std::string>{" Volume in drive c has no label.", "", " Directory of c:\\kvt\\kvt21", "",
                                      "09/01/2021  08:05 AM    <DIR>          TnLkvt21",
                                      "09/15/2021  01:07 PM            1,234 kvt.dat",
                                      "09/14/2021  12:30 AM        1,234,567 maindata.dat",
                                      "               2 File(s)      1,235,801 bytes",
                                      "               1 Dir(s)"}));

  test::TestState t;
  t.s().startup.StartUpLogOn = true;
  t.Write("kvt.dat", "School\r\n");
  // A listing from an earlier start must be replaced, not added to, which the search for this line
  // below confirms.
  t.Write("WorkingDir.txt", "stale listing\r\n");
  CollectWorkingDirList(t.s());
  const std::vector<std::string> listing = t.Lines("WorkingDir.txt");
  ASSERT_GE(listing.size(), 4u);
  EXPECT_EQ(listing[2], " Directory of c:\\kvt\\kvt21");
  // The blank before the name keeps a longer name that merely ends in kvt.dat from passing.
  EXPECT_NE(std::find_if(listing.begin(), listing.end(),
                         [](const std::string& l) { return l.find(" kvt.dat") != std::string::npos; }),
            listing.end());
  EXPECT_EQ(std::find(listing.begin(), listing.end(), "stale listing"), listing.end());
  EXPECT_EQ(t.Lines(t.s().BasePath() + "StartUp.log"), std::vector<std::string>{"Loop Delay:    0 "});
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// Each diagnostic file is written whole or not at all: stopped at any
// write, sync, rename or removal, the next start finds no torn file.
TEST(DiagnosticFiles, StoppedAtAnyPointEachFileIsWholeOrAbsent) {
  // Pairs a diagnostic file with the function that writes it and a test for completeness. The
  // lambdas capture nothing, so they convert to the plain function pointers used here.
  struct Writer {
    const char* file;
    void (*run)(ProgramState&);
    bool (*whole)(const std::vector<std::string>&);
  };
  const std::vector<Writer> writers = {
      {"hostName.txt", FindHostName,
       [](const std::vector<std::string>& l) { return l == std::vector<std::string>{"PC9"}; }},
      {"SystemInfo.tmp", CollectSystemInfo,
       [](const std::vector<std::string>& l) {
         // The line count and the System Type line at the end catch a report cut off early, and
         // the host line shows that its start is intact too.
         return l.size() == 7 && l[1] == "Host Name:                 desk-3" && l.back().rfind("System Type:", 0) == 0;
       }},
      {"WorkingDir.txt", CollectWorkingDirList,
       [](const std::vector<std::string>& l) { return l.size() > 5 && l.back().find(" Dir(s)") != std::string::npos; }},
  };
  for (const Writer& w : writers) {
    for (std::uint64_t n = 1;; ++n) {
      test::TestState t;
      dynamic_cast<RecordingShell&>(*t.s().shell).hostName = "desk-3";
      // Gives FindHostName its PC9. The report writer takes desk-3 from the shell instead, so the
      // two expected names cannot be confused.
      t.Write("SystemInfo.txt", "Host Name: PC9\r\n");
      const bool reached = test::EndsAtFaultPoint(n, [&t, &w] { w.run(t.s()); });
      // After a cut the file may be absent, but if it is there it must be complete. The run that
      // gets through uncut has to leave the file, otherwise a writer that did nothing would pass.
      if (t.Exists(w.file)) {
        EXPECT_TRUE(w.whole(t.Lines(w.file))) << w.file << " point " << n;
      }
      if (!reached) {
        EXPECT_TRUE(t.Exists(w.file)) << w.file;
        break;
      }
      // Ends the test if a writer still meets fault points at 40, so the open-ended loop cannot
      // run on forever.
      ASSERT_LT(n, 40u) << w.file;
    }
  }
}

}  // namespace
}  // namespace kvt
