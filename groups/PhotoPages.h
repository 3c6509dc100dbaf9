#pragma once
// The photo gallery's paging over its list: slot s (0 to 9, two rows of
// five) shows row first + s (rows from 1); a row outside 1 to the count
// leaves its slot hidden.

#include <cstddef>
#include <string>

namespace kvt {

inline constexpr int kGallerySlots = 10;

// The list row slot s shows; below 1 or above the count: none.
inline int SlotRow(int first, int slot) { return first + slot; }
inline bool SlotShown(int first, int slot, std::size_t count) {
  const int row = SlotRow(first, slot);
  return row >= 1 && static_cast<std::size_t>(row) <= count;
}
// "Next Student ->" and "Next Row" while the last slot has not reached the
// last row; the two "Prev." buttons while the first row is not in slot 0.
inline bool NextEnabled(int first, std::size_t count) { return first + kGallerySlots <= static_cast<int>(count); }
inline bool PrevEnabled(int first) { return first >= 2; }
// The paging buttons are shown when there is an eleventh photo.
inline bool PagingShown(std::size_t count) { return count > static_cast<std::size_t>(kGallerySlots); }

// A list name shown first name first: "Doe, Jo Ann" and "Doe Jo Ann" give
// "Jo Ann Doe".
std::string GalleryName(const std::string& listName);

}  // namespace kvt
