// Rolling the data files back to a weekday set and undoing it: the files
// and the .old copies through a first and a second roll-back of one day,
// support files only, the settings read again, refusals that change
// nothing, and every write cut short leaving the five files all old or all
// new once the start path has opened the folder.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/records/WeekdaySets.h"
#include "core/services/MasterLog.h"
#include "core/settings/KVTdata.h"
#include "core/settings/SITEdata.h"
#include "core/settings/SettingsDefaults.h"
#include "maintenance/rollback/DataRollBack.h"
#include "maintenance/rollback/RollBackSets.h"
#include "platform/fs/TextFile.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

using Files = std::map<std::string, std::string>;
// The two lists are paired by index: the copy of kLiveFiles[k] is kOldFiles[k]. A file added to
// one needs its partner at the same place in the other.
const std::vector<std::string> kLiveFiles = {"maindata.dat", "extend.dat", "teacher.dat", "kvt.dat", "site.dat"};
const std::vector<std::string> kOldFiles = {"maindata.old", "extend.old", "teacher.old", "kvt.old", "site.old"};

// A weekday set: its own school name, staff and students, stamped on dayCode.
void WriteSet(TestState& t, const std::string& set, const std::string& dayCode, const std::string& school,
              const std::vector<StudentRecord>& students) {
  ProgramState& s = t.s();
  // The settings are first written to a folder of their own under their live names and then copied
  // to the set's names, so the live kvt.dat and site.dat stay as they are.
  s.fs.MkDir("c:\\kvt\\source");
  WriteDefaultSettingsFiles(s.fs, "c:\\kvt\\source", s.install.verificationCode, KvtChoices{.school = school});
  t.Write(set + "KVT.bkp", t.Read("c:\\kvt\\source\\kvt.dat"));
  t.Write(set + "Site.bkp", t.Read("c:\\kvt\\source\\site.dat"));
  // The files go before the folder, since a folder can be removed only when it is empty.
  s.fs.Kill("c:\\kvt\\source\\*");
  s.fs.RmDir("c:\\kvt\\source");
  // The first four letters of the school become the staff code: "Wednesday School" gives "n1wedn",
  // read back later as "wedn". Schools with the same beginning could not be told apart.
  t.Write(set + "Teacher.bkp", "n1" + AsciiLower(school.substr(0, 4)) + "\r\nzzzzzz\r\n");
  t.Write(set + "Extend.bkp", ExtensionHeaderBytes(1));
  std::vector<StudentRecord> withMarker = students;
  withMarker.push_back(Marker());
  t.Write(set + "Maindata.bkp", RecordBytes(withMarker));
  t.Write(set + "." + dayCode, "9/8/2021\r\n08:00 AM\r\n");
}

// The members are public because SweepCuts and its callers use the fixture from outside a test.
// Each object has its own folder with live files and two sets, Monday's with two students and
// Wednesday's with five.
class RollBack : public ::testing::Test {
 public:
  RollBack() {
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.prompt);
      return ui::MsgResult::OK;
    });
    WriteDefaultDataSet(t, KvtChoices{.school = "Live School"});
    // The day code of today is later than those of both sets (CA and CC), and it names the undo
    // marker, old.CD.
    t.s().core.dj = "CD";
    WriteSet(t, "3-Wednesday", "CC", "Wednesday School", Students(5));
    WriteSet(t, "1-Monday", "CA", "Monday School", Students(2));
    Start();
  }
  // The start's reading of the folder: settings, then the files' opening.
  void Start() {
    // The files are closed before the settings are read, so a start works from the disk also when
    // a cut writer has left them open.
    t.s().core.studentFile.Close();
    t.s().core.extendFile.Close();
    ASSERT_EQ(EndReason([&] {
                KVTdata(t.s());
                SITEdata(t.s());
              }),
              std::nullopt);
  }
  Files Read(const std::vector<std::string>& names) {
    Files out;
    // A missing file gets a text of its own, so that comparing two snapshots tells it from an
    // empty one.
    for (const std::string& name : names) out[name] = t.Exists(name) ? t.Read(name) : "(missing)";
    return out;
  }
  DataRollBack To(const std::string& set, bool supportOnly = false) {
    // substr(2) drops the digit and the dash, so "3-Wednesday" is shown as "Wednesday".
    return {set, supportOnly, "Roll Back to: " + set.substr(2) + " 9/8/2021  08:00 AM",
            "Are you sure you want to Roll Back to: " + set.substr(2) + "?\r\n\r\n [All Files - Including Student Data]"};
  }
  std::vector<std::string> StudentNames() { return Names(ReadRecords(t, "maindata.dat")); }

  TestState t;
  std::vector<std::string> told;
};

