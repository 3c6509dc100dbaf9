// A Full Networking station started the whole way, on the sample school:
// the user logs on against the shared user table and the station is set
// up for the role it logged on with; a missing table is restored and
// logged on against in the same start; a parked table and an
// unreachable shared folder start the station without a log-on. Two stations start on one shared folder, one after the other
// and at the same moment; of two Publishers at once one takes the seat.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/services/MasterLog.h"
#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessFailure.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Label.h"
#include "sharing/signoff/CloseDown.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/windows/frmLogOn.h"
#include "startup/KvtProgram.h"
#include "tests/support/UserTableFixture.h"
#include "tests/support/SharingStations.h"
#include "tests/support/SampleSchool.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAllButtons[] = {"Infractions", "Minor Infractions", "Slip Maker",       "Contact Home Requests",
                                       "Add Student", "Data Analysis",     "Clear Slips",      "Detention Slips",
                                       "Attendance Lists", "30 Day Reports"};

// One station of the school: the sample data, Full Networking on, the
// shared folder named in sharing.txt with the role word given.
struct FullStation {
  FullStation(const std::string& sharePath, const std::string& host, const std::string& roleWord = "edit")
      : share(sharePath) {
    CopySampleSchool(t.DataFolder());
    WriteLines(t.s().fs, t.s().BasePath() + "KVTpath.txt", {"c:\\kvt\\kvt21"});
    std::vector<std::string> kvt = t.Lines("kvt.dat");
    kvt[0] = t.s().install.fullNetworkingMark + "Synthetic High School";
    WriteLines(t.s().fs, "kvt.dat", kvt);
    WriteLines(t.s().fs, "sharing.txt", {roleWord + "," + share});
    InstallTableKey(t.s());
    dynamic_cast<RecordingShell&>(*t.s().shell).hostName = host;
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.prompt);
      return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::No;
    });
    t.host().OnModal("frmCopyDataFiles", [this](ui::Form& f) {
      ++downloads;
      t.host().TimersCloseIt()(f);
    });
    // The download's pause while the Publisher is still publishing.
    t.host().OnModal("ScreenCatchUp", t.host().TimersCloseIt());
    // The table's wait notice: the user reads it until the holder has let
    // go (however slow the share), so no live hold is ever broken here.
    t.host().OnModal("frmQuicky", [this](ui::Form& f) {
      Eventually([&] { return !t.Exists(this->share + kUserTableHeld); });
      f.Unload();
    });
    t.AttachScreen();
  }
  ~FullStation() { t.s().forms->DestroyAll(); }
  // The log-on window answered with this user's password and role.
  void LogsOnAs(const std::string& user, const std::string& password, StationRole role) {
    t.host().OnModal(frmLogOn::kName, [=, this](ui::Form& form) {
      ++logOns;
      auto& w = dynamic_cast<frmLogOn&>(form);
      w.UserID.SetText(user);
      w.Password1.SetText(password);
      w.SelectRole(role);
      w.cmdLogOn.UserClick();
    });
  }
  std::string Start() { return EndReason([&] { StartKvt(t.s()); }).value_or(""); }
  std::string Caption() { return t.s().forms->Get("frmMain").Caption(); }
  std::vector<std::string> ButtonsOn() {
    std::vector<std::string> on;
    const ui::Form& main = t.s().forms->Get("frmMain");
    for (const char* caption : kAllButtons) {
      for (const ui::Control* c : main.Controls()) {
        const auto* b = dynamic_cast<const ui::CommandButton*>(c);
        if (b && b->Caption() == caption && b->Enabled()) on.push_back(caption);
      }
    }

    return on;
  }
  bool Told(const std::string& part) const {
    for (const std::string& text : told) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::string MasterLog() { return t.Exists(MasterLogPath(t.s())) ? t.Read(MasterLogPath(t.s())) : ""; }
  std::string Shared(const std::string& name) { return share + name; }

  std::string share;
  TestState t;
  std::vector<std::string> told;
  int downloads = 0, logOns = 0;
};

