/*
 * Turns the program's requests for messages, typed input and file names into Qt dialogs and their
 * outcomes back into the program's terms. Each function sets up a dialog on the stack over the
 * active window, runs it through HostCore's RunDialog, which is handed the exec call, and then
 * reads the answer from the dialog itself. A message box gives a result in any case; the other two
 * give no value when the user cancels.
 */
#include "platform/qt/QtBoxes.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <vector>

#include "platform/fs/FileSystem.h"
#include "platform/qt/ChooserPaths.h"
#include "platform/qt/Cp1252.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/TitleRoom.h"

namespace kvt::qt {
namespace {

// The desktop's button texts, each in the order the original shows them
// (a dialog button box would sort them by role).
QString ButtonText(ui::MsgResult r) {
  switch (r) {
    case ui::MsgResult::OK: return QStringLiteral("OK");
    case ui::MsgResult::Cancel: return QStringLiteral("Cancel");
    case ui::MsgResult::Abort: return QStringLiteral("&Abort");
    case ui::MsgResult::Retry: return QStringLiteral("&Retry");
    case ui::MsgResult::Ignore: return QStringLiteral("&Ignore");
    case ui::MsgResult::Yes: return QStringLiteral("&Yes");
    case ui::MsgResult::No: return QStringLiteral("&No");
  }
  // Reached by a value outside the enumeration; the button still gets a text.
  return QStringLiteral("OK");
}

QMessageBox::Icon IconFor(ui::MsgIcon icon) {
  switch (icon) {
    case ui::MsgIcon::Critical: return QMessageBox::Critical;
    case ui::MsgIcon::Question: return QMessageBox::Question;
    case ui::MsgIcon::Exclamation: return QMessageBox::Warning;
    case ui::MsgIcon::Information: return QMessageBox::Information;
    case ui::MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QString TitleOf(const std::string& title, const std::string& appTitle) {
  return ToQt(title.empty() ? appTitle : title);
}

}  // namespace

ui::MsgResult ShowMessageBox(HostCore& core, const ui::MessageRequest& request, const std::string& appTitle) {
  QMessageBox box(IconFor(request.icon), TitleOf(request.title, appTitle), ToQtLines(request.prompt),
                  QMessageBox::NoButton, core.ActiveWindow());
  // Without this Qt guesses the format, and a prompt holding something like <b> could be shown as
  // rich text.
  box.setTextFormat(Qt::PlainText);
  const auto results = ui::ButtonsOf(request.buttons);
  std::vector<std::pair<QAbstractButton*, ui::MsgResult>> buttons;
  // One role for all buttons keeps them in the order added. It also tells Qt nothing of their
  // meaning, so the default and escape buttons are set by hand below.
  for (ui::MsgResult r : results) buttons.emplace_back(box.addButton(ButtonText(r), QMessageBox::ActionRole), r);
  // The request counts buttons from 1, and values out of range go to the nearest end: with three
  // buttons 0 picks index 0 and 5 picks index 2. The clamp needs at least one button.
  const auto pick = static_cast<std::size_t>(std::clamp(request.defaultButton, 1, static_cast<int>(buttons.size())) - 1);
  box.setDefaultButton(static_cast<QPushButton*>(buttons[pick].first));
  // Esc answers Cancel, or OK when that is the only button; Yes/No and
  // Abort/Retry/Ignore must be answered.
  std::optional<ui::MsgResult> escape;
  for (auto& [button, r] : buttons)
    if (r == ui::MsgResult::Cancel) escape = r;
  if (!escape && buttons.size() == 1) escape = buttons[0].second;
  for (auto& [button, r] : buttons)
    if (escape && r == *escape) box.setEscapeButton(button);
  // The value of exec has no useful meaning for buttons with custom texts, so the answer is found
  // by comparing the clicked button.
  core.RunDialog(box, [&] { return box.exec(); });
  for (auto& [button, r] : buttons)
    if (box.clickedButton() == button) return r;
  // No button was clicked: the escape answer stands in, else the default button's. Yes/No with
  // default 2 gives No.
  return escape.value_or(buttons[pick].second);
}

std::optional<std::string> ShowInputBox(HostCore& core, const ui::InputRequest& request,
                                        const std::string& appTitle) {
  QInputDialog dialog(core.ActiveWindow());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(TitleOf(request.title, appTitle));
  dialog.setLabelText(ToQtLines(request.prompt));
  dialog.setTextValue(ToQt(request.defaultText));
  // Both coordinates are needed; with one alone the position is not set here.
  if (request.x && request.y) dialog.move(core.PixelsX(*request.x), core.PixelsY(*request.y));
  // A short prompt would leave the box narrower than its title: the window
  // manager would cut it. The box's layout sets its minimum from its
  // contents, so the typing field is made wide enough.
  const int room = TitleRoom(FromQt(dialog.windowTitle()), 1);
  // The field sits between the layout's margins, so they come off its width: a room of 300 with
  // margins of 9 and 9 asks for a field of 282.
  const int margins = dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                      dialog.style()->pixelMetric(QStyle::PM_LayoutRightMargin);
  if (auto* field = dialog.findChild<QLineEdit*>()) field->setMinimumWidth(std::max(field->minimumWidth(), room - margins));
  dialog.setMinimumWidth(std::max(dialog.minimumSizeHint().width(), room));
  const int result = core.RunDialog(dialog, [&] { return dialog.exec(); });
  // Accepting an empty field returns an empty string, which callers can tell from a cancelled box.
  if (result != QDialog::Accepted) return std::nullopt;
  return FromQt(dialog.textValue());
}

std::optional<std::string> ShowFileChooser(HostCore& core, const ui::FileDialogRequest& request) {
  const bool save = request.kind == ui::FileDialogKind::Save;
  QFileDialog dialog(core.ActiveWindow());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(request.title.empty() ? (save ? QStringLiteral("Save As") : QStringLiteral("Open"))
                                              : ToQt(request.title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  constexpr long kFileMustExist = 0x1000, kOverwritePrompt = 0x2;
  // The must-exist bit counts for opening alone and the overwrite bit for saving alone. Qt asks
  // before overwriting by default, so a save without that bit has to turn the question off.
  dialog.setFileMode(!save && (request.flags & kFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (save && !(request.flags & kOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const std::string& f : NameFilters(request.filter)) filters << ToQt(f);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // Filters are counted from 1 too: 0 selects the first, and a number past the end the last. The
    // check for an empty list keeps the clamp's bounds valid.
    dialog.selectNameFilter(filters.value(std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1));
  }
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(ToQt(request.defaultExt));
  const FileSystem* fs = core.Files();
  // Maps a program path to one of the host. A path that Resolve rejects by throwing becomes an
  // empty string, so a bad preset does not stop the chooser; without a file system the path is
  // used as it stands.
  auto native = [&](const std::string& programPath) -> QString {
    try {
      return QString::fromStdString(fs ? fs->Resolve(programPath).string() : programPath);
    } catch (const std::exception&) {
      return {};
    }
  };
  if (!request.initDir.empty()) dialog.setDirectory(native(request.initDir));
  if (!request.fileName.empty()) {
    // A bare name such as REPORT.TXT is left unresolved, so it belongs to the folder the dialog
    // shows; one with a drive or folder is mapped first.
    const bool bare = request.fileName.find_first_of(":\\/") == std::string::npos;
    dialog.selectFile(bare ? ToQt(request.fileName) : native(request.fileName));
  }
  const int result = core.RunDialog(dialog, [&] { return dialog.exec(); });
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::filesystem::path chosen = dialog.selectedFiles().front().toStdString();
  return fs ? ProgramPathOf(*fs, chosen) : chosen.string();
}

}  // namespace kvt::qt
