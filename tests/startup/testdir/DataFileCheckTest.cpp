// The data-file check: the ten files marked " [ok]" once, reloads from the
// media folder (a shorter copy only on the user's Yes, the file replaced
// whole or not at all), and the Shift Cancel's restore from the weekday
// back-up sets.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ExtensionRecord.h"
#include "platform/ui/Keys.h"
#include "startup/testdir/DataFileCheck.h"
#include "startup/testdir/frmTestDir.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;
using test::Student;

// Checks the window that lists the data files, the reload of single files from a media folder, and
// the restore from back-up sets. TestFiles unticks the files it finds and leaves the others
// ticked, and the ticks decide what the reload button copies. ReloadDataFile compares the media
// copy with the local file, asks before a shorter one replaces it, and pads the result to the old
// length. Questions and notices are answered and collected by the DataFolder fixture or by a
// responder.
constexpr const char* kReloadMediaFolder = "c:\\media\\";

// Throws for an unknown name, so a misspelt one fails the test at once. The reference points into
// CheckedDataFiles(), so that list has to outlive the call.
const CheckedDataFile& CheckedFileNamed(const std::string& name) {
  for (const CheckedDataFile& f : CheckedDataFiles()) {
    if (name == f.name) return f;
  }
  throw std::logic_error("no such file " + name);
}

// A data folder, a media folder and, on request, the window. Member order matters: folder is built
// on t, so t must be declared first and is destroyed last.
struct DataCheckFolder {
  DataCheckFolder() : folder(t) {
    fs::create_directories(t.root() / "media");
    t.s().core.dj = "CD";
  }
  void OnMedia(const std::string& name, const std::string& bytes) { t.Write(kReloadMediaFolder + name, bytes); }
  frmTestDir& Window() {
    t.AttachScreen();
    t.s().forms->Register<frmTestDir>([this] { return std::make_unique<frmTestDir>(*t.s().host, t.s()); });
    return t.s().forms->Loaded<frmTestDir>();
  }
  test::TestState t;
  test::DataFolder folder;
};

TEST(DataFileCheck, MarksThePresentFilesOnceAndLeavesTheMissingTicked) {
  DataCheckFolder c;
  c.t.Write("kvt.dat", "x\r\n");
  c.t.Write("extend.dat", "x\r\n");
  c.t.Write("date.dat", "x\r\n");
  frmTestDir& window = c.Window();
  // Run twice on purpose: a second check must not add another " [ok]" to a caption that already
  // has one.
  TestFiles(c.t.s());
  TestFiles(c.t.s());
  for (const CheckedDataFile& f : CheckedDataFiles()) {
    const bool present = c.t.Exists(f.name);
    // 1 is a ticked box. Missing files stay ticked and are thus the ones offered for reloading.
    EXPECT_EQ(window.Box(f.control).Value(), present ? 0 : 1) << f.name;
    EXPECT_EQ(window.Box(f.control).Caption(), std::string(f.name) + (present ? " [ok]" : "")) << f.name;
  }
  EXPECT_EQ(window.WorkingDirectory.Caption(), "Working Directory   c:\\kvt\\kvt21");
  c.t.s().forms->DestroyAll();
}

// How full extend.dat is stands in the window before a full file refuses
// an entry; nothing while the file is missing.
TEST(DataFileCheck, SaysHowFullTheExtensionFileIs) {
  DataCheckFolder c;
  frmTestDir& window = c.Window();
  TestFiles(c.t.s());
  EXPECT_EQ(window.ExtensionRoom.Caption(), "");
  // The header counts one more than the records in use: 9000 means 8,999 records, which leaves
  // 9,998 - 8,999 = 999 and comes to 90%. At 9999 the file is full and the percentage gives way to
  // the word "full".
  for (const auto& [header, caption] : std::vector<std::pair<std::uint32_t, std::string>>{
           {1, "extend.dat holds 0 of the 9,998 history records it can link (0% full, 9,998 left)."},
           {9000, "extend.dat holds 8,999 of the 9,998 history records it can link (90% full, 999 left)."},
           {9999, "extend.dat holds 9,998 of the 9,998 history records it can link (full)."}}) {
    // Only a header is written, with no records behind it, so the figures must come from the
    // header and not from the file's length.
    c.t.Write("extend.dat", ExtensionHeaderBytes(header));
    TestFiles(c.t.s());
    EXPECT_EQ(window.ExtensionRoom.Caption(), caption) << header;
  }
  c.t.s().forms->DestroyAll();
}

