// The working-directory window: the pointer rewritten (through a Redirect
// the file it names), the sharing folder refused, the drive warning, new
// folders, the copy of the data set and sharing switched off.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/services/SchoolMode.h"
#include "platform/fs/TextFile.h"
#include "startup/YearNames.h"
#include "startup/firstlaunch/WorkingDirectory.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using Lines = std::vector<std::string>;

// Exercises the changes made to the pointer file that names the working directory, along with the
// copying of data and the switching off of sharing. Most cases call the functions directly with
// queued answers; the last one goes through the real window. RedirectedPointer sets up a two-step
// pointer, in which KVTpath.txt refers to another file whose first line is the folder, and the
// tests then check which of the two was written. A changed folder takes effect by ending the
// program, so EndReason tells a change from a refusal.
void RedirectedPointer(test::TestState& t, const std::string& folder) {
  WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"Redirect", "c:\\kvt\\pointer.txt"});
  WriteLines(t.s().fs, "c:\\kvt\\pointer.txt", {folder, "second line"});
}

TEST(WorkingDirectory, ChangeDirectoryRewritesOnlyTheRedirectedPointerAndEnds) {
  test::TestState t;
  SetYearNames(t.s());
  t.s().fs.MkDir("c:\\kvt\\other");
  RedirectedPointer(t, "c:\\kvt\\kvt21");
  bool closedDown = false;
  // Records more than the call: the flag becomes true only if the program is already in shut-down
  // mode when sharing is closed.
  t.s().ports.sharing.closeDown = [&](ProgramState& s) { closedDown = InMode(s, SchoolMode::ShutDown); };
  t.host().AnswerMessage(ui::MsgResult::OK, "Directory changed relaunch program.");
  EXPECT_EQ(test::EndReason([&] { ChangeWorkingDirectory(t.s(), "c:\\kvt\\other"); }), "working directory changed");
  EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), (Lines{"Redirect", "c:\\kvt\\pointer.txt"}));
  EXPECT_EQ(t.Lines("c:\\kvt\\pointer.txt"), (Lines{"c:\\kvt\\other", "second line"}));
  EXPECT_TRUE(closedDown);
}

TEST(WorkingDirectory, TheSharingFolderIsRefusedAndAnEmptySharingFileGoes) {
  struct Case {
    const char* sharing;  // sharing.txt
    const char* selected;
    bool refused;
  };
  // The match ignores case and a closing backslash on either side, but c:\shared does not count as
  // c:\share. In the last row there is nothing before the comma, which marks the sharing file as
  // empty.
  const Case cases[] = {
      {"pub,c:\\share\r\n", "c:\\share", true},
      {"pub,c:\\share\r\n", "C:\\SHARE\\", true},
      {"sub,c:\\share\\\r\n", "c:\\share", true},
      {"sub,c:\\share\r\n", "c:\\shared", false},
      {",c:\\share\r\n", "c:\\share", false},
  };
  for (const Case& c : cases) {
    test::TestState t;
    SetYearNames(t.s());
    WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt21"});
    t.Write("sharing.txt", c.sharing);
    const bool empty = c.sharing[0] == ',';
    if (c.refused) t.host().AnswerMessage(ui::MsgResult::OK, "A SHARING path exists to this directory.");
    if (!c.refused && !empty) t.host().AnswerMessage(ui::MsgResult::OK, "Directory changed relaunch program.");
    const std::optional<std::string> end = test::EndReason([&] { ChangeWorkingDirectory(t.s(), c.selected); });
    // An empty sharing file leads to neither a refusal nor a change: the call removes the file,
    // notes it in the master log and returns with the pointer as it was.
    EXPECT_EQ(end.has_value(), !c.refused && !empty) << c.selected;
    EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), Lines{end ? c.selected : "c:\\kvt\\kvt21"}) << c.selected;
    EXPECT_EQ(t.Exists("sharing.txt"), !empty);
    if (empty) {
      EXPECT_NE(t.Read(MasterLogPath(t.s())).find("sharing.txt was empty and deleted by sub WorkingDirectoryFixed"),
                std::string::npos);
    }
    // A refusal box left unshown would stay in the queue and be caught here.
    EXPECT_EQ(t.host().PendingAnswers(), 0u);
  }
}

