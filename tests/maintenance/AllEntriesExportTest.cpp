// The export of all entries: the student fields, one line per entry of
// every kind, the no-entries line, and a failed write that keeps the
// earlier file whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "maintenance/allentries/AllEntriesExport.h"
#include "maintenance/allentries/ImportFile.h"
#include "core/records/HistoryRow.h"
#include "core/records/StudentFile.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvRead.h"
#include "tests/core/StandingFixture.h"
#include "tests/recordscreen/SmallSchoolSite.h"
#include "tests/support/FaultRun.h"
#include "tests/support/FormulaCells.h"

namespace kvt::test {
namespace {

using namespace kvt::maintenance;

constexpr const char* kFile = "all.csv";

class AllEntriesExportTest : public StandingFixture {
 protected:
  void SetUp() override {
    StandingFixture::SetUp();
    UseSmallSchoolSite(s());
  }
  void Put(std::uint32_t k, const StudentRecord& r) {
    s().core.studentFile.Write(k, r.Bytes());
    if (k > s().core.StudentCount) s().core.StudentCount = k;
  }
  std::vector<std::string> Exported() { return ReadLines(s().fs, kFile); }
};

TEST_F(AllEntriesExportTest, StudentFieldsThenOneLinePerEntryOfEveryKind) {
  const std::vector<std::string> history = {Inf('B', 2),  Minor('T', 3), Direct('2', 4), Fresh(5), Force('2', 6),
                                            Contact(7),   Restart(8),    Bravo('3', 9),  Extra('B', 10)};
  // The screen hiding what lies behind a restart hides nothing here.
  s().recordScreen.ShowAll = false;
  Put(1, RecordBuilder().Name("Doe John Paul").Grade('9').Phone("555-0101").History(history).Build());
  ASSERT_EQ(ExportAllEntries(s(), kFile), 1u);
  const std::string p = "1001,Doe,John Paul,9,!  !,!  !,\"555-0101\",";
  const std::vector<std::string> want = {
      p + Inf('B', 2) + ",no,09-13-21,smit,Infraction,\" 1\",B,\"Late to class\",2",
      p + Minor('T', 3) + ",no,09-12-21,smit,Minor,\" .\",T,\"Tardy\",1",
      p + "Aoba.2" + Ago(4) + ",no,09-11-21,!ob!,Admin. Assgn.,\" QX 2\",a,\"After School/Office referral\",5",
      p + Fresh(5) + ",no,09-10-21,....,Admin. Act.,\" .\",.,\"Fresh Start\",",
      p + Force('2', 6) + ",no,09-09-21,****,Admin. Act.,\" .\",.,\"Placed on Quorin Level 2\",",
      p + Contact(7) + ",no,09-08-21,smit,Contact,\" .\",2,\"Phone call home\",",
      p + Restart(8) + ",no,09-07-21,off ,Restart,\" .\",.,\"Behavior History Restart\",",
      p + Bravo('3', 9) + ",no,09-06-21,off ,Bravo,\" .\",.,\"3 points subracted from total demerits\",-3",
      p + Extra('B', 10) + ",no,09-05-21,,,\"\",B,\"Late to class\",",
  };
  EXPECT_EQ(Exported(), want);
}

// Texts made once a code for the pass: a restart's still comes from
// restart.dat when there is one, and a code met again keeps its own date.
TEST_F(AllEntriesExportTest, EachRestartTakesItsOwnTextAndARepeatedCodeItsOwnDate) {
  ReplaceFile(s().fs, "restart.dat", "001" + Restart(8) + "First term restart\r\n");
  Put(1, RecordBuilder().StudentID("7").Name("Abel Ann").Grade('9').History({Inf('B', 2), Restart(8)}).Build());
  Put(2, RecordBuilder().StudentID("8").Name("Best Bo").Grade('9').History({Inf('B', 3), Restart(9)}).Build());
  ASSERT_EQ(ExportAllEntries(s(), kFile), 2u);
  const std::vector<std::string> lines = Exported();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find(",no,09-13-21,smit,Infraction,\" 1\",B,\"Late to class\",2"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(",Restart,\" .\",.,\"First term restart\","), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(",no,09-12-21,smit,Infraction,\" 1\",B,\"Late to class\",2"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find(",Restart,\" .\",.,\"Behavior History Restart\","), std::string::npos) << lines[3];
}

TEST_F(AllEntriesExportTest, EveryStudentInRecordOrderAndTheNoEntriesLine) {
  Put(1, RecordBuilder().StudentID("7").Name("Solo").Grade('6').Build());
  Put(2, RecordBuilder().StudentID("8").Name("Roe, Ann").Grade('7').History({Inf('A', 1)}).Build());
  ASSERT_EQ(ExportAllEntries(s(), kFile), 2u);
  const std::vector<std::string> lines = Exported();
  ASSERT_EQ(lines.size(), 2u);
  // A name without a blank has no first name; a comma in a field is quoted.
  EXPECT_EQ(lines[0], "7,Solo,,6,!  !,!  !,\"\",,,,,,,,No entries for this record");
  EXPECT_EQ(lines[1].substr(0, 34), "8,\"Roe,\",Ann,7,!  !,!  !,\"\"," + Inf('A', 1).substr(0, 6));
}

// The walk moves DataSince back to an older entry and writes it, as the
// record screen's does; the screen's student stays the one it shows, with
// the bytes written when it is one of them.
TEST_F(AllEntriesExportTest, DataSinceMovedBackIsWrittenAndTheScreensStudentStays) {
  Put(1, RecordBuilder().Name("Abel Ann").DataSince(Ago(2)).History({Inf('A', 1), Inf('B', 6)}).Build());
  Put(2, RecordBuilder().Name("Best Bo").DataSince(Ago(3)).History({Inf('A', 9)}).Build());
  Put(3, RecordBuilder().Name("Cole Cy").DataSince(Ago(9)).History({Inf('A', 4)}).Build());
  for (const std::uint32_t shown : {2u, 3u}) {
    ReadCurrentRecord(s(), shown);
    const StudentRecord before = s().core.CurrentRecord;
    ASSERT_EQ(ExportAllEntries(s(), kFile), 3u);
    EXPECT_EQ(StudentRecord(s().core.studentFile.Read(1)).DataSince(), Ago(6));
    EXPECT_EQ(StudentRecord(s().core.studentFile.Read(2)).DataSince(), Ago(9));
    EXPECT_EQ(StudentRecord(s().core.studentFile.Read(3)).DataSince(), Ago(9)) << "an older DataSince stays";
    EXPECT_EQ(s().core.CurrentRecordNo, shown);
    EXPECT_EQ(s().core.CurrentRecord.Bytes(), s().core.studentFile.Read(shown)) << shown;
    if (shown == 3) {
      EXPECT_EQ(s().core.CurrentRecord.Bytes(), before.Bytes()) << "nothing written to it";
    }
  }
}

// The export guards what a spreadsheet would run unless the installation
// says 0, and the import of all entries reads every value back as typed.
TEST_F(AllEntriesExportTest, ACellASpreadsheetWouldRunIsGuardedAndReadBackAsTyped) {
  CsvReadTwice twice(t.root() / "python-read");
  for (const FormulaSetting& setting : kFormulaSettings) {
    s().install.csvFormulaSafe = CsvFormulaSafeOf(setting);
    for (const FormulaCell& cell : FormulaCells()) {
      const std::string at = std::string(cell.what) + " with \"" + setting.ini + "\"";
      Put(1, RecordBuilder().StudentID("1001").Name(cell.typed + " Amy").Phone(cell.typed).History({Inf('B', 2)}).Build());
      ASSERT_EQ(ExportAllEntries(s(), kFile), 1u) << at;
      const auto records = twice.Read(ReadAll(s().fs, kFile), at);
      if (setting.guarded) ExpectNoCellRuns(records, at);
      ASSERT_EQ(records.size(), 1u) << at;
      const std::string& want = WrittenCell(cell, setting);
      EXPECT_EQ(records[0][1], want) << at;
      EXPECT_EQ(records[0][2], "Amy") << at;
      EXPECT_EQ(records[0][6], want) << at;
      EXPECT_EQ(records[0][7], Inf('B', 2)) << at;
      // A CR or Tab in a name is read whole: the import does not store the name.
      const std::string bytes = ReadAll(s().fs, kFile);
      const ImportFile read = ReadImportFile(bytes);
      ASSERT_EQ(read.refusedLine, 0u) << at << ": " << read.why;
      EXPECT_EQ(read.lines.at(0).Name(), cell.typed + " Amy") << at;
      EXPECT_EQ(read.lines.at(0).entry, Inf('B', 2)) << at;
    }
  }
  if (!twice.ReadAlikeByPython()) GTEST_SKIP() << "no python3: the files were read by the program's reader only";
}

// The note column, the notes folder and the time-and-location folder each
// listed once for the pass: the file named as the key, found without
// regard to case, counts; a folder or a link of that name, another
// student's note and a missing folder do not; of two spellings under
// other cases the one a look-up takes decides; the path written is the
// key's own spelling. A time-and-location file under another case is read.
TEST_F(AllEntriesExportTest, NoteColumnAndTimeAndLocationFromTheListings) {
  const std::string folder = "NotesKVT21\\1001\\";
  s().fs.MkDir("NotesKVT21");
  s().fs.MkDir("NotesKVT21\\1001");
  s().fs.MkDir("NotesKVT21\\1002");
  s().fs.MkDir("TnLKVT21");
  const std::string exact = Inf('B', 2), upper = Inf('C', 3), none = Minor('T', 4), asFolder = Inf('A', 5),
                    asLink = Inf('D', 6), folderFirst = Inf('B', 7), elsewhere = Inf('C', 8), slashed = Contact(9, "a/");
  t.Write(folder + GridNoteKey(exact) + ".txt", "note\r\n");
  t.Write(folder + AsciiUpper(GridNoteKey(upper)) + ".TXT", "note\r\n");
  s().fs.MkDir(folder + GridNoteKey(asFolder) + ".txt");
  t.Write("outside.txt", "note\r\n");
  std::filesystem::create_symlink(t.DataFolder() / "outside.txt", s().fs.Resolve(folder + GridNoteKey(asLink) + ".txt"));
  // The spelling as given is a folder: the file under another case is not taken for it.
  const std::filesystem::path native = t.DataFolder() / "NotesKVT21" / "1001";
  std::filesystem::create_directory(native / (GridNoteKey(folderFirst) + ".txt"));
  std::ofstream(native / (AsciiLower(GridNoteKey(folderFirst)) + ".txt")) << "note\r\n";
  t.Write("NotesKVT21\\1002\\" + GridNoteKey(elsewhere) + ".txt", "note\r\n");
  // Neither spelled as the key: the look-up takes the one that sorts first
  // byte-wise (capitals first), a folder in one case and a note in the other.
  const std::string upperFolder = Inf('E', 10), upperNote = Inf('F', 11);
  std::filesystem::create_directory(native / (AsciiUpper(GridNoteKey(upperFolder)) + ".TXT"));
  std::ofstream(native / (AsciiLower(GridNoteKey(upperFolder)) + ".txt")) << "note\r\n";
  std::ofstream(native / (AsciiUpper(GridNoteKey(upperNote)) + ".TXT")) << "note\r\n";
  std::filesystem::create_directory(native / (AsciiLower(GridNoteKey(upperNote)) + ".txt"));
  // A key holding a separator names a file in a folder below.
  s().fs.MkDir(folder + "Ca");
  t.Write(folder + "Ca\\2.." + Ago(9) + ".txt", "note\r\n");
  std::ofstream(t.DataFolder() / "TnLKVT21" / "1003.TXT") << exact << "\t3rd\tGym\r\n";

  const std::vector<std::string> history = {exact,       upper,     none,    asFolder,    asLink,
                                            folderFirst, elsewhere, slashed, upperFolder, upperNote};
  const std::vector<bool> noted = {true, true, false, false, false, false, false, true, false, true};
  Put(1, RecordBuilder().StudentID("1001").History(history).Build());
  Put(2, RecordBuilder().StudentID("1003").History(history).Build());
  ASSERT_EQ(ExportAllEntries(s(), kFile), 2u);
  const std::vector<std::string> lines = Exported();
  ASSERT_EQ(lines.size(), 2 * history.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool first = i < history.size();
    const std::size_t e = i % history.size();
    const CsvLine read = ReadCsvLine(lines[i], ',');
    ASSERT_EQ(read.end, CsvLineEnd::Read) << lines[i];
    const std::vector<std::string>& f = read.fields;
    EXPECT_EQ(f.at(7), history[e]) << lines[i];
    const bool note = first && noted[e];
    EXPECT_EQ(f.at(8), note ? "yes" : "no") << lines[i];
    // What the look-up of the note's own name says.
    if (first) {
      EXPECT_EQ(note, s().fs.FileExists(folder + GridNoteKey(history[e]) + ".txt")) << lines[i];
    }
    EXPECT_EQ(f.back(), note ? "][" + folder + GridNoteKey(history[e]) + ".txt" : f.back()) << lines[i];
    if (!note) {
      EXPECT_EQ(lines[i].find("]["), std::string::npos) << lines[i];
    }
    // Time and location stand before the value, found for 1003's first entry only.
    EXPECT_EQ(f.at(15), !first && e == 0 ? "3rd" : "") << lines[i];
    EXPECT_EQ(f.at(16), !first && e == 0 ? "Gym" : "") << lines[i];
  }
}

// Each student's own folder is found in the one listing of the notes
// folder as a look-up of its name would find it: under another case, of
// two spellings under other cases the one that sorts first byte-wise; a
// link in its place or a file of its name holds no note.
TEST_F(AllEntriesExportTest, EachStudentsNoteFolderAsALookUpOfItsNameFindsIt) {
  s().fs.MkDir("NotesKVT21");
  const std::filesystem::path notes = t.DataFolder() / "NotesKVT21";
  const std::string entry = Inf('B', 2);
  const std::string note = GridNoteKey(entry) + ".txt";
  const auto folderWithNote = [&](const std::string& name) {
    std::filesystem::create_directory(notes / name);
    std::ofstream(notes / name / note) << "note\r\n";
  };
  folderWithNote("1001");  // as spelled
  folderWithNote("ab02");  // under another case
  std::filesystem::create_directory(notes / "CD03");  // sorts first: no note
  folderWithNote("Cd03");
  folderWithNote("elsewhere");
  std::filesystem::create_directory_symlink(notes / "elsewhere", notes / "EF04");
  std::ofstream(notes / "GH05") << "a file\r\n";
  const struct {
    const char* id;
    bool noted;
  } students[] = {{"1001", true}, {"AB02", true}, {"cd03", false}, {"EF04", false}, {"GH05", false}, {"1006", false}};
  std::uint32_t k = 0;
  for (const auto& student : students) Put(++k, RecordBuilder().StudentID(student.id).History({entry}).Build());
  ASSERT_EQ(ExportAllEntries(s(), kFile), k);
  const std::vector<std::string> lines = Exported();
  ASSERT_EQ(lines.size(), k);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> f = ReadCsvLine(lines[i], ',').fields;
    const std::string path = std::string("NotesKVT21\\") + students[i].id + "\\" + note;
    EXPECT_EQ(f.at(8), students[i].noted ? "yes" : "no") << lines[i];
    EXPECT_EQ(students[i].noted, s().fs.FileExists(path)) << lines[i];
    EXPECT_EQ(f.back(), students[i].noted ? "][" + path : f.back()) << lines[i];
  }
}

TEST_F(AllEntriesExportTest, ACutWriteKeepsTheEarlierFileWhole) {
  Put(1, RecordBuilder().History({Inf('A', 1), Inf('B', 2)}).Build());
  WriteAll(s().fs, kFile, "earlier\r\n");
  for (std::uint64_t n = 1;; ++n) {
    const bool reached = FailsAtFaultPoint(n, [&] { ExportAllEntries(s(), kFile); });
    const std::vector<std::string> lines = Exported();
    ASSERT_TRUE(lines == std::vector<std::string>{"earlier"} || lines.size() == 2u) << "cut at " << n;
    if (!reached) break;
    WriteAll(s().fs, kFile, "earlier\r\n");
  }
  EXPECT_EQ(Exported().size(), 2u);
}

}  // namespace
}  // namespace kvt::test
