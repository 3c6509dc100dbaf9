// The whole page set of the Publisher: when the engine writes it, the
// level and grade lists it shows, and what a failed page leaves.

#include <filesystem>
#include <string>
#include <vector>

#include "sharing/web/WebEngine.h"
#include "tests/core/StandingFixture.h"
#include "tests/sharing/web/WebFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Runs PublishWeb on a small made-up school and reads back the pages it writes into the web
// folder. The fixture's constructor lays down templates and demerit tables; a test then adds
// records with Student, changes settings where it needs to, calls PublishWeb and looks at the
// pages, the flags and the timers. EngineOnAndOff repeats that call with one condition changed at
// a time, and other tests cover windows that are open, pages that fail and a missing template. The
// last test needs no templates or records, as it checks only whether the web folder can be used.
const std::vector<std::string> kHomeTemplates = {"Index.txt", "kvtindex.txt", "menu.txt",
                                                 "kvtnews.txt", "kvttitlebar.txt", "search.txt"};

class PublishWebTest : public WebFixture {
 protected:
  PublishWebTest() {
    // A marker such as ][SCHO is replaced by a line break and its value, so this one template line
    // becomes two page lines, "<h1>" and "Hill School</h1>".
    for (const std::string& name : kHomeTemplates) Template(name, {"<h1>][SCHO</h1>"});
    Template("KVThtmlQUOR.txt", {"<h2>][QUOR</h2>", "<ol>][QXST"});
    Template("GradeList.txt", {"<h2>][GRQX</h2>", "<ol>][GLST"});
    SiteTables& site = s().core.site;
    // Codes and demerits pair up by position: 0 costs 0, A costs 1 and B costs 5. The minor codes
    // below work the same way, T costing 0 and L costing 1. The strings of a pair must keep the
    // same length and order.
    site.InfractionCodes = "0AB";
    site.InfractionDemerits = "015";
    site.MinorCodes = "TL";
    site.MinorDemerits = "01";
    // Upper limits of the levels, each included. Two B infractions make 5 + 5 = 10, which is above
    // 9 and within 14, so that student is on level Three.
    site.LevelOneMax = 4;
    site.LevelTwoMax = 9;
    site.LevelThreeMax = 14;
    site.DaysInWindow = 14;
    site.NonProgDays = 7;
  }
  // n serves as the record number and also makes the student ID, so it must differ between the
  // students of a test.
  void Student(std::uint32_t n, const std::string& name, char grade, const std::vector<std::string>& history,
               const std::string& flags = "") {
    Put(n, RecordBuilder().Name(name).StudentID("S" + std::to_string(n)).Grade(grade).Flags(flags).History(history).Build());
  }
  Lines Listed(const std::string& page) {
    Lines names;
    // A list entry starts with five spaces and the four characters of <LI>, hence the cut at 9.
    // Other lines, such as the note for an empty list, are skipped, so an empty list gives no
    // names.
    for (const std::string& line : Page(page))
      if (line.starts_with("     <LI>")) names.push_back(line.substr(9));
    return names;
  }
};

