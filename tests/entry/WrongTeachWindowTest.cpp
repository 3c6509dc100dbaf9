// "Staff Code Not Found" driven as a user would, opened by the staff lookup
// for a code that is not in the staff table.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/lookup/StaffLookup.h"
#include "core/settings/StaffFile.h"
#include "entry/windows/frmWrongTeach.h"
#include "platform/headless/HeadlessFailure.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

// Drives the window that opens for an unknown staff code and checks the key it hands back,
// teacher.dat and the messages shown. Each case first registers a script with OnWindow, then
// starts the window, through KeyOf for the whole lookup or ShowWrongTeach for the window alone;
// the script runs while the window is modal. Much of what the script sees is kept in locals and
// checked after the window has closed. In a table line the first two characters are the key and
// the rest is the code, so "k0kane" is kane under k0.
const std::vector<std::string> kTeacherLines = {"k0kane", "k1kyle", "m0mary", "zzzzzz"};

class WrongTeachTest : public ::testing::Test {
 protected:
  WrongTeachTest() {
    WriteLines(t.s().fs, "teacher.dat", kTeacherLines);
    LoadStaffTable(t.s());
    t.AttachScreen();
    t.s().ports.entry.showWrongTeach = ShowWrongTeach;
  }
  void OnWindow(std::function<void(frmWrongTeach&)> drive) {
    // The script is captured by value because it runs later, when the window opens and OnWindow
    // has returned. Locals that the script holds by reference must still be alive then, so the
    // window has to be opened within the same case.
    t.host().OnModal(frmWrongTeach::kName, [drive](ui::Form& w) { drive(dynamic_cast<frmWrongTeach&>(w)); });
  }
  // The staff lookup of a typed code, as the entry window makes it: the key
  // it leaves.
  std::string KeyOf(const std::string& typed) {
    t.s().core.registers.StaffWork = "before";
    // StaffLookup changes its text argument in place, so a copy goes in: "kim" enters and, once
    // added, "k2" comes out.
    std::string text = typed;
    StaffLookup(t.s(), text, kStaffCodeToKey);
    return text;
  }
  // The one way out besides ADD: a listed code chosen and OK.
  static void ChooseKane(frmWrongTeach& w) {
    w.Combo1.UserSetValue("kane");
    w.ok.UserClick();
  }
  std::string LastMessage() { return t.host().Messages().empty() ? "" : t.host().Messages().back().request.prompt; }

  TestState t;
};

TEST_F(WrongTeachTest, OpensOnTheUnknownCodeWithTheListedOnes) {
  std::string label, add, proposed;
  std::vector<std::string> listed;
  bool redoIsDefault = false, retypeShown = true;
  OnWindow([&](frmWrongTeach& w) {
    label = w.Label1.Caption();
    add = w.ADD.Caption();
    proposed = w.Combo1.Text();
    for (int i = 0; i < w.Combo1.ListCount(); ++i) listed.push_back(w.Combo1.List(i));
    redoIsDefault = w.DefaultButton() == &w.redo;
    retypeShown = w.again.Visible();
    // Items count from 0, so item 2 is mary and the lookup must come back with m0. The closing
    // zzzzzz row is not among the listed codes.
    w.Combo1.UserChooseItem(2);
    w.ok.UserClick();
  });
  EXPECT_EQ(KeyOf("kim"), "m0");
  EXPECT_EQ(label, "kim is not in your staff list");
  EXPECT_EQ(add, "Add: kim");
  EXPECT_EQ(proposed, "kane");
  EXPECT_EQ(listed, (std::vector<std::string>{"kane", "kyle", "mary"}));
  EXPECT_TRUE(redoIsDefault);
  EXPECT_FALSE(retypeShown);
  EXPECT_EQ(t.host().Beeps(), 1);
  // The clock stands at 10:15, kept as seconds since midnight: 36000 + 900 = 36900.
  EXPECT_EQ(t.s().core.LastActivityTime, 10 * 3600 + 15 * 60);
  EXPECT_EQ(t.Lines("teacher.dat"), kTeacherLines);
  EXPECT_FALSE(t.s().forms->Get(frmWrongTeach::kName).Loaded());
}

TEST_F(WrongTeachTest, RetypingAListedCode) {
  // OK clicked, and Enter in the retype box (OK is the default there).
  for (const char* press : {"click", "enter"}) {
    SCOPED_TRACE(press);
    Color highlighted = 0, typedOver = 0;
    std::string shown;
    OnWindow([&](frmWrongTeach& w) {
      w.redo.UserClick();
      shown = w.again.Text();
      highlighted = w.again.BackColor();
      // The typed text replaces the proposed "kim" and is matched without regard to case, so
      // "Kyle" finds kyle under k1. Typing also turns the highlight back to white.
      w.again.UserType("Kyle");
      typedOver = w.again.BackColor();
      if (std::string(press) == "click") {
        w.ok.UserClick();
      } else {
        w.again.UserType("{ENTER}");
      }
    });
    EXPECT_EQ(KeyOf("kim"), "k1");
    EXPECT_EQ(shown, "kim");
    EXPECT_EQ(highlighted, ui::FromBgr(0xFFAAAA));
    EXPECT_EQ(typedOver, ui::Rgb(255, 255, 255));
    EXPECT_TRUE(t.host().Messages().empty()) << LastMessage();
  }
}

