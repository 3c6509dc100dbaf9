// The member list's CSV and web-list lines, the names the export dialog
// makes, and the web-folder names of a list and of a class list.

#include "groups/export/ListExport.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Checks the text side of the list export without files or program state: rows and chosen columns
// go in, and CSV lines, file names and runs of rows come out. Most tests walk a table of cases and
// print the case's label or input on failure. Row puts a 4 in cell 9, which PhoneIdStatus does not
// choose, so a 4 between ID and status would show an unchosen column slipping into the line.
MemberRow Row(const std::string& name, const std::string& phone, const std::string& id, const std::string& status) {
  MemberRow row;
  row[1] = name;
  row[2] = phone;
  row[3] = id;
  row[9] = "4";
  row[10] = status;
  return row;
}

// The empty braces start the columns as not chosen, so just the three set here can appear beside
// the name.
ChosenColumns PhoneIdStatus() {
  ChosenColumns chosen{};
  chosen[2] = chosen[3] = chosen[10] = true;
  return chosen;
}

TEST(ListExport, HeadingLineNamesTheChosenColumnsInGridOrder) {
  EXPECT_EQ(ListHeadingLine({}, PhoneIdStatus()), "Last Name,First Name,Phone,Stu. ID,Status");
  ChosenColumns all{};
  // The loop begins at 2 because the name in column 1 needs no choosing: its two headings stand
  // first even when nothing is chosen, as the last check shows.
  for (std::size_t col = 2; col < kMemberColumns; ++col) all[col] = true;
  // Labels given here replace the headings of columns 2, 4 and 7; with {} the phone heading falls
  // back to "Phone".
  EXPECT_EQ(ListHeadingLine({.phone = "Cell", .level = "Tier", .grade = "Year"}, all),
            "Last Name,First Name,Cell,Stu. ID,Tier,Roll,Advisor,Year,Day Back,Total DM,Status");
  EXPECT_EQ(ListHeadingLine({}, ChosenColumns{}), "Last Name,First Name");
}

