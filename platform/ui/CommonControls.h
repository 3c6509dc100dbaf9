#pragma once
// The progress bar and the tab strip of the common controls.

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace kvt::ui {

class ProgressBar final : public Control {
 public:
  ProgressBar();
  const char* TypeName() const override { return "ProgressBar"; }

  double Min() const { return s_.min; }
  double Max() const { return s_.max; }
  double Value() const { return s_.value; }
  // 380 when Min is not below Max, or the value is outside Min..Max. A new
  // range pulls the value inside it.
  void SetMin(double v);
  void SetMax(double v);
  void SetValue(double v);

  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  struct State {
    double min = 0, max = 100, value = 0;
  };
  State s_, design_;
};

// Tabs are numbered from 1, as in the original control.
class TabStrip final : public Control {
 public:
  TabStrip();
  const char* TypeName() const override { return "TabStrip"; }
  bool CanHoldFocus() const override { return true; }

  // Adds a tab at the end (or before index 1..TabCount+1); returns its index.
  // The first tab added is selected.
  int AddTab(std::string caption, int index = 0);
  void RemoveTab(int index);  // 380 outside 1..TabCount
  void ClearTabs();
  int TabCount() const { return static_cast<int>(s_.tabs.size()); }
  const std::string& TabCaption(int index) const;  // 380 outside
  void SetTabCaption(int index, std::string caption);
  // The selected tab (0 when there are none). Selecting another raises Click.
  int SelectedIndex() const { return s_.selected; }
  void SelectTab(int index);

  // The user clicks a tab: it is selected, Click.
  void UserChooseTab(int index);
  // A tab's number or caption.
  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  void CheckTab(int index) const;
  struct State {
    std::vector<std::string> tabs;
    int selected = 0;
  };
  State s_, design_;
};

}  // namespace kvt::ui
