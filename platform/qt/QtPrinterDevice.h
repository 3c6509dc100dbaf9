#pragma once
// The printers of the desktop through Qt printing over CUPS: the installed
// printers by device name in CUPS's order, their page sizes, duplex and
// resolution, text widths from the printer's own font metrics; a finished
// document is rendered page by page and sent as one job.
//
// On a machine without printers a built-in printer, kPdfPrinterName, writes
// each document as a PDF file into the printouts folder and says where it
// went, so every printout works out of the box.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/PrinterDevice.h"

namespace kvt::qt {

inline constexpr const char* kPdfPrinterName = "KVT PDF Printer";

struct QtPrinterOptions {
  // Where the PDF printer files documents, asked at each printout (the data
  // folder is known only after start-up). Empty: "Printouts" beside the
  // program.
  std::function<std::filesystem::path()> printoutsFolder;
  // Told the file a PDF printout was written to (the host shows a box).
  std::function<void(const std::filesystem::path&)> printedToFile;
  // Told the files of a held run at once; without it each goes to
  // printedToFile.
  std::function<void(const std::vector<std::filesystem::path>&)> printedToFiles;
  // Only the PDF printer, even when printers are installed.
  bool pdfOnly = false;
};

class QtPrinterDevice final : public PrinterDevice {
 public:
  explicit QtPrinterDevice(QtPrinterOptions options = {});
  ~QtPrinterDevice() override;
  QtPrinterDevice(const QtPrinterDevice&) = delete;
  QtPrinterDevice& operator=(const QtPrinterDevice&) = delete;

  void SetPrintoutsFolder(std::function<std::filesystem::path()> folder);
  void SetPrintedToFile(std::function<void(const std::filesystem::path&)> told);

  std::vector<PrinterInfo> Printers() const override;
  std::string DefaultPrinter() const override;
  std::shared_ptr<const FontMetrics> Metrics(const std::string& deviceName) const override;
  // FileError 482 when the printer cannot take the job (or the PDF file
  // cannot be written).
  void Print(const PrintedDocument& document) override;
  // PDF printouts go to <data folder>/Printouts from now on.
  void UseDataFolder(const std::filesystem::path& dataFolder) override;
  void HoldFileNotices(bool hold) override;

  // The file the last PDF printout went to (empty before one).
  const std::filesystem::path& LastPdfFile() const { return lastPdf_; }

 private:
  void Told(const std::filesystem::path& file);
  bool UsesPdfPrinter() const;
  PrinterInfo Describe(const std::string& name) const;
  std::filesystem::path NextPdfFile() const;

  QtPrinterOptions options_;
  mutable std::map<std::string, PrinterInfo> described_;
  mutable std::map<std::string, std::shared_ptr<const FontMetrics>> metrics_;
  std::filesystem::path lastPdf_;
  int holds_ = 0;
  std::vector<std::filesystem::path> heldFiles_;
};

// The file name a PDF printout takes in its folder: "KVT printout <date
// time>.pdf", with " (2)", " (3)" ... when that name is taken.
std::filesystem::path UniquePrintoutName(const std::filesystem::path& folder,
                                         const std::string& stamp);

}  // namespace kvt::qt
