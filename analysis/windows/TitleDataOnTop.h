#pragma once
// "Report Title Data Sets": the nine lines that say which data the custom
// data window shows, kept above every other window while its box is
// checked (a window manager may ignore the wish).

#include <array>

#include "analysis/custom/TitleSets.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class TitleDataOnTop : public ui::Form {
 public:
  static constexpr const char* kName = "TitleDataOnTop";

  TitleDataOnTop(ui::Host& host, ProgramState& s);

  ui::ControlArray<ui::Label>& MyFields = AddArray<ui::Label>("MyFields");
  ui::ControlArray<ui::Label>& DataSet = AddArray<ui::Label>("DataSet");
  ui::CheckBox& Check1 = Add<ui::CheckBox>("Check1");

  void ShowLines(const TitleLines& lines, CustomKind kind);

 private:
  void Lay();
};

}  // namespace kvt
