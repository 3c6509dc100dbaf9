// Without a session's runtime folder the application makes a private one:
// fresh, mode 0700, and XDG_RUNTIME_DIR points at it. A start removes the
// private folders of KVTs that were killed, never one a running KVT holds.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/QtApplication.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("XDG_RUNTIME_DIR")) saved = v;
    unsetenv("XDG_RUNTIME_DIR");
  }
  void TearDown() override {
    if (!made.empty()) fs::remove_all(made);
    if (saved.empty()) unsetenv("XDG_RUNTIME_DIR");
    else setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  }
  std::string saved, made;
};

TEST_F(RuntimeFolderTest, AFreshPrivateFolderWhenTheSessionHasNone) {
  made = MakePrivateRuntimeFolder();
  ASSERT_FALSE(made.empty());
  EXPECT_TRUE(fs::is_directory(made));
  EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all);
  ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
  EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), made);
  // A second application of the same session takes the one it was given.
  EXPECT_EQ(MakePrivateRuntimeFolder(), "");
}

TEST_F(RuntimeFolderTest, TheSessionsOwnFolderIsKept) {
  setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
  EXPECT_EQ(MakePrivateRuntimeFolder(), "");
  EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), "/run/user/4242");
}

// A temporary folder of the test's own, as TMPDIR, so no other program's
// folders are looked at.
class StaleRuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp = kvt::test::MakeTempFolder("kvt-runtime-sweep");
    if (const char* v = std::getenv("TMPDIR")) savedTmp = v;
    if (const char* v = std::getenv("XDG_RUNTIME_DIR")) savedRuntime = v;
    setenv("TMPDIR", temp.c_str(), 1);
  }
  void TearDown() override {
    if (running > 0) {
      kill(running, SIGKILL);
      waitpid(running, nullptr, 0);
    }
    ReleasePrivateRuntimeFolder();
    if (savedTmp.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", savedTmp.c_str(), 1);
    if (savedRuntime.empty()) unsetenv("XDG_RUNTIME_DIR");
    else setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    fs::remove_all(temp);
  }
  // A private folder made by a child that then ends as told (killed, or
  // waiting on the pipe until it is); its path.
  std::string ChildFolder(bool killed, pid_t& child) {
    int out[2], hold[2];
    if (pipe(out) != 0 || pipe(hold) != 0) return "";
    child = fork();
    if (child == 0) {
      close(out[0]);
      close(hold[1]);
      unsetenv("XDG_RUNTIME_DIR");
      const std::string made = MakePrivateRuntimeFolder();
      (void)!write(out[1], made.data(), made.size());
      close(out[1]);
      if (killed) raise(SIGKILL);
      char c;
      (void)!read(hold[0], &c, 1);  // until the parent ends it
      _exit(0);
    }
    close(out[1]);
    close(hold[0]);
    holdOpen = hold[1];
    std::string path;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) path.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    if (killed) waitpid(child, nullptr, 0);
    return path;
  }
  static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

  fs::path temp;
  std::string savedTmp, savedRuntime;
  int holdOpen = -1;
  pid_t running = 0;  // a child still waiting, ended by TearDown at the latest
};

TEST_F(StaleRuntimeFolderTest, AKilledKvtsFolderGoesARunningOnesStays) {
  pid_t killed = 0;
  const std::string gone = ChildFolder(true, killed);
  ASSERT_FALSE(gone.empty());
  ASSERT_TRUE(fs::is_directory(gone)) << "a killed KVT leaves its folder";
  // The next KVT's start takes it away and keeps its own while it runs.
  const std::string held = ChildFolder(false, running);
  ASSERT_FALSE(held.empty());
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_EQ(RemoveStaleRuntimeFolders(temp), 0);
  EXPECT_TRUE(fs::is_directory(held));
  // Once that KVT is killed too, the next start takes its folder away.
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
  running = 0;
  close(holdOpen);
  unsetenv("XDG_RUNTIME_DIR");
  const std::string mine = MakePrivateRuntimeFolder();
  EXPECT_FALSE(fs::exists(held));
  ASSERT_FALSE(mine.empty());
  EXPECT_EQ(RemoveStaleRuntimeFolders(temp), 0) << "this process holds its own";
  EXPECT_TRUE(fs::is_directory(mine));
}

TEST_F(StaleRuntimeFolderTest, OnlyThisProgramsFreeFoldersAreTouched) {
  const fs::path target = temp / "elsewhere";
  fs::create_directories(target);
  Touch(target / "kvt.lock");
  fs::create_directory_symlink(target, temp / "kvt-runtime-link");  // a link is not followed
  Touch(temp / "kvt-runtime-file");                                 // nor a file taken for a folder
  fs::create_directories(temp / "kvt-runtime-nolock");              // starting, or before the lock
  fs::create_directories(temp / "other-runtime");
  Touch(temp / "other-runtime" / "kvt.lock");
  fs::create_directories(temp / "kvt-runtime-locked");
  Touch(temp / "kvt-runtime-locked" / "kvt.lock");
  const int lock = open((temp / "kvt-runtime-locked" / "kvt.lock").c_str(), O_RDWR);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  fs::create_directories(temp / "kvt-runtime-free");
  Touch(temp / "kvt-runtime-free" / "kvt.lock");
  EXPECT_EQ(RemoveStaleRuntimeFolders(temp), 1);
  close(lock);
  EXPECT_FALSE(fs::exists(temp / "kvt-runtime-free"));
  EXPECT_TRUE(fs::exists(target / "kvt.lock"));
  EXPECT_TRUE(fs::is_symlink(temp / "kvt-runtime-link"));
  EXPECT_TRUE(fs::exists(temp / "kvt-runtime-file"));
  EXPECT_TRUE(fs::exists(temp / "kvt-runtime-nolock"));
  EXPECT_TRUE(fs::exists(temp / "other-runtime" / "kvt.lock"));
  EXPECT_TRUE(fs::exists(temp / "kvt-runtime-locked"));
}

}  // namespace
}  // namespace kvt::qt::testing
