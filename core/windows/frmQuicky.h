#pragma once
// The self-closing notice: the caller puts the message in Label1 and shows
// it; it beeps, and closes itself after 4 s or on OK, beeping again. Its
// picture sits on the left of the message.

#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Timer.h"

namespace kvt {

class frmQuicky : public ui::Form {
 public:
  static constexpr const char* kName = "frmQuicky";

  explicit frmQuicky(ui::Host& host, ui::Picture picture = {});

  ui::Image& Image1 = Add<ui::Image>("Image1");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "OK"
  ui::Timer& Timer1 = Add<ui::Timer>("Timer1");
};

}  // namespace kvt
