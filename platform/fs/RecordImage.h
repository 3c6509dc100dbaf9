#pragma once
// A record file in memory for work that moves records about (sorting,
// compacting): reads and writes go to the copy, and Commit puts the whole
// file on disk in one crash-safe rewrite, so a crash at any moment leaves
// every record where it was before or where the work put it.

#include <cstdint>
#include <string>

#include "platform/fs/RecordFile.h"

namespace kvt {

class RecordImage {
 public:
  explicit RecordImage(RecordFile& file);

  std::uint32_t Count() const;
  std::string Read(std::uint32_t k) const;  // NUL bytes past the end
  void Write(std::uint32_t k, const std::string& bytes);  // padded with NUL/cut to n
  bool Changed() const { return changed_; }
  // Nothing to do when nothing changed; afterwards the copy is the file.
  void Commit(FileSystem& fs);

 private:
  RecordFile& file_;
  std::size_t length_;
  std::string bytes_;
  bool changed_ = false;
};

}  // namespace kvt
