#pragma once
// A fresh temporary folder per test, with c: and d: drives inside it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fs/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace kvt::fs_test {

namespace stdfs = std::filesystem;

inline void WriteNative(const stdfs::path& file, const std::string& bytes) {
  stdfs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadNative(const stdfs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The error number a call throws, or 0 when it throws none.
template <typename F>
int ErrorNumberOf(F&& call) {
  try {
    call();
  } catch (const FileError& error) {
    return error.Number();
  }
  return 0;
}

// Each station's work in a process of its own, at the same moment, as two
// computers run it; every one must end well (a FileError names its file).
inline void RunEachInAProcess(const std::vector<std::function<void()>>& stations) {
  std::vector<pid_t> children;
  for (const auto& station : stations) {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        station();
      } catch (const FileError& e) {
        std::fprintf(stderr, "error %d on %s\n", e.Number(), e.Path().c_str());
        ::_exit(1);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

class FsTest : public ::testing::Test {
 protected:
  FsTest()
      : root(test::MakeTempFolder("kvt-fs")),
        home(root / "home"),
        dDrive(root / "d"),
        files({{'c', home}, {'d', dDrive}, {'e', root / "not-mounted"}}) {
    stdfs::create_directories(home);
    stdfs::create_directories(dDrive);
  }
  ~FsTest() override {
    std::error_code ec;
    stdfs::remove_all(root, ec);
  }

  stdfs::path root, home, dDrive;
  FileSystem files;
};

}  // namespace kvt::fs_test
