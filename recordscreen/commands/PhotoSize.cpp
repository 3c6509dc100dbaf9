/*
 * Picks the photo's next layout from its present height.
 */
#include "recordscreen/commands/PhotoSize.h"

namespace kvt {

PhotoLayout PhotoLayoutAfterClick(int photoHeight, double photoRatio) {
  PhotoLayout l;
  if (photoHeight > 4000) {
    l = {1700, 120, 970, 1360, 900, 1200};
  } else {
    l = {2300, 720, 3830, 5430, 3750, 5250};
  }
  // With ratio 1.5 the large photo becomes 5625 high, its frame 5795 high and 3830 wide.
  if (photoRatio > 0) {
    l.photoHeight = static_cast<int>(photoRatio * l.photoWidth);
    l.frameHeight = l.photoHeight + 170;
    l.frameWidth = l.photoWidth + 80;
  }
  return l;
}

}  // namespace kvt
