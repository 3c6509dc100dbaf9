// A count meeting a damaged history chain: the offer to mark the student
// withdrawn, the delete that needs the verification code (refused without
// it), and the count going on or ending as answered.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "analysis/events/DamagedChain.h"
#include "core/services/MasterLog.h"
#include "platform/text/ByteText.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

// Runs an event count over a small school in which one student's history chain never ends, and
// checks what each answer to the repair offer does to the file and the count. SetUp gives Able an
// entry and a link to an extension record that points back to itself, while Baker's record is
// sound. CountWithOffer scans both and calls OfferChainRepair when the damage is met. Each test
// queues its replies in answers before the count, and the message responder hands them out in
// order while noting every message in notices.
class DamagedChainTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    s().core.StaffTable = {{"ab", "smi"}, {"zz", "zzzz"}};
    s().core.site.VerificationCode = "4711";
    Extension(2, {Inf('A', 2), "EXTE0002"});  // links to itself
    School({{"Able, Ann", {Inf('A', 1), "EXTE0002"}, '7', "M?????"}, {"Baker, Bo", {Inf('B', 1)}}});
    // Once the queue is empty each further message is answered with OK, so a test lists only the
    // replies that matter to it.
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
      notices.push_back(q.title + "|" + q.prompt);
      if (answers.empty()) return std::optional<ui::MsgResult>(ui::MsgResult::OK);
      // Copied before the pop, which destroys the queued element.
      const ui::MsgResult a = answers.front();
      answers.pop_front();
      return std::optional<ui::MsgResult>(a);
    });
  }
  EventScan CountWithOffer() {
    EventScanOptions o{EventTab::Infractions, "78A", Ago(14), Ago(0)};
    return ScanEventTallies(s(), o, [this](std::uint32_t n, const ChainWalk&) { return OfferChainRepair(s(), n); });
  }
  // Reads the record from the file each time; a deleted one shows there as an end marker.
  bool Deleted(std::uint32_t n) { return OnFile(n).IsEndMarker(); }
  std::deque<ui::MsgResult> answers;
};

TEST_F(DamagedChainTest, YesMarksTheStudentWithdrawnAndTheCountGoesOn) {
  answers = {ui::MsgResult::Yes};
  const EventScan scan = CountWithOffer();
  // The W takes the first free place in the register and leaves the M before it alone.
  EXPECT_EQ(OnFile(1).FlagRegister(), "MW????");
  EXPECT_FALSE(Deleted(1));
  EXPECT_EQ(scan.tally.At(0, 0), 3);  // both of Able's entries read, and Baker's
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.front(), OnFile(1).Name() + "|" + kDamagedChainQuestion);
}

TEST_F(DamagedChainTest, TheWithdrawnMarkGoesToThePublisherFromEveryOtherStation) {
  std::filesystem::create_directories(t.root() / "share");
  s().core.sharing.NetUserID = "OFFICE2";
  const struct {
    const char* status;
    bool posts;
  } cases[] = {{"", false}, {"Publish", false}, {"Edit", true}, {"contribute", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Removes the request file left by the previous case, whose FLG line would otherwise be
    // counted again.
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    // An empty status also means no shared folder, which is the station working alone.
    s().core.sharing.SetSharedFolder(*c.status ? "c:\\share\\" : "");
    s().core.sharing.NetUserStatus = c.status;
    // Writes the school anew, so each case starts from a register without the W.
    School({{"Able, Ann", {Inf('A', 1), "EXTE0002"}, '7', "M?????"}});
    ASSERT_TRUE(MarkWithdrawnForRepair(s(), 1));
    std::vector<std::string> flg;
    for (const std::string& line : WithoutRequestTags(t.LinesIfAny("c:\\share\\OFFICE2.req")))
      if (line.rfind("FLG,", 0) == 0) flg.push_back(line);
    ASSERT_EQ(flg.size(), c.posts ? 1u : 0u);
    if (c.posts) {
      EXPECT_NE(flg[0].find(">[S1]MW????"), std::string::npos) << flg[0];
    }
  }
  // A post that fails is told, and the station keeps its mark.
  s().core.sharing.SetSharedFolder("c:\\no such share\\");
  notices.clear();
  School({{"Able, Ann", {Inf('A', 1)}, '7', "??????"}});
  EXPECT_TRUE(MarkWithdrawnForRepair(s(), 1));
  EXPECT_EQ(OnFile(1).FlagRegister(), "W?????");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("could not be sent to the Publisher"), std::string::npos) << notices[0];
}

