// The copy engine between a Publisher, a Subscriber and their shared
// folder: what each kind of run writes and what it refuses.

#include "sharing/copy/DataCopy.h"

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "platform/fs/FaultPoints.h"
#include "sharing/copy/PublishedSet.h"
#include "tests/support/SharingStations.h"
#include "tests/support/PlantedFile.h"

namespace kvt::test {
namespace {

TEST(PublishedSequence, EachPublicationTakesTheNextNumberAndAPublishersNewDayStartsAgain) {
  struct Case {
    const char* what;
    SequenceId current;
    std::string status, today;
    std::string next;
  };
  const std::vector<Case> cases = {
      {"an empty share", {}, "publish", "BC", "BC1"},
      {"a second publication the same day", {"BC", 1}, "publish", "BC", "BC2"},
      {"a new day", {"BB", 7}, "publish", "BC", "BC1"},
      {"the bare seat word", {"BB", 7}, "pub", "BC", "BC1"},
      {"a status without pub keeps the day", {"BB", 7}, "Edit", "BC", "BB8"},
      {"no status at all", {"BB", 7}, "", "BC", "BB8"},
  };
  for (const Case& c : cases) EXPECT_EQ(NextPublication(c.current, c.status, c.today).Text(), c.next) << c.what;
  EXPECT_EQ(SequenceOfName("maindata.BC7.kvt21").Text(), "BC7");
  EXPECT_EQ(SequenceOfName("maindata.BC12.kvt21").Text(), "BC12");
  EXPECT_EQ(PublishedExtension({"BC", 7}, "kvt21"), ".BC7.kvt21");
}

class DataCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    share = SharedFolder::Local();
    front.Join(share.front, true);
    back.Join(share.back, false);
    WriteDataSet(front.t, {SampleStudent("Able Ann", "1001", "BA"), SampleStudent("Baker Bob", "1002", "BB")}, "F1");
    WriteDataSet(back.t, {SampleStudent("Able Ann", "1001", "AZ")}, "B0");
  }
  CopyResult Publish(Station& st) { return RunDataCopy(st.s(), st.DataFolder(), st.s().core.sharing.SharedFolder()); }
  CopyResult Download(Station& st) { return RunDataCopy(st.s(), st.s().core.sharing.SharedFolder(), st.DataFolder()); }
  std::vector<std::string> PublishedStudentFiles() {
    std::vector<std::string> names;
    for (const std::string& n : share.Names()) {
      if (n.rfind("maindata.", 0) == 0) names.push_back(n);
    }
    return names;
  }
  std::string Shared(const std::string& name) { return ReadAll(front.s().fs, share.front + name); }
  // A copy down of a published file, which ends with its marker: one more
  // record after it, the last one again.
  static std::string WithOneMoreMarker(const std::string& published) {
    return published + published.substr(published.size() - StudentRecord::kLength);
  }

  // The back station's view of a copy: each pause lets half a second of
  // its clock pass, counted in waited; its notices kept.
  CopyView WaitingView() {
    CopyView view;
    view.pause = [this] {
      back.t.clock().Advance(0.5);
      waited += 0.5;
    };
    view.notice = [this](const std::string& text) { notices.push_back(text); };
    return view;
  }

  SharedFolder share;
  Station front{"FRONT-PC"}, back{"BACK-PC"};
  double waited = 0;
  std::vector<std::string> notices;
};

