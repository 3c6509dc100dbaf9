/*
 * Pins down the byte layout of the 256-byte student record, its eight-character history entries
 * and the 128-byte extension record. Fields are set through their setters and compared as raw
 * bytes, so a wrong offset or width shows. The file tests go through the current record in
 * CoreState: WriteCurrentRecord stores it under CurrentRecordNo, and ReadCurrentRecord loads a
 * record and sets that number.
 */
#include <gtest/gtest.h>

#include "data/ExtensionRecord.h"
#include "core/records/StudentFile.h"
#include "data/StudentRecord.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

TEST(StudentRecordLayout, EveryFieldSitsAtItsOffsetAndWidth) {
  StudentRecord r;
  r.SetName("Smith Anna");
  r.SetDataSince("AC");
  r.SetStudentID("0012345");
  r.SetRollKey("R1");
  r.SetRestartSince("--");
  r.SetOwedStages(0x86);
  r.SetPhone("555-0100");
  r.SetGradeCode('K');
  r.SetConsequenceMask(0xFE);
  r.SetDemeritCount("12");
  r.SetConsequenceByte(0x05);
  r.SetFlagRegister("WM????");
  r.SetEthnicCode("??");
  r.SetAdvisorKey("A7");
  r.SetChangeMark('X');
  r.SetSpareCode("AA");
  r.SetLevelMarks("..4");
  r.SetHistory("Do1A1XAB");

  // Spelled out field by field, not taken from the class. The fields ahead of the history take 80
  // bytes and the history 176, which is 22 slots of eight.
  std::string expected;
  expected += "Smith Anna" + std::string(18, ' ');
  expected += "AC";
  expected += "0012345   ";
  expected += "R1";
  expected += "--";
  expected += '\x86';
  expected += "555-0100      ";
  expected += 'K';
  expected += '\xFE';
  expected += "12";
  expected += '\x05';
  expected += "WM????";
  expected += "??";
  expected += "A7";
  expected += 'X';
  expected += "AA";
  expected += "..4";
  // Unused history is filled with slashes, where the text fields above are padded with blanks.
  expected += "Do1A1XAB" + std::string(168, '/');
  ASSERT_EQ(expected.size(), 256u);
  EXPECT_EQ(r.Bytes(), expected);
}

TEST(StudentRecordLayout, LongValuesAreCutToTheirFieldAndLeaveNeighboursAlone) {
  StudentRecord r = test::RecordBuilder().Build();
  r.SetName("Abcdefghijklmnopqrstuvwxyz Abcdefghij");
  r.SetStudentID("12345678901234");
  // Cut at 28 characters; DataSince, which starts at the very next byte, keeps the builder's "AB".
  EXPECT_EQ(r.Name(), "Abcdefghijklmnopqrstuvwxyz A");
  EXPECT_EQ(r.DataSince(), "AB");
  EXPECT_EQ(r.StudentID(), "1234567890");
  EXPECT_EQ(r.RollKey(), "  ");
  EXPECT_EQ(r.Bytes().size(), 256u);
}

TEST(StudentRecordFile, EveryByteValueSurvivesReadAndWrite) {
  test::TestState t;
  t.OpenDataFiles();
  std::string raw(256, '\0');
  // Counting down from 255 puts each byte value in exactly once, zero and the line-end characters
  // among them, so any text translation on the way to disk would show.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(255 - i);
  ProgramState& s = t.s();
  s.core.CurrentRecord = StudentRecord(raw);
  s.core.CurrentRecordNo = 2;
  WriteCurrentRecord(s);
  ReadCurrentRecord(s, 2);
  EXPECT_EQ(s.core.CurrentRecordNo, 2u);
  EXPECT_EQ(s.core.CurrentRecord.Bytes(), raw);
  // The field is the byte at offset 44, here 211, and must be read as unsigned; a signed char
  // would give a negative number.
  EXPECT_EQ(s.core.CurrentRecord.OwedStages(), 255 - 44);
  // Records count from 1, so record 2 begins at byte 256 even though record 1 was never written.
  EXPECT_EQ(t.Read("maindata.dat").substr(256), raw);
  EXPECT_EQ(t.Read("maindata.dat").size(), 512u);
}

TEST(StudentRecordFile, NoRecordNumberMeansNothingIsWritten) {
  test::TestState t;
  t.OpenDataFiles();
  t.s().core.CurrentRecord = test::RecordBuilder().Build();
  t.s().core.CurrentRecordNo = 0;
  WriteCurrentRecord(t.s());
  EXPECT_EQ(t.Read("maindata.dat").size(), 0u);
}

