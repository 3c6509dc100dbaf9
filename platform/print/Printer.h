#pragma once
// The program's printer: a DrawingSurface for the current page plus the
// state of the open document and the chosen printer. Output opens a document
// at (0, 0); NewPage starts the next page at (0, 0); EndDoc sends the
// document to the device; KillDoc discards it.
//
// Any use of the printer while none is installed (drawing, measuring, page
// and document operations, page size and settings, FontName) raises
// FileError 482; PrinterNames is then empty and DeviceName "". A setting the
// printer refuses (an orientation other than 1 or 2, a duplex other than 1 to
// 3 or any duplex but 1 on a printer without duplex, a print quality of 0 or
// below -4) raises FileError 482 too and changes nothing.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/DrawingSurface.h"
#include "platform/print/PrinterDevice.h"

namespace kvt {

class Printer final : public DrawingSurface {
 public:
  // Starts on the device's default printer (its first when the default is
  // not among them).
  explicit Printer(std::shared_ptr<PrinterDevice> device);
  // A document still open is sent, as the platform did when a program ended
  // without ending its document.
  ~Printer() override;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Device names of the installed printers, in the platform's order.
  std::vector<std::string> PrinterNames() const;
  bool Installed() const { return installed_; }
  std::string DeviceName() const { return installed_ ? info_.deviceName : std::string(); }
  // Makes the installed printer with exactly this device name (case counts)
  // the current one and returns true; an open document goes to the old
  // printer first and the new one starts from its own font and settings at
  // (0, 0). Choosing the current printer changes nothing. No such printer:
  // false, nothing changes.
  bool SelectPrinter(const std::string& deviceName);

  // Tells the device where the data folder is (printouts filed as documents
  // go under it).
  void UseDataFolder(const std::filesystem::path& dataFolder) { device_->UseDataFolder(dataFolder); }
  // One notice for the printouts of a run of several documents.
  void HoldFileNotices(bool hold) { device_->HoldFileNotices(hold); }

  // The font's face, checked: raises FileError 482 with no printer installed.
  const std::string& FontName() const;

  // The printable area in twips for the current orientation.
  double ScaleWidth() const;
  double ScaleHeight() const;

  // Settings take effect from the next page that gets output.
  int Orientation() const;
  void SetOrientation(int orientation);
  int Duplex() const;  // 1 on a printer without duplex
  void SetDuplex(int duplex);
  int PrintQuality() const;
  void SetPrintQuality(int quality);

  // The title the next document opened takes; an open document keeps its own.
  void SetTitle(PrintTitle title) { title_ = std::move(title); }
  const PrintTitle& Title() const { return title_; }

  void NewPage();
  // Sends the open document; with nothing drawn nothing is printed. A page
  // started by NewPage that got no output is not sent. The next output opens
  // a new document at (0, 0).
  void EndDoc();
  void KillDoc();
  bool DocumentOpen() const { return docOpen_; }
  int PageNumber() const { return pageNumber_; }  // 1 on the first page

  // Raises FileError 482 when no printer is installed.
  void RequireInstalled() const;

 protected:
  void BeforeDraw() override;
  void BeforeMeasure() const override;

 private:
  void Adopt(const PrinterInfo& info);
  void FinishPage();
  void ResetDocument();
  void OpenDocument();
  [[noreturn]] void Refuse() const;

  std::shared_ptr<PrinterDevice> device_;
  PrinterInfo info_;
  bool installed_ = false;
  PageSettings settings_;      // for pages still to come
  PageSettings pageSettings_;  // of the current page, once it has output
  PrintTitle title_;     // for documents still to open
  PrintTitle docTitle_;  // of the open document
  bool docOpen_ = false;
  bool docHasOutput_ = false;
  bool pageHasOutput_ = false;
  std::vector<PrintedPage> finished_;
  int pageNumber_ = 1;
};

}  // namespace kvt