TEST_F(WrongTeachTest, AddingTheCodeGivesItsNewKey) {
  OnWindow([](frmWrongTeach& w) { w.ADD.UserClick(); });
  EXPECT_EQ(KeyOf("kim"), "k2");
  // k0 and k1 are taken, so kim gets k2. A space pads the code to four characters, which keeps the
  // row six wide.
  EXPECT_EQ(t.Lines("teacher.dat"), (std::vector<std::string>{"k0kane", "k1kyle", "k2kim ", "m0mary", "zzzzzz"}));
  // Known from now on: no window the next time.
  EXPECT_EQ(KeyOf("kim"), "k2");
}

TEST_F(WrongTeachTest, ARetypedUnknownCodeIsAskedAboutAndAdded) {
  std::string label;
  OnWindow([&](frmWrongTeach& w) {
    w.redo.UserClick();
    w.again.UserType("k0ra");
    // The retyped code is unknown too, so OK keeps the window open and asks again; ADD then adds
    // k0ra and not the kim the lookup began with.
    w.ok.UserClick();
    label = w.Label1.Caption();
    w.ADD.UserClick();
  });
  // The rule's k1 is kyle's: the next free key.
  EXPECT_EQ(KeyOf("kim"), "k2");
  EXPECT_EQ(label, "k0ra is not in your staff list");
  // The new row stands before k1kyle although its key is k2, so the rows cannot be taken to run in
  // key order.
  EXPECT_EQ(t.Lines("teacher.dat"), (std::vector<std::string>{"k0kane", "k2k0ra", "k1kyle", "m0mary", "zzzzzz"}));
}

// An entry must name a known staff member: Esc and the close box leave the
// window open, so no slip goes under the previous line's teacher.
TEST_F(WrongTeachTest, NeitherEscNorTheCloseBoxEndsIt) {
  bool openAfterEsc = false, openAfterClose = false;
  OnWindow([&](frmWrongTeach& w) {
    EXPECT_FALSE(w.ControlBox());
    w.Combo1.UserType("{ESC}");
    openAfterEsc = w.Visible();
    // With no control box the user has nothing to close the window by, so the headless host
    // refuses the action by throwing.
    EXPECT_THROW(w.UserClose(), headless::RefusedUserAction);
    openAfterClose = w.Visible();
    ChooseKane(w);
  });
  EXPECT_EQ(KeyOf("kim"), "k0");
  EXPECT_TRUE(openAfterEsc);
  EXPECT_TRUE(openAfterClose);
  EXPECT_EQ(t.Lines("teacher.dat"), kTeacherLines);
}

TEST_F(WrongTeachTest, NoChoiceIsRefusedAndTheWindowStays) {
  bool open = false;
  OnWindow([&](frmWrongTeach& w) {
    w.Combo1.UserSetValue("");
    t.host().AnswerMessage(ui::MsgResult::OK, "Please enter or select a valid staff code");
    w.ok.UserClick();
    open = w.Visible();
    ChooseKane(w);
  });
  EXPECT_EQ(ShowWrongTeach(t.s(), "kim"), std::optional<std::string>("k0"));
  EXPECT_TRUE(open);
  EXPECT_EQ(t.host().Messages().back().request.title, "Try Again ...");
}

TEST_F(WrongTeachTest, OnlyLettersAndDigitsAreTypedOrAdded) {
  std::string retyped, comboText;
  int beeps = 0;
  OnWindow([&](frmWrongTeach& w) {
    // Opening the window can beep as well, so only the beeps from here on are counted: the
    // backslash, the dot and the space give 3.
    const int before = t.host().Beeps();
    w.redo.UserClick();
    w.again.UserType("k\\.i m");
    retyped = w.again.Text();
    beeps = t.host().Beeps() - before;
    w.ok.UserClick();
    // A value set as a whole is filtered like typing: the slash and the star drop out and kyle is
    // left.
    w.Combo1.UserSetValue("k/y*le");
    comboText = w.Combo1.Text();
    ChooseKane(w);
  });
  EXPECT_EQ(ShowWrongTeach(t.s(), "kim"), std::optional<std::string>("k0"));
  EXPECT_EQ(retyped, "kim");
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(comboText, "kyle");

  // A code that reaches the window from elsewhere is not added either.
  bool open = false;
  OnWindow([&](frmWrongTeach& w) {
    t.host().AnswerMessage(ui::MsgResult::OK, "was not added");
    w.ADD.UserClick();
    open = w.Visible();
    ChooseKane(w);
  });
  EXPECT_EQ(ShowWrongTeach(t.s(), "..\\ab"), std::optional<std::string>("k0"));
  EXPECT_TRUE(open);
  EXPECT_NE(LastMessage().find("only the letters a to z and the digits 0 to 9"), std::string::npos) << LastMessage();
  EXPECT_EQ(t.Lines("teacher.dat"), kTeacherLines);
}

