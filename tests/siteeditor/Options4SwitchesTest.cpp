// Full Networking switched on and off (its files moved, the program
// ended) and Import ID Numbers, each also cut short at every fault point
// and followed by the next start's own reading of the files.

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <optional>

#include "core/records/ExceptionLine.h"
#include "core/records/LostRecords.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFolders.h"
#include "core/services/ChangeRequests.h"
#include "core/settings/FullNetworking.h"
#include "core/settings/KvtFileDamage.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "siteeditor/options4/Options4Switches.h"
#include "siteeditor/options4/StudentIdImport.h"
#include "tests/siteeditor/Options4Fixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

// Tests the two actions that change several files at once, switching Full Networking and importing
// student IDs, first run whole and then cut short. A cut test repeats the action on a new data
// folder with the fault one point later each time, until a run gets through without meeting it. It
// then judges what the next start would make of the files. SwitchRun and IdImportTest are fixtures
// that plain tests create as local objects, which gives each table row or fault point a fresh
// start.
constexpr const char* kSharingLine = "edit,c:\\share";
const std::string kMarked = "FullNetworking:Lee Middle";

// The files a switch moves: sharing.txt and its parked copy, the user table cntrl.csv and its
// parked copy cntrl.nfn. An empty optional means the file is not there, so one comparison covers
// both presence and content.
struct NetFiles {
  std::optional<std::string> sharing, parked, table, parkedTable;
  bool operator==(const NetFiles&) const = default;
};

class SwitchRun : public Options4Test {
 public:
  // GoogleTest declares TestBody pure virtual. This empty body lets a test create the class
  // itself.
  void TestBody() override {}
  std::optional<std::string> Maybe(const std::string& path) {
    return Files().Exists(path) ? std::optional<std::string>(Files().Read(path)) : std::nullopt;
  }
  void Put(const std::string& path, const std::optional<std::string>& bytes) {
    // Nothing is deleted for an empty optional, so Arrange depends on a new data folder in which
    // these files do not exist yet.
    if (bytes) WriteFile(path, *bytes);
  }
  void Arrange(bool marked, const NetFiles& f) {
    if (marked) SetSetting(1, kMarked);
    Put(kSharingFile, f.sharing);
    Put(kParkedSharingFile, f.parked);
    Put("c:\\share\\cntrl.csv", f.table);
    Put("c:\\share\\cntrl.nfn", f.parkedTable);
  }
  NetFiles Now() {
    return {Maybe(kSharingFile), Maybe(kParkedSharingFile), Maybe("c:\\share\\cntrl.csv"), Maybe("c:\\share\\cntrl.nfn")};
  }
  // Clicks the box; the reason the program ended, "" when it went on.
  std::string Click() {
    // The page is loaded outside EndReason, so only an end caused by the click is reported.
    Options4Page& p = Page();
    return EndReason([&] { p.chkNet.UserClick(); }).value_or("");
  }
};

struct NetRow {
  const char* what;
  bool marked;
  NetFiles before;
  bool removeSharingAfterLoad;
  NetFiles after;
  std::string line1;
  const char* told;  // besides "Relaunch your program"
};

