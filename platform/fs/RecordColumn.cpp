#include "platform/fs/RecordColumn.h"

#include <algorithm>
#include <cstring>

namespace kvt {

namespace {

// The field as record holds it, NUL where the record is short.
std::string_view PartOf(std::string_view record, std::size_t offset, std::size_t width) {
  return offset < record.size() ? record.substr(offset, width) : std::string_view();
}

}  // namespace

void RecordColumn::Build(std::string_view bytes, std::size_t recordLength) {
  Clear(static_cast<std::uint32_t>(recordLength == 0 ? 0 : (bytes.size() + recordLength - 1) / recordLength));
  Append(bytes, recordLength);
}

void RecordColumn::Clear(std::uint32_t records) {
  if (index_) index_->Reread();
  fields_.clear();
  fields_.reserve(std::size_t{records} * width_);
}

// The whole records' fields copied into room made at once, a field of 8
// to 16 bytes (a student ID) as two fixed eight-byte copies that overlap:
// a call of append or memcpy a field cost more than the copy itself.
void RecordColumn::Append(std::string_view bytes, std::size_t recordLength) {
  if (recordLength == 0) return;
  const bool inside = offset_ + width_ <= recordLength;
  std::size_t at = 0;
  if (inside) {
    const std::size_t whole = bytes.size() / recordLength;
    const std::size_t from = fields_.size();
    fields_.resize(from + whole * width_);
    char* out = fields_.data() + from;
    const char* in = bytes.data() + offset_;
    if (width_ >= 8 && width_ <= 16) {
      for (std::size_t k = 0; k < whole; ++k, out += width_, in += recordLength) {
        std::memcpy(out, in, 8);
        std::memcpy(out + width_ - 8, in + width_ - 8, 8);
      }
    } else {
      for (std::size_t k = 0; k < whole; ++k, out += width_, in += recordLength) std::memcpy(out, in, width_);
    }
    at = whole * recordLength;
  }
  for (; at < bytes.size(); at += recordLength) {
    // A partial tail (or a field past the record's end): NUL past its end.
    const std::string_view part = PartOf(bytes.substr(at, recordLength), offset_, width_);
    fields_.append(part);
    fields_.append(width_ - part.size(), '\0');
  }
}

void RecordColumn::Grow(std::uint32_t records) {
  if (records <= Records()) return;
  // Grown outside a write: the index cannot tell which records came.
  if (index_) index_->Reread();
  fields_.resize(std::size_t{records} * width_, '\0');
}

bool RecordColumn::Holds(std::uint32_t k, std::string_view record) const {
  const std::string_view part = PartOf(record, offset_, width_), kept = Field(k);
  return kept.starts_with(part) && kept.find_first_not_of('\0', part.size()) == std::string_view::npos;
}

void RecordColumn::Set(std::uint32_t k, std::string_view record) {
  if (k == 0) return;
  const bool inside = k <= Records();
  if (index_) {
    if (inside && Holds(k, record)) return;
    before_.assign(inside ? Field(k) : std::string_view());
  }
  if (!inside) fields_.resize(std::size_t{k} * width_, '\0');
  const std::string_view part = PartOf(record, offset_, width_);
  char* field = fields_.data() + std::size_t{k - 1} * width_;
  std::copy(part.begin(), part.end(), field);
  std::fill(field + part.size(), field + width_, '\0');
  if (index_) index_->Changed(*this, k, before_);
}

}  // namespace kvt
