// The support files at the end of a traced start: the whole section list
// for a small station (site.dat's verification line as asterisks, the
// network printer starred, the update list left out), a missing kvt.dat
// ending the list after its error lines, and the log tails cut whole at
// every fault point.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/RecordingPrinter.h"
#include "startup/diagnostics/LogTail.h"
#include "startup/diagnostics/SupportFiles.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

// Checks what LogSupportFiles writes to StartUp.log for a prepared station and, separately, what
// CutLogToTail and two text helpers return. The section tests fill a fresh TestState through
// PrepareSupportStation, change a few files where the case needs it, run the logger and read the
// trace back through SupportTrace. The log tests write numbered lines and work out which range
// must survive, so a lost or doubled line shows up by its number.
std::string Numbered(const std::string& stem, int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) bytes += stem + std::to_string(k) + "\r\n";
  return bytes;
}

// Both ends are included: 51 to 250 gives 200 lines. A first above last, as in 1 to 0, gives an
// empty list, which the empty-log case relies on.
std::vector<std::string> NumberedLines(const std::string& stem, int first, int last) {
  std::vector<std::string> lines;
  for (int k = first; k <= last; ++k) lines.push_back(stem + std::to_string(k));
  return lines;
}

void PrepareSupportStation(test::TestState& t) {
  ProgramState& s = t.s();
  s.startup.StartUpLogOn = true;
  t.host().PrinterDevice().SetPrinters({PrinterInfo{"Office Laser"}, PrinterInfo{"\\\\srv\\Hall"}}, "Office Laser");
  s.host->printer().SelectPrinter("Office Laser");
  // Names a different printer from the one selected just above, so the device name after the run
  // tells whether the logger acted on this file.
  t.Write("KVTprinter.txt", "\\\\srv\\Hall\r\n");
  t.Write("kvt.dat", "Test School,x\r\nab\r\n");
  // The line to be masked is the twelfth, after eleven numbered ones and before s13. The expected
  // list shows both neighbours in clear, so masking one line too early or too late fails.
  t.Write("site.dat", Numbered("s", 11) + "secret716\r\ns13\r\n");
  t.Write("teacher.dat", "aasmi\r\nzzzzzz\r\n");
  t.Write("hosts.txt", "PC1\r\n");
  s.fs.MkDir("TnLkvt21");
  t.Write("TnLkvt21\\TnL-Times.txt", "8:00 AM\r\n");
  // Mixes lines that must stay with an update heading and its two entries that must go, and ends
  // with a network path whose first double backslash must come out starred.
  t.Write("SystemInfo.tmp", "Host Name:   PC1\r\nHotfix(s):  2 Installed.\r\n   [01]: KB1\r\n   [02]: KB2\r\nPath: \\\\srv\\x\r\n");
  // An older report is put in the way: its "stale" line must no longer be the first one after the
  // run.
  t.Write("SystemInfo.txt", "stale\r\n");
  t.Write("WorkingDir.txt", " Directory of c:\\kvt\\kvt21\r\n");
  t.Write(s.BasePath() + "Master.kvt21.log", "m1\r\nm2\r\n");
  t.Write("Log.dat", "9/15/2021     10:00 AM      Log Created at Start Up\r\n");
}

std::vector<std::string> SupportTrace(test::TestState& t) { return t.LinesIfAny(t.s().BasePath() + "StartUp.log"); }

