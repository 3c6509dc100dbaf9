#pragma once
// The notice window's picture: an information sign the program draws.

#include "platform/ui/Picture.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kNoticePictureFile = "KvtNotice.bmp";

// The picture, written into the program folder when missing; none when it
// cannot be written there (the notice still shows its message).
ui::Picture NoticePicture(ProgramState& s);

}  // namespace kvt