// The pointer names the old folder or the new one at every fault point.
TEST(WorkingDirectory, ThePointerIsNeverTornByAChange) {
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    test::TestState t;
    SetYearNames(t.s());
    RedirectedPointer(t, "c:\\kvt\\kvt21");
    // Answers every box with OK, so the boxes cannot hold up a run wherever it is cut.
    t.host().SetMessageResponder([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    reached = test::EndsAtFaultPoint(n, [&] { ChangeWorkingDirectory(t.s(), "c:\\kvt\\other"); });
    const Lines pointer = t.Lines("c:\\kvt\\pointer.txt");
    // The second line is compared as well, so a pointer with the right folder but a lost remainder
    // also fails.
    EXPECT_TRUE(pointer == (Lines{"c:\\kvt\\kvt21", "second line"}) || pointer == (Lines{"c:\\kvt\\other", "second line"}))
        << n;
    EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), (Lines{"Redirect", "c:\\kvt\\pointer.txt"})) << n;
  }
}

TEST(WorkingDirectory, TheDefaultFolderIsMadeAndNamedOnlyAfterOK) {
  for (const ui::MsgResult answer : {ui::MsgResult::OK, ui::MsgResult::Cancel}) {
    test::TestState t;
    SetYearNames(t.s());
    RedirectedPointer(t, "d:\\elsewhere");
    // Takes the default folder away so that the call has to make it.
    std::filesystem::remove_all(t.root() / "kvt" / "kvt21");
    t.host().AnswerMessage(answer, "You are changing the working directory path to: c:\\kvt\\kvt21");
    if (answer == ui::MsgResult::OK) t.host().AnswerMessage(ui::MsgResult::OK, "Now relaunch your program");
    const std::optional<std::string> end = test::EndReason([&] { SetDefaultWorkingDirectory(t.s()); });
    EXPECT_EQ(end.has_value(), answer == ui::MsgResult::OK);
    // The folder is back after either answer; only the pointer waits for OK. After Cancel it still
    // names d:\elsewhere.
    EXPECT_TRUE(t.s().fs.FolderExists("c:\\kvt\\kvt21"));
    EXPECT_EQ(t.Lines("c:\\kvt\\pointer.txt")[0], answer == ui::MsgResult::OK ? "c:\\kvt\\kvt21" : "d:\\elsewhere");
    // Two lines mean that the Redirect is still in place and was not replaced by a folder name.
    EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt").size(), 2u);
  }
}

TEST(WorkingDirectory, OnlyOtherDrivesWarnAndOnlyInWorkingDirectoryMode) {
  struct Case {
    const char* drive;
    bool sharingMode;
    bool warns;
  };
  // Drives a: and c: raise no warning, and capital letters make no difference. A drive text with a
  // network name after the letter still warns, while in sharing mode even d: passes without one.
  const Case cases[] = {{"d:", false, true}, {"A:", false, false}, {"c:", false, false}, {"d:", true, false},
                        {"q: [net]", false, true}};
  for (const Case& c : cases) EXPECT_EQ(WarnsForDrive(c.drive, c.sharingMode), c.warns) << c.drive;
  // The fragment spans two paragraphs, so it also checks the blank line between them.
  EXPECT_NE(NetworkDriveWarningText().find("data will be corrupted!\r\rIf you want to network KVT, have each"),
            std::string::npos);
}

