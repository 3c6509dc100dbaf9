// Note files: the folder check before the grid, saving notes and drafts,
// the alert's hold list, and the one rule for IDs that become file names.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "core/lookup/StudentIdPath.h"
#include "core/services/MasterLog.h"
#include "recordscreen/Video.h"
#include "core/records/NoteFiles.h"
#include "recordscreen/notes/NoteFolderCheck.h"
#include "tests/recordscreen/RecordScreenFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// Ends in a backslash so that a file name can be appended directly. The path is relative, unlike
// the c:\share folder the alert test uses.
const std::string kFolder = "NotesKVT21\\1001\\";

// Gives each test an empty folder for student 1001. Put fills it with dated files, and Names reads
// back what is left after the code under test has renamed or removed some.
class NoteFilesTest : public RecordScreenFixture {
 protected:
  void SetUp() override {
    RecordScreenFixture::SetUp();
    s().fs.MkDir("NotesKVT21");
    s().fs.MkDir("NotesKVT21\\1001");
  }
  // The tests compare this list with vectors in name order, so they depend on List returning
  // sorted names, not names in the order the files were written.
  std::vector<std::string> Names() { return s().fs.List(kFolder); }
  // A file dated days before the fake clock's today, at noon.
  void Put(const std::string& name, int daysAgo = 0) {
    // The write has to come before the date is set, because writing would stamp the file with the
    // real current time.
    t.Write(kFolder + name, "text\r\n");
    using namespace std::chrono;
    // Must be the same day as the fixture's fake clock. With daysAgo 3 the file is dated 12
    // September 2021; if the clock's day moved and this did not, drafts meant as today's would
    // count as old.
    const sys_days today{year{2021} / 9 / 15};
    // Noon UTC falls on the same calendar date in any local zone less than twelve hours away.
    // last_write_time takes file_clock times, hence the conversion.
    const auto when = file_clock::from_sys(time_point_cast<seconds>(today - days{daysAgo} + hours{12}));
    std::filesystem::last_write_time(s().fs.Resolve(kFolder + name), when);
  }
};

TEST_F(NoteFilesTest, CheckCutsLongNamesKeepsMarkersAndTodaysDrafts) {
  Put("DabB1XBMxyz.txt");           // 15 characters: cut to 8 + 4
  Put("1001A.tmp", 3);              // an old draft and its marker go
  Put("1001A.tmp.next", 3);
  Put("1001AA.tmp");                // written today: kept, with its marker
  Put("1001AA.tmp.always");
  Put("1001AAA.tmp", 5);            // old, but an open entry window holds it
  // The held draft is passed in two spellings, the resolved path with a slash and the relative one
  // with backslashes, so the test does not depend on which form the check compares.
  const NoteFolderCheck check =
      CheckNoteFolder(s(), kFolder, {s().fs.Resolve(kFolder).string() + "/1001AAA.tmp", kFolder + "1001AAA.tmp"});
  EXPECT_EQ(check.result, NoteFolderResult::Listed);
  // Six files went in and four stay. 1001AA.tmp.always is longer than 8 + 4 too, but a marker must
  // keep its full name or it would no longer match its draft.
  EXPECT_EQ(Names(), (std::vector<std::string>{"1001AA.tmp", "1001AA.tmp.always", "1001AAA.tmp", "DabB1XBM.txt"}));
  // The check returns the names as they are after its renames and removals, not as it found them.
  EXPECT_EQ(check.names, Names());
}

TEST_F(NoteFilesTest, ACutNameThatIsTakenIsReportedAndLogged) {
  Put("DabB1XBMxyz.txt");
  Put("DabB1XBM.txt");
  const NoteFolderCheck check = CheckNoteFolder(s(), kFolder, {});
  EXPECT_EQ(check.result, NoteFolderResult::NameClash);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("KVT found a problem with notes on this student."), std::string::npos);
  const std::vector<std::string> log = t.Lines(MasterLogPath(s()));
  ASSERT_EQ(log.size(), 2u);
  // These four characters may only be digits, a colon, a blank or the letters of AM and PM, so the
  // time is checked for form and not for value.
  EXPECT_EQ(log[0].substr(14, 4).find_first_not_of("0123456789: APM"), std::string::npos);
  EXPECT_TRUE(log[0].ends_with("...."));
  // The line carries the long name first and the wanted short name second, both with their folder.
  EXPECT_EQ(log[1], "TroubleWithNotesError58: NameNotesKVT21\\1001\\DabB1XBMxyz.txt As NotesKVT21\\1001\\DabB1XBM.txt");
  // Showing the student again renames the long name, which now succeeds.
  EXPECT_EQ(CheckNoteFolder(s(), kFolder, {}).result, NoteFolderResult::Listed);
  // One name stays of the two. Both files held the same text, so this does not tell whose content
  // was kept.
  EXPECT_EQ(Names(), (std::vector<std::string>{"DabB1XBM.txt"}));
}

