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
#include "siteeditor/infractions/InfractionItems.h"
#include "siteeditor/options1/Options1Save.h"
#include "siteeditor/options2/DateToBeServed.h"
#include "siteeditor/options2/OptionsTail.h"
#include "siteeditor/options4/Options4Settings.h"
#include "siteeditor/stages/StagesSave.h"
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
    {"the infraction page",
     [](ProgramState& s) {
       CodeListCopy list = LoadCodeList(s.core.site, CodeListKind::Infractions);
       AddCodeItem(list, *ProposedCode(list.codes), '4', "Late to class");
       SaveSitePart(s, SitePart::Infractions, CodeSectionLines(list));
     }},
    {"the tail", [](ProgramState& s) { SaveSitePart(s, SitePart::Tail, {"Tardy", "no", "no", "no", "5"}); }},
    {"the options page",
     [](ProgramState& s) {
       Options2Fields f = Options2FromSettings(s.core.site);
       f.triggered = true;
       f.triggerCount = "3";
       f.minorWord = "Tardy";
       f.none = false;
       f.stages[0] = true;
       f.message = "See the office: now";
       SaveSitePart(s, SitePart::Tail, OptionsTailLines(f));
     }},
    {"kvt.dat lines", [](ProgramState& s) { SaveKvtLines(s, {{1, "Lincoln - Ms. Day"}, {3, "Phone"}}); }},
    {"the school options",
     [](ProgramState& s) {
       Options4Fields f;
       f.school = "Lincoln";
       f.fullNetworking = true;
       f.postalCode = "97201";
       f.noShortGrades = false;
       f.shortGrades = "7";
       f.xrefPath = DefaultPhotoLinkFile("kvt21");
       f.photoPath = DefaultPhotoFolder("kvt21");
       SaveKvtLines(s, Options4Changes(f, s.install.fullNetworkingMark, s.core.School, s.core.kvt.GradeCodes));
     }},
};

// How a run makes its save: not at all, whole, or cut short at a fault point.
using SaveCall = std::function<void(const std::function<void()>& save)>;
const SaveCall kNoSave = [](const std::function<void()>&) {};
const SaveCall kWholeSave = [](const std::function<void()>& save) { save(); };

// check given each cut-short save in turn, n = 1, 2, ... ended as a kill
// and then failed, until a run reaches no fault point; the points reached.
std::uint64_t EveryFaultPoint(const std::function<void(const SaveCall&)>& check) {
  std::uint64_t points = 0;
  for (const bool kill : {true, false}) {
    bool reached = true;
    for (std::uint64_t n = 1; reached; ++n) {
      SCOPED_TRACE((kill ? "ended at " : "failed at ") + std::to_string(n));
      reached = false;
      check([&](const std::function<void()>& save) {
        reached = kill ? EndsAtFaultPoint(n, save) : FailsAtFaultPoint(n, save);
      });
      points += reached ? 1 : 0;
    }
  }
  return points;
}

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
    const std::uint64_t points = EveryFaultPoint([&](const SaveCall& cut) {
      SaveRun run;
      cut([&] { saver.save(run.t.s()); });
      const Files now = run.Restarted();
      EXPECT_TRUE(now == before || now == after);
    });
    EXPECT_GE(points, 4u) << "the write, its sync and the two renames";
  }
}

// The stages saved with every student's mask rewritten, cut short at each
// step: site.dat and kvt.dat are both old or both new, every mask is old
// or every one new, and no file is newer than the masks.
TEST(SettingsRewriteCrash, TheStagesSaveWithTheMaskPassLeavesEachFileBeforeOrAfter) {
  struct Seen {
    Files files;
    std::string masks;
  };
  const auto run = [](const SaveCall& call) {
    SaveRun r;
    r.t.host().SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      return q.prompt == kMaskQuestion ? ui::MsgResult::Yes : ui::MsgResult::OK;
    });
    ProgramState& s = r.t.s();
    KVTdata(s);
    SITEdata(s);
    StageTable t = StagesFromSettings(s.core.site, s.core.kvt, "");
    t[6].active = false;
    t[1].title = "Detention";
    t[3].once = true;
    call([&] { SaveStages(s, t); });
    Seen seen{r.Restarted(), {}};
    const std::string bytes = r.t.Read("maindata.dat");
    for (std::size_t at = 0; at + StudentRecord::kLength <= bytes.size(); at += StudentRecord::kLength) {
      const StudentRecord record(bytes.substr(at, StudentRecord::kLength));
      if (!record.Name().starts_with("zzz")) seen.masks += static_cast<char>(record.ConsequenceMask());
    }
    return seen;
  };
  const Seen before = run(kNoSave), after = run(kWholeSave);
  ASSERT_NE(before.masks, after.masks);
  ASSERT_NE(before.files.site, after.files.site);
  ASSERT_NE(before.files.kvt, after.files.kvt);
  const std::uint64_t points = EveryFaultPoint([&](const SaveCall& cut) {
    const Seen now = run(cut);
    const bool siteNew = now.files.site == after.files.site, kvtNew = now.files.kvt == after.files.kvt,
               masksNew = now.masks == after.masks;
    EXPECT_TRUE(siteNew || now.files.site == before.files.site);
    EXPECT_TRUE(kvtNew || now.files.kvt == before.files.kvt);
    EXPECT_TRUE(masksNew || now.masks == before.masks);
    if (siteNew) {
      EXPECT_TRUE(masksNew);
    }
    EXPECT_EQ(kvtNew, siteNew) << "the stage table and its mask lines go together";
  });
  EXPECT_GE(points, 6u) << "the records, site.dat and kvt.dat each written, synced and renamed";
}

