// The member list written as a CSV file and as web lists, handed to the web
// engine, printed with its pages, and handed to the slip maker.

#include "groups/export/ListRequest.h"

#include <gtest/gtest.h>

#include "groups/export/ListPrint.h"
#include "groups/export/SlipMakerExport.h"
#include "platform/print/PageDump.h"
#include "tests/support/TestState.h"
#include "tests/support/FormulaCells.h"

namespace kvt::test {
namespace {

// Runs the member list's ways out from end to end on a TestState: a CSV file or web lists through
// ExportMemberList, pages through PrintMemberList, and the slip maker's files through
// ExportToSlipMaker. The fixture swaps the web engine's ports for recorders, so a test can compare
// the files written with the pages rendered and the publishes counted. Answers to message boxes
// are queued before the call that asks for them, and a PendingAnswers of zero shows that they were
// used up. Member gives each row a status with a comma in it, so its CSV field has to be quoted.
MemberRow Member(const std::string& name, const std::string& id, const std::string& roll) {
  MemberRow row;
  row[1] = name;
  row[2] = "555-0100";
  row[3] = id;
  row[5] = roll;
  row[10] = "owes 2, 3";
  return row;
}

// Holds a list of four members under three roll codes, the two smit rows next to each other, so a
// split yields three class lists. Tests trim or replace the rows before they export.
class ListRequestTest : public ::testing::Test {
 protected:
  ListRequestTest() {
    t.s().fs.MkDir("c:\\web");
    t.s().core.sharing.WebPath = "c:\\web\\";
    t.s().core.sharing.WebEngineOn = true;
    t.s().core.dt = "09-15-21";
    // Keeps the file name it is handed and returns true, so the export goes on as after a rendered
    // page.
    t.s().ports.sharing.renderFlagPage = [this](ProgramState&, const std::string& file) {
      rendered.push_back(file);
      return true;
    };
    t.s().ports.sharing.publishWeb = [this](ProgramState&) { ++published; };
    list.caption = "All Roll Groups";
    list.kind = GroupKind::AllRolls;
    // Asks for one list per teacher. The web and print tests split by it, while the CSV file still
    // takes all the members together.
    list.separateLists = true;
    // Roll, column 5, is not chosen here, yet the expected lines carry it: exporting this list
    // adds it between phone and status.
    list.chosen[2] = list.chosen[10] = true;
    list.rows = {Member("Adams, Amy", "1001", "smit"), Member("Baker, Bob", "1002", "smit"),
                 Member("Cole, Cy", "1003", "jone"), Member("Dunn, Di", "1004", "kane")};
  }

