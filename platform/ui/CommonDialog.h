#pragma once
// The common dialog: open and save file choosers. The host shows the
// chooser; with CancelError on, Cancel raises UiError 32755 for the caller
// to test, else it leaves FileName as it was.

#include <string>

#include "platform/ui/Control.h"

namespace kvt::ui {

enum class FileDialogKind { Open, Save };

// What the host is asked to show.
struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;       // DialogTitle ("" = the host's "Open"/"Save As")
  std::string filter;      // "Text files (*.txt)|*.txt|All files|*.*"
  int filterIndex = 1;
  std::string initDir;     // program path
  std::string fileName;    // proposed name
  std::string defaultExt;
  long flags = 0;
};

class CommonDialog final : public Control {
 public:
  CommonDialog();
  const char* TypeName() const override { return "CommonDialog"; }

  std::string DialogTitle, Filter, InitDir, FileName, DefaultExt;
  int FilterIndex = 1;
  long Flags = 0;
  bool CancelError = false;

  // The name part of FileName after a choice.
  std::string FileTitle() const;

  // Shows the chooser; true when a file was chosen (FileName set).
  bool ShowOpen();
  bool ShowSave();

  std::optional<std::string> PropertyText(std::string_view name) const override;

 private:
  bool ShowChooser(FileDialogKind kind);
};

}  // namespace kvt::ui
