#pragma once
// A label: text that the user does not edit.

#include <string>

#include "platform/ui/Control.h"

namespace kvt::ui {

// Alignment of labels and text boxes.
inline constexpr int kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2;

class Label final : public Control {
 public:
  Label();
  const char* TypeName() const override { return "Label"; }

  const std::string& Caption() const { return s_.caption; }
  void SetCaption(std::string caption);
  int Alignment() const { return s_.alignment; }
  void SetAlignment(int a);
  int BorderStyle() const { return s_.borderStyle; }  // 0 none, 1 fixed single
  void SetBorderStyle(int b);
  // BackStyle 0 = transparent, 1 = opaque.
  int BackStyle() const { return s_.backStyle; }
  void SetBackStyle(int b);
  // AutoSize: the label takes the size of its text (one line, or the lines
  // of a caption with line ends; WordWrap keeps the width and grows down).
  bool AutoSize() const { return s_.autoSize; }
  void SetAutoSize(bool on);
  bool WordWrap() const { return s_.wordWrap; }
  void SetWordWrap(bool on);
  bool UseMnemonic() const { return s_.useMnemonic; }
  void SetUseMnemonic(bool on) { s_.useMnemonic = on; }
  void SetFont(const FontSpec& f) override;

  std::optional<std::string> PropertyText(std::string_view name) const override;

 protected:
  bool ClickBeforeMouseUp() const override { return false; }
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;

 private:
  void FitToText();
  struct State {
    std::string caption;
    int alignment = kAlignLeft, borderStyle = 0, backStyle = 1;
    bool autoSize = false, wordWrap = false, useMnemonic = true;
  };
  State s_, design_;
};

}  // namespace kvt::ui
