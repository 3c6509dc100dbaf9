// Two stations, each its own program state and entry window, over one
// shared folder: an Editor's batches loaded on both, posted with "Done"
// and given back with "Cancel" on each, so neither station's work touches
// the other's. And an earlier batch reopened for viewing.

#include <gtest/gtest.h>

#include <filesystem>

#include "entry/ConnectEntry.h"
#include "entry/batch/CompleteBatch.h"
#include "entry/windows/frmInfractions.h"
#include "tests/entry/PostingFixture.h"

namespace kvt::test {
namespace {

// The columns are date, student, staff, code and description, parted by tabs. The second line
// leaves the first three empty and so belongs to the same slip.
const std::vector<std::string> kAmyBatch = {"09-15\t[1001] Ann Able\tsmit\tB\tLate", "\t\t\tC\tRude"};
const std::vector<std::string> kBobBatch = {"09-14\t[1002] Bob Baker\tsmit\tA\tTalking"};

// Gives a station its sharing settings before ConnectEntry is called. The machine name must differ
// between the stations, since it becomes part of the name of a batch file a station has loaded, as
// in bob.BACK.1.del.
void PrepareStation(ProgramState& s, const std::string& share, const std::string& machine) {
  s.core.sharing.SetSharedFolder(share);
  s.core.sharing.NetUserStatus = "publish";
  s.core.sharing.MachineID = machine;
  s.entry.MinorEntryMode = 0;
  // The batches' codes and texts follow this order, with "Absent" at 0: A is Talking, B is Late
  // and C is Rude.
  s.core.site.InfractionNames = {"Absent", "Talking", "Late", "Rude", "Fight", "Phone", "Weapon", "Office"};
  ConnectEntry(s);
}

class BatchStations : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    shareRoot = MakeTempFolder("kvt-share");
    std::filesystem::create_directories(shareRoot / "Alt");
    share = shareRoot.string() + "\\";
    // The second station: a copy of the same data set, as a copy-down
    // leaves it.
    for (const char* file : {"maindata.dat", "extend.dat"})
      std::filesystem::copy_file(t.DataFolder() / file, back.DataFolder() / file);
    // Opened only after the copies are in place. From here on each station posts into its own data
    // files, and only the batch folder is shared.
    back.OpenDataFiles();
    ProgramState& b = back.s();
    b.core.site = core().site;
    b.core.kvt = core().kvt;
    b.core.StaffTable = core().StaffTable;
    b.core.StudentCount = core().StudentCount;
    b.core.registers.WorkValue = "dataCheck";
    TODAY(b);
    // The back station answers every box by itself, OK where that is the only button and Yes
    // otherwise, and keeps the prompts. Answers for the front station are set in the tests, before
    // the step that asks.
    back.host().SetMessageResponder([this](const ui::MessageRequest& q) {
      backTold.push_back(q.prompt);
      return std::optional<ui::MsgResult>(q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::Yes);
    });
    t.AttachScreen();
    back.AttachScreen();
    PrepareStation(s(), share, "FRONT");
    PrepareStation(b, share, "BACK");
  }
  void TearDown() override {
    std::error_code ec;
    // With the error code a folder that can't be removed is left behind and does not throw out of
    // the teardown.
    std::filesystem::remove_all(shareRoot, ec);
  }
  frmInfractions& Front() { return s().forms->Get<frmInfractions>(); }
  frmInfractions& Back() { return back.s().forms->Get<frmInfractions>(); }
  void Offer(const std::string& name, const std::vector<std::string>& lines) {
    WriteLines(s().fs, share + "Alt\\" + name, lines);
  }
  std::vector<std::string> Shared() { return s().fs.List(share + "Alt\\*.*"); }
  // Acts by double-click, as a user would, and returns at once, because loading can change the
  // list being walked. A user not listed is a failure that does not stop the test.
  static void Load(frmInfractions& w, const std::string& user) {
    for (int i = 0; i < w.listAltEntry.ListCount(); ++i)
      if (w.listAltEntry.List(i) == user) return w.listAltEntry.UserDblClickItem(i);
    ADD_FAILURE() << user << " is not listed";
  }
  std::vector<std::string> BackSlots(std::uint32_t n) {
    std::vector<std::string> out;
    // Reads the back station's own student file, as Slots would show the front's. Slots count from
    // 1 and the list ends at the first free one.
    const StudentRecord r(back.s().core.studentFile.Read(n));
    for (std::size_t i = 1; i <= kHistorySlots && !r.HistorySlot(i).IsFree(); ++i) out.emplace_back(r.HistorySlot(i).Text());
    return out;
  }

  TestState back;
  std::filesystem::path shareRoot;
  std::string share;
  std::vector<std::string> backTold;
};

