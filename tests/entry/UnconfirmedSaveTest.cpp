// A disk that takes every file but refuses each folder's sync after it:
// the office's real writers, run by a user's click or a timer's tick, keep
// the new state and go on as saved (a "Done" posts its entries once), and
// the user is told once, at the end of that action, that the disk did not
// confirm the change.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/services/UnconfirmedSavesTold.h"
#include "core/usertable/UserTable.h"
#include "core/usertable/UserTableLock.h"
#include "entry/ConnectEntry.h"
#include "entry/windows/frmInfractions.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/RecordImage.h"
#include "platform/ui/Ui.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/LookAgain.h"

namespace kvt::test {
namespace {

constexpr const char* kNotConfirmed = "saved, but the disk did not confirm";

// A window of the office's own: a button and a timer whose handlers the
// case gives.
class OfficeWindow : public ui::Form {
 public:
  explicit OfficeWindow(ui::Host& h) : ui::Form(h, "frmOffice") {}
  ui::CommandButton& cmdSave = Add<ui::CommandButton>("cmdSave");
  ui::CommandButton& cmdLook = Add<ui::CommandButton>("cmdLook");
  ui::Timer& PassTimer = Add<ui::Timer>("PassTimer");
};

class UnconfirmedSave;

struct Case {
  const char* what;
  // Before the disk fails: what the action needs.
  std::function<void(UnconfirmedSave&)> before;
  // The user's action (or the timer's tick) with the writer in it.
  std::function<void(UnconfirmedSave&)> act;
  // The new state on file.
  std::function<void(UnconfirmedSave&)> expect;
  const char* named;  // the file the box names
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class UnconfirmedSave : public PostingTest, public ::testing::WithParamInterface<Case> {
 public:
  using PostingTest::core;
  using PostingTest::host;
  using PostingTest::Record;
  using PostingTest::s;
  using PostingTest::t;
  using PostingTest::Whole;

  void SetUp() override {
    PostingTest::SetUp();
    InfractionsOnScreen();
    TellUnconfirmedSavesAfterEachAction(s());
    office.Show();
  }
  void TearDown() override { fault_points::Disarm(); }

  frmInfractions& entry() { return s().forms->Get<frmInfractions>(); }
  void Keys(const std::string& keys) { entry().ActiveControl()->UserType(keys); }
  // The writer run by a click of the office's button.
  void Click(const std::function<void()>& writer) {
    office.cmdSave.OnClick = writer;
    office.cmdSave.UserClick();
  }
  int Told() const {
    int n = 0;
    for (const headless::MessageRecord& m : host.Messages()) n += m.request.prompt.find(kNotConfirmed) != std::string::npos;
    return n;
  }

  OfficeWindow office{host};
};

const std::string kShare = "c:\\share\\";

TEST_P(UnconfirmedSave, TheChangeStandsOnceAndTheUserIsToldOnce) {
  const Case& c = GetParam();
  c.before(*this);
  host.AnswerMessage(ui::MsgResult::OK, kNotConfirmed);
  fault_points::FailEvery(fault_points::Kind::FolderSync);
  try {
    c.act(*this);
  } catch (const headless::HeadlessFailure& e) {
    FAIL() << c.what << ": " << e.what();
  }
  fault_points::Disarm();
  c.expect(*this);
  ASSERT_EQ(Told(), 1) << c.what;
  const std::string& box = host.Messages().back().request.prompt;
  EXPECT_NE(box.find(c.named), std::string::npos) << c.what << ": " << box;
  EXPECT_EQ(host.Messages().back().request.icon, ui::MsgIcon::Exclamation);
  // Told is taken: the next action, which saves nothing, tells nothing.
  office.cmdLook.UserClick();
  EXPECT_EQ(Told(), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, UnconfirmedSave,
    ::testing::Values(
        Case{"Done posts the entry window's slip",
             [](UnconfirmedSave& f) {
               // Made at an earlier Done: a folder made now whose parent's
               // sync fails fails the step as before.
               f.s().fs.MkDir("Entered Infractions");
               ShowInfractions(f.s());
               f.Keys("1001{Tab}");
               f.Keys("smit{Tab}");
               f.Keys("b{Enter}");
             },
             [](UnconfirmedSave& f) { f.entry().cmdDone.UserClick(); },
             [](UnconfirmedSave& f) {
               EXPECT_FALSE(f.entry().Loaded()) << "Done went on as saved";
               const std::vector<std::string> history = f.Whole(1);
               EXPECT_EQ(history.size(), 1u) << "posted exactly once";
               EXPECT_EQ(f.s().fs.List("Entered Infractions\\*.txt").size(), 1u);
             },
             "c:\\kvt\\kvt21"},
        Case{"the student file rewritten whole", [](UnconfirmedSave&) {},
             [](UnconfirmedSave& f) {
               f.Click([&f] {
                 RecordImage students(f.core().studentFile);
                 StudentRecord r(students.View(2));
                 r.SetPhone("555-0199");
                 students.Write(2, r.Bytes());
                 students.Commit(f.s().fs);
               });
             },
             [](UnconfirmedSave& f) { EXPECT_EQ(f.Record(2).Phone().substr(0, 8), "555-0199"); }, "maindata.dat"},
        Case{"the user table rewritten",
             [](UnconfirmedSave& f) {
               f.s().fs.MkDir("c:\\share");
               f.t.Write(kShare + "cntrl.csv", "Ann,xxxx,xxxx,editor\r\n");
               f.s().core.sharing.SetSharedFolder(kShare);
               LookAgainAsTheFolderLists(f.s(), kShare);
               f.s().core.sharing.HostName = "OFFICEPC";
               ASSERT_EQ(TestCntrlHld(f.s(), kShare), TableLock::Held);
             },
             [](UnconfirmedSave& f) {
               f.Click([&f] {
                 std::vector<UserLine> users = ReadHeldUserTable(f.s(), kShare);
                 users.push_back({"Bob", "bb", "bb", "subscriber"});
                 RewriteUserTable(f.s(), kShare, users);
               });
             },
             [](UnconfirmedSave& f) {
               EXPECT_EQ(f.t.Lines(kShare + "cntrl.csv"),
                         (std::vector<std::string>{"Ann,xxxx,xxxx,editor", "Bob,bb,bb,subscriber"}));
               EXPECT_FALSE(f.s().fs.FileExists(kShare + "cntrl.hld")) << "the hold given back";
             },
             "c:\\share\\cntrl.csv"},
        Case{"a copy made on a timer's tick",
             [](UnconfirmedSave& f) { f.s().fs.MkDir("c:\\share"); },
             [](UnconfirmedSave& f) {
               f.office.PassTimer.OnTimer = [&f] {
                 f.office.PassTimer.SetEnabled(false);
                 f.s().fs.Copy("maindata.dat", kShare + "maindata.bkp");
               };
               f.office.PassTimer.SetInterval(1000);
               f.office.PassTimer.SetEnabled(true);
               f.host.Advance(1.5);
             },
             [](UnconfirmedSave& f) {
               EXPECT_EQ(f.t.Read(kShare + "maindata.bkp"), f.t.Read("maindata.dat"));
             },
             "c:\\share\\maindata.bkp"}),
    [](const ::testing::TestParamInfo<Case>& param) { return "Writer" + std::to_string(param.index); });

}  // namespace
}  // namespace kvt::test
