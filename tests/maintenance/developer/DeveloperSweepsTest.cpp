// The developer tools that sweep every student and MergeData's transfer
// of one record between two installations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "data/ExtensionRecord.h"
#include "maintenance/developer/MergeData.h"
#include "maintenance/developer/TestDataSweeps.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/HistoryTexts.h"

namespace kvt {
namespace {

using test::Marker;
using test::NumberedEntries;

// Six different flags make a shift of the register visible: "abcdef" that takes an M at its end
// reads "bcdefM".
StudentRecord Pupil(const std::string& name, const std::string& id, const std::string& flags = "abcdef") {
  return test::RecordBuilder().Name(name).StudentID(id).Flags(flags).ChangeMark('W').Build();
}

// Each test gets a fresh state and data folder. Run hands back the text a tool ended with, and the
// tests expect an empty text from tools that simply return.
class DeveloperTools : public ::testing::Test {
 protected:
  // The records must be written before OpenFiles runs. A failing ASSERT leaves this method but not
  // the calling test, and it needs a void method to compile.
  void Open(const std::vector<StudentRecord>& records) {
    folder.Write(records);
    ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  }
  void Reopen() {
    CloseDataFiles(t.s());
    ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  }
  // The state has to be declared before the folder, because members are built in this order and
  // the folder is built on the state.
  test::TestState t;
  test::DataFolder folder{t};
};

// The ID loses its outer blanks, and the name loses commas and quotes, which would otherwise mix
// with the comma between the two fields.
TEST(PhotoNamedLine, IdCommaNameWithItsFirstBlankJoinedDotJpg) {
  struct Row {
    const char* name;
    const char* id;
    const char* line;
  };
  // The first blank alone becomes an underscore, so "Van Dyke Dick" keeps its second one. O,Neil
  // "Al" first becomes ONeil Al and then ONeil_Al.
  for (const Row& row : {Row{"Abel Ann", " 1234 ", "1234,Abel_Ann.jpg"}, Row{"Cher", "9", "9,Cher.jpg"},
                         Row{"Van Dyke Dick", "77", "77,Van_Dyke Dick.jpg"},
                         Row{"O,Neil \"Al\"", "5", "5,ONeil_Al.jpg"}}) {
    EXPECT_EQ(PhotoNamedLine(Pupil(row.name, row.id)), row.line) << row.name;
  }
}

// A record is 126 characters and CrLf, 128 bytes in all. The 128 characters before the bare line
// feed lose their last two, and the 8 of "EXTE0002" are filled up with 118 blanks.
TEST(ExtensionFromTransfer, TheFirstLineAsOneRecordEndingInCrLf) {
  const std::string line(126, 'x');
  EXPECT_EQ(ExtensionFromTransfer(line + "\r\nnext\r\n"), line + "\r\n");
  EXPECT_EQ(ExtensionFromTransfer(line + "yy\n"), line + "\r\n") << "a longer line is cut";
  EXPECT_EQ(ExtensionFromTransfer("EXTE0002\n"), "EXTE0002" + std::string(118, ' ') + "\r\n");
}

// The register moves left by one flag and the freed last place takes M or F by position: records 1
// and 3 get M, record 2 gets F. The end marker has to come through as a marker.
TEST_F(DeveloperTools, ViewExtensionsPutsAlternatingTestLettersAndEnds) {
  Open({Pupil("Abel Ann", "1"), Pupil("Best Bo", "2", "uvwxyz"), Pupil("Cole Cy", "3"), Marker()});
  EXPECT_EQ(folder.Run([&] { MarkTestLetters(t.s()); }), "test letters written");
  EXPECT_EQ(t.host().Beeps(), 1);
  const std::vector<StudentRecord> after = folder.Records();
  // An ASSERT, because the indexes below would run past the end of a shorter list.
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0].FlagRegister(), "bcdefM");
  EXPECT_EQ(after[1].FlagRegister(), "vwxyzF");
  EXPECT_EQ(after[2].FlagRegister(), "bcdefM");
  EXPECT_TRUE(after[3].IsEndMarker());
}

