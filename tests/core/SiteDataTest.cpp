/*
 * Loads site.dat files of many shapes through SITEdata and checks both the tables that are filled
 * and what happens to the files on disk. Site() builds the lines, the SiteLoad fixture puts them
 * in a test data folder, and Load() runs the load, which can take in a waiting or shared file,
 * repair repeated codes, upgrade an old file or leave a damaged one alone. Repairs and upgrades
 * keep the old file under another name. The tests outside the fixture call the repair and dump
 * functions on plain lists, without a data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/SITEdata.h"
#include "core/settings/SettingsDefaults.h"
#include "core/settings/SiteFile.h"
#include "core/settings/SiteRepairs.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/PlantedFile.h"

namespace kvt {
namespace {

// The default site.dat with these infraction and minor lines, and header
// line n (from 1) replaced where given.
std::vector<std::string> Site(const std::vector<std::string>& infractions, const std::vector<std::string>& minors = {},
                              const std::vector<std::pair<std::size_t, std::string>>& header = {}) {
  std::vector<std::string> lines = DefaultSiteLines("716");
  for (const auto& [n, value] : header) lines[n - 1] = value;
  // Minors go in first: inserting the infractions at 13 before them would push the second "done"
  // away from 14 and the minors would land in the wrong section.
  lines.insert(lines.begin() + 14, minors.begin(), minors.end());
  lines.insert(lines.begin() + 13, infractions.begin(), infractions.end());
  return lines;
}

// Every test starts from a whole default data set, so one that writes no site.dat itself still has
// one to load, compare with or remove.
class SiteLoad : public test::SettingsTest {
 protected:
  void SetUp() override { test::WriteDefaultDataSet(t); }
  void Write(const std::vector<std::string>& lines) { WriteLines(t.s().fs, "site.dat", lines); }
  SiteTables& site() { return t.s().core.site; }
  void Load() { SITEdata(t.s()); }
};

TEST_F(SiteLoad, DefaultFileLoadsBack) {
  // SetUp has already written the files, so the set is written again to carry the code given here.
  t.s().install.verificationCode = "4242";
  test::WriteDefaultDataSet(t);
  Load();
  // The default file lists no infractions; code "0" with its name comes from the program and
  // stands first in the lists.
  EXPECT_EQ(site().InfractionCodes, "0");
  EXPECT_EQ(site().InfractionDemerits, "0");
  EXPECT_EQ(site().InfractionNames, std::vector<std::string>{"Absent/Excused-Reprint the Slip"});
  EXPECT_EQ(site().MinorCodes, "");
  EXPECT_EQ(site().ConsequenceTable[0][0], "free");
  for (int stage = 1; stage <= 7; ++stage) {
    const std::string title = "Stage  " + std::to_string(stage);
    EXPECT_EQ(site().ConsequenceTable[static_cast<std::size_t>(stage)][0], title);
    EXPECT_EQ(site().ConsequenceTable[static_cast<std::size_t>(stage)][1], title);
  }
  EXPECT_EQ(site().ConsequenceTable[8][0], "Suspension");
  EXPECT_EQ(site().ConsequenceTable[16][0], "Intervention");
  EXPECT_EQ(site().DirectCodes, "abcdefghz");
  EXPECT_EQ(site().DirectInfractionLines.back(), "z << see student folder >>");
  EXPECT_EQ(site().MinorWord, "Minor");
  EXPECT_EQ(site().SpecialMessage, "no");
  EXPECT_EQ(site().FadingDays, 0);
  EXPECT_EQ(site().VerificationCode, "4242");
  EXPECT_EQ(site().LevelTwoMax, 10);
  EXPECT_EQ(site().LevelThreeMax, 20);
  EXPECT_EQ(site().LevelFourStart, 21);
  EXPECT_EQ(site().CallHomeEvents, 3);
  EXPECT_FALSE(site().SaveTimeMode);
  // A default file must load without a word to the user or the log; a line here would mean a
  // repair was tried on a sound file.
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(MasterLog().empty());
}

TEST_F(SiteLoad, InfractionsSortByDemeritsKeepingFileOrder) {
  // A line is a code, its demerits, a mark and the name. The sort goes by demerits: 0 is built in,
  // then B and D with 1 each in file order, A with 3 and C with 5, which gives "0BDAC" and
  // "01135". The mark "+" puts a code among the fading ones and "^" among the call-home ones.
  // Minors follow the same order, so L with 1 comes before T with 2.
  Write(Site({"A3 Fighting", "B1+Gum", "C5^Weapon", "D1 Late"}, {"T2 Tardy", "L1+Loud"}));
  Load();
  EXPECT_EQ(site().InfractionCodes, "0BDAC");
  EXPECT_EQ(site().InfractionDemerits, "01135");
  EXPECT_EQ(site().InfractionNames,
            (std::vector<std::string>{"Absent/Excused-Reprint the Slip", "Gum", "Late", "Fighting", "Weapon"}));
  EXPECT_EQ(site().FadingCodes, "B");
  EXPECT_EQ(site().CallHomeCodes, "C");
  EXPECT_EQ(site().MinorCodes, "LT");
  EXPECT_EQ(site().MinorDemerits, "12");
  EXPECT_EQ(site().MinorNames, (std::vector<std::string>{"Loud", "Tardy"}));
  EXPECT_EQ(site().FadingMinorCodes, "L");
}

TEST_F(SiteLoad, BuiltInCodeLinesArePassedOverAndListsStartAfresh) {
  // "05" would give the built-in code 0 five demerits; the line is skipped, so 0 keeps its place
  // and its name.
  Write(Site({"A3 Fighting", "05 Not mine"}));
  Load();
  EXPECT_EQ(site().InfractionCodes, "0A");
  // A second load in the same state must not add to the first one's lists: A is gone and one name
  // is left.
  Write(Site({}));
  Load();
  EXPECT_EQ(site().InfractionCodes, "0");
  EXPECT_EQ(site().InfractionNames.size(), 1u);
}

TEST_F(SiteLoad, HeaderTable) {
  struct Case {
    std::size_t line;
    std::string value;
    std::function<void(const SiteTables&)> check;
  };
  const std::vector<Case> cases{
      {3, "2005", [](const SiteTables& s) { EXPECT_EQ(std::pair(s.LevelOneMax, s.LevelTwoMax), std::pair(2L, 5L)); }},
      {3, "10", [](const SiteTables& s) { EXPECT_EQ(std::pair(s.LevelOneMax, s.LevelTwoMax), std::pair(0L, 10L)); }},
      {3, "1000", [](const SiteTables& s) { EXPECT_EQ(std::pair(s.LevelOneMax, s.LevelTwoMax), std::pair(0L, 1000L)); }},
      {3, "9999999999999", [](const SiteTables& s) { EXPECT_EQ(s.LevelOneMax, 999999L); }},
      {7, "14", [](const SiteTables& s) { EXPECT_EQ(std::pair(s.CallHomeDays, s.CallHomeEvents), std::pair(14L, 3L)); }},
      {7, "14:2", [](const SiteTables& s) { EXPECT_EQ(std::pair(s.CallHomeDays, s.CallHomeEvents), std::pair(14L, 2L)); }},
      {9, "7", [](const SiteTables& s) { EXPECT_EQ(std::pair(s.NonProgDays, s.ShortWindowDays), std::pair(7L, 7L)); }},
      {9, "7:3", [](const SiteTables& s) { EXPECT_EQ(std::pair(s.NonProgDays, s.ShortWindowDays), std::pair(7L, 3L)); }},
      {2, "1", [](const SiteTables& s) { EXPECT_TRUE(s.SaveTimeMode && !s.OnePerPage); }},
      {2, "3", [](const SiteTables& s) { EXPECT_TRUE(s.SaveTimeMode && s.OnePerPage); }},
      {13, "x", [](const SiteTables& s) { EXPECT_EQ(s.AttendanceCopies, 0); }},
  };
  for (const Case& c : cases) {
    Write(Site({}, {}, {{c.line, c.value}}));
    // The tables carry over from row to row, so a row also shows that its value replaces the last
    // one: level one's limit must go from 2 back to 0 between the first two.
    Load();
    SCOPED_TRACE("line " + std::to_string(c.line) + " " + c.value);
    c.check(site());
  }
}

TEST_F(SiteLoad, StageLinesSplitAtTheColonAndAreCut) {
  std::vector<std::string> lines = Site({});
  // With no infractions or minors added, index 15 is the line for stage 0, so 16 and 17 are stages
  // 1 and 2.
  lines[16] = "Warning:Report to the office at once";
  // Each side of the colon is cut on its own: 40 characters become 35 in both columns.
  lines[17] = std::string(40, 'T') + ":" + std::string(40, 'S');
  Write(lines);
  Load();
  EXPECT_EQ(site().ConsequenceTable[1][0], "Warning");
  EXPECT_EQ(site().ConsequenceTable[1][1], "Report to the office at once");
  EXPECT_EQ(site().ConsequenceTable[2][0], std::string(35, 'T'));
  EXPECT_EQ(site().ConsequenceTable[2][1], std::string(35, 'S'));
}

TEST_F(SiteLoad, TailReadsItsOptionalFifthLine) {
  std::vector<std::string> lines = Site({});
  // The default tail is five lines. Six take its place, and the extra last one, "30", is what sets
  // FadingDays.
  lines.resize(lines.size() - 5);
  for (const char* tail : {"Tardies", "y3prog", "yes", "yes", "@ab:Bring a pencil", "30"}) lines.push_back(tail);
  Write(lines);
  Load();
  EXPECT_EQ(site().MinorWord, "Tardies");
  EXPECT_EQ(site().TimeOutRule, "y3prog");
  EXPECT_EQ(site().CounselorAlertOn, "yes");
  EXPECT_EQ(site().SpecialMessage, "@ab:Bring a pencil");
  EXPECT_EQ(site().FadingDays, 30);

  // A file that stops before its tail keeps the tail of the last load.
  lines.resize(lines.size() - 6);
  Write(lines);
  Load();
  EXPECT_EQ(site().MinorWord, "Tardies");
  EXPECT_EQ(site().TimeOutRule, "y3prog");
  // These two do not carry over from the last load: without a tail they fall back to "no" and 0,
  // while the words above keep their old values.
  EXPECT_EQ(site().SpecialMessage, "no");
  EXPECT_EQ(site().FadingDays, 0);
  EXPECT_TRUE(told.empty());
}

TEST_F(SiteLoad, ModificationSetPostsMinorsAsInfractions) {
  t.s().core.sharing.ModSetActive = true;
  Write(Site({"A3 Fighting"}, {"T1 Tardy", "L2 Loud"}));
  Load();
  // The minors' codes turn to lower case, which keeps them apart from infraction codes with the
  // same letter. They are put after the infractions instead of being sorted among them, so t with
  // 1 demerit stands behind A with 3.
  EXPECT_EQ(site().InfractionCodes, "0Atl");
  EXPECT_EQ(site().InfractionDemerits, "0312");
  EXPECT_EQ(site().InfractionNames.back(), "Loud");
}

TEST_F(SiteLoad, RepeatedCodesAreRepairedAndLoggedOnce) {
  // Codes repeat regardless of case: a5 repeats A3 and b2 repeats B1. The first line of each code
  // wins, so A keeps 3 demerits and the name "Fighting".
  const std::vector<std::string> before = Site({"A3 Fighting", "B1 Gum", "a5 Again", "b2 Twice"});
  Write(before);
  Load();
  EXPECT_EQ(site().InfractionCodes, "0BA");
  EXPECT_EQ(site().InfractionNames.back(), "Fighting");
  const std::vector<std::string> log = MasterLog();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_NE(log[0].find("  Duplicate Infractions were found in site.dat"), std::string::npos);
  EXPECT_EQ(log[1], "site.dat as it was is kept as site.dat.20210915");
  EXPECT_EQ(log[2], "a5 Again");
  EXPECT_EQ(log[3], "b2 Twice");
  EXPECT_EQ(log[4], "Number of duplicates: 2");
  EXPECT_EQ(t.Lines("site.dat"), Site({"A3 Fighting", "B1 Gum"}));
  // The copy holds the file as it was before the repair, so the two dropped lines can still be
  // found there as well as in the log.
  EXPECT_EQ(t.Lines("site.dat.20210915"), before);
  const std::vector<std::string> trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Calling Sub RepairDuplicateInfractions"), 1);
  // The repaired file has no repeats left, so another load adds nothing to the five log lines.
  Load();
  EXPECT_EQ(MasterLog().size(), 5u);
}

TEST_F(SiteLoad, RepairThatCannotBeWrittenDoesNotRepeat) {
  Write(Site({"A3 Fighting", "a5 Again"}));
  // A folder with something in it stands where the repair puts its work file, so the new site.dat
  // cannot be written.
  std::filesystem::create_directories(t.DataFolder() / "site.dat.tmp" / "blocker");
  // Ends gives the text the program stopped with, or "" when the load came back. Here the load
  // must go on with the first line of each code, tell the user once and try the repair once;
  // trying again after a failure would find the same repeats again.
  EXPECT_EQ(Ends([&] { Load(); }), "");
  EXPECT_EQ(site().InfractionCodes, "0A");
  EXPECT_EQ(site().InfractionNames.back(), "Fighting");
  EXPECT_EQ(told.size(), 1u);
  const std::vector<std::string> trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Calling Sub RepairDuplicateInfractions"), 1);
}

TEST(SiteDuplicateRepair, KeepsTheFirstOfEachCode) {
  const DuplicateRepair same = WithoutDuplicateInfractions(Site({"A3 x", "B1 y"}));
  EXPECT_EQ(same.lines, Site({"A3 x", "B1 y"}));
  EXPECT_TRUE(same.dropped.empty());
  const DuplicateRepair d = WithoutDuplicateInfractions(Site({"d1 one", "d2 two"}));
  EXPECT_EQ(d.lines, Site({"d1 one"}));
  EXPECT_EQ(d.dropped, std::vector<std::string>{"d2 two"});
}

TEST(SiteDuplicateRepair, LinesAfterADroppedOneReadAsBefore) {
  // "  B3" reads as a setting only because "a2" before it does; dropping
  // "a2" from the run after the comment must not lose B.
  const std::vector<std::string> lines = Site({"A1 x", "# note", "a2 dup", "  B3 z"});
  // Two sets of tables, one read before the repair and one after, show that the repair changes
  // which lines are in the file but not which codes it yields.
  SiteTables before, after;
  ReadSiteLines(lines, false, before);
  const DuplicateRepair repair = WithoutDuplicateInfractions(lines);
  EXPECT_EQ(ReadSiteLines(repair.lines, false, after).duplicates, 0u);
  EXPECT_EQ(before.InfractionCodes, "0AB");
  EXPECT_EQ(after.InfractionCodes, "0AB");
  // B3 is written without its leading blanks and the comment is gone, so whether the line counts
  // as a setting no longer depends on what stands before it.
  EXPECT_EQ(repair.lines, Site({"A1 x", "B3 z"}));
}

TEST_F(SiteLoad, OldFileGetsItsDirectsSection) {
  std::vector<std::string> lines = Site({"A3 Fighting"});
  const auto marker = std::find(lines.begin(), lines.end(), "additional directs");
  // The marker line and the ten after it are what an old file lacks.
  lines.erase(marker, marker + 11);
  lines.insert(lines.begin() + 3, "# a hand-typed note");
  Write(lines);
  const std::string message = "site.dat has been updated. Please relaunch your program.";
  EXPECT_EQ(Ends([&] { Load(); }), message);
  EXPECT_EQ(told, std::vector<std::string>{message});
  EXPECT_EQ(titles, std::vector<std::string>{"First Run Data Update"});
  EXPECT_EQ(t.Lines("site.bak"), lines);
  // The upgraded file equals the default layout with the infraction kept. The hand-typed note is
  // not carried over, so site.bak is the one place that still has it.
  EXPECT_EQ(t.Lines("site.dat"), Site({"A3 Fighting"}));
  told.clear();
  // The second load stands for the relaunch the message asks for: the section is there now, so the
  // load must not stop again.
  EXPECT_EQ(Ends([&] { Load(); }), "");
  EXPECT_EQ(site().ConsequenceTable[9][0], "In-School Suspension");
  EXPECT_TRUE(told.empty());
}

TEST_F(SiteLoad, SectionWithoutDoneLoadsWhatItHasAndSaysSo) {
  std::vector<std::string> lines = Site({"A3 Fighting", "B1 Gum"});
  // 13 header lines and the two infractions make 15. Both codes still load and are sorted; the
  // missing end is told once and logged once.
  lines.resize(15);  // header and section 1 without its "done"
  Write(lines);
  EXPECT_EQ(Ends([&] { Load(); }), "");
  EXPECT_EQ(site().InfractionCodes, "0BA");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("section 1 has no \"done\" line"), std::string::npos);
  ASSERT_EQ(MasterLog().size(), 1u);
}

// Builds the exact bytes of a file, line ends included, so that a test can ask for the file to be
// unchanged byte for byte and not just line for line.
std::string JoinedCrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST_F(SiteLoad, AFileThatDidNotParseIsNeverRewritten) {
  // No "done" lines: the later sections read as infraction codes, some of
  // them "repeated".
  std::vector<std::string> noDone;
  // With each "done" taken out the sections run together, so A2 looks like a repeat of A3. A
  // repair that trusted this would delete lines of other sections.
  for (const std::string& line : Site({"A3 Fighting", "B1 Gum"}, {"T1 Tardy", "A2 Again"})) {
    if (line != "done") noDone.push_back(line);
  }
  std::string garbage(600, '\0');
  // The step 37 is odd, so any 256 bytes in a row hold every byte value once: 11, 48, 85 and so
  // on. The 600 bytes thus include zeros, line ends and comment marks, and stay the same from run
  // to run.
  for (std::size_t k = 0; k < garbage.size(); ++k) garbage[k] = static_cast<char>((k * 37 + 11) % 256);
  for (const std::string& bytes : {JoinedCrLf(noDone), garbage}) {
    t.Write("site.dat", bytes);
    // Both files go through one state, so the messages of the first must be cleared for the count
    // of one to hold for the second.
    told.clear();
    EXPECT_EQ(Ends([&] { Load(); }), "");
    EXPECT_EQ(t.Read("site.dat"), bytes);
    EXPECT_TRUE(t.s().fs.List("site.dat.2*").empty()) << "nothing repaired, nothing to copy";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("the file was left as it is"), std::string::npos);
    EXPECT_EQ([&] { const auto lines = Trace(); return std::count(lines.begin(), lines.end(), "Calling Sub RepairDuplicateInfractions"); }(), 0);
  }
}

TEST_F(SiteLoad, AFailedBackUpStopsTheUpgradeAndKeepsTheFile) {
  std::vector<std::string> lines = Site({"A3 Fighting"});
  const auto marker = std::find(lines.begin(), lines.end(), "additional directs");
  lines.erase(marker, marker + 11);
  Write(lines);
  std::filesystem::create_directories(t.DataFolder() / "site.bak");  // cannot be written
  // A yes is ready for any question, so if the load did offer the default settings it would
  // replace the file and the checks below would show it.
  answer = true;
  const std::string reason = Ends([&] { Load(); });
  EXPECT_NE(reason.find("site.dat in c:\\kvt\\kvt21 could not be updated: the back-up copy site.bak failed (error 75: Path/File access error)"),
            std::string::npos)
      << reason;
  EXPECT_TRUE(asked.empty()) << "no offer of the default settings";
  EXPECT_EQ(t.Lines("site.dat"), lines);
  EXPECT_FALSE(t.Exists("site.prv"));
  EXPECT_NE(MasterLog().back().find("site.dat was not changed"), std::string::npos);
}

TEST_F(SiteLoad, WaitingSiteNewIsTakenOver) {
  const std::vector<std::string> old = t.Lines("site.dat");
  // The waiting file is taken in before anything is read: N comes from it, it is gone afterwards,
  // and the former site.dat has become site.old.
  WriteLines(t.s().fs, "site.new", Site({"N2 New"}));
  Load();
  EXPECT_EQ(site().InfractionCodes, "0N");
  EXPECT_FALSE(t.Exists("site.new"));
  EXPECT_EQ(t.Lines("site.old"), old);
}

TEST_F(SiteLoad, SharingStationFetchesAMissingFile) {
  std::filesystem::create_directories(t.root() / "shared");
  WriteLines(t.s().fs, "c:\\shared\\site.dat", Site({"S1 Shared"}));
  t.s().fs.Kill("site.dat");
  // The folder is set without its closing backslash; the setter adds it, and the fetch can then
  // put the file name straight behind it.
  t.s().core.sharing.SetSharedFolder("c:\\shared");
  Load();
  EXPECT_EQ(t.s().core.sharing.SharedFolder(), "c:\\shared\\");
  EXPECT_EQ(site().InfractionCodes, "0S");
  EXPECT_TRUE(t.Exists("site.dat"));
}

// A station's damaged copy (a copy cut short, a section without its end) is
// taken again from the shared folder's whole file, the damaged one kept
// aside; where the shared one is damaged too, nothing is replaced and the
// damage is said as on a station alone.
TEST_F(SiteLoad, ADamagedCopyIsTakenAgainFromTheWholeSharedFile) {
  std::vector<std::string> cut = Site({"S1 Shared"});
  cut.resize(15);
  struct Case {
    const char* what;
    std::string local;
    bool sharedWhole;
  };
  const std::vector<Case> cases{
      {"an empty copy", "", true},
      {"a copy cut inside section 1", JoinedCrLf(cut), true},
      {"both damaged", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one state. An old shared file or an aside copy from the row before could make
    // this row pass or change the copy's name, so both are cleared first.
    std::filesystem::remove_all(t.root() / "shared");
    std::filesystem::create_directories(t.root() / "shared");
    for (const std::string& old : t.s().fs.List("site.dat.*")) t.s().fs.Kill(old);
    const std::vector<std::string> shared = c.sharedWhole ? Site({"S1 Shared", "T2 Two"}) : cut;
    WriteLines(t.s().fs, "c:\\shared\\site.dat", shared);
    t.Write("site.dat", c.local);
    t.s().core.sharing.SetSharedFolder("c:\\shared");
    told.clear();
    EXPECT_EQ(Ends([&] { Load(); }), "");
    if (!c.sharedWhole) {
      // With no whole file to take, replacing one damaged copy by another would only lose the
      // station's own; it stays and the user is told once.
      EXPECT_EQ(t.Read("site.dat"), c.local);
      ASSERT_EQ(told.size(), 1u);
      EXPECT_NE(told[0].find("is damaged"), std::string::npos);
      continue;
    }
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(site().InfractionCodes, "0ST");
    EXPECT_EQ(t.Lines("site.dat"), shared);
    // The aside copy is compared as raw bytes, so the damaged file must have been kept as it was,
    // even when it was empty.
    EXPECT_EQ(t.Read("site.dat.20210915"), c.local);
    EXPECT_NE(MasterLog().back().find("it was kept as site.dat.20210915 and taken again from c:\\shared\\site.dat"),
              std::string::npos);
  }
}

// A FIFO or a huge file planted as the shared folder's site.dat is never
// taken: a station without its own copy stops at the start, one with a
// damaged copy goes on with it; either names the shared file, once.
TEST_F(SiteLoad, APlantedSharedFileIsNamedAndNeverTaken) {
  struct Case {
    const char* what;
    bool localThere;  // an empty, damaged copy; else none
  };
  for (const Case c : {Case{"no copy of its own", false}, Case{"a damaged copy", true}}) {
    for (const test::Plant kind : {test::Plant::Fifo, test::Plant::Sparse}) {
      SCOPED_TRACE(c.what + std::string(test::PlantText(kind)));
      std::filesystem::remove_all(t.root() / "shared");
      std::filesystem::create_directories(t.root() / "shared");
      test::PlantAt(t.s().fs.Resolve("c:\\shared\\site.dat"), kind);
      if (c.localThere) t.Write("site.dat", "");
      else if (t.Exists("site.dat")) t.s().fs.Kill("site.dat");
      t.s().core.sharing.SetSharedFolder("c:\\shared");
      // This state remembers what has been told in a run. Without the clearing, a later row would
      // find the shared file already named and stay silent.
      t.s().core.sharing.ToldOnceARun.clear();
      told.clear();
      answer = false;
      std::string ended;
      // Opening a FIFO that nobody writes to waits without end, so the load runs under a limit and
      // a wrong read fails the test instead of hanging it.
      test::RunBounded([&] { ended = Ends([&] { Load(); }); });
      if (c.localThere) {
        EXPECT_EQ(ended, "");
        EXPECT_EQ(t.Read("site.dat"), "");
      } else {
        EXPECT_NE(ended, "");
        EXPECT_FALSE(t.Exists("site.dat"));
      }
      // A FIFO is no file to the damaged copy's look, so nothing of it is told there.
      if (c.localThere && kind == test::Plant::Fifo) continue;
      ASSERT_FALSE(told.empty());
      EXPECT_NE(told[0].find("c:\\shared\\site.dat"), std::string::npos) << told[0];
      EXPECT_EQ(std::count_if(told.begin(), told.end(),
                              [](const std::string& m) { return m.find("shared\\site.dat") != std::string::npos; }),
                1);
    }
  }
}

TEST_F(SiteLoad, UnreadableFileOutsideTheDefaultFolderSwitchesFolder) {
  std::filesystem::create_directories(t.root() / "other");
  // The new current folder has no site.dat. As it is not the default folder, the load writes the
  // default one to KVTpath.txt for the next start and ends the program, without offering default
  // settings.
  t.s().fs.ChDir("c:\\other");
  const std::string message = "Error opening SITE.DAT in c:\\other. Switching directory to c:\\kvt\\kvt21. Please relaunch KVT.";
  EXPECT_EQ(Ends([&] { Load(); }), message);
  EXPECT_EQ(told, std::vector<std::string>{message});
  EXPECT_EQ(t.Lines(t.s().BasePath() + "KVTpath.txt"), std::vector<std::string>{"c:\\kvt\\kvt21"});
}

TEST_F(SiteLoad, UnreadableFileInTheDefaultFolderOffersTheDefaults) {
  t.s().fs.Kill("site.dat");
  // A folder under the file's name makes the name exist while reading it fails, which sets this
  // case apart from a file that is simply absent.
  std::filesystem::create_directories(t.DataFolder() / "site.dat");  // there, but not a file
  t.s().install.verificationCode = "4242";
  answer = true;
  const std::string recreated =
      "The file Site.Dat has been recreated with default settings. Re-launch your program and use the Site Editor "
      "to re-enter your infractions and custom settings.";
  EXPECT_EQ(Ends([&] { Load(); }), recreated);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first,
            "Fatal error opening SITE.DAT in c:\\kvt\\kvt21 Would you like to launch KVT with a limited file "
            "containing default settings?");
  EXPECT_EQ(asked[0].second, "Dr. KVT");
  // The defaults go to site.prv and not to site.dat, and they carry the installed verification
  // code, so the recreated file keeps it.
  EXPECT_EQ(t.Lines("site.prv"), DefaultSiteLines("4242"));
  EXPECT_EQ(t.Lines("site.prv").size(), 50u);
  EXPECT_FALSE(t.s().fs.FolderExists("site.dat"));  // set aside: the start-up takes site.prv

  answer = false;
  told.clear();
  // The first load moved the folder away, so it is made again to bring back the same fault, this
  // time with a no. The load must still end, but without the message that the file was recreated.
  std::filesystem::create_directories(t.DataFolder() / "site.dat");
  EXPECT_NE(Ends([&] { Load(); }), "");
  EXPECT_TRUE(told.empty());
}

TEST_F(SiteLoad, StepUpCodeOnAnEmptySection) {
  // No Load comes before this, so the call itself has to fill the tables as well as write the
  // line. The new line goes in at index 13, just ahead of the "done" of the empty infraction
  // section, with 0 demerits.
  SetUpBumpOption(t.s());
  EXPECT_EQ(site().InfractionCodes, "0$");
  EXPECT_EQ(site().InfractionNames.back(), "Status bumped up one step for Direct Assignment");
  std::vector<std::string> expected = DefaultSiteLines(t.s().install.verificationCode);
  expected.insert(expected.begin() + 13, "$0 Status bumped up one step for Direct Assignment");
  EXPECT_EQ(t.Lines("site.dat"), expected);
  SetUpBumpOption(t.s());  // already there: the file stays as it is
  EXPECT_EQ(t.Lines("site.dat"), expected);
}

TEST(SiteDump, VerificationCodeIsMasked) {
  std::vector<std::string> lines = DefaultSiteLines("4242");
  // The note moves the code from index 11 to 12. Masking by raw position would hide the wrong line
  // and show the code, so setting lines have to be counted the way the reader does.
  lines.insert(lines.begin() + 2, "# note");
  const std::vector<std::string> dump = SiteDumpLines(lines);
  EXPECT_EQ(dump[12], "***");
  EXPECT_EQ(std::count(dump.begin(), dump.end(), "4242"), 0);
  // The note and every other line stay in the dump; the code's line is masked in its place and not
  // left out, so positions still match the file.
  EXPECT_EQ(dump.size(), lines.size());
}

}  // namespace
}  // namespace kvt