TEST_F(DamagedChainTest, TheDeleteNeedsTheVerificationCode) {
  const struct {
    const char* what;
    std::optional<std::string> typed;
    bool deleted;
  } cases[] = {{"no code typed", std::nullopt, false}, {"a wrong code", "1234", false}, {"the code", "4711", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The school is rebuilt for each case, and the case that deletes comes last because the loop
    // does not clear the exceptions file or the master log that are searched below.
    School({{"Able, Ann", {Inf('A', 1), "EXTE0002"}}, {"Baker, Bo", {Inf('B', 1)}}});
    // No turns down the withdrawn mark and Yes accepts the delete, which then asks for the code.
    answers = {ui::MsgResult::No, ui::MsgResult::Yes};
    if (c.typed) t.host().AnswerInput(*c.typed, kCodePrompt);
    else t.host().CancelInput(kCodePrompt);
    const EventScan scan = CountWithOffer();
    EXPECT_EQ(Deleted(1), c.deleted);
    EXPECT_EQ(Contains(OnFile(1).FlagRegister(), "W"), false);
    // The count is 3 whether or not the record is deleted: Able's two entries were tallied before
    // the offer, and the scan goes on to Baker.
    EXPECT_EQ(scan.tally.At(0, 0), 3);
    EXPECT_TRUE(t.host().Inputs().back().request.masked);
    // The file may not exist when nothing was deleted, so a missing one is read as empty text.
    const std::string exceptions = s().fs.FileExists("exceptions.tmp") ? t.Read("exceptions.tmp") : "";
    EXPECT_EQ(Contains(exceptions, "Able, Ann"), c.deleted) << exceptions;
    const std::string log = MasterLogPath(s());
    const std::string master = s().fs.FileExists(log) ? t.Read(log) : "";
    EXPECT_EQ(Contains(master, "Deleted (damaged history): Able, Ann"), c.deleted) << master;
  }
}

TEST_F(DamagedChainTest, ADeletedRecordGoesToTheOtherStationsAsADeletion) {
  std::vector<std::string> posted;
  // Stands in for the sharing port and notes which record is current at the moment of the post.
  // The delete must make Able's record 1 current for that, though Baker is on the screen.
  s().ports.sharing.postBioChange = [&](ProgramState& st, const std::string& letter, std::string& value) {
    posted.push_back(letter + value + " of " + RTrim(st.core.CurrentRecord.StudentID()) + " at " +
                     std::to_string(st.core.CurrentRecordNo));
  };
  const StudentRecord onScreen = OnFile(2);
  s().core.CurrentRecord = onScreen;
  s().core.CurrentRecordNo = 2;
  answers = {ui::MsgResult::No, ui::MsgResult::Yes};
  t.host().AnswerInput("4711", kCodePrompt);
  CountWithOffer();
  ASSERT_TRUE(Deleted(1));
  EXPECT_EQ(posted, std::vector<std::string>{"XS1 of S1 at 1"});
  EXPECT_EQ(s().core.CurrentRecordNo, 2u) << "the screen's student stays in the buffer";
  // Comparing all bytes with the copy taken beforehand shows that the whole buffer was put back,
  // not just the record number.
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), onScreen.Bytes());
}

TEST_F(DamagedChainTest, CancelEndsTheCountAndChangesNothing) {
  answers = {ui::MsgResult::Cancel};
  const EventScan scan = CountWithOffer();
  // Able's two entries stay in the tally although the scan reports itself cancelled, so a caller
  // has to look at the flag to know the count is partial.
  EXPECT_TRUE(scan.cancelled);
  EXPECT_EQ(OnFile(1).FlagRegister(), "M?????");
  EXPECT_EQ(scan.tally.At(0, 0), 2);  // Baker not reached
}

TEST_F(DamagedChainTest, TheRecordOpenOnTheScreenIsNotDeleted) {
  // With Able's record open the delete is refused before the code is asked for, which is why no
  // input request is recorded.
  s().core.CurrentRecordNo = 1;
  answers = {ui::MsgResult::No, ui::MsgResult::Yes};
  CountWithOffer();
  EXPECT_FALSE(Deleted(1));
  EXPECT_TRUE(t.host().Inputs().empty());
}

}  // namespace
}  // namespace kvt::test
