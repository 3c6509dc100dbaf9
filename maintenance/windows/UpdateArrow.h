#pragma once
// The arrows of the update prompt, drawn by the program: the colour tells
// the user which arrow to click on the update page.

#include "platform/ui/Picture.h"

namespace kvt {

struct ProgramState;

enum class ArrowColour { Blue, Gold };

ui::Picture UpdateArrowPicture(ProgramState& s, ArrowColour colour);

}  // namespace kvt
