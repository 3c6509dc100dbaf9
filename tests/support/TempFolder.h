#pragma once
// A fresh folder of its own for each test: CTest runs tests as parallel
// processes, so a fixed name under /tmp would be shared between them.

#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <string>

namespace kvt::test {

// A new folder named prefix-XXXXXX under parent (the system's temporary
// folder unless given).
inline std::filesystem::path MakeTempFolder(const std::string& prefix,
                                            const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
  std::string pattern = (parent / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
  return pattern;
}

}  // namespace kvt::test
