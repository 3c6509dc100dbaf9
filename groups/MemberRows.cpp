#include "groups/MemberRows.h"

namespace kvt {

MemberRow MemberRows::Row::Strings() const {
  MemberRow row;
  for (std::size_t col = 0; col < kMemberColumns; ++col) row[col] = (*this)[col];
  return row;
}

std::vector<MemberRow> MemberRows::Strings() const {
  std::vector<MemberRow> rows;
  rows.reserve(size());
  for (const Row row : *this) rows.push_back(row.Strings());
  return rows;
}

}  // namespace kvt
