#pragma once
// The main window: the program's menu, open for the whole run. Its Load is
// the start-up sequence.

#include "core/windows/WindowNames.h"
#include "data/DataYear.h"
#include "platform/ui/Ui.h"
#include "startup/StartUpSequence.h"

namespace kvt {

class DrawingSurface;
struct ProgramState;

class frmMain : public ui::Form, public StartUpScreen {
 public:
  static constexpr const char* kName = kMainWindowName;

  frmMain(ui::Host& h, ProgramState& s);

  ui::PictureBox& Picture1 = Add<ui::PictureBox>("Picture1");
  ui::Label& MultiTitle = Picture1.Add<ui::Label>("MultiTitle");
  ui::Label& VersionIdent = Picture1.Add<ui::Label>("VersionIdent");
  ui::Label& Label3 = Picture1.Add<ui::Label>("Label3");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::CommandButton& cmdReport = Add<ui::CommandButton>("cmdReport");
  ui::CommandButton& Command11 = Add<ui::CommandButton>("Command11");  // "Groups"
  ui::CommandButton& Command10 = Add<ui::CommandButton>("Command10");  // "Add Student"
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  ui::CommandButton& Command6 = Add<ui::CommandButton>("Command6");  // "Clear Slips"
  ui::CommandButton& TimeOuts = Add<ui::CommandButton>("TimeOuts");  // "Minor Infractions"
  ui::CommandButton& Infractions = Add<ui::CommandButton>("Infractions");
  ui::Frame& Frame3 = Add<ui::Frame>("Frame3");
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "Detention Slips"
  ui::CommandButton& Command4 = Add<ui::CommandButton>("Command4");  // "Attendance Lists"
  ui::CommandButton& Command7 = Add<ui::CommandButton>("Command7");  // "30 Day Reports"
  ui::CommandButton& Command9 = Add<ui::CommandButton>("Command9");  // "Contact Home Requests"
  ui::CommandButton& Command5 = Add<ui::CommandButton>("Command5");  // "Quorin Level Lists"
  ui::CommandButton& cmdSlipMaker = Add<ui::CommandButton>("cmdSlipMaker");
  ui::Frame& Frame4 = Add<ui::Frame>("Frame4");
  ui::CommandButton& Command13 = Add<ui::CommandButton>("Command13");  // "Data Analysis"
  ui::CommandButton& cmdUtilities = Frame4.Add<ui::CommandButton>("cmdUtilities");
  ui::CommandButton& Command1 = Frame4.Add<ui::CommandButton>("Command1");  // "Close"
  ui::CheckBox& chkHelp = Add<ui::CheckBox>("chkHelp");
  ui::CommandButton& cmdGuide = Add<ui::CommandButton>("cmdGuide");
  ui::Label& help = Add<ui::Label>("help");
  ui::Frame& Frame5 = Add<ui::Frame>("Frame5");
  ui::Label& Label2 = Frame5.Add<ui::Label>("Label2");
  ui::Timer& WebTimer = Add<ui::Timer>("WebTimer");
  ui::Timer& NetWorkTimer = Add<ui::Timer>("NetWorkTimer");

  // StartUpScreen.
  void CentreWindow() override { CentreOnScreen(); }
  std::string WindowCaption() const override { return Caption(); }
  void SetWindowCaption(const std::string& caption) override { SetCaption(caption); }
  int ScreenWidthTwips() const override { return ScreenWidth(); }
  int ScreenHeightTwips() const override { return ScreenHeight(); }
  std::string PrinterFontName() const override;
  void UseTardyCaption() override { TimeOuts.SetCaption("Enter Tardies"); }
  void SetVersionIdent(const std::string& text, bool red) override;
  void SetNoticeText(const std::string& text) override { Label3.SetCaption(text); }
  void ShowNotice() override { Label3.SetVisible(true); }
  void DisableContactHome() override { Command9.SetEnabled(false); }

  // The archive banner over the Print group, while an older year is open.
  void ShowArchiveNotice(const DataYear& year);

 private:
  void Design();
  void WireButtons();
  void WireHelp();
  void Pause();  // web timer off, LastActivityTime now
  void ShowBanner();
  ProgramState& s_;
};

// The banner of Picture1: the program's name, the school and its school
// year on a band above the sharing-mode labels, and a ladder of the four
// levels. The project ships no artwork; this is drawn.
void DrawBanner(DrawingSurface& banner, int width, const std::string& school, int schoolYear);
// The window's own band under the banner, so that it reaches both edges.
void DrawBannerBand(DrawingSurface& window, int width);

// Window heights with and without the help label.
inline constexpr int kMainHeightWithHelp = 6400;
inline constexpr int kMainHeightWithoutHelp = 4845;

}  // namespace kvt
