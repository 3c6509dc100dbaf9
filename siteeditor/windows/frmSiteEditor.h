#pragma once
// "KVT Site Data Editor": one tab a page of the school's settings. Each
// page has a loader, a saver and a printer (filled in as the pages are
// built); the frame around them offers to save a changed page before it
// is left, prints the page shown and closes. The main window's timers are
// stopped while the editor is open and run again whenever it unloads,
// whichever way it closes.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/TimerControl.h"
#include "platform/ui/Ui.h"
#include "siteeditor/SiteEditorPages.h"
#include "siteeditor/SitePagePrint.h"

namespace kvt {

struct ProgramState;
class InfractionsPage;
class AdditionalsPage;
class DirectsPage;
class Options2Page;
class Options3Page;
class Options4Page;
class StagesPage;
class Options1Page;
class StaffCodesPage;
class WebEnginePage;

class frmSiteEditor : public ui::Form {
 public:
  static constexpr const char* kName = "frmSiteEditor";

  frmSiteEditor(ui::Host& host, ProgramState& s);
  ~frmSiteEditor() override;

  ui::TabStrip& tabSiteData = Add<ui::TabStrip>("tabSiteData");
  ui::Frame& Frame15 = Add<ui::Frame>("Frame15");
  ui::Label& InfoLine1 = Frame15.Add<ui::Label>("InfoLine1");
  ui::Label& InfoLine2 = Frame15.Add<ui::Label>("InfoLine2");
  ui::Label& InfoLine3 = Frame15.Add<ui::Label>("InfoLine3");
  ui::Label& InfoLine4 = Frame15.Add<ui::Label>("InfoLine4");
  ui::ControlArray<ui::Frame>& Topics = Frame15.AddArray<ui::Frame>("Topics");
  ui::ControlArray<ui::Frame>& frame = AddArray<ui::Frame>("frame");
  ui::Frame& FrameWeb = Add<ui::Frame>("FrameWeb");
  ui::CommandButton& cmdGuide = Add<ui::CommandButton>("cmdGuide");
  ui::CommandButton& cmdPrintForm = Add<ui::CommandButton>("cmdPrintForm");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Close"
  ui::Label& GuideNote = Add<ui::Label>("GuideNote");

  // A page's own work, by tab (index 1 to 12; 0 unused). The loader shows
  // its frame, sets the caption and fills the page with skipClick raised.
  struct Page {
    std::function<void()> load;
    std::function<void()> save;
    PagePrinter print;
  };
  std::array<Page, kSiteEditorTabs + 1> pages{};

  // The loading guard: while raised, the pages' change handlers leave
  // SiteEditorDirty alone.
  bool skipClick = false;

  // The start-up presses Refresh Web before it arms the timers itself:
  // the editor's unload then leaves them as they are.
  void LeaveTimersStopped() {
    if (timersStopped_) timersStopped_->Dismiss();
  }

  // "Save changes?": on Yes the saver of the page shown; the flag is
  // cleared either way.
  void checkOut();

  // Tabs 2 and 3 (frame 0).
  InfractionsPage& infractionsPage() { return *infractions_; }
  // Tab 5 (frame 2).
  AdditionalsPage& additionalsPage() { return *additionals_; }
  // Tab 6 (frame 3).
  DirectsPage& directsPage() { return *directs_; }
  // Tab 4 (frame 1).
  StagesPage& stagesPage() { return *stages_; }
  // Tab 7 (frame 4).
  Options1Page& options1Page() { return *options1_; }
  // Tab 8 (frame 5).
  Options2Page& options2Page() { return *options2_; }
  // Tab 9 (frame 6).
  Options3Page& options3Page() { return *options3_; }
  // Tab 10 (frame 7).
  Options4Page& options4Page() { return *options4_; }
  // Tab 11 (frame 8).
  StaffCodesPage& staffCodesPage() { return *staff_; }
  // Tab 12 (FrameWeb).
  WebEnginePage& webPage() { return *web_; }

 private:
  void Layout();
  void Wire();
  void ConnectPages();
  void WhenLoaded();
  void TabClicked();
  void ShowPage(int tab);
  void HideFrames();
  void PrintPage();
  void CloseEditor();
  void OpenGuide();

  ProgramState& s_;
  std::optional<TimersPaused> timersStopped_;
  std::unique_ptr<InfractionsPage> infractions_;
  std::unique_ptr<AdditionalsPage> additionals_;
  std::unique_ptr<DirectsPage> directs_;
  std::unique_ptr<Options2Page> options2_;
  std::unique_ptr<Options3Page> options3_;
  std::unique_ptr<Options4Page> options4_;
  std::unique_ptr<StagesPage> stages_;
  std::unique_ptr<Options1Page> options1_;
  std::unique_ptr<StaffCodesPage> staff_;
  std::unique_ptr<WebEnginePage> web_;
};

// Loads the editor and shows it modeless (the utilities' Site Editor).
void ShowSiteEditor(ProgramState& s);
// The start-up after a software update: the editor loaded with the caption
// "Software Updated", Refresh Web pressed, unloaded.
void RefreshWebAfterUpdate(ProgramState& s);

}  // namespace kvt