std::vector<std::string> NamesWithMarker(int count) {
  std::vector<std::string> out = Names(Students(count));
  out.push_back("zzz zzz");
  return out;
}

TEST(RollBackSets, ListsEachStampedSetOldestFirstAndNamesTheSetOfACaption) {
  TestState t;
  t.s().core.dj = "CH";
  const std::vector<std::string> sets = WeekdaySetNames();
  for (std::size_t k = 0; k < sets.size(); ++k) {
    // The codes run against the digits in the names: Sunday (k = 0) gets CG and Saturday (k = 6)
    // gets CA. Saturday in first place thus proves that the list is ordered by day code.
    const std::string code = std::string("C") + static_cast<char>('G' - static_cast<char>(k));  // Sunday newest
    t.Write(sets[k] + "." + code, "9/" + std::to_string(10 + k) + "/2021\r\n08:0" + std::to_string(k) + " AM\r\n");
  }
  const std::vector<std::string> items = RollBackItems(t.s());
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items.front(), "CA6-Saturday 9/16/2021  08:06 AM");
  EXPECT_EQ(items.back(), "CG0-Sunday 9/10/2021  08:00 AM");
  EXPECT_EQ(OptionCaption(items.back()), "Sunday 9/10/2021  08:00 AM");
  // An item is the two-letter code, the set name and the stamp, so "CA6-Saturday 9/16/2021  08:06
  // AM" yields "6-Saturday".
  EXPECT_EQ(SetNameOfItem(items.front()), "6-Saturday");
  const std::vector<std::pair<std::string, std::string>> captions = {
      {"Roll Back to: Wednesday 9/8/2021  08:00 AM", "3-Wednesday"},
      {"Thursday 9/9/2021  08:00 AM", "4-Thursday"},
      {"Roll Back Button", ""},
      {"Roll Back to: ", ""}};
  for (const auto& [caption, set] : captions) EXPECT_EQ(SetNameOfCaption(caption), set) << caption;
}

TEST(RollBackSets, AnEmptyStampShowsItsDayAndTheNewestMarkerIsTheUndoDay) {
  TestState t;
  t.Write("2-Tuesday.CB", "");
  // Two markers stand side by side, and old.txt has no day code; the later code, CC, must win.
  t.Write("old.CA", "");
  t.Write("old.CC", "");
  t.Write("old.txt", "");
  const std::vector<std::string> items = RollBackItems(t.s());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].substr(0, 12), "CB2-Tuesday ");
  // "CB2-Tuesday " alone is 12 characters, so the size shows that something follows it although
  // the stamp is empty.
  EXPECT_GT(items[0].size(), 14u) << "a date from the day code";
  EXPECT_EQ(RollBackMarkerDay(t.s().fs), "CC");
}

TEST_F(RollBack, FirstAndSecondRollBackOfADayThenUndoBringBackTheDataOfBeforeTheFirst) {
  const Files live = Read(kLiveFiles);
  RollBackData(t.s(), To("3-Wednesday"));
  ReopenAfterRollBack(t.s());
  EXPECT_EQ(StudentNames(), NamesWithMarker(5));
  EXPECT_EQ(t.Read("kvt.dat"), t.Read("3-WednesdayKVT.bkp"));
  EXPECT_EQ(t.Read("site.dat"), t.Read("3-WednesdaySite.bkp"));
  EXPECT_EQ(t.s().core.StudentCount, 5u);
  EXPECT_EQ(t.s().core.School, "Wednesday School - Office") << "kvt.dat read again";
  ASSERT_FALSE(t.s().core.StaffTable.empty());
  EXPECT_EQ(t.s().core.StaffTable[0].code, "wedn") << "the staff table read again";
  // The copies hold the live files of before the roll-back, byte for byte; the undo later depends
  // on them.
  for (std::size_t k = 0; k < kLiveFiles.size(); ++k) EXPECT_EQ(t.Read(kOldFiles[k]), live.at(kLiveFiles[k]));
  EXPECT_TRUE(t.Exists("old.CD"));

  // Fewer students than the file holds: none of the five stays behind the marker.
  RollBackData(t.s(), To("1-Monday"));
  ReopenAfterRollBack(t.s());
  EXPECT_EQ(StudentNames(), NamesWithMarker(2));
  EXPECT_EQ(t.s().core.StudentCount, 2u);
  EXPECT_EQ(t.s().core.School, "Monday School - Office");
  for (std::size_t k = 0; k < kLiveFiles.size(); ++k)
    EXPECT_EQ(t.Read(kOldFiles[k]), live.at(kLiveFiles[k])) << "the day's first roll-back keeps its copies";

  ASSERT_EQ(MissingOldCopies(t.s()), "");
  // The undo skips both roll-backs at once and uses up the copies and the marker, so it cannot be
  // run a second time on the same copies.
  UndoRollBack(t.s(), "09-15-21", "Undo 09-15-21's Roll Back");
  ReopenAfterRollBack(t.s());
  EXPECT_EQ(Read(kLiveFiles), live);
  EXPECT_EQ(t.s().core.School, "Live School - Office");
  for (const std::string& old : kOldFiles) EXPECT_FALSE(t.Exists(old)) << old;
  EXPECT_FALSE(RollBackMarkerDay(t.s().fs).has_value());
}

