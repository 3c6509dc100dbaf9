// The phone-dialer export: one line a profile, CSV quoting where the
// profile is CSV, the FixedColumns ID match, the hard copy's columns,
// students not found passed over, a name without a blank written and said,
// the presets, the list's editing helpers and LastList.txt read back; no
// profile writes a cell a spreadsheet would run.

#include "groups/export/DialerExport.h"

#include <gtest/gtest.h>

#include "core/records/StudentFile.h"
#include "tests/groups/GroupsFixture.h"
#include "tests/support/FormulaCells.h"

namespace kvt::test {
namespace {

// Checks the small text helpers of the dialer export first, then writes whole export files and
// reads them back. The file tests share a fixture of three students: one with leading zeros in the
// ID, one with a comma in the name, one with a single word for a name. A list line is a name
// column followed by an ID; the export finds the student by that ID and takes the rest from the
// record. The last test puts formula-like text through each profile under two installation
// settings.
TEST(DialerLines, TheFixedColumnsIdMatch) {
  const struct {
    const char* list;
    const char* record;
    bool match;
  } cases[] = {
      {"00123", "123       ", true}, {"123", "00123", true},  {"KVT12", "KVT12     ", true},
      {"KVT12", "KVT13", false},     {"KVT12", "kvt12", false}, {"0", "000", true},
      {"12A", "12", false},          {"", "", false},           {"007", "7 ", true},
      {"#123", "123", false},        {"=1", "1", false},
  };
  // IDs made of digits are compared as numbers, without leading zeros or padding, so "007" finds
  // "7 ". Others must agree to the letter: "#123" is not 123, and KVT12 is not kvt12. Two empty
  // IDs do not match.
  for (const auto& c : cases) EXPECT_EQ(FixedColumnsIdsMatch(c.list, c.record), c.match) << c.list << "/" << c.record;
}

TEST(DialerLines, HardCopyColumns) {
  // The length is a quarter of the count, rounded up: 9 names give 3 to a column and so fill three
  // columns, not four.
  EXPECT_EQ(HardCopyColumnLength(8), 2);  // four columns of two
  EXPECT_EQ(HardCopyColumnLength(9), 3);  // three columns of three
  EXPECT_EQ(HardCopyColumnLength(1), 1);
  EXPECT_EQ(HardCopyColumnLength(0), 0);
}

TEST(DialerLines, PhoneListLinesAndFields) {
  EXPECT_EQ(PhoneListLine("Adams, Amy", "1001"), "Adams, Amy              1001");
  // The name column is 24 wide. A longer name is cut there, comma and first name included, so the
  // ID still starts at position 24.
  EXPECT_EQ(PhoneListLine("Wolfeschlegelsteinhausen, Hubert", "9"), "Wolfeschlegelsteinhausen9");
  // The ID is whatever follows the name column, and its trailing blanks are kept.
  EXPECT_EQ(IdPartOf(PhoneListLine("Adams, Amy", "1001      ")), "1001      ");
}

// A row without a name ends the list, so Cole is never reached although his row is complete. The
// ID loses its padding on the way into the line.
TEST(DialerLines, TheListFromTheGridAndItsEditing) {
  const std::vector<DialerGridRow> rows = {{"Adams, Amy", "1001   ", "owes 2"},
                                           {"Baker, Bob", "1002", "clear"},
                                           {"", "1003", "owes 1"},
                                           {"Cole, Cy", "1004", "owes 1"}};
  EXPECT_EQ(PhoneListLines(rows, false),
            (std::vector<std::string>{PhoneListLine("Adams, Amy", "1001"), PhoneListLine("Baker, Bob", "1002")}));
  // With true, rows that do not owe are left out: Baker is clear, so Adams alone remains.
  EXPECT_EQ(PhoneListLines(rows, true), std::vector<std::string>{PhoneListLine("Adams, Amy", "1001")});
  std::vector<std::string> lines = {"baker, Bob 2", "Adams, Zed 9", "adams, Amy 1"};
  // Sorts in place and ignores case: "adams, Amy" comes before "Adams, Zed" by the first name, not
  // by the small letter.
  SortPhoneList(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"adams, Amy 1", "Adams, Zed 9", "baker, Bob 2"}));
  EXPECT_EQ(RemoveCaptionFor(PhoneListLine("Adams, Amy", "1001")), "Remove Amy");
  // Without a second word there is no first name to show, and the caption ends after its blank.
  EXPECT_EQ(RemoveCaptionFor("Prince"), "Remove ");
  const struct {
    const char* typed;
    std::optional<std::string> name;
  } names[] = {{"calls", "calls.txt"}, {"AlertNow.csv", "AlertNow.csv"}, {"   ", std::nullopt}, {"", std::nullopt}};
  // An extension is added only where none was typed, and a name of blanks counts as no name at
  // all.
  for (const auto& n : names) EXPECT_EQ(DialerFileName(n.typed), n.name) << n.typed;
  const struct {
    const char* list;
    const char* record;
    bool match;
  } ids[] = {{"00123", "123", true},   {"00123", "0123", true}, {"00123", "00123   ", true},
             {"123", "00123", false},  {"00120", "12", false},  {"000", "0", true}, {"", "", false}};
  // Looser on one side only: the list's leading zeros may be dropped, the record's may not.
  // "00123" finds "0123", but "123" does not find "00123", which FixedColumnsIdsMatch accepts.
  // Zeros at the end count, so "00120" is not 12.
  for (const auto& c : ids) EXPECT_EQ(ViewRecordIdsMatch(c.list, c.record), c.match) << c.list << "/" << c.record;
}

