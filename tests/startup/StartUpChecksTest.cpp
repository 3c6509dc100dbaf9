// What a start on the sample school says about damage it meets (a history
// chain that breaks off, a data folder it cannot write in), what it records
// of its version, and how the Full Networking mark of kvt.dat starts it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/EndProgram.h"
#include "sharing/windows/frmLogOn.h"
#include "startup/KvtProgram.h"
#include "startup/StartUpSequence.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "tests/support/TestState.h"
#include "tests/support/UserTableFixture.h"
#include "tests/support/SampleSchool.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

class SampleStart : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopySampleSchool(t.DataFolder());
    WriteLines(t.s().fs, t.s().BasePath() + "KVTpath.txt", {"c:\\kvt\\kvt21"});
    host.SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.prompt);
      return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::No;
    });
    t.s().AttachUi(host);
  }
  void TearDown() override { t.s().forms->DestroyAll(); }
  std::string MainCaption() { return t.s().forms->Get("frmMain").Caption(); }
  // kvt.dat's line 1 replaced.
  void SchoolLine(const std::string& line1) {
    std::vector<std::string> lines = t.Lines("kvt.dat");
    lines[0] = line1;
    WriteLines(t.s().fs, "kvt.dat", lines);
  }
  std::string Start() { return test::EndReason([&] { StartKvt(t.s()); }).value_or(""); }
  std::vector<std::string> Told(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& text : told) {
      if (text.find(part) != std::string::npos) found.push_back(text);
    }
    return found;
  }

  test::TestState t;
  RecordingShell shell;
  headless::HeadlessHost host{t.clock(), shell};
  std::vector<std::string> told;
};

TEST_F(SampleStart, AHistoryThatBreaksOffIsReportedBeforeTheMainWindow) {
  // Corbarley Alex (record 2) links to extension record 2; make it 7.
  std::string students = t.Read("maindata.dat");
  const std::size_t link = students.find("EXTE0002");
  ASSERT_NE(link, std::string::npos);
  students.replace(link, 8, "EXTE0007");
  t.Write("maindata.dat", students);

  EXPECT_EQ(Start(), "");
  const std::vector<std::string> report = Told("breaks off in extend.dat");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_NE(report[0].find("The history of 1 student breaks off in extend.dat in c:\\kvt\\kvt21: Corbarley Alex "
                           "(EXTE0007 points past the end of extend.dat)"),
            std::string::npos)
      << report[0];
  const std::vector<std::string> log = t.LinesIfAny(MasterLogPath(t.s()));
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("breaks off: Corbarley Alex") != std::string::npos; }),
            1);
  EXPECT_NE(t.Read("maindata.dat").find("EXTE0007"), std::string::npos) << "the link is left for the user to restore";
}

TEST_F(SampleStart, ASoundSchoolStartsWithoutAWord) {
  EXPECT_EQ(Start(), "");
  EXPECT_TRUE(Told("breaks off").empty());
}

TEST_F(SampleStart, ADataFolderThatTakesNoWriteNamesTheFileAndWhatToDo) {
  // date.dat cannot be written: a folder stands in its place.
  fs::create_directories(t.DataFolder() / "date.dat");
  EXPECT_EQ(Start(), "error 75");
  const std::string expected =
      "Error 75: Path/File access error while writing c:\\kvt\\kvt21\\date.dat. Please check that c:\\kvt\\kvt21 is "
      "not read-only and that you have the right to change the files in it, then start the program again.";
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), expected);
  const std::vector<std::string> log = t.LinesIfAny(MasterLogPath(t.s()));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find(expected), std::string::npos);
}

TEST_F(SampleStart, TheVersionStampRecordsTheCaptionAsTheWindowShowsIt) {
  EXPECT_EQ(Start(), "");
  const std::string caption = std::string(kMainDesignCaption) + " - Synthetic High School";
  EXPECT_EQ(MainCaption(), caption);
  const std::vector<std::string> dateFile = t.Lines("date.dat");
  ASSERT_EQ(dateFile.size(), 3u);
  EXPECT_EQ(dateFile[2], caption);
  const std::string log = t.Read("Log.dat");
  EXPECT_NE(log.find(caption), std::string::npos) << log;
}

