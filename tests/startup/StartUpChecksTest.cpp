// What a start on the sample school says about damage it meets: a history
// chain that breaks off, and a data folder it cannot write in.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessHost.h"
#include "startup/KvtProgram.h"
#include "state/EndProgram.h"
#include "tests/core/TestState.h"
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
