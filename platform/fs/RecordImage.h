#pragma once
// A record file in memory for work that moves records about (sorting,
// compacting): reads and writes go to the copy, and Commit puts the whole
// file on disk in one crash-safe rewrite, so a crash at any moment leaves
// every record where it was before or where the work put it.
//
// Inside a sweep the image borrows the sweep's copy of the file and takes
// one of its own only at the first write that changes a record, so work
// that finds everything in its place copies nothing and writes nothing.
// Anything that changes the file beneath a borrowing image (a rebuild, a
// reopening) must come after Detach.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fs/RecordFile.h"

namespace kvt {

class RecordImage {
 public:
  explicit RecordImage(RecordFile& file);

  std::uint32_t Count() const { return static_cast<std::uint32_t>(Bytes().size() / length_); }
  std::string Read(std::uint32_t k) const;  // NUL bytes past the end
  // Record k without a copy, NUL bytes past the end; valid until the next
  // write to the image. Inline: a pass over a school calls it a record.
  std::string_view View(std::uint32_t k) const {
    if (k == 0) RefuseRecordZero();
    const std::string_view bytes = Bytes();
    const std::size_t at = std::size_t{k - 1} * length_;
    return at + length_ <= bytes.size() ? std::string_view(bytes.data() + at, length_) : std::string_view(nulRecord_);
  }
  void Write(std::uint32_t k, const std::string& bytes);  // padded with NUL/cut to n
  bool Changed() const { return changed_; }
  // Nothing to do when nothing changed; afterwards the copy is the file.
  void Commit(FileSystem& fs);
  // A copy of its own from here on, whatever happens to the file.
  void Detach();

 private:
  [[noreturn]] void RefuseRecordZero() const;
  std::string_view Bytes() const { return borrowed_ ? std::string_view(*borrowed_) : std::string_view(bytes_); }

  RecordFile& file_;
  std::size_t length_;
  const std::string* borrowed_ = nullptr;  // the sweep's copy, whole records only
  std::string bytes_;
  std::string nulRecord_;
  bool changed_ = false;
};

}  // namespace kvt