// The old line for ID 9 has to be gone, so the file is replaced and not appended to. The end
// marker gives no line.
TEST_F(DeveloperTools, PhotoNamedWritesTheLinkFileAnewAndEnds) {
  t.Write("IDlink.txt", "\"9\",\"old.jpg\"\r\n");
  Open({Pupil("Abel Ann", "11"), Pupil("Best Bo", "22"), Marker()});
  EXPECT_EQ(folder.Run([&] { WritePhotoNames(t.s()); }), "photo names written");
  EXPECT_EQ(t.Read("IDlink.txt"), "11,Abel_Ann.jpg\r\n22,Best_Bo.jpg\r\n");
}

// Abel's history is out of order and Best's is in order already, so the test covers both a sort
// and a history that must stay as it was.
TEST_F(DeveloperTools, SynchAllPutsEveryHistoryInDateOrder) {
  std::vector<std::string> mixed = NumberedEntries(3, 5);
  std::swap(mixed[0], mixed[2]);
  Open({test::RecordBuilder().Name("Abel Ann").StudentID("1").ChangeMark('W').History(mixed).Build(),
        test::RecordBuilder().Name("Best Bo").StudentID("2").ChangeMark('W').History(NumberedEntries(2, 1)).Build(),
        Marker()});
  ReadCurrentRecord(t.s(), 1);  // the record screen shows Abel
  std::vector<std::string> shown;
  // The callback gets a name for each of the two students and none for the end marker.
  EXPECT_EQ(folder.Run([&] { SynchAll(t.s(), [&](const std::string& name) { shown.push_back(name); }); }), "");
  EXPECT_EQ(test::HistoryTexts(t.s(), folder.Records()[0]), NumberedEntries(3, 5));
  EXPECT_EQ(test::HistoryTexts(t.s(), folder.Records()[1]), NumberedEntries(2, 1));
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(t.s().core.CurrentRecordNo, 1u) << "the screen's student stays";
  // The record in memory has to follow the sorted file. A stale copy saved later would bring the
  // old order back.
  EXPECT_EQ(t.s().core.CurrentRecord.Bytes(), folder.Records()[0].Bytes()) << "sorted as the file holds it";
  EXPECT_EQ(t.host().Beeps(), 1);
}

// With a shared folder set and the status "edit", both tools return without an end text, leave
// every byte of maindata.dat alone and tell the user once each.
TEST_F(DeveloperTools, TheToolsThatChangeStudentsAreRefusedWhereTheFileIsNotTheWholeTruth) {
  Open({Pupil("Abel Ann", "1"), Marker()});
  t.s().core.sharing.SetSharedFolder("c:\\share\\");
  t.s().core.sharing.NetUserStatus = "edit";
  const std::string before = t.Read("maindata.dat");
  EXPECT_EQ(folder.Run([&] { MarkTestLetters(t.s()); }), "");
  EXPECT_EQ(folder.Run([&] { SynchAll(t.s(), {}); }), "");
  EXPECT_EQ(t.Read("maindata.dat"), before);
  EXPECT_EQ(folder.told.size(), 2u);
}

