#pragma once
// "Copy Data Files": the copy engine's small modal window. It runs one
// copy on the first tick of its timer and closes itself; the phase labels
// turn green while their phase runs and orange when it is done.

#include <string>

#include "platform/ui/CommonControls.h"
#include "platform/ui/Ui.h"
#include "sharing/copy/DataCopy.h"

namespace kvt {

struct ProgramState;

class frmCopyDataFiles : public ui::Form {
 public:
  static constexpr const char* kName = "frmCopyDataFiles";

  frmCopyDataFiles(ui::Host& h, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& Label3 = Add<ui::Label>("Label3");
  ui::Label& Label4 = Add<ui::Label>("Label4");
  ui::Label& Label5 = Add<ui::Label>("Label5");
  ui::Label& Label6 = Add<ui::Label>("Label6");
  ui::ProgressBar& ProgressBar1 = Add<ui::ProgressBar>("ProgressBar1");
  ui::Timer& Timer1 = Add<ui::Timer>("Timer1");

  // The folders of the next showing.
  void Prepare(std::string from, std::string to);
  const CopyResult& Result() const { return result_; }

 private:
  void Design();
  void RunOnce();
  ui::Label& PhaseLabel(int phase);

  ProgramState& s_;
  std::string from_, to_;
  CopyResult result_;
  bool running_ = false;  // the run's repaint pauses must not start another
};

// The copy as every caller asks for it: through the window where the
// program has a screen, else the engine alone.
CopyResult CopyDataFiles(ProgramState& s, const std::string& from, const std::string& to);

}  // namespace kvt
