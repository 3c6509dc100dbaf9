#pragma once
// A folder's files with their bytes, to show that a step left a folder
// byte for byte as it was (or what it changed).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace kvt::test {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below root, by its path relative to root ("NotesKVT21/S001/D1.txt"), with its bytes.
inline std::map<std::string, std::string> TreeOf(const std::filesystem::path& root) {
  std::map<std::string, std::string> tree;
  if (!std::filesystem::exists(root)) return tree;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) tree[std::filesystem::relative(e.path(), root).generic_string()] = FileBytes(e.path());
  }
  return tree;
}

}  // namespace kvt::test