// A member's line is the grid's row: the name as shown fills the two name
// fields (the first name keeps its leading blank), each cell keeps its padding.
TEST(ListExport, MemberLinesAreTheGridsCellsAsShown) {
  // The name is split at its first comma and a field is quoted only when its own text needs it.
  // "Baker, Bob, Jr" gives Baker unquoted and " Bob, Jr" quoted with its blank inside. "Prince"
  // has no comma, so its first name is empty and the line still has five fields. Guarded puts an
  // apostrophe before the first character that isn't blank, so "  +1" becomes "  '+1", while the
  // plain number -4 stays.
  const struct {
    const char* what;
    MemberRow row;
    CsvFormulas formulas;
    std::string line;
  } cases[] = {
      {"the grid's padding and the blank after the comma stay", Row("Adams, Amy", "555-0100  ", "1001      ", "owes 2 "),
       CsvFormulas::AsTyped, "Adams, Amy,555-0100  ,1001      ,owes 2 "},
      {"a comma in the status", Row("Adams, Amy", "555-0100", "1001", "owes 2, 3"), CsvFormulas::AsTyped,
       "Adams, Amy,555-0100,1001,\"owes 2, 3\""},
      {"a quote in the last name", Row("O\"Neil, Pat", "", "1002", ""), CsvFormulas::AsTyped,
       "\"O\"\"Neil\", Pat,,1002,"},
      {"a quoted nickname keeps its first name and its blank", Row("O'Hara, \"Sonny\" Mary", "", "1007", ""),
       CsvFormulas::AsTyped, "O'Hara,\" \"\"Sonny\"\" Mary\",,1007,"},
      {"a comma in the first name stays in its field", Row("Baker, Bob, Jr", "", "1003", ""), CsvFormulas::AsTyped,
       "Baker,\" Bob, Jr\",,1003,"},
      {"a line break", Row("Cole, Cy", "555\r\n0101", "1004", ""), CsvFormulas::AsTyped,
       "Cole, Cy,\"555\r\n0101\",1004,"},
      {"a name without its comma fills both fields", Row("Prince", "", "1005", ""), CsvFormulas::AsTyped,
       "Prince,,,1005,"},
      {"a formula as typed", Row("=cmd, Amy", "+1 555", "1006", "-x"), CsvFormulas::AsTyped,
       "=cmd, Amy,+1 555,1006,-x"},
      {"a formula made safe", Row("=cmd, @Amy", "+1 555", "1006", "-x"), CsvFormulas::Guarded,
       "'=cmd, '@Amy,'+1 555,1006,'-x"},
      {"the guard looks past leading blanks", Row("Eve,   =x", "  +1", "1008", " -y, z"), CsvFormulas::Guarded,
       "Eve,   '=x,  '+1,1008,\" '-y, z\""},
      {"a negative number is no formula", Row("Dunn, Di", "", "-4", ""), CsvFormulas::Guarded, "Dunn, Di,,-4,"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListMemberLine(c.row, PhoneIdStatus(), c.formulas), c.line) << c.what;
}

// Blanks, question marks, asterisks and leading dashes drop out. A "Current status:" heading and a
// one-letter prefix such as "F-" go too, but "Roll Group:" stays, its colon turned into a dash.
TEST(ListExport, ProposedNamesOfTitles) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {
      {"Roll Group: smit", "RollGroup-smit"},
      {"Current status: owes Stage 2", "owesStage2"},
      {"F-Female Students", "FemaleStudents"},
      {"Who? *Now*", "WhoNow"},
      {"- - Dashes first", "Dashesfirst"},
      {"All Roll Groups", "AllRollGroups"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProposedListName(c.title), c.name) << c.title;
}

// A colon is turned into a dash, but a slash, a backslash, two dots in a row or nothing but blanks
// gives no name at all instead of a repaired one.
TEST(ListExport, ListNamesStayOnePathComponent) {
  const struct {
    const char* typed;
    std::optional<std::string> name;
  } cases[] = {
      {"RollGroup-smit", "RollGroup-smit"},
      {"Advisor:jone", "Advisor-jone"},
      {"..\\..\\startup", std::nullopt},
      {"sub/dir", std::nullopt},
      {"back\\slash", std::nullopt},
      {"..", std::nullopt},
      {"a..b", std::nullopt},
      {"  ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ListFileName(c.typed), c.name) << c.typed;
}

TEST(ListExport, WebAndClassListNames) {
  EXPECT_EQ(WebListExpiry(30, 7), "BM");  // day 37
  EXPECT_EQ(WebListExpiry(30, 0), "XX");
  EXPECT_EQ(WebListFile("c:\\web\\", "BM", "AllRollGroups"), "c:\\web\\flag.BMAllRollGroups.txt");
  // The folder, "flag." and the two expiry letters are kept and the rest is replaced by the
  // teacher's code. A code that holds a path gives no name.
  EXPECT_EQ(ClassListFile("c:\\web\\flag.BMAllRollGroups.txt", "smit"), "c:\\web\\flag.BMsmit's class list.txt");
  EXPECT_EQ(ClassListFile("c:\\web\\flag.XXAll.txt", "jone"), "c:\\web\\flag.XXjone's class list.txt");
  EXPECT_EQ(ClassListFile("c:\\web\\flag.XXAll.txt", "..\\x"), std::nullopt);
  EXPECT_EQ(ClassListFile("c:\\web\\flag.XXAll.txt", "a/b"), std::nullopt);
}

TEST(ListExport, RunsOfOneCode) {
  std::vector<MemberRow> rows(5);
  const char* codes[] = {"smit", "smit", "jone", "kane", "kane"};
  for (std::size_t k = 0; k < rows.size(); ++k) rows[k][kRollColumn] = codes[k];
  // A run's end is one past its last row: smit covers rows 0 and 1 with end 2, which is where jone
  // begins.
  const std::vector<CodeRun> runs = RunsByCode(rows, kRollColumn);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].code, "smit");
  EXPECT_EQ(runs[0].end, 2u);
  EXPECT_EQ(runs[1].first, 2u);
  EXPECT_EQ(runs[2].code, "kane");
  EXPECT_EQ(runs[2].end, 5u);
}

}  // namespace
}  // namespace kvt::test