TEST_F(DataCopy, TheFirstPublicationNamesTheDayAndEndsWithTwoEndMarkers) {
  const CopyResult result = Publish(front);
  EXPECT_EQ(result.end, CopyEnd::Copied);
  EXPECT_EQ(result.kind, CopyKind::Publication);
  EXPECT_EQ(PublishedStudentFiles(), std::vector<std::string>{"maindata.BC1.kvt21"});
  const std::string students = Shared("maindata.BC1.kvt21");
  ASSERT_EQ(students.size(), 4 * StudentRecord::kLength);  // two students, the marker, one more marker
  EXPECT_EQ(students.substr(0, 3 * StudentRecord::kLength), front.t.Read("maindata.dat"));
  EXPECT_EQ(StudentRecord(students.substr(3 * StudentRecord::kLength)).Name().substr(0, 7), "zzz zzz");
  EXPECT_EQ(Shared("extend.kvt21"), front.t.Read("extend.dat"));
  EXPECT_EQ(Shared("IDlink.kvt21"), "IDlink.txt of F1\r\n");
  EXPECT_EQ(Shared("pubseq.dat"), std::string("BC1\r\n") + kVersionDate + "\r\n");
  EXPECT_EQ(front.t.Lines("pubseq.dat"), (std::vector<std::string>{"BC1", kVersionDate}));
  EXPECT_EQ(ReadLines(front.s().fs, share.front + "date.kvt21").size(), 2u);
  const std::vector<std::string> log = ReadLines(front.s().fs, share.front + "PubLog.kvt21.txt");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(" -  [FRONT-PC] - maindata.BC1.kvt21"), std::string::npos);
  EXPECT_NE(front.t.Read(MasterLogPath(front.s())).find("Maindata in shared folder is not found! Setting Pubsequence to 0"),
            std::string::npos);
  // Nothing of the work is left beside the set, and no hold.
  for (const std::string& n : share.Names()) {
    EXPECT_EQ(n.find(".wrk"), std::string::npos) << n;
    EXPECT_EQ(n.find(".HLD"), std::string::npos) << n;
  }
}

// However the source ends, the copy ends with the source's records, an end
// marker where the source had none, and one more record after them: the
// last one named as the marker.
TEST_F(DataCopy, TheCopyEndsOneRecordAfterTheSourcesLastWhateverItsEndMarkers) {
  struct Case {
    const char* what;
    int markers;          // end markers the source ends with
    std::size_t records;  // records of the copy
  };
  const std::vector<Case> cases = {
      {"no end marker", 0, 2 + 2},
      {"one end marker", 1, 2 + 1 + 1},
      {"two end markers", 2, 2 + 2 + 1},
  };
  for (const Case& c : cases) {
    std::string source;
    StudentRecord last;
    for (const char* name : {"Able Ann", "Baker Bob"}) {
      last = SampleStudent(name, "1001", "BA");
      source += last.Bytes();
    }
    last.SetName(kEndMarkerName);
    for (int k = 0; k < c.markers; ++k) source += last.Bytes();
    front.t.Write("maindata.dat", source);
    ASSERT_EQ(Publish(front).end, CopyEnd::Copied) << c.what;
    const std::string copy = Shared(PublishedStudentFiles().front());
    ASSERT_EQ(copy.size(), c.records * StudentRecord::kLength) << c.what;
    EXPECT_EQ(copy.substr(0, source.size()), source) << c.what;
    EXPECT_EQ(copy.substr(copy.size() - StudentRecord::kLength), last.Bytes()) << c.what;
    EXPECT_EQ(front.t.Read("maindata.dat"), source) << c.what << ": the source is not written";
  }
}

TEST_F(DataCopy, ASecondPublicationReplacesTheFirstAndADownloadTakesIt) {
  Publish(front);
  WriteDataSet(front.t, {SampleStudent("Able Ann", "1001", "BC")}, "F2");
  EXPECT_EQ(Publish(front).published, "maindata.BC2.kvt21");
  EXPECT_EQ(PublishedStudentFiles(), std::vector<std::string>{"maindata.BC2.kvt21"});

  const CopyResult down = Download(back);
  EXPECT_EQ(down.end, CopyEnd::Copied);
  EXPECT_EQ(down.kind, CopyKind::Download);
  EXPECT_EQ(back.t.Read("maindata.dat"), WithOneMoreMarker(Shared("maindata.BC2.kvt21")));
  EXPECT_EQ(back.t.Read("extend.dat"), front.t.Read("extend.dat"));
  EXPECT_EQ(back.t.Read("kvt.dat"), "kvt.dat of F2\r\n");
  EXPECT_EQ(back.t.Read("IDlink.txt"), "IDlink.txt of F2\r\n");
  EXPECT_EQ(back.t.Lines("pubseq.dat"), (std::vector<std::string>{"BC2", kVersionDate}));
  EXPECT_TRUE(back.t.Exists("samedata.dat"));
  EXPECT_FALSE(back.t.Exists("dataset.redo"));
}

