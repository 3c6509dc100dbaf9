// A download update at the next start: when the attempt is old or arrived,
// nothing is said; a newer program in the default install folder of a
// sharing station goes to the updater with its signature.

#include <gtest/gtest.h>
#include <utime.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/ProgramFiles.h"
#include "platform/fs/TextFile.h"
#include "startup/ShutDown.h"
#include "startup/UpdateAttempt.h"
#include "startup/VersionStamp.h"
#include "startup/YearNames.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// Stages a download update's leftovers on a fake drive and checks what the next start, and then
// the close-down, make of them. SetUp gives the installed program the fixed date August 20, 2021;
// a test then writes an attempt date, sometimes a downloaded program and a sharing.txt, and calls
// UpDateAttempt. Outcomes are read from three places: whether EndReason caught an end of the
// program, which queued message answers were used up, and which files exist afterwards. Answers
// must be queued before the call that raises the message.
class UpdateAttemptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetYearNames(t.s());
    base = t.s().BasePath();
    t.Write(base + std::string(kMainProgramFile), "installed");
    // Stamping comes after the write, since writing would reset the date and utime fails on a file
    // that does not exist.
    Stamp(t.root() / "kvt" / std::string(kMainProgramFile), 2021, 8, 20);
  }
  // A file's date as the file system keeps it.
  static void Stamp(const fs::path& path, int y, unsigned m, unsigned d) {
    const auto day = std::chrono::sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
    // The day starts at midnight UTC, which is still the previous date west of Greenwich. Noon
    // keeps the same calendar day in zones from UTC-12 to just under UTC+12.
    const auto noon = std::chrono::system_clock::to_time_t(day + std::chrono::hours{12});
    const ::utimbuf times{noon, noon};
    // A failed ASSERT returns only from this helper, but googletest skips the test body once SetUp
    // has recorded a fatal failure.
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
  }
  void Attempt(const std::string& date) { t.Write(base + "updateAttempt.txt", date + "\r\n"); }
  // The downloaded program gets no Stamp, so it keeps the date its write gave it. Its content
  // differs from "installed", which lets a test tell which of the two was copied.
  void DefaultFolderProgram() {
    fs::create_directories(t.root() / "Program Files" / "Quorin Level System" / "html");
    t.Write(std::string(kDefaultInstallFolder) + std::string(kMainProgramFile), "downloaded");
    t.Write(std::string(kDefaultInstallFolder) + "kvt.sig", "signature");
    t.Write(std::string(kDefaultInstallFolder) + "html\\page.txt", "template");
  }

  test::TestState t;
  std::string base;
};

TEST_F(UpdateAttemptTest, AnOldOrArrivedAttemptIsDroppedWithoutAWord) {
  for (const char* date : {"07-01-21", "08-15-21", "not a date"}) {
    // Written anew on each pass, because the pass before ends with the file gone. Both real dates
    // fall before the installed file's August 20.
    Attempt(date);
    UpDateAttempt(t.s());
    EXPECT_FALSE(t.Exists(base + "updateAttempt.txt")) << date;
  }
}

