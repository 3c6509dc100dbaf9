// The sign-off at close-down: the seat given back in a form the next
// start takes, a non-publisher's markers and warning, last year's files
// cleared after day "DW" only, and the updater started beside its marker
// on every exit but "Network Down".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "sharing/signoff/CloseDown.h"
#include "sharing/stations/StationMarkers.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

// Runs CloseDown on stations whose shell records what it is asked to start, then checks the
// markers left in the shared folder, the messages told and the updater. SeatedFullPublisher joins
// a station to the folder and puts up its seat, EndsAtCloseDown runs the sign-off, and
// StartedUpdater reads the shell and the marker file afterwards, so the three are called in that
// order. Table rows get a new folder and station each time, because markers and messages of one
// run would otherwise count in the next. Two tests leave CloseDown out and call IsLastYearsFile
// and GiveUpPublisherSeat directly.
RecordingShell& ShellOf(Station& st) { return dynamic_cast<RecordingShell&>(*st.s().shell); }

std::string UpdaterPath(Station& st) { return (st.s().programFolder / std::string(kUpdaterProgramFile)).string(); }

// EndReason gives no value when the call simply returns, so this also fails if CloseDown comes
// back without ending the program.
void EndsAtCloseDown(Station& st) { EXPECT_EQ(EndReason([&] { CloseDown(st.s()); }), "Close"); }

// True only if the shell was asked for exactly one start, the updater's path without arguments,
// and the updater's marker lies in the base folder. A second start of anything makes it false.
bool StartedUpdater(Station& st) {
  const auto& started = ShellOf(st).started;
  return started.size() == 1 && started[0] == std::vector<std::string>{UpdaterPath(st)} &&
         st.t.Exists(st.s().BasePath() + kUpdaterMarker);
}

// A Full Networking Publisher logged on as user at this computer, its seat up.
void SeatedFullPublisher(Station& st, const SharedFolder& share, const std::string& user, const std::string& machine) {
  // Joining comes first, as PutMarker below writes into the shared folder that the station is
  // given here.
  st.Join(share.front, true);
  WriteDataSet(st.t, {SampleStudent("Able Ann", "1001", "BA")}, "F1", true);
  st.s().core.sharing.NetUserStatus = "publish";
  st.s().core.sharing.NetUserID = user;
  st.s().core.sharing.MachineID = machine;
  ASSERT_TRUE(PutMarker(st.s(), user, MarkerKind::Seat));
}

struct SeatRow {
  const char* what;
  const char* machine;     // MachineID
  const char* oldWas;      // a last-publisher marker left before, "" none
  const char* oldWasHost;  // its host line
  // Follows MachineID, not the user: user "ann" at machine "desk1" leaves desk1.was. The exception
  // is "His/Her", where the user's own name is used and ann.was is left.
  const char* wasName;     // the marker the sign-off leaves
};

TEST(CloseDown, AFullNetworkingPublisherAlwaysGivesItsSeatBack) {
  const SeatRow rows[] = {
      {"a plain sign-off", "ann", "", "", "ann"},
      {"its old marker still there", "ann", "ann.was", "OLDPC", "ann"},
      {"no default log-on", "His/Her", "", "", "ann"},
      {"another user's default log-on", "desk1", "", "", "desk1"},
  };
  for (const SeatRow& row : rows) {
    SharedFolder share = SharedFolder::Local();
    Station st("FRONTPC");
    SeatedFullPublisher(st, share, "ann", row.machine);
    // An empty string has the terminating null as its first character, so rows with "" write no
    // old marker.
    if (*row.oldWas) st.t.Write(share.front + row.oldWas, std::string(row.oldWasHost) + "\r\n");
    EndsAtCloseDown(st);
    EXPECT_FALSE(MarkerExists(st.s(), "ann", MarkerKind::Seat)) << row.what;
    // In the row with an old marker, ann.was held OLDPC before the run; reading FRONTPC now shows
    // that it was replaced.
    EXPECT_EQ(MarkerHost(st.s(), MarkerFile(row.wasName, MarkerKind::LastPublisher)), "FRONTPC") << row.what;
    EXPECT_TRUE(StartedUpdater(st)) << row.what;
    EXPECT_TRUE(st.told.empty()) << row.what << ": " << (st.told.empty() ? "" : st.told[0]);
  }
}