// A preset needs the setting's flag switched on: SchoolMessenger without it gets none. AlertNow
// also gives way when the last list is taken up again, while SchoolMessenger keeps its preset
// there.
TEST(DialerLines, ThePresetsByProfile) {
  const struct {
    DialerSettings settings;
    bool lastList;
    DialerPresetChoice preset;
  } cases[] = {
      {{DialerProfile::AlertNow, true, {}}, false, {"AlertNow.csv", "Name,Phone,INS1,INS2", std::nullopt}},
      {{DialerProfile::AlertNow, true, {}}, true, {}},
      {{DialerProfile::SchoolMessenger, true, {}}, true, {"SchoolMessengerExport.txt", std::nullopt, true}},
      {{DialerProfile::FixedColumns, true, "\\\\srv\\d.txt"}, false, {"\\\\srv\\d.txt", std::nullopt, true}},
      {{DialerProfile::SchoolMessenger, false, {}}, false, {}},
      {{DialerProfile::Standard, true, {}}, false, {}},
  };
  for (const auto& c : cases) {
    const DialerPresetChoice got = PresetFor(c.settings, c.lastList);
    // An unset field means the preset leaves that choice alone, so the three are compared one by
    // one.
    EXPECT_EQ(got.fileName, c.preset.fileName) << static_cast<int>(c.settings.profile);
    EXPECT_EQ(got.header, c.preset.header) << static_cast<int>(c.settings.profile);
    EXPECT_EQ(got.noHeader, c.preset.noHeader) << static_cast<int>(c.settings.profile);
  }
}

TEST(DialerLines, TheFileAsTheUserIsToldOfIt) {
  // A bare name is shown under PhoneDialer beside the program's folder, in place of kvt21; a full
  // path is shown as it was typed.
  EXPECT_EQ(DialerFileShown("c:\\kvt\\kvt21", "calls.txt"), "c:\\kvt\\PhoneDialer\\calls.txt");
  EXPECT_EQ(DialerFileShown("c:\\kvt\\kvt21", "\\\\srv\\d.txt"), "\\\\srv\\d.txt");
}

