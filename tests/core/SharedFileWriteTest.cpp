// A shared file's work name carries only a file-name part of the user.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/services/SharedFileWrite.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

std::set<std::filesystem::path> FilesUnder(const std::filesystem::path& root) {
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(entry.path());
  }
  return files;
}

TEST(SharedFileWrite, AUserNameFromTheTableNeverLeadsTheWorkFileElsewhere) {
  // Backslash, slash and colon would each change where a name built from the user points; "bob" is
  // the plain case that must end the same way.
  for (const char* user : {"..\\..\\x", "../../x", "a:b", "bob"}) {
    test::TestState t;
    t.s().fs.MkDir("c:\\share");
    t.s().core.sharing.NetUserID = user;
    // Two levels above the data folder lies the folder that stands for c:\, so a work file that
    // climbed out of the share is still found by the listing.
    const std::filesystem::path root = t.DataFolder().parent_path().parent_path();
    const std::set<std::filesystem::path> before = FilesUnder(root);
    ReplaceSharedFile(t.s(), "c:\\share\\note.txt", "whole\r\n");
    EXPECT_TRUE(CreateSharedFileUnlessThere(t.s(), "c:\\share\\new.txt", "made\r\n")) << user;
    EXPECT_EQ(t.Read("c:\\share\\note.txt"), "whole\r\n") << user;
    EXPECT_EQ(t.Read("c:\\share\\new.txt"), "made\r\n") << user;
    std::set<std::filesystem::path> made = FilesUnder(root);
    // Taking out the earlier files leaves just what the two calls made, which must be the two
    // target files.
    for (const auto& old : before) made.erase(old);
    EXPECT_EQ(made, (std::set<std::filesystem::path>{root / "share" / "note.txt", root / "share" / "new.txt"}))
        << user << ": a work file left behind or written elsewhere";
  }
}

}  // namespace
}  // namespace kvt