TEST(DataFileCheck, ReloadCheckedWithNoBoxTickedCopiesNothingAndSaysDataCopied) {
  DataCheckFolder c;
  // With every file present, opening the window leaves no box ticked. The media folder is empty,
  // so any attempt to copy would bring up a question.
  for (const CheckedDataFile& f : CheckedDataFiles()) c.t.Write(f.name, "here\r\n");
  frmTestDir& window = c.Window();
  window.Show();
  window.Command1.UserClick();  // "Reload checked files from a:drive"
  ASSERT_EQ(c.folder.told.size(), 1u);
  EXPECT_EQ(c.folder.told[0], "Data copied.");
  EXPECT_EQ(c.folder.noticeTitles, std::vector<std::string>{"KVT" + std::string(28, ' ')});
  EXPECT_TRUE(c.folder.asked.empty()) << "no file was looked for on the disk";
  c.t.s().forms->DestroyAll();
}

// Five records with the end marker: the length that shorter and longer media files are measured
// against.
std::vector<StudentRecord> FiveStudentsOnFile() {
  return {Student("Abel Ann", "1"), Student("Baker Bob", "2"), Student("Cole Cy", "3"), Student("Dunn Di", "4"), test::Marker()};
}

TEST(DataFileCheck, AShorterStudentFileReplacesTheLocalOneOnlyOnYes) {
  struct Case {
    bool yes;
  };
  for (const Case& k : std::vector<Case>{{true}, {false}}) {
    DataCheckFolder c;
    c.folder.Write(FiveStudentsOnFile());
    const std::vector<StudentRecord> media = {Student("Abel Ann", "1"), Student("Baker Bob", "2"), test::Marker()};
    // The media file holds four records, but the count ends at the marker, so the question speaks
    // of 3 against the 5 on file. The record behind the marker must not reach the local file.
    c.OnMedia("maindata.dat", test::RecordBytes(media) + test::RecordBytes({Student("After Marker", "9")}));
    c.folder.answers = {k.yes ? ui::MsgResult::Yes : ui::MsgResult::No};
    const ReloadOutcome outcome = ReloadDataFile(c.t.s(), kReloadMediaFolder, CheckedFileNamed("maindata.dat"));
    ASSERT_EQ(c.folder.asked.size(), 1u);
    EXPECT_NE(c.folder.asked[0].prompt.find("fewer student records (3)"), std::string::npos) << c.folder.asked[0].prompt;
    if (!k.yes) {
      EXPECT_EQ(outcome, ReloadOutcome::KeptLonger);
      EXPECT_EQ(c.t.Read("maindata.dat"), test::RecordBytes(FiveStudentsOnFile()));
      continue;
    }
    EXPECT_EQ(outcome, ReloadOutcome::Reloaded);
    const std::vector<StudentRecord> after = c.folder.Records();
    // The file keeps its old length: two students and the marker from the media, then two more
    // markers over the places of the former students, so that none of the old records remains.
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(test::Names(after), (std::vector<std::string>{"Abel Ann", "Baker Bob", "zzz zzz", "zzz zzz", "zzz zzz"}));
    EXPECT_TRUE(after[3].IsEndMarker());
  }
}

