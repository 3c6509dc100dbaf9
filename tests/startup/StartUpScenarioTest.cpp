// Headless start-ups of KVT on fixture folders, each a row of the table
// (tests/fixtures/startup/<case>), and what they leave in the program
// folder.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/ProgramContext.h"
#include "platform/headless/ScenarioCase.h"
#include "core/services/UserTalk.h"
#include "programs/scenario/ProgramTable.h"
#include "state/ProgramState.h"
#include "tests/support/ScenarioRows.h"
#include "tests/support/TempFolder.h"

namespace kvt::headless {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "startup";

// KVT with stand-ins for two windows of later work, each saying in a box
// what the main window handed it: Contact Home Requests its count line and
// whether there are requests, Utilities whether tracing is on.
void RunKvtProbe(ProgramContext& ctx) {
  ProgramState& s = PrepareKvtHeadless(ctx);
  s.ports.entry.showContactHome = [](ProgramState& state, const std::string& countLine, bool hasRequests) {
    Tell(state, countLine + (hasRequests ? " (requests)" : " (no requests)"), ui::MsgIcon::Information,
         "Contact Home");
  };
  s.ports.maintenance.showUtilities = [](ProgramState& state) {
    Tell(state, state.startup.StartUpLogOn ? "tracing on" : "tracing off", ui::MsgIcon::Information, "Utilities");
  };
}

ProgramRegistry Programs() {
  ProgramRegistry programs;
  programs.Register("KVT", RunKvtHeadless);
  programs.Register("KVT-probe", RunKvtProbe);
  return programs;
}

fs::path Work(const std::string& name) {
  return kvt::test::MakeTempFolder("kvt-startup-" + name);
}

class StartUpCase : public ::testing::TestWithParam<const char*> {};

TEST_P(StartUpCase, TranscriptAndDataAsExpected) {
  kvt::test::ExpectScenarioPasses(kCases, GetParam(), Programs());
}

INSTANTIATE_TEST_SUITE_P(Rows, StartUpCase,
                         ::testing::Values("normal", "redirect", "last-year", "missing-drive", "tenth-pass", "safenet",
                                           "no-safenet", "empty-file", "postal-code", "help-heights",
                                           "utilities-tracing", "utilities-alt", "contact-home-none",
                                           "contact-home-two", "ddrs", "fresh-finish", "archive-banner"),
                         kvt::test::ScenarioRowName);

// The trace of a normal start is kept under the host name, its lines in
// the order of the sequence.
TEST(StartUpTrace, KeptUnderTheHostNameInOrder) {
  const fs::path work = Work("trace");
  const auto result = RunScenarioCase(kCases / "normal", Programs(), work);
  ASSERT_TRUE(result.passed) << result.report;
  EXPECT_FALSE(fs::exists(work / "program" / "StartUp.log"));
  const std::string log = kvt::test::ReadBytes(work / "program" / "StartUpLog.TESTHOST.txt");
  std::size_t at = 0;
  for (const char* line : {"KVT launched: 9/13/2021 8:00:00 AM\r\nSub Version:200\r\n", "KVTDIR = kvt21\r\n",
                           "KvtPath.txt contains: c:\\kvt\\kvt21\r\n", "No GOTO called - clean launch\r\n",
                           "Tardy Method is Off\r\n", "StartUpDate=AUG 8, 2021\r\n", "dj$=BM\r\n",
                           "Calling Sub KVTdata\r\n", "Returning from sub SITEdata\r\n",
                           "frmMain.Caption=KVT Quorin Level System version date: 08-09-21 - Synthetic High School\r\n",
                           "Program is running. j= 10\r\n", "StartUp log was renamed with TESTHOST\r\n",
                           "Last trapped error was 0 \r\n", "Closing log at 9/13/2021 8:00:00 AM\r\n"}) {
    const std::size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line;
    at = found;
  }
  fs::remove_all(work);
}

// The master log says what happened to a missing student file, after it
// happened.
TEST(StartUpMasterLog, MissingStudentFileLine) {
  struct Row {
    const char* name;
    std::string text;
  };
  const std::string stamp = "9/13/2021     8:00:00 AM    ";
  for (const Row& row :
       {Row{"safenet", "maindata.dat was missing safenet.bkp has been renamed to take its place"},
        Row{"no-safenet", "maindata.dat was missing and there was no safenet.bkp to take its place\r\n" + stamp +
                              "maindata.dat in c:\\kvt\\kvt21 is missing."}}) {
    const fs::path work = Work(std::string("master-") + row.name);
    const auto result = RunScenarioCase(kCases / row.name, Programs(), work);
    ASSERT_TRUE(result.passed) << result.report;
    const std::string log = kvt::test::ReadBytes(work / "program" / "Master.kvt21.log");
    EXPECT_EQ(log, stamp + row.text + "\r\n") << row.name;
    fs::remove_all(work);
  }
}

// A second student file merged at start: its students join the school's
// once each, their staff keys made this school's through its staff file.
TEST(StartUpRepairs, ASecondStudentFileJoinsTheSchoolWithItsStaffKeysConverted) {
  const fs::path work = Work("merge");
  const auto result = RunScenarioCase(kCases / "merge-new-data", Programs(), work);
  ASSERT_TRUE(result.passed) << result.report;
  const std::string bytes = kvt::test::ReadBytes(work / "data" / "kvt" / "kvt21" / "maindata.dat");
  std::vector<std::string> students;
  std::string keysOfNew;
  for (std::size_t at = 0; at + 256 <= bytes.size(); at += 256) {
    const std::string name = bytes.substr(at, 28);
    if (name.rfind("zzz", 0) == 0) continue;
    students.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
    if (name.rfind("Abbott", 0) == 0 || name.rfind("Zimmer", 0) == 0) {
      keysOfNew += bytes.substr(at + 40, 2) + bytes.substr(at + 72, 2);
    }
  }
  EXPECT_EQ(students, (std::vector<std::string>{"Abbott Ann", "Bardalson Noel", "Corbarley Alex", "Gargarson Blair",
                                                "Jencorley Frankie", "Jenpelson Oakley", "Marrosson Taylor",
                                                "Salcorson Kai", "Salpelson Noel", "Wentorson Jordan",
                                                "Wenzelson Oakley", "Zimmer Zoe"}));
  EXPECT_EQ(keysOfNew, "a5a1a1x9") << "a key the incoming staff file does not list is kept";
  fs::remove_all(work);
}

// A pointer to a drive that does not exist is deleted; the next pass
// writes the default.
TEST(StartUpPointer, MissingDriveGivesTheDefaultPointer) {
  const fs::path work = Work("pointer");
  const auto result = RunScenarioCase(kCases / "missing-drive", Programs(), work);
  ASSERT_TRUE(result.passed) << result.report;
  EXPECT_EQ(kvt::test::ReadBytes(work / "program" / "KVTpath.txt"), "c:\\kvt\\kvt21\r\n");
  fs::remove_all(work);
}

}  // namespace
}  // namespace kvt::headless