// Writes exports into the PhoneDialer folder and reads them back. The lines go in as the window
// would list them.
class DialerExportTest : public GroupsTest {
 protected:
  void SetUp() override {
    GroupsTest::SetUp();
    // The level list writes this date as it stands; the expected lines depend on it.
    s().core.dt = "09-15-21";
    School({{.name = "Adams Amy", .flags = "F?????", .consequence = static_cast<std::uint8_t>(1u << 2)},
            {.name = "Baker, Bob", .flags = "M?????"},
            {.name = "Prince", .flags = "??????"}});
    StudentRecord r(s().core.studentFile.Read(1));
    // Leading zeros in a stored ID make the difference between matching text and matching numbers
    // visible.
    r.SetStudentID("00123");
    s().core.studentFile.Write(1, r.Bytes());
  }
  std::string Line(const std::string& name, const std::string& id) { return PhoneListLine(name, id); }
  // Leaves out the header unless told otherwise, so that a file holds the student lines alone. The
  // file name stays at its default, the one Written reads.
  DialerResult Export(DialerProfile profile, std::vector<std::string> lines, bool noHeader = true) {
    DialerRequest request;
    request.profile = profile;
    request.lines = std::move(lines);
    request.noHeader = noHeader;
    return WriteDialerExport(s(), request);
  }
  std::vector<std::string> Written() { return t.Lines("..\\PhoneDialer\\studentexport.txt"); }
};

TEST_F(DialerExportTest, OneLineAProfile) {
  // AlertNow has to stand before LevelList: its "stage 2" comes from the byte set in SetUp, and
  // LevelList stores a refreshed standing over that byte.
  const struct {
    DialerProfile profile;
    std::string line;
  } cases[] = {
      {DialerProfile::AlertNow, "Amy Adams,555-0100,Amy,stage 2"},
      {DialerProfile::Standard, "00123     "},
      {DialerProfile::IdList, "00123"},
      {DialerProfile::LevelList, "00123     ,09-15-21,1"},
      {DialerProfile::SchoolMessenger, "00123,Adams,Amy,555-0100      "},
      {DialerProfile::FixedColumns,
       "00123       ADAMS                    AMY            5550100        F  9/15/2021"},
  };
  for (const auto& c : cases) {
    // The ID is passed with its padding because the profiles treat it differently: Standard and
    // LevelList keep the blanks, IdList and SchoolMessenger drop them.
    Export(c.profile, {Line("Adams, Amy", "00123     ")});

    // One line after each round also shows that an export replaces the file and does not add to
    // it.
    EXPECT_EQ(Written(), std::vector<std::string>{c.line}) << static_cast<int>(c.profile);
  }
}

// The export reads each student as a value: the record screen keeps the
// student it shows, however many lines the export reads, and the level
// list's standing reaches the file.
TEST_F(DialerExportTest, TheRecordScreensStudentStaysWhileTheExportReadsOthers) {
  ReadCurrentRecord(s(), 2);
  // A copy of the bytes taken beforehand; the record number alone would not show a current record
  // whose contents had changed.
  const std::string shown = s().core.CurrentRecord.Bytes();
  for (const DialerProfile profile : {DialerProfile::AlertNow, DialerProfile::LevelList}) {
    Export(profile, {Line("Adams, Amy", "00123     ")});
    EXPECT_EQ(Written().size(), 1u) << static_cast<int>(profile);
    EXPECT_EQ(s().core.CurrentRecordNo, 2u) << static_cast<int>(profile);
    EXPECT_EQ(s().core.CurrentRecord.Bytes(), shown) << static_cast<int>(profile);
  }
  // SetUp stored 4 in this byte (1 << 2). A 0 on file means the export wrote the record back, not
  // just the line.
  EXPECT_EQ(OnFile(1).ConsequenceByte(), 0) << "the level list's refreshed standing is stored";
}

