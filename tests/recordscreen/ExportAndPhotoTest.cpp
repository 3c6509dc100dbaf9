// The export lines of all entries, their CSV quoting, and the photo found
// through the link file inside the photo folder only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text/ByteText.h"
#include "recordscreen/Video.h"
#include "recordscreen/history/HistoryListing.h"
#include "core/records/PhotoLinks.h"
#include "tests/recordscreen/RecordScreenFixture.h"
#include "tests/support/FormulaCells.h"

namespace kvt::test {
namespace {

const std::string kPrefix = "1001,Doe,John,9,ab,,\"555-0101\",";

class ExportTest : public RecordScreenFixture {};

TEST_F(ExportTest, LinesOfEveryEntryWithNoteAndTimeAndLocation) {
  s().fs.MkDir("NotesKVT21");
  s().fs.MkDir("NotesKVT21\\1001");
  s().fs.MkDir("TnLKVT21");
  const std::string inf = "DabB1X" + Ago(2);
  t.Write("NotesKVT21\\1001\\" + inf + ".txt", "note\r\n");
  t.Write("TnLKVT21\\1001.txt", inf + "\t3rd\tGym\r\n");
  s().core.CurrentRecord = RecordBuilder().History({inf, "Aoba32" + Ago(30), "Cab2.." + Ago(3)}).Build();
  const std::vector<std::string> lines = ExportHistoryLines(s(), kPrefix);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], kPrefix + inf + ",yes,09-13-21,smit,Infraction,\" 1\",B,\"3rd-Gym-Late to class\",3rd,Gym,2,][" +
                          "NotesKVT21\\1001\\" + inf + ".txt");
  // Points are kept outside the window; an assignment shows "." as its 5th character.
  EXPECT_EQ(lines[1], kPrefix + "Aoba.2" + Ago(30) + ",no,08-16-21,!ob!,Admin. Assgn.,\" QX 2\",a," +
                          "\"After School/Office referral\",,,5");
  EXPECT_EQ(lines[2], kPrefix + "Cab2.." + Ago(3) + ",no,09-12-21,smit,Contact,\" .\",2,\"Phone call home\",,,");
}

// The time and location typed for an entry are guarded as every cell is,
// unless the installation says 0 (a Tab or a CR cannot stand in the
// time-and-location file, whose fields a Tab ends).
TEST_F(ExportTest, TimeAndLocationAreGuardedUnlessTheInstallationSaysNot) {
  s().fs.MkDir("TnLKVT21");
  const std::string inf = "DabB1X" + Ago(2);
  s().core.CurrentRecord = RecordBuilder().History({inf}).Build();
  for (const FormulaSetting& setting : kFormulaSettings) {
    s().install.csvFormulaSafe = CsvFormulaSafeOf(setting);
    for (const FormulaCell& cell : FormulaCells()) {
      if (cell.typed.find_first_of("\t\r") != std::string::npos) continue;
      t.Write("TnLKVT21\\1001.txt", inf + "\t" + cell.typed + "\t" + cell.typed + "\r\n");
      const std::vector<std::string> lines = ExportHistoryLines(s(), kPrefix);
      ASSERT_EQ(lines.size(), 1u);
      const CsvLine read = ReadCsvLine(lines[0], ',');
      ASSERT_EQ(read.end, CsvLineEnd::Read) << lines[0];
      const std::string& want = WrittenCell(cell, setting);
      EXPECT_EQ(read.fields.at(15), want) << cell.what << " with " << setting.ini;
      EXPECT_EQ(read.fields.at(16), want) << cell.what << " with " << setting.ini;
    }
  }
}

