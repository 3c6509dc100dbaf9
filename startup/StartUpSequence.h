#pragma once
// The start-up of the main window: the pointer file, this year's folder,
// the passes, the rescue copies, the settings and the student file, the
// marker-file jobs and the timers. Every fatal case ends the program.

#include <string>
#include <vector>

#include "core/services/ProgramFiles.h"
#include "core/settings/PointerFile.h"

namespace kvt {

struct ProgramState;

// What the start-up changes on the main window.
class StartUpScreen {
 public:
  virtual ~StartUpScreen() = default;
  virtual void CentreWindow() = 0;
  virtual std::string WindowCaption() const = 0;
  virtual void SetWindowCaption(const std::string& caption) = 0;
  virtual int ScreenWidthTwips() const = 0;
  virtual int ScreenHeightTwips() const = 0;
  virtual std::string PrinterFontName() const = 0;
  virtual void UseTardyCaption() = 0;  // TimeOuts reads "Enter Tardies"
  virtual void SetVersionIdent(const std::string& text, bool red) = 0;
  // The notice Label3; visible left as it is when not given.
  virtual void SetNoticeText(const std::string& text) = 0;
  virtual void ShowNotice() = 0;
  virtual void DisableContactHome() = 0;
};

// Reads the pointer, creating KVTpath.txt with the default folder when it
// is missing. A redirect target that cannot be read throws its FileError.
PointerFile ReadPointerFile(ProgramState& s);
std::string PointerFilePath(const ProgramState& s);
// KVTpath.txt rewritten whole through the crash-safe rewrite: a start cut
// short finds the old folder or the new one, never an empty pointer.
void RewritePointerFile(ProgramState& s, const std::vector<std::string>& lines);

// The whole start-up, run by the main window's Load.
void StartUpSequence(ProgramState& s, StartUpScreen& screen);

// The weekly back-up reminder.
void BackUpTime(ProgramState& s);

// The main window's design caption; its last 8 characters are the
// program's version date.
inline constexpr const char* kMainDesignCaption = "KVT Quorin Level System version date: 08-09-21";

// Passes that reach the pass counter: the tenth ends the program.
inline constexpr int kPassLimit = 10;

}  // namespace kvt
