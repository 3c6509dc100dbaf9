// File choosers speak the program's filters and paths.

#include "platform/qt/ChooserPaths.h"

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/fs/FileSystem.h"

namespace kvt::qt {
namespace {

// Checks the two conversions behind a file chooser: a filter string split at its bars into name
// filters, and a native path turned back into a drive path through the file system's roots.
TEST(ChooserPaths, FiltersBecomeNameFiltersWithTheirPatternsLast) {
  // Labels and patterns alternate between bars. A label with a missing or empty pattern gives no
  // entry, semicolons become single spaces, and *.* becomes a lone *.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Text files (*.txt)|*.txt|All files|*.*", {"Text files (*.txt) (*.txt)", "All files (*)"}},
      {"Data|*.dat;*.DAT; *.bak", {"Data (*.dat *.DAT *.bak)"}},
      {"", {}},
      {"No pattern", {}},
      {"Empty||Pictures|*.bmp", {"Pictures (*.bmp)"}},
  };
  for (const auto& [filter, expected] : cases) {
    SCOPED_TRACE(filter);
    EXPECT_EQ(NameFilters(filter), expected);
  }
}

TEST(ChooserPaths, NativePathsComeBackInTheProgramsForm) {
  const auto home = testing::FreshFolder("chooser-home");
  const auto shared = home / "net";
  FileSystem fs({{'c', home}, {'n', shared}});
  EXPECT_EQ(ProgramPathOf(fs, home / "kvt" / "kvt21" / "site.dat"), "c:\\kvt\\kvt21\\site.dat");
  EXPECT_EQ(ProgramPathOf(fs, shared / "slips.txt"), "n:\\slips.txt");  // the deeper root
  EXPECT_EQ(ProgramPathOf(fs, home), "c:\\");
  EXPECT_EQ(ProgramPathOf(fs, "/elsewhere/x.txt"), "/elsewhere/x.txt");
  // The path still begins with home's text, but its .. climbs out, so a plain prefix match would
  // wrongly answer with a c: path.
  EXPECT_EQ(ProgramPathOf(fs, home / ".." / "x.txt"), (home / ".." / "x.txt").string());
}

}  // namespace
}  // namespace kvt::qt
