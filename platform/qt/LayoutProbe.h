#pragma once
// What a user would see cut off in a window as the Qt backend draws it: a
// control reaching outside its container's client area, a framed group
// whose border lies on its window's edge, a caption wider (a label's text
// taller) than its control, measured with the control's own font, and a
// tab of a shown strip outside it or narrower than its caption. For the
// offscreen layout check of the tests.

#include <string>
#include <vector>

#include "platform/qt/QtHost.h"
#include "platform/ui/Form.h"

namespace kvt::qt {

// One line a problem: "<window>.<control>: <what>". Hidden controls and
// controls of no size are not looked at.
std::vector<std::string> LayoutProblems(QtHost& host, const ui::Form& form);

}  // namespace kvt::qt
