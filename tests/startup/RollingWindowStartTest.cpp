// The rolling window's length reaches the standings from the start-up,
// and its file, written or taken away and cut short at each of its
// writes, syncs, renames and removals, starts the school with the old
// length or the new one.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/settings/RollingWindow.h"
#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessHost.h"
#include "startup/KvtProgram.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SampleSchool.h"

namespace kvt::test {
namespace {

struct WindowStart {
  explicit WindowStart(std::optional<long> days) {
    CopySampleSchool(t.DataFolder());
    WriteLines(t.s().fs, t.s().BasePath() + "KVTpath.txt", {"c:\\kvt\\kvt21"});
    if (days) WriteLines(t.s().fs, kDaysInWindowFile, {" " + std::to_string(*days) + " "});
    t.host().SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::No;
    });
    t.AttachScreen();
  }
  ~WindowStart() { t.s().forms->DestroyAll(); }
  // The window the standings count with after a whole start.
  long Started() {
    EXPECT_EQ(EndReason([&] { StartKvt(t.s()); }).value_or(""), "");
    return t.s().core.site.DaysInWindow;
  }
  TestState t;
};

TEST(RollingWindowStart, TheStartSetsTheWindowEveryStandingCountsWith) {
  struct Case {
    const char* file;  // nothing: no file
    long days;
  };
  for (const Case& c : {Case{nullptr, 14}, Case{" 21 ", 21}, Case{"30,extra", 30}, Case{"0", 14},
                        Case{"-7", 14}, Case{"many", 14}}) {
    SCOPED_TRACE(c.file ? c.file : "(none)");
    WindowStart start(std::nullopt);
    if (c.file) WriteLines(start.t.s().fs, kDaysInWindowFile, {c.file});
    EXPECT_EQ(start.Started(), c.days);
  }
}

TEST(RollingWindowStart, AWriteCutShortStartsWithTheOldLengthOrTheNew) {
  struct Writer {
    std::optional<long> before;
    long written;
  };
  std::uint64_t points = 0;
  for (const Writer& w : {Writer{21, 30}, Writer{std::nullopt, 21}, Writer{21, 14}}) {
    const long old = w.before.value_or(kStandardWindowDays);
    SCOPED_TRACE(std::to_string(old) + " to " + std::to_string(w.written));
    for (const Cut cut : {Cut::Ends, Cut::Fails}) {
      bool reached = true;
      for (std::uint64_t n = 1; reached; ++n) {
        WindowStart start(w.before);
        reached = CutAt(cut, n, [&] { WriteDaysInWindow(start.t.s().fs, w.written); });
        points += reached ? 1 : 0;
        const long days = start.Started();
        EXPECT_TRUE(days == old || days == w.written) << CutText(cut, n) << ": " << days;
        // The user clicks again: the next start has the new length.
        WriteDaysInWindow(start.t.s().fs, w.written);
        EXPECT_EQ(ReadDaysInWindow(start.t.s().fs), w.written) << CutText(cut, n);
      }
    }
  }
  EXPECT_GE(points, 4u);
}

}  // namespace
}  // namespace kvt::test
