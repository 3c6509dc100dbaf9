/*
 * Builds the data-file check window and runs its buttons. Each file gets a box that starts ticked;
 * loading the window unticks those found in the data folder, so the ticked reload starts out aimed
 * at the missing ones. However the window is unloaded, the unload hides it and opens the data
 * files, while Cancel ends the program from its own handler.
 */
#include "startup/testdir/frmTestDir.h"

#include "core/records/ExtensionRoom.h"
#include "core/records/OpenFiles.h"
#include "data/ExtensionRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordFile.h"
#include "core/services/PortCalls.h"
#include "core/services/SchoolMode.h"
#include "core/services/UserTalk.h"
#include "platform/ui/Keys.h"
#include "startup/testdir/DataFileCheck.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

struct TestDirBoxPlace {
  int top, height;
};
// Matched by index to CheckedDataFiles(): the constructor reads entry i for file i, so a file
// added or moved there needs its place added or moved here.
constexpr TestDirBoxPlace kTestDirBoxPlaces[] = {{720, 375},  {1080, 375}, {1320, 495}, {1680, 375}, {2040, 375},
                                                 {2400, 255}, {2640, 375}, {3000, 375}, {3360, 375}, {3720, 375}};

const std::string kDataCopiedTitle = "KVT" + std::string(28, ' ');

// Told before a full file refuses entries; empty when it cannot be read.
std::string ExtensionRoomCaption(ProgramState& s) {
  if (!s.fs.FileExists("extend.dat")) return "";
  try {
    RecordFile file(s.fs, "extend.dat", ExtensionRecord::kLength);
    return ExtensionRoomText(ExtensionRoomOf(file)) + ".";
  } catch (const FileError&) {
    // The room is only a hint, so a file error leaves the label empty and the window still opens.
    return "";
  }
}

}  // namespace

frmTestDir::frmTestDir(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("KVT verification of Data Files");
  // 300 twips taller than the original's 4320, so callhome.dat's box is
  // not cut off under the frame.
  Move(2850, 1845, 6690, 4620);
  SetShowInTaskbar(false);
  WorkingDirectory.Move(240, 120, 2775, 375);
  WorkingDirectory.SetCaption("Working Directory   ");
  Command1.Move(360, 840, 2895, 375);
  Command1.SetCaption("Reload checked files from a:drive");
  Command2.Move(360, 1320, 2895, 375);
  Command2.SetCaption("Reload ALL files from a:drive");
  Command3.Move(360, 3000, 2775, 375);
  Command3.SetCaption("Cancel");
  ExtensionRoom.Move(240, 3480, 4200, 615);
  ExtensionRoom.SetWordWrap(true);
  const auto& files = CheckedDataFiles();
  for (std::size_t i = 0; i < files.size(); ++i) {
    ui::CheckBox& box = Add<ui::CheckBox>(files[i].control);
    box.Move(4680, kTestDirBoxPlaces[i].top, 1575, kTestDirBoxPlaces[i].height);
    box.SetCaption(files[i].name);
    box.SetValue(1);
  }
  OnLoad = [this] {
    WorkingDirectory.SetCaption(WorkingDirectory.Caption() + s_.fs.CurDir());
    TestFiles();
  };
  Command1.OnClick = [this] { Reload(true); };
  Command2.OnClick = [this] { Reload(false); };
  // Escape does nothing: the button is no cancel key, and acts on release.
  Command3.OnMouseUp = [this](int, int shift, int, int) {
    // Either key alone is enough. The restore has to run before EndProgram, which ends the run.
    if (shift & (ui::kShiftMask | ui::kAltMask)) RestoreMissingFromBackUpSets(s_);
    EndProgram("frmTestDir Cancel", 0);
  };
  OnUnload = [this](int&) {
    Hide();
    // Named so that the mode stays lent until the handler returns; a temporary would hand it back
    // before OpenFiles runs.
    const LentSchoolMode skipCheck(s_, SchoolMode::SkipCheck);
    OpenFiles(s_);
  };
}

void frmTestDir::TestFiles() {
  for (const CheckedDataFile& file : CheckedDataFiles()) {
    if (!s_.fs.FileExists(file.name)) continue;
    ui::CheckBox& box = Box(file.control);
    box.SetValue(0);
    // Works from the current caption, and the mark goes in once, so repeated calls do not lengthen
    // it.
    box.SetCaption(WithOkMark(box.Caption()));
  }
  ExtensionRoom.SetCaption(ExtensionRoomCaption(s_));
}

void frmTestDir::Reload(bool onlyTicked) {
  for (const CheckedDataFile& file : CheckedDataFiles()) {
    // Without onlyTicked the boxes are not looked at, and files already present are tried too.
    if (onlyTicked && Box(file.control).Value() != 1) continue;
    ReloadDataFile(s_, kReloadMedia, file);
  }
  if (onlyTicked) {
    Tell(s_, "Data copied.", ui::MsgIcon::Information, kDataCopiedTitle);
  } else {
    Tell(s_, "Data copied. ", ui::MsgIcon::None, kDataCopiedTitle);
  }
}

void TestFiles(ProgramState& s) {
  if (auto* window = WindowToOpen<frmTestDir>(s)) {
    window->Load();
    // Run again after Load, so the marks are current for a window that was loaded earlier.
    window->TestFiles();
  }
}

void ShowTestDir(ProgramState& s) {
  if (auto* window = WindowToOpen<frmTestDir>(s)) {
    window->Load();
    window->ShowModal();
  }
}

}  // namespace kvt
