#pragma once
// The progress window of a long print run (the printing's frmPrintCancel)
// as another subsystem's run holds it: shown while the handle lives.

namespace kvt {

class PrintProgressHandle {
 public:
  virtual ~PrintProgressHandle() = default;
  // The bar at this record (held inside the bar's range).
  virtual void Advance(int record) = 0;
  // The user pressed Escape ("Cancel Printing"): the run should stop.
  virtual bool CancelAsked() const = 0;
};

}  // namespace kvt
