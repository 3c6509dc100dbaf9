// The demographic import reads a file of another program the way its
// window does (the file from disk, then the import): every csv-spectrum
// case reads as its JSON says; a quoted line break never starts another
// student; a line that cannot be stored whole is refused, named, and
// leaves the data folder byte for byte; a student the file names but the
// school lacks is passed over without a second box.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "roster/import/ImportData.h"
#include "roster/import/ImportFile.h"
#include "tests/roster/RosterFixture.h"
#include "tests/support/CsvSpectrum.h"
#include "tests/support/FolderTree.h"

namespace kvt::test {
namespace {

using namespace kvt::roster;

// What every data file can hold as it stands: printable ASCII. Anything
// else in the cases (a line break, a character Windows-1252 lacks) must
// keep its line out.
bool Plain(const std::string& value) {
  for (const char c : value)
    if (c < ' ' || c > '~') return false;
  return true;
}

class ImportOutsideFilesTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    std::filesystem::create_directories(t.root() / "import");
  }
  // The window's steps: the file read from disk, the plan as step 3 left it, the import.
  ImportOutcome ImportFileOf(const std::string& name, const std::string& bytes, ImportPlan plan) {
    const std::string path = "c:\\import\\" + name;
    t.Write(path, bytes);
    file_ = ReadImportFile(s().fs, path);
    plan.namesFile = IsNamesFile(path);
    ImportRun run;
    run.plan = plan;
    run.lines = &file_.lines;
    return ImportData(s(), run);
  }
  static ImportPlan PlanOf(const std::string& letters, const std::string& mayChange) {
    ImportPlan plan;
    for (const char c : letters) plan.columns.push_back({c, mayChange.find(c) != std::string::npos});
    return plan;
  }
  // Each record as "name|phone".
  std::vector<std::string> Students() {
    std::vector<std::string> out;
    for (std::uint32_t k = 1; k <= s().core.StudentCount; ++k) out.push_back(OnFile(k).NameTrimmed() + "|" + RTrim(OnFile(k).Phone()));
    return out;
  }
  using RosterTest::Students;
  ImportFile file_;
};

