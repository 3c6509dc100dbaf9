// The print task manager in real windows on the sample school: opened from
// the main window with the serve-date reminders, it is left as a picture
// (qt-output/task-manager.png) for a person to look at; a print run with
// the tardy method on goes to the built-in PDF printer, read back with
// pdftotext.

#include <filesystem>
#include <memory>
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
    });
    state->forms->Get("frmMain").FindAs<ui::CommandButton>("Command3")->Press();  // "Detention Slips"
    RunEventsFor(20);
  }
  void TearDown() override {
    if (state && state->forms) state->forms->DestroyAll();
    state.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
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
  const auto png = OutputFolder() / "task-manager.png";
  fs::remove(png);
  ASSERT_TRUE(SaveScreenshot(host, w, png));
  EXPECT_GT(fs::file_size(png), 2000u);
}

TEST_F(TaskManagerRenderTest, TheTardyHeaderPageReachesThePdfPrinter) {
  ui::Form& w = Tasks();
  for (const char* box : {"chkSlips", "chkAttendance", "chkAutoRpt"}) w.FindAs<ui::CheckBox>(box)->SetValue(0);
  w.FindAs<ui::CommandButton>("Command1")->Press();  // "Print Tasks"
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
  ASSERT_EQ(t.toldFiles.size(), 1u);
  const std::string text = PdfToText(t.toldFiles.front(), {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  EXPECT_NE(text.find("Third Tardy List for 9/13/2021"), std::string::npos) << text;
}

}  // namespace
}  // namespace kvt::qt::testing
