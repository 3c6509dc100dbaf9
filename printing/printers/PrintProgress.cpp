/*
 * Opens, feeds and closes the progress window of one print run. The constructor shows the window
 * and sets the bar's range, Advance moves the bar, CancelAsked reads the flag that Escape sets,
 * and the destructor unloads the window. No pointer to the window is kept: each later call looks
 * it up again, so if it is missing or already unloaded the call does nothing.
 */
#include "printing/printers/PrintProgress.h"

#include <algorithm>

#include "core/services/PortCalls.h"
#include "printing/printers/windows/frmPrintCancel.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

frmPrintCancel* LoadedPrintCancel(ProgramState& s) {
  auto* w = ExistingWindow<frmPrintCancel>(s);
  return w && w->Loaded() ? w : nullptr;
}

}  // namespace

PrintProgress::PrintProgress(ProgramState& s, const std::string& staffCode, int records) : s_(s) {
  // Printing without a screen runs without its progress window.
  frmPrintCancel* shown = WindowIfShown<frmPrintCancel>(s);
  if (!shown) return;
  frmPrintCancel& w = *shown;
  w.Show();
  w.progressBar1.SetMin(0);
  // A run of no records still gets the range 0 to 1, so the bar never has an empty range.
  w.progressBar1.SetMax(std::max(records, 1));
  w.progressBar1.SetValue(0);
  w.progressBar1.SetVisible(true);
  w.SetCaption("Printing report for " + staffCode);
}

PrintProgress::~PrintProgress() {
  if (frmPrintCancel* w = LoadedPrintCancel(s_)) w->Unload();
}

void PrintProgress::Advance(int record) {
  frmPrintCancel* w = LoadedPrintCancel(s_);
  if (!w) return;
  ui::ProgressBar& bar = w->progressBar1;
  // Out-of-range records stop at the ends: with 30 records, Advance(31) leaves the bar at 30.
  bar.SetValue(std::clamp(static_cast<double>(record), bar.Min(), bar.Max()));
}

bool PrintProgress::CancelAsked() const {
  const frmPrintCancel* w = LoadedPrintCancel(s_);
  return w && w->CancelAsked();
}

std::shared_ptr<PrintProgressHandle> OpenPrintProgress(ProgramState& s, const std::string& staffCode, int records) {
  return std::make_shared<PrintProgress>(s, staffCode, records);
}

}  // namespace kvt
