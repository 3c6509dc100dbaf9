// Without a session's runtime folder the application makes a private one:
// fresh, mode 0700, and XDG_RUNTIME_DIR points at it.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/QtApplication.h"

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

}  // namespace
}  // namespace kvt::qt::testing
