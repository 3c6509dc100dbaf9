/*
 * Turns a finished document into one Qt print job, on an installed queue or into a PDF file, and
 * answers beforehand what paper, duplex and text widths a printer has. Print picks the target by
 * device name, prepares a QPrinter and hands it to Render, which draws the pages in order and
 * throws FileError on failure. Describe and Metrics keep their answers by device name for as long
 * as the object lives. A PDF file that was written is announced through Told, which calls back at
 * once or queues the path while HoldFileNotices is in force.
 */
#include "platform/qt/QtPrinterDevice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <system_error>

#include "platform/fs/FileError.h"
#include "platform/qt/Cp1252.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/SurfacePainter.h"

namespace kvt::qt {
namespace {

// A quarter inch on every side, as a typical laser printer leaves.
constexpr double kPdfMarginPoints = 18;
// The least margin any printer gets: many queues claim the whole sheet (a
// PDF queue, a driverless one) and Qt's own default leaves 10 pt, where a
// laser printer does not reach.
constexpr double kLeastMarginPoints = kPdfMarginPoints;

// The printer's own paper (Qt keeps the locale's when the printer takes
// it too) and its own margins (its PPD's printable area), at least the
// least margin on every side.
void UsePrintersPaper(QPrinter& printer, const QPrinterInfo& info) {
  // An invalid size (the queue names no default paper) leaves the QPrinter's own page size in
  // place.
  const QPageSize paper = info.defaultPageSize();
  if (paper.isValid()) printer.setPageSize(paper);
  // pageLayout() hands out a copy, so it is taken after the paper is set and written back at the
  // end. In points the minimum margins compare directly with the least margin: a minimum of 12
  // becomes 18, one of 25 stays 25.
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Point);
  const QMarginsF least = layout.minimumMargins();
  const QMarginsF margins(std::max(least.left(), kLeastMarginPoints), std::max(least.top(), kLeastMarginPoints),
                          std::max(least.right(), kLeastMarginPoints),
                          std::max(least.bottom(), kLeastMarginPoints));
  layout.setMargins(margins);
  printer.setPageLayout(layout);
}

// The duplex numbers are the platform's DEVMODE values: 2 binds on the long
// edge, 3 on the short edge.
QPrinter::DuplexMode ToQtDuplex(int duplex) {
  switch (duplex) {
    case kDuplexHorizontal: return QPrinter::DuplexLongSide;
    case kDuplexVertical: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
  }
}

// DuplexAuto counts as long-edge binding, since the model has no value for "let the printer
// choose"; modes not listed become simplex.
int FromQtDuplex(QPrinter::DuplexMode mode) {
  switch (mode) {
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto: return kDuplexHorizontal;
    case QPrinter::DuplexShortSide: return kDuplexVertical;
    default: return kSimplex;
  }
}

QPageLayout::Orientation ToQtOrientation(int orientation) {
  return orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Letter is 612 x 792 points, so the 18 point margins leave 576 x 756 to draw on.
void SetUpPdf(QPrinter& printer, const std::filesystem::path& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                    QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints,
                                              kPdfMarginPoints),
                                    QPageLayout::Point));
}

// A printer (and its metrics) kept together: the metrics measure on it.
class PrinterMetrics final : public FontMetrics {
 public:
  explicit PrinterMetrics(std::unique_ptr<QPrinter> printer)
      : printer_(std::move(printer)), metrics_(printer_.get()) {}
  double TextWidth(const FontSpec& font, const std::string& text) const override {
    return metrics_.TextWidth(font, text);
  }
  double LineHeight(const FontSpec& font) const override { return metrics_.LineHeight(font); }

 private:
  // Declared before metrics_, which is built on this printer: members are constructed in this
  // order and destroyed in reverse, so the printer outlives what measures on it.
  std::unique_ptr<QPrinter> printer_;
  QtFontMetrics metrics_;
};

// Settings of the job: those of its first page (a job has one duplex and
// one resolution); orientation may change from page to page.
void ApplyJobSettings(QPrinter& printer, const PrintedDocument& document) {
  // front() needs at least one page; Print returns early on an empty document. All of this must be
  // set before the painter begins, because a running job no longer takes a new resolution or
  // duplex mode.
  const PageSettings& first = document.pages.front().settings;
  printer.setDuplex(ToQtDuplex(first.duplex));
  // Zero or a negative quality keeps the resolution the QPrinter was made with.
  if (first.printQuality > 0) printer.setResolution(first.printQuality);
  printer.setPageOrientation(ToQtOrientation(first.orientation));
  printer.setDocName(ToQt(document.title.text));
  printer.setCreator(QStringLiteral("KVT"));
}

