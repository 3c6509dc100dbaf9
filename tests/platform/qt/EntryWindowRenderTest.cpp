// The entry window in real windows on the sample school, driven by keys
// alone as office staff use it all day: two slips typed with Tab, Enter
// and PageDown, the window left as a picture (qt-output/entry-window.png),
// then Tab to "Done" and Enter post the batch into the student file.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "data/StudentRecord.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

class EntryWindowRenderTest : public SampleSchoolWindows {
 protected:
  EntryWindowRenderTest() : SampleSchoolWindows("entry") {}

  void SetUp() override {
    SampleSchoolWindows::SetUp();
    state->forms->Get("frmMain").FindAs<ui::CommandButton>("Infractions")->Press();
    ASSERT_TRUE(WaitUntil([this] { return ProbeWindow(host, Entry()).visible; }, 20000));
    ASSERT_TRUE(WaitUntil([this] { return Probe(host, *Entry().Find("StuName")).focused; }, 20000))
        << "the entry window opens with the focus in the student box";
  }
  ui::Form& Entry() { return state->forms->Get("frmInfractions"); }
  ui::Grid& Grid() { return *Entry().FindAs<ui::Grid>("InfractionGrid"); }
  const ui::TextBox& Box(const char* name) { return *Entry().FindAs<ui::TextBox>(name); }
  void Line(const std::string& student, const std::string& staff, const std::string& codes) {
    Type(host, student);
    PressKey(host, ui::key::Tab);
    Type(host, staff);
    PressKey(host, ui::key::Tab);
    Type(host, codes);
    PressKey(host, ui::key::Return);
  }
  // The newest history entry of the record, as stored.
  std::string NewestEntry(std::uint32_t record) {
    return std::string(StudentRecord(state->core.studentFile.Read(record)).HistorySlot(1).Text());
  }
};

TEST_F(EntryWindowRenderTest, ATwoStudentBatchTypedByKeysAloneIsPosted) {
  ui::Form& w = Entry();
  EXPECT_EQ(ProbeWindow(host, w).title, "Enter Infractions");
  ASSERT_EQ(w.ActiveControl(), w.Find("StuName"));
  EXPECT_EQ(Box("TextDate").Text(), "09-13");
  Line("100009", "t100", "ab");
  EXPECT_EQ(Grid().Cell(0, 1), "[100009] Blair Gargarson");
  EXPECT_EQ(Grid().Cell(1, 4), "Disrespect");
  // Back in the student box, its text highlighted for the next line.
  EXPECT_EQ(w.ActiveControl(), w.Find("StuName"));
  EXPECT_EQ(Probe(host, *w.Find("StuName")).text, "[100009] Blair Gargarson");
  PressKey(host, ui::key::PageDown);
  EXPECT_EQ(Box("TextDate").Text(), "09-12");
  EXPECT_EQ(Probe(host, *w.Find("TextDate")).text, "09-12");
  // The first key replaces the student; Tab passes the staff code kept
  // from the line before.
  Type(host, "Kai Salcorson");
  PressKey(host, ui::key::Tab);
  PressKey(host, ui::key::Tab);
  Type(host, "e");
  PressKey(host, ui::key::Return);
  EXPECT_EQ(Grid().Cell(0, 0), "09-12");
  EXPECT_EQ(Grid().Cell(0, 1), "Kai Salcorson");
  EXPECT_EQ(Grid().Cell(0, 2), "t100");
  EXPECT_EQ(Grid().Cell(0, 4), "Defiance");
  EXPECT_EQ(w.FindAs<ui::Label>("counter")->Caption(), "3");

  ASSERT_TRUE(SavedPicture(host, w, "entry-window.png"));

  for (int i = 0; i < 30 && w.ActiveControl() != w.Find("cmdDone"); ++i) PressKey(host, ui::key::Tab);
  ASSERT_EQ(w.ActiveControl(), w.Find("cmdDone"));
  PressKey(host, ui::key::Return);
  ASSERT_TRUE(WaitUntil([&] { return !w.Loaded(); }, 20000));
  // Blair Gargarson (record 3): the infraction of the 13th with its extra
  // code; Kai Salcorson (record 7): the 12th's.
  EXPECT_EQ(NewestEntry(3).substr(0, 4), "Da0B");
  EXPECT_EQ(NewestEntry(7).substr(0, 4), "Da0E");
  EXPECT_EQ(state->fs.List("c:\\kvt\\kvt21\\Entered Infractions\\*.txt").size(), 1u);
}

// A batch posted is listed under "Previous Entries:" at the next opening;
// a double click shows it again with the notice that it was entered
// before (qt-output/entry-window-earlier.png).
TEST_F(EntryWindowRenderTest, APostedBatchReopensFromThePreviousEntries) {
  ui::Form& w = Entry();
  Line("100009", "t100", "ab");
  w.FindAs<ui::CommandButton>("cmdDone")->Press();
  ASSERT_TRUE(WaitUntil([&] { return !w.Loaded(); }, 20000));
  state->forms->Get("frmMain").FindAs<ui::CommandButton>("Infractions")->Press();
  ASSERT_TRUE(WaitUntil([this] { return ProbeWindow(host, Entry()).visible; }, 20000));
  auto& files = *w.FindAs<ui::ListBox>("SortedFiles");
  ASSERT_EQ(files.ListCount(), 1);
  EXPECT_TRUE(Probe(host, *w.Find("framePrevEntries")).visible);
  files.UserDblClickItem(0);
  EXPECT_EQ(Grid().Cell(0, 1), "[100009] Blair Gargarson");
  EXPECT_EQ(Grid().Cell(1, 3), "B");
  ASSERT_TRUE(WaitUntil([&] { return Probe(host, *w.Find("Frame4")).visible; }, 20000));
  const auto png = OutputFolder() / "entry-window-earlier.png";
  fs::remove(png);
  ASSERT_TRUE(SaveScreenshot(host, w, png));
}

// A failed "Next" says why in red, puts the focus in the box to mend and
// highlights it; the grid stays as it was.
TEST_F(EntryWindowRenderTest, AFailedNextShowsItsWarningAndHighlightsTheBox) {
  ui::Form& w = Entry();
  Line("100009", "t1-0", "a");
  const WidgetProbe warning = Probe(host, *w.Find("warning"));
  EXPECT_TRUE(warning.visible);
  EXPECT_EQ(warning.text, "Staff code must be letters only!");
  EXPECT_EQ(w.ActiveControl(), w.Find("StaffCode"));
  EXPECT_TRUE(Probe(host, *w.Find("StaffCode")).focused);
  EXPECT_EQ(Grid().Cell(0, 3), "");
  const auto png = OutputFolder() / "entry-window-warning.png";
  fs::remove(png);
  ASSERT_TRUE(SaveScreenshot(host, w, png));
  // The first key replaces the highlighted code.
  Type(host, "t100");
  PressKey(host, ui::key::Return);
  EXPECT_FALSE(Probe(host, *w.Find("warning")).visible);
  EXPECT_EQ(Grid().Cell(0, 2), "t100");
}

}  // namespace
}  // namespace kvt::qt::testing
