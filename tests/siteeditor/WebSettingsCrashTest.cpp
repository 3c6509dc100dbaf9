// Each write of the web engine's settings ended as a kill would end it,
// and failed, at each of its writes, syncs, renames and removals in turn:
// the files the start-up and the page writer read are each their old or
// their new selves, and doing it again finishes it.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/fs/TextFile.h"
#include "siteeditor/web/WebSettings.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

constexpr const char* kWatched[] = {"c:\\share\\htmlpath", "c:\\share\\htmlpath.txt", "c:\\web\\HomePageText.txt",
                                    "c:\\web\\NewsKey.txt", "c:\\web\\index.txt", "c:\\web\\Images\\logo.gif"};

using Snapshot = std::map<std::string, std::string>;  // file -> bytes, absent files left out

struct WebRun {
  WebRun() {
    ProgramState& s = t.s();
    for (const char* folder : {"c:\\share", "c:\\web", "c:\\kvt\\html", "c:\\kvt\\html\\images", "c:\\old"})
      s.fs.MkDir(folder);
    WriteLines(s.fs, "c:\\kvt\\html\\index.txt", {"seed index"});
    WriteLines(s.fs, "c:\\kvt\\html\\images\\logo.gif", {"logo"});
    WriteLines(s.fs, "c:\\web\\index.txt", {"school's index"});
    WriteLines(s.fs, "c:\\web\\HomePageText.txt", {"old message"});
    WriteLines(s.fs, "c:\\web\\NewsKey.txt", {"\"old\""});
    WriteLines(s.fs, "c:\\share\\htmlpath", {"kvt21", "c:\\web\\"});
    WriteLines(s.fs, "c:\\share\\htmlpath.txt", {"kvt20", "c:\\old\\"});
    s.core.sharing.SetSharedFolder("c:\\share\\");
    s.core.sharing.WebPath = "c:\\web\\";
    s.core.sharing.WebEngineOn = true;
  }
  Snapshot Files() {
    Snapshot files;
    for (const char* path : kWatched)
      if (t.Exists(path)) files[path] = t.Read(path);
    return files;
  }
  TestState t;
};

struct Writer {
  const char* what;
  std::function<void(ProgramState&)> write;
  // A state between old and new that is sound too (empty: none).
  std::function<void(Snapshot&)> between = nullptr;
  std::function<void(ProgramState&)> setUp = nullptr;  // before the write, never cut
};

const Writer kWriters[] = {
    {"Set Path Now", [](ProgramState& s) { SetWebPath(s, "c:\\old"); },
     [](Snapshot& f) { f["c:\\share\\htmlpath"] = "kvt21\r\nc:\\old\\\r\n"; }},
    {"Web Engine off", [](ProgramState& s) { SwitchWebOff(s); },
     // Claimed, not parked yet: the engine is off, the older parked copy
     // stays until the next switch-off finishes the move.
     [](Snapshot& f) { f.erase("c:\\share\\htmlpath"); }},
    {"switching on with the parked folder",
     [](ProgramState& s) { SwitchWebOn(s, [](const std::string&) { return true; }); }, nullptr,
     [](ProgramState& s) { s.fs.Kill("c:\\share\\htmlpath"); }},
    {"Publish Message", [](ProgramState& s) { StoreHomePageText(s, "Picture day\r\nFriday"); }},
    {"Delete Message", [](ProgramState& s) { StoreHomePageText(s, ""); }},
    {"Set News Bar", [](ProgramState& s) { StoreNewsKey(s, "\"sports\",\"music\""); }},
    {"Refresh Web", [](ProgramState& s) { RefreshWebFolder(s, false, true); },
     // Each seed file is whole on its own: the templates before the images.
     [](Snapshot& f) { f["c:\\web\\index.txt"] = "seed index\r\n"; }},
};

TEST(WebSettingsCrash, EveryWriteCutShortLeavesEachFileOldOrNew) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.what);
    const auto prepared = [&](WebRun& run) {
      if (writer.setUp) writer.setUp(run.t.s());
      return &run;
    };
    Snapshot before;
    {
      WebRun run;
      before = prepared(run)->Files();
    }
    Snapshot after;
    {
      WebRun run;
      prepared(run);
      writer.write(run.t.s());
      after = run.Files();
    }
    ASSERT_NE(before, after);
    Snapshot between = before;
    if (writer.between) writer.between(between);
    std::uint64_t points = 0;
    for (const bool kill : {true, false}) {
      bool reached = true;
      for (std::uint64_t n = 1; reached; ++n) {
        WebRun run;
        prepared(run);
        const auto write = [&] { writer.write(run.t.s()); };
        reached = kill ? EndsAtFaultPoint(n, write) : FailsAtFaultPoint(n, write);
        points += reached ? 1 : 0;
        const Snapshot now = run.Files();
        EXPECT_TRUE(now == before || now == after || now == between) << (kill ? "ended at " : "failed at ") << n;
        // The user does it again: it ends where an uncut write ends.
        writer.write(run.t.s());
        EXPECT_EQ(run.Files(), after) << (kill ? "ended at " : "failed at ") << n;
      }
    }
    EXPECT_GE(points, 2u);
  }
}

}  // namespace
}  // namespace kvt::test