void Render(QPrinter& printer, const PrintedDocument& document) {
  ApplyJobSettings(printer, document);
  QPainter painter;
  if (!painter.begin(&printer)) throw FileError(ErrPrinter, document.deviceName);
  // Read after ApplyJobSettings, which may have changed the resolution. At 1440 dpi one twip is
  // one dot.
  const double dotsPerTwip = printer.resolution() / kTwipsPerInch;
  bool first = true;
  for (const auto& page : document.pages) {
    // begin() has already opened the first page, so three pages need two newPage() calls. The
    // orientation goes in before newPage(), as it takes effect with the page that call starts.
    if (!first) {
      printer.setPageOrientation(ToQtOrientation(page.settings.orientation));
      if (!printer.newPage()) {
        painter.end();
        throw FileError(ErrPrinter, document.deviceName);
      }
    }
    first = false;
    PaintSurface(painter, page.drawing, dotsPerTwip);
  }
  // Closing the job can fail too, so its result is checked before Print counts the document as
  // printed.
  if (!painter.end()) throw FileError(ErrPrinter, document.deviceName);
}

}  // namespace

QtPrinterDevice::QtPrinterDevice(QtPrinterOptions options) : options_(std::move(options)) {}

QtPrinterDevice::~QtPrinterDevice() = default;

void QtPrinterDevice::SetPrintoutsFolder(std::function<std::filesystem::path()> folder) {
  options_.printoutsFolder = std::move(folder);
}

// The folder is captured by value and replaces whatever function was set before; NextPdfFile asks
// it at each PDF printout, so the change applies from the next one.
void QtPrinterDevice::UseDataFolder(const std::filesystem::path& dataFolder) {
  options_.printoutsFolder = [folder = dataFolder / "Printouts"] { return folder; };
}

void QtPrinterDevice::Told(const std::filesystem::path& file) {
  if (holds_ > 0) {
    heldFiles_.push_back(file);
  } else if (options_.printedToFile) {
    options_.printedToFile(file);
  }
}

// Holds nest. The calls true, true, false, false take the counter through 1, 2, 1, 0, and only the
// last one delivers the queued files.
void QtPrinterDevice::HoldFileNotices(bool hold) {
  if (hold) {
    ++holds_;
    return;
  }
  // A release without a hold stops at the first test, so the counter can't go below zero.
  if (holds_ == 0 || --holds_ > 0) return;
  // The queue is emptied before any callback runs, so a callback that prints again doesn't disturb
  // the list being told.
  const std::vector<std::filesystem::path> files = std::move(heldFiles_);
  heldFiles_.clear();
  if (files.empty()) return;
  // Two or more files go out in one call; a single file, or a run without that callback, falls
  // through to printedToFile.
  if (options_.printedToFiles && files.size() > 1) {
    options_.printedToFiles(files);
    return;
  }
  for (const auto& file : files)
    if (options_.printedToFile) options_.printedToFile(file);
}

void QtPrinterDevice::SetPrintedToFile(std::function<void(const std::filesystem::path&)> told) {
  options_.printedToFile = std::move(told);
}

// Asked afresh on each call, so the built-in printer gives way once a queue is installed, unless
// pdfOnly is set.
bool QtPrinterDevice::UsesPdfPrinter() const {
  return options_.pdfOnly || QPrinterInfo::availablePrinterNames().isEmpty();
}

std::vector<PrinterInfo> QtPrinterDevice::Printers() const {
  std::vector<PrinterInfo> printers;
  if (UsesPdfPrinter()) {
    printers.push_back(Describe(kPdfPrinterName));
    return printers;
  }
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    printers.push_back(Describe(FromQt(name)));
  return printers;
}

std::string QtPrinterDevice::DefaultPrinter() const {
  if (UsesPdfPrinter()) return kPdfPrinterName;
  // Empty when printers are installed but the system has no default.
  return FromQt(QPrinterInfo::defaultPrinterName());
}

