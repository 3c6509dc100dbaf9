#include "platform/print/RecordingPrinter.h"

#include <utility>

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

void RecordingPrinter::Print(const PrintedDocument& document) { documents_.push_back(document); }

}  // namespace kvt
