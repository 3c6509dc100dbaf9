/*
 * Shows a turning spoke by switching between pictures drawn beforehand. Loading stacks all the
 * frames on the first one, draws each once and places the window; from then on one timer only
 * changes which frame is visible, and the other unloads the window. The animation relies on a
 * single frame being visible at a time.
 */
#include "core/windows/frmSpinner.h"

#include <cmath>
#include <numbers>

#include "platform/ui/Colors.h"

namespace kvt {
namespace {

constexpr int kFrameSize = 720;  // twips, square
constexpr int kWidth = 3000, kHeight = 1800;

}  // namespace

frmSpinner::frmSpinner(ui::Host& host) : ui::Form(host, kName) {
  SetBorderStyle(ui::kBorderNone);
  SetControlBox(false);
  SetShowInTaskbar(false);
  SetBackColor(kWhite);
  Move(0, 0, kWidth, kHeight);
  Shape1.Move(15, 15, kWidth - 30, kHeight - 30);
  Shape1.SetBorderColor(ui::Rgb(192, 192, 192));

  const FontSpec small{"Arial", 8.25};
  Label1.SetCaption("Quorin Level System");
  Label2.SetCaption("Please Wait");
  int top = 120;
  for (ui::Label* l : {&Label1, &Label2}) {
    l->SetFont(small);
    l->SetForeColor(ui::Rgb(192, 192, 192));
    l->SetBackStyle(0);
    l->SetAlignment(ui::kAlignCenter);
    l->Move(120, top, kWidth - 240, 255);
    // The first label sits at 120; the second gets 1800 - 120 - 255 = 1425, the same margin from
    // the bottom edge.
    top = kHeight - 120 - 255;
  }
  // Each frame stands in its own place at design; the load stacks them.
  for (int i = 0; i < kFrames; ++i) {
    ui::PictureBox& frame = Spinner.Add(i);
    frame.SetBorderStyle(0);
    frame.SetBackColor(kWhite);
    frame.SetTabStop(false);
    frame.Move(120 + i * 90, (kHeight - kFrameSize) / 2, kFrameSize, kFrameSize);
    frame.SetVisible(i == 0);
  }
  Timer1.SetInterval(100);
  // At 100 ms a frame, 3000 ms allows about 30 changes, nearly four turns.
  Timer2.SetInterval(3000);

  OnLoad = [this] {
    for (int i = 1; i < kFrames; ++i) Spinner(i).Move(Spinner(0).Left(), Spinner(0).Top());
    DrawFrames();
    SetLeft((ScreenWidth() - Width()) / 2);
    // Leaves two window heights below: on a screen 12000 high, the top is 12000 - 5400 = 6600.
    SetTop(ScreenHeight() - 3 * Height());
  };
  Timer1.OnTimer = [this] { NextFrame(); };
  Timer2.OnTimer = [this] { Unload(); };
}

std::optional<int> frmSpinner::ShownFrame() const {
  for (int i = 0; i < kFrames; ++i)
    if (Spinner(i).Visible()) return i;
  return std::nullopt;
}

void frmSpinner::NextFrame() {
  const std::optional<int> shown = ShownFrame();
  // With every frame hidden there is nothing to advance from, so the tick does nothing.
  if (!shown) return;
  Spinner(*shown).SetVisible(false);
  // The remainder closes the circle: after frame 7 comes (7 + 1) % 8 = 0.
  Spinner((*shown + 1) % kFrames).SetVisible(true);
}

// The figure: a spoke that turns an eighth of a circle per frame.
void frmSpinner::DrawFrames() {
  constexpr double centre = kFrameSize / 2.0, reach = kFrameSize * 0.4;
  for (int i = 0; i < kFrames; ++i) {
    ui::DrawingArea& surface = Spinner(i).Surface();
    surface.DrawWidth = 3;
    const double angle = i * std::numbers::pi / 4;
    // The cosine is subtracted because y grows downwards. With centre 360 and reach 288, frame 0
    // ends at (360, 72), straight up, and frame 2 at (648, 360), to the right, so the spoke turns
    // clockwise.
    surface.Line(centre, centre, centre + reach * std::sin(angle), centre - reach * std::cos(angle),
                 ui::Rgb(64, 64, 64));
  }
}

}  // namespace kvt
