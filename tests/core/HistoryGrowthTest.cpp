/*
 * Checks how a student's history grows once its 22 slots are full: the 14 oldest slots move to a
 * new record of extend.dat, the 8 newest stay, and a link to the new record follows them. The
 * fixture loads a built record into the screen's buffer and the student file, adds entries, and
 * reads back the buffer, both files, the messages shown and the log. Other tests cover how the new
 * record's number is chosen, what happens when no number is left, and how a transaction holds back
 * the student record until its commit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/records/HistoryChain.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/RecordTransaction.h"
#include "core/services/MasterLog.h"
#include "core/records/StudentFile.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"
#include "tests/core/UiStateFixture.h"
#include "tests/support/HistoryTexts.h"

namespace kvt {
namespace {

using test::NumberedEntries;
using test::RecordBuilder;

// Load must come before an entry is added, since the short forms of the calls work on the record
// in the buffer.
class HistoryGrowth : public ::testing::Test {
 protected:
  void SetUp() override {
    t.OpenDataFiles();
    // A main window whose network timer runs, to see the extension stop it.
    t.AttachScreen();
    s().forms->Register("frmMain", [this] { return std::make_unique<test::TestMainWindow>(t.host()); });
    main = &s().forms->Get<test::TestMainWindow>("frmMain");
    main->Show();
    main->NetWorkTimer.SetEnabled(true);
    // Answers each message with OK at once and keeps its text, so a test can count the messages.
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
      messages.push_back(q.prompt);
      return std::optional<ui::MsgResult>(ui::MsgResult::OK);
    });
  }
  // The window was built on the host inside t, so the forms are destroyed here while t still
  // exists.
  void TearDown() override { s().forms->DestroyAll(); }
  ProgramState& s() { return t.s(); }
  // Puts the record into the buffer as record 1 of the student file.
  void Load(const StudentRecord& r) {
    s().core.CurrentRecord = r;
    s().core.CurrentRecordNo = 1;
    WriteCurrentRecord(s());
  }
  // Reads the buffer's history and all its extension records as one list, newest first. Pass end
  // to learn also whether the chain was whole.
  std::vector<std::string> WholeHistory(ChainEnd* end = nullptr) {
    return test::HistoryTexts(s(), s().core.CurrentRecord, end);
  }
  std::string ExtendRecord(std::uint32_t n) { return s().core.extendFile.Read(n); }
  // Pads the text with blanks to 128 characters, the length of one record, so nothing of an older
  // header stays behind.
  void WriteHeader(const std::string& text) {
    s().core.extendFile.Write(1, HistoryEntry::Fit(text, 128, ' '));
  }

  test::TestState t;
  // Not owned: the forms registry holds the window, and the pointer is dead after DestroyAll.
  test::TestMainWindow* main = nullptr;
  std::vector<std::string> messages;
};

// Joins entries the way a record stores them, with nothing between, for comparing with raw record
// bytes.
std::string Slots(const std::vector<std::string>& entries) {
  std::string out;
  for (const std::string& e : entries) out += e;
  return out;
}

TEST_F(HistoryGrowth, OneFreeSlotTakesTheEntryThenTheNextEntryExtends) {
  const std::vector<std::string> old = NumberedEntries(21, 10);
  Load(RecordBuilder().Name("Abcdefghijklmnop Q").History(old).Build());

  ASSERT_TRUE(AddHistoryEntry(s(), HistoryEntry("Co11..DA")));
  // Filling the last slot does not extend yet; the file stays empty until an entry finds no room.
  EXPECT_EQ(s().core.extendFile.LengthInBytes(), 0u);
  EXPECT_FALSE(s().core.CurrentRecord.HistoryHasRoom());

  ASSERT_TRUE(AddHistoryEntry(s(), HistoryEntry("Co12..DB")));
  // A reference to the buffer, so what follows reads the state after the second entry.
  const StudentRecord& r = s().core.CurrentRecord;
  EXPECT_EQ(r.HistorySlot(1).Text(), "Co12..DB");
  EXPECT_EQ(r.HistorySlot(2).Text(), "Co11..DA");
  // Eight entries stayed: Co11..DA and old[0] to old[6]. The new entry pushed them down by one, so
  // old[0] is now in slot 3 and the link moved from slot 9 to slot 10.
  for (std::size_t i = 3; i <= 9; ++i) EXPECT_EQ(r.HistorySlot(i).Text(), old[i - 3]);
  EXPECT_EQ(r.HistorySlot(10).Text(), "EXTE0002");
  for (std::size_t i = 11; i <= 22; ++i) EXPECT_TRUE(r.HistorySlot(i).IsFree()) << i;

  // Record 2 holds the 14 oldest entries, the name copy and a line end.
  const std::vector<std::string> moved(old.begin() + 7, old.end());
  // The 14 entries take 112 bytes; a slash, 13 characters of the name and the line end take the
  // other 16, which makes 128. The longer name is cut to fit.
  EXPECT_EQ(ExtendRecord(2), Slots(moved) + "/Abcdefghijklm\r\n");
  EXPECT_EQ(ExtendRecord(1), " 2" + std::string(126, ' '));
  // The student record on file is the buffer.
  EXPECT_EQ(s().core.studentFile.Read(1), r.Bytes());
  // Extending switches off the network timer that SetUp had started.
  EXPECT_FALSE(main->NetWorkTimer.Enabled());

  std::vector<std::string> expected = {"Co12..DB", "Co11..DA"};
  expected.insert(expected.end(), old.begin(), old.end());
  EXPECT_EQ(WholeHistory(), expected);
}

// Before the second extension the slots hold 13 new entries, 8 old ones and the link in slot 22.
// The 14 oldest slots are 9 to 22, so 13 entries move together with the link, which lands in slot
// 14 of record 3 and keeps record 2 reachable.
TEST_F(HistoryGrowth, SecondExtensionCarriesTheEarlierLinkInItsLastSlot) {
  Load(RecordBuilder().History(NumberedEntries(22, 1)).Build());
  std::vector<std::string> expected = NumberedEntries(22, 1);
  // The first entry makes the first extension; 12 more push its link to
  // slot 22 and the next makes the second.
  const std::vector<std::string> added = NumberedEntries(14, 100);
  // Added from the back, so the list's first entry is posted last and the whole history again
  // reads newest first.
  for (auto it = added.rbegin(); it != added.rend(); ++it) {
    ASSERT_TRUE(AddHistoryEntry(s(), HistoryEntry(*it)));
    expected.insert(expected.begin(), *it);
  }
  EXPECT_EQ(ExtendRecord(1).substr(0, 3), " 3 ");
  const ExtensionRecord second(ExtendRecord(3));
  EXPECT_EQ(second.Slot(14).Text(), "EXTE0002");
  for (std::size_t i = 1; i <= 13; ++i) EXPECT_FALSE(second.Slot(i).IsExtensionLink());
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(10).Text(), "EXTE0003");

  ChainEnd end{};
  EXPECT_EQ(WholeHistory(&end), expected);
  EXPECT_EQ(end, ChainEnd::Complete);
}

// The file has fileBytes bytes before the header text is laid over its first record; expected is
// the number for the next extension.
struct HeaderCase {
  std::string header;
  std::size_t fileBytes;
  std::uint32_t expected;
};

// A header of 1 or more gives the greater of header + 1 and whole records + 1. With 640 bytes,
// which are 5 records, header 9 gives 10 and header 2 gives 6. Without a usable header it is whole
// records + 2, so 640 and 650 bytes both give 7.
TEST_F(HistoryGrowth, NextRecordNumberFromTheHeaderOrTheFileLength) {
  const std::vector<HeaderCase> cases = {
      {" 0", 640, 7},     // header 0: length / 128 + 2
      {"", 640, 7},       // blank
      {" x", 640, 7},     // no number
      {" -3", 640, 7},    // below 1
      {" 0", 650, 7},     // a partial tail: whole records + 2 lands past it
      {" 0", 0, 2},       // a new, empty file
      {" 5", 640, 6},     // the header is believed
      {" 9", 640, 10},    // also past the file's end
      {" 2", 640, 6},     // a header behind the file's end is not
      {" 4", 640, 6},
  };
  for (const HeaderCase& c : cases) {
    // A state of its own for each case, because the file must have its length before it is opened.
    test::TestState fresh;
    fresh.Write("extend.dat", std::string(c.fileBytes, '#'));
    fresh.OpenDataFiles();
    // Skipped for the empty file, as writing a header would already make it 128 bytes long.
    if (c.fileBytes > 0) fresh.s().core.extendFile.Write(1, HistoryEntry::Fit(c.header, 128, ' '));
    EXPECT_EQ(NextExtensionRecordNo(fresh.s()), c.expected) << "'" << c.header << "' " << c.fileBytes;
  }
}

TEST_F(HistoryGrowth, HeaderZeroWithA640ByteFileGivesRecordSeven) {
  t.Write("extend.dat", " 0" + std::string(638, ' '));
  // SetUp has opened the files already; opening them again takes up the extend.dat just written.
  t.OpenDataFiles();
  Load(RecordBuilder().History(NumberedEntries(22)).Build());
  ASSERT_TRUE(ExtendHistory(s()));
  // ExtendHistory adds no entry, so the link is still in slot 9, right behind the 8 that stayed.
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(9).Text(), "EXTE0007");
  EXPECT_EQ(ExtendRecord(1).substr(0, 3), " 7 ");
  EXPECT_EQ(s().core.extendFile.LengthInBytes(), 7u * 128u);
  EXPECT_EQ(ExtendRecord(7).substr(112), "/Doe John     \r\n");
}

// The ten stray bytes lie at the start of record 6. Length 650 counts as 5 whole records, and 5 +
// 2 puts the new record at 7, so they are not overwritten.
TEST_F(HistoryGrowth, PartialTailIsKeptAndSkipped) {
  const std::string tail = "partial!!!";
  t.Write("extend.dat", " 0" + std::string(638, ' ') + tail);
  t.OpenDataFiles();
  Load(RecordBuilder().History(NumberedEntries(22)).Build());
  ASSERT_TRUE(ExtendHistory(s()));
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(9).Text(), "EXTE0007");
  EXPECT_EQ(ExtendRecord(6).substr(0, tail.size()), tail);
}

// The header alone would give record 3, which is in use. The file's 4 records win and the new one
// becomes 5.
TEST_F(HistoryGrowth, StaleHeaderNeverOverwritesARecordInUse) {
  for (std::uint32_t n = 2; n <= 4; ++n) {
    s().core.extendFile.Write(n, ExtensionRecord::Make(std::string(112, 'x'), "Other").Bytes());
  }
  WriteHeader(" 2");
  const std::string third = ExtendRecord(3);
  Load(RecordBuilder().History(NumberedEntries(22)).Build());
  ASSERT_TRUE(ExtendHistory(s()));
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(9).Text(), "EXTE0005");
  EXPECT_EQ(ExtendRecord(3), third);
}

// A link has four digits for the record number. Header 9998 gives 9999, the highest that fits, and
// nobody is told anything.
TEST_F(HistoryGrowth, RecordNumber9999IsTheLastALinkCanHold) {
  WriteHeader(" 9998");
  Load(RecordBuilder().History(NumberedEntries(22)).Build());
  ASSERT_TRUE(ExtendHistory(s()));
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(9).Text(), "EXTE9999");
  EXPECT_TRUE(messages.empty());
}

// The refusal comes before any change: the buffer, the student file, the header and the length of
// extend.dat stay as they were. The user gets one message, and the log gets one line with the
// student's name and the limit.
TEST_F(HistoryGrowth, PastRecord9999TheEntryIsRefusedAndNothingChanges) {
  WriteHeader(" 9999");
  const StudentRecord full = RecordBuilder().Name("Full Student").History(NumberedEntries(22)).Build();
  Load(full);
  const std::uintmax_t length = s().core.extendFile.LengthInBytes();

  EXPECT_FALSE(AddHistoryEntry(s(), HistoryEntry("Co11..DA")));
  EXPECT_EQ(s().core.CurrentRecord, full);
  EXPECT_EQ(s().core.studentFile.Read(1), full.Bytes());
  EXPECT_EQ(ExtendRecord(1).substr(0, 6), " 9999 ");
  EXPECT_EQ(s().core.extendFile.LengthInBytes(), length);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("9999"), std::string::npos);
  const std::vector<std::string> log = t.Lines(MasterLogPath(s()));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Full Student"), std::string::npos);
  EXPECT_NE(log[0].find("9999"), std::string::npos);
  EXPECT_EQ(log[0].substr(0, 9), "9/15/2021");
}

// With record number 0 the entry still goes into the buffer, but the student file is left alone.
TEST_F(HistoryGrowth, BufferWithoutRecordNumberIsNotWritten) {
  Load(RecordBuilder().History(NumberedEntries(22)).Build());
  const std::string onFile = s().core.studentFile.Read(1);
  s().core.CurrentRecordNo = 0;
  ASSERT_TRUE(AddHistoryEntry(s(), HistoryEntry("Co11..DA")));
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(1).Text(), "Co11..DA");
  EXPECT_EQ(s().core.studentFile.Read(1), onFile);
}

// Each code becomes one entry made of the kind letter, the staff key, the code and the rest. A is
// posted before B, so B ends in slot 1; the period posts nothing.
TEST_F(HistoryGrowth, ExtraCodesPostInOrderSoTheLastIsNewest) {
  Load(RecordBuilder().History({"Do1A1XAB"}).Build());
  ASSERT_TRUE(AddHistoryEntries(s(), "AB.", "BO", "k7", 'M'));
  const StudentRecord& r = s().core.CurrentRecord;
  EXPECT_EQ(r.HistorySlot(1).Text(), "Mk7B .BO");
  EXPECT_EQ(r.HistorySlot(2).Text(), "Mk7A .BO");
  EXPECT_EQ(r.HistorySlot(3).Text(), "Do1A1XAB");
  EXPECT_TRUE(r.HistorySlot(4).IsFree());
  EXPECT_EQ(s().core.studentFile.Read(1), r.Bytes());
}

// A zero is passed over and what follows it still counts. Of nine codes A to G are posted, which
// fills slots 1 to 7 and leaves slot 8 free.
TEST_F(HistoryGrowth, ExtraCodesSkipZeroAndStopAtSeven) {
  Load(RecordBuilder().Build());
  ASSERT_TRUE(AddHistoryEntries(s(), "0A", "BO", "o1", 'm'));
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(1).Text(), "mo1A .BO");
  EXPECT_TRUE(s().core.CurrentRecord.HistorySlot(2).IsFree());

  Load(RecordBuilder().Build());
  ASSERT_TRUE(AddHistoryEntries(s(), "ABCDEFGHI", "BO", "o1", 'M'));
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(1).Text(), "Mo1G .BO");
  EXPECT_TRUE(s().core.CurrentRecord.HistorySlot(8).IsFree());

  Load(RecordBuilder().Build());
  ASSERT_TRUE(AddHistoryEntries(s(), "AB", "BO", "o1", 'M'));  // no "." at the end
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(1).Text(), "Mo1B .BO");
  EXPECT_TRUE(s().core.CurrentRecord.HistorySlot(3).IsFree());
}

// Unlike AddHistoryEntry, which waits for the next entry, this call extends as soon as a code
// fills slot 22. No entry comes after it here, so the link is in slot 9.
TEST_F(HistoryGrowth, ExtraCodesExtendRightAfterTheEntryThatFillsTheHistory) {
  Load(RecordBuilder().History(NumberedEntries(21)).Build());
  ASSERT_TRUE(AddHistoryEntries(s(), "A.", "BO", "o1", 'M'));
  // Filled by "A", then extended at once: room is left behind.
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(9).Text(), "EXTE0002");
  EXPECT_TRUE(s().core.CurrentRecord.HistoryHasRoom());
  EXPECT_EQ(WholeHistory().size(), 22u);
}

// A takes the last free slot, then the extension is refused because no record number is left. The
// call returns false, B is not posted, and A stays.
TEST_F(HistoryGrowth, ExtraCodesStopWhenTheHistoryCannotGrow) {
  WriteHeader(" 9999");
  Load(RecordBuilder().History(NumberedEntries(21)).Build());
  EXPECT_FALSE(AddHistoryEntries(s(), "AB.", "BO", "o1", 'M'));
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(1).Text(), "Mo1A .BO");
  EXPECT_EQ(WholeHistory().size(), 22u);  // nothing pushed out
  EXPECT_EQ(messages.size(), 1u);
}

// The record forms change only the record they are given: the history's
// extension goes to extend.dat at once, the student record only with the
// transaction's commit, and the screen's buffer only when it shows him.
TEST_F(HistoryGrowth, AnOwnedStudentReachesTheFileOnlyAtCommitAndTheScreenOnlyWhenItShowsHim) {
  Load(RecordBuilder().Name("Onscreen Student").History(NumberedEntries(22, 1)).Build());
  s().core.studentFile.Write(2, RecordBuilder().Name("Posted Student").History(NumberedEntries(22, 40)).Build().Bytes());
  const std::string onFile = s().core.studentFile.Read(2);
  const StudentRecord screen = s().core.CurrentRecord;

  {
    // Works on its own copy of student 2, read from the file. Leaving the block without Commit
    // drops that copy, while the extension record already written remains.
    RecordTransaction change(s(), ReadStudent(s(), 2));
    ASSERT_TRUE(AddHistoryEntry(s(), change.Record(), HistoryEntry("Co11..DA")));
    EXPECT_EQ(change.Record().HistorySlot(1).Text(), "Co11..DA");
    EXPECT_EQ(change.Record().HistorySlot(10).Text(), "EXTE0002");
    EXPECT_GT(s().core.extendFile.LengthInBytes(), 0u);
    EXPECT_EQ(s().core.studentFile.Read(2), onFile);  // nothing of him before the commit
  }  // not committed
  EXPECT_EQ(s().core.studentFile.Read(2), onFile);
  EXPECT_EQ(s().core.CurrentRecordNo, 1u);
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), screen.Bytes());

  // Read anew from the file, so this change starts from the history as it was before the dropped
  // one.
  RecordTransaction other(s(), ReadStudent(s(), 2));
  ASSERT_TRUE(AddHistoryEntry(s(), other.Record(), HistoryEntry("Co12..DB")));
  other.Commit();
  EXPECT_EQ(ReadStudent(s(), 2).record.HistorySlot(1).Text(), "Co12..DB");
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), screen.Bytes());  // another student's post

  // Student 1 is the one in the buffer, so this commit has to bring the buffer along with the
  // file.
  RecordTransaction shown(s(), ReadStudent(s(), 1));
  ASSERT_TRUE(AddHistoryEntry(s(), shown.Record(), HistoryEntry("Co13..DC")));
  shown.Commit();
  EXPECT_EQ(s().core.CurrentRecord.HistorySlot(1).Text(), "Co13..DC");
  EXPECT_EQ(s().core.studentFile.Read(1), s().core.CurrentRecord.Bytes());
}

// A student that names no record is refused at once, not at the commit
// after its extension records were written.
TEST_F(HistoryGrowth, ATransactionForAStudentWithoutARecordNumberIsRefusedBeforeAnyWork) {
  StudentOnFile nobody{0, RecordBuilder().Name("Numberless Student").History(NumberedEntries(22, 1)).Build()};
  try {
    // The constructor itself must throw; the line after it is reached just when it did not.
    RecordTransaction change(s(), nobody);
    ADD_FAILURE() << "a transaction without a record number was made";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Numberless Student"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kvt