// The note column of one student's entries: the file named as the key,
// found without regard to case, counts; a folder or a link of that name,
// another student's note and a missing folder do not; the path written is
// the key's own spelling.
TEST_F(ExportTest, NoteColumnOfEveryEntryOfOneStudent) {
  const std::string folder = "NotesKVT21\\1001\\";
  s().fs.MkDir("NotesKVT21");
  s().fs.MkDir("NotesKVT21\\1001");
  s().fs.MkDir("NotesKVT21\\1002");
  const std::string exact = Inf('B', 2), upper = Inf('C', 3), none = Minor('T', 4), asFolder = Inf('A', 5),
                    asLink = Inf('D', 6), folderFirst = Inf('B', 7), elsewhere = Inf('C', 8), slashed = Contact(9, "a/");
  t.Write(folder + GridNoteKey(exact) + ".txt", "note\r\n");
  t.Write(folder + AsciiUpper(GridNoteKey(upper)) + ".TXT", "note\r\n");
  s().fs.MkDir(folder + GridNoteKey(asFolder) + ".txt");
  t.Write("outside.txt", "note\r\n");
  std::filesystem::create_symlink(t.DataFolder() / "outside.txt",
                                  s().fs.Resolve(folder + GridNoteKey(asLink) + ".txt"));
  // The spelling as given is a folder: the file under another case is not taken for it.
  // (Written natively: the file layer would write into the name that exists.)
  const std::filesystem::path native = t.DataFolder() / "NotesKVT21" / "1001";
  std::filesystem::create_directory(native / (GridNoteKey(folderFirst) + ".txt"));
  std::ofstream(native / (AsciiLower(GridNoteKey(folderFirst)) + ".txt")) << "note\r\n";
  t.Write("NotesKVT21\\1002\\" + GridNoteKey(elsewhere) + ".txt", "note\r\n");
  // A key holding a separator names a file in a folder below.
  s().fs.MkDir(folder + "Ca");
  t.Write(folder + "Ca\\2.." + Ago(9) + ".txt", "note\r\n");

  const std::vector<std::string> history = {exact, upper, none, asFolder, asLink, folderFirst, elsewhere, slashed};
  const std::vector<bool> noted = {true, true, false, false, false, false, false, true};
  s().core.CurrentRecord = RecordBuilder().History(history).Build();
  const std::vector<std::string> lines = ExportHistoryLines(s(), kPrefix);
  ASSERT_EQ(lines.size(), history.size());
  for (std::size_t i = 0; i < history.size(); ++i) {
    const std::string& line = lines[i];
    EXPECT_EQ(line.substr(0, kPrefix.size() + history[i].size() + 4),
              kPrefix + history[i] + (noted[i] ? ",yes" : ",no,"))
        << history[i];
    const std::string path = "][" + folder + GridNoteKey(history[i]) + ".txt";
    if (noted[i]) {
      EXPECT_TRUE(line.ends_with("," + path)) << line;
    } else {
      EXPECT_EQ(line.find("]["), std::string::npos) << line;
    }
  }

  s().core.CurrentRecord = RecordBuilder().StudentID("1003").History(history).Build();
  for (const std::string& line : ExportHistoryLines(s(), kPrefix)) {
    EXPECT_EQ(line.find("]["), std::string::npos) << line;
  }
}

TEST_F(ExportTest, NoEntriesLine) {
  s().core.CurrentRecord = RecordBuilder().Build();
  EXPECT_EQ(ExportHistoryLines(s(), kPrefix), std::vector<std::string>{kPrefix + ",,,,,,,No entries for this record"});
}

TEST_F(ExportTest, FieldsWithCommasOrQuotesAreQuotedOnly) {
  s().core.site.MinorWord = "Tardy, late";
  s().core.site.InfractionNames[2] = "Threw a 6\" ruler";
  s().core.CurrentRecord = RecordBuilder().History({"DabB1X" + Ago(2), "TabT.-" + Ago(2)}).Build();
  const std::vector<std::string> lines = ExportHistoryLines(s(), kPrefix);
  EXPECT_NE(lines[0].find(",\"Threw a 6\"\" ruler\","), std::string::npos);
  EXPECT_NE(lines[1].find(",\"Tardy, late\","), std::string::npos);
}

class PhotoTest : public RecordScreenFixture {
 protected:
  void SetUp() override {
    RecordScreenFixture::SetUp();
    s().core.kvt.Photos = true;
    s().core.kvt.PhotoFolder = "c:\\pics\\";
    s().core.kvt.PhotoLinkFile = "IDlink.txt";
    s().core.kvt.PhotoLinkFields = 3;
    s().fs.MkDir("c:\\pics");
  }
};

TEST_F(PhotoTest, TheFirstLineOfTheNumberDecidesAndNamesStayInsideThePhotoFolder) {
  t.Write("c:\\pics\\doe.bmp", "x");
  t.Write("secret.bmp", "x");
  t.Write("IDlink.txt", "0999,other.bmp,x\r\n001001,doe.bmp,x\r\n1001,later.bmp,x\r\n");
  const auto photo = FindLinkedPhoto(s(), "1001      ");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->fileName, "doe.bmp");
  for (const char* name : {"..\\kvt\\kvt21\\secret.bmp", "c:\\kvt\\kvt21\\secret.bmp", "../secret.bmp", ".."}) {
    t.Write("IDlink.txt", std::string("1001,") + name + ",x\r\n");
    EXPECT_FALSE(FindLinkedPhoto(s(), "1001")) << name;
  }
  t.Write("IDlink.txt", "1001,missing.bmp,x\r\n1001,doe.bmp,x\r\n");
  EXPECT_FALSE(FindLinkedPhoto(s(), "1001"));
}

}  // namespace
}  // namespace kvt::test