// One installation writes a student out, another takes it in.
TEST_F(DeveloperTools, MergeDataCarriesOneStudentBetweenInstallations) {
  // Moss Mo has one real entry and a link to extension record 2. The link has a meaning only
  // beside this installation's own extend.dat, so the receiving side must not keep it.
  Open({Pupil("Abel Ann", "1"), test::RecordBuilder().Name("Moss Mo").StudentID("7").ChangeMark('W')
                                    .History({NumberedEntries(1, 3)[0], std::string(HistoryEntry::Link(2).Text())})
                                    .Build(),
        Marker()});
  t.s().fs.MkDir("c:\\move");
  folder.answers = {ui::MsgResult::OK};
  t.host().AnswerInput("c:\\move", "transfer disk");
  // With no transfer file in the folder, MergeData asks which record to write out. Record 2 is
  // Moss Mo.
  t.host().AnswerInput("2", "Record Number");
  EXPECT_EQ(folder.Run([&] { MergeData(t.s()); }), "");
  EXPECT_EQ(folder.asked.back().title.substr(0, 7), "Moss Mo");
  const std::string transfer = t.Read("c:\\move\\merge.tmp");
  ASSERT_EQ(transfer.size(), StudentRecord::kLength);

  // The second installation has its own state and files, so the transfer has to be copied over by
  // hand.
  test::TestState other;
  test::DataFolder otherFolder(other);
  otherFolder.Write({Pupil("Abel Ann", "1"), Pupil("Zorn Zu", "9"), Marker()});
  ASSERT_EQ(otherFolder.Run([&] { OpenFiles(other.s()); }), "");
  other.s().fs.MkDir("c:\\move");
  other.Write("c:\\move\\merge.tmp", transfer);
  otherFolder.answers = {ui::MsgResult::OK};
  // The first run adds the student. The second finds him there, says so and adds nothing, yet
  // still removes the transfer file, so repeating an interrupted run does no harm.
  for (int run = 0; run < 2; ++run) {
    other.host().AnswerInput("c:\\move", "transfer disk");
    EXPECT_EQ(otherFolder.Run([&] { MergeData(other.s()); }), "");
    EXPECT_FALSE(other.Exists("c:\\move\\merge.tmp"));
    // The same transfer again, as after a cut before its file was removed.
    other.Write("c:\\move\\merge.tmp", transfer);
  }
  EXPECT_EQ(otherFolder.told.back(), "Moss Mo is in the student file already.");
  // The newcomer goes in by name between Abel and Zorn and not at the end. StudentCount is 3
  // because the end marker is not counted.
  const std::vector<StudentRecord> after = otherFolder.Records();
  EXPECT_EQ(test::Names(after), (std::vector<std::string>{"Abel Ann", "Moss Mo", "Zorn Zu", "zzz zzz"}));
  EXPECT_EQ(test::HistoryTexts(other.s(), after[1]), NumberedEntries(1, 3)) << "no link into the other extend.dat";
  EXPECT_EQ(other.s().core.StudentCount, 3u);
}

// At first extend.dat is just a header that counts 1, the header itself, so the next free record
// is 2. Number 1 would overwrite the header, 3 would leave a gap and a word is no number.
TEST_F(DeveloperTools, MergeDataTakesAnExtensionRecordInWithinTheFileOnly) {
  Open({Pupil("Abel Ann", "1"), Marker()});
  t.s().fs.MkDir("c:\\move");
  // The line is cut to its 126 characters without CrLf, which is put back both in the transfer
  // file and in the expected extend.dat.
  const std::string line = test::ExtensionBytes(NumberedEntries(2, 4), "Abel Ann").substr(0, 126);
  for (const char* refused : {"1", "3", "Extension"}) {
    t.Write("c:\\move\\tarvik", line + "\r\n");
    t.host().AnswerInput("c:\\move", "transfer disk");
    t.host().AnswerInput(refused, "extension number");
    EXPECT_EQ(folder.Run([&] { MergeData(t.s()); }), "") << refused;
    EXPECT_TRUE(t.Exists("c:\\move\\tarvik")) << refused;
  }
  // After three refusals the file is unchanged, and the transfer file stays for another try.
  EXPECT_EQ(t.Read("extend.dat"), ExtensionHeaderBytes(1));
  t.host().AnswerInput("c:\\move", "transfer disk");
  t.host().AnswerInput("2", "extension number");
  EXPECT_EQ(folder.Run([&] { MergeData(t.s()); }), "");
  EXPECT_FALSE(t.Exists("c:\\move\\tarvik"));
  EXPECT_EQ(t.Read("extend.dat"), ExtensionHeaderBytes(2) + line + "\r\n") << "the header counts the new record";
  EXPECT_EQ(t.host().Beeps(), 1);
}

}  // namespace
}  // namespace kvt
