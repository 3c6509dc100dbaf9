/*
 * Checks how a confirmation for the current student is queued: the slip's fields become one line,
 * appended to a text file named after the student's ID. That needs the staff member's full name,
 * which is asked for once and then kept in a file of its own, and an ID, which is generated and
 * saved when the record has none. The fixture makes record 1 current and puts its own function
 * into the printing port, to note which student is listed. Answers to prompts have to be set on
 * the host before the queuing runs.
 */
#include <gtest/gtest.h>

#include "entry/confirmations/ConfirmationQueue.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

constexpr const char* kPrompt = "Please enter the spelling for this staff member";

class ConfirmationQueue : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    // Has to follow the base SetUp, which prepares the state used here.
    s().ports.printing.whoIsWho = [this](ProgramState&) { listed.push_back(core().CurrentRecord.StudentID()); };
    ReadCurrentRecord(s(), 1);
  }
  ConfirmationRequest Slip(const std::string& item = "Fighting") {
    return {"Aa1cB4BC", "smit", "Saturday School", "09-15-21", item};
  }
  std::vector<std::string> listed;
};

// "B1" is joined to the first field without a separator, and a fixed 0 follows as the second
// field.
TEST_F(ConfirmationQueue, LineLayout) {
  EXPECT_EQ(ConfirmationLine("Aa1cB4BC", "Saturday School", "09-15-21", "Fighting", "Mr. Smith"),
            "Aa1cB4BCB1|0|Saturday School|09-15-21|Fighting|Mr. Smith");
}

TEST_F(ConfirmationQueue, AsksOnceForTheStaffNameUntilItIsNotBlank) {
  // An empty answer and a cancelled box both bring the question back, so the first slip takes
  // three prompts and the second none.
  host.AnswerInput("", kPrompt);
  host.CancelInput(kPrompt);
  host.AnswerInput("Mr. Smith", kPrompt);
  ASSERT_TRUE(QueuePrintConfirmation(s(), Slip()));
  ASSERT_TRUE(QueuePrintConfirmation(s(), Slip("Defiance")));
  EXPECT_EQ(host.Inputs().size(), 3u) << "the second slip uses the stored name";
  EXPECT_EQ(host.Inputs()[0].request.title, "smit");
  EXPECT_EQ(t.Lines("Confirmations\\VerboseStaff\\smit.txt"), (std::vector<std::string>{"Mr. Smith"}));
  EXPECT_EQ(t.Lines("Confirmations\\1001.txt"),
            (std::vector<std::string>{"Aa1cB4BCB1|0|Saturday School|09-15-21|Fighting|Mr. Smith",
                                      "Aa1cB4BCB1|0|Saturday School|09-15-21|Defiance|Mr. Smith"}));
  EXPECT_EQ(listed.size(), 2u);
}

// The file exists but holds no name, so its existence alone must not count as an answer.
TEST_F(ConfirmationQueue, EmptyStaffFileIsAskedAgain) {
  s().fs.MkDir("Confirmations");
  s().fs.MkDir("Confirmations\\VerboseStaff");
  t.Write("Confirmations\\VerboseStaff\\smit.txt", "");
  host.AnswerInput("Ms. Smit", kPrompt);
  ASSERT_TRUE(QueuePrintConfirmation(s(), Slip()));
  EXPECT_EQ(t.Lines("Confirmations\\VerboseStaff\\smit.txt"), (std::vector<std::string>{"Ms. Smit"}));
}

TEST_F(ConfirmationQueue, StudentWithoutIdGetsOneAndKeepsIt) {
  core().CurrentRecord.SetStudentID("");
  WriteCurrentRecord(s());
  host.AnswerInput("Mr. Smith", kPrompt);
  ASSERT_TRUE(QueuePrintConfirmation(s(), Slip()));
  EXPECT_EQ(GeneratedStudentId(1, "BO"), "KVT1BO");
  // The ID is the prefix, the record number and today's day code, padded with spaces to ten
  // characters: 4 + 2 + 4. The file name below leaves the padding out.
  EXPECT_EQ(Record(1).StudentID(), "KVT1" + Ago(0) + "    ");
  EXPECT_TRUE(t.Exists("Confirmations\\KVT1" + Ago(0) + ".txt"));
}

