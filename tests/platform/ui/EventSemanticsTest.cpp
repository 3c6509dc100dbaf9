// Code that sets a value raises the events the original platform raised;
// user actions raise the full sequence a real click or key gives.

#include <string>
#include <vector>

#include "tests/platform/ui/HeadlessFixture.h"

namespace kvt::ui::test {
namespace {

// Sets values from code and plays user input on the controls of one form, then compares the events
// raised, mostly through a shared log of strings. Setting a value from code works before the form
// is shown, but user actions are refused until then, so tests that click or type call Show first.
// The order in the log matters as much as its content, since handlers may read or change the
// control while the event is still running.
class EventSemantics : public HeadlessTest {
 protected:
  TestForm form{host, "frmTest"};
  std::vector<std::string> log;
  void Show() { form.Show(); }
};

TEST_F(EventSemantics, CheckBoxValueFromCodeClicksOnlyWhenItChanges) {
  auto& chk = form.Add<CheckBox>("Check1");
  chk.OnClick = [&] { log.push_back("click " + std::to_string(chk.Value())); };
  chk.SetValue(kChecked);
  chk.SetValue(kChecked);
  // Grey is a value of its own, logged as 2, and reaching it from ticked counts as a change.
  chk.SetValue(kGrayed);
  chk.SetValue(kUnchecked);
  EXPECT_EQ(log, (std::vector<std::string>{"click 1", "click 2", "click 0"}));
  // Values beyond the three states are refused with an error.
  EXPECT_THROW(chk.SetValue(3), UiError);
}

TEST_F(EventSemantics, CheckBoxMouseUpSeesTheToggledValue) {
  auto& chk = form.Add<CheckBox>("Check1");
  // Each handler logs the value it sees, which shows where in the sequence the toggle happens:
  // after mouse down and before Click.
  chk.OnMouseDown = [&](int, int, int, int) { log.push_back("down " + std::to_string(chk.Value())); };
  chk.OnClick = [&] { log.push_back("click " + std::to_string(chk.Value())); };
  chk.OnMouseUp = [&](int, int shift, int, int) {
    log.push_back("up " + std::to_string(chk.Value()) + " shift " + std::to_string(shift));
  };
  Show();
  chk.UserClick(kShiftMask);
  chk.SetValue(kGrayed);
  // Drops what the first click and the change to grey logged, so that the list below holds one
  // click from grey: 2 on the way down, 1 from Click on.
  log.clear();
  chk.UserClick();  // grey goes to ticked
  EXPECT_EQ(chk.Value(), kChecked);
  EXPECT_EQ(log, (std::vector<std::string>{"down 2", "click 1", "up 1 shift 0"}));
}

TEST_F(EventSemantics, TextChangeFiresOnEveryChangeAlsoFromItsOwnHandler) {
  auto& text = form.Add<TextBox>("Text1");
  text.OnChange = [&] {
    log.push_back(text.Text());
    // Setting abc logs abc, and this edit raises a nested Change that logs ABC. The condition is
    // then false, so the chain ends after two entries.
    if (text.Text() == "abc") text.SetText("ABC");  // the handler edits: Change again
  };
  text.SetText("abc");
  text.SetText("ABC");  // same text: no Change
  EXPECT_EQ(log, (std::vector<std::string>{"abc", "ABC"}));
}

TEST_F(EventSemantics, ChangeThatNeverSettlesIsStoppedNotOverflowing) {
  auto& text = form.Add<TextBox>("Text1");
  // Each Change makes the text one character longer, so no round ever finds it unchanged, and the
  // control has to break the chain with an error.
  text.OnChange = [&] { text.SetText(text.Text() + "x"); };
  EXPECT_THROW(text.SetText("a"), UiError);
}

TEST_F(EventSemantics, TypingGoesThroughKeyPreviewKeyPressAndMaxLength) {
  auto& text = form.Add<TextBox>("Text1");
  text.SetMaxLength(4);
  // With key preview on, the form's handler sees each key before the box does, and the box
  // receives the code as the form left it.
  form.SetKeyPreview(true);
  // The form upper-cases; the box swallows digits.
  form.OnKeyPress = [&](int& k) {
    // The key code comes by reference, so changing it changes the character typed: 'a' is 97 and
    // becomes 65, 'A'.
    if (k >= 'a' && k <= 'z') k -= 32;
  };
  text.OnKeyPress = [&](int& k) {
    // Setting the code to 0 swallows the key; nothing is inserted and no Change follows.
    if (k >= '0' && k <= '9') k = 0;
  };
  int changes = 0;
  text.OnChange = [&] { ++changes; };
  Show();
  text.UserType("ab1cdef");
  // A and B go in, the 1 is swallowed, C and D fill the box to its limit of 4, and E and F are
  // refused without a Change.
  EXPECT_EQ(text.Text(), "ABCD");
  EXPECT_EQ(changes, 4);
  // From ABCD with the caret at the end, backspace leaves ABC; Home and Del then remove the A.
  text.UserType("{BS}{Home}{Del}");
  EXPECT_EQ(text.Text(), "BC");
}

TEST_F(EventSemantics, LockedTextStillRaisesKeyEventsButKeepsItsText) {
  auto& text = form.Add<TextBox>("Text1");
  text.SetText("keep");
  text.SetLocked(true);
  int presses = 0;
  text.OnKeyPress = [&](int&) { ++presses; };
  Show();
  text.UserType("xy{Del}");
  EXPECT_EQ(text.Text(), "keep");
  // Only x and y count, since Del is no character and raises no KeyPress.
  EXPECT_EQ(presses, 2);
}

TEST_F(EventSemantics, SelectionReplacesAndLeavesTheCaretAfter) {
  auto& text = form.Add<TextBox>("Text1");
  text.SetText("Hello world");
  text.SetSelStart(6);
  // The text has 11 characters, so from position 6 only 5 are left to select.
  text.SetSelLength(99);  // cut at the end
  EXPECT_EQ(text.SelText(), "world");
  text.SetSelText("there");
  EXPECT_EQ(text.Text(), "Hello there");
  // The caret stands behind the inserted text: 6 + 5 = 11.
  EXPECT_EQ(text.SelStart(), 11);
  EXPECT_EQ(text.SelLength(), 0);
}

TEST_F(EventSemantics, OptionGroupsAreOnePerContainer) {
  auto& frame = form.Add<Frame>("Frame1");
  auto& a = form.Add<OptionButton>("optA");
  auto& b = form.Add<OptionButton>("optB");
  auto& c = frame.Add<OptionButton>("optC");
  auto& d = frame.Add<OptionButton>("optD");
  // The pointer is captured by value because the loop variable is gone by the time a handler runs.
  for (auto* o : {&a, &b, &c, &d}) o->OnClick = [&, o] { log.push_back(o->Name()); };
  a.SetValue(true);
  c.SetValue(true);
  b.SetValue(true);
  b.SetValue(true);  // already chosen: no Click
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  EXPECT_TRUE(c.Value());  // the frame's group is apart
  d.SetValue(true);
  EXPECT_FALSE(c.Value());
  EXPECT_EQ(log, (std::vector<std::string>{"optA", "optC", "optB", "optD"}));
  d.SetValue(false);  // clears without an event, chooses nothing else
  EXPECT_FALSE(c.Value());
  // The size is still 4, so clearing an option from code raised no Click.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(EventSemantics, UserClickOnChosenOptionStillClicks) {
  auto& a = form.Add<OptionButton>("optA");
  int clicks = 0;
  a.OnClick = [&] { ++clicks; };
  Show();
  a.UserClick();
  // A user's click raises Click even on an option already chosen, whereas setting its value from
  // code again does not.
  a.UserClick();
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSemantics, ButtonValuePressesItAndEnterEscReachDefaultAndCancel) {
  auto& ok = form.Add<CommandButton>("cmdOK");
  auto& cancel = form.Add<CommandButton>("cmdCancel");
  auto& other = form.Add<CommandButton>("cmdOther");
  auto& text = form.Add<TextBox>("Text1");
  ok.OnClick = [&] { log.push_back("ok"); };
  cancel.OnClick = [&] { log.push_back("cancel"); };
  other.OnClick = [&] { log.push_back("other"); };
  ok.SetDefault(true);
  cancel.SetCancel(true);
  // For a button, setting the value to true is a press; this gives the first ok in the log, before
  // the form is even shown.
  ok.SetValue(true);
  Show();
  // The focus is in the text box, which leaves both keys to the form: Enter presses the default
  // button and Esc the cancel button.
  text.UserType("x{Enter}{Esc}");
  // Changed at run time: only one default on the form.
  other.SetDefault(true);
  EXPECT_FALSE(ok.Default());
  text.UserType("{Enter}");
  // Enter on a focused button presses that button.
  cancel.UserFocus();
  // The default button is still cmdOther, but the focused button takes Enter for itself.
  cancel.UserKey({key::Return, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "ok", "cancel", "other", "cancel"}));
}

// A window without a cancel button that says Esc closes it is closed as
// by its close box; a shown cancel button still takes Esc first.
TEST_F(EventSemantics, EscClosesAWindowThatSaysSoUnlessACancelButtonTakesIt) {
  auto& cancel = form.Add<CommandButton>("cmdCancel");
  auto& text = form.Add<TextBox>("Text1");
  cancel.OnClick = [&] { log.push_back("cancel"); };
  form.OnQueryUnload = [&](int&, int mode) { log.push_back("query " + std::to_string(mode)); };
  // Each row holds the three settings, then the expected log and whether the form is still loaded
  // after Esc. The last row shows that a hidden cancel button does not take the key.
  const struct {
    bool escapeCloses, cancelButton, cancelShown;
    std::vector<std::string> log;
    bool loaded;
  } cases[] = {
      {false, false, false, {}, true},
      {true, false, false, {"query " + std::to_string(kFormControlMenu)}, false},
      {true, true, true, {"cancel"}, true},
      {true, true, false, {"query " + std::to_string(kFormControlMenu)}, false},
  };
  for (const auto& c : cases) {
    log.clear();
    form.SetEscapeCloses(c.escapeCloses);
    cancel.SetCancel(c.cancelButton);
    cancel.SetVisible(c.cancelShown);
    // Loads the form again if the case before closed it, so the cases can share one form. The
    // settings are made before this call.
    Show();
    text.UserType("{Esc}");
    EXPECT_EQ(log, c.log) << c.escapeCloses << c.cancelButton << c.cancelShown;
    EXPECT_EQ(form.Loaded(), c.loaded) << c.escapeCloses << c.cancelButton << c.cancelShown;
  }
}

TEST_F(EventSemantics, MultiLineTextTakesEnterItself) {
  auto& ok = form.Add<CommandButton>("cmdOK");
  auto& text = form.Add<TextBox>("Text1");
  int clicks = 0;
  ok.OnClick = [&] { ++clicks; };
  ok.SetDefault(true);
  text.SetMultiLine(true);
  Show();
  text.UserType("a{Enter}b");
  // Enter goes into the text as a carriage return and a line feed, and the default button is not
  // pressed.
  EXPECT_EQ(text.Text(), "a\r\nb");
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSemantics, AccessKeysPressButtonsAndFocusAfterLabels) {
  auto& label = form.Add<Label>("lblName");
  label.SetCaption("&Name:");
  auto& text = form.Add<TextBox>("txtName");
  auto& save = form.Add<CommandButton>("cmdSave");
  save.SetCaption("&Save");
  auto& chips = form.Add<CommandButton>("cmdChips");
  chips.SetCaption("Fish && Chips");
  int saves = 0;
  save.OnClick = [&] { ++saves; };
  Show();
  // Puts the focus away from the text box first, so that the access key has to move it.
  save.UserFocus();
  // A label can't hold the focus, so its access key passes it to the control that follows, the
  // text box.
  form.UserKeyTo(form.ActiveControl(), {'N', kAltMask});
  EXPECT_TRUE(text.HasFocus());
  // On a button the access key clicks, even while the focus is elsewhere.
  form.UserKeyTo(form.ActiveControl(), {'S', kAltMask});
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(form.UserAccessKey('C'));  // "&&" is no access key
}

TEST_F(EventSemantics, FocusFollowsTabIndexAndSkipsWhatCannotHoldIt) {
  auto& t1 = form.Add<TextBox>("Text1");
  auto& t2 = form.Add<TextBox>("Text2");
  auto& t3 = form.Add<TextBox>("Text3");
  form.Add<Label>("Label1");
  t1.SetTabIndex(2);
  t2.SetTabIndex(0);
  t3.SetTabIndex(1);
  // The tab order is Text2, Text3, Text1; with Text3 disabled, Tab must go from Text2 straight to
  // Text1.
  t3.SetEnabled(false);
  for (auto* t : {&t1, &t2, &t3}) {
    t->OnGotFocus = [&, t] { log.push_back("got " + t->Name()); };
    t->OnLostFocus = [&, t] { log.push_back("lost " + t->Name()); };
  }
  Show();  // the first in tab order that can hold the focus
  t2.UserType("{Tab}");
  EXPECT_TRUE(t1.HasFocus());
  EXPECT_FALSE(t3.SetFocus());
  // Text1 is last in the order and Text3 is disabled, so the search for a new holder wraps round
  // to Text2.
  t1.SetVisible(false);  // the focus moves on
  EXPECT_TRUE(t2.HasFocus());
  EXPECT_EQ(log, (std::vector<std::string>{"got Text2", "lost Text2", "got Text1", "lost Text1", "got Text2"}));
}

TEST_F(EventSemantics, MenuShortcutsRunFromAnywhereOnTheForm) {
  auto& file = form.Add<Menu>("mnuFile");
  auto& open = file.Add<Menu>("mnuOpen");
  auto& del = file.Add<Menu>("mnuDelete");
  auto& text = form.Add<TextBox>("Text1");
  open.SetShortcut("Ctrl+I");
  del.SetShortcut("Del");
  open.OnClick = [&] { log.push_back("open"); };
  del.OnClick = [&] { log.push_back("delete"); };
  int keyDowns = 0;
  text.OnKeyDown = [&](int&, int) { ++keyDowns; };
  Show();
  // Both keys are taken as shortcuts before the focused box sees them, so its KeyDown doesn't
  // count them.
  text.UserType("{Ctrl+I}{Del}");
  del.SetEnabled(false);
  text.UserType("{Del}");  // a disabled item's shortcut reaches the box
  EXPECT_EQ(log, (std::vector<std::string>{"open", "delete"}));
  EXPECT_EQ(keyDowns, 1);
  EXPECT_THROW(form.Add<TextBox>("Text1"), UiError);        // names are unique
  EXPECT_THROW(file.Add<CommandButton>("cmdX"), UiError);   // only menus in menus
}

TEST_F(EventSemantics, UserCannotReachHiddenOrDisabledControls) {
  auto& b = form.Add<CommandButton>("cmdGo");
  auto& frame = form.Add<Frame>("Frame1");
  auto& inner = frame.Add<CommandButton>("cmdInner");
  int clicks = 0;
  // Both buttons share one handler and one counter, so a single click getting through anywhere
  // would show in the total.
  b.OnClick = inner.OnClick = [&] { ++clicks; };
  EXPECT_THROW(b.UserClick(), headless::RefusedUserAction);  // form not shown
  Show();
  b.SetEnabled(false);
  EXPECT_THROW(b.UserClick(), headless::RefusedUserAction);
  // The inner button is itself still visible and enabled; its hidden container alone puts it out
  // of reach.
  frame.SetVisible(false);
  EXPECT_THROW(inner.UserClick(), headless::RefusedUserAction);
  b.Press();  // code can press a disabled button
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSemantics, LabelAutoSizeFollowsItsCaption) {
  auto& label = form.Add<Label>("Label1");
  label.SetAutoSize(true);
  label.SetCaption("WW");
  // Kept for comparison, as the width itself depends on how the text is measured.
  const int two = label.Width();
  label.SetCaption("WWWW");
  EXPECT_GT(label.Width(), two);
  const int oneLine = label.Height();
  // Each line break adds one line's height, so two lines are twice as high as one.
  label.SetCaption("W\r\nW");
  EXPECT_EQ(label.Height(), 2 * oneLine);
}

TEST_F(EventSemantics, FrameMovesItsChildrenAndCoversWhatIsBelow) {
  auto& below = form.Add<Label>("lblBelow");
  auto& frame = form.Add<Frame>("Frame5");
  auto& banner = frame.Add<Label>("Label2");
  banner.Move(10, 20, 100, 100);
  frame.Move(3840, 4000, 3975, 1695);
  frame.Move(3840, 2280);
  // Child positions are relative to the frame and follow its last move: 3840 + 10 = 3850 across
  // and 2280 + 20 = 2300 down.
  EXPECT_EQ(banner.FormLeft(), 3850);
  EXPECT_EQ(banner.FormTop(), 2300);
  const auto& kids = form.Children();
  EXPECT_EQ(kids.back(), &frame);  // stacked above the label
  // Argument 1 sends the frame to the bottom. Children are listed from bottom to top, so it moves
  // from the back of the list to the front.
  frame.ZOrder(1);
  EXPECT_EQ(form.Children().front(), &frame);
  (void)below;
}

}  // namespace
}  // namespace kvt::ui::test
