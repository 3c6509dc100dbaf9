#include "platform/fs/RecordColumn.h"

#include <algorithm>

namespace kvt {

void RecordColumn::Build(std::string_view bytes, std::size_t recordLength) {
  const std::size_t count = recordLength == 0 ? 0 : (bytes.size() + recordLength - 1) / recordLength;
  fields_.assign(count * width_, '\0');
  for (std::size_t n = 0, at = offset_; n < count && at < bytes.size(); ++n, at += recordLength) {
    const std::size_t size = std::min(width_, bytes.size() - at);
    std::copy_n(bytes.data() + at, size, fields_.data() + n * width_);
  }
}

namespace {

// The field as record holds it, NUL where the record is short.
std::string_view PartOf(std::string_view record, std::size_t offset, std::size_t width) {
  return offset < record.size() ? record.substr(offset, width) : std::string_view();
}

}  // namespace

void RecordColumn::Grow(std::uint32_t records) {
  if (records > Records()) fields_.resize(std::size_t{records} * width_, '\0');
}

bool RecordColumn::Holds(std::uint32_t k, std::string_view record) const {
  const std::string_view part = PartOf(record, offset_, width_), kept = Field(k);
  return kept.starts_with(part) && kept.find_first_not_of('\0', part.size()) == std::string_view::npos;
}

void RecordColumn::Set(std::uint32_t k, std::string_view record) {
  if (k == 0) return;
  Grow(k);
  const std::string_view part = PartOf(record, offset_, width_);
  char* field = fields_.data() + std::size_t{k - 1} * width_;
  std::copy(part.begin(), part.end(), field);
  std::fill(field + part.size(), field + width_, '\0');
}

}  // namespace kvt