TEST_F(RollBack, ARollBackOnALaterDayReplacesTheCopiesAndTheMarker) {
  RollBackData(t.s(), To("3-Wednesday"));
  const Files wednesday = Read(kLiveFiles);
  // With a new day code the marker old.CD is out of date, so the roll-back copies the present
  // files, Wednesday's data, and the original live files can no longer be brought back by an undo.
  t.s().core.dj = "CE";
  RollBackData(t.s(), To("1-Monday"));
  EXPECT_EQ(RollBackMarkerDay(t.s().fs), "CE");
  EXPECT_FALSE(t.Exists("old.CD"));
  for (std::size_t k = 0; k < kLiveFiles.size(); ++k) EXPECT_EQ(t.Read(kOldFiles[k]), wednesday.at(kLiveFiles[k]));
}

TEST_F(RollBack, SupportFilesOnlyTakesTheSettingsFromTheSetAndKeepsTheStudents) {
  const Files live = Read({"extend.dat", "teacher.dat"});
  RollBackData(t.s(), To("3-Wednesday", true));
  ReopenAfterRollBack(t.s());
  EXPECT_EQ(Read({"extend.dat", "teacher.dat"}), live);
  // The sample student and the marker of the default data set are still the only records, although
  // the set holds five students.
  EXPECT_EQ(StudentNames(), (std::vector<std::string>{"Student Sample", "zzz zzz"})) << "no marker added either";
  EXPECT_EQ(t.Read("kvt.dat"), t.Read("3-WednesdayKVT.bkp"));
  EXPECT_EQ(t.s().core.School, "Wednesday School - Office");
  const std::string log = t.Read(MasterLogPath(t.s()));
  EXPECT_EQ(log.find("maindata.dat Roll Back"), std::string::npos) << "only the closing block";
  EXPECT_NE(log.find(std::string(55, '=') + "\r\n"), std::string::npos);
  // The question mark is part of what is looked for: it ends the question built by To, and it also
  // stands in the log.
  EXPECT_NE(log.find("Data Rolled Back to: Wednesday?"), std::string::npos) << log;
}

TEST_F(RollBack, TheOthersStationsPauseTheRescueAndTheRescueCopyGoes) {
  t.Write("safeNet.bkp", "old copy");
  t.s().fs.MkDir("c:\\shared");
  // The folder is set here without a closing backslash, and the file must still land inside it.
  t.s().core.sharing.SetSharedFolder("c:\\shared");
  RollBackData(t.s(), To("3-Wednesday"));
  EXPECT_FALSE(t.Exists("safeNet.bkp"));
  EXPECT_EQ(t.Lines("c:\\shared\\ddrs.off"), (std::vector<std::string>{"9/15/2021"}));
}