TEST(SupportFiles, TheSectionListOfASmallStation) {
  test::TestState t;
  PrepareSupportStation(t);
  LogSupportFiles(t.s());
  // Ruler widths are plain counts because they do not always equal the heading's length: "=
  // MasterLog contains: =" has 23 characters under a ruler of 24. Deriving them from the headings
  // would break the comparison.
  const std::string r21(21, '='), r22(22, '='), r24(24, '='), r25(25, '='), r26(26, '=');
  const std::string tnlText = "= TnLkvt21\\TnL-Times.txt contains: =";
  const std::string tnlMissing = "TnL folder exits, but there is no: TnLkvt21\\TnL-Locations.txt";
  const std::vector<std::string> expected = {
      std::string(42, '='), "= NewYearInstall.txt not on this machine =", std::string(42, '='),
      r26, "= Printer List & Default =", r26,
      "  Default >>> Office Laser",
      std::string(14, ' ') + "\\*\\srv\\Hall",
      "Using KVT selected printer: \\\\srv\\Hall",
      r26,
      "", "", std::string(28, ' ') + "---- DATA FILES ----",
      r21, "= kvt.dat contains: =", r21, "Test School,x", "ab",
      r22, "= site.dat contains: =", r22,
      "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11", "***", "s13",
      r25, "= teacher.dat contains: =", r25, "aasmi", "zzzzzz", "Number of Staff Codes: 2",
      "dtbs not active",
      "", std::string(36, '='), "= User Report: hosts.txt contains: =", std::string(36, '='), "PC1", "Number of Hosts: 1", "",
      "Testing: TnLkvt21\\TnL-Times.txt",
      "", std::string(tnlText.size(), '='), tnlText, std::string(tnlText.size(), '='), "8:00 AM",
      std::string(tnlMissing.size(), '='), tnlMissing, std::string(tnlMissing.size(), '='),
      r25, "=      System Info      =", r25, "Host Name:   PC1", "Path: \\*\\srv\\x",
      r25, "=      KVTDIR Directory  =", r25, " Directory of c:\\kvt\\kvt21",
      "", "Testing for " + t.s().BasePath() + "Master.kvt21.log", r24, "= MasterLog contains: =", r24, "m1", "m2",
      "", "", "", "Testing for log.dat", r21, "= log.dat contains: =", r21,
      "9/15/2021     10:00 AM      Log Created at Start Up",
      "", "", std::string(31, '='), "File: PubLog.kvt21.txt does not exist", std::string(31, '=')};
  const std::vector<std::string> trace = SupportTrace(t);
  // Stops at the shorter of the two lists so that a missing section cannot index past the end. The
  // size check that follows catches lines lacking or left over.
  for (std::size_t k = 0; k < std::min(trace.size(), expected.size()); ++k) EXPECT_EQ(trace[k], expected[k]) << k;
  EXPECT_EQ(trace.size(), expected.size());
  EXPECT_EQ(t.s().host->printer().DeviceName(), "\\\\srv\\Hall");
  EXPECT_FALSE(t.Exists("SystemInfo.tmp"));
  EXPECT_EQ(t.Lines("SystemInfo.txt").front(), "Host Name:   PC1");
}

TEST(SupportFiles, ASharingStationReadsItsListsFromTheSharedFolderAndCutsThePublisherLog) {
  test::TestState t;
  PrepareSupportStation(t);
  t.s().fs.MkDir("c:\\shared");
  // Set without a closing backslash and read back below with one; paths built from the shared
  // folder depend on that form.
  t.s().core.sharing.SetSharedFolder("c:\\shared");
  // Two hosts here against one in the station's own hosts.txt, so a count of 2 can only come from
  // the shared copy.
  t.Write("c:\\shared\\hosts.txt", "PC1\r\nPC2\r\n");
  // Five lines more than are kept: 85 lines cut to 80 leave p6 as the first.
  t.Write("c:\\shared\\PubLog.kvt21.txt", Numbered("p", 85));
  t.Write("KVTprinter.txt", "Gone Printer\r\n");
  LogSupportFiles(t.s());
  EXPECT_EQ(t.s().core.sharing.SharedFolder(), "c:\\shared\\");
  const std::vector<std::string> trace = SupportTrace(t);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Number of Hosts: 2"), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Using KVT selected printer: Gone Printer"), trace.end());
  EXPECT_EQ(t.s().host->printer().DeviceName(), "Office Laser") << "a printer no longer there changes nothing";
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "Testing: c:\\shared\\TnLkvt21\\TnL-Times.txt"), trace.end())
      << "no time-and-location folder in the shared folder";
  const std::vector<std::string> tail = NumberedLines("p", 6, 85);
  EXPECT_EQ(t.Lines("c:\\shared\\PubLog.kvt21.txt"), tail);
  // Guards the iterator arithmetic below, which would start before the beginning of a shorter
  // trace. The publisher log is the last section, so its 80 lines must be the last 80 of the
  // trace.
  ASSERT_GE(trace.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(trace.end() - static_cast<std::ptrdiff_t>(tail.size()), trace.end()), tail);
}

