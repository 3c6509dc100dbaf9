// The record screen in real windows: a student with a history across an
// extension record, a photo, notes and an alert. A picture is left in the
// build folder (qt-output/record-screen.png) for a person to look at.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "GarciaMaria.h"
#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "platform/clock/Clock.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/Shell.h"
#include "recordscreen/ConnectRecordScreen.h"
#include "recordscreen/Video.h"
#include "recordscreen/windows/frmComments.h"
#include "recordscreen/windows/frmDisplayWindow.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/InstallSettings.h"
#include "state/ProgramState.h"
#include "tests/recordscreen/SmallSchoolSite.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// A portrait: a head and shoulders on a blue ground, 24-bit BMP.
std::string PortraitBitmap(int w, int h) {
  // The file is built byte by byte: a 14-byte file header, a 40-byte info header, then the pixels,
  // which therefore start at byte 54.
  std::string bmp = "BM";
  // Writes the low byte first, as BMP requires. A colour such as 0x6A8CC8 goes out as C8 8C 6A,
  // which is BMP's blue, green, red order, so the constants below read as red, green, blue.
  const auto put = [&bmp](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // Each BMP row is padded to a multiple of 4 bytes: 96 pixels take 288 bytes and need no padding,
  // while 97 take 291 and are padded to 292.
  const std::uint32_t row = static_cast<std::uint32_t>(w * 3 + 3) / 4 * 4;
  put(54 + row * static_cast<std::uint32_t>(h), 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(w), 4);
  put(static_cast<std::uint32_t>(h), 4);
  put(1, 2);
  put(24, 2);
  // Six zero fields complete the 40 bytes of the info header; the first of them, compression, says
  // the pixels are plain.
  for (int i = 0; i < 6; ++i) put(0, 4);
  // A positive height means the rows are stored from the bottom up, so the last row is written
  // first.
  for (int y = h - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (int x = 0; x < w; ++x, written += 3) {
      const int hx = x - w / 2, hy = y - h * 2 / 5, sy = y - h;
      std::uint32_t c = 0x6A8CC8;                                              // ground
      // A circle centred on the middle of the bottom edge; at 96 pixels wide its radius is about
      // 42. The face is tested after it and so covers it where the two overlap.
      if (hx * hx + sy * sy < (w * w) / 5) c = 0x3A4A6A;                       // shoulders
      // An ellipse scaled to whole numbers, with 100 as its edge: for 96 by 120 it reaches about
      // 24 pixels sideways and 34 up and down from a centre at y = 48.
      if (hx * hx * 100 / (w * w / 16) + hy * hy * 100 / (h * h / 12) < 100) c = 0xE8C0A0;  // face
      put(c, 3);
    }
    for (; written < row; ++written) bmp += '\0';
  }
  return bmp;
}

// Builds a one-student school on disk, opens the record screen on it and lets each test look at
// the result. All files and settings must be in place before Video runs at the end of SetUp.
class RecordScreenRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-video");
    state = EmptyDataFolderState(root);
    // Relative names used below, such as IDlink.txt, depend on this working folder.
    state->fs.ChDir("c:\\kvt\\kvt21");
    ProgramState& s = *state;
    s.core.studentFile = RecordFile(s.fs, "maindata.dat", StudentRecord::kLength);
    s.core.extendFile = RecordFile(s.fs, "extend.dat", ExtensionRecord::kLength);
    TODAY(s);
    kvt::test::UseSmallSchoolSite(s);

    s.core.kvt.Photos = true;
    s.core.kvt.PhotoFolder = "c:\\pics\\";
    s.core.kvt.PhotoLinkFile = "IDlink.txt";
    s.core.kvt.PhotoLinkFields = 2;
    s.fs.MkDir("c:\\pics");
    WriteAll(s.fs, "c:\\pics\\1001.bmp", PortraitBitmap(96, 120));
    // Two fields, to match PhotoLinkFields: the student's ID and the picture's name inside
    // PhotoFolder.
    WriteLines(s.fs, "IDlink.txt", {"1001,1001.bmp"});

    s.core.sharing.SetSharedFolder("c:\\share\\");
    s.core.sharing.HostName = "OFFICE1";
    // Parents stand before their children, so each folder is made inside one that exists.
    for (const char* folder : {"c:\\share", "c:\\share\\NotesKVT21", "c:\\share\\NotesKVT21\\1001"}) s.fs.MkDir(folder);
    WriteAll(s.fs, "c:\\share\\NotesKVT21\\1001\\Alert.txt", "Allergic to peanuts\r\n");

    // Counts back from day 39: day(1) is the code of day 38 and day(33) that of day 6. Both lists
    // run from newest to oldest.
    const auto day = [](int ago) { return DayCodeOf(39 - ago); };
    std::vector<std::string> recent = {"DabC1X" + day(1), "MabA ." + day(1), "TacT.-" + day(2), "Cab2.." + day(3),
                                       "DacB1x" + day(5), "Aoba32" + day(9), "So11.." + day(12), "DabD1X" + day(16),
                                       "EXTE0002"};
    // These continue the history after the EXTE0002 entry that ends the recent list. The eight
    // entries before it fill grid rows 1 to 8, and these seven fill rows 9 to 15.
    std::vector<std::string> older = {"DabB1X" + day(20), "TabL.-" + day(22), "Bo1..2" + day(24),
                                      "DabA1X" + day(27), "FRESH-" + day(30), "DacE1X" + day(32),
                                      "TabT.-" + day(33)};
    // A note's file is named after the whole entry it belongs to, so this one goes with the first
    // row of the grid.
    WriteAll(s.fs, "c:\\share\\NotesKVT21\\1001\\" + recent[0] + ".axt", "Sent to office\r\n");
    StudentRecord r = GarciaMaria("1001", recent);
    r.SetPhone("(555) 010-0147");
    r.SetRollKey("ab");
    r.SetAdvisorKey("ac");
    r.SetEthnicCode("hi");
    r.SetChangeMark('C');
    r.SetConsequenceMask(0xFE);
    r.SetConsequenceByte(1);
    PutStudentWithOlderEntries(s, r, older);

    s.AttachUi(host);
    ConnectRecordScreen(s);
    // Replaces the alert window with a counter. It is set after ConnectRecordScreen and before
    // Video, since opening the screen is what raises the alert.
    s.recordScreen.seams.showSharedAlert = [this](ProgramState&) { ++alertsOpened; };
    Video(s);
    RunEventsFor(20);
  }
  void TearDown() override {
    EndStateAndFolder(state, root);
  }
  frmVideo& Screen() { return state->forms->Get<frmVideo>(); }

  TestHost t{"record-screen"};
  QtHost& host = *t.host;
  fs::path root;
  std::unique_ptr<ProgramState> state;
  int alertsOpened = 0;
};

