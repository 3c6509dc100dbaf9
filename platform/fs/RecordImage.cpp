/*
 * Reads come from the sweep's string or from an owned one, whichever Bytes() names. The first
 * write that alters a record switches to owned bytes, and Commit passes those whole to
 * ReplaceContents. Until then the file stays as it was.
 */
#include "platform/fs/RecordImage.h"

#include <stdexcept>

namespace kvt {

RecordImage::RecordImage(RecordFile& file)
    : file_(file), length_(file.RecordLength()), nulRecord_(file.RecordLength(), '\0') {
  const std::string* swept = file.SweptBytes();
  // A partial tail is read padded, so only a file of whole records is borrowed.
  if (swept && swept->size() % length_ == 0) {
    borrowed_ = swept;
  } else {
    bytes_ = file.ReadAllRecords();
  }
}

void RecordImage::RefuseRecordZero() const { throw FileError(ErrBadRecordNumber, file_.NativePath().string()); }

std::string RecordImage::Read(std::uint32_t k) const { return std::string(View(k)); }

void RecordImage::Write(std::uint32_t k, const std::string& bytes) {
  if (k == 0) throw FileError(ErrBadRecordNumber, file_.NativePath().string());
  std::string record = bytes.substr(0, length_);
  record.resize(length_, '\0');
  const std::size_t at = std::size_t{k - 1} * length_;
  const bool grows = Bytes().size() < at + length_;
  if (!grows && Bytes().compare(at, length_, record) == 0) return;
  // Detach comes before the resize: while borrowing, bytes_ is empty and would lose the other
  // records.
  Detach();
  if (grows) bytes_.resize(at + length_, '\0');
  bytes_.replace(at, length_, record);
  changed_ = true;
}

void RecordImage::Commit(FileSystem& fs) {
  if (!changed_) return;
  file_.ReplaceContents(fs, bytes_);
  // Cleared only once ReplaceContents returns, so a throw leaves the image marked changed and
  // Commit can be called again.
  changed_ = false;
}

void RecordImage::Detach() {
  if (!borrowed_) return;
  bytes_ = *borrowed_;
  borrowed_ = nullptr;
}

}  // namespace kvt
