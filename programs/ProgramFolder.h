#pragma once
// The program folder (BasePath) is the folder the executable lies in.

#include <filesystem>

namespace kvt {

inline std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace kvt