// Each case's first column is the student ID, and each other column in
// turn the phone that may change, the rest ignored; the heading line reads
// as a student no school has. A value a record cannot hold refuses its
// line whole (the ID then changes nobody); an ignored value may hold
// anything.
TEST_F(ImportOutsideFilesTest, EveryCsvSpectrumCaseReadsAsItsJsonSays) {
  const std::optional<std::filesystem::path> folder = CsvSpectrumFolder();
  if (!folder) GTEST_SKIP() << "no shared/testdata/csv-spectrum in a folder above the project";
  const std::vector<SpectrumCase> cases = CsvSpectrumCases(*folder);
  ASSERT_EQ(cases.size(), 12u);
  for (const SpectrumCase& c : cases) {
    // The line each record begins on, counted from the raw records.
    std::vector<std::size_t> lineOf;
    std::size_t line = 1;
    for (const std::string& raw : RawRecords(c.csv)) {
      lineOf.push_back(line);
      line += 1;
      for (std::size_t k = 0; k < raw.size(); ++k)
        if (raw[k] == '\n' || (raw[k] == '\r' && (k + 1 == raw.size() || raw[k + 1] != '\n'))) ++line;
    }
    ASSERT_EQ(lineOf.size(), c.records.size() + 1) << c.name;
    std::vector<StudentRecord> school;
    std::map<std::string, std::uint32_t> recordOf;
    for (const std::vector<std::string>& r : c.records) {
      if (!Plain(r[0]) || r[0].empty()) continue;
      school.push_back(PupilRecord({.name = "Pupil " + std::string(1, static_cast<char>('a' + school.size()))}, r[0]));
      recordOf[r[0]] = static_cast<std::uint32_t>(school.size());
    }
    for (std::size_t phone = 1; phone < c.columns.size(); ++phone) {
      const std::string at = c.name + ", column " + std::to_string(phone + 1) + " the phone";
      Students(school);
      std::string letters(c.columns.size(), 'd');
      letters[0] = 'n';
      ImportPlan plan = PlanOf(letters, "");
      plan.columns[phone] = {'p', true};
      const ImportOutcome out = ImportFileOf(c.name + ".csv", c.csv, plan);

      // Read: every value as the JSON has it, or marked.
      ASSERT_EQ(file_.lines.size(), c.records.size() + 1) << at;
      std::vector<std::string> refused;
      for (std::size_t k = 0; k < c.records.size(); ++k) {
        const ImportLine& read = file_.lines[k + 1];
        const std::vector<std::string>& want = c.records[k];
        EXPECT_EQ(read.number, lineOf[k + 1]) << at;
        ASSERT_EQ(read.end, CsvLineEnd::Read) << at;
        ASSERT_EQ(read.values.size(), want.size()) << at;
        for (std::size_t col = 0; col < want.size(); ++col) {
          if (Plain(want[col])) {
            EXPECT_EQ(read.values[col], Trim(want[col])) << at;
            EXPECT_EQ(read.faults[col], CsvValueFault::None) << at;
          } else {
            EXPECT_NE(read.faults[col], CsvValueFault::None) << at << ": " << want[col];
          }
        }
        if (!Plain(want[0]) || !Plain(want[phone])) refused.push_back(std::to_string(lineOf[k + 1]));
      }
      // Imported: the phone of each record's student, or nothing of a refused line.
      for (const std::vector<std::string>& r : c.records) {
        if (!recordOf.contains(r[0])) continue;
        const std::string stored = RTrim(OnFile(recordOf[r[0]]).Phone());
        const std::string value = Trim(r[phone]);
        EXPECT_EQ(stored, !Plain(r[phone]) || value.empty() ? "555-0100" : RTrim(value.substr(0, 14))) << at;
      }
      std::vector<std::string> named;
      for (const ImportProblem& p : out.problems) named.push_back(std::to_string(p.line));
      EXPECT_EQ(named, refused) << at << "\n" << ImportProblemsText(out);
      EXPECT_EQ(ImportProblemsText(out).empty(), refused.empty()) << at;
    }
  }
}

// Lines that cannot be stored whole, each alone in its file: refused and
// named after the one closing message, the data folder as it was.
TEST_F(ImportOutsideFilesTest, ALineThatCannotBeStoredWholeIsRefusedNamedAndChangesNoFile) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string named;  // the second box's line
    const char* letters = "np";
    const char* file = "pupils.csv";
  };
  const Case cases[] = {
      {"a quoted line break in the phone", "S1,\"555-0101\r\nS2,999\"\r\n", "lines 1 to 2: field 2 holds a line break"},
      {"a quoted line break, LF alone", "S1,\"555\n0101\"\n", "lines 1 to 2: field 2 holds a line break"},
      {"a NUL byte", std::string("S1,555\0-0101\r\n", 14), "line 1: field 2 holds a NUL byte"},
      {"a control character", "S1,555\x07-0101\r\n", "line 1: field 2 holds a control character"},
      {"a DEL", "S1,555\x7F\r\n", "line 1: field 2 holds a control character"},
      {"a quoted Tab in a Tab file", "S1\t\"555\t0101\"\r\n", "line 1: field 2 holds a Tab"},
      {"a character Windows-1252 lacks", "S1,\xE4\xB8\xAD\r\n", "line 1: field 2 holds a character the data files cannot hold"},
      {"U+FFFD", "S1,555\xEF\xBF\xBD\r\n", "line 1: field 2 holds a character the data files cannot hold"},
      {"a byte Windows-1252 leaves unassigned", "S1,555\x81\r\n", "line 1: field 2 holds a character the data files cannot hold"},
      {"a mark, yet no UTF-8", "\xEF\xBB\xBFS1,\xFA\r\n", "line 1: field 2 holds a character the data files cannot hold"},
      {"a missing field", "S1\r\n", "line 1: the line has 1 field where 2 are expected"},
      {"an extra field", "S1,555-0101,x\r\n", "line 1: the line has 3 fields where 2 are expected"},
      {"a quote not closed", "S1,\"555-0101\r\nS2,555\r\n", "lines 1 to 2: a quote is not closed"},
      {"a control character in a name", "S1,Ad\x01" "ams,Amy\r\n", "line 1: field 2 holds a control character", "nlf",
       "addnames.csv"},
  };
  for (const Case& c : cases) {
    const auto before = TreeOf(t.DataFolder());
    const ImportOutcome out = ImportFileOf(c.file, c.bytes, PlanOf(c.letters, "plf"));
    EXPECT_EQ(out.updated, 0u) << c.what;
    EXPECT_EQ(ImportProblemsText(out), "Not imported, or not in full:\n" + c.named) << c.what;
    EXPECT_TRUE(ImportReportText(out).starts_with("No records were changed.")) << c.what;
    EXPECT_TRUE(TreeOf(t.DataFolder()) == before) << c.what;
  }
}

