/*
 * Shows the update instructions beside an arrow and hands a click on it to UpdateFromPrompt. The
 * constructor lays out the window, and its load hides the main window and fetches the arrow
 * pictures. If the update does not go ahead, the prompt closes and the main window comes back.
 */
#include "maintenance/windows/frmDownLoadPrompt.h"

#include "core/services/PortCalls.h"
#include "core/windows/WindowNames.h"
#include "maintenance/update/SoftwareUpdate.h"
#include "maintenance/windows/UpdateArrow.h"
#include "state/ProgramState.h"

namespace kvt {

frmDownLoadPrompt::frmDownLoadPrompt(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Preparing to Update Your KVT Software");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetBackColor(0xFFFFFF);
  Move(0, 0, 6600, 3500);
  const std::pair<ui::Label*, const char*> labels[] = {
      {&Label1, "To update your software the program must shut down."},
      {&Label2, "Click the arrow you see here. "},
      {&Label3, "A web page should appear. Click the same arrow again there."}};
  int top = 240;
  for (const auto& [label, caption] : labels) {
    label->SetCaption(caption);
    label->SetWordWrap(true);
    label->SetBackStyle(0);
    label->SetForeColor(0x0000FF);
    label->SetFontSize(12);
    label->SetFontBold(true);
    label->Move(240, top, 4800, 600);
    // The first label gets a larger step, giving tops of 240, 1500 and 2220, so the second one
    // stands level with the arrow.
    top += label == &Label1 ? 1260 : 720;
  }
  for (ui::PictureBox* arrow : {&blueArrow, &goldArrow}) {
    arrow->Move(5160, 1020, 1080, 1080);
    arrow->SetBorderStyle(0);
    arrow->SetBackColor(0xFFFFFF);
    arrow->OnClick = [this] { ArrowClicked(); };
  }
  goldArrow.SetVisible(false);
  OnLoad = [this] {
    if (ui::Form* main = ExistingWindow(s_, kMainWindowName)) main->Hide();
    blueArrow.SetPicture(UpdateArrowPicture(s_, ArrowColour::Blue));
    goldArrow.SetPicture(UpdateArrowPicture(s_, ArrowColour::Gold));
    CentreOnScreen();
    SetCaption(s_.BasePath());
  };
}

void frmDownLoadPrompt::ArrowClicked() {
  // True leaves everything as it is, with the main window still hidden. Otherwise the hiding done
  // at load has to be undone here, if that window exists.
  if (UpdateFromPrompt(s_)) return;
  Unload();
  if (ui::Form* main = ExistingWindow(s_, kMainWindowName)) main->Show();
}

}  // namespace kvt
