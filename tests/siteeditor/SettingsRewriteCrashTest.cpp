// Every save of the site editor ended (as a kill would end it) and failed
// at each of its writes, syncs, renames and removals in turn, then the
// settings loaded again as the start loads them: site.dat and kvt.dat are
// each their old or their new self, and read whole.

#include <gtest/gtest.h>

#include <functional>

#include "core/settings/KVTdata.h"
#include "core/settings/KvtFileDamage.h"
#include "core/settings/SITEdata.h"
#include "core/settings/SiteFile.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

struct Files {
  std::string site, kvt;
  bool operator==(const Files&) const = default;
};

struct SaveRun {
  SaveRun() {
    t.host().SetMessageResponder([](const ui::MessageRequest&) -> std::optional<ui::MsgResult> {
      return ui::MsgResult::OK;
    });
    WriteDefaultDataSet(t);
  }
  // The settings as the next start loads them.
  Files Restarted() {
    t.s().core.studentFile.Close();
    t.s().core.extendFile.Close();
    EXPECT_EQ(EndReason([&] {
                KVTdata(t.s());
                SITEdata(t.s());
              }),
              std::nullopt);
    EXPECT_FALSE(FindKvtDamage(t.Lines("kvt.dat")).Any());
    SiteTables read;
    EXPECT_EQ(ReadSiteLines(t.Lines("site.dat"), false, read).outcome, SiteOutcome::Loaded);
    return {t.Read("site.dat"), t.Read("kvt.dat")};
  }
  TestState t;
};

struct Saver {
  const char* what;
  std::function<void(ProgramState&)> save;
};

const Saver kSavers[] = {
    {"a section", [](ProgramState& s) { SaveSitePart(s, SitePart::Minors, {"a 1 Gum", "b 2 Late"}); }},
    {"the head",
     [](ProgramState& s) {
       SaveSitePart(s, SitePart::Head, {"Dr. Lee", "1", "10", "20", "21", "yes", "21", "yes", "7", "yes", "yes", "999", "1"});
     }},
    {"the tail", [](ProgramState& s) { SaveSitePart(s, SitePart::Tail, {"Tardy", "no", "no", "no", "5"}); }},
    {"kvt.dat lines", [](ProgramState& s) { SaveKvtLines(s, {{1, "Lincoln - Ms. Day"}, {3, "Phone"}}); }},
};

TEST(SettingsRewriteCrash, EverySaveCutShortLeavesTheOldOrTheNewFile) {
  for (const Saver& saver : kSavers) {
    SCOPED_TRACE(saver.what);
    const Files before = SaveRun().Restarted();
    Files after;
    {
      SaveRun run;
      saver.save(run.t.s());
      after = run.Restarted();
    }
    ASSERT_NE(before, after) << "the save changed nothing";
    std::uint64_t points = 0;
    for (const bool kill : {true, false}) {
      bool reached = true;
      for (std::uint64_t n = 1; reached; ++n) {
        SaveRun run;
        const auto save = [&] { saver.save(run.t.s()); };
        reached = kill ? EndsAtFaultPoint(n, save) : FailsAtFaultPoint(n, save);
        points += reached ? 1 : 0;
        const Files now = run.Restarted();
        EXPECT_TRUE(now == before || now == after) << (kill ? "ended at " : "failed at ") << n;
      }
    }
    EXPECT_GE(points, 4u) << "the write, its sync and the two renames";
  }
}

}  // namespace
}  // namespace kvt::test