TEST_F(RollBack, MissingFilesRefuseBeforeAnythingChanges) {
  const Files before = Read(kLiveFiles);
  t.s().fs.Kill("1-MondayMaindata.bkp");
  // The main data file has a message of its own, the other files are named in theirs; a roll-back
  // without a set is told the same as one without main data.
  EXPECT_EQ(MissingRollBackSource(t.s(), To("1-Monday")), "The main data file for this date is missing.");
  t.s().fs.Kill("3-WednesdaySite.bkp");
  EXPECT_EQ(MissingRollBackSource(t.s(), To("3-Wednesday")), "The file 3-WednesdaySite.bkp for this roll back is missing.");
  EXPECT_EQ(MissingRollBackSource(t.s(), DataRollBack{}), "The main data file for this date is missing.");

  // Today's marker stands, so the copies would be kept and must be complete. With extend.old gone
  // even a support-only roll-back is refused, although it would not replace extend.dat.
  t.Write("old.CD", "");
  for (std::size_t k = 0; k < kLiveFiles.size(); ++k) t.Write(kOldFiles[k], before.at(kLiveFiles[k]));
  t.s().fs.Kill("extend.old");
  EXPECT_EQ(MissingRollBackSource(t.s(), To("3-Wednesday", true)), "The file extend.old for this roll back is missing.");
  EXPECT_EQ(MissingOldCopies(t.s()), "extend.old");
  EXPECT_EQ(Read(kLiveFiles), before);
}

// Each writer cut at every fault point, then the start reads the folder:
// the five files are all as before or all as after, and the undo marker
// stands only beside a whole set of copies of the files as before.
// One part of the points (SweepPart) a test: the whole sweep runs for
// close to a minute.
void SweepCuts(const SweepPart& part, const std::function<void(RollBack&)>& prepare,
               const std::function<void(ProgramState&)>& writer) {
  // Deriving from the fixture lets a helper build a new one for every cut; TestBody is there only
  // because a test class without it is abstract.
  struct Run : RollBack {
    void TestBody() override {}
  };
  Files before, after, copiesBefore;
  {
    Run r;
    prepare(r);
    before = r.Read(kLiveFiles);
    writer(r.t.s());
    after = r.Read(kLiveFiles);
  }
  // If the writer changed nothing, every result of the sweep would pass.
  ASSERT_NE(before, after);
  for (const Cut cut : {Cut::Fails, Cut::Ends}) {
    // Each part begins at its own point and skips those of the others. A part ends with its first
    // run that does not reach its point.
    for (std::uint64_t n = part.First();; n += part.Step()) {
      SCOPED_TRACE(CutText(cut, n));
      Run r;
      prepare(r);
      const Files olds = r.Read(kOldFiles);
      const bool reached = CutAt(cut, n, [&] { writer(r.t.s()); });
      // The start has to finish or take back what the cut left half done; the files are compared
      // only after it.
      r.Start();
      const Files now = r.Read(kLiveFiles);
      EXPECT_TRUE(now == before || now == after);
      // The copies are checked only where the new files stand with a marker and no copies existed
      // before. For an undo they existed from the start, so this check does not apply there.
      if (r.t.Exists("old.CD") && now == after && olds.at("maindata.old") == "(missing)") {
        Files expected;
        for (std::size_t k = 0; k < kLiveFiles.size(); ++k) expected[kOldFiles[k]] = before.at(kLiveFiles[k]);
        EXPECT_EQ(r.Read(kOldFiles), expected);
      }
      if (!reached) break;
      // A bound against a sweep that never ends: a writer with 400 or more fault points fails
      // here.
      ASSERT_LT(n, 400u);
    }
  }
}

class RollBackCrash : public ::testing::TestWithParam<SweepPart> {};

TEST_P(RollBackCrash, ARollBackCutShortLeavesTheFilesOldOrNew) {
  SweepCuts(GetParam(), [](RollBack&) {}, [](ProgramState& s) {
    RollBackData(s, {"3-Wednesday", false, "Roll Back to: Wednesday", "Are you sure you want to Roll Back to: Wednesday?"});
  });
}

TEST_P(RollBackCrash, AnUndoCutShortLeavesTheFilesOldOrNew) {
  // The preparation is a full roll-back, so here "before" is Wednesday's data and "after" the live
  // files brought back.
  SweepCuts(GetParam(), [](RollBack& r) { RollBackData(r.t.s(), r.To("3-Wednesday")); },
            [](ProgramState& s) { UndoRollBack(s, "09-15-21", "Undo 09-15-21's Roll Back"); });
}

// Both tests run once per part, and a fault point is covered only when all parts have run; one
// part passing says nothing about the others' points.
INSTANTIATE_TEST_SUITE_P(Sweep, RollBackCrash, SweepParts(5), SweepPartName);

}  // namespace
}  // namespace kvt::test
