#pragma once
// KvtUpdate's one window: shown while the program is carried, it waits
// 4.8 s for the main program to be gone, does the copy on its timer's
// first tick and ends the updater.

#include "platform/ui/Ui.h"

namespace kvt {

struct CompanionState;

class frmCheckUpdate : public ui::Form {
 public:
  static constexpr const char* kName = "frmCheckUpdate";
  static constexpr int kWaitMs = 4800;

  frmCheckUpdate(ui::Host& host, CompanionState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Timer& Timer1 = Add<ui::Timer>("Timer1");

 private:
  void Carry();
  CompanionState& s_;
};

}  // namespace kvt