TEST(FullNetworkingSwitch, EachWayMovesItsFilesAndEndsTheProgram) {
  const std::string line = std::string(kSharingLine) + "\r\n";
  const NetRow rows[] = {
      {"off parks sharing.txt over an older parked one", true, {line, "pub,old\r\n", "table", {}}, false,
       {{}, line, "table", {}}, kMarked, nullptr},
      {"off with no sharing.txt renames nothing", true, {line, {}, "table", {}}, true, {{}, {}, "table", {}}, kMarked,
       nullptr},
      {"on brings sharing back, the mark and the parked table", false, {{}, line, {}, "table"}, false,
       {line, {}, "table", {}}, kMarked, nullptr},
      {"on with the same table parked beside it keeps one", false, {line, {}, "table", "table"}, false,
       {line, {}, "table", {}}, kMarked, nullptr},
      {"on with another table parked beside it keeps both and says so", false, {line, {}, "table", "older"}, false,
       {line, {}, "table", "older"}, kMarked, "parked user table"},
  };
  for (const NetRow& row : rows) {
    SCOPED_TRACE(row.what);
    SwitchRun run;
    run.Arrange(row.marked, row.before);
    if (row.removeSharingAfterLoad) {
      // The page has to load while sharing.txt exists, or the box would start unchecked and the
      // click would switch on instead of off.
      run.Page();
      run.Files().s().fs.Kill(kSharingFile);
    }
    if (row.told) run.Host().AnswerMessage(ui::MsgResult::OK, row.told);
    run.Host().AnswerMessage(ui::MsgResult::OK, "Relaunch your program");
    EXPECT_EQ(run.Click(), "Relaunch your program");
    EXPECT_EQ(run.Now(), row.after);
    EXPECT_EQ(run.Setting(1), row.line1);
    // No answer left over means that each expected message did appear.
    EXPECT_EQ(run.Files().host().PendingAnswers(), 0u);
  }
}

// Full Networking as the next start finds it: the mark with sharing.txt,
// and no parked table (which switches it off).
bool OnAtNextStart(SwitchRun& run) {
  // First makes sure the cut has not damaged kvt.dat: it must read as whole, and the school name
  // must be intact with or without the mark.
  const std::vector<std::string> kvt = run.Kvt();
  EXPECT_FALSE(FindKvtDamage(kvt).Any());
  EXPECT_EQ(WithoutFullNetworkingMark(SettingLine(kvt, 1), "FullNetworking:"), "Lee Middle");
  return SettingLine(kvt, 1) == kMarked && run.Files().Exists(kSharingFile) &&
         !run.Files().Exists("c:\\share\\cntrl.nfn");
}

TEST(FullNetworkingSwitch, CutShortAnywhereItIsOnOrOffWithNoSharingFileOrTableLost) {
  const std::string line = std::string(kSharingLine) + "\r\n";
  for (const bool on : {true, false}) {
    for (const Cut cut : {Cut::Ends, Cut::Fails}) {
      bool reached = true;
      // The fault point n rises by one until CutAt reports that it was not reached. That last run
      // is a complete one.
      for (std::uint64_t n = 1; reached; ++n) {
        SCOPED_TRACE(std::string(on ? "on, " : "off, ") + CutText(cut, n));
        SwitchRun run;
        // Each direction starts from the opposite state: switching on begins unmarked with both
        // files parked, switching off begins marked with both in place and an older parked line.
        run.Arrange(!on, on ? NetFiles{{}, line, {}, "table"} : NetFiles{line, "pub,old\r\n", "table", {}});
        // Loaded before CutAt, so the fault points count the click alone.
        Options4Page& p = run.Page();
        // Which messages appear depends on where the cut falls, so all are answered OK instead of
        // queueing answers.
        run.Host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
        std::optional<std::string> ended;
        reached = CutAt(cut, n, [&] { ended = EndReason([&] { p.chkNet.UserClick(); }); });
        const NetFiles now = run.Now();
        // A cut may leave the line in both places but never in neither. If sharing.txt exists it
        // must be whole; the parked copy counts only when it does not.
        EXPECT_TRUE(now.sharing ? now.sharing == line : now.parked == line) << "the sharing line is kept";
        EXPECT_TRUE(now.table == "table" || now.parkedTable == "table") << "the user table is kept";
        const bool inForce = OnAtNextStart(run);
        // Only the complete run must end in the state asked for. After a cut either state will do,
        // as long as nothing is lost.
        if (!reached) {
          EXPECT_EQ(inForce, on);
          continue;
        }
        if (cut == Cut::Fails && !ended) {
          // Told, and the box says what the files say.
          EXPECT_FALSE(run.Host().Messages().empty());
          EXPECT_EQ(p.chkNet.Value() == ui::kChecked, inForce);
        }
      }
    }
  }
}

