#pragma once
// The progress window of a long print run (frmPrintCancel) for the length
// of the run: shown when made, closed when it goes, also on a throw.
// Without a screen it shows nothing and nothing is ever cancelled.

#include <memory>
#include <string>

#include "state/ports/PrintProgressHandle.h"

namespace kvt {

struct ProgramState;

class PrintProgress final : public PrintProgressHandle {
 public:
  // "Printing report for " + staffCode, the bar from 0 to the number of
  // student records (at least 1).
  PrintProgress(ProgramState& s, const std::string& staffCode, int records);
  ~PrintProgress() override;
  PrintProgress(const PrintProgress&) = delete;
  PrintProgress& operator=(const PrintProgress&) = delete;

  void Advance(int record) override;
  bool CancelAsked() const override;

 private:
  ProgramState& s_;
};

// The port's form of it.
std::shared_ptr<PrintProgressHandle> OpenPrintProgress(ProgramState& s, const std::string& staffCode, int records);

}  // namespace kvt
