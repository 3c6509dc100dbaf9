#pragma once
// "Preparing to Update Your KVT Software", for a program in the install
// folder: the arrow's colour is the one to click on the update page. Its
// load hides the main window and shows the program folder as the caption.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmDownLoadPrompt : public ui::Form {
 public:
  static constexpr const char* kName = "frmDownLoadPrompt";

  frmDownLoadPrompt(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::PictureBox& blueArrow = Add<ui::PictureBox>("blueArrow");
  // Stands over the blue one when shown; no install folder shows it now.
  ui::PictureBox& goldArrow = Add<ui::PictureBox>("goldArrow");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& Label3 = Add<ui::Label>("Label3");

 private:
  void ArrowClicked();
  ProgramState& s_;
};

}  // namespace kvt