TEST(StudentRecordValues, NewRecordCarriesTheFixedStartValues) {
  const StudentRecord r = NewStudentRecord();
  EXPECT_EQ(r.RestartSince(), "--");
  EXPECT_EQ(r.OwedStages(), 0);
  EXPECT_EQ(r.ConsequenceByte(), 0);
  EXPECT_EQ(r.SpareCode(), "AA");
  EXPECT_EQ(r.LevelMarks(), "..4");
  EXPECT_EQ(r.FlagRegister(), "??????");
  EXPECT_EQ(r.EthnicCode(), "??");
  EXPECT_EQ(r.History(), std::string(176, '/'));
}

TEST(StudentRecordValues, MarkersAndSlots) {
  StudentRecord r = test::RecordBuilder().Name("zzz zzz").History({"Do1A1XAC", "Co11..AB"}).Build();
  EXPECT_TRUE(r.IsEndMarker());
  EXPECT_FALSE(test::RecordBuilder().Name("zzz zzza").Build().IsEndMarker());
  EXPECT_TRUE(test::RecordBuilder().Name("Zyyy placeholder").Build().IsPlaceholder());
  EXPECT_EQ(r.HistorySlot(2).Text(), "Co11..AB");
  // Slots are numbered from 1; two entries were given, so the third is the first free one.
  EXPECT_TRUE(r.HistorySlot(3).IsFree());
  EXPECT_TRUE(r.HistoryHasRoom());
}

TEST(StudentRecordValues, HistoryIsFullWhenTheOldestSlotIsTaken) {
  // A "/" inside an entry is no free slot: adding would push an entry out.
  std::vector<std::string> entries = test::NumberedEntries(22);
  entries[3] = "Do1/1XAD";
  const StudentRecord r = test::RecordBuilder().History(entries).Build();
  EXPECT_FALSE(r.HistoryHasRoom());
}

TEST(HistoryEntryFaces, KindsReadTheirCharacters) {
  // The eight characters split as D, k7, B, 3X and BO: kind, staff key, code, details and day
  // code.
  const HistoryEntry d("Dk7B3XBO");
  EXPECT_EQ(d.Kind(), 'D');
  EXPECT_EQ(d.StaffKey(), "k7");
  EXPECT_EQ(d.Code(), 'B');
  EXPECT_EQ(d.Details(), "3X");
  EXPECT_EQ(d.DayCode(), "BO");
  EXPECT_FALSE(d.IsExtensionLink());

  EXPECT_EQ(HistoryEntry::Make('M', "o1", 'C', " .", "AB").Text(), "Mo1C .AB");
  // Short parts are padded with a blank, so those after them keep their places.
  EXPECT_EQ(HistoryEntry::Make('M', "x", 'C', " .", "A").Text(), "Mx C .A ");
  EXPECT_TRUE(HistoryEntry::FreshStart("CD").IsFreshStart());
  EXPECT_EQ(HistoryEntry::FreshStart("CD").DayCode(), "CD");
  const HistoryEntry force = HistoryEntry::ForceLevel('2', "CE");
  EXPECT_EQ(force.Text(), "FORCE2CE");
  EXPECT_TRUE(force.IsForceLevel());
  EXPECT_EQ(force.ForcedLevel(), '2');

  EXPECT_EQ(HistoryEntry::Link(57).Text(), "EXTE0057");
  EXPECT_EQ(HistoryEntry::Link(57).LinkNumber(), 57u);
  EXPECT_EQ(HistoryEntry::Link(9999).LinkNumber(), 9999u);
  // The link has room for four digits, so 9999 is the highest number that can be read back.
  EXPECT_EQ(HistoryEntry::Link(10000).LinkNumber(), std::nullopt);
  EXPECT_EQ(HistoryEntry("EXTE00x1").LinkNumber(), std::nullopt);
  EXPECT_EQ(HistoryEntry("EXTE 571").LinkNumber(), std::nullopt);
}

TEST(ExtensionRecordFaces, LayoutOfARecordAndTheHeader) {
  const std::string slots = test::RecordBuilder().History(test::NumberedEntries(14)).Build().History().substr(0, 112);
  const ExtensionRecord e = ExtensionRecord::Make(slots, "Abcdefghijklmnopq Rst");
  ASSERT_EQ(e.Bytes().size(), 128u);
  EXPECT_EQ(e.Bytes().substr(0, 112), slots);
  // After 112 bytes of slots come a slash, 13 characters of the name and a line end, 16 bytes that
  // make up the 128.
  EXPECT_EQ(e.Bytes().substr(112), "/Abcdefghijklm\r\n");
  EXPECT_EQ(e.NameCopy(), "Abcdefghijklm");
  EXPECT_EQ(e.Slot(14).Text(), slots.substr(104));
  EXPECT_EQ(ExtensionHeaderBytes(57), " 57" + std::string(125, ' '));
}

}  // namespace
}  // namespace kvt