  TestState t;
  ListToExport list;
  std::vector<std::string> rendered;
  int published = 0;
};

// The headings question comes before the write, and the notice with the file's place after it.
// With headings, an empty line separates them from the first member. Publishing is called once
// although the file lies outside the web folder.
TEST_F(ListRequestTest, CsvFileWithHeadingsHoldsEveryMemberWithTheRollColumn) {
  t.host().AnswerMessage(ui::MsgResult::Yes, "Include column headings?");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your file has been stored at:");
  EXPECT_EQ(ExportMemberList(t.s(), list, "c:\\kvt\\out.csv"), ExportEnd::Written);
  EXPECT_EQ(t.Read("c:\\kvt\\out.csv"),
            "Last Name,First Name,Phone,Roll,Status\r\n"
            "\r\n"
            "Adams, Amy,555-0100,smit,\"owes 2, 3\"\r\n"
            "Baker, Bob,555-0100,smit,\"owes 2, 3\"\r\n"
            "Cole, Cy,555-0100,jone,\"owes 2, 3\"\r\n"
            "Dunn, Di,555-0100,kane,\"owes 2, 3\"\r\n");
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(published, 1);
}

TEST_F(ListRequestTest, NoHeadingsStartsWithTheFirstMemberAndCancelWritesNothing) {
  t.host().AnswerMessage(ui::MsgResult::No, "Include column headings?");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your file has been stored at:");
  ExportMemberList(t.s(), list, "c:\\kvt\\out.csv");
  // The 43 characters are the first record's 36, the 2 of its line break and the 5 of "Baker",
  // which shows that no empty line comes first or between members when headings are declined.
  EXPECT_EQ(t.Read("c:\\kvt\\out.csv").substr(0, 43), "Adams, Amy,555-0100,smit,\"owes 2, 3\"\r\nBaker");
  t.host().AnswerMessage(ui::MsgResult::Cancel, "Include column headings?");
  EXPECT_EQ(ExportMemberList(t.s(), list, "c:\\kvt\\other.csv"), ExportEnd::Cancelled);
  EXPECT_FALSE(t.Exists("c:\\kvt\\other.csv"));
  // The count is still the one from the first export: a cancelled export neither writes nor
  // publishes.
  EXPECT_EQ(published, 1);
}

// A web list asks no headings question and writes the headings regardless. The path given lends
// its folder and expiry letters to the class lists, and no file is left under its own name.
TEST_F(ListRequestTest, WebListOfAllRollsSplitsIntoOneClassListATeacher) {
  // Two pages of the same teacher under other expiry letters, AB and XX. Both must be gone
  // afterwards, or the teacher would have old pages beside the new list.
  t.Write("c:\\web\\flag.ABsmit's class list.htm", "old page");
  t.Write("c:\\web\\flag.XXsmit's class list.htm", "older page");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your list will be posted by the Web Page Engine");
  EXPECT_EQ(ExportMemberList(t.s(), list, "c:\\web\\flag.BMAllRollGroups.txt"), ExportEnd::Written);
  EXPECT_FALSE(t.Exists("c:\\web\\flag.BMAllRollGroups.txt"));
  EXPECT_EQ(t.Lines("c:\\web\\flag.BMsmit's class list.txt"),
            (std::vector<std::string>{"Last Name,First Name,Phone,Roll,Status", "", "Adams, Amy,555-0100,smit,\"owes 2, 3\"",
                                      "Baker, Bob,555-0100,smit,\"owes 2, 3\""}));
  EXPECT_EQ(t.Read("c:\\web\\flag.BMjone's class list.txt"),
            "Last Name,First Name,Phone,Roll,Status\r\n\r\nCole, Cy,555-0100,jone,\"owes 2, 3\"\r\n");
  EXPECT_EQ(t.Lines("c:\\web\\flag.BMkane's class list.txt").at(0), "Last Name,First Name,Phone,Roll,Status");
  EXPECT_FALSE(t.Exists("c:\\web\\flag.ABsmit's class list.htm"));
  EXPECT_FALSE(t.Exists("c:\\web\\flag.XXsmit's class list.htm"));
  // The engine gets bare file names without the folder, and in alphabetical order, not in the
  // list's order of smit, jone, kane.
  EXPECT_EQ(rendered, (std::vector<std::string>{"flag.BMjone's class list.txt", "flag.BMkane's class list.txt",
                                                "flag.BMsmit's class list.txt"}));
}

TEST_F(ListRequestTest, ATeacherCodeThatCannotNameAFileIsToldAndSkipped) {
  // Row 2 is Cole's, the one jone member, so exactly one class list fails to get a name while smit
  // and kane are still written.
  list.rows[2][kRollColumn] = "..\\..";
  t.host().AnswerMessage(ui::MsgResult::OK, "was not written");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your list will be posted");
  ExportMemberList(t.s(), list, "c:\\web\\flag.XXAll.txt");
  EXPECT_EQ(t.s().fs.List("c:\\web\\*.txt"),
            (std::vector<std::string>{"flag.XXkane's class list.txt", "flag.XXsmit's class list.txt"}));
  // Together with the listing above, this shows that the code's dots did not lead a file out of
  // the web folder into the program's own.
  EXPECT_EQ(t.s().fs.List("c:\\kvt\\*.txt").size(), 0u);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(ListRequestTest, OneTeachersListKeepsTheDialogsName) {
  // The first two rows are both smit. With a single code there is nothing to split, so the
  // dialog's name stays even though separateLists is set.
  list.rows.resize(2);
  t.host().AnswerMessage(ui::MsgResult::OK, "Your list will be posted");
  ExportMemberList(t.s(), list, "c:\\web\\flag.XXAllRollGroups.txt");
  EXPECT_TRUE(t.Exists("c:\\web\\flag.XXAllRollGroups.txt"));
  EXPECT_FALSE(t.Exists("c:\\web\\flag.XXsmit's class list.txt"));
}

// The CSV file guards what a spreadsheet would run unless the installation
// says 0; the web list, the web engine's input, keeps every value as typed.
TEST_F(ListRequestTest, EveryCellASpreadsheetWouldRunIsGuardedUnlessTheInstallationSaysNot) {
  // One row keeps the records easy to find: the CSV file then holds one record and the web list
  // three.
  list.rows.resize(1);
  for (const FormulaSetting& setting : kFormulaSettings) {
    t.s().install.csvFormulaSafe = CsvFormulaSafeOf(setting);
    for (const FormulaCell& cell : FormulaCells()) {
      const std::string at = std::string(cell.what) + " with \"" + setting.ini + "\"";
      // The same cell goes into both halves of the name, so the guard is tried in each. The first
      // name keeps the blank after the comma, which is why " " stands before the guarded text in
      // the expected record.
      list.rows[0][1] = cell.typed + ", " + cell.typed;
      list.rows[0][2] = list.rows[0][10] = cell.typed;
      t.host().AnswerMessage(ui::MsgResult::No, "Include column headings?");
      t.host().AnswerMessage(ui::MsgResult::OK, "Your file has been stored at:");
      // An assertion that stops the test is needed here, since after a failed export the file
      // would still hold the previous round's record and the comparison would mislead.
      ASSERT_EQ(ExportMemberList(t.s(), list, "c:\\kvt\\out.csv"), ExportEnd::Written) << at;
      // The form this cell should have in the CSV file under the current setting. The web list
      // below is compared with the typed text, whatever the setting.
      const std::string& want = WrittenCell(cell, setting);
      EXPECT_EQ(CsvRecordsOf(t.Read("c:\\kvt\\out.csv")),
                (std::vector<std::vector<std::string>>{{want, " " + want, want, "smit", want}}))
          << at;
      t.host().AnswerMessage(ui::MsgResult::OK, "Your list will be posted");
      ASSERT_EQ(ExportMemberList(t.s(), list, "c:\\web\\flag.XXAll.txt"), ExportEnd::Written) << at;
      // Record 0 is the headings and record 1 the empty line, so the member is record 2.
      EXPECT_EQ(CsvRecordsOf(t.Read("c:\\web\\flag.XXAll.txt")).at(2),
                (std::vector<std::string>{cell.typed, " " + cell.typed, cell.typed, "smit", cell.typed}))
          << at;
    }
  }
}

// A reader nobody here wrote reads the file as the program's own reader
// does: every record whole, the empty line under the headings (which
// Python gives as a row of no fields).
TEST_F(ListRequestTest, PythonsStrictCsvReaderReadsTheFileAsWritten) {
  // Each row strains the quoting differently: quotes in a first name, a formula with quotes in a
  // last name, and a second comma that has to stay within the first name. The padded ID does not
  // show, because its column isn't chosen.
  list.rows = {Member("O'Hara, \"Sonny\" Mary", "1001      ", "smit"), Member("=HYPERLINK(\"x\")Bob, Amy", "1002", "smit"),
               Member("Cole, Cy, Jr", "1003", "jone")};
  // A line break inside a field must not end the record, so a reader that splits by lines would
  // count one too many.
  list.rows[2][2] = "555\r\n0101";
  t.host().AnswerMessage(ui::MsgResult::Yes, "Include column headings?");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your file has been stored at:");
  ASSERT_EQ(ExportMemberList(t.s(), list, "c:\\kvt\\out.csv"), ExportEnd::Written);
  std::vector<std::vector<std::string>> want = {
      {"Last Name", "First Name", "Phone", "Roll", "Status"},
      {""},
      {"O'Hara", " \"Sonny\" Mary", "555-0100", "smit", "owes 2, 3"},
      {"'=HYPERLINK(\"x\")Bob", " Amy", "555-0100", "smit", "owes 2, 3"},
      {"Cole", " Cy, Jr", "555\r\n0101", "jone", "owes 2, 3"}};
  EXPECT_EQ(CsvRecordsOf(t.Read("c:\\kvt\\out.csv")), want);
  // Python runs outside the TestState, so it needs the real path behind the c: name.
  const auto python = StrictPythonRows(t.s().fs.Resolve("c:\\kvt\\out.csv"));
  // The skip comes after the program's own reader has been checked, so a machine without Python
  // still tests that much.
  if (!python) GTEST_SKIP() << "no python3";
  // The program's reader gives the empty line as one empty field, Python as none, so the expected
  // row is emptied before the second comparison.
  want[1].clear();
  EXPECT_EQ(*python, want);
}

// The folder does not exist, so the write fails after the headings question has been answered. The
// user gets the error text, the caller gets Failed, and the publish port is not called.
TEST_F(ListRequestTest, AFailedWriteIsToldAndNothingIsPublished) {
  t.host().AnswerMessage(ui::MsgResult::Yes, "Include column headings?");
  t.host().AnswerMessage(ui::MsgResult::OK, "Please correct and try again or try another location/disk.");
  EXPECT_EQ(ExportMemberList(t.s(), list, "c:\\no such folder\\out.csv"), ExportEnd::Failed);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(published, 0);
}

// Adds what printing needs to the export fixture: an attached screen and a way to turn printed
// pages into text that can be searched.
class ListPrintTest : public ListRequestTest {
 protected:
  ListPrintTest() { t.AttachScreen(); }
  // Documents count from 0 in the order they were printed and pile up over a test, so a second
  // print is document 1. An index past the last one throws instead of reading on.
  std::vector<std::string> Dumps(std::size_t document) {
    std::vector<std::string> dumps;
    for (const auto& page : t.host().PrintedDocuments().at(document).pages) dumps.push_back(DumpPage(page.drawing));
    return dumps;
  }
  // Counts from 1, so the last name carries n. The members share one roll and have no ID.
  std::vector<MemberRow> Many(std::size_t n) {
    std::vector<MemberRow> rows;
    for (std::size_t k = 1; k <= n; ++k) rows.push_back(Member("Pupil" + std::to_string(k) + ", Ann", "", "smit"));
    return rows;
  }
};

TEST_F(ListPrintTest, OnePageHasNoPageNumberAndThreePagesAreNumbered) {
  // With separate lists off, all the members go into a single document.
  list.separateLists = false;
  list.caption = "F-Female Students";
  list.rows = Many(3);
  PrintMemberList(t.s(), list, "Group rating: 08.00");
  ASSERT_EQ(t.host().PrintedDocuments().size(), 1u);
  const std::vector<std::string> one = Dumps(0);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].find("page  "), std::string::npos) << one[0];
  EXPECT_NE(one[0].find("|F-Female Students|"), std::string::npos) << one[0];
  EXPECT_NE(one[0].find("|Group rating: 08.00|"), std::string::npos) << one[0];

