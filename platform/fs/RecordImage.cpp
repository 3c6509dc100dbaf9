#include "platform/fs/RecordImage.h"

#include <stdexcept>

namespace kvt {

RecordImage::RecordImage(RecordFile& file)
    : file_(file), length_(file.RecordLength()), bytes_(file.ReadAllRecords()) {}

std::uint32_t RecordImage::Count() const { return static_cast<std::uint32_t>(bytes_.size() / length_); }

std::string RecordImage::Read(std::uint32_t k) const {
  if (k == 0) throw FileError(ErrBadRecordNumber, file_.NativePath().string());
  if (k > Count()) return std::string(length_, '\0');
  return bytes_.substr(std::size_t{k - 1} * length_, length_);
}

void RecordImage::Write(std::uint32_t k, const std::string& bytes) {
  if (k == 0) throw FileError(ErrBadRecordNumber, file_.NativePath().string());
  std::string record = bytes.substr(0, length_);
  record.resize(length_, '\0');
  const std::size_t at = std::size_t{k - 1} * length_;
  const bool grows = bytes_.size() < at + length_;
  if (grows) bytes_.resize(at + length_, '\0');
  if (!grows && bytes_.compare(at, length_, record) == 0) return;
  bytes_.replace(at, length_, record);
  changed_ = true;
}

void RecordImage::Commit(FileSystem& fs) {
  if (!changed_) return;
  file_.ReplaceContents(fs, bytes_);
  changed_ = false;
}

}  // namespace kvt
