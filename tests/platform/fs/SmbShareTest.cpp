// The file layer on a share that answers as SMB through a FUSE client
// does (fault_points::ModelSmbShare): a file held open by any handle
// cannot be renamed or removed, no links, no rename that refuses a target,
// no write-only append, a rename over a name is a removal and a rename.
// Every step still does its work, waiting out another station's handle.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "FsTestSupport.h"
#include "platform/fs/BusyWait.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/OpenLog.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/StaleLooks.h"
#include "platform/fs/TextFile.h"
#include "tests/support/FaultRun.h"

namespace kvt::fs_test {
namespace {

class OnAnSmbShare : public FsTest {
 protected:
  // No test here waits on the clock: a wait that finds no end fails at
  // once.
  OnAnSmbShare() {
    fault_points::ModelSmbShare(home);
    busy_wait::Set({2, std::chrono::milliseconds(100), [](std::chrono::milliseconds) {}});
  }
  ~OnAnSmbShare() override {
    fault_points::ModelSmbShare({});
    busy_wait::Set({});
    if (held >= 0) ::close(held);
  }

  // Another station reading file: its handle open until the wait's
  // letGoAt-th pause (0: never), each pause counted.
  void HeldBy(const stdfs::path& file, int letGoAt) {
    held = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(held, 0) << file;
    busy_wait::Set({5, std::chrono::milliseconds(100), [this, letGoAt](std::chrono::milliseconds) {
                      if (++pauses == letGoAt) LetGo();
                    }});
  }
  void LetGo() {
    if (held >= 0) ::close(held);
    held = -1;
  }

