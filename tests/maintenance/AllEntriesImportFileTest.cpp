// The file of all entries read whole before anything is cleared: the
// export's own lines read back field by field, a quote or comma in a text
// shifts nothing, and one bad line refuses the whole file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maintenance/allentries/ImportFile.h"
#include "platform/fs/TextFile.h"

namespace kvt::test {
namespace {

using namespace kvt::maintenance;

// The lines as a file holds them.
std::string FileOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

const std::string kPrefix = "1001 ,\"Doe,\",John,9,smit,jone,\"555-0101\",";

TEST(AllEntriesImportFile, ReadsTheExportsLinesWithQuotedTexts) {
  const std::vector<std::string> lines = {
      kPrefix + "DabB1XBM,yes,09-13-21,smit,Infraction,\" 1\",B,\"3rd-Gym-Said \"\"hi\"\", then left\",3rd,Gym,2,"
                "][NotesKVT21\\1001\\DabB1XBM.txt",
      kPrefix + "Cab2..BH,no,09-08-21,smit,Contact,\" .\",2,\"Phone call home\",,,",
      "1002,Roe,Ann,7,smit,jone,\"\",,,,,,,,No entries for this record",
      "1003,Poe,Al,8,smit,jone,\"\",AabB.XBM,no,09-13-21,smit,Assignment,\" .\",B,\"Detention/Said \"\"hi\"\", then left\",",
  };
  const std::string bytes = FileOf(lines);
  const ImportFile file = ReadImportFile(bytes);
  ASSERT_EQ(file.refusedLine, 0u) << file.why;
  // A byte order mark before the first ID is not part of it.
  const std::string markedBytes = "\xEF\xBB\xBF" + lines[0];
  const ImportFile marked = ReadImportFile(markedBytes);
  ASSERT_EQ(marked.lines.size(), 1u);
  EXPECT_EQ(marked.lines[0].studentId, "1001");
  ASSERT_EQ(file.lines.size(), 4u);
  const ImportLine& first = file.lines[0];
  EXPECT_EQ(first.studentId, "1001");
  EXPECT_EQ(first.entry, "DabB1XBM");
  EXPECT_TRUE(first.hasNote);
  EXPECT_EQ(first.dateText, "09-13-21");
  EXPECT_EQ(first.time, "3rd");
  EXPECT_EQ(first.location, "Gym");
  EXPECT_EQ(first.notePath, "NotesKVT21\\1001\\DabB1XBM.txt");
  EXPECT_EQ(first.Name(), "Doe, John");
  EXPECT_FALSE(file.lines[1].hasNote);
  EXPECT_EQ(file.lines[1].notePath, "");
  EXPECT_EQ(file.lines[2].entry, "");
  // The description of the one entry that reads it (a consequence written
  // "."): a value the reader unquoted, in its own room.
  EXPECT_EQ(file.lines[3].description, "Detention/Said \"hi\", then left");
  // The line after another student's takes its own ID and name.
  EXPECT_EQ(file.lines[3].studentId, "1003");
  EXPECT_EQ(file.lines[3].Name(), "Poe Al");
  // A line written without time and location: its value is not taken for a time.
  const std::string bareBytes = kPrefix + "DabB1XBM,yes,09-13-21,smit,Infraction,\" 1\",B,\"Late\",2,][n.txt";
  const ImportFile bare = ReadImportFile(bareBytes);
  ASSERT_EQ(bare.lines.size(), 1u);
  EXPECT_EQ(bare.lines[0].time, "");
  EXPECT_EQ(bare.lines[0].notePath, "n.txt");
}

// A line takes the line before's ID and names only where its bytes
// through the first name are the same: each line of the file reads as it
// reads alone, whatever line stands before it.
TEST(AllEntriesImportFile, EachLineHasItsOwnStudentWhateverTheLineBefore) {
  const std::string tail = ",9,smit,jone,\"555-0101\",Cab2..BH,no,09-08-21,smit,Contact,\" .\",2,\"x\",";
  const std::vector<std::string> lines = {
      "1001,Doe,John" + tail, "1001,Doe,John" + tail, "1001,Doe,Joan" + tail, "1001,Doe,Joan" + tail,
      "1001,Dee,Joan" + tail, "1001 ,Dee,Joan" + tail, "1001,Dee,Joan" + tail, "1002,Dee,Joan" + tail,
      "1002,Dee,Joan,9" + tail,  // a field more: refused alone and in the file alike, so not here
      "\"1002\",Dee,Joan" + tail, "1002,\"Dee\",Joan" + tail, "1002,'=Dee,Joan" + tail,
      "1002,\"D\"\"ee\",Joan" + tail, "1002,\"D\"\"ee\",Joan" + tail, "1002,Dee,Joan" + tail,
      "10021,Dee,Joa" + tail, "1002,1Dee,Joa" + tail, "1002,1Dee,Joan" + tail,
  };
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (ReadImportFile(line).refusedLine == 0) kept.push_back(line);
  ASSERT_EQ(kept.size(), lines.size() - 1);
  const std::string bytes = FileOf(kept);
  const ImportFile file = ReadImportFile(bytes);
  ASSERT_EQ(file.refusedLine, 0u) << file.why;
  ASSERT_EQ(file.lines.size(), kept.size());
  for (std::size_t n = 0; n < kept.size(); ++n) {
    const ImportFile alone = ReadImportFile(kept[n]);
    ASSERT_EQ(alone.lines.size(), 1u);
    EXPECT_EQ(file.lines[n].studentId, alone.lines[0].studentId) << kept[n];
    EXPECT_EQ(file.lines[n].lastName, alone.lines[0].lastName) << kept[n];
    EXPECT_EQ(file.lines[n].firstName, alone.lines[0].firstName) << kept[n];
    EXPECT_EQ(file.lines[n].entry, alone.lines[0].entry) << kept[n];
  }
}

TEST(AllEntriesImportFile, OneBadLineRefusesTheWholeFile) {
  const std::string good = kPrefix + "Cab2..BH,no,09-08-21,smit,Contact,\" .\",2,\"Phone call home\",";
  struct Case {
    std::string bad;
    const char* why;
  };
  const Case cases[] = {
      {kPrefix + "Cab2..BH,no,09-08-21,smit,Contact,\" .\",2,\"Phone call home,",
       "text follows a closing quote"},  // the open quote runs into line 3
      {kPrefix + "Cab2..B,no,09-08-21,smit,Contact,\" .\",2,\"x\",", "the entry is not 8 characters"},
      {kPrefix + "Cab2..BH,no,09-08-21", "the line has 10 fields where 16 or 18 are expected"},
      {"1001,Doe", "the line has 2 fields where 15 are expected"},
      // Text only in a value the import does not take, or only a quoted comma: no blank line.
      {",,,x", "the line has 4 fields where 15 are expected"},
      {",\",\",", "the line has 3 fields where 15 are expected"},
      {good + ",x", "the line has 17 fields where 16 or 18 are expected"},
      {kPrefix + "Cab2..BH,yes,09-08-21,smit,Contact,\" .\",2,\"x\",3rd,Gym,,][a.txt,x",
       "the line has 20 fields where 16 or 18 are expected"},
      {kPrefix + "Cab2..BH,no,09-08-21,smit,Contact,\" .\",2,\"x\",\"3rd\tper\",Gym,", "field 16 holds a Tab"},
      {kPrefix + "Cab2..BH,no,09-08-21,smit,Contact,\" .\",2,\"x\",3rd,Gy\x01m,", "field 17 holds a control character"},
      {std::string("10\x00"
                   "01",
                   5) +
           kPrefix.substr(4) + "Cab2..BH,no,09-08-21,smit,Contact,\" .\",2,\"x\",",
       "field 1 holds a NUL byte"},
  };
  for (const Case& c : cases) {
    const std::string bytes = FileOf({good, c.bad, good});
    const ImportFile file = ReadImportFile(bytes);
    EXPECT_EQ(file.refusedLine, 2u) << c.bad;
    EXPECT_EQ(file.why, c.why) << c.bad;
    EXPECT_TRUE(file.lines.empty()) << c.bad;
  }
}

}  // namespace
}  // namespace kvt::test
