// Message, input and file boxes answered from a script; a box nobody
// expected fails the test even through window code that traps errors.

#include <stdexcept>
#include <string>

#include "platform/print/PageDump.h"
#include "platform/print/Printer.h"
#include "tests/platform/ui/HeadlessFixture.h"

namespace kvt::ui::test {
namespace {

using headless::ScriptMismatch;
using headless::UnexpectedDialog;

// Queues answers on the headless host, lets code open boxes, and then reads back what the host
// recorded. Answers are used up in the order they were queued, and each may name a piece of text
// that the prompt must contain. A box without an answer, or with one that doesn't fit, ends in an
// exception. Popup menus follow the same script, except that one without a choice is simply
// dismissed. Printing, the clipboard and the topmost state are checked on the same host.
class Dialogs : public HeadlessTest {};

TEST_F(Dialogs, MessageBoxesAreRecordedAndAnsweredInOrder) {
  host.AnswerMessage(MsgResult::Yes, "clear them now");
  // Takes the box's own default button; the second box below names button 2 of Yes, No and Cancel,
  // so the answer is No.
  host.AnswerMessageDefault();
  EXPECT_EQ(MsgBox(host, "The last set of slips may not have been cleared. Would you like to clear them now?",
                   MsgButtons::YesNo, MsgIcon::Question, "STOP"),
            MsgResult::Yes);
  EXPECT_EQ(MsgBox(host, "Line 1\r\nLine 2", MsgButtons::YesNoCancel, MsgIcon::Exclamation, "", 2), MsgResult::No);
  ASSERT_EQ(host.Messages().size(), 2u);
  EXPECT_EQ(host.Messages()[0].request.title, "STOP");
  EXPECT_EQ(host.Messages()[1].request.title, "KVT");  // no title: the program's
  EXPECT_EQ(host.Messages()[1].answer, MsgResult::No);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Dialogs, ABoxNobodyExpectedFailsThroughErrorTraps) {
  // Stands for window code that traps every standard exception. UnexpectedDialog gets past it only
  // because it does not derive from std::exception, and it must stay that way.
  auto windowCode = [&] {
    try {
      MsgBox(host, "Surprise");
    } catch (const std::exception&) {
      // An error trap of window code must not hide a failed test.
    }
  };
  EXPECT_THROW(windowCode(), UnexpectedDialog);
  // The box is recorded even though nobody answered it, so a failed test can still tell which one
  // came up.
  EXPECT_FALSE(host.Messages().back().answered);
}

TEST_F(Dialogs, AnAnswerThatDoesNotFitTheBoxIsAMismatch) {
  // Yes is no button of a box with OK alone, so the answer is refused although it names no text.
  host.AnswerMessage(MsgResult::Yes);
  EXPECT_THROW(MsgBox(host, "Saved.", MsgButtons::OK), ScriptMismatch);
  // Here the button fits but the prompt lacks the expected text.
  host.AnswerMessage(MsgResult::OK, "Deleted");
  EXPECT_THROW(MsgBox(host, "Saved."), ScriptMismatch);
}

TEST_F(Dialogs, InputBoxGivesTheTextOrEmptyOnCancel) {
  host.AnswerInput("Smith", "name");
  host.CancelInput();
  EXPECT_EQ(InputBox(host, "Type the student's name", "Find", "x", 100, 200), "Smith");
  // Cancel gives an empty string, not the default text offered.
  EXPECT_EQ(InputBox(host, "Again?", "", "default"), "");
  ASSERT_EQ(host.Inputs().size(), 2u);
  EXPECT_EQ(host.Inputs()[0].request.defaultText, "x");
  EXPECT_EQ(host.Inputs()[0].request.x, 100);
  // The caller can't tell Cancel from an empty entry, but the record can: a cancelled box has no
  // answer value.
  EXPECT_FALSE(host.Inputs()[1].answer.has_value());
  EXPECT_THROW(InputBox(host, "Third"), UnexpectedDialog);
}

TEST_F(Dialogs, CommonDialogCancelIsAnErrorTheCallerCanTest) {
  TestForm form{host, "frmExport"};
  auto& dlg = form.Add<CommonDialog>("CommonDialog1");
  dlg.Filter = "CSV files (*.csv)|*.csv";
  dlg.InitDir = "c:\\kvt";
  dlg.FileName = "old.csv";
  // Three answers for the three dialogs below: the save takes the file, the first open is
  // cancelled quietly and the second raises the error.
  host.AnswerFile("c:\\kvt\\out.csv");
  host.CancelFile();
  host.CancelFile();
  EXPECT_TRUE(dlg.ShowSave());
  EXPECT_EQ(dlg.FileName, "c:\\kvt\\out.csv");
  EXPECT_EQ(dlg.FileTitle(), "out.csv");
  EXPECT_FALSE(dlg.ShowOpen());  // Cancel without CancelError keeps the name
  EXPECT_EQ(dlg.FileName, "c:\\kvt\\out.csv");
  // The same cancellation now throws instead of returning false.
  dlg.CancelError = true;
  try {
    dlg.ShowOpen();
    FAIL();
  } catch (const UiError& e) {
    EXPECT_EQ(e.Number(), ErrDialogCancelled);
  }
  EXPECT_EQ(host.FileChoosers()[0].request.filter, dlg.Filter);
  EXPECT_EQ(host.FileChoosers()[0].request.kind, FileDialogKind::Save);
}

TEST_F(Dialogs, PopupMenusPickTheScriptedItemOrAreDismissed) {
  TestForm form{host, "frmList"};
  auto& popup = form.Add<Menu>("mnuPopup");
  auto& edit = popup.Add<Menu>("mnuEdit");
  int edits = 0;
  edit.OnClick = [&] { ++edits; };
  // One choice for two popups: the first clicks the item, the second finds no choice and closes
  // without a click, so edits stays at 1.
  host.ChoosePopupItem("mnuEdit");
  form.PopupMenu(popup);
  form.PopupMenu(popup);
  EXPECT_EQ(edits, 1);
  // A scripted item that the menu doesn't hold is an error in the script, not a dismissal.
  host.ChoosePopupItem("mnuNone");
  EXPECT_THROW(form.PopupMenu(popup), ScriptMismatch);
}

TEST_F(Dialogs, PrintingIsRecordedPageByPage) {
  Printer& p = host.printer();
  p.Font = FontSpec{"Arial", 10};
  p.CurrentX = 1440;
  p.Print("Detention slip");
  // The line drawn after this goes to the second page, so the dump of the first holds the text
  // alone.
  p.NewPage();
  p.Line(0, 0, 1000, 0, kBlack);
  // Ends the document; the host then lists it with both its pages.
  p.EndDoc();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const auto& doc = host.PrintedDocuments()[0];
  ASSERT_EQ(doc.pages.size(), 2u);
  EXPECT_EQ(DumpPage(doc.pages[0].drawing), "T 1440,0 Arial 10 |Detention slip|\n");
  EXPECT_EQ(host.Events().back().kind, headless::HostEvent::Kind::Printed);
}

TEST_F(Dialogs, PrintFormPrintsTheWindowsLook) {
  TestForm form{host, "frmSlip"};
  auto& label = form.Add<Label>("Label1");
  label.SetCaption("&Name: Smith");
  label.Move(120, 240, 2000, 255);
  auto& box = form.Add<CheckBox>("Check1");
  box.SetCaption("Help");
  box.SetValue(kChecked);
  box.Move(120, 600, 1000, 255);
  auto& hidden = form.Add<Label>("Label2");
  hidden.SetCaption("not shown");
  hidden.SetVisible(false);
  form.Show();
  // Text drawn on the form itself has to reach the paper along with the controls.
  form.Print("drawn");
  form.PrintForm();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string page = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  EXPECT_NE(page.find("|drawn|"), std::string::npos);
  // The label prints at its own position, and the ampersand that marks the access key is left out.
  EXPECT_NE(page.find("T 120,240 MS Sans Serif 8.25 |Name: Smith|"), std::string::npos);
  // A ticked box is printed as text, with its mark before the caption.
  EXPECT_NE(page.find("|[X] Help|"), std::string::npos);
  EXPECT_EQ(page.find("not shown"), std::string::npos);
}

TEST_F(Dialogs, ClipboardScreenAndAlwaysOnTop) {
  TestForm form{host, "frmTop"};
  host.SetClipboardText("copied");
  EXPECT_EQ(host.ClipboardText(), "copied");
  host.ClearClipboard();
  EXPECT_EQ(host.ClipboardText(), "");
  form.SetAlwaysOnTop(true);
  EXPECT_TRUE(host.IsAlwaysOnTop(form));
  form.SetAlwaysOnTop(false);
  EXPECT_FALSE(host.IsAlwaysOnTop(form));
}

}  // namespace
}  // namespace kvt::ui::test
