#pragma once
// A log cut to its last lines before the trace copies it (the master log
// to 200, the publisher log to 80). The cut is one ReplaceLines, so a
// crash leaves the whole log or its whole tail, never neither.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/fs/FileSystem.h"

namespace kvt {

inline constexpr std::size_t kMasterLogTail = 200;
inline constexpr std::size_t kPublisherLogTail = 80;

// The log's lines after the cut; a log within the limit is not rewritten.
std::vector<std::string> CutLogToTail(FileSystem& fs, const std::string& path, std::size_t limit);

}  // namespace kvt
