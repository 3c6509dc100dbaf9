#include <functional>
#include <vector>

#include "FsTestSupport.h"
#include "platform/fs/OpenLog.h"
#include "platform/fs/TextFile.h"

namespace kvt::fs_test {
namespace {

// On a local disk the open handle finds the end by itself: whatever
// another writer did to the file between two lines, the next line lands
// at the end the file has then, never where the last line ended.
TEST_F(FsTest, AnOpenLogOnALocalDiskPutsEachLineAtTheEndTheFileHasThen) {
  struct Case {
    const char* what;
    std::function<void()> between;
    const char* expected;
  };
  const stdfs::path log = home / "StartUp.log";
  const std::vector<Case> cases{
      {"nothing", [] {}, "first\r\nsecond\r\n"},
      {"another handle appended", [&] { AppendLine(files, "c:\\StartUp.log", "other"); },
       "first\r\nother\r\nsecond\r\n"},
      {"the file cut shorter in place", [&] { WriteNative(log, "x\r\n"); }, "x\r\nsecond\r\n"},
      {"the file emptied", [&] { WriteNative(log, ""); }, "second\r\n"},
  };
  for (const Case& c : cases) {
    WriteNative(log, "");
    OpenLog open;
    open.Append(files, "c:\\StartUp.log", "first");
    c.between();
    open.Append(files, "c:\\StartUp.log", "second");
    open.Close();
    EXPECT_EQ(ReadNative(log), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace kvt::fs_test
