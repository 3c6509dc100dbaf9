// The one fallback of each kind of port member, and the check each
// subsystem's connect test uses.

#include <gtest/gtest.h>

#include <string>

#include "core/services/PortCalls.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/frmWait.h"
#include "tests/core/PortCheck.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {
namespace {

using PortCalls = UiStateTest;

// Each kind of call meets an empty member in its own way: opening a window shows the notice,
// RunStep does nothing, and the two "Or" forms return the fallback they were given.
TEST_F(PortCalls, AnEmptyWindowShowsTheNoticeAndAnEmptyStepNothing) {
  OpenWindow(s(), s().ports.printing.showTaskManager);
  EXPECT_EQ(Shown("frmQuicky"), 1);
  EXPECT_FALSE(OpenWindowOr(s(), s().ports.printing.showConfirmationManager, false));
  EXPECT_EQ(Shown("frmQuicky"), 1) << "not a second notice while the first is up";
  RunStep(s(), s().ports.sharing.publishNow);
  EXPECT_EQ(RunStepOr(s(), s().ports.startup.isThisNewYear, StartUpNext::GoOn), StartUpNext::GoOn);
  EXPECT_TRUE(host.Messages().empty());
}

// The step returns FromTheTop while the fallback is GoOn, so the result can only have come from
// the filled member.
TEST_F(PortCalls, AFilledMemberTakesTheArgumentsAndGivesItsResult) {
  std::string seen;
  s().ports.entry.showContactHome = [&](ProgramState&, const std::string& line, bool any) {
    seen = line + (any ? "+" : "-");
  };
  OpenWindow(s(), s().ports.entry.showContactHome, std::string("2 requests"), true);
  EXPECT_EQ(seen, "2 requests+");
  s().ports.startup.isThisNewYear = [](ProgramState&) { return StartUpNext::FromTheTop; };
  EXPECT_EQ(RunStepOr(s(), s().ports.startup.isThisNewYear, StartUpNext::GoOn), StartUpNext::FromTheTop);
  EXPECT_EQ(Shown("frmQuicky"), 0);
}

// A window whose subsystem is not built: no one registers it.
struct frmNotRegistered : frmWait {
  // Windows are looked up by kName, so a registered frmWait does not stand in for this derived
  // type.
  static constexpr const char* kName = "frmNotRegistered";
};

// WindowToOpen makes the window without loading it, and ExistingWindow then finds that same object
// by type or by name. For an unregistered type both return null, so callers must check.
TEST_F(PortCalls, AWindowByNameIsHandedOutOnlyOnceRegistered) {
  EXPECT_EQ(WindowToOpen<frmNotRegistered>(s()), nullptr);
  EXPECT_EQ(Shown("frmQuicky"), 1) << "the not-yet-built notice";
  frmWait* wait = WindowToOpen<frmWait>(s());
  ASSERT_NE(wait, nullptr);
  EXPECT_FALSE(wait->Loaded()) << "made, not opened";
  EXPECT_EQ(ExistingWindow<frmWait>(s()), wait);
  EXPECT_EQ(ExistingWindow<frmWait>(s()), ExistingWindow(s(), frmWait::kName));
  EXPECT_EQ(ExistingWindow<frmNotRegistered>(s()), nullptr);
}

// No screen is attached here, so the notice has to arrive as a message. No pending answer left
// means the queued one was used.
TEST(PortCallsWithoutScreen, TheNoticeIsAMessageBox) {
  TestState t;
  t.host().AnswerMessage(ui::MsgResult::OK, "about updating your software");
  OpenWindow(t.s(), t.s().ports.maintenance.showRollBack);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

// With roomNumbers filled, the other four names come back in the order Members lists them.
TEST(PortCheck, NamesTheMembersNotFilled) {
  TestState t;
  t.s().ports.roster.roomNumbers = [](ProgramState&) {};
  EXPECT_EQ(Unfilled(t.s().ports.roster.Members()), (std::vector<std::string>{"showAddStudent", "editBiographic", "showImport", "showResolvePhotoLinks"}));
}

}  // namespace
}  // namespace kvt::test
