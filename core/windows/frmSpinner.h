#pragma once
// The spinner for short waits without a measure: eight frames of a turning
// figure, one shown at a time, changing every 100 ms. Shown modal; it
// closes itself after 3 s.

#include <optional>

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shapes.h"
#include "platform/ui/Timer.h"

namespace kvt {

class frmSpinner : public ui::Form {
 public:
  static constexpr const char* kName = "frmSpinner";

  static constexpr int kFrames = 8;

  explicit frmSpinner(ui::Host& host);

  // The frame shown now; none when every frame is hidden.
  std::optional<int> ShownFrame() const;

  ui::Shape& Shape1 = Add<ui::Shape>("Shape1");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::ControlArray<ui::PictureBox>& Spinner = AddArray<ui::PictureBox>("Spinner");
  ui::Timer& Timer1 = Add<ui::Timer>("Timer1");
  ui::Timer& Timer2 = Add<ui::Timer>("Timer2");

 private:
  void DrawFrames();
  void NextFrame();
};

}  // namespace kvt
