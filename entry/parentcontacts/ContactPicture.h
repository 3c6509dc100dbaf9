#pragma once
// The parent-contact window's picture of a student beside a teacher,
// drawn by the program (KvtContact.bmp in the program folder).

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

// Empty when the picture cannot be written or read: the window works without.
ui::Picture ContactPicture(ProgramState& s);

}  // namespace kvt