// A comma or a quote in a record is quoted as CSV, so a strict reader
// finds the profile's fields and the whole name.
TEST_F(DialerExportTest, TheCsvProfilesQuoteAsCsv) {
  StudentRecord r(s().core.studentFile.Read(2));
  // The first word is the last name and the rest the first names, so the quotes land in the first
  // name and the comma in the phone.
  r.SetName("O'Hara \"Sonny\" Mary");
  r.SetPhone("555,0199");
  s().core.studentFile.Write(2, r.Bytes());
  const struct {
    DialerProfile profile;
    std::string line;
  } cases[] = {
      {DialerProfile::AlertNow, "\"\"\"Sonny\"\" Mary O'Hara\",\"555,0199\",\"\"\"Sonny\"\"\",stage 1"},
      {DialerProfile::SchoolMessenger, "S2,O'Hara,\"\"\"Sonny\"\" Mary\",\"555,0199      \""},
      {DialerProfile::LevelList, "S2,09-15-21,1"},
  };
  for (const auto& c : cases) {
    // The list line has no quotes around Sonny, but the file does: the ID finds the student and
    // the name comes from the record.
    Export(c.profile, {Line("O'Hara, Sonny", "S2")});
    EXPECT_EQ(Written(), std::vector<std::string>{c.line}) << static_cast<int>(c.profile);
  }
}

TEST_F(DialerExportTest, FixedColumnsFindsAnIdByNumberAndAOneWordName) {
  Export(DialerProfile::FixedColumns, {Line("Adams, Amy", "123"), Line("Prince", "S3")});
  const std::vector<std::string> lines = Written();
  ASSERT_EQ(lines.size(), 2u);
  // Two columns in one piece: the last name in 25 places and the first name in 15, both in
  // capitals.
  EXPECT_EQ(lines[0].substr(12, 40), "ADAMS                    AMY            ");
  // Position 67 is the sum of the columns before it: 12 for the ID, 25 and 15 for the names, 15
  // for the phone.
  EXPECT_EQ(lines[0].substr(67, 3), "F  ");
  // A one-word name fills the last-name column and leaves the first-name column blank, so the
  // later columns keep their places.
  EXPECT_EQ(lines[1].substr(0, 52), "S3          PRINCE                                  ");
  EXPECT_EQ(lines[1].substr(67, 3), "?  ");
}

TEST_F(DialerExportTest, AStudentNotFoundIsPassedOverNeverGivenAnotherPhone) {
  // The missing student comes first, so the line for Baker also shows that the search went on
  // after a miss.
  const DialerResult done = Export(DialerProfile::AlertNow, {Line("Gone, Gus", "S9"), Line("Baker, Bob", "S2")}, false);
  // With the header on, the default text comes first. The name is quoted because the record holds
  // "Baker, Bob", whose first word keeps its comma.
  EXPECT_EQ(Written(), (std::vector<std::string>{"Referencecode", "\"Bob Baker,\",555-0100,Bob,stage 1"}));
  // The whole list line is returned, not just the ID, so it can be shown to the user as listed.
  EXPECT_EQ(done.notFound, std::vector<std::string>{Line("Gone, Gus", "S9")});
}

// A one-word name is the last name alone; the rest of the list is
// written, and the user is told which name to correct.
TEST_F(DialerExportTest, ANameWithoutABlankIsWrittenAndSaid) {
  const std::vector<std::string> list = {Line("Adams, Amy", "00123"), Line("Prince", "S3"), Line("Baker, Bob", "S2")};
  const std::string said = "Prince's name does not include a space. Please correct and then try again.";
  const struct {
    DialerProfile profile;
    std::vector<std::string> lines;
  } cases[] = {
      {DialerProfile::SchoolMessenger,
       {"00123,Adams,Amy,555-0100      ", "S3,Prince,,555-0100      ", "S2,\"Baker,\",Bob,555-0100      "}},
      {DialerProfile::AlertNow,
       {"Amy Adams,555-0100,Amy,stage 2", "Prince,555-0100,Prince,stage 1", "\"Bob Baker,\",555-0100,Bob,stage 1"}},
  };
  // SchoolMessenger leaves the first name of Prince empty, while AlertNow puts the one word in
  // both name fields.
  for (const auto& c : cases) {
    const DialerResult done = Export(c.profile, list);
    EXPECT_EQ(Written(), c.lines) << static_cast<int>(c.profile);
    EXPECT_EQ(done.noBlank, std::vector<std::string>{said}) << static_cast<int>(c.profile);
    // The saved list starts with 1 for "no header", then the header text, the file name and a
    // divider. The header text is kept even when it is switched off.
    std::vector<std::string> saved = {"1", "Referencecode", "studentexport.txt", "---"};
    saved.insert(saved.end(), list.begin(), list.end());
    EXPECT_EQ(t.Lines(kLastListFile), saved);
    // The name without a blank counts among the printed ones: it is reported, not dropped.
    EXPECT_EQ(done.printed.size(), 3u);
  }
}

