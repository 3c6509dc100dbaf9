/*
 * Copies rows out as owned strings and enlarges the buffer rows are written into.
 */
#include "groups/MemberRows.h"

#include <utility>

namespace kvt {

MemberRow MemberRows::Row::Strings() const {
  MemberRow row;
  for (std::size_t col = 0; col < kMemberColumns; ++col) row[col] = (*this)[col];
  return row;
}

void MemberRows::Grow(std::size_t room) {
  if (room <= room_) return;
  auto text = std::make_unique_for_overwrite<char[]>(room);
  // Only finished rows, the first size_ bytes, are carried over; cell views and RowText pointers
  // taken earlier dangle afterwards.
  if (size_ > 0) std::memcpy(text.get(), text_.get(), size_);
  text_ = std::move(text);
  room_ = room;
}

std::vector<MemberRow> MemberRows::Strings() const {
  std::vector<MemberRow> rows;
  rows.reserve(size());
  for (const Row row : *this) rows.push_back(row.Strings());
  return rows;
}

}  // namespace kvt