// Two records on file against five on the media: nothing would be lost, so no question is asked
// and the media file is taken byte for byte.
TEST(DataFileCheck, ALongerStudentFileIsTakenWithoutAQuestion) {
  DataCheckFolder c;
  c.folder.Write({Student("Abel Ann", "1"), test::Marker()});
  c.OnMedia("maindata.dat", test::RecordBytes(FiveStudentsOnFile()));
  EXPECT_EQ(ReloadDataFile(c.t.s(), kReloadMediaFolder, CheckedFileNamed("maindata.dat")), ReloadOutcome::Reloaded);
  EXPECT_TRUE(c.folder.asked.empty());
  EXPECT_EQ(c.t.Read("maindata.dat"), test::RecordBytes(FiveStudentsOnFile()));
}

TEST(DataFileCheck, AShorterExtendFileLeavesFillerRecordsUpToTheLastInUse) {
  DataCheckFolder c;
  const std::string rec(ExtensionRecord::kLength, 'L');
  // Local records are filled with L and media records with M, so the result shows where each one
  // came from. A header of 5 goes with four records, since the header takes the first place
  // itself.
  c.t.Write("extend.dat", ExtensionHeaderBytes(5) + rec + rec + rec + rec);
  const std::string media(ExtensionRecord::kLength, 'M');
  c.OnMedia("extend.dat", ExtensionHeaderBytes(3) + media + media);
  c.folder.answers = {ui::MsgResult::Yes};
  EXPECT_EQ(ReloadDataFile(c.t.s(), kReloadMediaFolder, CheckedFileNamed("extend.dat")), ReloadOutcome::Reloaded);
  ASSERT_EQ(c.folder.asked.size(), 1u);
  const std::string after = c.t.Read("extend.dat");
  // Five places as before: the header and two media records fill three, and filler records the
  // other two. The header now says 3, so the fillers lie beyond the records in use.
  ASSERT_EQ(after.size(), 5 * ExtensionRecord::kLength);
  EXPECT_EQ(after.substr(0, 3 * ExtensionRecord::kLength), ExtensionHeaderBytes(3) + media + media);
  const std::string filler = "/---uuu-ojo-uuu---/" + std::string(ExtensionRecord::kLength - 19, ' ');
  EXPECT_EQ(after.substr(3 * ExtensionRecord::kLength), filler + filler);
}

TEST(DataFileCheck, AFileMissingOnTheMediaAsksAgainOrIsOnlyReported) {
  {
    // The first OK finds the file still absent and the question returns; before the second OK the
    // file is put on the media, and the reload goes on.
    DataCheckFolder c;
    int asked = 0;
    c.t.host().SetMessageResponder([&](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      EXPECT_EQ(q.prompt, "File teacher.dat is not found. Insert another disk or click CANCEL");
      EXPECT_EQ(q.title, "Error loading file");
      // The second disk holds it.
      if (++asked == 2) c.OnMedia("teacher.dat", "aasmi\nzzzzzz");
      return ui::MsgResult::OK;
    });
    EXPECT_EQ(ReloadDataFile(c.t.s(), kReloadMediaFolder, CheckedFileNamed("teacher.dat")), ReloadOutcome::Reloaded);
    EXPECT_EQ(asked, 2);
    // The media text has bare line feeds and no end to its last line. The reload writes it line by
    // line with CR LF instead of copying the bytes.
    EXPECT_EQ(c.t.Read("teacher.dat"), "aasmi\r\nzzzzzz\r\n");
  }
  {
    DataCheckFolder c;
    c.t.Write("teacher.dat", "kept\r\n");
    c.folder.answers = {ui::MsgResult::Cancel};
    EXPECT_EQ(ReloadDataFile(c.t.s(), kReloadMediaFolder, CheckedFileNamed("teacher.dat")), ReloadOutcome::NotOnMedia);
    EXPECT_EQ(c.t.Read("teacher.dat"), "kept\r\n");
  }
  {
    DataCheckFolder c;
    // flag.dat is a file the program makes for itself, so its absence brings only a notice: no
    // question, and no other disk asked for.
    EXPECT_EQ(ReloadDataFile(c.t.s(), kReloadMediaFolder, CheckedFileNamed("flag.dat")), ReloadOutcome::NotOnMedia);
    ASSERT_EQ(c.folder.told.size(), 1u);
    EXPECT_EQ(c.folder.told[0],
              "File flag.dat is not found, but your software will create it automatically the first time it is needed.");
  }
}

