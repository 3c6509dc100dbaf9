// Message and input boxes are Qt dialogs with the texts, title, icon,
// buttons and default button window code asked for; their answer comes
// back as the original's result.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"

namespace kvt::qt::testing {
namespace {

// The host reference is bound to what t owns, so t has to be declared before it. Each test queues
// its answer with AnswerWith and then opens a box; seen keeps what the latest box showed.
class BoxesTest : public ::testing::Test {
 protected:
  TestHost t{"boxes"};
  QtHost& host = *t.host;
  BoxProbe seen;
  // Looks at the box once it is open, then presses a button.
  void AnswerWith(std::string button, std::string text = "") {
    // Must be queued before the box opens, since the call that opens it returns only once it is
    // answered. The texts are captured by value because this runs after AnswerWith has returned.
    Later(host, 20, [this, button, text] {
      seen = ProbeBox();
      AnswerBox(button, text);
    });
  }
};

TEST_F(BoxesTest, MessageBoxesShowTheirButtonSetsWithTheirDefaults) {
  struct Case {
    // An empty escape means the box reports no button for the Escape key, as with Yes/No and
    // Abort/Retry/Ignore. The default button counts from 1, so 2 in a Yes/No box is "&No".
    ui::MsgButtons buttons;
    ui::MsgIcon icon;
    int defaultButton;
    std::vector<std::string> shown;
    std::string defaultShown, escape, press;
    ui::MsgResult result;
  };
  const Case cases[] = {
      {ui::MsgButtons::OK, ui::MsgIcon::Information, 1, {"OK"}, "OK", "OK", "OK", ui::MsgResult::OK},
      {ui::MsgButtons::OKCancel, ui::MsgIcon::Exclamation, 2, {"OK", "Cancel"}, "Cancel", "Cancel", "OK",
       ui::MsgResult::OK},
      {ui::MsgButtons::YesNo, ui::MsgIcon::Question, 2, {"&Yes", "&No"}, "&No", "", "&No", ui::MsgResult::No},
      {ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, {"&Yes", "&No", "Cancel"}, "&Yes", "Cancel",
       "Cancel", ui::MsgResult::Cancel},
      {ui::MsgButtons::AbortRetryIgnore, ui::MsgIcon::Critical, 2, {"&Abort", "&Retry", "&Ignore"}, "&Retry",
       "", "&Ignore", ui::MsgResult::Ignore},
      {ui::MsgButtons::RetryCancel, ui::MsgIcon::None, 1, {"&Retry", "Cancel"}, "&Retry", "Cancel", "&Retry",
       ui::MsgResult::Retry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ui::ButtonsName(c.buttons));
    AnswerWith(c.press);
    const ui::MsgResult r = ui::MsgBox(host, "Delete the record?\r\nIt cannot be undone.", c.buttons, c.icon,
                                       "", c.defaultButton);
    EXPECT_EQ(r, c.result);
    ASSERT_TRUE(seen.open);
    // The title passed in was empty, and the program's name takes its place.
    EXPECT_EQ(seen.title, "KVT");
    EXPECT_EQ(seen.text, "Delete the record?\r\nIt cannot be undone.");
    EXPECT_EQ(seen.icon, ui::IconName(c.icon));
    EXPECT_EQ(seen.buttons, c.shown);
    EXPECT_EQ(seen.defaultButton, c.defaultShown);
    EXPECT_EQ(seen.escapeButton, c.escape);
  }
}

TEST_F(BoxesTest, InputBoxesGiveTheTextOrNothingOnCancel) {
  AnswerWith("OK", "SMITH");
  EXPECT_EQ(ui::InputBox(host, "Last name of the student:", "Find", "SM"), "SMITH");
  EXPECT_TRUE(seen.input);
  EXPECT_EQ(seen.title, "Find");
  EXPECT_EQ(seen.text, "Last name of the student:");
  // The box is probed before the answer is typed, so this is the text it opened with, not "SMITH".
  EXPECT_EQ(seen.inputText, "SM");
  AnswerWith("Cancel", "ignored");
  // Asks the host directly, to tell a cancelled box, which has no value, from an empty answer; the
  // typed text is dropped.
  EXPECT_FALSE(host.ShowInput(ui::InputRequest{"Code:", "", "X", {}, {}}).has_value());
  EXPECT_EQ(seen.title, "KVT");  // no title: the program's
}

TEST_F(BoxesTest, TheClipboardHoldsTheProgramsText) {
  host.SetClipboardText("SMITH, Anna\t10\r\n");
  EXPECT_EQ(host.ClipboardText(), "SMITH, Anna\t10\r\n");
  // A lone E9 byte is not valid UTF-8, so this shows that 8-bit text comes back byte for byte.
  host.SetClipboardText("caf\xE9");
  EXPECT_EQ(host.ClipboardText(), "caf\xE9");
  host.ClearClipboard();
  EXPECT_EQ(host.ClipboardText(), "");
}

TEST_F(BoxesTest, TheScreenIsMeasuredInTwips) {
  // An inch has 1440 twips, and 1440 / 96 = 15. The width must then be a multiple of 15, that is,
  // whole pixels.
  EXPECT_EQ(host.TwipsPerPixelX(), 15);  // 96 dots an inch
  EXPECT_EQ(host.ScreenWidth() % 15, 0);
  EXPECT_GT(host.ScreenWidth(), 0);
  EXPECT_GT(host.ScreenHeight(), 0);
}

}  // namespace
}  // namespace kvt::qt::testing
