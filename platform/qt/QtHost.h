#pragma once
// The host of the real desktop: forms as Qt windows, boxes as Qt dialogs,
// Qt timers on the one GUI thread, the clipboard, the beep, and the
// printer through QtPrinterDevice. Needs the Application (QtApplication.h)
// to exist first. No Qt type appears here, so any folder may hold one.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Host.h"

namespace kvt {
class FileSystem;
class PrinterDevice;
}  // namespace kvt

namespace kvt::qt {

class HostCore;
class QtPrinterDevice;

struct QtHostOptions {
  // The printers; empty: a QtPrinterDevice whose PDF printouts are told to
  // the user in a message box and then opened in the desktop's PDF viewer.
  std::shared_ptr<PrinterDevice> printerDevice;
  // Opens a PDF printout; empty: the desktop's viewer for the file, when
  // it has one.
  std::function<void(const std::filesystem::path&)> openPrintout;
};

class QtHost final : public ui::Host {
 public:
  explicit QtHost(QtHostOptions options = {});
  ~QtHost() override;

  // File choosers speak program paths through the drive table.
  void SetFileSystem(const FileSystem* fs);
  // The built-in PDF printer files into <folder>/Printouts (the data
  // folder, once start-up knows it).
  void SetPrintoutsFolder(std::filesystem::path dataFolder);
  // The Qt printer device, when the host made it.
  QtPrinterDevice* QtPrinter() const { return qtDevice_.get(); }

  // The program's event loop: runs while any form is loaded. An exception
  // out of window code (ProgramEnded, an untrapped error) comes out here.
  void Run();

  // ---- ui::Host
  ui::MsgResult ShowMessage(const ui::MessageRequest& request) override;
  std::optional<std::string> ShowInput(const ui::InputRequest& request) override;
  std::optional<std::string> ChooseFile(const ui::FileDialogRequest& request) override;
  void FormLoaded(ui::Form& form) override;
  void FormUnloaded(ui::Form& form) override;
  void FormShown(ui::Form& form, bool modal) override;
  void FormHidden(ui::Form& form) override;
  void RunModal(ui::Form& form) override;
  void ShowPopupMenu(ui::Form& form, ui::Menu& menu) override;
  void SetAlwaysOnTop(ui::Form& form, bool onTop) override;
  void TimerStarted(ui::Timer& timer) override;
  void TimerStopped(ui::Timer& timer) override;
  void DoEvents() override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  int TwipsPerPixelX() const override;
  int TwipsPerPixelY() const override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void Beep() override;
  Printer& printer() override;
  std::shared_ptr<const FontMetrics> Metrics() override { return metrics_; }

  HostCore& core() const { return *core_; }

 private:
  std::unique_ptr<HostCore> core_;
  std::shared_ptr<QtPrinterDevice> qtDevice_;
  std::shared_ptr<PrinterDevice> device_;
  std::unique_ptr<Printer> printer_;
  std::shared_ptr<const FontMetrics> metrics_;
  std::filesystem::path printouts_;
};

// What the user is told when a printout went to a PDF file.
std::string PrintedToFileNotice(const std::filesystem::path& file);
// The one notice for the PDF files of a held run.
std::string PrintedToFilesNotice(const std::vector<std::filesystem::path>& files);

}  // namespace kvt::qt
