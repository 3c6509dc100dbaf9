// KVTpath.txt, the pointer to the data folder: a start cut short at any
// write, sync or rename of its rewrite leaves the old pointer or the new
// one, never an empty or torn file that would send the next start nowhere.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startup/StartUpSequence.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;

const Lines kNew{"c:\\kvt\\kvt21"};

// The pointer's lines, nothing when there is no pointer.
std::optional<Lines> PointerNow(test::TestState& t) {
  if (!t.Exists(PointerFilePath(t.s()))) return std::nullopt;
  return t.Lines(PointerFilePath(t.s()));
}

TEST(PointerFile, ARewriteCutShortKeepsTheOldPointerOrTheNew) {
  const std::optional<Lines> befores[] = {Lines{"c:\\nowhere\\kvt21"}, std::nullopt};
  for (const std::optional<Lines>& before : befores) {
    for (const bool endTheProcess : {true, false}) {
      for (std::uint64_t n = 1;; ++n) {
        test::TestState t;
        if (before) WriteLines(t.s().fs, PointerFilePath(t.s()), *before);
        const auto rewrite = [&] { RewritePointerFile(t.s(), kNew); };
        const bool reached =
            endTheProcess ? test::EndsAtFaultPoint(n, rewrite) : test::FailsAtFaultPoint(n, rewrite);
        const std::optional<Lines> after = PointerNow(t);
        EXPECT_TRUE(after == before || after == kNew) << "point " << n << (endTheProcess ? " ended" : " failed");
        if (!reached) {
          EXPECT_EQ(after, kNew);
          EXPECT_GT(n, 1u) << "the rewrite passed no fault point";
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kvt