PrinterInfo QtPrinterDevice::Describe(const std::string& name) const {
  // A queue's first description is kept, so later changes to its paper or duplex settings don't
  // show up here.
  if (auto known = described_.find(name); known != described_.end()) return known->second;
  PrinterInfo info;
  info.deviceName = name;
  if (name == kPdfPrinterName) {
    info.canDuplex = false;
    described_[name] = info;  // letter paper less a quarter inch a side
    return info;
  }
  const QPrinterInfo qinfo = QPrinterInfo::printerInfo(ToQt(name));
  QPrinter printer(qinfo, QPrinter::HighResolution);
  // Width and height are described for upright paper. The margins come from the same helper Print
  // uses, so layout and output agree on the printable area.
  printer.setPageOrientation(QPageLayout::Portrait);
  UsePrintersPaper(printer, qinfo);
  const QRectF area = printer.pageRect(QPrinter::Point);
  // Points become twips, 20 to the point: 576 x 756 points give 11520 x 15120. An empty area
  // leaves the defaults of PrinterInfo.
  if (area.width() > 0 && area.height() > 0) {
    info.width = area.width() * kTwipsPerPoint;
    info.height = area.height() * kTwipsPerPoint;
  }
  const auto modes = qinfo.supportedDuplexModes();
  info.canDuplex = modes.contains(QPrinter::DuplexLongSide) || modes.contains(QPrinter::DuplexShortSide) ||
                   modes.contains(QPrinter::DuplexAuto);
  info.duplex = info.canDuplex ? FromQtDuplex(qinfo.defaultDuplexMode()) : kSimplex;
  described_[name] = info;
  return info;
}

std::shared_ptr<const FontMetrics> QtPrinterDevice::Metrics(const std::string& deviceName) const {
  if (auto known = metrics_.find(deviceName); known != metrics_.end()) return known->second;
  // Uses the same HighResolution mode as Print. The PDF format is set before PrinterMetrics is
  // built, so text is measured on the PDF output and not on a queue.
  auto printer = deviceName == kPdfPrinterName
                     ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                     : std::make_unique<QPrinter>(QPrinterInfo::printerInfo(ToQt(deviceName)),
                                                  QPrinter::HighResolution);
  if (deviceName == kPdfPrinterName) printer->setOutputFormat(QPrinter::PdfFormat);
  auto metrics = std::make_shared<PrinterMetrics>(std::move(printer));
  metrics_[deviceName] = metrics;
  return metrics;
}

std::filesystem::path QtPrinterDevice::NextPdfFile() const {
  std::filesystem::path folder = options_.printoutsFolder ? options_.printoutsFolder()
                                                          : std::filesystem::path();
  // Covers both no folder function and one that returns an empty path.
  if (folder.empty())
    folder = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "Printouts";
  // An existing folder is no error; one that can't be created is reported as a printer error, like
  // other failures of a printout.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw FileError(ErrPrinter, folder.string());
  // Dots stand in for the colons of the time, which not every file system accepts in a name. Two
  // printouts within one second get the same stamp, and UniquePrintoutName tells them apart.
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
  return UniquePrintoutName(folder, stamp.toStdString());
}

void QtPrinterDevice::Print(const PrintedDocument& document) {
  if (document.pages.empty()) return;
  if (document.deviceName == kPdfPrinterName) {
    const auto file = NextPdfFile();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, file);
    Render(printer, document);
    // Reached only when Render didn't throw, so a failed printout neither changes lastPdf_ nor is
    // announced.
    lastPdf_ = file;
    Told(file);
    return;
  }
  const QPrinterInfo qinfo = QPrinterInfo::printerInfo(ToQt(document.deviceName));
  // The name matches no installed queue, for instance because it was removed since the document
  // was laid out.
  if (qinfo.isNull()) throw FileError(ErrPrinter, document.deviceName);
  QPrinter printer(qinfo, QPrinter::HighResolution);
  UsePrintersPaper(printer, qinfo);
  Render(printer, document);
}

// Only picks a name and creates nothing, so asking twice before the file is written gives the same
// answer. With the plain name and " (2)" taken, the loop ends at " (3)".
std::filesystem::path UniquePrintoutName(const std::filesystem::path& folder, const std::string& stamp) {
  const std::string base = "KVT printout " + stamp;
  std::error_code ec;
  std::filesystem::path candidate = folder / (base + ".pdf");
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n)
    candidate = folder / (base + " (" + std::to_string(n) + ").pdf");
  return candidate;
}

}  // namespace kvt::qt