TEST(CloseDown, ASimplePublisherLeavesItsOwnMarkerInPlaceOfTheLastOne) {
  SharedFolder share = SharedFolder::Local();
  Station st("FRONTPC");
  st.Join(share.front, true);
  WriteDataSet(st.t, {SampleStudent("Able Ann", "1001", "BA")}, "F1", true);
  // The seat name of a simple Publisher comes from myID.txt here; NetUserID is not set in this
  // test.
  st.t.Write("myID.txt", "Front\r\n");
  ASSERT_TRUE(PutMarker(st.s(), "Front", MarkerKind::Seat));
  // Another station's last-publisher marker, which must be gone afterwards so that Front.was alone
  // names the last Publisher.
  st.t.Write(share.front + "Back.was", "BACKPC\r\n");
  EndsAtCloseDown(st);
  EXPECT_TRUE(st.t.Exists(share.front + "pubseq.dat")) << "published first";
  EXPECT_FALSE(st.t.Exists(share.front + "Back.was"));
  EXPECT_FALSE(MarkerExists(st.s(), "Front", MarkerKind::Seat));
  EXPECT_EQ(MarkerHost(st.s(), "Front.was"), "FRONTPC");
  EXPECT_TRUE(StartedUpdater(st));
}

TEST(CloseDown, ASeatOfThisNameHeldOnAnotherComputerIsLeftToIt) {
  SharedFolder share = SharedFolder::Local();
  Station st("FRONTPC");
  SeatedFullPublisher(st, share, "ann", "ann");
  // Overwrites the marker this station has just put up, so the seat still bears its name but
  // belongs to LAPTOP. The sign-off must then neither delete ann.pub nor leave an ann.was.
  st.t.Write(share.front + "ann.pub", "LAPTOP\r\n");
  EndsAtCloseDown(st);
  EXPECT_EQ(MarkerHost(st.s(), "ann.pub"), "LAPTOP");
  EXPECT_FALSE(MarkerExists(st.s(), "ann", MarkerKind::LastPublisher));
}

