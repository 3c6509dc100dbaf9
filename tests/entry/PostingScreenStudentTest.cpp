#include <gtest/gtest.h>

#include <functional>

#include "core/lookup/StudentLookup.h"
#include "entry/posting/PostInfractions.h"
#include "entry/posting/PostMinors.h"
#include "platform/fs/FaultPoints.h"
#include "platform/text/ByteText.h"
#include "tests/entry/PostingFixture.h"

namespace kvt::test {
namespace {

using ui::MsgResult;

// The twin question of a line is asked of the record as committed, and its
// answer lands on the student as the file holds it after the question,
// whatever the record screen's close did meanwhile (put the file into name
// order, write the student): never on the record number from before it.
class DuplicateQuestion : public PostingTest {
 protected:
  StudentRecord OnFileWithId(const std::string& id) {
    const std::optional<StudentOnFile> found = FindStudentRecordById(s(), id);
    EXPECT_TRUE(found.has_value()) << id;
    return found ? found->record : StudentRecord();
  }
  std::vector<std::string> SlotsOf(const StudentRecord& r) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= kHistorySlots && !r.HistorySlot(i).IsFree(); ++i)
      out.emplace_back(r.HistorySlot(i).Text());
    return out;
  }
  void SwapOnFile(std::uint32_t a, std::uint32_t b) {
    const std::string first = core().studentFile.Read(a);
    core().studentFile.Write(a, core().studentFile.Read(b));
    core().studentFile.Write(b, first);
  }
};

TEST_F(DuplicateQuestion, TheAnswerLandsOnTheStudentOnFileWhateverTheScreenDid) {
  struct Screen {
    const char* name;
    std::function<void()> onClose;
    bool written;  // the screen's own write of the student stays
  };
  const std::vector<Screen> screens = {
      {"closes", [] {}, false},
      {"re-sorts the file", [this] { SwapOnFile(1, 2); }, false},
      {"re-sorts under the shown student", [this] { SwapOnFile(2, 4); }, false},
      {"writes the student",
       [this] {
         StudentOnFile written = ReadStudent(s(), 2);
         written.record.SetPhone("555-0199");
         WriteStudent(s(), written);
       },
       true},
  };
  struct Mode {
    const char* name;
    int minorMode;
    std::string entry;
  };
  const std::vector<Mode> modes = {{"infraction", 0, "DabC1X" + Ago(0)}, {"minor", 1, "TabL.-" + Ago(0)}};
  for (const Mode& mode : modes) {
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(mode.name) + ", the screen " + screen.name);
      Students({});
      s().entry.MinorEntryMode = mode.minorMode;
      ReadCurrentRecord(s(), 4);
      std::vector<std::string> problems;
      s().ports.recordScreen.video = [&](ProgramState& st, const StudentOnFile& student) {
        // Shown only once committed: the file holds what the screen shows.
        if (ReadStudent(st, student.recordNo).record.Bytes() != student.record.Bytes())
          problems.push_back("the screen shows a record not on file");
        st.core.CurrentRecord = student.record;
        st.core.CurrentRecordNo = student.recordNo;
      };
      s().ports.recordScreen.closeRecordScreen = [&](ProgramState&) { screen.onClose(); };
      host.AnswerMessage(MsgResult::Yes, "exactly the same");
      PostingBatch batch;
      const std::string code = mode.minorMode ? "L" : "C";
      batch.keys = {Key(2, code, 0, 1), Key(2, code, 0, 2)};
      const BatchResult result = mode.minorMode ? EncodeTimeouts(s(), batch) : EncodeDetentions(s(), batch);

      EXPECT_EQ(problems, std::vector<std::string>{});
      EXPECT_EQ(result.NotPosted(), std::vector<int>{});
      const StudentRecord posted = OnFileWithId("1002");
      EXPECT_EQ(SlotsOf(posted), std::vector<std::string>{mode.entry}) << "one of the twins dropped";
      EXPECT_EQ(Trim(posted.Phone()) == "555-0199", screen.written);
      EXPECT_EQ(SlotsOf(OnFileWithId("1001")), std::vector<std::string>{}) << "the other student stays";
      EXPECT_EQ(SlotsOf(OnFileWithId("1004")), std::vector<std::string>{});
      EXPECT_EQ(Trim(core().CurrentRecord.StudentID()), "1004") << "the screen's own student is given back";
      ASSERT_NE(core().CurrentRecordNo, 0u);
      EXPECT_EQ(Trim(Record(core().CurrentRecordNo).StudentID()), "1004") << "its number names it on file";
      if (HasFailure()) return;
    }
  }
}