TEST(DataFileCheckCrashSafety, AReloadCutAnywhereLeavesTheOldOrTheNewStudentFile) {
  const std::vector<StudentRecord> media = {Student("Abel Ann", "1"), Student("Baker Bob", "2"), test::Marker()};
  std::string reloaded;
  bool reachedEnd = false;
  // Each pass cuts the reload one fault point later on a fresh folder, until one runs to its end.
  // The bound of 50 stops a sweep that never gets there, and the check after the loop then fails.
  for (std::uint64_t n = 1; n < 50 && !reachedEnd; ++n) {
    DataCheckFolder c;
    c.folder.Write(FiveStudentsOnFile());
    c.OnMedia("maindata.dat", test::RecordBytes(media));
    c.folder.answers = {ui::MsgResult::Yes};
    reachedEnd = !test::EndsAtFaultPoint(n, [&] { ReloadDataFile(c.t.s(), kReloadMediaFolder, CheckedFileNamed("maindata.dat")); });
    const std::string after = c.t.Read("maindata.dat");
    if (reachedEnd) reloaded = after;
    EXPECT_TRUE(after == test::RecordBytes(FiveStudentsOnFile()) || test::Names(test::ReadRecords(c.t, "maindata.dat")) ==
                                                                 (std::vector<std::string>{"Abel Ann", "Baker Bob", "zzz zzz", "zzz zzz", "zzz zzz"}))
        << n;
  }
  EXPECT_TRUE(reachedEnd);
  // Without this, a reload that never changed the file would pass every step above, since the old
  // content is always allowed.
  EXPECT_NE(reloaded, test::RecordBytes(FiveStudentsOnFile()));
}

TEST(DataFileCheck, CancelWithShiftRestoresFromTheNewestBackUpSetAndEnds) {
  struct Case {
    int shift;
    bool restores;
  };
  // Alt restores just as Shift does. Without either key Cancel still ends the program, but touches
  // no data file.
  for (const Case& k : std::vector<Case>{{ui::kShiftMask, true}, {ui::kAltMask, true}, {0, false}}) {
    DataCheckFolder c;
    c.t.Write("site.dat", "site\r\n");
    // A set counts only if it has its marker file, here 1-Monday.AC and 3-Wednesday.CD. Friday has
    // a back-up file but no marker, so it is passed over and Wednesday's copy is the one expected.
    c.t.Write("1-Monday.AC", "");
    c.t.Write("1-MondayExtend.bkp", "monday");
    c.t.Write("3-Wednesday.CD", "");
    c.t.Write("3-WednesdayExtend.bkp", "wednesday");
    c.t.Write("5-FridayExtend.bkp", "no marker: not a set");
    frmTestDir& window = c.Window();
    window.Show();
    const std::string ended = c.folder.Run([&] { window.Command3.UserMouseUp(1, k.shift, 10, 10); });
    EXPECT_FALSE(ended.empty()) << k.shift;
    EXPECT_EQ(c.t.Exists("extend.dat"), k.restores) << k.shift;
    EXPECT_EQ(c.t.Exists("bump.tmp"), k.restores) << "kvt.dat is missing";
    if (k.restores) {
      EXPECT_EQ(c.t.Read("extend.dat"), "wednesday");
      EXPECT_EQ(c.t.Read("3-WednesdayExtend.bkp"), "wednesday") << "the set keeps its copy";
      // The restore goes on although the sets lack some files; one notice covers this, and
      // teacher.dat is among those it names.
      ASSERT_EQ(c.folder.told.size(), 1u);
      EXPECT_NE(c.folder.told[0].find("holds a copy of teacher.dat"), std::string::npos) << c.folder.told[0];
    } else {
      EXPECT_TRUE(c.folder.told.empty());
    }
    c.t.s().forms->DestroyAll();
  }
}

}  // namespace
}  // namespace kvt
