#pragma once
// The sample school that ships with KVT, for tests that start the program on
// real data rather than a hand-made folder.

#include <filesystem>

namespace kvt::test {

inline std::filesystem::path SampleSchoolFolder() {
  return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "sample" / "kvt21";
}

// Copies the sample school's files into a data folder.
inline void CopySampleSchool(const std::filesystem::path& dataFolder) {
  for (const auto& f : std::filesystem::directory_iterator(SampleSchoolFolder()))
    std::filesystem::copy_file(f.path(), dataFolder / f.path().filename());
}

}  // namespace kvt::test