TEST_F(UpdateAttemptTest, ANewerDownloadOnASharingStationGoesToTheUpdaterWithItsSignature) {
  DefaultFolderProgram();
  fs::create_directories(t.root() / "kvt" / "html");
  fs::create_directories(t.root() / "shared");
  // A name without a folder lands in the data folder, while names prefixed with base land in the
  // program folder.
  t.Write("sharing.txt", "\"Edit\",\"c:\\shared\"\r\n");
  Attempt("09-10-21");
  t.host().AnswerMessage(ui::MsgResult::OK, "we need to move the files");
  // A value here means the program ended itself to hand over to the updater, rather than going on
  // with the start.
  EXPECT_TRUE(test::EndReason([&] { UpDateAttempt(t.s()); }).has_value());
  EXPECT_EQ(t.Read("c:\\shared\\newkvt"), "downloaded");
  EXPECT_EQ(t.Read("c:\\shared\\newkvt.sig"), "signature");
  EXPECT_TRUE(t.Exists(base + kUpdaterMarker));
  EXPECT_FALSE(t.Exists(kUpdaterMarker)) << "the marker belongs in the program folder";
  EXPECT_EQ(t.Read(base + "html\\page.txt"), "template");
  EXPECT_FALSE(t.Exists(base + "updateAttempt.txt"));
  // Zero left over proves the message was really shown; a skipped message would leave its answer
  // waiting.
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

// A shared folder that is no full folder of its own gets no program copy:
// nothing named newkvt lands in the data or program folder, the user and
// the master log hear why, and the attempt is kept for the next start.
TEST_F(UpdateAttemptTest, ASharedFolderThatIsNotAFolderOfItsOwnGetsNoProgramCopy) {
  DefaultFolderProgram();
  struct Row {
    const char* folder;
    const char* why;
  };
  // "c:shared" names a drive but no root, so it still depends on a current folder. The ".." row
  // starts under c:\shared yet resolves to c:\kvt\kvt21, the data folder.
  for (const Row& row : {Row{"", "is empty"}, Row{"shared", "is not a full path"}, Row{"c:shared", "is not a full path"},
                         Row{"c:\\shared\\..\\kvt\\kvt21", "holds \"..\""},
                         Row{"c:\\kvt\\kvt21\\", "is this data folder itself"}}) {
    t.Write("sharing.txt", std::string("\"Edit\",\"") + row.folder + "\"\r\n");
    Attempt("09-10-21");
    t.host().AnswerMessage(ui::MsgResult::OK, row.why);
    EXPECT_FALSE(test::EndReason([&] { UpDateAttempt(t.s()); }).has_value()) << row.folder;
    EXPECT_EQ(t.host().PendingAnswers(), 0u) << row.folder;
    // The wildcard covers newkvt.sig as well as newkvt.
    EXPECT_TRUE(t.s().fs.List("c:\\kvt\\kvt21\\newkvt*").empty()) << row.folder;
    EXPECT_TRUE(t.s().fs.List(base + "newkvt*").empty()) << row.folder;
    EXPECT_FALSE(t.Exists(base + kUpdaterMarker)) << row.folder;
    EXPECT_TRUE(t.Exists(base + "updateAttempt.txt")) << row.folder << ": kept to try again";
    const std::vector<std::string> log = t.Lines(base + "Master.kvt21.log");
    ASSERT_FALSE(log.empty());
    // The log is not cleared between rows, so only its last line can be credited to this one.
    EXPECT_NE(log.back().find(row.why), std::string::npos) << log.back();
  }
}

// With no sharing.txt there is nobody to pass the program to: the call returns normally, and the
// attempt is dropped after one notice.
TEST_F(UpdateAttemptTest, AStationAloneIsToldWhereToUnzipAndGoesOn) {
  DefaultFolderProgram();
  Attempt("09-10-21");
  t.host().AnswerMessage(ui::MsgResult::OK, "has not been updated");
  UpDateAttempt(t.s());
  EXPECT_FALSE(t.Exists(base + kUpdaterMarker));
  EXPECT_FALSE(t.Exists(base + "updateAttempt.txt"));
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// The close-down leaves the updater the data folder, and asks it to push
// only the program a download update just brought, whichever folder that
// update landed in.
TEST_F(UpdateAttemptTest, TheCloseDownLeavesTheUpdaterItsFiles) {
  struct Row {
    const char* what;
    bool sharing;
    const char* attempt;  // "" none
    bool defaultFolderProgram;
    bool kvtPath, push;
  };
  // Rows two and three differ only in the attempt, and only the third expects a push; the first
  // has the same 07-01-21 attempt but no sharing, so it expects neither file.
  const Row rows[] = {
      {"alone", false, "07-01-21", false, false, false},
      {"sharing, no update", true, "", false, true, false},
      {"sharing, this program came with the update", true, "07-01-21", false, true, true},
      {"sharing, the update is still to come", true, "09-10-21", false, true, false},
      {"sharing, the update landed in the install folder", true, "09-10-21", true, true, false},
  };
  for (const Row& row : rows) {
    // A new state for each row keeps markers and sharing.txt of one row from deciding the next; it
    // needs its own SetYearNames, as SetUp prepared only t.
    test::TestState t2;
    SetYearNames(t2.s());
    const std::string b = t2.s().BasePath();
    t2.Write(b + std::string(kMainProgramFile), "installed");
    fs::create_directories(t2.root() / "shared");
    if (row.sharing) t2.Write("sharing.txt", "\"Edit\",\"c:\\shared\"\r\n");
    if (row.defaultFolderProgram) {
      fs::create_directories(t2.root() / "Program Files" / "Quorin Level System");
      t2.Write(std::string(kDefaultInstallFolder) + std::string(kMainProgramFile), "downloaded");
      t2.host().AnswerMessage(ui::MsgResult::OK, "we need to move the files");
    }
    if (*row.attempt) t2.Write(b + "updateAttempt.txt", std::string(row.attempt) + "\r\n");
    // Runs before ShutDown, as a start precedes its close-down. EndReason catches a possible
    // hand-over to the updater so the row can continue, and its result is not checked here.
    if (*row.attempt) test::EndReason([&] { UpDateAttempt(t2.s()); });
    EXPECT_TRUE(test::EndReason([&] { ShutDown(t2.s(), {}); }).has_value()) << row.what;
    // Comparing with the expected flag checks absence as strictly as presence.
    EXPECT_EQ(t2.Exists(b + kUpdaterPathFile), row.kvtPath) << row.what;
    if (row.kvtPath) {
      EXPECT_EQ(t2.Read(b + kUpdaterPathFile), t2.s().fs.CurDir() + "\r\n") << row.what;
    }
    EXPECT_EQ(t2.Exists(b + kUpdaterPushMarker), row.push) << row.what;
    EXPECT_FALSE(t2.Exists(kUpdaterPathFile)) << row.what << ": beside the updater, not in the data folder";
  }
}

}  // namespace
}  // namespace kvt