TEST_F(ConfirmationQueue, TypedSeparatorsCannotSplitTheLine) {
  host.AnswerInput("Smith | Jones\tJr.", kPrompt);
  ASSERT_TRUE(QueuePrintConfirmation(s(), {"Aa1cB4BC", "smit", "Sat|urday", "09-15-21", "Fight\r\ning"}));
  const std::vector<std::string> lines = t.Lines("Confirmations\\1001.txt");
  ASSERT_EQ(lines.size(), 1u);
  // Each separator, tab or line-break character becomes one space, so CR LF gives two, and " | "
  // gives three.
  EXPECT_EQ(lines[0], "Aa1cB4BCB1|0|Sat urday|09-15-21|Fight  ing|Smith   Jones Jr.");
}

TEST_F(ConfirmationQueue, IdThatIsNoFileNameQueuesNothing) {
  core().CurrentRecord.SetStudentID("..\\x");
  host.AnswerInput("Mr. Smith", kPrompt);
  host.AnswerMessage(ui::MsgResult::OK, "cannot name a confirmation file");
  // The ID would name the queue file, so with an unusable one the call returns false and writes no
  // queue.
  EXPECT_FALSE(QueuePrintConfirmation(s(), Slip()));
  EXPECT_TRUE(s().fs.List("Confirmations\\*.txt").empty());
}

TEST_F(ConfirmationQueue, SharedFolderHoldsTheQueue) {
  s().fs.MkDir("c:\\share");
  core().sharing.SetSharedFolder("c:\\share\\");
  host.AnswerInput("Mr. Smith", kPrompt);
  ASSERT_TRUE(QueuePrintConfirmation(s(), Slip()));
  EXPECT_TRUE(t.Exists("c:\\share\\Confirmations\\1001.txt"));
  EXPECT_FALSE(t.Exists("Confirmations\\1001.txt"));
}

// Queuing ended at each write in turn, as a kill would end it: the staff
// name, the generated ID and the queue file are each there whole or not
// at all, and the lines queued before stay.
TEST_F(ConfirmationQueue, QueuingEndedAtAnyPointKeepsEachFileWhole) {
  const std::string queued = "Confirmations\\KVT1" + Ago(0) + ".txt";
  const std::string earlier = "Aa1cB4BCB1|0|Saturday School|09-14-21|Defiance|Mr. Smith";
  const std::string line = "Aa1cB4BCB1|0|Saturday School|09-15-21|Fighting|Mr. Smith";
  // Brings back the starting state for each round: no staff name, a blank ID in record 1, and one
  // earlier line in the file that the generated ID will lead to.
  const auto prepare = [&] {
    for (const std::string& f : {std::string("Confirmations\\VerboseStaff\\smit.txt"), queued})
      if (t.Exists(f)) s().fs.Kill(f);
    if (!s().fs.FolderExists("Confirmations")) s().fs.MkDir("Confirmations");
    WriteLines(s().fs, queued, {earlier});
    ReadCurrentRecord(s(), 1);
    core().CurrentRecord.SetStudentID("");
    WriteCurrentRecord(s());
  };
  bool reached = true;
  std::uint64_t points = 0;
  for (std::uint64_t n = 1; reached; ++n) {
    prepare();
    reached = EndsAtFaultPoint(n, [&] {
      // Set in each round, because prepare removes the stored name and the question comes again.
      host.AnswerInput("Mr. Smith", kPrompt);
      QueuePrintConfirmation(s(), Slip());
    });
    points += reached ? 1 : 0;
    const std::string where = "point " + std::to_string(n);
    const std::string id = Record(1).StudentID();
    // Ten spaces are the blank ID as the record stores it.
    EXPECT_TRUE(id == std::string(10, ' ') || id == "KVT1" + Ago(0) + "    ") << where << ": [" << id << "]";
    const std::vector<std::string> lines = t.Lines(queued);
    EXPECT_TRUE(lines == std::vector<std::string>{earlier} || lines == (std::vector<std::string>{earlier, line}))
        << where;
    const std::string staff = "Confirmations\\VerboseStaff\\smit.txt";
    EXPECT_TRUE(!t.Exists(staff) || t.Lines(staff) == std::vector<std::string>{"Mr. Smith"}) << where;
    if (HasFailure()) break;
  }
  EXPECT_GT(points, 2u) << "the queuing wrote almost nothing";
}

}  // namespace
}  // namespace kvt::test
