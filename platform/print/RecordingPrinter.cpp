/*
 * Keeps every accepted document in memory in the order sent, and can be set to start refusing
 * after a given number. The default printer is looked up by name on each call and falls back to
 * the first installed one.
 */
#include "platform/print/RecordingPrinter.h"

#include <utility>

#include "platform/fs/FileError.h"

namespace kvt {

RecordingPrinter::RecordingPrinter() : RecordingPrinter({PrinterInfo{"Recording Printer"}}) {}

RecordingPrinter::RecordingPrinter(std::vector<PrinterInfo> printers, std::string defaultPrinter) {
  SetPrinters(std::move(printers), std::move(defaultPrinter));
}

void RecordingPrinter::SetPrinters(std::vector<PrinterInfo> printers, std::string defaultPrinter) {
  printers_ = std::move(printers);
  default_ = std::move(defaultPrinter);
}

std::string RecordingPrinter::DefaultPrinter() const {
  for (const auto& p : printers_)
    if (p.deviceName == default_) return default_;
  return printers_.empty() ? std::string() : printers_.front().deviceName;
}

std::shared_ptr<const FontMetrics> RecordingPrinter::Metrics(const std::string&) const {
  return metrics_;
}

void RecordingPrinter::Print(const PrintedDocument& document) {
  // After RefuseDocuments(2) the count goes 2, 1, 0: two documents are kept, and the third throws
  // before anything is stored.
  if (acceptedBeforeRefusal_) {
    if (*acceptedBeforeRefusal_ == 0) throw FileError(ErrPrinter, document.deviceName);
    --*acceptedBeforeRefusal_;
  }
  documents_.push_back(document);
}

}  // namespace kvt
