// The access key window: the installation's AdminAccessKey, exact (letter
// case counts), a bounded number of tries, no key set up refused, and a
// key kept as typed replaced by its digest when the administrator agrees.

#include <gtest/gtest.h>

#include <string>

#include "keyward/AccessKey.h"
#include "platform/sign/PasswordHash.h"
#include "tests/keyward/KeywardRun.h"

namespace kvt::test {
namespace {

// Runs the access key window headless and judges it by what is left behind: the boxes told, the
// beeps, the reason the program ended and KVTinstall.ini on disk. Each case builds its own
// KeywardRun, so tries, beeps and settings do not carry over. The window's handler has to be set
// before Start, because Start is what brings the window up. This helper reads the stored value
// back from the file and gives "" for a missing line as well as for an empty value. The last test
// needs no window and checks the rewriting of the lines alone.
std::string Setting(const KeywardRun& run) {
  const std::string ini = ReadText(run.ProgramFolder() / "KVTinstall.ini");
  const std::size_t at = ini.find("AdminAccessKey=");
  // 15 is the length of "AdminAccessKey=". Without a carriage return the count stays huge and
  // substr stops at the end of the text.
  return at == std::string::npos ? "" : ini.substr(at + 15, ini.find('\r', at) - at - 15);
}

TEST(AccessKey, OnlyTheExactKeyOpensTheTable) {
  const struct {
    const char* what;
    std::string setting;  // "#" = the digest of kTestAccessKey
    std::string typed;
    bool opens;
  } cases[] = {
      {"the key, kept as a digest", "#", kTestAccessKey, true},
      {"the key, kept as typed", kTestAccessKey, kTestAccessKey, true},
      {"another letter case, digest", "#", "gr33n-gate", false},
      {"another letter case, as typed", kTestAccessKey, "GR33N-GATE", false},
      {"a prefix", kTestAccessKey, "Gr33n", false},
      {"nothing typed", "#", "", false},
  };
  for (const auto& c : cases) {
    KeywardRun run("", c.setting == "#" ? HashPassword(kTestAccessKey, {1, 8}) : c.setting);
    run.answers["Keep only its digest"] = ui::MsgResult::No;
    int shown = 0;
    run.host.OnModal("frmKeywardAccessKey", [&](ui::Form& f) {
      ++shown;
      f.FindAs<ui::TextBox>("AccessKey")->UserSetValue(c.typed);
      f.FindAs<ui::CommandButton>("Command1")->UserClick();
      // A right key has closed the window by now; a wrong one leaves it up for another try, so
      // Command2 is pressed to end the start as "Cancel".
      if (f.Loaded() && f.Visible()) {
        EXPECT_EQ(f.Caption(), "Access Denied!") << c.what;
        f.FindAs<ui::CommandButton>("Command2")->UserClick();
      }
    });
    run.Start();
    EXPECT_EQ(shown, 1) << c.what;
    // Past the key, the start goes on to sharing.txt, which is missing here.
    EXPECT_EQ(run.Told("sharing.txt is missing"), c.opens) << c.what;
    EXPECT_EQ(run.ended, c.opens ? "no sharing.txt" : "Cancel") << c.what;
    EXPECT_EQ(run.host.Beeps(), c.opens ? 0 : 1) << c.what;
  }
}

TEST(AccessKey, WrongKeysAreBoundedAndNoKeyIsNoEntry) {
  {
    KeywardRun run("");
    int tries = 0;
    run.host.OnModal("frmKeywardAccessKey", [&](ui::Form& f) {
      // The loop has no exit of its own: the click that uses up the last try throws ProgramEnded,
      // which Run catches. The count goes up before the click, so that last try is included.
      for (;;) {
        ++tries;
        f.FindAs<ui::TextBox>("AccessKey")->UserSetValue("guess" + std::to_string(tries));
        f.FindAs<ui::CommandButton>("Command1")->UserClick();
      }
    });
    EXPECT_FALSE(run.Start());
    EXPECT_EQ(tries, kAccessKeyTries);
    EXPECT_EQ(run.ended, "access denied");
    EXPECT_EQ(run.host.Beeps(), kAccessKeyTries);
  }
  {
    // The setting line is there but empty. A plain comparison would find the empty typed key equal
    // to it, so this has to be refused as no key set.
    KeywardRun run("", "");
    run.TypeKey("");
    EXPECT_FALSE(run.Start());
    EXPECT_EQ(run.ended, "no access key set");
    EXPECT_TRUE(run.Told("AdminAccessKey"));
  }
}

TEST(AccessKey, AKeyKeptAsTypedIsReplacedByItsDigestOnlyWhenAgreed) {
  for (const ui::MsgResult answer : {ui::MsgResult::Yes, ui::MsgResult::No}) {
    KeywardRun run("");
    run.answers["Keep only its digest"] = answer;
    run.TypeKey(kTestAccessKey);
    // The result is not looked at: without sharing.txt the program ends either way, but the
    // setting is dealt with before that.
    run.Start();
    const std::string setting = Setting(run);
    if (answer == ui::MsgResult::Yes) {
      EXPECT_TRUE(IsPasswordHash(setting));
      EXPECT_EQ(CheckAccessKey(setting, kTestAccessKey), KeyCheck::Right);
      // The whole file is searched, so a copy of the typed key on another line would fail too.
      EXPECT_EQ(ReadText(run.ProgramFolder() / "KVTinstall.ini").find(kTestAccessKey), std::string::npos);
      EXPECT_NE(ReadText(run.ProgramFolder() / "KVTinstall.ini").find("SupportPhone=(555) 010-0199\r\n"),
                std::string::npos);
    } else {
      EXPECT_EQ(setting, kTestAccessKey);
    }
  }
}

// In the first case the line in small letters is replaced where it stands and the later duplicate
// is dropped, so four lines become three. A commented line does not count as the setting, so there
// the new line is added at the end.
TEST(AccessKey, TheSettingLineIsReplacedOnceWhateverItsCaseOrAdded) {
  const struct {
    std::vector<std::string> lines, expected;
  } cases[] = {
      {{"A=1", "adminaccesskey = old", "B=2", "AdminAccessKey=again"}, {"A=1", "AdminAccessKey=D", "B=2"}},
      {{"; AdminAccessKey=commented", "A=1"}, {"; AdminAccessKey=commented", "A=1", "AdminAccessKey=D"}},
      {{}, {"AdminAccessKey=D"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WithAccessKeySetting(c.lines, "D"), c.expected);
}

}  // namespace
}  // namespace kvt::test