TEST_F(WrongTeachTest, AFullLetterAndAFailedWriteSayWhyAndAddNothing) {
  std::vector<std::string> lines;
  // Fills all 36 keys of q, from q0 to qz, with rows such as "q0q0xx" (key q0, code q0xx), so none
  // is left for quin.
  for (char c : std::string("0123456789abcdefghijklmnopqrstuvwxyz")) lines.push_back(std::string{'q', c} + "q" + c + "xx");
  lines.push_back("zzzzzz");
  WriteLines(t.s().fs, "teacher.dat", lines);
  LoadStaffTable(t.s());
  OnWindow([&](frmWrongTeach& w) {
    t.host().AnswerMessage(ui::MsgResult::OK, "every staff key of the letter \"q\" is in use");
    w.ADD.UserClick();
    w.Combo1.UserChooseItem(0);
    w.ok.UserClick();
  });
  EXPECT_EQ(ShowWrongTeach(t.s(), "quin"), std::optional<std::string>("q0"));
  EXPECT_EQ(t.Lines("teacher.dat"), lines);

  WriteLines(t.s().fs, "teacher.dat", kTeacherLines);
  LoadStaffTable(t.s());
  bool open = false;
  OnWindow([&](frmWrongTeach& w) {
    t.host().AnswerMessage(ui::MsgResult::OK, "The staff code kim was not added. Error");
    ASSERT_TRUE(FailsAtFaultPoint(1, [&] { w.ADD.UserClick(); }));
    open = w.Visible();
    ChooseKane(w);
  });
  EXPECT_EQ(ShowWrongTeach(t.s(), "kim"), std::optional<std::string>("k0"));
  EXPECT_TRUE(open);
  EXPECT_EQ(t.Lines("teacher.dat"), kTeacherLines);
  // The three codes and zzzzzz make four: a failed write must leave no row in memory that the file
  // lacks.
  EXPECT_EQ(t.s().core.StaffTable.size(), 4u);
}

TEST_F(WrongTeachTest, AnEditorsAddReachesThePublisher) {
  std::filesystem::create_directories(t.root() / "share");
  SharingValues& sharing = t.s().core.sharing;
  sharing.SetSharedFolder("c:\\share\\");
  sharing.NetUserID = "OFFICE2";
  sharing.MachineID = "mary";
  sharing.NetUserStatus = "Edit";
  OnWindow([](frmWrongTeach& w) { w.ADD.UserClick(); });
  EXPECT_EQ(KeyOf("lily"), "l0");
  const std::vector<std::string> request = WithoutRequestTags(t.Lines("c:\\share\\OFFICE2.req"));
  ASSERT_EQ(request.size(), 2u);
  // The request file is named after NetUserID; this line carries the test clock's date and time,
  // NetUserID, MachineID and, last, the new code.
  EXPECT_EQ(request[1], "STF,9/15/2021,10:15:00 AM,OFFICE2,mary,yes,lily");
}

// The code stays added here when its request cannot be written, and the
// user is told that the Publisher did not get it.
TEST_F(WrongTeachTest, ARequestThatCannotBeWrittenIsSaid) {
  std::filesystem::create_directories(t.root() / "share");
  // The link points at a file that does not exist; a write that followed it would create
  // elsewhere.req, which the last check rules out.
  std::filesystem::create_symlink(t.root() / "elsewhere.req", t.root() / "share" / "OFFICE2.req");
  SharingValues& sharing = t.s().core.sharing;
  sharing.SetSharedFolder("c:\\share\\");
  sharing.NetUserID = "OFFICE2";
  sharing.NetUserStatus = "contribute";
  OnWindow([&](frmWrongTeach& w) {
    t.host().AnswerMessage(ui::MsgResult::OK, "is a link");
    t.host().AnswerMessage(ui::MsgResult::OK, "was added on this station, but the request for the Publisher");
    w.ADD.UserClick();
  });
  EXPECT_EQ(KeyOf("lily"), "l0");
  // No answer left over proves that both boxes were shown.
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(t.Lines("teacher.dat"), (std::vector<std::string>{"k0kane", "k1kyle", "l0lily", "m0mary", "zzzzzz"}));
  EXPECT_FALSE(std::filesystem::exists(t.root() / "elsewhere.req"));
}

}  // namespace
}  // namespace kvt::test