// A shared-folder user with edit rights, so that ID changes are posted. The posts are collected as
// text, such as i[S1]1001: the letter, the student under the old ID, then the new ID. Only S1 has
// a note folder.
class IdImportTest : public Options4Test {
 public:
  IdImportTest() {
    s().core.sharing.NetUserID = "OFFICE2";
    s().core.sharing.NetUserStatus = "edit";
    s().ports.sharing.postBioChange = [this](ProgramState& st, const std::string& letter, std::string& value) {
      posts.push_back(letter + RequestStudentText(st.core.CurrentRecord) + value);
    };
    const std::string notes = StudentFolderPlacesOf(s()).notes;
    std::filesystem::create_directories(s().fs.Resolve(notes + "S1"));
    ts.Write(notes + "S1\\General.txt", "a note\r\n");
  }
  void TestBody() override {}
  // The ID field is trimmed at its end so that it can be compared with plain text.
  std::string Id(std::uint32_t k) { return RTrim(OnFile(k).StudentID()); }
  // Clicks Import ID Numbers with OK to the first question; the closing text.
  std::string Import(const std::string& csv) {
    ts.Write(kStudentIdFile, csv);
    Options4Page& p = Page();
    host.AnswerMessage(ui::MsgResult::OK, "Continue if you have created a CSV file");
    // This answer names no text, so it can meet the closing message, whose wording changes with
    // the lines refused.
    host.AnswerMessage(ui::MsgResult::OK);
    p.cmdImportStuID.UserClick();
    return LastPrompt();
  }
  std::vector<std::string> posts;
};

TEST(StudentIdLines, EachLineReadWholeWithThreeFieldsAndAnIdThatNamesAFile) {
  const StuIdFile read = ReadStudentIdLines({"Adams,Amy,1001", "Baker,Bob,1002,extra", "", "\"Cole, Jr.\", Cy ,\"55\"",
                                            "Dunn,Di,..\\..\\evil", "Eve,Ed,CON", "Fox,Flo,123456789012",
                                            "\"Gray,Gus,7", ",Hal,8"});
  std::vector<std::string> taken, refused;
  for (const StuIdLine& l : read.lines) taken.push_back(std::to_string(l.number) + ":" + l.last + "|" + l.first + "|" + l.id);
  for (const StuIdRefused& r : read.refused) refused.push_back(std::to_string(r.number) + ": " + r.why);
  EXPECT_EQ(taken, (std::vector<std::string>{"1:Adams|Amy|1001", "4:Cole, Jr.|Cy|55", "7:Fox|Flo|1234567890"}));
  EXPECT_EQ(refused, (std::vector<std::string>{"2: the line has 4 fields, not last name, first name and ID",
                                               "5: the ID ..\\..\\evil cannot be a student ID",
                                               "6: the ID CON cannot be a student ID", "8: a quote is not closed",
                                               "9: the line has no name to find the student by"}));
}

