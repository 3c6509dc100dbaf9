/*
 * Both choosers run through one private routine that packs the current properties into a request,
 * has the host show it and stores the answer in FileName. FileTitle is worked out from FileName at
 * each call, so it always follows the last choice or assignment.
 */
#include "platform/ui/CommonDialog.h"

#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {

CommonDialog::CommonDialog() = default;

std::string CommonDialog::FileTitle() const {
  // A colon ends the folder part too: "C:\a\b.txt" and "C:b.txt" both give "b.txt", and a path
  // ending in a separator gives "".
  const auto slash = FileName.find_last_of("\\/:");
  return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
}

bool CommonDialog::ShowOpen() { return ShowChooser(FileDialogKind::Open); }

bool CommonDialog::ShowSave() { return ShowChooser(FileDialogKind::Save); }

bool CommonDialog::ShowChooser(FileDialogKind kind) {
  FileDialogRequest request{kind, DialogTitle, Filter, FilterIndex, InitDir, FileName, DefaultExt, Flags};
  const auto chosen = host().ChooseFile(request);
  if (!chosen) {
    if (CancelError) throw UiError(ErrDialogCancelled, Path());
    return false;
  }
  FileName = *chosen;
  return true;
}

std::optional<std::string> CommonDialog::PropertyText(std::string_view name) const {
  if (Is(name, "FileName")) return FileName;
  if (Is(name, "FileTitle")) return FileTitle();
  if (Is(name, "Filter")) return Filter;
  if (Is(name, "InitDir")) return InitDir;
  if (Is(name, "DialogTitle")) return DialogTitle;
  if (Is(name, "CancelError")) return BoolText(CancelError);
  return Control::PropertyText(name);
}

}  // namespace kvt::ui