// A minor's twin that completes a time-out: while the question is open the
// file already holds the line whole (the twin kept, its time-out given), so
// a stop there loses nothing; "delete one" counts the line again without
// the twin, and the time-out goes with it.
TEST_F(DuplicateQuestion, AMinorsTwinIsOnFileWholeWhileAskedAndCountedAgainWhenDropped) {
  for (const bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "delete one" : "keep both");
    Students({});
    s().entry.MinorEntryMode = 1;
    core().site.TimeOutRule = "y2";
    std::vector<std::string> onFileWhileAsked;
    s().ports.recordScreen.video = [&](ProgramState& st, const StudentOnFile& student) {
      onFileWhileAsked = SlotsOf(ReadStudent(st, student.recordNo).record);
    };
    s().ports.recordScreen.closeRecordScreen = [](ProgramState&) {};
    host.AnswerMessage(drop ? MsgResult::Yes : MsgResult::No, "exactly the same");
    PostingBatch batch;
    batch.keys = {Key(2, "L", 0, 1), Key(2, "L", 0, 2)};
    const BatchResult result = EncodeTimeouts(s(), batch);
    ASSERT_EQ(result.NotPosted(), std::vector<int>{});

    ASSERT_EQ(onFileWhileAsked.size(), 3u) << "the office time-out and both twins, on file before the answer";
    EXPECT_TRUE(onFileWhileAsked[0].starts_with("Do1:")) << onFileWhileAsked[0];
    const std::vector<std::string> posted = SlotsOf(OnFileWithId("1002"));
    if (drop) {
      EXPECT_EQ(posted, std::vector<std::string>{"TabL.-" + Ago(0)}) << "one minor, below the time-out count";
    } else {
      EXPECT_EQ(posted, onFileWhileAsked) << "a No leaves the line as it was written before the question";
    }
  }
}

// A re-sort in the middle of the batch moves the screen's student to
// another record: however the batch ends, the screen's record number
// names that student again, never the one now at the old number.
TEST_F(DuplicateQuestion, TheScreensStudentIsFoundAgainHoweverTheBatchEnds) {
  const std::vector<std::string> keys = {Key(1, "C", 0, 1), Key(2, "C", 0, 2)};
  PostingBatch batch;
  batch.keys = keys;
  constexpr std::uint64_t kLastPoint = ~std::uint64_t{0};
  struct Ending {
    const char* name;
    std::uint64_t failAt;  // 0: none
    const char* problem;   // of the last line
  };
  const std::vector<Ending> endings = {{"posted and synced", 0, ""},
                                       {"the final sync fails", kLastPoint, "could not be synced"},
                                       {"a write fails", 2, "the record could not be written"}};
  EncodeDetentions(s(), batch);  // the first batch also makes the files made once
  std::uint64_t points = 0;       // of the batch that ends well: the sync is its last
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    Students({});
    ReadCurrentRecord(s(), 4);
    fault_points::ArmCall(1, [&] {
      SwapOnFile(3, 4);
      if (ending.failAt != 0)
        fault_points::Arm(ending.failAt == kLastPoint ? points : ending.failAt, fault_points::Action::Fail);
    });
    const BatchResult result = EncodeDetentions(s(), batch);
    if (ending.failAt == 0) points = fault_points::Passed();
    fault_points::Disarm();
    ASSERT_FALSE(result.lines.empty());
    EXPECT_NE(result.lines.back().problem.find(ending.problem), std::string::npos) << result.lines.back().problem;
    EXPECT_EQ(result.failure.has_value(), ending.failAt != 0);
    EXPECT_EQ(Trim(core().CurrentRecord.StudentID()), "1004");
    EXPECT_EQ(core().CurrentRecordNo, 3u) << "the record that holds the screen's student now";
  }
}

}  // namespace
}  // namespace kvt::test