  list.rows = Many(130);
  PrintMemberList(t.s(), list, "");
  const std::vector<std::string> three = Dumps(1);
  ASSERT_EQ(three.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NE(three[k].find("page  " + std::to_string(k + 1)), std::string::npos) << k << three[k];
  // Row numbers run on from page to page, so the last page ends with 130.
  EXPECT_NE(three[2].find("|130.|"), std::string::npos);
}

TEST_F(ListPrintTest, SeparateListsAreDocumentsOfTheirOwnNumberedFromOne) {
  PrintMemberList(t.s(), list, "");
  ASSERT_EQ(t.host().PrintedDocuments().size(), 3u);
  // Documents follow the order of the codes in the list, smit, jone, kane, so index 2 is kane. Its
  // one member is numbered 1 again and there is no 2.
  const std::string smit = Dumps(0).at(0), kane = Dumps(2).at(0);
  EXPECT_NE(smit.find("|Roll list for: smit|"), std::string::npos) << smit;
  EXPECT_NE(smit.find("|2.|"), std::string::npos) << smit;
  EXPECT_NE(kane.find("|Roll list for: kane|"), std::string::npos) << kane;
  EXPECT_NE(kane.find("|1.|"), std::string::npos) << kane;
  EXPECT_EQ(kane.find("|2.|"), std::string::npos) << kane;
}

// Places are looked up by column number. Phone starts at 3100, column 4 at 4450, which is 1350
// further, and column 10 at 5200, another 750.
TEST(ListPrint, ColumnPlacesAndCutNames) {
  ChosenColumns chosen{};
  chosen[2] = chosen[4] = chosen[10] = true;
  const auto places = PrintedColumnPlaces(chosen);
  EXPECT_EQ(places[2], 3100);
  EXPECT_EQ(places[4], 4450);
  EXPECT_EQ(places[10], 5200);
  // Makes each character 100 wide so the cut can be worked out by hand. "Short, Sue" measures 1000
  // and fits into 1800. "Wolfeschlegel, Hubert" measures 2100 and keeps 17 characters, 1700; an
  // eighteenth would reach 1800. The dots come on top of that, so the limit holds for the kept
  // text and not for the whole result.
  const auto width = [](const std::string& text) { return 100.0 * static_cast<double>(text.size()); };
  EXPECT_EQ(CutToWidth("Short, Sue", 1800, width), "Short, Sue");
  EXPECT_EQ(CutToWidth("Wolfeschlegel, Hubert", 1800, width), "Wolfeschlegel, Hu...");
}

class SlipMakerTest : public ListRequestTest {};

TEST_F(SlipMakerTest, MembersWithoutAnIdArePassedOverAndCounted) {
  // The row without a name ends the list. Baker before it is counted as lacking an ID, but the
  // empty row isn't, and Dunn after it is not exported although the ID is there.
  list.rows = {Member("Adams, Amy", "1001      ", "smit"), Member("Baker, Bob", "", "smit"),
               Member("Cole, Cy", "1003      ", "jone"), Member("", "", ""), Member("Dunn, Di", "1004", "kane")};
  t.host().AnswerMessage(ui::MsgResult::OK, "1 member has no ID");
  const SlipMakerExport done = ExportToSlipMaker(t.s(), "F-Female Students", list.rows);
  EXPECT_EQ(done.end, SlipMakerEnd::Exported);
  EXPECT_EQ(done.withoutId, 1u);
  EXPECT_EQ(t.Lines(kSlipMakerList), (std::vector<std::string>{"1001      ", "1003      "}));
  // The title line joins the group's name and the program's date, 09-15-21 turned into 9/15/2021.
  EXPECT_EQ(t.Lines(kSlipMakerTitle), std::vector<std::string>{"F-Female Students 9/15/2021"});
}

// The first export finds no file and asks nothing. Yes keeps the earlier IDs and replaces the
// title with a general one, while No drops both the IDs and that title.
TEST_F(SlipMakerTest, ASecondExportAppendsOrStartsAfresh) {
  list.rows.resize(1);
  ExportToSlipMaker(t.s(), "First", list.rows);
  t.host().AnswerMessage(ui::MsgResult::Yes, "An export file already exists. Would you like to add to it?");
  ExportToSlipMaker(t.s(), "Second", {Member("Cole, Cy", "1003", "jone")});
  EXPECT_EQ(t.Lines(kSlipMakerList), (std::vector<std::string>{"1001", "1003"}));
  EXPECT_EQ(t.Lines(kSlipMakerTitle).at(0), "Multiple appended groups 9/15/2021");
  t.host().AnswerMessage(ui::MsgResult::No, "An export file already exists.");
  ExportToSlipMaker(t.s(), "Third", {Member("Dunn, Di", "1004", "kane")});
  EXPECT_EQ(t.Lines(kSlipMakerList), std::vector<std::string>{"1004"});
  EXPECT_EQ(t.Lines(kSlipMakerTitle).at(0), "Third 9/15/2021");
}

// When no member has an ID, the user is told and the list file is not even created, so a later
// export won't ask about adding to it.
TEST_F(SlipMakerTest, NoMemberWithAnIdExportsNothing) {
  t.host().AnswerMessage(ui::MsgResult::OK, "There are no members in this list to export");
  EXPECT_EQ(ExportToSlipMaker(t.s(), "x", {Member("Adams, Amy", "", "smit")}).end, SlipMakerEnd::NothingToExport);
  EXPECT_FALSE(t.Exists(kSlipMakerList));
}

}  // namespace
}  // namespace kvt::test