// The school's table in the shared folder.
void WriteTable(TestState& t, const std::string& share) {
  WriteLines(t.s().fs, share + kUserTableFile,
             {UserRow("Ann", "an12", "tulips", "publisher"), UserRow("Bob", "bb12", "lilies", "editor"),
              UserRow("Cy", "cy12", "roses", "subscriber")});
  SignUserTable(t.s(), share);
}

constexpr const char* kLocalShareFolder = "c:\\share\\";

struct LocalFull : FullStation {
  explicit LocalFull(const std::string& roleWord = "edit") : FullStation(kLocalShareFolder, "OFFICEPC", roleWord) {
    fs::create_directories(t.root() / "share");
  }
};

TEST(FullNetworkingStart, EachRoleGetsItsButtonsItsDownloadAndItsMarker) {
  const std::vector<std::string> editor = {"Infractions", "Minor Infractions", "Slip Maker", "Contact Home Requests",
                                           "Add Student", "Data Analysis"};
  std::vector<std::string> editorGrade = editor;
  editorGrade.insert(editorGrade.end(), {"Clear Slips", "Detention Slips"});
  const struct {
    const char* what;
    const char* user;
    const char* password;
    StationRole role;
    bool pelkX;
    const char* status;
    const char* caption;
    std::vector<std::string> buttons;  // of the ten
    int downloads;
    const char* marker;
  } rows[] = {
      {"an Editor", "Bob", "lilies", StationRole::Editor, false, "Edit", " - Editor - ", editor, 1, "Bob.act"},
      {"an editor-grade Editor", "Bob", "lilies", StationRole::Editor, true, "Edit", " - Editor - ", editorGrade, 1,
       "Bob.act"},
      {"a Contributor", "Bob", "lilies", StationRole::Contributor, false, "Contribute", " - Contributor - ",
       {"Add Student"}, 1, "Bob.act"},
      {"a Subscriber", "Cy", "roses", StationRole::Subscriber, false, "Subscribe", " - Subscriber - ", {}, 1,
       "Cy.act"},
      {"the Publisher", "Ann", "tulips", StationRole::Publisher, false, "Publish", " - Publisher - ",
       std::vector<std::string>(std::begin(kAllButtons), std::end(kAllButtons)), 0, "Ann.pub"},
  };
  for (const auto& row : rows) {
    LocalFull st;
    WriteTable(st.t, st.share);
    if (row.pelkX) st.t.Write("PelkX.txt", "9\r\n");
    st.LogsOnAs(row.user, row.password, row.role);
    EXPECT_EQ(st.Start(), "") << row.what;
    EXPECT_EQ(st.logOns, 1) << row.what;
    EXPECT_EQ(st.t.s().core.sharing.NetUserStatus, row.status) << row.what;
    EXPECT_NE(st.Caption().find(row.caption), std::string::npos) << row.what << ": " << st.Caption();
    EXPECT_EQ(st.ButtonsOn(), row.buttons) << row.what;
    EXPECT_EQ(st.downloads, row.downloads) << row.what;
    EXPECT_TRUE(st.t.Exists(st.Shared(row.marker))) << row.what;
    EXPECT_EQ(st.t.Read(st.t.s().BasePath() + "KvtNet"), st.t.Read(st.Shared(kUserTableFile))) << row.what;
    EXPECT_EQ(st.t.s().forms->Get("frmMain").FindAs<ui::Label>("VersionIdent")->Caption(), "Full Networking")
        << row.what;
  }
}

TEST(FullNetworkingStart, AMissingTableIsRestoredAndLoggedOnAgainstInTheSameStart) {
  LocalFull st;
  WriteTable(st.t, st.share);
  st.t.Write(st.t.s().BasePath() + "KvtNet", st.t.Read(st.Shared(kUserTableFile)));
  st.t.s().fs.Kill(st.Shared(kUserTableFile));
  st.LogsOnAs("Bob", "lilies", StationRole::Editor);
  EXPECT_EQ(st.Start(), "");
  EXPECT_EQ(st.logOns, 1);
  EXPECT_EQ(st.t.s().core.sharing.NetUserStatus, "Edit");
  EXPECT_TRUE(st.t.Exists(st.Shared(kUserTableFile)));
  EXPECT_NE(st.MasterLog().find("Net control file restored"), std::string::npos);
}