TEST_F(RecordScreenRenderTest, StudentWithHistoryPhotoAndAlert) {
  frmVideo& w = Screen();
  const WindowProbe win = ProbeWindow(host, w);
  ASSERT_TRUE(win.exists);
  EXPECT_TRUE(win.visible);
  EXPECT_EQ(win.title, "Maria Garcia - Synthetic High School");
  EXPECT_EQ(alertsOpened, 1);
  EXPECT_EQ(Probe(host, w.kidName).text, "Maria Garcia");
  EXPECT_EQ(Probe(host, w.status).text, "Lunch Detention");
  EXPECT_TRUE(Probe(host, w.Photo).visible);
  EXPECT_FALSE(Probe(host, w.Label2).visible);
  EXPECT_EQ(w.photoFileName.Caption(), "1001.bmp");
  EXPECT_EQ(w.grdVideoExtra.Cell(1, 0), "\xBB");
  // Row 15 is the last of the older entries, TabT, and row 12 the fourth of them, DabA1X, so both
  // show that the grid reads on past the recent list.
  EXPECT_EQ(w.grdVideoExtra.Cell(15, 6), "Tardy");
  EXPECT_EQ(w.grdVideoExtra.Cell(12, 6), "Running");
  EXPECT_FALSE(w.grdVideoExtra.PictureAt(1, 8).Empty());
  ASSERT_TRUE(SavedPicture(host, w, "record-screen.png", 5000));
}

// The notes window over the screen for the first row's note: the title
// line, the text and the kind options of a sharing station.
TEST_F(RecordScreenRenderTest, NotesWindowForARowNote) {
  frmVideo& w = Screen();
  frmComments& notes = state->forms->Get<frmComments>();
  const auto png = OutputFolder() / "notes-window.png";
  // An earlier run's picture is removed, so the size check below can pass only on a new one.
  fs::remove(png);
  std::string shownText, shownTitle;
  bool saved = false;
  // The window's own handler is kept and run first; the probe is queued after it, when the note's
  // text has been filled in.
  const auto activated = notes.OnActivate;
  notes.OnActivate = [&] {
    activated();
    Later(host, 20, [&] {
      shownText = notes.MyNotePad.Text();
      shownTitle = notes.EventScript.Text();
      saved = SaveScreenshot(host, notes, png);
      notes.Unload();
    });
  };
  // Column 8 of the first row holds the note's picture. The click returns only after the queued
  // step has unloaded the notes window, so the copied texts are ready to check.
  w.grdVideoExtra.UserClickCell(1, 8);
  EXPECT_EQ(shownText, "Sent to office");
  // A result of 0 from rfind means the title starts with the row's column 1 text and a blank.
  EXPECT_EQ(shownTitle.rfind(w.grdVideoExtra.Cell(1, 1) + " ", 0), 0u) << shownTitle;
  ASSERT_TRUE(saved);
  EXPECT_GT(fs::file_size(png), 3000u);
  EXPECT_FALSE(notes.Loaded());
}

// The 14-day calendar over the screen, with a picture to look at.
TEST_F(RecordScreenRenderTest, RolloverCalendar) {
  frmVideo& w = Screen();
  frmDisplayWindow& cal = state->forms->Get<frmDisplayWindow>();
  const auto png = OutputFolder() / "rollover-calendar.png";
  fs::remove(png);
  bool saved = false;
  int cellsShown = 0;
  // Set before the button is pressed, because the press waits until the calendar is unloaded.
  cal.OnActivate = [&] {
    Later(host, 20, [&] {
      // The frames are counted while the calendar is still open; of the 21 probed, 14 have to be
      // visible.
      for (int c = 0; c < 21; ++c) cellsShown += Probe(host, cal.Frame2(c)).visible ? 1 : 0;
      saved = SaveScreenshot(host, cal, png);
      cal.Unload();
    });
  };
  w.Command7.SetVisible(true);
  w.Command7.Press();
  EXPECT_EQ(cellsShown, 14);
  ASSERT_TRUE(saved);
  EXPECT_GT(fs::file_size(png), 3000u);
}

}  // namespace
}  // namespace kvt::qt::testing
