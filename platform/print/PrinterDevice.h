#pragma once
// What stands behind the Printer: the installed printers, their text metrics
// and the place finished documents go. RecordingPrinter keeps them for tests
// and the headless host; the Qt backend renders them with QPrinter.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/FontMetrics.h"
#include "platform/print/Surface.h"

namespace kvt {

inline constexpr int kPortrait = 1, kLandscape = 2;
inline constexpr int kSimplex = 1, kDuplexHorizontal = 2, kDuplexVertical = 3;
inline constexpr int kDraftQuality = -1, kLowQuality = -2, kMediumQuality = -3,
                     kHighQuality = -4;  // a positive quality is a resolution in dpi

// Letter paper (8.5 x 11 in) less the quarter inch on every side that a
// typical laser printer cannot reach: the printable area, portrait, in twips.
inline constexpr double kLetterPrintableWidth = 8.5 * 1440 - 2 * 360;   // 11520
inline constexpr double kLetterPrintableHeight = 11.0 * 1440 - 2 * 360;  // 15120

struct PrinterInfo {
  std::string deviceName;
  double width = kLetterPrintableWidth;  // printable area, portrait, twips
  double height = kLetterPrintableHeight;
  bool canDuplex = true;
  // The device's settings when it is chosen.
  int duplex = kSimplex;
  int printQuality = kHighQuality;
  FontSpec font{"Arial", 10};
};

// Settings a page is printed with: those in force when its first output was drawn.
struct PageSettings {
  int orientation = kPortrait;
  int duplex = kSimplex;
  int printQuality = kHighQuality;
  bool operator==(const PageSettings&) const = default;
};

struct PrintedPage {
  SurfacePage drawing;  // twips from the top-left of the printable area
  PageSettings settings;
};

// What a job is called in the printer's queue: the printout's own name
// ("Student Report", "Slips").
struct PrintTitle {
  std::string text = "KVT";  // a document printed outside any named job
  bool operator==(const PrintTitle&) const = default;
};

struct PrintedDocument {
  std::string deviceName;
  std::vector<PrintedPage> pages;
  PrintTitle title;
};

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Installed printers in the platform's order; empty when none is installed.
  virtual std::vector<PrinterInfo> Printers() const = 0;
  // Device name of the platform's default printer ("" when none).
  virtual std::string DefaultPrinter() const = 0;
  // Metrics of text as the named printer draws it.
  virtual std::shared_ptr<const FontMetrics> Metrics(const std::string& deviceName) const = 0;
  // Sends a finished document (at least one page) to its printer. A device
  // that cannot print it throws FileError 482.
  virtual void Print(const PrintedDocument& document) = 0;
  // Start-up found the data folder: a device that files printouts as
  // documents puts them under it from now on.
  virtual void UseDataFolder(const std::filesystem::path& dataFolder) { (void)dataFolder; }
  // While held (holds nest), a device that files printouts as documents
  // keeps the news of where they went and tells it once, at the last release.
  virtual void HoldFileNotices(bool hold) { (void)hold; }
};

}  // namespace kvt