TEST_F(PublishWebTest, WritesTheWholeSetWithTheLevelAndGradeLists) {
  Student(1, "Able Ann", 'K', {Contact(1), Bravo('2', 2), Minor('T', 3)});  // an All Star
  // Day 200 lies outside the 14-day window, so the infraction adds no demerits, but it still keeps
  // Baker off the QX0L list.
  Student(2, "Baker Bob", '7', {Inf('A', 200)});                           // level One, one old infraction
  Student(3, "Cole Cy", '7', {Restart(0), Inf('B', 1), Inf('B', 2)});       // level One after the restart
  Student(4, "Dunn Di", '7', {Inf('B', 1), Inf('B', 2)});                   // level Three
  // The records flagged W and O have no demerits, yet they appear on none of the lists checked
  // below.
  Student(5, "Eve Gone", '7', {}, "W");
  Student(6, "Fay Away", 'K', {}, "O");
  Student(7, "Gray <Gus>", '9', {});                                         // a grade the site does not have
  s().core.WebTimerWasOn = true;
  PublishWeb(s());
  EXPECT_TRUE(s().core.WebPagesWritten);
  for (const std::string page : {"Index.htm", "kvtindex.htm", "menu.htm", "kvtnews.htm", "kvttitlebar.htm", "search.htm"})
    EXPECT_EQ(Page(page), (Lines{"<h1>", "Hill School</h1>"})) << page;
  // Names are stored as "Able Ann" and listed as "Able, Ann". In the pages the angle brackets are
  // escaped; the QX1L.web file checked further down keeps them plain.
  EXPECT_EQ(Listed("KVThtmlQX0L.htm"), (Lines{"Able, Ann", "Cole, Cy", "Gray, &lt;Gus&gt;"}));
  EXPECT_EQ(Listed("KVThtmlQX1L.htm"), (Lines{"Able, Ann", "Baker, Bob", "Cole, Cy", "Gray, &lt;Gus&gt;"}));
  EXPECT_EQ(Listed("KVThtmlQX3L.htm"), (Lines{"Dunn, Di"}));
  EXPECT_EQ(Page("KVThtmlQX3L.htm")[1], "Quorin Level Three</h2>");
  // The page name holds the level and then the grade: GR01K is level One of grade K, GR047 level
  // Four of grade 7.
  EXPECT_EQ(Listed("GR01K.htm"), (Lines{"Able, Ann"}));
  EXPECT_EQ(Listed("GR017.htm"), (Lines{"Baker, Bob", "Cole, Cy"}));
  EXPECT_EQ(Page("GR047.htm"), (Lines{"<h2>", "7th Graders on Quorin Level Four</h2>", "<ol>",
                                      "<center><h2>There is no one on this list today</h2></center>", "</ol>"}));
  // A grade the site does not have gets no page of its own, though Gray still counts in the level
  // lists above.
  EXPECT_FALSE(InWeb("GR019.htm"));
  EXPECT_EQ(t.Lines("QX1L.web"), (Lines{"Able, Ann", "Baker, Bob", "Cole, Cy", "Gray, <Gus>"}));
  // The run must clear away its working files, or they would stay behind in the program's folder.
  EXPECT_TRUE(s().fs.List("*.bld").empty());
  EXPECT_TRUE(s().fs.List("*.lld").empty());
  EXPECT_EQ(s().core.CurrentRecordNo, 0u);
  // The flag was set before the run; it must come back cleared, and the web timer must be off.
  EXPECT_FALSE(s().core.WebTimerWasOn);
  EXPECT_FALSE(Main().WebTimer.Enabled());
  EXPECT_TRUE(told.empty());
}

// The first case meets every condition and is the only one written; each of the others departs
// from it in a single field, so a failure points to one condition.
struct EngineCase {
  const char* what;
  std::string caption;
  bool htmlpath, webPath, engineOn;
  std::uint32_t openRecord;
  bool written;
};

// The parameter comes in through WithParamInterface because PublishWebTest already derives from
// gtest's Test; TestWithParam would bring in a second Test base.
class EngineOnAndOff : public PublishWebTest, public ::testing::WithParamInterface<EngineCase> {};

TEST_P(EngineOnAndOff, WritesOnlyOnThePublisherWithTheEngineConfigured) {
  const EngineCase& c = GetParam();
  Main().SetCaption(c.caption);
  if (!c.htmlpath) s().fs.Kill("c:\\share\\htmlpath");
  if (!c.webPath) s().core.sharing.WebPath.clear();
  s().core.sharing.WebEngineOn = c.engineOn;
  s().recordScreen.shown.student.recordNo = c.openRecord;
  PublishWeb(s());
  EXPECT_EQ(InWeb("Index.htm"), c.written) << c.what;
  EXPECT_EQ(s().core.WebPagesWritten, c.written) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, EngineOnAndOff,
    ::testing::Values(EngineCase{"the Publisher", "KVT - Publisher", true, true, true, 0, true},
                      EngineCase{"an Editor", "KVT - Editor", true, true, true, 0, false},
                      EngineCase{"no htmlpath", "KVT - Publisher", false, true, true, 0, false},
                      EngineCase{"no web folder", "KVT - Publisher", true, false, true, 0, false},
                      EngineCase{"the engine off", "KVT - Publisher", true, true, false, 0, false},
                      EngineCase{"a record open", "KVT - Publisher", true, true, true, 3, false}));