// Without a table to log on against no role is taken from sharing.txt.
TEST(FullNetworkingStart, WithoutALogOnTheStationTakesNoRole) {
  const struct {
    const char* what;
    const char* roleWord;
    bool parked, reachable;
    const char* caption;
  } rows[] = {
      {"parked, an Editor", "edit", true, true, " - Subscriber - "},
      {"parked, a Publisher", "publish", true, true, " - Publisher - "},
      {"unreachable, a Publisher", "publish", false, false, ""},
      {"unreachable, an Editor", "edit", false, false, " - Editor - "},
  };
  for (const auto& row : rows) {
    LocalFull st(row.roleWord);
    if (row.parked) st.t.Write(st.Shared("cntrl.nfn"), "parked\r\n");
    if (row.parked) st.t.Write("myID.txt", "Front\r\n");
    if (!row.reachable) WriteLines(st.t.s().fs, "sharing.txt", {std::string(row.roleWord) + ",c:\\gone\\"});
    st.LogsOnAs("Ann", "tulips", StationRole::Publisher);
    EXPECT_EQ(st.Start(), "") << row.what;
    EXPECT_EQ(st.logOns, 0) << row.what;
    const std::string status = st.t.s().core.sharing.NetUserStatus;
    EXPECT_TRUE(status.empty() || status == "Network Down") << row.what << ": " << status;
    EXPECT_NE(st.Caption().find(row.caption), std::string::npos) << row.what << ": " << st.Caption();
    if (row.parked) {
      EXPECT_NE(st.t.Lines("kvt.dat")[0].rfind(st.t.s().install.fullNetworkingMark, 0), 0u)
          << row.what << ": Full Networking is off";
    }
    if (!row.reachable) {
      EXPECT_TRUE(st.Told("Unable to retrieve data from shared folder.")) << row.what;
      EXPECT_FALSE(MarkerExists(st.t.s(), "Ann", MarkerKind::Seat)) << row.what;
    }
  }
}

// hostName.txt keeps the name the shared folder knows this computer by,
// though the system now calls it otherwise: the seat, the station marker,
// the sign-off's last-Publisher marker and the Publisher log name it, and
// a Publisher that signed off under it is neither given a fresh download
// nor asked about its own seat.
TEST(StartUpHostName, TheKeptNameNamesTheStationInTheSharedFolder) {
  for (const bool full : {true, false}) {
    const std::string what = full ? "Full Networking" : "Simple Networking";
    LocalFull st("publish");
    st.t.Write("hostName.txt", "OFFICE-1\r\n");
    if (full) {
      WriteTable(st.t, st.share);
      st.LogsOnAs("Ann", "tulips", StationRole::Publisher);
    } else {
      std::vector<std::string> kvt = st.t.Lines("kvt.dat");
      kvt[0] = "Synthetic High School";
      WriteLines(st.t.s().fs, "kvt.dat", kvt);
      st.t.Write("myID.txt", "Ann\r\n");
    }
    st.t.Write(st.Shared("Ann.was"), "OFFICE-1\r\n");
    st.t.Write(st.Shared("Ann.pub"), "OFFICE-1\r\n");  // left by a power cut
    EXPECT_EQ(st.Start(), "") << what;
    EXPECT_EQ(st.t.s().core.sharing.HostName, "OFFICE-1") << what;
    EXPECT_NE(st.Caption().find(" - Publisher"), std::string::npos) << what << ": " << st.Caption();
    EXPECT_EQ(st.t.Read(st.Shared("Ann.pub")), "OFFICE-1\r\n") << what;
    EXPECT_EQ(st.downloads, 0) << what;
    EXPECT_FALSE(st.t.Exists("DownLoadAnyWay")) << what;
    EXPECT_FALSE(st.Told("is currently logged on as publisher at another computer")) << what;
    EXPECT_EQ(EndReason([&] { CloseDown(st.t.s()); }), "Close") << what;
    EXPECT_EQ(st.t.Read(st.Shared("Ann.was")), "OFFICE-1\r\n") << what;
    const std::string log = st.t.Read(st.Shared("PubLog.kvt21.txt"));
    EXPECT_NE(log.find("[OFFICE-1] - maindata."), std::string::npos) << what << ": " << log;
    EXPECT_EQ(log.find("Publisher has changed"), std::string::npos) << what << ": " << log;
  }
  // An Editor's station marker.
  LocalFull st;
  st.t.Write("hostName.txt", "BACK-2\r\n");
  WriteTable(st.t, st.share);
  st.LogsOnAs("Bob", "lilies", StationRole::Editor);
  EXPECT_EQ(st.Start(), "");
  EXPECT_EQ(st.t.Read(st.Shared("Bob.act")), "BACK-2\r\n");
}