TEST_F(BatchStations, EachStationPostsAndReturnsOnlyWhatItLoaded) {
  Offer("amy.put", kAmyBatch);
  Offer("bob.put", kBobBatch);
  host.AnswerMessage(ui::MsgResult::OK, "Entries from another user are ready to load.");
  ShowInfractions(s());
  ShowInfractions(back.s());
  EXPECT_EQ(Front().listAltEntry.PropertyText("Items"), "amy|bob");
  Load(Front(), "amy");
  EXPECT_EQ(Front().InfractionGrid.Cell(0, 1), "[1001] Ann Able");
  EXPECT_EQ(Front().InfractionGrid.Cell(1, 3), "C");
  EXPECT_EQ(Front().counter.Caption(), "3");
  // The back window was filled before amy's batch was taken, so its list must be refreshed to show
  // the change.
  Back().RefreshAltEntry();
  EXPECT_EQ(Back().listAltEntry.PropertyText("Items"), "bob") << "amy's batch went to the front station";
  Load(Back(), "bob");
  // A batch offered while the window is open is announced at the refresh.
  Offer("cat.put", kBobBatch);
  // Forgets the prompts from opening the window, so that the one counted below comes from the
  // refresh.
  backTold.clear();
  Back().RefreshAltEntry();
  EXPECT_EQ(Back().listAltEntry.PropertyText("Items"), "cat");
  ASSERT_EQ(backTold.size(), 1u);
  EXPECT_TRUE(backTold[0].starts_with("Entries from another user are now ready."));
  // Removed again, so that the later listings of the folder hold only amy's and bob's files.
  s().fs.Kill(share + "Alt\\cat.put");

  // The front station gives amy's batch back; bob's stays with the back one.
  host.AnswerMessage(ui::MsgResult::Yes, "The entries you have made will not be added");
  Front().Command3.UserClick();  // "Cancel"
  EXPECT_FALSE(Front().Loaded());
  // Giving back restores the .put name, which offers the batch again. Bob's file keeps the name
  // that marks it as loaded on BACK.
  EXPECT_EQ(Shared(), (std::vector<std::string>{"amy.put", "bob.BACK.1.del"}));

  host.AnswerMessage(ui::MsgResult::OK, "Entries from another user are ready to load.");
  ShowInfractions(s());
  Load(Front(), "amy");
  Front().cmdDone.UserClick();
  EXPECT_FALSE(Front().Loaded());
  EXPECT_EQ(Shared(), std::vector<std::string>{"bob.BACK.1.del"}) << "the front's Done left the back's batch";
  // Both lines of amy's batch went to Ann, record 1. Bob, record 2, has nothing in the front's
  // data, as his batch is still loaded on the other station.
  ASSERT_EQ(Slots(1).size(), 2u);
  EXPECT_EQ(Slots(1)[0].substr(0, 1), "D");
  EXPECT_TRUE(Slots(2).empty());

  Back().cmdDone.UserClick();
  EXPECT_FALSE(Back().Loaded());
  EXPECT_TRUE(Shared().empty());
  ASSERT_EQ(BackSlots(2).size(), 1u);
  // The entry carries the batch's own date, 09-14, one day before today, and not the day of
  // posting.
  EXPECT_EQ(BackSlots(2)[0].substr(6, 2), Ago(1));
}

TEST_F(BatchStations, ABatchLoadedOnAStationThatClosesAnotherWayIsOfferedAgain) {
  Offer("amy.put", kAmyBatch);
  // A .wrk file in the folder brings up the "Over Ride" button. Pressing it turns this file back
  // into a .put, together with the batch loaded on this station.
  Offer("cal.wrk", kBobBatch);
  ShowInfractions(back.s());
  EXPECT_TRUE(Back().cmdOverRide.Visible());  // "Over Ride"
  Load(Back(), "amy");
  Back().cmdOverRide.UserClick();
  EXPECT_FALSE(Back().Loaded());
  EXPECT_EQ(Shared(), (std::vector<std::string>{"amy.put", "cal.put"}));
  EXPECT_EQ(backTold.back(), "Over Ride Completed. Please come back here from home screen.");
}

TEST_F(BatchStations, AnEarlierBatchIsViewedAndLeftWithoutTheQuestion) {
  s().fs.MkDir(kEnteredFolder);
  // The file name holds the day and the time, and the list shows both in readable form, newest
  // first: 1435 becomes 02:35 PM and 1020 becomes 10:20 AM.
  WriteLines(s().fs, std::string(kEnteredFolder) + "\\" + Ago(1) + "1020.txt", kBobBatch);
  WriteLines(s().fs, std::string(kEnteredFolder) + "\\" + Ago(0) + "1435.txt", kAmyBatch);
  ShowInfractions(s());
  EXPECT_TRUE(Front().framePrevEntries.Visible());
  EXPECT_EQ(Front().SortedFiles.PropertyText("Items"), "09-15 02:35 PM|09-14 10:20 AM");
  Front().SortedFiles.UserDblClickItem(0);
  EXPECT_EQ(Front().InfractionGrid.Cell(0, 1), "[1001] Ann Able");
  EXPECT_EQ(Front().InfractionGrid.Cell(1, 3), "C");
  EXPECT_EQ(Front().InfractionGrid.Cell(2, 1), "");
  EXPECT_EQ(Front().InfractionGrid.Rows(), kEntryGridStartRows);
  // Viewing shows 2 for the two rows, whereas loading the same batch for entry shows 3.
  EXPECT_EQ(Front().counter.Caption(), "2");
  EXPECT_TRUE(Front().Frame4.Visible());
  EXPECT_EQ(Front().Frame4.Caption(), "09-15 02:35 PM");
  // No answer is prepared here, unlike the "Cancel" of a loaded batch above.
  Front().Command3.UserClick();  // "Cancel": no question while viewing
  EXPECT_FALSE(Front().Loaded());
  EXPECT_TRUE(Slots(1).empty());
}

}  // namespace
}  // namespace kvt::test
