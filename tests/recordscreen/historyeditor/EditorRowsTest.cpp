// The history editor's rows: every entry of the chain decoded, deleted
// ones included, with times and locations, and the event a row belongs to.

#include <gtest/gtest.h>

#include "platform/fs/TextFile.h"
#include "recordscreen/historyeditor/EditorRows.h"
#include "tests/recordscreen/historyeditor/HistoryEditorFixture.h"

namespace kvt::test {
namespace {

// Checks how stored history entries become the editor's rows, and how a row leads back to its
// event. Some tests hand a single entry to DecodeEditorEntry; the others save a student record
// through RowsOf and read back the rows of its whole chain. Extension records and the
// time-and-location file have to be written before RowsOf runs, because the rows are built from
// what is there at that moment. Vector indexes start at 0, while the row numbers shown and those
// given to EventOfRow start at 1.
class EditorRowsTest : public HistoryEditorFixture {
 protected:
  std::vector<EditorRow> RowsOf(const std::vector<std::string>& history) {
    Load(RecordBuilder().History(history).Build());
    return EditorRowsOf(s(), s().core.CurrentRecord);
  }
};

struct DecodeCase {
  std::string entry;
  // The text expected in each column. For a deleted entry, key is that of the live entry: "XabB1X"
  // must give the key of "DabB1X", since X is the deleted partner of D.
  std::string date, staff, type, cons, code, description, points, key;
};

TEST_F(EditorRowsTest, EachKindDecodesIntoItsColumns) {
  // The same day the helpers get for 1, so entries spelled out by hand and built ones share the
  // date 09-14.
  const std::string d1 = Ago(1);
  // The staff column comes from the two letters after the kind: "ab" is found as "smit", while the
  // unknown "zq" is shown as "!zq!". A small x in place of the capital puts the consequence in
  // brackets, "(1) ". A deleted Bravo keeps its -3 points, but a deleted infraction shows none.
  // Kind Q, which the decoder doesn't know, still gives a row instead of being dropped.
  const std::vector<DecodeCase> cases = {
      {Inf('B', 1), "09-14", "smit", "Infraction", "1", "B", "Late to class", "2", Inf('B', 1)},
      {"DabB1x" + d1, "09-14", "smit", "Infraction", "(1) ", "B", "Late to class", "2", "DabB1x" + d1},
      {Extra('C', 1), "", "", "", " ", "C", "Defiance", "", Extra('C', 1)},
      {Minor('T', 1), "09-14", "smit", "Minor", ".", "T", "Tardy", "1", Minor('T', 1)},
      {Bravo('3', 1), "09-14", "off ", "Bravo", ".", ".", "3 points subracted from total demerits", "-3", Bravo('3', 1)},
      {"Vo1..3" + d1, "09-14", "off ", "DELETED", ".", ".", "DELETED EVENT: 3 points subracted from total demerits",
       "-3", Bravo('3', 1)},
      {"XabB1X" + d1, "09-14", "smit", "DELETED", "1", "B", "DELETED EVENT: Late to class", "", Inf('B', 1)},
      {"xabC ." + d1, "", "", "DELETED", " ", "C", "DELETED EVENT: Defiance", "", Extra('C', 1)},
      {Force('3', 1), "09-14", "****", "Admin. Act.", " ", " ", "Placed on Quorin Level 3", "", "        "},
      {Fresh(1), "09-14", "....", "FRESH-START", " ", " ", "", "", "        "},
      {"DzqB1X" + d1, "09-14", "!zq!", "Infraction", "1", "B", "Late to class", "2", "DzqB1X" + d1},
      {"QabB1X" + d1, "09-14", "smit", "Yet to be", "1", "B", "Unknown entry in student record", "", "QabB1X" + d1},
      {Contact(1), "09-14", "smit", "Contact", ".", "2", "Phone call home", "", Contact(1)},
  };
  for (const DecodeCase& c : cases) {
    // The 7 is an arbitrary row number, which must come back as text in the number column.
    const EditorRow row = DecodeEditorEntry(s(), HistoryEntry(c.entry), 7);
    const auto& k = row.cells;
    EXPECT_EQ(k[kColNumber], "7") << c.entry;
    EXPECT_EQ(k[kColDate], c.date) << c.entry;
    EXPECT_EQ(k[kColStaff], c.staff) << c.entry;
    EXPECT_EQ(k[kColType], c.type) << c.entry;
    EXPECT_EQ(k[kColCons], c.cons) << c.entry;
    EXPECT_EQ(k[kColCode], c.code) << c.entry;
    EXPECT_EQ(k[kColDescription], c.description) << c.entry;
    EXPECT_EQ(k[kColPoints], c.points) << c.entry;
    EXPECT_EQ(k[kColKey], c.key) << c.entry;
  }
}

TEST_F(EditorRowsTest, DirectAssignmentShowsItsConsequenceAndDegree) {
  const EditorRow row = DecodeEditorEntry(s(), HistoryEntry(Direct('2', 1)), 1);
  EXPECT_EQ(row.cells[kColType], "Admin. Assgn.");
  EXPECT_EQ(row.cells[kColCons], ".");
  EXPECT_EQ(row.cells[kColPoints], "5");
  EXPECT_EQ(row.cells[kColKey], "Aoba.2" + Ago(1));
  EXPECT_TRUE(row.cells[kColDescription].ends_with("/QX2")) << row.cells[kColDescription];
  // Points of a direct assignment aren't fixed by its entry: the same degree 2 entry that gave 5
  // above gives 1 once this setting is "k".
  s().core.kvt.SpecialRequest = "k";
  EXPECT_EQ(DecodeEditorEntry(s(), HistoryEntry(Direct('2', 1)), 1).cells[kColPoints], "1");
  EXPECT_EQ(DecodeEditorEntry(s(), HistoryEntry(Direct('3', 1)), 1).cells[kColPoints], "10");
  EXPECT_EQ(DecodeEditorEntry(s(), HistoryEntry(Direct('4', 1)), 1).cells[kColPoints], "15");
}

// The link takes a slot in the record but gives no row, so 16 + 14 makes 30. Numbering runs on
// across it: index 16 is the first older entry and shows 17, and index 29 is the fourteenth, dated
// 20 + 13 = 33 days ago.
TEST_F(EditorRowsTest, SixteenEntriesAndAnExtensionOfFourteenGiveThirtyRows) {
  std::vector<std::string> history, older;
  for (int i = 0; i < 16; ++i) history.push_back(Inf('A', i));
  history.push_back("EXTE0002");
  for (int i = 0; i < 14; ++i) older.push_back(Minor('L', 20 + i));
  WriteExtension(2, older);
  const std::vector<EditorRow> rows = RowsOf(history);
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows[15].cells[kColType], "Infraction");
  EXPECT_EQ(rows[16].cells[kColNumber], "17");
  EXPECT_EQ(rows[16].cells[kColDescription], "Loitering");
  EXPECT_EQ(rows[29].entry.Text(), Minor('L', 33));
}

// With all 22 slots holding ordinary entries, the last must not be taken for a link.
TEST_F(EditorRowsTest, AFullHistoryWithoutLinkAndAnEmptyOne) {
  std::vector<std::string> full;
  for (int i = 0; i < 22; ++i) full.push_back(Inf('A', i));
  EXPECT_EQ(RowsOf(full).size(), 22u);
  EXPECT_TRUE(RowsOf({}).empty());
}

// Record 2 leads to 3 and 3 back to 2. The walk must end on the return to 2, leaving one row each
// for B, C and D.
TEST_F(EditorRowsTest, ALoopingChainShowsWhatWasRead) {
  WriteExtension(2, {Inf('C', 20), "EXTE0003"});
  WriteExtension(3, {Inf('D', 21), "EXTE0002"});
  const std::vector<EditorRow> rows = RowsOf({Inf('B', 1), "EXTE0002"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].entry.Text(), Inf('D', 21));
}

TEST_F(EditorRowsTest, TimesAndLocationsComeFromTheStudentsFileByTheDecodedKey) {
  ShareOnly();
  // The file is named after the student's number, and each line holds key, time and location
  // between tabs. The key of the first line is repeated in the third, and the first must win.
  t.Write("c:\\share\\TnLkvt21\\1001.txt", Inf('B', 1) + "\t10:15 AM\tGym\r\n" + "Aoba.2" + Ago(2) +
                                              "\t1:00 PM\tOffice\r\n" + Inf('B', 1) + "\tlater\tnowhere\r\n");
  const std::vector<EditorRow> rows = RowsOf({Inf('B', 1), Direct('2', 2), Inf('C', 3)});
  EXPECT_EQ(rows[0].cells[kColTime], "10:15 AM");
  EXPECT_EQ(rows[0].cells[kColLocation], "Gym");
  EXPECT_EQ(rows[1].cells[kColTime], "1:00 PM");
  EXPECT_EQ(rows[1].cells[kColLocation], "Office");
  EXPECT_EQ(rows[2].cells[kColTime], "");

  // Without a student number no file can be matched, so the time stays empty although the entry's
  // key is in the file above.
  Load(RecordBuilder().StudentID("").History({Inf('B', 1)}).Build());
  EXPECT_EQ(EditorRowsOf(s(), s().core.CurrentRecord)[0].cells[kColTime], "");
}

TEST_F(EditorRowsTest, AnyRowOfAnEventSelectsTheWholeEvent) {
  // An event is a main entry with the extra codes that follow it, here rows 1 to 3, row 4 alone,
  // and rows 5 to 6.
  const std::vector<EditorRow> rows =
      RowsOf({Inf('B', 1), Extra('C', 1), Extra('D', 1), Minor('T', 2), Inf('A', 3), Extra('E', 3)});
  for (int row : {1, 2, 3}) {
    const EventSpan span = EventOfRow(rows, row);
    EXPECT_EQ(span.mainRow, 1) << row;
    EXPECT_EQ(span.lastRow, 3) << row;
  }
  EXPECT_EQ(EventOfRow(rows, 4).mainRow, 4);
  EXPECT_EQ(EventOfRow(rows, 4).lastRow, 4);
  // The event in the last rows is selected up to the last row.
  EXPECT_EQ(EventOfRow(rows, 6).mainRow, 5);
  EXPECT_EQ(EventOfRow(rows, 6).lastRow, 6);
  // A row past the end belongs to no event, which mainRow 0 reports.
  EXPECT_EQ(EventOfRow(rows, 7).mainRow, 0);
}

TEST(DeletedKindsTest, PairTableGivesEachLetterItsPartner) {
  // Letters at the same position are partners, and case matters: M pairs with x, but m with y.
  const std::string live = "AFDMTmSCBR", deleted = "WwXxYyZzVv";
  for (std::size_t i = 0; i < live.size(); ++i) {
    EXPECT_EQ(PartnerKind(live[i]), deleted[i]);
    EXPECT_EQ(PartnerKind(deleted[i]), live[i]);
    EXPECT_TRUE(IsDeletedKind(deleted[i]));
    EXPECT_FALSE(IsDeletedKind(live[i]));
  }
  // Letters outside the table, such as the E that begins a link, have no partner, so a caller must
  // check before using the result.
  EXPECT_FALSE(PartnerKind('Q').has_value());
  EXPECT_FALSE(PartnerKind('E').has_value());
}

}  // namespace
}  // namespace kvt::test