TEST_F(DataCopy, TheStaleDataGuardKeepsNewerOwnEntriesUnlessTheDownloadIsForced) {
  Publish(front);  // newest entry of the copy: BB
  WriteDataSet(back.t, {SampleStudent("Able Ann", "1001", "BC")}, "B1");
  const std::string own = back.t.Read("maindata.dat"), ownExtend = back.t.Read("extend.dat");
  EXPECT_EQ(Download(back).end, CopyEnd::StaleRefused);
  EXPECT_EQ(back.t.Read("maindata.dat"), own);
  EXPECT_EQ(back.t.Read("extend.dat"), ownExtend);
  EXPECT_EQ(back.t.Read("kvt.dat"), "kvt.dat of B1\r\n");
  EXPECT_TRUE(back.t.Exists("DataRefused"));
  const std::vector<std::string> log = back.t.Lines("Log.dat");
  ASSERT_EQ(log.size(), 4u);
  EXPECT_NE(log[0].find(" is rejecting data download as "), std::string::npos);
  EXPECT_NE(log[2].find("Most Recent = BB <> Do1A1xBC - Able Ann"), std::string::npos);
  EXPECT_EQ(log[3], std::string(40, '='));

  back.t.Write("DownLoadAnyWay", "");
  EXPECT_EQ(Download(back).end, CopyEnd::Copied);
  EXPECT_FALSE(back.t.Exists("DownLoadAnyWay"));
  EXPECT_FALSE(back.t.Exists("DataRefused"));
  EXPECT_EQ(back.t.Read("maindata.dat"), WithOneMoreMarker(Shared("maindata.BC1.kvt21")));
}

TEST_F(DataCopy, AnotherStationsHoldIsWaitedForOnTheClockAndOnesOwnIsNot) {
  Publish(front);
  WriteAll(back.s().fs, share.back + "AAA.HLD", "");  // a station that died while copying
  const CopyView view = WaitingView();
  EXPECT_EQ(RunDataCopy(back.s(), share.back, back.DataFolder(), view).end, CopyEnd::Copied);
  EXPECT_GT(waited, 9.0);
  EXPECT_LT(waited, 11.0);
  EXPECT_FALSE(back.t.Exists(share.back + "AAA.HLD"));
  EXPECT_EQ(notices, (std::vector<std::string>{"Please wait. Another user is loading data.", "Thank you for waiting"}));

  // A hold listed first under this station's own ID is its own.
  back.s().core.sharing.NetUserID = "AAB";
  WriteAll(back.s().fs, share.back + "AAB.HLD", "");
  WriteAll(back.s().fs, share.back + "ZZZ.HLD", "");
  waited = 0;
  notices.clear();
  RunDataCopy(back.s(), share.back, back.DataFolder(), view);
  EXPECT_EQ(waited, 0);
  EXPECT_TRUE(notices.empty());
}

// cntrl.hld is the user table another station holds while it logs on,
// not a download's hold: a copy neither waits for it nor removes it (that
// lost the school's table), and a user whose hold would take its name
// puts up none.
TEST_F(DataCopy, TheUserTableHeldByAStationLoggingOnIsNoHoldToWaitOutOrRemove) {
  Publish(front);
  const std::string table = "Ann,an12,an12,publisher\r\n";
  WriteAll(back.s().fs, share.back + "cntrl.hld", table);
  const CopyView view = WaitingView();
  for (const char* user : {"Bob", "cntrl", "CNTRL"}) {
    back.s().core.sharing.NetUserID = user;
    EXPECT_EQ(RunDataCopy(back.s(), share.back, back.DataFolder(), view).end, CopyEnd::Copied) << user;
    EXPECT_EQ(waited, 0) << user;
    EXPECT_TRUE(notices.empty()) << user;
    ASSERT_TRUE(back.t.Exists(share.back + "cntrl.hld")) << user;
    EXPECT_EQ(back.t.Read(share.back + "cntrl.hld"), table) << user;
  }
}

