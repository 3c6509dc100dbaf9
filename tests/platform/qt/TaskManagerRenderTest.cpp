// The print task manager in real windows on the sample school: opened from
// the main window with the serve-date reminders, it is left as a picture
// (qt-output/task-manager.png) for a person to look at; a print run builds
// the day's queue and, with the tardy method on, its pages go to the
// built-in PDF printer, read back with pdftotext.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

class TaskManagerRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-tasks");
    state = StartSampleSchool(host, root, [](ProgramState& s) {
      WriteLines(s.fs, "c:\\kvt\\kvt21\\dtbs.dat",
                 {"246,\"Lunch detention on:\"", "35,\"After school on:\"", "X,\"\"", "X,\"\"", "X,\"\"",
                  "X,\"\"", "X,\"\""});
      WriteLines(s.fs, "c:\\kvt\\kvt21\\TardyMethod.txt", {});
      s.fs.MkDir("c:\\kvt\\kvt21\\Confirmations");
      WriteLines(s.fs, "c:\\kvt\\kvt21\\Confirmations\\100009.txt",
                 {"Aa91A2AXA1|0|Lunch Detention|09-13-21|Late to class|Mr. Bell"});
    });
    state->forms->Get("frmMain").FindAs<ui::CommandButton>("Command3")->Press();  // "Detention Slips"
    RunEventsFor(20);
  }
  void TearDown() override {
    EndStateAndFolder(state, root);
  }
  ui::Form& Tasks() { return state->forms->Get("frmTaskManager"); }

  TestHost t{"task-manager"};
  QtHost& host = *t.host;
  fs::path root;
  std::unique_ptr<ProgramState> state;
};

TEST_F(TaskManagerRenderTest, OpensWideWithTheRemindersAndLeavesAPicture) {
  ui::Form& w = Tasks();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "Print Task Manager");
  EXPECT_EQ(w.Width(), 11730);
  EXPECT_EQ(Probe(host, *w.Find("OptionCons", 1)).text, "Wednesday, Sep. 15");
  EXPECT_EQ(Probe(host, *w.Find("Check1", 1)).text, "9th");
  ASSERT_TRUE(SavedPicture(host, w, "task-manager.png"));
}

// The line a control's letters sit on, in form pixels: its lowest row of
// ink, or with descenders (y, p, a comma) the lowest row that is not as
// sparse as theirs.
int TextBaseline(QtHost& host, const ui::Control& c, int skipLeft, bool descenders) {
  const DrawnImage image = DrawnControl(host, c);
  std::vector<int> ink(static_cast<std::size_t>(image.height), 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = skipLeft; x < image.width; ++x) {
      const unsigned p = image.At(x, y);
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300) ++ink[static_cast<std::size_t>(y)];
    }
  const int most = *std::max_element(ink.begin(), ink.end());
  int base = -1;
  for (int y = 0; y < image.height; ++y)
    if (ink[static_cast<std::size_t>(y)] > 0 && (!descenders || ink[static_cast<std::size_t>(y)] * 4 >= most)) base = y;
  return base < 0 ? -1 : Probe(host, c).y + base;
}

TEST_F(TaskManagerRenderTest, TheWeekdayLettersSitOnTheirDatesLine) {
  ui::Form& w = Tasks();
  for (int row : {1, 2}) {
    const int date = TextBaseline(host, *w.Find("OptionCons", row), 20, true);
    const int days = TextBaseline(host, *w.Find("WeekDays", row), 0, false);
    ASSERT_GT(date, 0) << row;
    ASSERT_GT(days, 0) << row;
    EXPECT_NEAR(days, date, 1) << "row " << row;
  }
}

// The run builds the day's queue, and what it prints (the slips, then the
// tardy lists) reaches the PDF printer.
TEST_F(TaskManagerRenderTest, ARunBuildsTheQueueAndItsPagesReachThePdfPrinter) {
  ui::Form& w = Tasks();
  for (const char* box : {"chkAttendance", "chkAutoRpt"}) w.FindAs<ui::CheckBox>(box)->SetValue(0);
  w.FindAs<ui::CommandButton>("Command1")->Press();  // "Print Tasks"
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
  const std::vector<std::string> queue = ReadLines(state->fs, "c:\\kvt\\kvt21\\list.dat");
  ASSERT_EQ(queue.size(), 1u) << "the day's queue: the one confirmation slip waiting";
  EXPECT_EQ(queue[0].substr(4, 3), "A$x");
  ASSERT_EQ(t.toldFiles.size(), 2u) << "the slips, then the tardy lists";
  const std::string slip = PdfToText(t.toldFiles.front(), {"-layout"});
  ASSERT_FALSE(slip.empty()) << "pdftotext failed";
  EXPECT_NE(slip.find("Confirming Administrative Assignment to:"), std::string::npos) << slip;
  EXPECT_NE(slip.find("This slip printed on"), std::string::npos) << slip;
  const std::string text = PdfToText(t.toldFiles.back(), {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  EXPECT_NE(text.find("Third Tardy List for 9/13/2021"), std::string::npos) << text;
}

// The attendance lists of the run reach the PDF printer as a reader sees
// them: the list heading, the columns and the confirmation's legend.
TEST_F(TaskManagerRenderTest, TheAttendanceListsReachThePdfPrinter) {
  ui::Form& w = Tasks();
  for (const char* box : {"chkSlips", "chkAutoRpt"}) w.FindAs<ui::CheckBox>(box)->SetValue(0);
  w.FindAs<ui::CommandButton>("Command1")->Press();  // "Print Tasks"
  RunEventsFor(20);
  ASSERT_EQ(t.toldFiles.size(), 2u) << "the attendance lists, then the tardy lists";
  const std::string lists = PdfToText(t.toldFiles.front(), {"-layout"});
  ASSERT_FALSE(lists.empty()) << "pdftotext failed";
  for (const char* text : {"KVT Attendance List", "printed on 09-13-21", "[Direct Admin. Assign.]",
                           "Underlined Name Indicates Administrative Assignment"})
    EXPECT_NE(lists.find(text), std::string::npos) << text << "\n" << lists;
  EXPECT_TRUE(std::regex_search(lists, std::regex("PRSNT +ABS/EXC +N/S +NAME +PHONE +GRADE"))) << lists;
}

}  // namespace
}  // namespace kvt::qt::testing