// Lines read right: the record stored, no other student touched, and a
// second box only for a line refused.
TEST_F(ImportOutsideFilesTest, WhatReadsIsStoredAndOnlyARefusedLineGetsASecondBox) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> after;  // the three students, "name|phone"
    std::string problems = "";
    const char* letters = "np";
    const char* file = "pupils.csv";
  };
  const std::vector<std::string> none = {"Adams Amy|555-0100", "Baker Bob|555-0100", "Cole Cy|555-0100"};
  const Case cases[] = {
      {"the broken line of the report", "S1,\"555-0101\r\nS2,999\"\r\nS3,555-0303\r\n",
       {"Adams Amy|555-0100", "Baker Bob|555-0100", "Cole Cy|555-0303"},
       "Not imported, or not in full:\nlines 1 to 2: field 2 holds a line break"},
      {"a line break in an ignored field", "S1,555-0101,\"two\r\nlines\"\r\nS2,555-0202,x\r\n",
       {"Adams Amy|555-0101", "Baker Bob|555-0202", "Cole Cy|555-0100"}, "", "npd"},
      {"a heading row", "Student ID,Phone\r\nS1,555-0101\r\n", {"Adams Amy|555-0101", none[1], none[2]}},
      {"a heading row, quoted, after a mark", "\xEF\xBB\xBF\"ID\",\"Phone Number\"\r\nS1,555-0101\r\n",
       {"Adams Amy|555-0101", none[1], none[2]}},
      {"a byte order mark", "\xEF\xBB\xBFS1,555-0101\r\n", {"Adams Amy|555-0101", none[1], none[2]}},
      {"IDs of another school", "S9,555-0909\r\n00S1,555-0909\r\nS1,555-0101\r\n", {"Adams Amy|555-0101", none[1], none[2]}},
      {"a UTF-8 name", "S1,N\xC3\xBA\xC3\xB1\x65z,Amy\r\n", {"N\xFA\xF1\x65z Amy|555-0100", none[1], none[2]}, "", "nlf",
       "addnames.csv"},
      {"a Windows-1252 name", "S1,N\xFA\xF1\x65z,Amy\r\n", {"N\xFA\xF1\x65z Amy|555-0100", none[1], none[2]}, "", "nlf",
       "addnames.csv"},
      {"a UTF-8 quote and euro", "S1,\"O\xE2\x80\x99Hara\",Amy\r\n", {"O\x92Hara Amy|555-0100", none[1], none[2]}, "",
       "nlf", "addnames.csv"},
  };
  for (const Case& c : cases) {
    School({{.name = "Adams Amy", .roll = "ac"}, {.name = "Baker Bob"}, {.name = "Cole Cy"}});
    const ImportOutcome out = ImportFileOf(c.file, c.bytes, PlanOf(c.letters, "plf"));
    EXPECT_EQ(Students(), c.after) << c.what;
    EXPECT_EQ(ImportProblemsText(out), c.problems) << c.what;
  }
}

}  // namespace
}  // namespace kvt::test
