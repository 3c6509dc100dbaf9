// Newer web templates in the program folder are offered once a day when
// the editor opens; a No is remembered for the day by its marker.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "siteeditor/SiteEditorWeb.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

class TemplateOffer : public ::testing::Test {
 protected:
  TemplateOffer() {
    ProgramState& s = t.s();
    s.core.dj = "KM";
    s.core.sharing.WebEngineOn = true;
    s.core.sharing.WebPath = "c:\\web\\";
    s.fs.MkDir("c:\\web");
    s.fs.MkDir(s.BasePath() + "html");
    WriteLines(s.fs, "c:\\web\\index.txt", {"old"});
    WriteLines(s.fs, s.BasePath() + "html\\index.txt", {"new"});
    // The web folder's copy two days older than the program folder's.
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(s.fs.Resolve("c:\\web\\index.txt"), now - std::chrono::hours(48));
    std::filesystem::last_write_time(s.fs.Resolve(s.BasePath() + "html\\index.txt"), now);
  }
  void Offer() {
    OfferNewTemplates(t.s(), [this] { ++refreshed; });
  }
  TestState t;
  int refreshed = 0;
};

TEST_F(TemplateOffer, YesRefreshesAndNoIsRememberedForTheDay) {
  t.host().AnswerMessage(ui::MsgResult::No, "New Templates for your Web Engine");
  Offer();
  EXPECT_EQ(refreshed, 0);
  EXPECT_TRUE(t.Exists("dontupdateweb.KM"));
  Offer();  // asked no more today
  EXPECT_EQ(t.host().Messages().size(), 1u);

  t.s().core.dj = "KN";  // the next day: the old marker goes, the offer comes again
  t.host().AnswerMessage(ui::MsgResult::Yes, "New Templates for your Web Engine");
  Offer();
  EXPECT_EQ(refreshed, 1);
  EXPECT_FALSE(t.Exists("dontupdateweb.KM"));
  EXPECT_EQ(t.host().Messages().back().request.title, "Web Engine Update");
}

TEST_F(TemplateOffer, TemplatesNoNewerAreNotOfferedAndAWebFolderWithoutIndexSwitchesTheEngineOff) {
  WriteLines(t.s().fs, "c:\\web\\index.txt", {"newest"});
  Offer();
  EXPECT_TRUE(t.host().Messages().empty());
  EXPECT_TRUE(t.s().core.sharing.WebEngineOn);
  t.s().fs.Kill("c:\\web\\index.txt");
  Offer();
  EXPECT_FALSE(t.s().core.sharing.WebEngineOn);
  EXPECT_TRUE(t.host().Messages().empty());
}

}  // namespace
}  // namespace kvt::test