  int held = -1;
  int pauses = 0;
};

struct Step {
  const char* what;
  const char* heldFile;  // the file another station holds, under home
  std::function<void(FileSystem&)> run;
  std::function<bool(const stdfs::path&)> done;  // what the step leaves when it worked
};

std::vector<Step> Steps() {
  return {
      {"a rename onto a new name", "amy.req", [](FileSystem& f) { f.Rename("c:\\amy.req", "c:\\amy.del"); },
       [](const stdfs::path& h) { return !stdfs::exists(h / "amy.req") && ReadNative(h / "amy.del") == "old"; }},
      {"a rename onto a name of its own", "amy.req",
       [](FileSystem& f) { f.RenameToOwnName("c:\\amy.req", "c:\\amy.wrk"); },
       [](const stdfs::path& h) { return !stdfs::exists(h / "amy.req") && ReadNative(h / "amy.wrk") == "old"; }},
      {"a removal", "amy.req", [](FileSystem& f) { f.Kill("c:\\amy.req"); },
       [](const stdfs::path& h) { return !stdfs::exists(h / "amy.req"); }},
      {"a replace of the file", "amy.req", [](FileSystem& f) { ReplaceFile(f, "c:\\amy.req", "new"); },
       [](const stdfs::path& h) { return ReadNative(h / "amy.req") == "new"; }},
      {"a copy onto the file", "amy.req",
       [](FileSystem& f) {
         WriteNative(f.Resolve("c:\\site.dat"), "new");
         f.Copy("c:\\site.dat", "c:\\amy.req");
       },
       [](const stdfs::path& h) { return ReadNative(h / "amy.req") == "new"; }},
  };
}

TEST_F(OnAnSmbShare, EveryStepWorksWithNoOtherHandleOpen) {
  for (const Step& step : Steps()) {
    stdfs::remove_all(home);
    WriteNative(home / step.heldFile, "old");
    EXPECT_EQ(ErrorNumberOf([&] { step.run(files); }), 0) << step.what;
    EXPECT_TRUE(step.done(home)) << step.what;
  }
}

// Another station's handle on the file for a moment: the step waits and
// then does its work; one held through every try is told, nothing changed.
TEST_F(OnAnSmbShare, AStepMeetingAHeldFileWaitsForItAndTellsOnlyWhenItStaysHeld) {
  for (const Step& step : Steps()) {
    for (const int letGoAt : {1, 3, 0}) {
      const std::string where = std::string(step.what) + ", let go at pause " + std::to_string(letGoAt);
      stdfs::remove_all(home);
      WriteNative(home / step.heldFile, "old");
      pauses = 0;
      HeldBy(home / step.heldFile, letGoAt);
      const int error = ErrorNumberOf([&] { step.run(files); });
      LetGo();
      if (letGoAt == 0) {
        EXPECT_NE(error, 0) << where;
        EXPECT_EQ(pauses, 4) << where << ": five tries, four pauses";
        EXPECT_EQ(ReadNative(home / step.heldFile), "old") << where;
      } else {
        EXPECT_EQ(error, 0) << where;
        EXPECT_EQ(pauses, letGoAt) << where;
        EXPECT_TRUE(step.done(home)) << where;
      }
    }
  }
}

// The Publisher's claim of amy.req and the Editor's take-back of it meet,
// each order: the one renaming finds the other station reading the file
// (the claim's look at it, the take-back's) and waits until it lets go;
// the file ends under one name with its bytes, and the later rename finds
// it gone, never the file twice.
TEST_F(OnAnSmbShare, AClaimAndATakeBackHoldingOneFileEachWaitForTheOther) {
  FileSystem editor({{'c', home}}), publisher({{'c', home}});
  struct Order {
    const char* what;
    FileSystem* first;
    const char* firstTo;
    FileSystem* second;
    const char* secondTo;
  };
  const std::vector<Order> orders{
      {"the claim first, the Editor reading", &publisher, "amy.del", &editor, "amy.rey"},
      {"the take-back first, the Publisher reading", &editor, "amy.rey", &publisher, "amy.del"},
  };
  for (const Order& order : orders) {
    stdfs::remove_all(home);
    WriteNative(home / "amy.req", "requests\r\n");
    pauses = 0;
    busy_wait::Set({5, std::chrono::milliseconds(100), [this](std::chrono::milliseconds) {
                      if (++pauses == 1) LetGo();
                    }});
    fault_points::ArmCall(1, [&] { held = ::open((home / "amy.req").c_str(), O_RDONLY); });
    EXPECT_EQ(ErrorNumberOf([&] { order.first->Rename("c:\\amy.req", std::string("c:\\") + order.firstTo); }), 0)
        << order.what;
    fault_points::Disarm();
    EXPECT_EQ(pauses, 1) << order.what << ": the other station's handle was met";
    EXPECT_EQ(ErrorNumberOf([&] { order.second->Rename("c:\\amy.req", std::string("c:\\") + order.secondTo); }),
              ErrFileNotFound)
        << order.what;
    EXPECT_EQ(ReadNative(home / order.firstTo), "requests\r\n") << order.what;
    EXPECT_FALSE(stdfs::exists(home / "amy.req")) << order.what;
    EXPECT_FALSE(stdfs::exists(home / order.secondTo)) << order.what;
  }
}

// A data file replaced whole (the order check, a rebuild) while its own
// handle is open: the handle lets go across the replace and opens the new
// file.
TEST_F(OnAnSmbShare, ARecordFileIsReplacedWholeThoughItsHandleWasOpen) {
  RecordFile file(files, "c:\\maindata.dat", 4);
  file.Write(1, "aaaa");
  file.ReplaceContents(files, "bbbbcccc");
  EXPECT_EQ(file.Read(2), "cccc");
  file.Write(3, "dddd");
  EXPECT_EQ(ReadNative(home / "maindata.dat"), "bbbbccccdddd");
}

// A write-only append answers EIO on this client: every append of the
// layer opens to read and write and writes at the end.
TEST_F(OnAnSmbShare, AppendsOpenToReadAndWrite) {
  WriteNative(home / "PubLog.kvt21.txt", "first\r\n");
  AppendLine(files, "c:\\PubLog.kvt21.txt", "second");
  OpenLog log;
  log.Append(files, "c:\\PubLog.kvt21.txt", "third");
  log.Append(files, "c:\\PubLog.kvt21.txt", "fourth");
  log.Close();
  EXPECT_EQ(ReadNative(home / "PubLog.kvt21.txt"), "first\r\nsecond\r\nthird\r\nfourth\r\n");
}

// Two stations appending to the Publisher's log at the same moment (two
// processes): every line lands whole, once, after the last.
TEST_F(OnAnSmbShare, TwoStationsAppendingAtOnceKeepEveryLineWhole) {
  constexpr int kLines = 40;
  const auto station = [&](const char* name) {
    FileSystem own({{'c', home}});
    const LockWait wait{50, 100000, std::chrono::milliseconds(1), nullptr};
    for (int k = 0; k < kLines; ++k) {
      AppendSharedLine(own, "c:\\PubLog.kvt21.txt", name, wait, std::string(name) + " posted REQ " + std::to_string(k) + " " + std::string(60, '.'));
    }
  };
  RunEachInAProcess({[&] { station("desk1"); }, [&] { station("desk2"); }});
  const std::vector<std::string> lines = SplitLines(ReadNative(home / "PubLog.kvt21.txt"));
  EXPECT_EQ(lines.size(), 2u * kLines);
  for (const char* name : {"desk1", "desk2"}) {
    for (int k = 0; k < kLines; ++k) {
      const std::string line = std::string(name) + " posted REQ " + std::to_string(k) + " " + std::string(60, '.');
      EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
  }
  EXPECT_FALSE(stdfs::exists(home / "PubLog.kvt21.txt.lck"));
}

// The client's exclusive create looks and then creates: a name another
// station made at that moment is truncated and taken, so no lock may rest
// on it (SharedFileLock makes a folder).
TEST_F(OnAnSmbShare, AnExclusiveCreateTakesANameAnotherStationMadeAtThatMoment) {
  fault_points::ArmCall(2, [&] { WriteNative(home / "claim.lck", "desk2\r\n"); });
  const std::error_code made = native_io::WriteFile(home / "claim.lck", "desk1\r\n", native_io::WriteMode::CreateNew, false);
  fault_points::Disarm();
  EXPECT_FALSE(made) << "both stations made it";
  EXPECT_EQ(ReadNative(home / "claim.lck"), "desk1\r\n");
}

// The client renames over a name by removing it first: a replace, a move
// into place or a copy onto the file, cut at any point, leaves the old file
// or the new one once the next opening settled the folder, never none.
TEST_F(OnAnSmbShare, AReplaceCutAnywhereLeavesTheOldFileOrTheNew) {
  struct Writer {
    const char* what;
    std::function<void()> setUp, write;
  };
  const std::vector<Writer> writers{
      {"a replace", [] {}, [&] { ReplaceFile(files, "c:\\site.dat", "new"); }},
      {"a work file moved into place", [&] { WriteNative(home / "site.new", "new"); },
       [&] { MoveIntoPlace(files, "c:\\site.new", "c:\\site.dat"); }},
      {"a copy onto the file", [&] { WriteNative(home / "shared.dat", "new"); },
       [&] { files.Copy("c:\\shared.dat", "c:\\site.dat"); }},
  };
  for (const Writer& writer : writers) {
    for (const test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
      std::uint64_t n = 1;
      for (bool reached = true; reached; ++n) {
        const std::string where = std::string(writer.what) + ", " + test::CutText(cut, n);
        stdfs::remove_all(home);
        WriteNative(home / "site.dat", "old");
        writer.setUp();
        reached = test::CutAt(cut, n, [&] {
          try {
            writer.write();
          } catch (const FileError&) {
            // A write cut short: what the file holds is judged below.
          }
        });
        ForgetFolderListings();
        FinishCutReplaces(files, "c:\\");
        const std::string now = stdfs::exists(home / "site.dat") ? ReadNative(home / "site.dat") : "(none)";
        EXPECT_TRUE(now == "old" || now == "new") << where << ": " << now;
        if (!reached) {
          EXPECT_EQ(now, "new") << where;
        }
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

// Another station removes the file at any step of a replace: the replace
// still ends without an error, its new file in place unless the removal
// came after it (a client may go on showing the removed name, so the old
// file's step aside finds nothing to move).
TEST_F(OnAnSmbShare, AReplaceWhoseFileAnotherStationRemovesMeanwhileStillPutsItsFileInPlace) {
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    stdfs::remove_all(home);
    WriteNative(home / "site.dat", "old");
    bool removed = false;
    fault_points::ArmCall(n, [&] { removed = stdfs::remove(home / "site.dat"); });
    EXPECT_EQ(ErrorNumberOf([&] { ReplaceFile(files, "c:\\site.dat", "new"); }), 0) << "removed at step " << n;
    reached = fault_points::Passed() >= n;
    fault_points::Disarm();
    const std::string now = stdfs::exists(home / "site.dat") ? ReadNative(home / "site.dat") : "(none)";
    EXPECT_TRUE(now == "new" || (removed && now == "(none)")) << "removed at step " << n << ": " << now;
    if (::testing::Test::HasFailure()) return;
  }
}

// Another station's replace of a file this station read before: the
// client would read the new bytes cut at the old length; a read asks the
// length first and gets the whole file.
TEST_F(OnAnSmbShare, AFileJustReplacedByAnotherStationReadsWhole) {
  WriteNative(home / "site.dat", std::string(100, 'o'));
  EXPECT_EQ(ReadAll(files, "c:\\site.dat").size(), 100u);
  FileSystem other({{'c', home}});
  const std::string whole = std::string(300, 'n') + "END";
  ReplaceFile(other, "c:\\site.dat", whole);
  EXPECT_EQ(ReadAll(files, "c:\\site.dat"), whole);
  ReplaceFile(other, "c:\\site.dat", std::string(200, 'm'));
  files.Copy("c:\\site.dat", "c:\\local.dat");
  EXPECT_EQ(ReadNative(home / "local.dat"), std::string(200, 'm'));
}

// A FIFO planted under a log's name or a request file's: every write
// refuses it at once, none waits on it.
TEST_F(OnAnSmbShare, AWriteRefusesAFifoUnderTheNameWithoutWaiting) {
  ASSERT_EQ(::mkfifo((home / "PubLog.kvt21.txt").c_str(), 0666), 0);
  ASSERT_EQ(::mkfifo((home / "amy.rxx").c_str(), 0666), 0);
  EXPECT_NE(ErrorNumberOf([&] { AppendLine(files, "c:\\PubLog.kvt21.txt", "line"); }), 0);
  OpenLog log;
  EXPECT_NE(ErrorNumberOf([&] { log.Append(files, "c:\\PubLog.kvt21.txt", "line"); }), 0);
  EXPECT_NE(ErrorNumberOf([&] { WriteAll(files, "c:\\amy.rxx", "x"); }), 0);
  EXPECT_NE(ErrorNumberOf([&] { files.Copy("c:\\amy.rxx", "c:\\amy.req"); }), 0);
  EXPECT_FALSE(stdfs::exists(home / "amy.req"));
}

// sshfs keeps a name for a second after another station took the file
// away: a rename onto it asks the server by opening, and is no collision.
TEST_F(FsTest, ARenameOntoANameOnlyAStaleLookStillShowsGoesThrough) {
  WriteNative(home / "amy.rex", "requests\r\n");
  stale_looks::StillSeen(home / "amy.req");
  const int error = ErrorNumberOf([&] { files.Rename("c:\\amy.rex", "c:\\amy.req"); });
  stale_looks::Clear();
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ReadNative(home / "amy.req"), "requests\r\n");
  // A name that is really there still refuses the rename.
  WriteNative(home / "amy.rex", "more\r\n");
  EXPECT_EQ(ErrorNumberOf([&] { files.Rename("c:\\amy.rex", "c:\\amy.req"); }), ErrFileAlreadyExists);
}

}  // namespace
}  // namespace kvt::fs_test
