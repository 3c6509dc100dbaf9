// The file layer on a share that answers as SMB through a FUSE client
// does (fault_points::ModelSmbShare): a file held open by any handle
// cannot be renamed or removed, no links, no rename that refuses a target,
// no write-only append, a rename over a name is a removal and a rename.
// Every step still does its work, waiting out another station's handle.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "FsTestSupport.h"
#include "platform/fs/BusyWait.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/TextFile.h"

namespace kvt::fs_test {
namespace {

class OnAnSmbShare : public FsTest {
 protected:
  OnAnSmbShare() { fault_points::ModelSmbShare(home); }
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

}  // namespace
}  // namespace kvt::fs_test
