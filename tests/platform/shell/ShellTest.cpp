/*
 * Runs SystemShell against real child processes, and checks that RecordingShell notes requests and
 * gives the answers it was set to. Most tests write small sh scripts into a temporary folder and
 * pass that folder as the search path, so a script named kvt-helper or xdg-open is what gets run.
 * A script leaves its mark in a file: StartProgram does not wait for the program, so its tests
 * poll with AppearsWithin, while OpenDocument waits for xdg-open up to a limit, so the file can be
 * read at once. NoChildrenLeft then checks that nothing is left to reap.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/shell/Shell.h"
#include "tests/support/TempFolder.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// Owns a folder for the length of a scope. Copying is ruled out because the first copy to go would
// delete the folder under the other.
class TempFolder {
 public:
  TempFolder() {
    path_ = kvt::test::MakeTempFolder("kvt-shell");
  }
  ~TempFolder() {
    std::error_code ec;
    // With an error code remove_all reports a failed removal instead of throwing; an exception
    // leaving a destructor would end the whole test program.
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& p, const std::string& text, fs::perms perms) {
  // The unnamed stream is closed at the end of this statement, so the text is written out before
  // the permissions change and before anything runs the file.
  std::ofstream(p, std::ios::binary) << text;
  fs::permissions(p, perms);
}

void WriteScript(const fs::path& p, const std::string& body) {
  WriteFile(p, "#!/bin/sh\n" + body + "\n", fs::perms::owner_all);
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened yields an empty string, the same as an empty file.
  s << in.rdbuf();
  return s.str();
}

// A started program runs on its own; give it a while to leave its mark.
bool AppearsWithin(const fs::path& p, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // A shell creates the target of > before the command writes to it, so a file that exists but
    // is still empty does not count yet.
    if (fs::exists(p) && !ReadFile(p).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The shell leaves no child of this process behind, running or dead.
bool NoChildrenLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(SystemShell, StartsProgramsThatExist) {
  SystemShell shell;
  EXPECT_TRUE(shell.StartProgram({"/bin/true"}));
  EXPECT_TRUE(shell.StartProgram({"true"}));  // found on PATH
  // waitpid would give 0 for a child still running and a process number for a dead one not yet
  // reaped; only ECHILD means there is neither.
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(SystemShell, ReportsProgramsThatCannotStart) {
  TempFolder dir;
  WriteFile(dir.Path() / "plain", "not a program\n", fs::perms::owner_read | fs::perms::owner_write);
  // It has the execute permission but neither a #! line nor a program header. execvp would hand
  // such a file to /bin/sh, which would turn this case into a start.
  WriteFile(dir.Path() / "garbage", "not a program either\n", fs::perms::owner_all);
  fs::create_directory(dir.Path() / "folder");
  SystemShell shell;
  EXPECT_FALSE(shell.StartProgram({}));
  EXPECT_FALSE(shell.StartProgram({""}));
  EXPECT_FALSE(shell.StartProgram({"/nonexistent/kvt-missing-program"}));
  EXPECT_FALSE(shell.StartProgram({"kvt-missing-program-on-path"}));
  EXPECT_FALSE(shell.StartProgram({(dir.Path() / "plain").string()}));
  EXPECT_FALSE(shell.StartProgram({(dir.Path() / "folder").string()}));
  // Executable but not loadable: only the exec itself can tell.
  EXPECT_FALSE(shell.StartProgram({(dir.Path() / "garbage").string()}));
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(SystemShell, PassesArgumentsVerbatim) {
  TempFolder dir;
  // The helper writes under a second name and renames at the end, so the awaited file is complete
  // the moment it appears. Each argument is printed with a bar after it, which shows where one
  // ends and the next begins.
  WriteScript(dir.Path() / "kvt-helper", "printf '%s|' \"$@\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"");
  SystemShell shell(SystemShellOptions{dir.Path().string(), std::chrono::milliseconds(5000)});
  // Blanks, a semicolon, $(), backquotes and a star: if a shell read this name again, it would
  // split it or run the commands in it.
  const fs::path out = dir.Path() / "out; $(touch pwned) `x` *";
  ASSERT_TRUE(shell.StartProgram({"kvt-helper", out.string(), "a b", "\"q\""}));
  ASSERT_TRUE(AppearsWithin(out, std::chrono::seconds(10)));
  EXPECT_EQ(ReadFile(out), out.string() + "|a b|\"q\"|");
  EXPECT_FALSE(fs::exists(dir.Path() / "pwned"));
}

TEST(SystemShell, SearchPathSkipsEmptyEntriesAndMissingFolders) {
  TempFolder dir;
  const fs::path out = dir.Path() / "ran";
  WriteScript(dir.Path() / "kvt-helper", "echo yes > '" + out.string() + "'");
  // Split at the colons this gives two empty entries, a missing folder, the real folder with a
  // slash at its end, and one more empty entry. The helper is found only if the search goes on
  // past the first three.
  SystemShell shell(SystemShellOptions{"::/nonexistent:" + dir.Path().string() + "/:", std::chrono::milliseconds(5000)});
  EXPECT_TRUE(shell.StartProgram({"kvt-helper"}));
  EXPECT_TRUE(AppearsWithin(out, std::chrono::seconds(10)));
  EXPECT_FALSE(shell.StartProgram({"true"}));  // not in that search path
}

struct OpenCase {
  const char* name;
  const char* script;
  bool expected;
};

TEST(SystemShell, OpenDocumentFollowsXdgOpensVerdict) {
  // Only exit code 0 counts as opened. The last script kills itself ($$ is its own process
  // number), so it ends by a signal with no exit code, and that must count as a refusal too.
  const OpenCase cases[] = {
      {"accepted", "exit 0", true},
      {"syntax error", "exit 1", false},
      {"no such file", "exit 2", false},
      {"no handler", "exit 3", false},
      {"action failed", "exit 4", false},
      {"killed", "kill -9 $$", false},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    WriteScript(dir.Path() / "xdg-open", c.script);
    // The limit is generous on purpose: a script still running when it is up is taken as accepted,
    // so on a slow machine a short limit could turn the refusals into true.
    SystemShell shell(SystemShellOptions{dir.Path().string(), std::chrono::milliseconds(10000)});
    EXPECT_EQ(shell.OpenDocument("/tmp/report.htm"), c.expected);
    EXPECT_TRUE(NoChildrenLeft());
  }
}

TEST(SystemShell, OpenDocumentPassesTheTextAsOneSafeArgument) {
  TempFolder dir;
  const fs::path out = dir.Path() / "args";
  WriteScript(dir.Path() / "xdg-open", "printf '%s|' \"$@\" > '" + out.string() + "'");
  SystemShell shell(SystemShellOptions{dir.Path().string(), std::chrono::milliseconds(10000)});
  ASSERT_TRUE(shell.OpenDocument("https://kvt.example/a b?x=1&y=$(id)"));
  EXPECT_EQ(ReadFile(out), "https://kvt.example/a b?x=1&y=$(id)|");
  // A text starting with a dash would be read as an option by xdg-open; the ./ put before it makes
  // it a file name. The address above needs no such change and arrives as it was.
  ASSERT_TRUE(shell.OpenDocument("--version"));
  EXPECT_EQ(ReadFile(out), "./--version|");
  EXPECT_FALSE(shell.OpenDocument(""));
}

TEST(SystemShell, OpenDocumentWithoutXdgOpenFails) {
  TempFolder empty;
  SystemShell shell(SystemShellOptions{empty.Path().string(), std::chrono::milliseconds(1000)});
  EXPECT_FALSE(shell.OpenDocument("/tmp/report.htm"));
}

TEST(SystemShell, OpenDocumentDoesNotWaitForAHandlerInTheForeground) {
  TempFolder dir;
  // exec puts sleep in the place of the sh process. It runs for 10 seconds against a limit of 200
  // milliseconds, so OpenDocument has to give up waiting and answer true well inside the 5 seconds
  // allowed.
  WriteScript(dir.Path() / "xdg-open", "exec sleep 10");
  SystemShell shell(SystemShellOptions{dir.Path().string(), std::chrono::milliseconds(200)});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(shell.OpenDocument("/tmp/report.htm"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(SystemShell, BeepRingsTheBellOnStandardError) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int saved = dup(STDERR_FILENO);
  dup2(fds[1], STDERR_FILENO);
  SystemShell().Beep();
  // Standard error is put back before any expectation is checked, so failure messages do not end
  // up in the pipe.
  dup2(saved, STDERR_FILENO);
  close(saved);
  // This is the last writing end. With it closed, read returns 0 if no bell was rung instead of
  // waiting for ever. The buffer has room for 8, so a result of 1 means exactly one byte was
  // written.
  close(fds[1]);
  char got[8] = {};
  EXPECT_EQ(read(fds[0], got, sizeof got), 1);
  EXPECT_EQ(got[0], '\a');
  close(fds[0]);
}

TEST(SystemShell, HostNameIsKnown) {
  const std::string name = SystemShell().HostName();
  EXPECT_FALSE(name.empty());
  // A zero byte inside the name would mean that a fixed buffer was taken whole instead of up to
  // its end mark.
  EXPECT_EQ(name.find('\0'), std::string::npos);
}

TEST(RecordingShell, RecordsEveryRequestAndAnswersAsTold) {
  RecordingShell shell;
  EXPECT_TRUE(shell.StartProgram({"KVTkb", "/srv/kvt"}));
  EXPECT_TRUE(shell.OpenDocument("c:\\kvt\\guide.htm"));
  // The flags change only the answer: the two refused requests below are still recorded.
  shell.acceptStart = false;
  shell.acceptOpen = false;
  EXPECT_FALSE(shell.StartProgram({"KvtUpdate"}));
  EXPECT_FALSE(shell.OpenDocument("https://kvt.example/"));
  shell.Beep();
  shell.Beep();
  const std::vector<std::vector<std::string>> started = {{"KVTkb", "/srv/kvt"}, {"KvtUpdate"}};
  EXPECT_EQ(shell.started, started);
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"c:\\kvt\\guide.htm", "https://kvt.example/"}));
  EXPECT_EQ(shell.beeps, 2);
  EXPECT_EQ(shell.HostName(), "TESTHOST");
  shell.hostName = "OFFICE-2";
  EXPECT_EQ(shell.HostName(), "OFFICE-2");
}

}  // namespace
}  // namespace kvt