TEST_F(DialerExportTest, TheLastListReadsBack) {
  DialerRequest request;
  request.lines = {Line("Adams, Amy", "00123"), Line("Baker, Bob", "S2")};
  request.header = "";
  request.fileName = "calls.txt";
  WriteDialerExport(s(), request);
  // An empty header is written as a line with one blank, not left out, so the first student is
  // still on the second line.
  EXPECT_EQ(t.Lines("..\\PhoneDialer\\calls.txt"), (std::vector<std::string>{" ", "00123", "S2"}));
  const std::optional<SavedDialerList> saved = ReadLastList(s());
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->noHeader);
  // Reads back as the blank that was written, not as the empty text of the request.
  EXPECT_EQ(saved->header, " ");
  EXPECT_EQ(saved->fileName, "calls.txt");
  // The lines must return unchanged, name column and ID, since they are what a repeated export
  // would look students up by.
  EXPECT_EQ(saved->lines, request.lines);
}

// Every profile, with the ID, the name and the phone each a cell a
// spreadsheet would run: the comma profiles read by Python's strict
// reader as by the program's, no cell that runs unless the installation
// says so; the fixed columns read by their widths, each column guarded
// inside its width so the next one starts where it did.
TEST_F(DialerExportTest, NoProfileWritesACellASpreadsheetWouldRun) {
  const DialerProfile profiles[] = {DialerProfile::Standard, DialerProfile::IdList,         DialerProfile::LevelList,
                                    DialerProfile::AlertNow, DialerProfile::SchoolMessenger, DialerProfile::FixedColumns};
  std::vector<FormulaCell> cells = FormulaCells();
  // Both texts are alike: a negative number is a plain value, and the blanks behind it must not
  // turn it into something to guard.
  cells.push_back({"a padded negative number", "-12       ", "-12       "});
  std::vector<std::filesystem::path> files;
  // Grows in step with files and where, so one index k names the same export in all three.
  std::vector<std::vector<std::vector<std::string>>> read;  // by the program's reader, in the files' order
  std::vector<std::string> where;
  std::vector<bool> guarded;
  // No key and "1" guard alike: the default and "0" are tried.
  for (const FormulaSetting& setting : {kFormulaSettings[0], kFormulaSettings[1]}) {
    // The guard is a setting of the installation, not of the request, so it is changed here before
    // the exports of each round.
    s().install.csvFormulaSafe = CsvFormulaSafeOf(setting);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const FormulaCell& cell = cells[c];
      StudentRecord r(s().core.studentFile.Read(1));
      r.SetStudentID(cell.typed);
      // The typed text takes the place of the last name and Amy follows, so that the name has a
      // blank and a first name.
      r.SetName(cell.typed + " Amy");
      r.SetPhone(cell.typed);
      // The record must be on file before the exports run, because they look the student up there
      // and not in this copy.
      s().core.studentFile.Write(1, r.Bytes());
      for (const DialerProfile profile : profiles) {
        const std::string at = std::string(cell.what) + ", profile " + std::to_string(static_cast<int>(profile)) +
                               " with \"" + setting.ini + "\"";
        DialerRequest request;
        request.profile = profile;
        request.lines = {Line(cell.typed + ", Amy", cell.typed)};
        // A header typed as a cell too, where the installation guards.
        request.noHeader = !setting.guarded || profile == DialerProfile::FixedColumns;
        request.header = cell.typed;
        // The number grows only when a file is added to the list for Python. A fixed-column export
        // adds none, so the next export takes over its name, by which time it has been read.
        request.fileName = "f" + std::to_string(files.size()) + ".txt";
        const DialerResult done = WriteDialerExport(s(), request);
        // Stops here when the typed ID does not find its own record, as there would be no student
        // line to look at.
        ASSERT_TRUE(done.notFound.empty()) << at;
        // Read as raw bytes: a cell may hold a line end of its own, and splitting into lines would
        // tear it apart.
        const std::string bytes = t.Read("..\\PhoneDialer\\" + request.fileName);
        if (profile == DialerProfile::FixedColumns) {
          const std::vector<std::string> lines = t.Lines("..\\PhoneDialer\\" + request.fileName);
          ASSERT_EQ(lines.size(), 1u) << at;
          const std::string& line = lines[0];
          // Makes sure that the cuts below, the last of them 67 plus 3, stay within the line.
          ASSERT_GE(line.size(), 70u) << at;
          EXPECT_EQ(line.substr(67, 3), "F  ") << at << ": the columns after the guarded ones stay in place";
          // Start and width of the ID, last name, first name and phone. Each pair begins where the
          // one before it ends, up to 67.
          for (const auto& [from, width] : {std::pair{0, 12}, {12, 25}, {37, 15}, {52, 15}}) {
            const std::string column = line.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(width));
            // A tab or line end inside a column would break up the line, so no character below the
            // blank may be left.
            for (const char ch : column) EXPECT_GE(static_cast<unsigned char>(ch), ' ') << at;
            if (setting.guarded) {
              EXPECT_FALSE(RunsAsFormula(column)) << at << ": " << column;
            }
          }
          std::string id = cell.typed;
          // Works out the expected ID in the export's order: control characters become blanks
          // first, and only then is the result tested for the guarding apostrophe.
          for (char& ch : id)
            if (ch == '\t' || ch == '\r') ch = ' ';
          if (setting.guarded && RunsAsFormula(id)) id = "'" + id;
          EXPECT_EQ(RTrim(line.substr(0, 12)), RTrim(id)) << at;
          // A fixed-column file is no CSV, so it skips the record checks and the Python list.
          continue;
        }
        const auto records = CsvRecordsOf(bytes);
        ASSERT_EQ(records.size(), request.noHeader ? 1u : 2u) << at;
        if (!request.noHeader) {
          EXPECT_EQ(records[0], std::vector<std::string>{WrittenCell(cell, setting)}) << at;
        }
        // The last record is the student's, with or without a header before it.
        const std::vector<std::string>& row = records.back();
        // These profiles begin with the ID. AlertNow writes none; it starts with the name, and its
        // phone is the second field.
        if (profile != DialerProfile::AlertNow) {
          EXPECT_EQ(RTrim(row.at(0)), RTrim(WrittenCell(cell, setting))) << at;
        }
        if (profile == DialerProfile::AlertNow) {
          EXPECT_EQ(row.at(1), RTrim(WrittenCell(cell, setting))) << at;
        }
        if (profile == DialerProfile::SchoolMessenger) {  // the last name: the name up to its first blank
          // Where the cell has no blank, find returns npos and substr keeps the whole text.
          EXPECT_EQ(row.at(1), WrittenCell(cell, setting).substr(0, WrittenCell(cell, setting).find(' '))) << at;
        }
        // Applies only where the guard is on; with it off, a cell that runs is expected.
        if (setting.guarded) ExpectNoCellRuns(records, at);
        files.push_back(t.s().fs.Resolve("..\\PhoneDialer\\" + request.fileName));
        read.push_back(records);
        where.push_back(at);
      }
    }
  }
  // Called once for all the files, after the last of them is written.
  const auto python = StrictPythonRowsOf(files);
  // By now the checks in the loop have run; skipping gives up only the second opinion of Python's
  // reader.
  if (!python) GTEST_SKIP() << "no python3: the files were read by the program's reader only";
  for (std::size_t k = 0; k < files.size(); ++k) EXPECT_EQ((*python)[k].rows, read[k]) << where[k];
}

}  // namespace
}  // namespace kvt::test
