// "Update Software": the prompt for a program in the install folder, the
// assistant for one elsewhere, and the hand-over's effects: the attempt
// file, the publication, the seat given back and the update page opened
// as an address, or nothing at all when the user declines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/services/ProgramFiles.h"
#include "maintenance/update/SoftwareUpdate.h"
#include "maintenance/windows/frmDownLoadPrompt.h"
#include "maintenance/windows/frmUpdateAssistant.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

constexpr const char* kPage = "https://kvt.example/data/UserUpdate.html";

class SoftwareUpdateTest : public UtilitiesTest {
 protected:
  SoftwareUpdateTest() {
    s().install.makerWebAddress = "https://kvt.example/";
    s().ports.sharing.publishNow = [this](ProgramState&) { steps.push_back("publish"); };
    s().ports.sharing.giveUpSeat = [this](ProgramState&) { steps.push_back("seat"); };
  }
  void InInstallFolder() {
    s().programFolder = ts.root() / "Program Files" / "Quorin Level System";
    std::filesystem::create_directories(s().programFolder);
  }
  // Runs the button; the reason the program ended, if it did.
  std::optional<std::string> Press() { return EndReason([&] { UpdateSoftware(s()); }); }
  std::string Attempt() { return ReadAllIfThere(s().fs, s().BasePath() + kUpdateAttemptFile); }
  void ClickArrowOfPrompt() {
    host.OnModal(frmDownLoadPrompt::kName, [](ui::Form& f) { dynamic_cast<frmDownLoadPrompt&>(f).blueArrow.UserClick(); });
  }
  enum class Leave { Cancel, Continue, Closed };
  void LeaveAssistantBy(Leave how) {
    host.OnModal(frmUpdateAssistant::kName, [how](ui::Form& f) {
      auto& w = dynamic_cast<frmUpdateAssistant&>(f);
      if (how == Leave::Closed) w.Unload();
      else (how == Leave::Continue ? w.cmdContinue : w.cmdCancel).UserClick();
    });
  }
  std::vector<std::string> steps;
};

TEST_F(SoftwareUpdateTest, AtTheInstallFolderThePromptsArrowHandsOverOnAPublisher) {
  InInstallFolder();
  main().SetCaption("KVT - Lincoln Middle - Publish");
  Put("SystemInfo.txt", "x");
  ClickArrowOfPrompt();
  host.AnswerMessage(ui::MsgResult::Yes, "must close down");
  EXPECT_EQ(Press(), "software update");
  EXPECT_EQ(Attempt(), std::string(kVersionDate) + "\r\n");
  EXPECT_EQ(steps, (std::vector<std::string>{"publish", "seat"}));
  EXPECT_EQ(shell().opened, std::vector<std::string>{kPage});
  EXPECT_FALSE(s().fs.FileExists("SystemInfo.txt"));
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(SoftwareUpdateTest, DecliningThePromptBringsTheMainWindowBackAndWritesNothing) {
  InInstallFolder();
  ClickArrowOfPrompt();
  host.AnswerMessage(ui::MsgResult::No, "must close down");
  EXPECT_EQ(Press(), std::nullopt);
  EXPECT_TRUE(main().Visible());
  EXPECT_EQ(Attempt(), "");
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(shell().opened.empty());
}

TEST_F(SoftwareUpdateTest, ElsewhereTheAssistantPutsTheFolderOnTheClipboardAndMustBeLeftByContinue) {
  struct Row {
    const char* what;
    Leave leave;
    const char* answer;          // the close-down question, "" not asked
    bool ends;
  };
  // Closed by its box right after a Continue: the earlier answer is not kept.
  const Row rows[] = {{"Cancel", Leave::Cancel, "", false},
                      {"Continue, then No", Leave::Continue, "no", false},
                      {"closed by its box", Leave::Closed, "", false},
                      {"Continue, then Yes", Leave::Continue, "yes", true}};
  for (const Row& row : rows) {
    steps.clear();
    shell().opened.clear();
    if (s().fs.FileExists(s().BasePath() + kUpdateAttemptFile)) s().fs.Kill(s().BasePath() + kUpdateAttemptFile);
    LeaveAssistantBy(row.leave);
    if (*row.answer) {
      host.AnswerMessage(std::string(row.answer) == "yes" ? ui::MsgResult::Yes : ui::MsgResult::No, "!The Quorin");
    }
    EXPECT_EQ(Press().has_value(), row.ends) << row.what;
    EXPECT_EQ(host.ClipboardText(), s().BasePath()) << row.what;
    EXPECT_EQ(Attempt().empty(), !row.ends) << row.what;
    EXPECT_EQ(shell().opened.size(), row.ends ? 1u : 0u) << row.what;
    EXPECT_EQ(steps, row.ends ? std::vector<std::string>{"publish"} : std::vector<std::string>{})
        << row.what << ": an Editor keeps no seat";
    EXPECT_EQ(host.PendingAnswers(), 0u) << row.what;
  }
}

TEST_F(SoftwareUpdateTest, AnUpdateFromTheLogOnWindowPublishesNothing) {
  Put("QuickUpdate");
  host.AnswerMessage(ui::MsgResult::OK, "");
  EXPECT_EQ(EndReason([&] { GoUpdateNow(s()); }), "software update");
  EXPECT_FALSE(s().fs.FileExists("QuickUpdate"));
  EXPECT_TRUE(steps.empty());
}

// Without a browser, or with a setting that is no web address, the user
// is told where to go and the program goes on; nothing else is opened.
TEST_F(SoftwareUpdateTest, NoBrowserOrNoWebAddressKeepsTheProgramRunning) {
  for (const char* site : {"https://kvt.example/", "file:///etc/passwd", "calc.exe"}) {
    shell().opened.clear();
    s().install.makerWebAddress = site;
    shell().acceptOpen = false;
    host.AnswerMessage(ui::MsgResult::OK, "not able to launch your web browser");
    EXPECT_EQ(EndReason([&] { GoUpdateNow(s()); }), std::nullopt) << site;
    EXPECT_EQ(host.PendingAnswers(), 0u) << site;
    if (std::string(site).rfind("https", 0) != 0) {
      EXPECT_TRUE(shell().opened.empty()) << site;
    }
  }
}

TEST(UpdatePageAddress, FollowsTheMakersSiteWithOneSlash) {
  EXPECT_EQ(UpdatePageAddress("https://kvt.example/"), kPage);
  EXPECT_EQ(UpdatePageAddress("HTTP://kvt.example"), "HTTP://kvt.example/data/UserUpdate.html");
  EXPECT_EQ(UpdatePageAddress("kvt.example"), "");
  EXPECT_EQ(UpdatePageAddress("javascript:alert(1)"), "");
}

}  // namespace
}  // namespace kvt::test
