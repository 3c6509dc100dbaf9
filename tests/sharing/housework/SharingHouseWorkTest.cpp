// The sharing step of the start over a shared folder of fixtures: what it
// takes from the shared folder, when it forces a fresh download, where it
// sends the start, and that nothing found in the shared folder is run.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/settings/SharingFile.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/StaleLooks.h"
#include "sharing/housework/SharedAsides.h"
#include "sharing/housework/SharingHouseWork.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"
#include "tests/support/PlantedFile.h"

namespace kvt::test {
namespace {

// Runs the step on one Publisher station, FRONTPC with the seat name Front, and checks the files
// on both sides together with the word or end reason that Run returns. The fixture leaves the
// shared folder unset in memory, so a test steers the step through sharing.txt and the files it
// puts in the share. Table tests use one fixture for their rows, so what a row leaves behind has
// to be removed or overwritten before the next. CutStarts repeats the start with a cut at one
// fault point after another, and the last test calls SettleSharedAsides directly on files set
// aside in the share.
class SharingHouseWorkTest : public ::testing::Test {
 public:
  SharingHouseWorkTest() : folder(SharedFolder::Local()), front("FRONTPC") {
    front.Join(folder.front, true);
    front.t.Write("myID.txt", "Front\r\n");
    front.t.Write("kvt.dat", "Lincoln High\r\n");
    front.s().core.sharing.SetSharedFolder("");  // the step reads it from sharing.txt
  }
  // The folder ends in a backslash, so a name can be appended as it is.
  std::string Shared(const std::string& name) { return folder.front + name; }
  void PutShared(const std::string& name, const std::string& bytes) { front.t.Write(Shared(name), bytes); }
  // A missing file and an empty one both give "", so a test that must tell them apart asks Exists
  // as well.
  std::string Read(const std::string& path) { return front.t.Exists(path) ? front.t.Read(path) : ""; }
  std::string PubLog() { return Read(Shared("PubLog.kvt21.txt")); }
  std::string MasterLog() { return Read(MasterLogPath(front.s())); }
  // The step's result word, or "ended: " and the reason.
  std::string Run() {
    std::string word;
    // If the step ends the program, word is never assigned. The prefix keeps that case apart from
    // a start that goes on, whose word is itself empty.
    const std::optional<std::string> ended = EndReason([&] { word = StartUpNextWord(SharingHouseWork(front.s())); });
    return ended ? "ended: " + *ended : word;
  }
  SharedFolder folder;
  Station front;
};

TEST_F(SharingHouseWorkTest, AFreshDownloadIsForcedOnlyWhenAnotherComputerPublishedLastOrRequestsWait) {
  const struct {
    const char* what;
    std::function<void(SharingHouseWorkTest&)> arrange;
    const char* logged;  // the publisher log's line, nullptr: none
  } cases[] = {
      {"the last publisher was this computer", [](SharingHouseWorkTest& f) { f.PutShared("Front.was", "FRONTPC\r\n"); },
       nullptr},
      {"another computer", [](SharingHouseWorkTest& f) { f.PutShared("Front.was", "LIBPC\r\n"); },
       "Publisher has changed: was LIBPC is now FRONTPC"},
      {"an empty marker", [](SharingHouseWorkTest& f) { f.PutShared("Front.was", ""); },
       "Publisher has changed: was Unknown Publisher is now FRONTPC"},
      {"a waiting request",
       [](SharingHouseWorkTest& f) {
         // The marker names this computer, so the waiting request is the only thing left that can
         // force the download.
         f.PutShared("Front.was", "FRONTPC\r\n");
         f.PutShared("Back.req", "x\r\n");
       },
       "FRONTPC - REQ files found we are going to force a download"},
  };
  for (const auto& c : cases) {
    // Clears the markers and the publisher log of the row before, which would otherwise decide
    // this row's outcome.
    for (const auto& e : std::filesystem::directory_iterator(folder.server)) std::filesystem::remove_all(e.path());
    front.t.Write("sharing.txt", "Publish," + folder.front + "\r\n");
    c.arrange(*this);
    EXPECT_EQ(Run(), "") << c.what;
    if (c.logged) {
      EXPECT_NE(PubLog().find(c.logged), std::string::npos) << c.what << "\n" << PubLog();
    } else {
      EXPECT_EQ(PubLog(), "") << c.what;
    }
    // The log line stands for the forced download. It must appear in exactly those rows that also
    // expect a line in the publisher log.
    const bool downloaded = MasterLog().find("DownLoadAnyWay marker file detected") != std::string::npos;
    EXPECT_EQ(downloaded, c.logged != nullptr) << c.what;
    // Removed so that this row's log line and marker cannot be taken for the next row's.
    if (front.t.Exists(MasterLogPath(front.s()))) front.s().fs.Kill(MasterLogPath(front.s()));
    if (front.t.Exists("DownLoadAnyWay")) front.s().fs.Kill("DownLoadAnyWay");
    EXPECT_EQ(front.t.Lines(Shared("Front.pub")), std::vector<std::string>{"FRONTPC"}) << c.what;
  }
}

TEST_F(SharingHouseWorkTest, TheSharedStartDateWinsWhenItIsADate) {
  const struct {
    const char* what;
    std::string shared;  // "" none
    std::string local, localAfter, sharedAfter;
  } cases[] = {
      {"none shared: the local one goes up", "", "8/9/2021", "8/9/2021", "8/9/2021"},
      {"not a date: replaced by the local one", "soon", "8/9/2021", "8/9/2021", "8/9/2021"},
      {"another date: taken", "8/16/2021", "8/9/2021", "8/16/2021", "8/16/2021"},
      {"the same date", "8/9/2021", "8/9/2021", "8/9/2021", "8/9/2021"},
  };
  for (const auto& c : cases) {
    // A run leaves a start date in the share, so it is removed here; otherwise a row could not
    // start with none shared.
    if (front.t.Exists(Shared("NZ.dat"))) front.s().fs.Kill(Shared("NZ.dat"));
    if (!c.shared.empty()) PutShared("NZ.dat", c.shared + "\r\n");
    front.t.Write("NZ.dat", c.local + "\r\n");
    EXPECT_EQ(Run(), "") << c.what;
    EXPECT_EQ(front.t.Lines("NZ.dat").front(), c.localAfter) << c.what;
    EXPECT_EQ(front.t.Lines(Shared("NZ.dat")).front(), c.sharedAfter) << c.what;
    // The date in memory must match the file after the step: 8/16/2021 in the third row, although
    // the station came with 8/9/2021.
    EXPECT_EQ(front.s().core.StartUpDate, c.localAfter) << c.what;
  }
}

// A FIFO or a huge file planted at a name the step copies down: the start
// goes on, the station's own copy stays (mdc.txt: is not made), and a huge
// file is named. A FIFO no look shows, so the step sees no file there.
TEST_F(SharingHouseWorkTest, APlantedFileAtANameCopiedDownIsNamedAndNotTaken) {
  // The second value is the station's own copy. It is empty for mdc.txt, where the station has
  // none, and since Read gives "" for a missing file, one comparison covers both cases.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"NZ.dat", "8/9/2021\r\n"}, {"mdc.txt", ""}, {"exceptions.tmp", "AB1001\r\nzzz\r\n"}};
  for (const auto& [name, own] : cases) {
    for (const Plant kind : {Plant::Fifo, Plant::Sparse}) {
      SCOPED_TRACE(name + PlantText(kind));
      if (!own.empty()) front.t.Write(name, own);
      PlantAt(front.s().fs.Resolve(Shared(name)), kind);
      front.told.clear();
      std::string word;
      // Opening a FIFO that has no writer blocks, so a step that did open it would hang the test
      // without this bound.
      RunBounded([&] { word = Run(); });
      EXPECT_EQ(word, "");
      EXPECT_EQ(Read(name), own);
      if (kind == Plant::Sparse) {
        ASSERT_EQ(front.told.size(), 1u);
        EXPECT_NE(front.told[0].find(Shared(name)), std::string::npos) << front.told[0];
      }
      // Removed by its real path, because the station's own view does not show a FIFO and could
      // not be asked whether it is there.
      std::filesystem::remove(front.s().fs.Resolve(Shared(name)));
      if (front.t.Exists(name)) front.s().fs.Kill(name);
    }
  }
}

TEST_F(SharingHouseWorkTest, AWordSetOnlyInTheShareIsCollectedAndPutInForce) {
  // A line with # names the word to replace and the next line gives the replacement, so students
  // are called "Inmate" once the set is in force.
  PutShared("mdc.txt", "#student\r\nInmate\r\n");
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(front.t.Read("mdc.txt"), "#student\r\nInmate\r\n");
  EXPECT_TRUE(front.s().core.sharing.ModSetActive);
  EXPECT_EQ(front.s().core.StudentWord, "Inmate");
}

TEST_F(SharingHouseWorkTest, AnActiveWordSetGoesUpToAShareWithoutOne) {
  // The opposite direction: the share has no mdc.txt, so the station's own goes up unchanged.
  front.t.Write("mdc.txt", "#grade\r\nPod\r\n");
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(Read(Shared("mdc.txt")), "#grade\r\nPod\r\n");
}

TEST_F(SharingHouseWorkTest, NothingInTheSharedFolderIsRunAndItsListingIsWrittenInProcess) {
  PutShared("sharing.bat", "del *.*\r\n");
  PutShared("notes.txt", "x\r\n");
  EXPECT_EQ(Run(), "");
  // The shell records what it is asked to start. It stays empty although the listing below gets
  // written, so no command was used to make that either.
  EXPECT_TRUE(static_cast<RecordingShell&>(*front.s().shell).started.empty());
  EXPECT_EQ(Read(Shared("sharing.bat")), "del *.*\r\n") << "left as found";
  const std::string listing = Read(Shared("SharedFolderDir.txt"));
  EXPECT_NE(listing.find(" Directory of " + folder.front), std::string::npos) << listing;
  EXPECT_NE(listing.find("notes.txt"), std::string::npos) << listing;
}

TEST_F(SharingHouseWorkTest, AMissingSharedFolderParksSharingAndStartsFromTheTop) {
  front.t.Write("sharing.txt", "Publish,c:\\gone\\\r\n");
  front.t.host().AnswerMessage(ui::MsgResult::OK, "Path to shared directory is not found");
  EXPECT_EQ(Run(), "FromTheTop");
  // The setting is put away both on disk and in memory. A start from the top that still found
  // either one would run into the missing folder again.
  EXPECT_FALSE(front.t.Exists("sharing.txt"));
  EXPECT_TRUE(front.t.Exists("OldSharing.txt"));
  EXPECT_TRUE(front.s().core.sharing.SharedFolder().empty());
  EXPECT_TRUE(front.s().core.sharing.SharingStop);
}

TEST_F(SharingHouseWorkTest, ASharedFolderThatIsTheDataFolderEndsTheProgramWithoutSharing) {
  // The comparison of the two paths has to come before the first write to the share, or the seat
  // marker and the folder listing would land among the data files.
  front.t.Write("sharing.txt", "Publish," + front.DataFolder() + "\r\n");
  EXPECT_EQ(Run(), "ended: sharing path is the data folder");
  EXPECT_FALSE(front.t.Exists("sharing.txt"));
  EXPECT_FALSE(front.t.Exists("Front.pub")) << "nothing written among the data files";
  EXPECT_FALSE(front.t.Exists("SharedFolderDir.txt"));
}

TEST_F(SharingHouseWorkTest, AnEmptyRoleWordStopsSharingAndTheStartGoesOn) {
  // The path is good and only the role word before the comma is missing. The file is deleted here,
  // not kept under another name as with a missing folder.
  front.t.Write("sharing.txt", "," + folder.front + "\r\n");
  EXPECT_EQ(Run(), "");
  EXPECT_FALSE(front.t.Exists("sharing.txt"));
  EXPECT_NE(MasterLog().find("sharing.txt was empty and deleted by sub SharingHouseWork"), std::string::npos);
}

TEST_F(SharingHouseWorkTest, AFolderWithoutItsBackslashIsWrittenBackWithIt) {
  std::string bare = folder.front;
  // Names are appended straight to the folder, so without the backslash "Front.pub" would run into
  // the folder's last part. The step therefore corrects the file itself, not just the value in
  // memory.
  bare.pop_back();
  front.t.Write("sharing.txt", "Publish," + bare + "\r\n");
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(front.t.Lines("sharing.txt"), std::vector<std::string>{"Publish," + folder.front});
}

TEST_F(SharingHouseWorkTest, HostsKeepsAComputerWhoseNameBeginsWithThisOnesAndTheBirthDateOptionComesDown) {
  // Computer names are padded to 14 characters. Matching on the beginning "FRONTPC" alone would
  // drop the line of FRONTPC2 too, so the padding has to count in the comparison.
  PutShared("hosts.txt", "FRONTPC       Front         09-14-21\r\nFRONTPC2      Other         09-14-21\r\n");
  // The file is empty: its presence alone switches the option on.
  PutShared("dob.dat", "");
  EXPECT_EQ(Run(), "");
  const std::vector<std::string> hosts = front.t.Lines(Shared("hosts.txt"));
  ASSERT_EQ(hosts.size(), 2u);
  // The station's own old line is taken out and a new one goes to the end, so FRONTPC2 moves up to
  // first place.
  EXPECT_EQ(hosts[0].substr(0, 8), "FRONTPC2");
  EXPECT_EQ(hosts[1].substr(0, 14), "FRONTPC       ");
  EXPECT_TRUE(front.s().core.BirthDateInPhone);
  EXPECT_TRUE(front.t.Exists("dob.dat"));
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// The sharing start cut at every write, rename and removal, as a kill
// would, then started again: the station's files are whole and the next
// start puts everything in place.
// refusal: the errno of a share that refuses to rename over a file, 0 for none.
void CutStarts(SharingHouseWorkTest& f, int refusal) {
  // Stays in force until the function returns, so the cut start, the settling and the next start
  // all meet the same refusal.
  const RenamesOver renames(refusal);
  auto& folder = f.folder;
  auto& front = f.front;
  const auto Shared = [&](const std::string& name) { return f.Shared(name); };
  const auto PutShared = [&](const std::string& name, const std::string& bytes) { f.PutShared(name, bytes); };
  std::string bare = folder.front;
  bare.pop_back();
  // A line for another computer, which has to survive every cut rewrite of the list.
  PutShared("hosts.txt", "LIBPC         Library       09-14-21\r\n");
  PutShared("Front.was", "LIBPC\r\n");
  front.t.Write("NZ.dat", "8/9/2021\r\n");
  std::uint64_t n = 1;
  for (;; ++n) {
    // Written without its backslash in each pass, so the start has to rewrite it and that rewrite
    // is among the operations that get cut.
    front.t.Write("sharing.txt", "Publish," + bare + "\r\n");
    // Returns false once n lies past the last fault point, which ends the sweep. The share is not
    // reset between passes, so a pass begins with what the one before put right.
    if (!EndsAtFaultPoint(n, [&] { f.Run(); })) break;
    // The data folder's asides, as the opening before the step settles them.
    FinishCutReplaces(front.s().fs, "");
    const std::optional<SharingFile> file = ReadSharingFile(front.s());
    ASSERT_TRUE(file.has_value()) << "point " << n;
    // Holds whether the cut came before or after the rewrite, as the path is given with its
    // backslash for the old line as well.
    EXPECT_EQ(file->SharingPath(), folder.front) << "point " << n;
    EXPECT_EQ(f.Run(), "") << "point " << n;
    EXPECT_EQ(front.t.Lines(Shared("Front.pub")), std::vector<std::string>{"FRONTPC"}) << "point " << n;
    const std::vector<std::string> hosts = front.t.Lines(Shared("hosts.txt"));
    // Exactly two lines: the other computer is still there, and this one appears once although the
    // list has been rewritten in pass after pass.
    ASSERT_EQ(hosts.size(), 2u) << "point " << n;
    EXPECT_EQ(hosts[0].substr(0, 5), "LIBPC") << "point " << n;
    EXPECT_EQ(hosts[1].substr(0, 7), "FRONTPC") << "point " << n;
    EXPECT_EQ(front.t.Lines(Shared("NZ.dat")), std::vector<std::string>{"8/9/2021"}) << "point " << n;
    // Looks at the real folder, where a file still set aside would show that the next start had
    // not finished a replace.
    for (const auto& e : std::filesystem::directory_iterator(folder.server)) {
      EXPECT_NE(e.path().extension(), kAsideSuffix) << "point " << n << ": " << e.path().filename();
    }
    if (::testing::Test::HasFailure()) return;
  }
  // n ends one past the last point reached, so this asks for at least five cuts and catches a
  // sweep that hardly cut anything.
  EXPECT_GT(n, 5u);
}

TEST_F(SharingHouseWorkTest, AStartCutAtAnyPointIsPutRightByTheNextStart) { CutStarts(*this, 0); }
// The old hosts list a cut rewrite left aside goes back before the next
// start reads it, so no computer drops out of it.
TEST_F(SharingHouseWorkTest, OnAShareRefusingRenameOverAStartCutAtAnyPointIsPutRightByTheNextStart) {
  // With rename over a file refused, the old file has to be moved away first, so some cuts leave
  // hosts.txt missing and its aside as the sole copy of the list.
  CutStarts(*this, EPERM);
}

// Another station settling or rewriting at the same moment: an aside
// already gone, or its file already back with newer bytes.
TEST_F(SharingHouseWorkTest, AsidesAnotherStationSettledOrRewroteMeanwhileAreNoFault) {
  // No start runs here to read sharing.txt, so the folder is set directly.
  front.s().core.sharing.SetSharedFolder(folder.front);
  const struct {
    const char* what;
    bool fileThere;
    const char* expected;  // the file's bytes after
    bool putBack;
  } cases[] = {
      {"file missing: the aside goes back", false, "old\r\n", true},
      {"file back with newer bytes: they stay", true, "new\r\n", false},
  };
  for (const auto& c : cases) {
    PutShared("hosts.txt.aside", "old\r\n");
    if (c.fileThere) PutShared("hosts.txt", "new\r\n");
    // The result lists what was put back: one entry when the file was missing, none when a newer
    // one was already there. The aside is gone afterwards in both cases.
    const std::vector<std::string> back = SettleSharedAsides(front.s());
    EXPECT_EQ(back.size(), c.putBack ? 1u : 0u) << c.what;
    EXPECT_EQ(Read(Shared("hosts.txt")), c.expected) << c.what;
    EXPECT_FALSE(front.t.Exists(Shared("hosts.txt.aside"))) << c.what;
    // Removes the file this row ended with, so that the next row alone decides whether one is
    // there.
    front.s().fs.Kill(Shared("hosts.txt"));
  }
  // Listed, but another station put it back since.
  PutShared("Front.pub", "FRONTPC\r\n");
  // Makes the aside show up in a look although it is not on disk, as when another station moves it
  // back between the listing and the rename. Settling must then report nothing and leave Front.pub
  // as it is.
  stale_looks::StillSeen(folder.server / "Front.pub.aside");
  EXPECT_TRUE(SettleSharedAsides(front.s()).empty());
  // The pretended look is not tied to this fixture, so it is taken back before anything else reads
  // the folder.
  stale_looks::Clear();
  EXPECT_EQ(Read(Shared("Front.pub")), "FRONTPC\r\n");
}

}  // namespace
}  // namespace kvt::test
