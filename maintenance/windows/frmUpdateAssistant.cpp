/*
 * Shows the program's own folder with instructions for pasting it into an unpack window, and
 * records how the dialog was left. The constructor places the controls and hooks the events; the
 * load handler fills in the folder and the text, and both buttons leave through one routine that
 * stores the answer before unloading.
 */
#include "maintenance/windows/frmUpdateAssistant.h"

#include "maintenance/update/SoftwareUpdate.h"
#include "state/ProgramState.h"

namespace kvt {

// The text takes for granted that the path is already on the clipboard; this class does not put it
// there.
std::string AssistantInstructions() {
  const std::string breaks = "\r\n\r\n";
  return std::string("Your computer's path ") + "has been copied to the clipboard and is " +
         "ready to be pasted into the package's unpack window " + "when you complete the update." + breaks +
         "Click the 'Continue' button below." + breaks + "KVT will shut down and your computer will " +
         "load the down load page in your web browser. " + "Click the blue arrow there to down load your " +
         "update. " + breaks + "When you open the package you will be asked " +
         "where to unpack it. BEFORE you click the 'Extract' button, delete the folder " +
         "it proposes. Then right click in that field and select 'Paste' " +
         "to insert the correct path for your machine.";
}

frmUpdateAssistant::frmUpdateAssistant(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("KVT Update Assistant");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetBackColor(0xFFFFC0);
  Move(0, 0, 6900, 4900);
  Label1.SetCaption("Your computer is running KVT from a non-standard location: ");
  Label1.Move(240, 240, 6300, 285);
  Label2.SetCaption("Some stange path");
  Label2.SetFontBold(true);
  Label2.SetWordWrap(true);
  Label2.Move(240, 600, 6300, 500);
  Label3.SetWordWrap(true);
  Label3.Move(240, 1200, 6300, 2520);
  for (ui::Label* label : {&Label1, &Label2, &Label3}) label->SetBackStyle(0);
  cmdContinue.SetCaption("Continue");
  cmdContinue.Move(3240, 3900, 1560, 420);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(4980, 3900, 1560, 420);
  // Runs at load: the answer goes back to false first, so an earlier Continue cannot carry over,
  // and the real folder replaces the placeholder caption.
  OnLoad = [this] {
    continued_ = false;
    CentreOnScreen();
    Label2.SetCaption(s_.BasePath());
    Label3.SetCaption(AssistantInstructions());
  };
  cmdContinue.OnClick = [this] { Leave(true); };
  cmdCancel.OnClick = [this] { Leave(false); };
}

// Stores the answer before Unload, so it is already in place when the window goes.
void frmUpdateAssistant::Leave(bool continued) {
  continued_ = continued;
  Unload();
}

}  // namespace kvt
