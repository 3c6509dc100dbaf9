#pragma once
// A frame: a captioned container. Its children move with it, hide with it,
// and it covers the controls stacked below it.

#include <string>

#include "platform/ui/Container.h"

namespace kvt::ui {

class Frame final : public Container {
 public:
  Frame();
  const char* TypeName() const override { return "Frame"; }

  const std::string& Caption() const { return s_.caption; }
  void SetCaption(std::string caption);
  int BorderStyle() const { return s_.borderStyle; }  // 0 none, 1 fixed single
  void SetBorderStyle(int b);

  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  bool ClickBeforeMouseUp() const override { return false; }
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  struct State {
    std::string caption;
    int borderStyle = 1;
  };
  State s_, design_;
};

}  // namespace kvt::ui
