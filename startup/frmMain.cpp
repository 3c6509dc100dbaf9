/*
 * Builds the main window, draws its banner and connects its buttons, timers and help texts to the
 * rest of the program. The constructor does the layout and wiring; loading then runs the start-up
 * sequence and paints the banner from the state it leaves behind. Most buttons first stop the web
 * timer and stamp the last activity through Pause, then open their window through a port in the
 * shared program state. Help is looked up by control name as the pointer moves.
 */
#include "startup/frmMain.h"

#include <algorithm>

#include "core/settings/FullNetworking.h"
#include "core/calendar/DayCode.h"
#include "platform/print/Printer.h"
#include "startup/ClearSlips.h"
#include "core/windows/SharedWindows.h"
#include "core/services/ShellCalls.h"
#include "core/services/TimerControl.h"
#include "startup/MainButtons.h"
#include "startup/MainHelp.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "startup/ShutDown.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

// These values read red, green, blue from the high byte down, so 0xFF0000 is red; no FromBgr is
// applied to them.
constexpr Color kWindowWhite = 0xFFFFFF;
constexpr Color kRed = 0xFF0000;
constexpr Color kGrey = 0x808080;
constexpr Color kLightBlue = 0x80C0FF;
constexpr Color kLightYellow = 0xFFFFC0;
constexpr Color kYellow = 0xFFFF80;
constexpr Color kCyan = 0x00FFFF;

constexpr int kGroupMargin = 120;
constexpr Color kBannerNavy = 0x1F3A5F;
// Shared by the picture's banner and the band drawn on the window behind it; the two join without
// a step only while both use this height.
constexpr int kBandHeight = 1740;

void Place(ui::Control& c, int left, int top, int width, int height) { c.Move(left, top, width, height); }

void Button(ui::CommandButton& b, const char* caption, int left, int top, int width) {
  b.SetCaption(caption);
  Place(b, left, top, width, 375);
}

}  // namespace

// The banner is drawn after the start-up sequence, so it shows the school and year as that
// sequence left them.
frmMain::frmMain(ui::Host& h, ProgramState& s) : Form(h, kName), s_(s) {
  Design();
  WireButtons();
  WireHelp();
  OnLoad = [this] {
    StartUpSequence(s_, *this);
    ShowBanner();
  };
}

