#pragma once
// Deletion from an open-addressing table with linear probing and no
// markers, shared by the record layer's key indexes. A slot is free when
// its record is 0; its home is its hash masked by the table's size (a
// power of two).

#include <cstddef>
#include <vector>

namespace kvt {

// Frees slots[at]: each later slot of the run whose probe would otherwise
// stop short at the gap moves back into it.
template <typename Slot>
void EraseProbedSlot(std::vector<Slot>& slots, std::size_t at) {
  const std::size_t mask = slots.size() - 1;
  std::size_t gap = at;
  for (std::size_t next = (gap + 1) & mask; slots[next].record != 0; next = (next + 1) & mask) {
    const std::size_t home = slots[next].hash & mask;
    // next stays unless its home lies after the gap, up to next.
    const bool homeBetween = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
    if (homeBetween) continue;
    slots[gap] = slots[next];
    gap = next;
  }
  slots[gap] = Slot{};
}

}  // namespace kvt