// The program folder as the build lays it out (./kvt run starts KVT from
// there): this version's copy is made from the main program's file.
TEST_F(SampleStart, TheProgramCopyIsMadeInAProgramFolderLaidOutAsTheBuildLaysIt) {
  std::vector<std::string> built;
  std::stringstream names(KVT_BUILT_PROGRAM_FILES);
  for (std::string name; std::getline(names, name, ',');) {
    built.push_back(name);
    t.Write(t.s().BasePath() + name, "the program " + name);
  }
  ASSERT_EQ(built.size(), kProgramFiles.size());
  for (std::size_t n = 0; n < built.size(); ++n) EXPECT_EQ(built[n], kProgramFiles[n]) << "the programs' table";
  EXPECT_EQ(Start(), "");
  const std::string copy = t.s().BasePath() + "kvt21." + kVersionDate + ".exe";
  ASSERT_TRUE(t.Exists(copy));
  EXPECT_EQ(t.Read(copy), "the program " + built[0]);
}

TEST_F(SampleStart, FullNetworkingShowsTheSchoolWithoutTheMarkAndTheRole) {
  SchoolLine(t.s().install.fullNetworkingMark + "Synthetic High School");
  fs::create_directories(t.root() / "share");
  WriteLines(t.s().fs, "sharing.txt", {"edit,c:\\share\\"});
  WriteLines(t.s().fs, "c:\\share\\cntrl.csv", {test::UserRow("Bob", "bb12", "lilies", "editor")});
  test::SignUserTable(t.s(), "c:\\share\\");
  host.OnModal(frmLogOn::kName, [](ui::Form& f) {
    auto& w = dynamic_cast<frmLogOn&>(f);
    w.UserID.SetText("Bob");
    w.Password1.SetText("lilies");
    w.SelectRole(StationRole::Editor);
    w.cmdLogOn.UserClick();
  });
  host.OnModal("frmCopyDataFiles", host.TimersCloseIt());
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(MainCaption(), std::string(kMainDesignCaption) + " - Editor - Synthetic High School");
  EXPECT_EQ(t.s().core.sharing.NetUserStatus, "Edit");
}

TEST_F(SampleStart, AMarkWithoutSharingTxtSaysSharingWasShutOff) {
  SchoolLine(t.s().install.fullNetworkingMark + "Synthetic High School");
  WriteLines(t.s().fs, "OldSharing.txt", {"edit,c:\\share\\"});
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(MainCaption(), std::string(kMainDesignCaption) + " - Synthetic High School");
  EXPECT_TRUE(t.s().core.sharing.NetUserStatus.empty());
  const ui::Form& main = t.s().forms->Get("frmMain");
  EXPECT_NE(main.FindAs<ui::Label>("Label3")->Caption().find("KVT Sharing has been shut off."), std::string::npos);
}

// Only the installation choices' "Update from Network" refuses Publisher;
// the Full Networking start without a sharing path chooses "Other User".
TEST_F(SampleStart, AMarkWithoutAnySharingFileAsksForThePathWithPublisherChoosable) {
  SchoolLine(t.s().install.fullNetworkingMark + "Synthetic High School");
  bool shown = false, publisherEnabled = false, otherUser = false;
  host.OnModal(frmWorkingDirectoryFixed::kName, [&](ui::Form& f) {
    auto& w = dynamic_cast<frmWorkingDirectoryFixed&>(f);
    shown = w.SharingMode();
    publisherEnabled = w.optPub.Enabled();
    otherUser = w.optSub.Value();
    w.Unload();
  });
  EXPECT_EQ(Start(), "relaunch for sharing");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(publisherEnabled);
  EXPECT_TRUE(otherUser);
}

TEST_F(SampleStart, WithoutTheMarkSharingTxtIsSimpleNetworking) {
  fs::create_directories(t.root() / "share");
  bool copied = false;
  host.OnModal("frmCopyDataFiles", [&](ui::Form& f) {
    copied = true;
    host.TimersCloseIt()(f);
  });
  WriteLines(t.s().fs, "sharing.txt", {"edit,c:\\share\\"});
  EXPECT_EQ(Start(), "");
  // A station that is not the Publisher copies the published set down and
  // starts as a Subscriber; the Full Networking role step never runs.
  EXPECT_TRUE(copied);
  EXPECT_EQ(MainCaption(), std::string(kMainDesignCaption) + " - Subscriber - Synthetic High School");
  EXPECT_TRUE(t.s().core.sharing.NetUserStatus.empty());
}

// A program folder named relative to the current folder, or gone, is told
// as a folder not found, not as a want of privileges.
TEST_F(SampleStart, AProgramFolderNotFoundIsToldAsSuch) {
  for (const fs::path& folder : {fs::path("relative/program"), t.s().programFolder / "gone"}) {
    told.clear();
    t.s().programFolder = folder;
    EXPECT_EQ(Start(), "no program folder") << folder;
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.front().starts_with("KVT cannot find its application folder:")) << told.front();
    EXPECT_TRUE(Told("privileges").empty());
    t.s().forms->DestroyAll();
  }
}

}  // namespace
}  // namespace kvt