TEST_F(NoteFilesTest, GridShowsNotePicturesByKeyAndTheCheckClosesTheScreenOnAClash) {
  const std::string entry = "DabB1X" + Ago(1);
  Put(entry + ".axt");
  Put("D~bB1X" + Ago(2) + ".txt");
  frmVideo& w = Screen();
  Load(RecordBuilder().History({entry, "Da:B1X" + Ago(2), "DabC1X" + Ago(3)}).Build());
  Video(s());
  // Row 1 has only an .axt file, so the picture is not tied to the .txt extension.
  EXPECT_FALSE(w.grdVideoExtra.PictureAt(1, 8).Empty());
  EXPECT_TRUE(w.grdVideoExtra.PictureAt(2, 8).Empty());  // "D~b..." is not this entry's key "Da~..."
  EXPECT_TRUE(w.grdVideoExtra.PictureAt(3, 8).Empty());
  // A colon cannot stand in a Windows file name, so the key has ~ in its place. NotesTable counts
  // from 0 and the grid's rows from 1: List(1) belongs to row 2.
  EXPECT_EQ(w.NotesTable.List(1), "Da~B1X" + Ago(2));
  Put("DabB1XBMxyz.txt");
  Put("DabB1XBM.txt");
  Video(s());
  EXPECT_FALSE(w.Loaded());
}

TEST_F(NoteFilesTest, SavingReplacingAndEmptyingANote) {
  s().core.sharing.NetUserStatus = "Edit";
  s().core.sharing.NetUserID = "joe";
  s().core.sharing.SetSharedFolder("");
  NoteToSave note{kFolder, "DabB1XBM", PrintOption::Next, "Called home", "1001"};
  EXPECT_EQ(SaveNote(s(), note), kFolder + "DabB1XBM.nxt");
  note.option = PrintOption::Always;
  EXPECT_EQ(SaveNote(s(), note), kFolder + "DabB1XBM.axt");
  // The extension follows the print option, so changing Next to Always must also remove the .nxt
  // file, or one note would have two files.
  EXPECT_EQ(Names(), (std::vector<std::string>{"DabB1XBM.axt"}));
  EXPECT_EQ(t.Read(kFolder + "DabB1XBM.axt"), "Called home\r\n");
  EXPECT_EQ(FindNoteFile(s(), kFolder, "DabB1XBM"), "DabB1XBM.axt");
  // Text of blanks alone counts as empty: the note's file is removed and no path comes back.
  note.text = "   ";
  EXPECT_EQ(SaveNote(s(), note), std::nullopt);
  EXPECT_TRUE(Names().empty());
  // A subscriber's save is refused even with text. The result is nullopt as for an emptied note,
  // so the folder is checked as well.
  note.subscriber = true;
  note.text = "x";
  EXPECT_EQ(SaveNote(s(), note), std::nullopt);
  EXPECT_TRUE(Names().empty());
}

TEST_F(NoteFilesTest, DraftsTakeOneMoreAAndAMarker) {
  EXPECT_EQ(SaveNoteDraft(s(), kFolder, "1001", PrintOption::Never, " "), "cancel");
  // The blank draft before this one took no name, so the first real draft still gets a single A.
  EXPECT_EQ(SaveNoteDraft(s(), kFolder, "1001", PrintOption::Never, "first"), kFolder + "1001A.tmp");
  EXPECT_EQ(SaveNoteDraft(s(), kFolder, "1001", PrintOption::WhileCurrent, "second"), kFolder + "1001AA.tmp");
  // The marker's name is the draft's whole name plus a word for the print option.
  EXPECT_TRUE(t.Exists(kFolder + "1001AA.tmp.current"));
}

TEST_F(NoteFilesTest, AChangedAlertIsShownAgainEverywhere) {
  s().core.sharing.HostName = "OFFICE1";
  s().core.sharing.NetUserID = "joe";
  NoteToSave alert{kFolder, "Alert", PrintOption::Never, "Allergic to nuts", "1001"};
  SaveNote(s(), alert);
  HoldAlert(s(), kFolder);
  EXPECT_TRUE(AlertHeldHere(s(), kFolder));
  SaveNote(s(), alert);  // unchanged: the hold stays
  EXPECT_TRUE(AlertHeldHere(s(), kFolder));
  alert.text = "Allergic to nuts and bees";
  SaveNote(s(), alert);
  // Only the changed text drops held.dat; the identical save above left the hold alone.
  EXPECT_FALSE(t.Exists(kFolder + "held.dat"));
  EXPECT_FALSE(AlertHeldHere(s(), kFolder));
}