void frmMain::Design() {
  SetCaption(kMainDesignCaption);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  // Without a control box there is no title-bar close button, which leaves the Close button to
  // start the shut-down.
  SetControlBox(false);
  SetKeyPreview(true);
  SetBackColor(kWindowWhite);
  // The groups reach the inside's right edge at the designed width; the
  // window is wider by the margin the groups keep on the left.
  Move(690, 3600, 9705 + kGroupMargin, 4890);

  Place(Picture1, 600, 0, 9015, 2150);
  // The banner runs on into the window's own band, both sides of it.
  Picture1.SetBorderStyle(0);
  Picture1.SetBackColor(kWindowWhite);
  // The top of 1800 puts this line and the configuration text just below the banner's 1740.
  Place(MultiTitle, 2160, 1800, 3615, 255);
  MultiTitle.SetForeColor(kLightBlue);
  MultiTitle.SetBackColor(kWindowWhite);
  // Stands until SetVersionIdent replaces it.
  VersionIdent.SetCaption("Basic Configuration");
  Place(VersionIdent, 0, 1800, 2055, 255);
  VersionIdent.SetForeColor(kGrey);
  VersionIdent.SetBackColor(kWindowWhite);
  VersionIdent.SetAlignment(ui::kAlignCenter);
  Label3.SetCaption(
      "This is a subscribe only workstation. Changes made here will not be permanent. Make permanent changes at the "
      "Publisher Workstation.");
  Place(Label3, 3720, 120, 5295, 975);
  Label3.SetBackColor(kLightYellow);
  Label3.SetBorderStyle(1);
  Label3.SetAlignment(ui::kAlignCenter);
  Label3.SetFont(FontSpec{"Arial", 9.75});
  Label3.SetVisible(false);

  Frame1.SetCaption("Students: ");
  Place(Frame1, 120, 2280, 1575, 1695);
  // Button rows are 480 apart, at 2520, 3000 and 3480; with a height of 375 the last ends at 3855,
  // inside the frame's bottom edge at 3975.
  Button(cmdReport, "Student Record", 240, 2520, 1335);
  Button(Command11, "Groups", 240, 3000, 1335);
  Command11.SetBackColor(kCyan);
  Command11.SetStyle(1);
  Button(Command10, "Add Student", 240, 3480, 1335);

  Frame2.SetCaption("Daily: ");
  Place(Frame2, 1920, 2280, 1695, 1695);
  Button(Command6, "Clear Slips", 2040, 2520, 1455);
  Button(TimeOuts, "Minor Infractions", 2040, 3000, 1455);
  Button(Infractions, "Infractions", 2040, 3480, 1455);

  Frame3.SetCaption("Print: ");
  Place(Frame3, 3840, 2280, 3975, 1695);
  Button(Command3, "Detention Slips", 3960, 2520, 1455);
  Button(Command4, "Attendance Lists", 3960, 3000, 1455);
  Button(Command7, "30 Day Reports", 3960, 3480, 1455);
  Button(Command9, "Contact Home Requests", 5640, 2520, 2055);
  Button(Command5, "Quorin Level Lists", 5640, 3000, 2055);
  Button(cmdSlipMaker, "Slip Maker", 5640, 3480, 2055);

  Frame4.SetCaption("Utilities: ");
  Place(Frame4, 8040, 2280, 1575, 1695);
  Button(Command13, "Data Analysis", 8160, 2520, 1335);
  // This button and Close are placed from Frame4's corner, unlike Data Analysis above them: 8040 +
  // 120 gives the same left edge of 8160, and 2280 + 720 and 2280 + 1200 give the rows 3000 and
  // 3480.
  Button(cmdUtilities, "Utilities", 120, 720, 1335);
  Button(Command1, "Close", 120, 1200, 1335);

  chkHelp.SetCaption("Help");
  Place(chkHelp, 120, 4080, 735, 255);
  chkHelp.SetBackColor(kWindowWhite);
  Button(cmdGuide, "Guide", 120, 4440, 975);
  cmdGuide.SetVisible(false);
  help.SetCaption("Move pointer over any object to view help. Click HERE to load Operator's Guide.");
  // Reaches down to 5775, below the window's designed height of 4890, so the window has to grow
  // when help is ticked.
  Place(help, 1200, 3960, 8415, 1815);
  help.SetBackColor(kYellow);
  help.SetBorderStyle(1);
  help.SetWordWrap(true);
  help.SetVisible(false);

  Place(Frame5, 3840, 4000, 3975, 1695);
  Frame5.SetBorderStyle(0);
  Frame5.SetVisible(false);
  Place(Label2, 0, 0, 3975, 1695);
  Label2.SetAlignment(ui::kAlignCenter);
  Label2.SetFont(FontSpec{"Arial", 13.5});

  // Both timers start disabled, so neither tick step runs until a timer is enabled.
  WebTimer.SetInterval(6000);
  WebTimer.SetEnabled(false);
  NetWorkTimer.SetInterval(1000);
  NetWorkTimer.SetEnabled(false);
}

