// "Copy StartUp Log": the kept trace of this host, filtered, on the clipboard.

#include "maintenance/StartUpLogCopy.h"

#include <gtest/gtest.h>

#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

// Checks the filter on single lines, then the whole copy. StartUpLogToCopy picks the log by host
// name, falling back to the plain one, and CopyStartUpLog puts the filtered text on the clipboard
// and reports the result in a message. The tests queue the answer to that message beforehand.
TEST(StartUpLogFilter, TheFirstFilteredWordOfALineIsReplaced) {
  const std::pair<const char*, const char*> cases[] = {
      {"no word here", "no word here"},
      {"a pornography filter", "a $p$ filter"},
      {"PORNOGRAPHY at the start", "$p$ at the start"},
      {"Pornography and pornography", "$p$ and pornography"},
      {"", ""},
  };
  for (const auto& [line, filtered] : cases) EXPECT_EQ(FilteredLogLine(line), filtered) << line;
}

class StartUpLogCopy : public UtilitiesTest {
 protected:
  std::string Kept() { return s().BasePath() + "StartUpLog.FRONT.txt"; }
  std::string Plain() { return s().BasePath() + "StartUp.log"; }
};

TEST_F(StartUpLogCopy, TheHostsKeptLogIsFilteredAndCopied) {
  s().core.sharing.HostName = "FRONT";
  WriteLines(s().fs, Kept(), {"Start", "site pornography blocker", "End"});
  WriteLines(s().fs, Plain(), {"the plain log"});
  host.AnswerMessage(ui::MsgResult::OK, "The start up log has been copied to your clipboard");
  RunStep(s(), s().ports.maintenance.copyStartUpLog);  // pressed in code, no window open
  EXPECT_EQ(host.ClipboardText(), "Start\r\nsite $p$ blocker\r\nEnd\r\n");
  // The kept file itself is rewritten with the filtered lines, not just the clipboard text.
  EXPECT_EQ(ts.Lines(Kept()), (std::vector<std::string>{"Start", "site $p$ blocker", "End"}));
  // No temporary file may stay behind once the log has been rewritten.
  EXPECT_FALSE(ts.Exists(Kept() + ".tmp"));
}

TEST_F(StartUpLogCopy, WithoutAHostNameOrItsLogThePlainLogIsTaken) {
  // BACK is a host whose kept log was not written here, so both rows fall back.
  for (const char* hostName : {"", "BACK"}) {
    s().core.sharing.HostName = hostName;
    WriteLines(s().fs, Plain(), {"the plain log"});
    EXPECT_EQ(StartUpLogToCopy(s()), Plain()) << hostName;
  }
  // With neither log there, the user gets the failure message and the clipboard stays empty.
  s().fs.Kill(Plain());
  host.AnswerMessage(ui::MsgResult::OK, "The program was not able to copy your startup log");
  CopyStartUpLog(s());
  EXPECT_EQ(host.ClipboardText(), "");
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt::test
