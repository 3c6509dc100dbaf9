// A form built from a table of controls shows every control as its widget,
// at its place in pixels (15 twips a pixel on the offscreen screen), with
// its text, in the program's font; a picture of it is left in the build
// folder (qt-output/sample-form.png) for a person to look at.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"

namespace kvt::qt::testing {
namespace {

// Checks the path from the form model to real widgets by reading the widgets back through probes.
// The fixture shows a fresh SampleForm for each test and lets events run, so the tests start from
// a window already on the screen. Its members depend on their order: the host reference binds to
// the TestHost above it, and the form is built on that host. The window style test stands apart
// from the fixture because it needs a new form for each combination of border and buttons.
class FormRenderTest : public ::testing::Test {
 protected:
  TestHost t{"render"};
  QtHost& host = *t.host;
  SampleForm form{host};
  void SetUp() override {
    form.Show();
    RunEventsFor(20);
  }
};

TEST_F(FormRenderTest, EveryControlIsItsWidgetAtItsPlaceWithItsText) {
  // Each row gives name, widget class, x, y, width, height and text. Places count from the form's
  // inside even for a control within a frame: chkNotes is expected at 304, 66 although its frame
  // starts at 296, 4. A list's items are joined by line breaks, a grid's cells by tabs.
  ExpectWidgets(host, form, {
      {"fraStudent", "QGroupBox", 8, 4, 280, 88, "Student"},
      {"lblLast", "QLabel", 16, 24, 72, 16, "Last name:"},
      {"txtLast", "QLineEdit", 92, 21, 188, 20, "SMITH"},
      {"txtFirst", "QLineEdit", 92, 51, 188, 20, "Anna"},
      {"fraGrade", "QGroupBox", 296, 4, 136, 88, "Grade"},
      {"optGrade9", "QRadioButton", 304, 24, 120, 17, "Grade &9"},
      {"optGrade10", "QRadioButton", 304, 44, 120, 17, "Grade 1&0"},
      {"chkNotes", "QCheckBox", 304, 66, 120, 17, "Show &notes"},
      {"lblStudents", "QLabel", 8, 100, 133, 16, "Students:"},
      {"lstStudents", "QListWidget", 8, 116, 160, 86, "ADAMS, Jordan\nBAKER, Riley\nSMITH, Anna\nYOUNG, Casey"},
      {"cboLevel", "QComboBox", 176, 116, 112, 21, "Level 2"},
      {"prgLoad", "QProgressBar", 176, 144, 112, 16, "600"},
      {"shpLevel", "QWidget", 176, 168, 112, 34, ""},
      {"lblLevelName", "QLabel", 184, 176, 96, 17, "Level 2"},
      {"picSlip", "QFrame", 296, 100, 136, 102, ""},
      {"grdHistory", "QTableView", 8, 208, 424, 76,
       "Date\tCode\tDescription\n09-14-21\tT\tTardy to first period\n09-20-21\tD2\tDisruption in class\n"
       "10-01-21\tB\tBravo: helped a classmate"},
      {"linRule", "QWidget", 7, 288, 427, 3, ""},
      {"lblStatus", "QLabel", 8, 296, 240, 16, "Ready."},
      {"cmdOK", "QPushButton", 272, 292, 76, 24, "OK"},
      {"cmdCancel", "QPushButton", 356, 292, 76, 24, "Cancel"},
  });
  // A timer has no widget.
  EXPECT_FALSE(Probe(host, *form.Find("tmrClock")).exists);
}

TEST_F(FormRenderTest, TheWindowIsTheFormsCaptionBorderAndInside) {
  const WindowProbe w = ProbeWindow(host, form);
  ASSERT_TRUE(w.exists);
  EXPECT_TRUE(w.visible);
  EXPECT_FALSE(w.modal);
  EXPECT_EQ(w.title, "Student Lookup");
  // ScaleWidth x ScaleHeight of a fixed single border with a menu bar.
  EXPECT_EQ(form.ScaleWidth(), 6600);
  EXPECT_EQ(form.ScaleHeight(), 4800);
  // The probed size is that of the form's inside: 6600 / 15 = 440 and 4800 / 15 = 320.
  EXPECT_EQ(w.width, 440);
  EXPECT_EQ(w.height, 320);
  EXPECT_GT(w.menuBarHeight, 0);
  EXPECT_EQ(w.x, 80);
  EXPECT_EQ(w.y, 60);
  EXPECT_TRUE(w.fixedSize);
  EXPECT_TRUE(w.closeButton);
  EXPECT_TRUE(w.minButton);
  EXPECT_FALSE(w.maxButton);
  EXPECT_FALSE(w.frameless);
  EXPECT_EQ(MenuBarItems(host, form), (std::vector<std::string>{"&File", "&Help"}));
}

TEST(FormWindowStyle, BorderStylesAndCaptionButtonsBecomeWindowFlags) {
  // The first four fields are what the form is told; the other seven are what the window must then
  // show.
  struct Case {
    int border;
    bool controlBox, minButton, maxButton;
    bool fixed, frameless, tool, dialog, close, min, max;
  };
  // The buttons asked for are not always granted. Minimize and maximize follow the request only in
  // the first two rows; the dialog and the fixed tool window keep just the close button, and a
  // form without a border or without a control box has none of the three.
  const Case cases[] = {
      {ui::kBorderSizable, true, true, true, false, false, false, false, true, true, true},
      {ui::kBorderFixedSingle, true, true, false, true, false, false, false, true, true, false},
      {ui::kBorderFixedDialog, true, true, true, true, false, false, true, true, false, false},
      {ui::kBorderNone, true, true, true, true, true, false, false, false, false, false},
      {ui::kBorderFixedToolWindow, true, true, true, true, false, true, false, true, false, false},
      {ui::kBorderSizableToolWindow, false, true, true, false, false, true, false, false, false, false},
      {ui::kBorderSizable, false, true, true, false, false, false, false, false, false, false},
  };
  TestHost t{"flags"};
  for (const Case& c : cases) {
    // The border alone would not tell the rows apart: the first and the last both use
    // kBorderSizable and differ in the control box.
    SCOPED_TRACE(std::to_string(c.border) + (c.controlBox ? " with" : " without") + " control box");
    ui::Form form(*t.host, "frmStyle");
    form.SetCaption("Style");
    form.SetBorderStyle(c.border);
    form.SetControlBox(c.controlBox);
    form.SetMinButton(c.minButton);
    form.SetMaxButton(c.maxButton);
    form.Show();
    const WindowProbe w = ProbeWindow(*t.host, form);
    EXPECT_EQ(w.fixedSize, c.fixed);
    EXPECT_EQ(w.frameless, c.frameless);
    EXPECT_EQ(w.tool, c.tool);
    EXPECT_EQ(w.dialog, c.dialog);
    EXPECT_EQ(w.closeButton, c.close);
    EXPECT_EQ(w.minButton, c.min);
    EXPECT_EQ(w.maxButton, c.max);
    EXPECT_FALSE(w.onTop);
    // Set while the window is on show. Qt's setWindowFlags hides a visible widget, so the second
    // probe below makes sure the window is still there after the change.
    form.SetAlwaysOnTop(true);
    EXPECT_TRUE(ProbeWindow(*t.host, form).onTop);
    EXPECT_TRUE(ProbeWindow(*t.host, form).visible);
    form.Unload();
  }
  // Not in the task bar: a window of its own kind beside the main one.
  ui::Form side(*t.host, "frmSide");
  side.SetShowInTaskbar(false);
  side.Show();
  EXPECT_TRUE(ProbeWindow(*t.host, side).dialog);
}

TEST_F(FormRenderTest, TextIsTheProgramsFontOnTheDesktopsGrey) {
  for (const char* name : {"lblLast", "txtLast", "cmdOK", "lstStudents"}) {
    SCOPED_TRACE(name);
    const WidgetProbe p = Probe(host, *form.Find(name));
    EXPECT_EQ(p.fontFamily, "Liberation Sans");
    EXPECT_DOUBLE_EQ(p.fontPoints, 8.25);
  }
  EXPECT_TRUE(Probe(host, *form.Find("lblLevelName")).fontFamily == "Liberation Sans");
  // The form's inside is a light neutral grey; the slip box is white.
  const std::string back = ProbeWindow(host, form).backColor;
  // Must hold before the substr calls, which throw when they start past the end of a shorter
  // string. The form is "#RRGGBB": three equal pairs make a neutral grey, and the bounds allow
  // 0xC0 to 0xFE, which leaves out white.
  ASSERT_EQ(back.size(), 7u);
  EXPECT_EQ(back.substr(1, 2), back.substr(3, 2));
  EXPECT_EQ(back.substr(3, 2), back.substr(5, 2));
  EXPECT_GE(std::stoi(back.substr(1, 2), nullptr, 16), 0xC0);
  EXPECT_LT(std::stoi(back.substr(1, 2), nullptr, 16), 0xFF);
  // A point inside picSlip, which is 136 by 102 pixels at 296, 100: six pixels short of its right
  // edge and seven short of its bottom.
  EXPECT_EQ(PixelColor(host, form, 296 + 130, 100 + 95), "#FFFFFF");
}

TEST_F(FormRenderTest, ScreenshotIsWrittenUnderTheBuildFolder) {
  const auto png = OutputFolder() / "sample-form.png";
  // A picture from an earlier run would otherwise satisfy the checks for existence and size.
  std::filesystem::remove(png);
  ASSERT_TRUE(SaveScreenshot(host, form, png));
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

TEST_F(FormRenderTest, FacesMapToTheirMetricCompatibleInstalledFaces) {
  const std::pair<const char*, const char*> faces[] = {
      {"MS Sans Serif", "Liberation Sans"},
      {"Arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
  };
  auto& label = form.Get<ui::Label>("lblStatus");
  for (const auto& [face, installed] : faces) {
    SCOPED_TRACE(face);
    label.SetFontName(face);
    EXPECT_EQ(Probe(host, label).fontFamily, installed);
  }
  // The real faces measure close to the fixed tables (Arial's widths).
  const FontSpec arial{"Arial", 10};
  const double real = host.Metrics()->TextWidth(arial, "Disruption in class, 10-01-21");
  const double table = TableFontMetrics().TextWidth(arial, "Disruption in class, 10-01-21");
  // Six percent either way: where the table gives a width of 200, the real face may measure from
  // 188 to 212.
  EXPECT_NEAR(real / table, 1.0, 0.06);
}

}  // namespace
}  // namespace kvt::qt::testing