// The Options #1 save cut short: site.dat and QXalias.dat are each old or
// new, and the Welcome Back line moving to the file of the lists switched
// off is always in one of its two files.
TEST(SettingsRewriteCrash, TheOptionsOneSaveLeavesEachFileBeforeOrAfterAndKeepsTheExtraLine) {
  struct Seen {
    std::string site, titles;
    bool extra = false, kept = false;
  };
  const auto run = [](const SaveCall& call) {
    SaveRun r;
    ProgramState& s = r.t.s();
    SITEdata(s);
    WriteLines(s.fs, kExtraWelcome, {"Welcome back!"});
    Options1Fields f = Options1FromSettings(s.core.site, "Welcome back!");
    f.max1 = "5";
    f.betterList = false;
    f.aliases[1] = "Green";
    call([&] { SaveOptions1(s, f); });
    r.Restarted();
    const auto holds = [&](const char* file) { return r.t.Exists(file) && r.t.Lines(file) == std::vector<std::string>{"Welcome back!"}; };
    return Seen{r.t.Read("site.dat"), r.t.Exists("QXalias.dat") ? r.t.Read("QXalias.dat") : "", holds(kExtraWelcome),
                holds(kOldExtraWelcome)};
  };
  const Seen before = run(kNoSave), after = run(kWholeSave);
  ASSERT_NE(before.site, after.site);
  ASSERT_NE(before.titles, after.titles);
  ASSERT_TRUE(after.kept && !after.extra);
  const std::uint64_t points = EveryFaultPoint([&](const SaveCall& cut) {
    const Seen now = run(cut);
    EXPECT_TRUE(now.site == before.site || now.site == after.site);
    EXPECT_TRUE(now.titles == before.titles || now.titles == after.titles);
    EXPECT_TRUE(now.extra || now.kept) << "the extra line is in one of its files";
  });
  EXPECT_GE(points, 6u);
}

// The Date-To-Be-Served switch cut short at each of its steps: each of
// dtbs.dat and dtbs.old is absent or whole, the pair as before or after,
// and the shared copy is gone whenever the option is off here.
TEST(SettingsRewriteCrash, TheDateToBeServedSwitchLeavesItsFilesBeforeOrAfter) {
  struct Reminders {
    std::optional<std::string> on, kept;
    bool operator==(const Reminders&) const = default;
  };
  struct Switch {
    const char* what;
    std::function<void(TestState&)> lay;
    std::function<void(ProgramState&)> flip;
  };
  const std::vector<std::string> kept{"23,\"Report on\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\"", "X,\"\""};
  const Switch switches[] = {
      {"on, new", [](TestState&) {}, [](ProgramState& s) { SwitchDateToBeServedOn(s); }},
      {"on, kept", [&](TestState& t) { WriteLines(t.s().fs, kDtbsKept, kept); },
       [](ProgramState& s) { SwitchDateToBeServedOn(s); }},
      {"off",
       [&](TestState& t) {
         WriteLines(t.s().fs, kDtbsOn, kept);
         WriteLines(t.s().fs, kDtbsKept, {"older"});
         WriteLines(t.s().fs, SharedDtbsName(t.s()), kept);
       },
       [](ProgramState& s) { SwitchDateToBeServedOff(s); }},
  };
  for (const Switch& sw : switches) {
    SCOPED_TRACE(sw.what);
    const auto run = [&](const SaveCall& call) {
      SaveRun r;
      r.t.s().core.sharing.SetSharedFolder("c:\\share\\");
      r.t.s().fs.MkDir("c:\\share");
      sw.lay(r.t);
      call([&] { sw.flip(r.t.s()); });
      r.Restarted();
      ProgramState& s = r.t.s();
      const auto text = [&](const char* f) -> std::optional<std::string> {
        if (!s.fs.FileExists(f)) return std::nullopt;
        return s.fs.FileLen(f) == 0 ? std::string() : r.t.Read(f);
      };
      if (!s.fs.FileExists(kDtbsOn)) {
        EXPECT_FALSE(s.fs.FileExists(SharedDtbsName(s)));
      }
      return Reminders{text(kDtbsOn), text(kDtbsKept)};
    };
    const Reminders before = run(kNoSave), after = run(kWholeSave);
    ASSERT_NE(before, after);
    const std::uint64_t points = EveryFaultPoint([&](const SaveCall& cut) {
      const Reminders now = run(cut);
      EXPECT_TRUE(now == before || now == after);
    });
    EXPECT_GE(points, 2u);
  }
}

}  // namespace
}  // namespace kvt::test
