#pragma once
// The headless printer device: a fixed list of printers measured with
// TableFontMetrics, keeping every document sent in order. Killed documents
// never reach it. Tests assert on DumpPage (PageDump.h) of its pages.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/PrinterDevice.h"

namespace kvt {

class RecordingPrinter final : public PrinterDevice {
 public:
  // One letter-size printer named "Recording Printer", the default.
  RecordingPrinter();
  // These printers; the default is the one named so, or the first.
  explicit RecordingPrinter(std::vector<PrinterInfo> printers, std::string defaultPrinter = "");

  // Printers come and go between runs: a test can install or remove them.
  void SetPrinters(std::vector<PrinterInfo> printers, std::string defaultPrinter = "");

  std::vector<PrinterInfo> Printers() const override { return printers_; }
  std::string DefaultPrinter() const override;
  std::shared_ptr<const FontMetrics> Metrics(const std::string& deviceName) const override;
  void Print(const PrintedDocument& document) override;

  const std::vector<PrintedDocument>& Documents() const { return documents_; }
  void ClearDocuments() { documents_.clear(); }

  // A printer that fails: after `accepted` more documents every document is
  // refused with FileError 482 and kept nowhere, until AcceptDocuments.
  void RefuseDocuments(std::size_t accepted = 0) { acceptedBeforeRefusal_ = accepted; }
  void AcceptDocuments() { acceptedBeforeRefusal_.reset(); }

 private:
  std::vector<PrinterInfo> printers_;
  std::string default_;
  std::shared_ptr<const FontMetrics> metrics_ = std::make_shared<TableFontMetrics>();
  std::vector<PrintedDocument> documents_;
  std::optional<std::size_t> acceptedBeforeRefusal_;
};

}  // namespace kvt