TEST_F(DataCopy, AFailurePartWayIsToldBlocksFurtherRunsAndLeavesThePublicationAsItWas) {
  Publish(front);
  const std::vector<std::string> before = share.Names();
  const std::string pubseq = Shared("pubseq.dat"), students = Shared("maindata.BC1.kvt21");
  front.s().fs.Kill("extend.dat");
  EXPECT_EQ(Publish(front).end, CopyEnd::Failed);
  ASSERT_EQ(front.told.size(), 1u);
  EXPECT_NE(front.told[0].find("The data you view may be stale [not updated.]"), std::string::npos);
  EXPECT_TRUE(front.t.Exists("NoPub.txt"));
  EXPECT_EQ(share.Names(), before);
  EXPECT_EQ(Shared("pubseq.dat"), pubseq);
  EXPECT_EQ(Shared("maindata.BC1.kvt21"), students);
  // Blocked until the next start takes NoPub.txt away.
  WriteDataSet(front.t, {SampleStudent("Able Ann", "1001", "BC")}, "F2");
  EXPECT_EQ(Publish(front).end, CopyEnd::NotRun);
  EXPECT_EQ(share.Names(), before);
}

// A disk that takes the new set's files but will not sync their folder:
// pubseq.dat, renamed last, must not name a student file a power cut could
// still lose, so the publication fails, told, with the old set still named.
TEST_F(DataCopy, AFolderSyncRefusedBeforeTheSequenceFileFailsThePublicationWithTheOldSetNamed) {
  Publish(front);
  const std::string pubseq = Shared("pubseq.dat");
  WriteDataSet(front.t, {SampleStudent("Able Ann", "1001", "BC")}, "F2");
  fault_points::FailEvery(fault_points::Kind::FolderSync);
  const CopyResult result = Publish(front);
  fault_points::Disarm();
  EXPECT_EQ(result.end, CopyEnd::Failed);
  ASSERT_EQ(front.told.size(), 1u);
  EXPECT_NE(front.told[0].find("The data you view may be stale [not updated.]"), std::string::npos) << front.told[0];
  EXPECT_EQ(Shared("pubseq.dat"), pubseq);
}

// A FIFO or a huge file planted at a published name: the copy down ends
// without taking it and the station keeps its own data. A huge file is
// named once; a FIFO no listing or look shows, so a copy without that file
// is what the station sees (none without a student file, one that keeps its
// own settings file without the other).
TEST_F(DataCopy, APlantedPublishedFileEndsTheDownloadNamedAndTakesNothing) {
  Publish(front);
  for (const std::string name : {"maindata.BC1.kvt21", "extend.kvt21", "kvt.kvt21"}) {
    for (const Plant kind : {Plant::Fifo, Plant::Sparse}) {
      SCOPED_TRACE(name + PlantText(kind));
      const std::string students = back.t.Read("maindata.dat"), settings = back.t.Read("kvt.dat");
      back.told.clear();
      const std::string keep = ReadAll(front.s().fs, share.front + name);
      PlantAt(front.s().fs.Resolve(share.front + name), kind);
      CopyResult down;
      RunBounded([&] { down = Download(back); });
      EXPECT_EQ(back.t.Read("kvt.dat"), settings);
      const bool unseen = kind == Plant::Fifo && name == "kvt.kvt21";
      if (!unseen) {
        EXPECT_EQ(down.end, CopyEnd::Failed);
        EXPECT_EQ(back.t.Read("maindata.dat"), students);
        ASSERT_EQ(back.told.size(), 1u);
        if (kind == Plant::Sparse || name == "extend.kvt21") {
          EXPECT_NE(back.told[0].find(name), std::string::npos) << back.told[0];
        }
      }
      std::filesystem::remove(front.s().fs.Resolve(share.front + name));
      WriteAll(front.s().fs, share.front + name, keep);
      if (back.t.Exists("NoPub.txt")) back.s().fs.Kill("NoPub.txt");
    }
  }
}

