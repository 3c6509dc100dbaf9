// The page set cut short at each write, sync, rename and removal in turn:
// every page and list file holds its old or its new bytes, never a part,
// a flag member list is never gone before its page is whole, and the next
// run writes the whole set.

#include <filesystem>
#include <map>
#include <string>

#include "sharing/web/WebEngine.h"
#include "sharing/web/WebPage.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"
#include "tests/sharing/web/WebFixture.h"

namespace kvt::test {
namespace {

using Contents = std::map<std::string, std::string>;

class WebCrashSafety : public WebFixture {
 protected:
  WebCrashSafety() {
    // One page of each writer: a home page, the level pages with their list
    // files (the other pages only add time).
    Template("Index.txt", {"<h1>][SCHO</h1>"});
    Template("KVThtmlQUOR.txt", {"][QUOR", "][QXST"});
    s().core.kvt.GradeCodes.clear();
    Put(1, RecordBuilder().Name("Able Ann").StudentID("S1").Grade('K').Build());
  }
  // Every page of the web folder and list file of the data folder.
  Contents Files() {
    Contents files;
    for (const std::string& name : s().fs.List("c:\\web\\*.htm")) files["c:\\web\\" + name] = t.Read("c:\\web\\" + name);
    for (const std::string& name : s().fs.List("*.web")) files[name] = t.Read(name);
    return files;
  }
  void Overwrite(const Contents& files, const std::string& bytes) {
    for (const auto& [path, _] : files) t.Write(path, bytes);
  }
};

// In parts of its points (each part on a fresh page set).
class WebCrashSweep : public WebCrashSafety, public ::testing::WithParamInterface<SweepPart> {};

TEST_P(WebCrashSweep, EveryPageIsOldOrNewAtEachCut) {
  const SweepPart part = GetParam();
  PublishWeb(s());
  const Contents fresh = Files();
  ASSERT_EQ(fresh.size(), 1u + 5u + 5u);
  std::uint64_t n = part.First();
  for (;; n += part.Step()) {
    Overwrite(fresh, "old");
    const bool cut = EndsAtFaultPoint(n, [&] { PublishWeb(s()); });
    fault_points::Disarm();
    for (const auto& [path, bytes] : fresh) {
      const std::string now = t.Exists(path) ? t.Read(path) : "(gone)";
      EXPECT_TRUE(now == "old" || now == bytes) << path << " at point " << n << ": " << now;
    }
    if (!cut) break;
  }
  // A point a file: the part holding the last of them sees it reached.
  if (part.Holds(fresh.size())) {
    EXPECT_GT(n, fresh.size());
  }
  if (part.index == 0) {
    for (std::uint64_t k = 1; FailsAtFaultPoint(k, [&] { PublishWeb(s()); }); k += 7) {
      for (const auto& [path, bytes] : Files()) EXPECT_TRUE(bytes == "old" || bytes == fresh.at(path)) << path << " failing " << k;
    }
  }
  PublishWeb(s());
  EXPECT_EQ(Files(), fresh);
}

INSTANTIATE_TEST_SUITE_P(Sweep, WebCrashSweep, SweepParts(3), SweepPartName);

TEST_F(WebCrashSafety, AFlagMemberListStaysUntilItsPageIsWhole) {
  Template("flag.txt", {"][FLAG"});
  const std::string data = "flag." + s().core.dj + "Chess.txt";
  PageInput input;
  input.flagData = data;
  for (std::uint64_t n = 1;; ++n) {
    Template(data, {"Last,First", "Smith,Ann"});
    if (t.Exists("c:\\web\\flag." + s().core.dj + "Chess.htm")) s().fs.Kill("c:\\web\\flag." + s().core.dj + "Chess.htm");
    const bool cut = EndsAtFaultPoint(n, [&] { RenderPage(s(), "flag", input); });
    fault_points::Disarm();
    const bool page = InWeb("flag." + s().core.dj + "Chess.htm");
    EXPECT_TRUE(InWeb(data) || page) << "point " << n;
    if (page) {
      const std::vector<std::string> lines = Page("flag." + s().core.dj + "Chess.htm");
      EXPECT_EQ(lines.size(), 8u) << "point " << n;
    }
    if (!cut) {
      EXPECT_FALSE(InWeb(data));
      break;
    }
  }
}

}  // namespace
}  // namespace kvt::test