// Paints from the top down and depends on nothing but its arguments, so it can be repeated
// whenever the name or year changes. The year is the one the school year starts in: 2024 prints as
// "School year 2024-2025".
void DrawBanner(DrawingSurface& banner, int width, const std::string& school, int schoolYear) {
  constexpr Color kPaleBlue = 0xBFD7F2, kPaleYellow = 0xFFF3B0;
  banner.Cls();
  banner.Box(0, 0, width, kBandHeight, kBannerNavy, true);
  banner.Font = FontSpec{"Arial", 30, true};
  banner.ForeColor = kWindowWhite;
  banner.CurrentX = 300;
  banner.CurrentY = 120;
  banner.Print("KVT");
  banner.Font = FontSpec{"Arial", 12};
  banner.ForeColor = kPaleBlue;
  // Only the left edge is set again: Print has already moved down a line, so this text follows
  // directly under the large title.
  banner.CurrentX = 300;
  banner.Print("Quorin Level System");
  banner.Font = FontSpec{"Arial", 12, true};
  banner.ForeColor = kPaleYellow;
  banner.CurrentX = 300;
  banner.CurrentY = 1140;
  banner.Print(school);
  banner.Font = FontSpec{"Arial", 10};
  banner.ForeColor = kWindowWhite;
  banner.CurrentX = 300;
  banner.Print("School year " + std::to_string(schoolYear) + "-" + std::to_string(schoolYear + 1));
  // The four levels as steps, lowest first.
  constexpr Color kSteps[] = {0x6FBF73, 0xF2C94C, 0xF2994A, 0xEB5757};
  constexpr int kStepWidth = 420, kStepGap = 60, kStepRise = 300;
  // Four steps of 420 with gaps of 60 take 1920, and 240 more is kept at the right. A width of
  // 9015 puts the first step at 6855 and the end of the last at 8715.
  int left = width - 4 * (kStepWidth + kStepGap) - 240;
  // The steps share a base at 1500 and each rises 300 above the one before, so their tops lie at
  // 1200, 900, 600 and 300.
  for (int i = 0; i < 4; ++i, left += kStepWidth + kStepGap)
    banner.Box(left, kBandHeight - 240 - kStepRise * (i + 1), left + kStepWidth, kBandHeight - 240, kSteps[i], true);
}

// Uses the same colour and height as the picture's banner, so the picture's edges do not show. The
// Cls wipes anything else drawn on the window's surface.
void DrawBannerBand(DrawingSurface& window, int width) {
  window.Cls();
  window.Box(0, 0, width, kBandHeight, kBannerNavy, true);
}

void frmMain::ShowBanner() {
  // To the screen's edge: a window the desktop widens for a long caption
  // shows the band to its own edge.
  DrawBannerBand(Surface(), std::max(ScaleWidth(), ScreenWidth()));
  DrawBanner(Picture1.Surface(), Picture1.ScaleWidth(), SchoolNameShown(s_), s_.install.schoolYear);
}

std::string frmMain::PrinterFontName() const { return host().printer().FontName(); }

// Red is only ever switched on here: a later call with red false changes the text and leaves the
// colour as it is.
void frmMain::SetVersionIdent(const std::string& text, bool red) {
  VersionIdent.SetCaption(text);
  if (red) VersionIdent.SetForeColor(kRed);
}

// Moves the notice onto the place of the Print group, which has the same 3975 by 1695 size, so the
// notice takes over exactly that area.
void frmMain::ShowArchiveNotice(const DataYear& year) {
  constexpr Color kArchiveGrey = 0xC0C0C0;
  Frame5.Move(3840, 2280);
  Frame5.SetBackColor(kArchiveGrey);
  Label2.SetBackColor(kArchiveGrey);
  Label2.SetCaption(ArchiveNoticeText(year));
  Frame5.SetVisible(true);
}

// Called before a button's work so that web ticks do not run into it. Nothing here turns the timer
// on again.
void frmMain::Pause() {
  WebTimer.SetEnabled(false);
  StampLastActivity(s_);
}