TEST_F(PublishWebTest, TheWaitWindowShowsWithTheEnginesCaption) {
  PublishWeb(s());
  // Without a run that really wrote pages, the check of the window would say nothing about the
  // engine.
  ASSERT_TRUE(InWeb("Index.htm"));
  Lines shown;
  for (const headless::HostEvent& e : t.host().Events())
    if (e.kind == headless::HostEvent::Kind::Shown && e.text == "frmWait") shown.push_back(e.detail);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Web Page Engine is Publishing:");
}

TEST_F(PublishWebTest, TheRecordWindowHoldsItBackUnlessThePodMarkerIsThere) {
  s().ports.recordScreen.recordScreenShown = [](ProgramState&) { return true; };
  PublishWeb(s());
  EXPECT_FALSE(InWeb("Index.htm"));
  t.Write("pod", "");
  // Switched on before the second run, so that finding it on afterwards shows the run did not stop
  // it.
  Main().NetWorkTimer.SetEnabled(true);
  PublishWeb(s());
  EXPECT_TRUE(InWeb("Index.htm"));
  EXPECT_TRUE(Main().NetWorkTimer.Enabled()) << "with the marker the timers are left alone";
}

TEST_F(PublishWebTest, AFailedPageLeavesWebPagesWrittenFalseAndIsToldOnce) {
  // Directories with the names of two pages keep those files from being written. Two pages fail,
  // but there must be one message, and it names menu.htm.
  std::filesystem::create_directories(t.root() / "web" / "menu.htm");
  std::filesystem::create_directories(t.root() / "web" / "search.htm");
  s().core.sharing.NetUserStatus = "publish";
  PublishWeb(s());
  EXPECT_FALSE(s().core.WebPagesWritten);
  EXPECT_TRUE(InWeb("kvtnews.htm"));
  EXPECT_TRUE(InWeb("KVThtmlQX4L.htm")) << "the other pages are written all the same";
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("menu.htm"), std::string::npos) << told[0];
  EXPECT_TRUE(Main().NetWorkTimer.Enabled()) << "the timers run again after a run that failed";
}

TEST_F(PublishWebTest, AMissingTemplateLeavesWebPagesWrittenFalse) {
  // Templates lie in the web folder beside the pages made from them; without this one its page
  // cannot be made, while search.htm still is.
  s().fs.Kill("c:\\web\\kvtnews.txt");
  PublishWeb(s());
  EXPECT_FALSE(s().core.WebPagesWritten);
  EXPECT_TRUE(InWeb("search.htm"));
  EXPECT_TRUE(InWeb("menu.txt"));
  EXPECT_TRUE(told.empty()) << "a run nobody started is said in the master log";
}

TEST_F(WebFixture, TestHtmlOKSwitchesTheEngineOffForEveryStationWhenTheFolderIsGone) {
  s().core.sharing.WebEngineOn = false;
  // The folder exists at this point, so the call switches the engine back on. The calls below fail
  // for different reasons, a missing folder and a drive that is not ready, and each has its own
  // text.
  TestHtmlOK(s());
  EXPECT_TRUE(s().core.sharing.WebEngineOn);
  s().core.sharing.WebPath = "c:\\nowhere\\";
  t.Write("c:\\share\\htmlpath.txt", "an older switch-off");
  TestHtmlOK(s());
  EXPECT_FALSE(s().core.sharing.WebEngineOn);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Web Path = c:\\nowhere\\: We were not able to turn on your Web Engine. The file path shown above "
                     "does not exist.\r\nYour Web Engine will be disabled. \r\nWhen you correct this problem use your "
                     "'Site Editor' to turn it back on.");
  EXPECT_FALSE(t.Exists("c:\\share\\htmlpath"));
  // The older text is replaced, not added to. With htmlpath gone from the shared folder, the
  // engine is off for the other stations too.
  EXPECT_EQ(t.Lines("c:\\share\\htmlpath.txt"), (Lines{"kvt21", "c:\\web"}));
  s().core.sharing.WebPath = "q:\\web\\";
  TestHtmlOK(s());
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[1].find("The disk drive shown above is not ready."), std::string::npos);
}

}  // namespace
}  // namespace kvt::test
