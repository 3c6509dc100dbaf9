// Copying n small files into one folder through FileSystem::Copy (the
// program's names, resolved without regard to case), as a back-up or a
// photo synchronisation does, against the floor: the same copies by
// native path with no name resolution. n = 1,000 to 4,000; the target
// folder is emptied between runs, untimed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "platform/fs/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// Copies the same small files in two ways at three sizes and prints the ratio and the time a file.
// Both cases share one temporary tree, built on first use, and take the first n of its names. Each
// pass starts from an empty target, so it creates files and never overwrites them.
constexpr std::size_t kMost = 4000;

class Folders {
 public:
  Folders() : root_(test::MakeTempFolder("kvt-bench-copy")), files_({{'c', root_}}) {
    fs::create_directories(root_ / "From");
    const std::string photo(2048, 'p');
    for (std::size_t k = 0; k < kMost; ++k) {
      // Counting from 100000 keeps the names equally long: Photo100000.jpg for k = 0,
      // Photo103999.jpg for the last.
      names_.push_back("Photo" + std::to_string(100000 + k) + ".jpg");
      std::ofstream(root_ / "From" / names_.back(), std::ios::binary) << photo;
    }
  }
  ~Folders() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void EmptyTarget() {
    std::error_code ec;
    // On the first pass there is no such folder yet, which remove_all does not count as an error.
    fs::remove_all(root_ / "To", ec);
    fs::create_directories(root_ / "To");
  }
  FileSystem& Files() { return files_; }
  const std::vector<std::string>& Names() const { return names_; }
  const fs::path& Root() const { return root_; }

 private:
  // Must stay declared before files_, which is constructed from it.
  fs::path root_;
  FileSystem files_;
  std::vector<std::string> names_;
};

Folders& TheFolders() {
  static Folders folders;
  return folders;
}

void CopyThroughFileSystem(benchmark::State& st) {
  Folders& f = TheFolders();
  const auto n = static_cast<std::size_t>(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    f.EmptyTarget();
    st.ResumeTiming();
    // The folders are "From" and "To" on disk, so the lower-case names here need the case-blind
    // lookup being measured.
    for (std::size_t k = 0; k < n; ++k) f.Files().Copy("c:\\from\\" + f.Names()[k], "c:\\to\\" + f.Names()[k]);
  }
}

void CopyByNativePath(benchmark::State& st) {
  Folders& f = TheFolders();
  const auto n = static_cast<std::size_t>(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    f.EmptyTarget();
    st.ResumeTiming();
    for (std::size_t k = 0; k < n; ++k) {
      // Without an overwrite option this throws if the target exists, so EmptyTarget has to come
      // first.
      fs::copy_file(f.Root() / "From" / f.Names()[k], f.Root() / "To" / f.Names()[k]);
    }
  }
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  // No size may pass kMost, since the names are indexed unchecked.
  const std::vector<long> sizes = {1000, 2000, 4000};
  for (long n : sizes) {
    AddCase("CopyByNativePath", CopyByNativePath)->Arg(n);
    AddCase("CopyThroughFileSystem", CopyThroughFileSystem)->Arg(n);
  }
  return RunAndPrint([&](const MedianReporter& r) {
    std::printf("%7s %12s %12s %10s %14s\n", "files", "floor ms", "Copy ms", "x floor", "us per file");
    for (long n : sizes) {
      // Arg(n) adds this suffix to the case's name, as in CopyByNativePath/1000.
      const std::string suffix = "/" + std::to_string(n);
      const auto floor = r.Seconds("CopyByNativePath" + suffix);
      const auto copy = r.Seconds("CopyThroughFileSystem" + suffix);
      // A size lacking either figure gets no row.
      if (floor && copy) {
        // For 1,000 files, a floor of 0.05 s and a copy of 0.1 s print as 50.00, 100.00, 2.00 and
        // 100.0.
        std::printf("%7ld %12.2f %12.2f %10.2f %14.1f\n", n, *floor * 1e3, *copy * 1e3, *copy / *floor,
                    *copy * 1e6 / static_cast<double>(n));
      }
    }
  });
}
