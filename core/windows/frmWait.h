#pragma once
// The wait window: long operations print what they are doing on it and
// show how far they are on its progress bars. Shown modeless and closed by
// its caller.

#include <optional>
#include <string>

#include "core/windows/RepaintPace.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/Form.h"

namespace kvt {

class frmWait : public ui::Form {
 public:
  static constexpr const char* kName = "frmWait";

  explicit frmWait(ui::Host& host);

  ui::ProgressBar& ProgressBar2 = Add<ui::ProgressBar>("ProgressBar2");  // above, hidden at first
  ui::ProgressBar& ProgressBar1 = Add<ui::ProgressBar>("ProgressBar1");

  // Progress and caption not shown yet: the wait handle repaints at a
  // bounded rate (WaitWindow.cpp), the latest value at the next repaint.
  RepaintPace pace;
  std::optional<double> pendingValue;
  std::optional<std::string> pendingCaption;
};

}  // namespace kvt