TEST_F(DataCopy, AnEmptySourceStudentFileFailsTheCopy) {
  front.t.Write("maindata.dat", "");
  EXPECT_EQ(Publish(front).end, CopyEnd::Failed);
  EXPECT_TRUE(front.t.Exists("NoPub.txt"));
  EXPECT_TRUE(PublishedStudentFiles().empty());
}

TEST_F(DataCopy, OnlyThePublisherPushesIntoTheSharedFolderWhateverBumpTmpSays) {
  Publish(front);
  const std::vector<std::string> before = share.Names();
  // A Full Networking Editor with bump.tmp: its download would become a push.
  back.t.Write("sharing.txt", "Edit," + share.back + "\r\n");
  back.s().core.sharing.NetUserStatus = "Edit";
  back.t.Write("bump.tmp", "");
  EXPECT_EQ(Download(back).end, CopyEnd::NotRun);
  EXPECT_EQ(share.Names(), before);
  ASSERT_EQ(back.told.size(), 1u);
  // The Publisher with bump.tmp: its download caller publishes.
  front.t.Write("bump.tmp", "");
  const CopyResult pushed = Download(front);
  EXPECT_EQ(pushed.kind, CopyKind::Publication);
  EXPECT_EQ(pushed.published, "maindata.BC2.kvt21");
}

TEST_F(DataCopy, TheMultiDirectorySetUpCopiesIntoAFolderBesideTheShareWithoutARole) {
  front.s().core.sharing.SetSharedFolder(share.front);
  back.s().core.sharing.NetUserStatus = "";
  std::filesystem::create_directories(share.server / "SchoolB");
  const std::string school = share.front + "SchoolB";
  const CopyResult result = RunDataCopy(back.s(), back.DataFolder(), school);
  EXPECT_EQ(result.end, CopyEnd::Copied);
  EXPECT_EQ(result.kind, CopyKind::Local);
  EXPECT_EQ(ReadAll(back.s().fs, school + "\\maindata.dat").size(), 3 * StudentRecord::kLength);
  EXPECT_TRUE(back.t.Exists(school + "\\kvt.dat"));
}

TEST_F(DataCopy, ARunWhileARecordIsOpenOrWithTheSameFolderTwiceCopiesNothing) {
  front.s().recordScreen.shown.student.recordNo = 3;
  EXPECT_EQ(Publish(front).end, CopyEnd::NotRun);
  EXPECT_EQ(front.s().core.CurrentRecordNo, 0u);
  front.s().recordScreen.shown = {};  // the record screen let its student go
  EXPECT_EQ(RunDataCopy(front.s(), share.front, share.front).end, CopyEnd::SamePlace);
  EXPECT_TRUE(share.Names().empty());
}

// A station's shared folder named without its backslash: both kinds of
// run find the shared side, and the setting stays as it was set.
TEST_F(DataCopy, ARunReadsTheSharedFolderWithoutRewritingIt) {
  const std::string bare = share.front.substr(0, share.front.size() - 1);
  front.s().core.sharing.SetSharedFolder(bare);
  const CopyResult published = RunDataCopy(front.s(), front.DataFolder(), bare);
  EXPECT_EQ(published.end, CopyEnd::Copied);
  EXPECT_EQ(published.kind, CopyKind::Publication);
  EXPECT_EQ(front.s().core.sharing.SharedFolder(), share.front);
  EXPECT_EQ(PublishedStudentFiles(), std::vector<std::string>{"maindata.BC1.kvt21"});
  back.s().core.sharing.SetSharedFolder(share.back.substr(0, share.back.size() - 1));
  const CopyResult downloaded = RunDataCopy(back.s(), back.s().core.sharing.SharedFolder(), back.DataFolder());
  EXPECT_EQ(downloaded.end, CopyEnd::Copied);
  EXPECT_EQ(downloaded.kind, CopyKind::Download);
  EXPECT_EQ(back.s().core.sharing.SharedFolder(), share.back);
  EXPECT_EQ(back.t.Read("maindata.dat"), WithOneMoreMarker(Shared("maindata.BC1.kvt21")));
}

}  // namespace
}  // namespace kvt::test