TEST(SupportFiles, AMissingKvtDatEndsTheListAfterItsErrorLines) {
  test::TestState t;
  PrepareSupportStation(t);
  t.s().fs.Kill("kvt.dat");
  LogSupportFiles(t.s());
  const std::vector<std::string> trace = SupportTrace(t);
  // The indexes below count back from an unsigned size and would wrap round on a shorter trace.
  ASSERT_GE(trace.size(), 6u);
  EXPECT_EQ(trace[trace.size() - 6], std::string(21, '='));
  EXPECT_EQ(trace[trace.size() - 5], "= kvt.dat contains: =");
  EXPECT_EQ(trace[trace.size() - 3], "Error Found in Sub:LogSupportFiles");
  EXPECT_EQ(trace[trace.size() - 2], "Error #53");
  EXPECT_TRUE(t.Exists("SystemInfo.tmp")) << "the later sections are not written";
}

TEST(LogTail, TwoHundredFiftyLinesBecomeTheLastTwoHundredAndTwoHundredStayWhole) {
  struct Case {
    int lines;
    int firstKept;
  };
  // Above 200 lines the first one kept is lines - 200 + 1, so 250 gives 51 and 201 gives 2. At
  // exactly 200 nothing is cut, and an empty log stays empty.
  for (const Case& c : std::vector<Case>{{250, 51}, {200, 1}, {201, 2}, {0, 1}}) {
    test::TestState t;
    t.Write("Master.log", Numbered("m", c.lines));
    const std::vector<std::string> expected = NumberedLines("m", c.firstKept, c.lines);
    EXPECT_EQ(CutLogToTail(t.s().fs, "Master.log", kMasterLogTail), expected) << c.lines;
    EXPECT_EQ(t.LinesIfAny("Master.log"), expected) << c.lines;
    // The .cut file is a working file of the cut and must not remain, whether or not anything was
    // cut.
    EXPECT_TRUE(t.s().fs.List("*.cut").empty()) << c.lines;
  }
}

TEST(LogTail, ACutStoppedOrFailingAtAnyPointLeavesTheWholeLogOrItsWholeTail) {
  const std::vector<std::string> whole = NumberedLines("m", 1, 250);
  const std::vector<std::string> tail = NumberedLines("m", 51, 250);
  for (bool kill : {true, false}) {
    // Each round starts from a new state and a whole log, and faults one point later than the
    // round before.
    for (std::uint64_t n = 1;; ++n) {
      test::TestState t;
      t.Write("Master.log", Numbered("m", 250));
      const auto cut = [&t] { CutLogToTail(t.s().fs, "Master.log", kMasterLogTail); };
      const bool reached = kill ? test::EndsAtFaultPoint(n, cut) : test::FailsAtFaultPoint(n, cut);
      const std::vector<std::string> after = t.LinesIfAny("Master.log");
      EXPECT_TRUE(after == whole || after == tail) << "point " << n << (kill ? " kill" : " fail");
      // The cut ran through without meeting point n, so there are no more points to try. Only here
      // is the tail required; the whole log would mean that nothing was cut.
      if (!reached) {
        EXPECT_EQ(after, tail);
        break;
      }
      // Ends the test if the points never run out, instead of looping for ever.
      ASSERT_LT(n, 50u);
    }
  }
}

TEST(SupportFiles, StarsTheFirstDoubleBackslashAndDropsTheUpdateList) {
  EXPECT_EQ(StarredNetworkName("\\\\srv\\p"), "\\*\\srv\\p");
  EXPECT_EQ(StarredNetworkName("Local"), "Local");
  // Only the first pair is starred; the second one in the same text stays as it is.
  EXPECT_EQ(StarredNetworkName("a \\\\b\\\\c"), "a \\*\\b\\\\c");
  // "Hot again" goes as well, so the filter is wider than the exact heading "Hotfix(s)", and the
  // blank line is dropped too.
  EXPECT_EQ(WithoutUpdateList({"OS: X", "Hotfix(s): 2", "  [01]: KB1", "", "Network: Y", "Hot again", "Z"}),
            (std::vector<std::string>{"OS: X", "Network: Y", "Z"}));
}

}  // namespace
}  // namespace kvt