TEST(CloseDown, AMarkerThatCannotBeWrittenIsToldAndTheSeatStillGoes) {
  SharedFolder share = SharedFolder::Local();
  Station st("FRONTPC");
  SeatedFullPublisher(st, share, "ann", "ann");
  // A directory already bearing the marker's name keeps a file from being written there, which
  // makes this one step fail while the rest of the folder stays writable.
  std::filesystem::create_directory(share.server / "ann.was");
  EndsAtCloseDown(st);
  EXPECT_FALSE(MarkerExists(st.s(), "ann", MarkerKind::Seat));
  ASSERT_EQ(st.told.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a test for the opening words;
  // the text after them may vary.
  EXPECT_EQ(st.told[0].rfind("Signing off did not finish every step:", 0), 0u) << st.told[0];
  EXPECT_NE(st.told[0].find("ann.was"), std::string::npos) << st.told[0];
  EXPECT_TRUE(StartedUpdater(st));
}

// The warning needs a request file left in the folder: with jane.was alone nothing is told. The
// name comes from the marker, with a capital first letter, so jane.was gives "Jane"; without a
// marker the text falls back to "The last publisher".
TEST(CloseDown, ANonPublisherSignsOffAndIsWarnedOfRequestsNobodyTookIn) {
  struct Row {
    const char* was;  // the first last-publisher marker, "" none
    bool requests;
    const char* opening;  // of the warning, "" for none
  } rows[] = {
      {"jane.was", true, "Jane is no longer signed on as publisher."},
      {"", true, "The last publisher is no longer signed on as publisher."},
      {"jane.was", false, ""},
  };
  for (const Row& row : rows) {
    SharedFolder share = SharedFolder::Local();
    Station st("BACKPC");
    st.Join(share.front, false);
    st.s().core.sharing.NetUserStatus = "Edit";
    st.s().core.sharing.NetUserID = "bob";
    ASSERT_TRUE(PutMarker(st.s(), "bob", MarkerKind::Active));
    ASSERT_TRUE(PutMarker(st.s(), "bob", MarkerKind::Tickle));
    if (*row.was) st.t.Write(share.front + row.was, "FRONTPC\r\n");
    if (row.requests) st.t.Write(share.front + "bob.req", "a request\r\n");
    EndsAtCloseDown(st);
    // Both of bob's own markers go, whether or not a warning follows.
    EXPECT_FALSE(MarkerExists(st.s(), "bob", MarkerKind::Active));
    EXPECT_FALSE(MarkerExists(st.s(), "bob", MarkerKind::Tickle));
    if (*row.opening) {
      ASSERT_EQ(st.told.size(), 1u) << row.opening;
      EXPECT_EQ(st.told[0].rfind(row.opening, 0), 0u) << st.told[0];
      EXPECT_TRUE(st.t.Exists(share.front + "bob.req")) << "the request stays for the Publisher";
    } else {
      EXPECT_TRUE(st.told.empty());
    }
    EXPECT_TRUE(StartedUpdater(st));
  }
}

TEST(CloseDown, EndsWithoutTheUpdaterAfterNetworkDownOrWithoutSharing) {
  SharedFolder share = SharedFolder::Local();
  Station down("DOWNPC"), alone("ALONEPC");
  SeatedFullPublisher(down, share, "ann", "ann");
  // Set only after the seat is up, so the check below can tell a seat left alone from one that was
  // never there.
  down.s().core.sharing.NetUserStatus = "Network Down";
  EndsAtCloseDown(down);
  EXPECT_TRUE(ShellOf(down).started.empty());
  EXPECT_TRUE(MarkerExists(down.s(), "ann", MarkerKind::Seat)) << "a station working alone signs nothing off";
  // This station never joined a shared folder; it still ends with "Close" but starts no updater.
  EndsAtCloseDown(alone);
  EXPECT_TRUE(ShellOf(alone).started.empty());
}

// On day DW nothing is cleared; on DX, the day after, three of the seven shared files go:
// maindata.DW1.kvt20, flag.KVT20 and PubLog.kvt20.txt. The last ends in .txt, so it does not go by
// its extension, and it has a log line of its own.
TEST(CloseDown, LastYearsFilesGoOnlyAfterDayDWAndOnlyByTheirWholeExtension) {
  for (const char* day : {"DW", "DX"}) {
    SharedFolder share = SharedFolder::Local();
    Station st("BACKPC");
    st.Join(share.front, false);
    st.s().core.dj = day;
    bool dumped = false;
    // The lambda stands in for the archive dump and sets a flag in this round's scope, so it must
    // not be called after the round ends.
    st.s().ports.startup.dumpSoftwareArchive = [&](ProgramState&) { dumped = true; };
    for (const char* name : {"maindata.DW1.kvt20", "flag.KVT20", "PubLog.kvt20.txt", "maindata.BC1.kvt21",
                             "notes.kvt201", "kvt20.dat", "PubLog.kvt21.txt"}) {
      st.t.Write(share.front + name, "x\r\n");
    }
    const std::string base = st.s().BasePath();
    st.t.Write(base + "Master.kvt20.log", "last year\r\n");
    EndsAtCloseDown(st);
    const bool cleared = std::string(day) == "DX";
    // In the order Names gives them: capitals sort before small letters, so PubLog comes ahead of
    // kvt20.dat.
    const std::vector<std::string> kept = {"PubLog.kvt21.txt", "kvt20.dat", "maindata.BC1.kvt21", "notes.kvt201"};
    if (cleared) {
      EXPECT_EQ(share.Names(), kept);
      EXPECT_FALSE(st.t.Exists(base + "Master.kvt20.log"));
      const std::vector<std::string> log = st.t.Lines(MasterLogPath(st.s()));
      // Must be fatal: the lines below index back from the end and need three entries.
      ASSERT_GE(log.size(), 3u);
      EXPECT_EQ(log[log.size() - 3].substr(log[log.size() - 3].size() - 4), "....");
      EXPECT_EQ(log[log.size() - 2], "Last years shared files were just removed from shared folder");
      EXPECT_EQ(log.back(), share.front + "PubLog.kvt20.txt as also been deleted.");
    } else {
      EXPECT_EQ(share.Names().size(), 7u);
      EXPECT_TRUE(st.t.Exists(base + "Master.kvt20.log"));
    }
    // The archive dump goes with the clearing: it runs on DX and not on DW.
    EXPECT_EQ(dumped, cleared) << day;
    EXPECT_TRUE(StartedUpdater(st)) << day;
  }
}

TEST(CloseDown, LastYearsFilesAreKnownByTheirWholeLastExtension) {
  EXPECT_TRUE(IsLastYearsFile("maindata.DW1.kvt20", "kvt20"));
  EXPECT_TRUE(IsLastYearsFile("FLAG.KVT20", "kvt20"));
  EXPECT_FALSE(IsLastYearsFile("notes.kvt201", "kvt20"));
  // The extension needs both a dot and a name before it, so "kvt20" and ".kvt20" are not matched.
  // An empty extension matches nothing, which keeps a missing year from marking files for
  // deletion.
  EXPECT_FALSE(IsLastYearsFile("kvt20", "kvt20"));
  EXPECT_FALSE(IsLastYearsFile(".kvt20", "kvt20"));
  EXPECT_FALSE(IsLastYearsFile("x.kvt20", ""));
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// The software update gives the seat back as the sign-off does, and the
// program goes on to open the update page.
TEST(CloseDown, GivingUpTheSeatAloneLeavesTheLastPublisherMarkerAndGoesOn) {
  SharedFolder share = SharedFolder::Local();
  Station st("FRONTPC");
  SeatedFullPublisher(st, share, "ann", "ann");
  // No end reason means the call returned and the program goes on, unlike CloseDown, which ends
  // it.
  EXPECT_EQ(EndReason([&] { GiveUpPublisherSeat(st.s()); }), std::nullopt);
  EXPECT_FALSE(MarkerExists(st.s(), "ann", MarkerKind::Seat));
  EXPECT_EQ(MarkerHost(st.s(), MarkerFile("ann", MarkerKind::LastPublisher)), "FRONTPC");
  EXPECT_TRUE(ShellOf(st).started.empty()) << "no updater: the close-down does not run";
}

}  // namespace
}  // namespace kvt::test