TEST(FullNetworkingStart, LastYearsFullHouseListAndAnOldDdrsOffGo) {
  for (const bool today : {true, false}) {
    LocalFull st;
    WriteTable(st.t, st.share);
    st.t.Write(st.Shared("FullHouse.kvt20"), "last year\r\n");
    st.t.Write(st.Shared("FullHouse.kvt21"), "this year\r\n");
    st.t.Write(st.Shared("ddrs.off"), today ? "9/15/2021\r\n" : "9/14/2021\r\n");
    st.LogsOnAs("Bob", "lilies", StationRole::Editor);
    EXPECT_EQ(st.Start(), "");
    EXPECT_FALSE(st.t.Exists(st.Shared("FullHouse.kvt20")));
    EXPECT_TRUE(st.t.Exists(st.Shared("FullHouse.kvt21")));
    EXPECT_EQ(st.t.Exists(st.Shared("ddrs.off")), today) << today;
  }
}

// A Publisher signs off; the next one to log on takes the seat without
// being told that another holds it.
void TheNextPublisherLogsOnToAFreeSeat(const SharedFolder& folder) {
  FullStation front(folder.front, "FRONTPC"), back(folder.back, "BACKPC");
  WriteTable(front.t, folder.front);
  front.LogsOnAs("Ann", "tulips", StationRole::Publisher);
  EXPECT_EQ(front.Start(), "");
  ASSERT_TRUE(MarkerExists(front.t.s(), "Ann", MarkerKind::Seat));
  EXPECT_EQ(EndReason([&] { CloseDown(front.t.s()); }), "Close");
  ASSERT_TRUE(Eventually([&] { return !MarkerExists(back.t.s(), "Ann", MarkerKind::Seat); }));
  back.LogsOnAs("Bob", "lilies", StationRole::Publisher);
  EXPECT_EQ(back.Start(), "");
  EXPECT_EQ(back.t.s().core.sharing.NetUserStatus, "Publish");
  EXPECT_EQ(MarkerHost(back.t.s(), "Bob.pub"), "BACKPC");
  EXPECT_FALSE(back.Told("is already signed on as the Publisher"));
  EXPECT_FALSE(back.t.Exists("bumper.txt"));
}

TEST(FullNetworkingStations, OverALocalFolderTheNextPublisherLogsOnToAFreeSeat) {
  TheNextPublisherLogsOnToAFreeSeat(SharedFolder::Local());
}

TEST(FullNetworkingStations, OverTheNetworkShareTheNextPublisherLogsOnToAFreeSeat) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  TheNextPublisherLogsOnToAFreeSeat(SharedFolder::OnShare(folder));
}

// Both stations started at the same moment; how each start ended ("" when
// it went on), a failure on a thread named rather than ending the binary.
std::pair<std::string, std::string> StartBoth(FullStation& front, FullStation& back) {
  std::atomic<int> ready = 0;
  std::string frontEnd, backEnd;
  const auto start = [&ready](FullStation& st, std::string& end) {
    ++ready;
    while (ready < 2) std::this_thread::yield();
    try {
      end = st.Start();
    } catch (const std::exception& e) {
      end = e.what();
    } catch (const headless::HeadlessFailure& e) {
      end = e.what();
    }
  };
  std::thread a([&] { start(front, frontEnd); });
  std::thread b([&] { start(back, backEnd); });
  a.join();
  b.join();
  return {frontEnd, backEnd};
}

