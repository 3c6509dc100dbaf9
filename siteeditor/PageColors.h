#pragma once
// The colour the Site Editor's pages share.

#include "platform/ui/Colors.h"

namespace kvt {

// A box being typed into: an item being added, a row in focus.
inline constexpr Color kEditingGreen = ui::Rgb(128, 255, 128);

}  // namespace kvt
