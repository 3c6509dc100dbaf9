#pragma once
// A fresh folder of its own for each test: CTest runs tests as parallel
// processes, so a fixed name under /tmp would be shared between them.

#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <string>

namespace kvt::test {

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
  return pattern;
}

}  // namespace kvt::test