// Two stations log on at the same moment: each gets its log-on through
// the table's lock, the table ends whole and free, and each has its marker.
void TwoStationsLogOnAtOnce(const SharedFolder& folder) {
  FullStation front(folder.front, "FRONTPC"), back(folder.back, "BACKPC");
  WriteTable(front.t, folder.front);
  ASSERT_TRUE(Eventually([&] { return back.t.Exists(folder.back + kUserTableFile); }));
  front.LogsOnAs("Ann", "tulips", StationRole::Publisher);
  back.LogsOnAs("Bob", "lilies", StationRole::Editor);
  const auto [frontEnd, backEnd] = StartBoth(front, back);
  EXPECT_EQ(frontEnd, "") << ::testing::PrintToString(front.told);
  EXPECT_EQ(backEnd, "") << ::testing::PrintToString(back.told);
  EXPECT_EQ(front.t.s().core.sharing.NetUserStatus, "Publish");
  EXPECT_EQ(back.t.s().core.sharing.NetUserStatus, "Edit");
  const std::vector<std::string> names = folder.Names();
  EXPECT_NE(std::find(names.begin(), names.end(), kUserTableFile), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "cntrl.hld"), names.end());
  EXPECT_EQ(ParseUserTable(ReadLines(front.t.s().fs, folder.front + kUserTableFile)).size(), 3u);
  EXPECT_NE(std::find(names.begin(), names.end(), "Ann.pub"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Bob.act"), names.end());
}

// Two Publishers log on at the same moment: one takes the seat; the other
// is told who holds it and goes on as an Editor, its bump button marked.
void TwoPublishersLogOnAtOnce(const SharedFolder& folder) {
  FullStation front(folder.front, "FRONTPC"), back(folder.back, "BACKPC");
  WriteLines(front.t.s().fs, folder.front + kUserTableFile,
             {UserRow("Ann", "an12", "tulips", "publisher"), UserRow("Dee", "dd12", "daisies", "publisher")});
  SignUserTable(front.t.s(), folder.front);
  ASSERT_TRUE(Eventually([&] { return back.t.Exists(folder.back + kUserTableFile); }));
  front.LogsOnAs("Ann", "tulips", StationRole::Publisher);
  back.LogsOnAs("Dee", "daisies", StationRole::Publisher);
  const auto [frontEnd, backEnd] = StartBoth(front, back);
  EXPECT_EQ(frontEnd, "") << ::testing::PrintToString(front.told);
  EXPECT_EQ(backEnd, "") << ::testing::PrintToString(back.told);
  const bool frontWon = front.t.s().core.sharing.NetUserStatus == "Publish";
  FullStation& winner = frontWon ? front : back;
  FullStation& other = frontWon ? back : front;
  const std::string seated = frontWon ? "Ann" : "Dee", editor = frontWon ? "Dee" : "Ann";
  EXPECT_EQ(winner.t.s().core.sharing.NetUserStatus, "Publish");
  EXPECT_EQ(other.t.s().core.sharing.NetUserStatus, "Edit");
  EXPECT_TRUE(other.Told(seated + " is already signed on as the Publisher"));
  EXPECT_FALSE(winner.Told("is already signed on as the Publisher"));
  EXPECT_TRUE(other.t.Exists("bumper.txt"));
  EXPECT_FALSE(winner.t.Exists("bumper.txt"));
  std::vector<std::string> markers;
  for (const std::string& name : folder.Names()) {
    if (name.ends_with(".pub") || name.ends_with(".act") || name.starts_with("pubseat.")) markers.push_back(name);
  }
  std::vector<std::string> expected{editor + ".act", seated + ".pub"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(markers, expected) << "one seat, no claim lock left";
}

TEST(FullNetworkingStations, OverALocalFolderTwoPublishersLogOnAtOnce) {
  TwoPublishersLogOnAtOnce(SharedFolder::Local());
}

TEST(FullNetworkingStations, OverTheNetworkShareTwoPublishersLogOnAtOnce) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  TwoPublishersLogOnAtOnce(SharedFolder::OnShare(folder));
}

TEST(FullNetworkingStations, OverALocalFolderTwoStationsLogOnAtOnce) { TwoStationsLogOnAtOnce(SharedFolder::Local()); }

TEST(FullNetworkingStations, OverTheNetworkShareTwoStationsLogOnAtOnce) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  TwoStationsLogOnAtOnce(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