void frmMain::WireButtons() {
  // Given to clearing slips and shutting down, so those steps can stop the timer at the point that
  // suits them instead of before they begin.
  const auto webOff = [this] { WebTimer.SetEnabled(false); };
  cmdReport.OnClick = [this] {
    Pause();
    OpenWindow(s_, s_.ports.recordScreen.askForStudentAndVideo);
    // Stamped again on return, since the time spent in the other window may have made the first
    // stamp old.
    StampLastActivity(s_);
  };
  // Unlike most buttons, the timer is stopped only after the window returns. The two work files
  // are then deleted, each looked for first so that a missing one is passed over.
  Command11.OnClick = [this] {
    StampLastActivity(s_);
    OpenWindow(s_, s_.ports.groups.showFlags);
    WebTimer.SetEnabled(false);
    for (const char* work : {"macbytes.txt", "macbytes.tmp"}) {
      if (s_.fs.FileExists(work)) s_.fs.Kill(work);
    }
  };
  Command10.OnClick = [this] {
    Pause();
    OpenWindow(s_, s_.ports.roster.showAddStudent);
  };
  TimeOuts.OnClick = [this] {
    Pause();
    // Both infraction buttons open the same window, and this value tells it which kind to take: 1
    // for minor ones, 0 for the others. It has to be set before the window opens.
    s_.entry.MinorEntryMode = 1;
    OpenWindow(s_, s_.ports.entry.showInfractions);
  };
  Infractions.OnClick = [this] {
    Pause();
    SlipQueueCheck(s_);
    s_.entry.MinorEntryMode = 0;
    OpenWindow(s_, s_.ports.entry.showInfractions);
  };
  Command3.OnClick = [this] {
    Pause();
    TODAY(s_);
    // Pending work keeps the slip printing window from opening at all.
    if (!PendingWorkBlocks(s_)) OpenWindow(s_, s_.ports.printing.showTaskManager);
  };
  Command4.OnClick = [this] {
    Pause();
    OpenWindow(s_, s_.ports.printing.showAttendanceLists);
  };
  Command7.OnClick = [this] {
    Pause();
    OpenWindow(s_, s_.ports.printing.show30DayReports);
  };
  Command9.OnClick = [this] {
    Pause();
    // Counted just before opening, so the window gets the current line and the flag for whether
    // there are requests.
    const RequestCount count = CountRequests(s_);
    OpenWindow(s_, s_.ports.entry.showContactHome, count.line, count.hasRequests);
  };
  Command5.OnClick = [this] {
    Pause();
    PublisherNote(s_);
    StampLastActivity(s_);
    OpenWindow(s_, s_.ports.printing.buildLevelTable);
  };
  cmdSlipMaker.OnClick = [this] {
    Pause();
    PublisherNote(s_);
    OpenWindow(s_, s_.ports.printing.showAwardSlip);
    StampLastActivity(s_);
  };
  Command13.OnClick = [this] {
    Pause();
    OpenWindow(s_, s_.ports.analysis.showDataAnalysis);
    s_.startup.CurrentTab = 1;
  };
  // Acts on the mouse release only; Shift or Alt held turns tracing on.
  cmdUtilities.OnMouseUp = [this](int, int shift, int, int) {
    Pause();
    // Set before the utilities open. A release without Shift or Alt leaves tracing as it was, so
    // this button cannot turn it off.
    if (shift & (ui::kShiftMask | ui::kAltMask)) s_.startup.StartUpLogOn = true;
    OpenWindow(s_, s_.ports.maintenance.showUtilities);
  };
  Command6.OnClick = [this, webOff] { ClearSlips(s_, webOff); };
  Command1.OnClick = [this, webOff] { ShutDown(s_, webOff); };
  // Height, help text and Guide button change together, as the text would otherwise be cut off by
  // the shorter window.
  chkHelp.OnClick = [this] {
    const bool on = chkHelp.Value() == ui::kChecked;
    SetHeight(on ? kMainHeightWithHelp : kMainHeightWithoutHelp);
    help.SetVisible(on);
    cmdGuide.SetVisible(on);
  };
  cmdGuide.OnClick = [this] { OpenOnlineGuide(s_); };
  WebTimer.OnTimer = [this] { RunStep(s_, s_.ports.sharing.webTimerTick); };
  NetWorkTimer.OnTimer = [this] { RunStep(s_, s_.ports.sharing.netWorkTimerTick); };
}

// The control's name is the key to its help text, so renaming a control also needs a change in
// MainHelpText.
void frmMain::WireHelp() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cmdReport, &Command11, &Command10, &Command6, &TimeOuts, &Infractions, &Command3, &Command4, &Command7,
           &Command9, &Command5, &cmdSlipMaker, &Command13, &cmdUtilities, &cmdGuide, &Label2}) {
    const std::string name = c->Name();
    // The name is copied once, but the level word and web address are read at each move, so the
    // help follows later changes to them.
    c->OnMouseMove = [this, name](int, int, int, int) {
      help.SetCaption(MainHelpText(name, s_.core.LevelWord, s_.install.makerWebAddress));
    };
  }
  // Moving over the bare window also counts as activity, while the control handlers above only
  // change the text.
  OnMouseMove = [this](int, int, int, int) {
    help.SetCaption(MainHelpText(kName, s_.core.LevelWord, s_.install.makerWebAddress));
    StampLastActivity(s_);
  };
}

}  // namespace kvt
