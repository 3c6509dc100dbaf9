/*
 * Connects the program's user interface calls to Qt. Most calls pass straight to HostCore, which
 * keeps the form windows, timers and modal loops, or to the dialog functions; a call for a form
 * that has no window is passed over. Printing goes through one device, chosen in the constructor,
 * and a Printer made on first use. When that device writes PDF files instead, its callbacks come
 * back to this host to tell the user.
 */
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QScreen>

#include "platform/print/Printer.h"
#include "platform/qt/Cp1252.h"
#include "platform/qt/DesktopPdfViewer.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/QtBoxes.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtPrinterDevice.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timer.h"

namespace kvt::qt {

std::string PrintedToFileNotice(const std::filesystem::path& file) {
  return "No printer is installed, so the printout was saved as a PDF file:\r\n\r\n" + file.string();
}

std::string PrintedToFilesNotice(const std::vector<std::filesystem::path>& files) {
  std::string text = "No printer is installed, so the printouts were saved as PDF files:\r\n";
  for (const auto& file : files) text += "\r\n" + file.string();
  return text;
}

QtHost::QtHost(QtHostOptions options)
    : core_(std::make_unique<HostCore>(*this)), metrics_(std::make_shared<QtFontMetrics>()) {
  // A device given by the caller replaces Qt's altogether: none of the callbacks below are set up
  // then, and qtDevice_ is not assigned.
  device_ = std::move(options.printerDevice);
  if (!device_) {
    QtPrinterOptions printing;
    // Read when the device asks, since SetPrintoutsFolder can come only after construction. An
    // unset folder stays empty; joining it would give the relative path "Printouts".
    printing.printoutsFolder = [this] { return printouts_.empty() ? printouts_ : printouts_ / "Printouts"; };
    // Nothing opens where the desktop has no viewer for PDF files: the box
    // has said where the file is.
    std::function<void(const std::filesystem::path&)> open = [](const std::filesystem::path& file) {
      OpenInDesktopPdfViewer(file);
    };
    if (options.openPrintout) open = std::move(options.openPrintout);
    // The opener is captured by value because both it and the options are gone once the
    // constructor returns. The notice comes before the viewer.
    printing.printedToFile = [this, open](const std::filesystem::path& file) {
      ui::MsgBox(*this, PrintedToFileNotice(file), ui::MsgButtons::OK, ui::MsgIcon::Information);
      open(file);
    };
    // Several files share one notice, then each is opened in turn.
    printing.printedToFiles = [this, open](const std::vector<std::filesystem::path>& files) {
      ui::MsgBox(*this, PrintedToFilesNotice(files), ui::MsgButtons::OK, ui::MsgIcon::Information);
      for (const auto& file : files) open(file);
    };
    qtDevice_ = std::make_shared<QtPrinterDevice>(std::move(printing));
    device_ = qtDevice_;
  }
}

QtHost::~QtHost() {
  // Done in the body, while the members are all still alive: finishing the document may call back
  // to show a notice through this host.
  printer_.reset();  // a document still open goes to the printer now
}

void QtHost::SetFileSystem(const FileSystem* fs) { core_->SetFileSystem(fs); }

void QtHost::SetPrintoutsFolder(std::filesystem::path dataFolder) { printouts_ = std::move(dataFolder); }

void QtHost::Run() { core_->RunProgram(); }

ui::MsgResult QtHost::ShowMessage(const ui::MessageRequest& request) {
  return ShowMessageBox(*core_, request, AppTitle());
}

std::optional<std::string> QtHost::ShowInput(const ui::InputRequest& request) {
  return ShowInputBox(*core_, request, AppTitle());
}

std::optional<std::string> QtHost::ChooseFile(const ui::FileDialogRequest& request) {
  return ShowFileChooser(*core_, request);
}

void QtHost::FormLoaded(ui::Form& form) { core_->OpenWindow(form); }

void QtHost::FormUnloaded(ui::Form& form) { core_->CloseWindow(form); }

// A window still showing a form that goes: closed before anything in it can
// ask the form's controls (the program state's windows go before the host).
void QtHost::FormGoing(ui::Form& form) { core_->CloseWindow(form); }

void QtHost::FormShown(ui::Form& form, bool modal) {
  if (FormWindow* w = core_->WindowOf(form)) w->ShowForm(modal);
}

void QtHost::FormHidden(ui::Form& form) {
  if (FormWindow* w = core_->WindowOf(form)) w->hide();
  // Called even when the form has no window, so a modal run of the form is told to end in either
  // case.
  core_->QuitModal(form);
}

void QtHost::RunModal(ui::Form& form) {
  // Made before the loop and undone after it, also when RunModal leaves by an exception.
  ModalScope scope(*this, form);
  core_->RunModal(form);
}

void QtHost::ShowPopupMenu(ui::Form& form, ui::Menu& menu) {
  FormWindow* w = core_->WindowOf(form);
  if (!w) return;
  QMenu popup(w);
  w->Menus().FillPopup(popup, menu);
  if (popup.isEmpty()) return;
  // The popup is a local object, which works because exec returns only after the menu has closed.
  // The 0 merely satisfies RunDialog and is not used.
  core_->RunDialog(popup, [&] {
    popup.exec(QCursor::pos());
    return 0;
  });
}

void QtHost::SetAlwaysOnTop(ui::Form& form, bool onTop) {
  (void)onTop;  // the window's flags follow the form's AlwaysOnTop
  (void)form;
}

void QtHost::TimerStarted(ui::Timer& timer) { core_->StartTimer(timer); }

void QtHost::TimerStopped(ui::Timer& timer) { core_->StopTimer(timer); }

void QtHost::DoEvents() {
  // Asked on both sides: before, so that no further events are handled once the program is ending,
  // and after, because handling events may be what ended it.
  core_->RethrowIfEnding();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  core_->RethrowIfEnding();
}

int QtHost::ScreenWidth() const {
  const QScreen* s = QGuiApplication::primaryScreen();
  // Without a screen a width of 1024 pixels is assumed; at 15 twips a pixel that is 15360.
  return (s ? s->geometry().width() : 1024) * core_->TwipsPerPixelX();
}

int QtHost::ScreenHeight() const {
  const QScreen* s = QGuiApplication::primaryScreen();
  return (s ? s->geometry().height() : 768) * core_->TwipsPerPixelY();
}

int QtHost::TwipsPerPixelX() const { return core_->TwipsPerPixelX(); }
int QtHost::TwipsPerPixelY() const { return core_->TwipsPerPixelY(); }

std::string QtHost::ClipboardText() { return FromQt(QGuiApplication::clipboard()->text()); }

void QtHost::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(ToQt(text)); }

void QtHost::Beep() { QApplication::beep(); }

Printer& QtHost::printer() {
  // Made on the first request and kept, so later calls share one Printer and any document open in
  // it.
  if (!printer_) printer_ = std::make_unique<Printer>(device_);
  return *printer_;
}

}  // namespace kvt::qt