TEST(StudentIdImport, AFourFieldLineShiftsNoOneAndTheRefusedLinesAreListed) {
  IdImportTest t;
  const std::string closing =
      t.Import("Adams,Amy,1001\r\nBaker,Bob,1002,extra\r\n\"Cole\",\"Cy\",\"1234567890123\"\r\nBaker,Bob,..\\up\r\n"
               "Baker,Bob,1001\r\n");
  EXPECT_EQ(t.Id(1), "1001");
  EXPECT_EQ(t.Id(2), "S2") << "every line of Baker's was refused";
  EXPECT_EQ(t.Id(3), "1234567890");
  EXPECT_EQ(closing,
            "Your student ID numbers have been imported.\n\nNot imported:\n"
            "line 2: the line has 4 fields, not last name, first name and ID\n"
            "line 4: the ID ..\\up cannot be a student ID\n"
            "line 5: the ID 1001 is used by Adams Amy");
  // The note folder follows the ID, posted as an ID edit is.
  const std::string notes = StudentFolderPlacesOf(t.s()).notes;
  EXPECT_EQ(t.Files().Read(notes + "1001\\General.txt"), "a note\r\n");
  EXPECT_FALSE(t.s().fs.FolderExists(notes + "S1"));
  // The marker exists only while a rename is under way; left behind, it would tell of an
  // unfinished one.
  EXPECT_FALSE(t.Files().Exists(kIdRenameMarker));
  // Only the two students who changed are posted, and each is still named by the old ID, the one
  // other stations know.
  EXPECT_EQ(t.posts, (std::vector<std::string>{"i[S1]1001", "i[S3]1234567890"}));
  bool cid = false;
  // The request lines carry tags, which are stripped first; the line must then end with the old ID
  // and the new one.
  for (const std::string& l : WithoutRequestTags(t.Files().LinesIfAny("c:\\share\\OFFICE2.req")))
    cid = cid || (l.starts_with("CID,") && l.ends_with(",S1,1001"));
  EXPECT_TRUE(cid);
  EXPECT_EQ(t.Files().Lines(kExceptionsFile).size(), 2u);
  // The import must leave no student current when it is done.
  EXPECT_EQ(t.s().core.CurrentRecordNo, 0u);
}

TEST(StudentIdImport, TheTimersStayStoppedUntilTheEditorCloses) {
  IdImportTest t;
  // The closing message alone does not restart the timers; closing the editor through Command1
  // does.
  t.Import("Adams,Amy,1001\r\n");
  EXPECT_FALSE(t.TimersRun());
  t.Editor().Command1.UserClick();
  EXPECT_TRUE(t.TimersRun());
}

TEST(StudentIdImport, AMissingFileOrCancelChangesNothing) {
  IdImportTest t;
  Options4Page& p = t.Page();
  // Cancel stops before the file is looked for. The second click goes on and finds no StuIDs.csv,
  // as this test never writes one.
  t.Host().AnswerMessage(ui::MsgResult::Cancel, "Continue if you have created a CSV file");
  p.cmdImportStuID.UserClick();
  t.Host().AnswerMessage(ui::MsgResult::OK, "Continue if you have created a CSV file");
  t.Host().AnswerMessage(ui::MsgResult::OK, "The file StuIDs.csv was not found.");
  p.cmdImportStuID.UserClick();
  EXPECT_EQ(t.Id(1), "S1");
  EXPECT_EQ(t.Host().PendingAnswers(), 0u);
}

// The inode of a file: a rewrite through a work file gives it a new one.
ino_t InodeOf(TestState& t, const std::string& path) {
  struct stat info {};
  // An ASSERT cannot be used in a function that returns a value. If stat fails, the zeroed info
  // yields 0.
  EXPECT_EQ(::stat(t.s().fs.Resolve(path).c_str(), &info), 0) << path;
  return info.st_ino;
}

TEST(StudentIdImport, RunAfterRunOnlyTheNewExceptionLinesAreWritten) {
  IdImportTest t;
  // A line from before the import shows whether the file is appended to: it must stay first and
  // unchanged.
  t.WriteFile(kExceptionsFile, "AA,AA,AA\r\n");
  const ino_t inode = InodeOf(t.Files(), kExceptionsFile);
  std::string expected = t.Files().Read(kExceptionsFile);
  for (const char* run : {"1", "2", "3"}) {
    SCOPED_TRACE(run);
    // Each run gives new IDs, 1001, then 2001, then 3001, so that both students change every time.
    const std::string adams = std::string(run) + "001", cole = std::string(run) + "003";
    const StuIdImport done = ImportStudentIds(t.s(), ReadStudentIdLines({"Adams,Amy," + adams, "Cole,Cy," + cole}));
    ASSERT_EQ(done.changed, 2u) << StudentIdClosingText(done);
    EXPECT_EQ(t.Id(1), adams);
    EXPECT_EQ(t.Id(3), cole);
    // One line a student, its ID and name as the record now holds them.
    for (const std::uint32_t k : {1u, 3u})
      expected += ExceptionLineText(t.s().core.dj, t.OnFile(k).StudentID(), t.OnFile(k).Name()) + "\r\n";
    EXPECT_EQ(t.Files().Read(kExceptionsFile), expected);
    // The same inode together with the expected content shows that the lines were appended in
    // place.
    EXPECT_EQ(InodeOf(t.Files(), kExceptionsFile), inode) << "exceptions.tmp was rewritten, not appended to";
    EXPECT_FALSE(t.Files().Exists(kExceptionsFile + std::string(".set")));
  }
}

