/*
 * Builds a document page by page for the chosen printer and hands it to the device in EndDoc. The
 * first output on a page passes through BeforeDraw, which opens the document if needed and fixes
 * that page's settings; NewPage moves the page to finished_, and EndDoc and KillDoc both return to
 * an empty state through ResetDocument. The open flag and the two output flags are separate,
 * because NewPage can open a document in which nothing has been drawn.
 */
#include "platform/print/Printer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/fs/FileError.h"

namespace kvt {

Printer::Printer(std::shared_ptr<PrinterDevice> device) : device_(std::move(device)) {
  if (!device_) throw std::invalid_argument("Printer needs a device");
  const auto printers = device_->Printers();
  // installed_ stays false, so later drawing and measuring raise the printer error.
  if (printers.empty()) return;
  const std::string preferred = device_->DefaultPrinter();
  const auto found = std::find_if(printers.begin(), printers.end(),
                                  [&](const PrinterInfo& p) { return p.deviceName == preferred; });
  Adopt(found != printers.end() ? *found : printers.front());
}

Printer::~Printer() {
  // An exception leaving a destructor would terminate the program, so a failing device is caught
  // here.
  try {
    if (installed_ && docOpen_) EndDoc();
  } catch (...) {  // nothing is left to report to at this point
  }
}

std::vector<std::string> Printer::PrinterNames() const {
  std::vector<std::string> names;
  for (const auto& p : device_->Printers()) names.push_back(p.deviceName);
  return names;
}

bool Printer::SelectPrinter(const std::string& deviceName) {
  const auto printers = device_->Printers();
  const auto found = std::find_if(printers.begin(), printers.end(),
                                  [&](const PrinterInfo& p) { return p.deviceName == deviceName; });
  if (found == printers.end()) return false;
  if (installed_ && info_.deviceName == deviceName) return true;
  // Must run before Adopt: EndDoc takes the device name from info_, which Adopt overwrites.
  if (installed_ && docOpen_) EndDoc();
  Adopt(*found);
  return true;
}

void Printer::Adopt(const PrinterInfo& info) {
  info_ = info;
  installed_ = true;
  metrics_ = device_->Metrics(info.deviceName);
  // Measuring needs metrics, so a device that gives none falls back to the width table.
  if (!metrics_) metrics_ = std::make_shared<TableFontMetrics>();
  Font = info.font;
  settings_ = PageSettings{kPortrait, info.canDuplex ? info.duplex : kSimplex, info.printQuality};
  CurrentX = 0;
  CurrentY = 0;
}

void Printer::RequireInstalled() const {
  if (!installed_) throw FileError(ErrPrinter, "");
}

void Printer::Refuse() const { throw FileError(ErrPrinter, info_.deviceName); }

const std::string& Printer::FontName() const {
  RequireInstalled();
  return Font.name;
}

double Printer::ScaleWidth() const {
  RequireInstalled();
  // Landscape swaps the stored sides: a width of 11000 and height of 15000 read as 15000 wide.
  // This follows settings_, so it changes at once even when the current page keeps its old
  // orientation.
  return settings_.orientation == kLandscape ? info_.height : info_.width;
}

double Printer::ScaleHeight() const {
  RequireInstalled();
  return settings_.orientation == kLandscape ? info_.width : info_.height;
}

int Printer::Orientation() const {
  RequireInstalled();
  return settings_.orientation;
}

void Printer::SetOrientation(int orientation) {
  RequireInstalled();
  if (orientation != kPortrait && orientation != kLandscape) Refuse();
  settings_.orientation = orientation;
}

int Printer::Duplex() const {
  RequireInstalled();
  return settings_.duplex;
}

void Printer::SetDuplex(int duplex) {
  RequireInstalled();
  if (duplex < kSimplex || duplex > kDuplexVertical) Refuse();
  if (duplex != kSimplex && !info_.canDuplex) Refuse();
  settings_.duplex = duplex;
}

int Printer::PrintQuality() const {
  RequireInstalled();
  return settings_.printQuality;
}

void Printer::SetPrintQuality(int quality) {
  RequireInstalled();
  // The named qualities from -4 to -1 and all positive values pass.
  if (quality == 0 || quality < kHighQuality) Refuse();
  settings_.printQuality = quality;
}

void Printer::OpenDocument() {
  if (docOpen_) return;
  docOpen_ = true;
  // The title is copied on opening, so a later SetTitle reaches only the next document.
  docTitle_ = title_;
}

void Printer::BeforeDraw() {
  RequireInstalled();
  OpenDocument();
  docHasOutput_ = true;
  // Only the first output takes the settings: a SetOrientation after it leaves this page alone and
  // applies from the next.
  if (!pageHasOutput_) {
    pageHasOutput_ = true;
    pageSettings_ = settings_;
  }
}

void Printer::BeforeMeasure() const { RequireInstalled(); }

void Printer::FinishPage() {
  // A page without output never took its settings, so the current ones are stored for it.
  finished_.push_back(PrintedPage{std::move(page_), pageHasOutput_ ? pageSettings_ : settings_});
  page_ = SurfacePage{};
  pageHasOutput_ = false;
}

void Printer::NewPage() {
  RequireInstalled();
  OpenDocument();
  // A blank page is stored too, so two NewPage calls after a drawn page leave an empty one in the
  // document.
  FinishPage();
  ++pageNumber_;
  CurrentX = 0;
  CurrentY = 0;
}

void Printer::EndDoc() {
  RequireInstalled();
  // Leaves out a last page that got no output.
  if (pageHasOutput_) FinishPage();
  PrintedDocument document{info_.deviceName, std::move(finished_), docTitle_};
  const bool send = docHasOutput_;
  // The pages and the send flag are taken out before this clears them. Resetting before the device
  // prints means that a throwing device leaves no open document that would be sent again.
  ResetDocument();
  if (send) device_->Print(document);
}

void Printer::KillDoc() {
  RequireInstalled();
  ResetDocument();
}

// Font, settings_ and title_ are left alone and carry over to the next document.
void Printer::ResetDocument() {
  finished_.clear();
  page_ = SurfacePage{};
  docOpen_ = false;
  docHasOutput_ = false;
  pageHasOutput_ = false;
  pageNumber_ = 1;
  CurrentX = 0;
  CurrentY = 0;
}

}  // namespace kvt
