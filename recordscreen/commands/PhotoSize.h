#pragma once
// The record screen's photo toggles between a small and a large size.

namespace kvt {

struct PhotoLayout {
  int frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 0;
  int photoWidth = 0, photoHeight = 0;
};

// The layout after a click on a photo of this height; with a photo ratio
// above 0 the heights follow the new width.
PhotoLayout PhotoLayoutAfterClick(int photoHeight, double photoRatio);

}  // namespace kvt
