#pragma once
// "Consequence Mask for <student>": the stages that may be assigned to
// one student, checked on and off. Modal over the biographical editor; it
// is given the student's mask and gives back the one set.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmAutoReports : public ui::Form {
 public:
  static constexpr const char* kName = "frmAutoReports";

  frmAutoReports(ui::Host& host, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::Label& Label1 = Frame1.Add<ui::Label>("Label1");
  ui::ControlArray<ui::CheckBox>& Check = AddArray<ui::CheckBox>("Check");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Reset Mask"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Set Mask"
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");  // "Cancel "

  // Shown modal beside the editor (its top left corner); the mask set, or
  // nothing on Cancel.
  std::optional<std::uint8_t> AskMask(std::uint8_t mask, const std::string& studentName, const ui::Form& editor);

 private:
  void Place();
  void ShowMask();

  ProgramState& s_;
  std::uint8_t mask_ = 0;
  std::optional<std::uint8_t> set_;
};

}  // namespace kvt