TEST_F(NoteFilesTest, TheAlertOpensUnlessThisStationAndUserHoldIt) {
  s().core.sharing.SetSharedFolder("c:\\share\\");
  s().fs.MkDir("c:\\share");
  s().fs.MkDir("c:\\share\\NotesKVT21");
  s().fs.MkDir("c:\\share\\NotesKVT21\\1001");
  s().core.sharing.HostName = "OFFICE1";
  s().core.sharing.NetUserID = "joe";
  t.Write("c:\\share\\NotesKVT21\\1001\\Alert.txt", "Allergic\r\n");
  int opened = 0;
  Screen();
  // Counts the openings in place of showing a window, so Video runs through without a modal step.
  s().recordScreen.seams.showSharedAlert = [&opened](ProgramState&) { ++opened; };
  Load(RecordBuilder().Build());
  Video(s());
  EXPECT_EQ(opened, 1);
  // A hold is the host name and user ID run together. The same user on another station does not
  // match, so the alert opens again.
  t.Write("c:\\share\\NotesKVT21\\1001\\HoldList.dat", "OFFICE2joe\r\n");
  Video(s());
  EXPECT_EQ(opened, 2);
  // The match is now on the second line, so the whole list has to be searched. The count stays at
  // 2.
  t.Write("c:\\share\\NotesKVT21\\1001\\HoldList.dat", "OFFICE2joe\r\nOFFICE1joe\r\n");
  Video(s());
  EXPECT_EQ(opened, 2);
}

TEST(StudentIdPathComponent, RefusesWhatCouldLeaveItsFolder) {
  // A nullptr marks an ID that must be refused. Trailing blanks are cut but leading ones stay.
  // Device names are refused in any letter case and with an extension, as in nul.txt, but only as
  // the whole base name: COM10 and CONSOLE pass.
  const std::pair<const char*, const char*> cases[] = {
      {"1001      ", "1001"}, {"A-12_3 4", "A-12_3 4"}, {"kvt0001", "kvt0001"}, {"  77", "  77"},
      {"", nullptr},          {"..", nullptr},          {"a..b", nullptr},       {"..\\x", nullptr},
      {"a/b", nullptr},       {"c:x", nullptr},         {"tab\tx", nullptr},     {"CON", nullptr},
      {"nul.txt", nullptr},   {"Com1", nullptr},        {"LPT9", nullptr},       {"x.", nullptr},
      {"a*b", nullptr},       {"COM10", "COM10"},       {"CONSOLE", "CONSOLE"},
  };
  for (const auto& [id, expected] : cases) {
    const auto got = StudentIdPathComponent(id);
    if (expected) {
      EXPECT_EQ(got, std::string(expected)) << id;
    } else {
      EXPECT_EQ(got, std::nullopt) << id;
    }
  }
}

TEST_F(NoteFilesTest, AStudentWhoseIdIsRefusedGetsAMessageAndNoFileWork) {
  s().fs.MkDir("NotesKVT21\\CON");
  t.Write("NotesKVT21\\CON\\1001A.tmp", "x");
  Screen();
  Load(RecordBuilder().StudentID("CON").Build());
  Video(s());
  // Stops the test here if there is no message, since the next line reads the first one.
  ASSERT_FALSE(notices.empty());
  EXPECT_NE(notices[0].find("\"CON\" cannot be used as a file name"), std::string::npos);
  EXPECT_TRUE(t.Exists("NotesKVT21\\CON\\1001A.tmp"));
}

// A note saved under another print option, cut short at every write,
// rename and removal: the folder holds the old text or the new, never
// neither and never a torn one.
TEST_F(NoteFilesTest, ANoteCutShortAnywhereKeepsTheOldTextOrTheNew) {
  NoteToSave note{kFolder, "DabB1XBM", PrintOption::Next, "Called home", "1001", true};
  bool reached = true;
  // Each pass cuts the save at its n-th point. When n lies beyond the last point the save runs to
  // its end, reached turns false and that pass is the last.
  for (std::uint64_t n = 1; reached; ++n) {
    // Empties the folder so that a pass starts with the old note alone and cannot find a file left
    // by the pass before.
    for (const std::string& name : Names()) s().fs.Kill(kFolder + name);
    note.option = PrintOption::Next;
    note.text = "Called home";
    ASSERT_TRUE(SaveNote(s(), note));
    note.option = PrintOption::Always;
    note.text = "Mother called back";
    // Going from Next to Always moves the note from .nxt to .axt, so the save has to write one
    // file and remove another, and a cut can fall between the two.
    reached = EndsAtFaultPoint(n, [&] { SaveNote(s(), note); });
    const auto found = FindNoteFile(s(), kFolder, "DabB1XBM");
    ASSERT_TRUE(found) << "no note after point " << n;
    const std::string text = t.Read(kFolder + *found);
    EXPECT_TRUE(text == "Called home\r\n" || text == "Mother called back\r\n") << "point " << n << ": " << text;
  }
}

}  // namespace
}  // namespace kvt::test