TEST(WorkingDirectory, NewFolderInsideTheSelectedOneOrADriveRoot) {
  test::TestState t;
  t.host().AnswerInput("Fresh", "Enter Folder Name");
  // The root already ends in a backslash and must not get a second one; the bare "c:" further down
  // must get one. Both give c:\Fresh.
  EXPECT_EQ(MakeNewFolder(t.s(), "c:\\"), "c:\\Fresh");
  EXPECT_TRUE(t.s().fs.FolderExists("c:\\Fresh"));
  t.host().AnswerInput("Fresh", "Enter Folder Name");
  t.host().AnswerMessage(ui::MsgResult::OK, "A folder with this name already exists");
  // The folder made above is already there. The user is told so, and its path is still returned.
  EXPECT_EQ(MakeNewFolder(t.s(), "c:"), "c:\\Fresh");
  t.host().CancelInput("Enter Folder Name");
  // A cancelled question gives an empty path, which callers can tell from a folder.
  EXPECT_EQ(MakeNewFolder(t.s(), "c:\\kvt"), "");
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST(WorkingDirectory, CopyAsksBeforeWritingOverDataAndReopensTheFiles) {
  for (const ui::MsgResult answer : {ui::MsgResult::Yes, ui::MsgResult::No}) {
    test::TestState t;
    SetYearNames(t.s());
    WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt21"});
    t.s().fs.MkDir("c:\\kvt\\copy");
    // An empty maindata.dat is enough to bring up the question, so it is the file's presence that
    // counts and not its contents.
    t.Write("c:\\kvt\\copy\\maindata.dat", "");
    std::vector<std::string> copied;
    // Only notes the two folders, so no data is moved and an untouched list means that no copy was
    // started.
    t.s().ports.sharing.copyDataFiles = [&](ProgramState&, const std::string& from, const std::string& to) {
      copied = {from, to};
    };
    t.host().AnswerMessage(answer, "KVT data already exists in this directory. Is it safe to write over it?");
    // Takes the boxes for which no answer is queued, such as those raised while the files are
    // opened again.
    t.host().SetMessageResponder([](const ui::MessageRequest& box) { return ui::ButtonsOf(box.buttons).back(); });
    bool copiedAndClosed = false;
    test::EndReason([&] { copiedAndClosed = CopyDataBaseTo(t.s(), "c:\\kvt\\copy"); });
    // The flag stays false if the program ends inside the call, so the recorded folders count as
    // well. After No, neither may be set.
    EXPECT_EQ(copiedAndClosed || !copied.empty(), answer == ui::MsgResult::Yes);
    if (answer == ui::MsgResult::Yes) {
      EXPECT_EQ(copied, (Lines{"c:\\kvt\\kvt21", "c:\\kvt\\copy"}));
    }
    EXPECT_EQ(t.host().Messages().front().request.title, "Copy Data to c:\\kvt\\copy\\maindata.dat");
  }
}

TEST(WorkingDirectory, SharingOffRemovesSharingTxtOnlyAfterOK) {
  struct Case {
    bool there;
    std::optional<ui::MsgResult> answer;
    bool gone;
  };
  // With no sharing.txt there is nothing to turn off: no question is expected and the result is
  // false.
  const Case cases[] = {{true, ui::MsgResult::OK, true}, {true, ui::MsgResult::Cancel, false}, {false, {}, false}};
  for (const Case& c : cases) {
    test::TestState t;
    if (c.there) t.Write("sharing.txt", "pub,c:\\share\r\n");
    if (c.answer) t.host().AnswerMessage(*c.answer, "This will turn sharing off at this computer only.");
    EXPECT_EQ(TurnSharingOff(t.s()), c.gone);
    EXPECT_EQ(t.Exists("sharing.txt"), c.there && !c.gone);
  }
}

// The window's own handlers: a drive chosen warns, Change Directory takes
// the folder the list shows, and the help box follows the pointer.
TEST(WorkingDirectory, TheWindowChangesToTheFolderItsListShows) {
  test::TestState t;
  SetYearNames(t.s());
  t.AttachScreen();
  t.s().fs.MkDir("c:\\kvt\\other");
  WriteLines(t.s().fs, "c:\\kvt\\KVTpath.txt", {"c:\\kvt\\kvt21"});
  std::string helpText;
  // Starts as true so that the check below fails if the window never opened.
  bool setDefaultShown = true;
  t.host().OnModal("frmWorkingDirectoryFixed", [&](ui::Form& f) {
    auto& w = dynamic_cast<frmWorkingDirectoryFixed&>(f);
    EXPECT_EQ(w.Caption(), "Choose Your Working Directory");
    setDefaultShown = w.cmdSetDefault.Visible();
    // Help has to be switched on first; the mouse move after it then fills the help box with the
    // text for that button.
    w.chkHelp.SetValue(1);
    w.Command3.OnMouseMove(0, 0, 0, 0);
    helpText = w.help.Caption();
    // The list must show the new folder before the button is pressed, because Change Directory
    // takes its folder from there.
    w.Dir1.SetPath("c:\\kvt\\other");
    w.Command1.Press();
  });
  EXPECT_EQ(test::EndReason([&] { ShowWorkingDirectoryFixed(t.s()); }), "working directory changed");
  EXPECT_FALSE(setDefaultShown);  // the current folder is the default one
  EXPECT_EQ(helpText, "If you need to make a new or temporary folder, click here.");
  EXPECT_EQ(t.Lines("c:\\kvt\\KVTpath.txt"), Lines{"c:\\kvt\\other"});
  // Only the pointer has moved. The running program keeps its current folder, and the new one is
  // used from the next launch.
  EXPECT_EQ(t.s().fs.CurDir(), "c:\\kvt\\kvt21");
  t.s().forms->DestroyAll();
}

}  // namespace
}  // namespace kvt
