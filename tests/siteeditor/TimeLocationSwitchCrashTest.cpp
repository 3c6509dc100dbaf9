// The time list switched off and on, cut short at each of its renames and
// removals: the list stands whole as TnL-Times.txt or TnL-Times.tmp, the
// feature on or off, and clicking again ends where an uncut switch ends.

#include <gtest/gtest.h>

#include "core/calendar/SchoolYear.h"
#include "platform/fs/TextFile.h"
#include "siteeditor/options3/NumberedOptions.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

constexpr const char* kList = "1st period\r\nlunch\r\n";

struct TnLSwitchRun {
  explicit TnLSwitchRun(bool listOn) {
    ProgramState& s = t.s();
    s.fs.MkDir("c:\\share");
    s.core.sharing.SetSharedFolder("c:\\share\\");
    folder = TimeLocationFolder(s);
    s.fs.MkDir(folder.substr(0, folder.size() - 1));
    WriteAll(s.fs, folder + (listOn ? "TnL-Times.txt" : "TnL-Times.tmp"), kList);
    WriteAll(s.fs, folder + "DataConverted", "");
    s.ports.entry.showTimeLocation = [](ProgramState&) {};
    t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
  }
  // Where the list stands whole: "txt", "tmp", or what went wrong.
  std::string ListPlace() {
    const bool txt = t.Exists(folder + "TnL-Times.txt"), tmp = t.Exists(folder + "TnL-Times.tmp");
    if (txt == tmp) return txt ? "both" : "neither";
    const std::string place = txt ? "txt" : "tmp";
    return t.Read(folder + "TnL-Times." + place) == kList ? place : place + " torn";
  }
  TestState t;
  std::string folder;
};

TEST(TimeLocationSwitchCrash, TheListIsWholeInOnePlaceWhereverTheSwitchIsCut) {
  std::uint64_t points = 0;
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "switching on" : "switching off");
    const std::string before = on ? "tmp" : "txt", after = on ? "txt" : "tmp";
    for (const Cut cut : {Cut::Ends, Cut::Fails}) {
      bool reached = true;
      for (std::uint64_t n = 1; reached; ++n) {
        TnLSwitchRun run(!on);
        reached = CutAt(cut, n, [&] { SwitchTimeLocation(run.t.s(), on); });
        points += reached ? 1 : 0;
        const std::string place = run.ListPlace();
        EXPECT_TRUE(place == before || place == after) << CutText(cut, n) << ": " << place;
        EXPECT_EQ(SwitchTimeLocation(run.t.s(), on), on) << CutText(cut, n);
        EXPECT_EQ(run.ListPlace(), after) << CutText(cut, n);
      }
    }
  }
  EXPECT_GE(points, 2u);
}

}  // namespace
}  // namespace kvt::test