// What the next start finds: the three IDs, where Adams's notes lie, and the lines of the
// exceptions file. The defaulted comparison checks them as one state.
struct IdsOnFile {
  std::vector<std::string> ids;
  bool notesAtNewId = false, notesAtOldId = false;
  std::vector<std::string> exceptions;
  bool operator==(const IdsOnFile&) const = default;
};

TEST(StudentIdImport, CutShortAnywhereTheIdsAndTheirFilesMoveTogetherAtTheNextStart) {
  const std::string csv = "Adams,Amy,1001\r\nCole,Cy,1003\r\n";
  for (const Cut cut : {Cut::Ends, Cut::Fails}) {
    bool reached = true;
    for (std::uint64_t n = 1; reached; ++n) {
      SCOPED_TRACE(CutText(cut, n));
      IdImportTest t;
      t.WriteFile(kStudentIdFile, csv);
      t.WriteFile(kExceptionsFile, "AA,AA,AA\r\n");
      t.Host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
      StuIdImport done;
      reached = CutAt(cut, n, [&] { done = ImportStudentIds(t.s(), ReadStudentIdLines(t.Files().Lines(kStudentIdFile))); });
      const std::string dj = t.s().core.dj;  // the import's day; the start may take another
      // The next start opens the data folder.
      t.s().core.studentFile.Close();
      // Both data files are closed first because OpenFiles opens them again, as a real start does.
      t.s().core.extendFile.Close();
      DataFolder folder(t.Files());
      // OpenFiles is where an import that was cut short gets finished or undone, so the files are
      // judged only after it has run.
      ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
      const std::string notes = StudentFolderPlacesOf(t.s()).notes;
      const IdsOnFile now{{t.Id(1), t.Id(2), t.Id(3)}, t.s().fs.FolderExists(notes + "1001"), t.s().fs.FolderExists(notes + "S1"),
                          t.Files().Lines(kExceptionsFile)};
      // After: each new ID's line once, as the record holds it, behind the line of before.
      const IdsOnFile before{{"S1", "S2", "S3"}, false, true, {"AA,AA,AA"}},
          after{{"1001", "S2", "1003"},
                true,
                false,
                {"AA,AA,AA", ExceptionLineText(dj, t.OnFile(1).StudentID(), t.OnFile(1).Name()),
                 ExceptionLineText(dj, t.OnFile(3).StudentID(), t.OnFile(3).Name())}};
      // All or nothing: a mix, such as a new ID for Adams beside the old one for Cole, or an ID
      // without its note folder, matches neither state.
      EXPECT_TRUE(now == before || now == after)
          << now.ids[0] << " " << now.ids[2] << " " << now.notesAtNewId << " " << now.exceptions.size() << " lines";
      // If a write failed and nothing was changed in the end, the import must have said so. If the
      // new state holds after the start, no message is required.
      if (cut == Cut::Fails && reached && now == before) {
        EXPECT_FALSE(done.failure.empty()) << "a failed write is told";
      }
    }
  }
}

}  // namespace
}  // namespace kvt::test
