/*
 * Runs a printout under its own queue title and turns a FileError into a discarded document and
 * one message. A counter in ProgramState holds how deep jobs are nested, and only the job that
 * finds it at 1 handles the failure. Both guards are made before the try block, so title and count
 * still stand while the message shows and are put back on every way out.
 */
#include "core/services/PrintJob.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/print/Printer.h"
#include "platform/ui/Host.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

class OpenJob {
 public:
  explicit OpenJob(ProgramState& s) : open_(s.core.PrintJobsOpen) { ++open_; }
  ~OpenJob() { --open_; }
  OpenJob(const OpenJob&) = delete;
  OpenJob& operator=(const OpenJob&) = delete;
  bool Outermost() const { return open_ == 1; }

 private:
  int& open_;
};

class TitledJob {
 public:
  TitledJob(ProgramState& s, const PrintTitle& title) : printer_(s.host ? &s.host->printer() : nullptr) {
    if (!printer_) return;
    outer_ = printer_->Title();
    printer_->SetTitle(title);
  }
  ~TitledJob() {
    if (printer_) printer_->SetTitle(outer_);
  }
  TitledJob(const TitledJob&) = delete;
  TitledJob& operator=(const TitledJob&) = delete;

 private:
  Printer* printer_;
  PrintTitle outer_;
};

void DiscardDocument(ProgramState& s) {
  if (!s.host) return;
  Printer& p = s.host->printer();
  // The failure may be the lack of a printer itself, so KillDoc is called only when one is
  // installed.
  if (p.Installed()) p.KillDoc();
}

}  // namespace

std::string PrintFailureMessage(ProgramState& s, const FileError& e) {
  if (e.Number() != ErrPrinter) return PrintFileErrorMessage(s, e);
  const std::string on = e.Path().empty() ? std::string() : " on " + e.Path();
  return "Error " + std::to_string(e.Number()) + ": " + e.what() + on +
         ". Please check that a printer is installed, switched on and ready, then print again.";
}

bool PrintJob(ProgramState& s, const PrintTitle& title, const std::function<void()>& job,
              const std::string& lead) {
  const OpenJob open(s);
  const TitledJob titled(s, title);
  try {
    job();
    return true;
  } catch (const FileError& e) {
    // At depth 2 the error passes on; the guards restore the outer title and bring the count to 1,
    // so the outer handler deals with it.
    if (!open.Outermost()) throw;
    DiscardDocument(s);
    Tell(s, lead + "\r\r" + PrintFailureMessage(s, e), ui::MsgIcon::Exclamation, kNotPrintedTitle);
    return false;
  }
}

}  // namespace kvt
