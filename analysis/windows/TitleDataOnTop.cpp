/*
 * Shows rows of label pairs, a field name on the left and its value on the right. The constructor
 * lays the rows out once, and ShowLines() replaces nothing but their captions, so it can be called
 * again whenever the data or the kind changes.
 */
#include "analysis/windows/TitleDataOnTop.h"

#include "analysis/windows/PlacedControl.h"
#include "core/services/ShellCalls.h"

namespace kvt {
namespace {

constexpr Color kFieldBlue = 0x0000FF, kSetGreen = 0x004000, kTitleGrey = 0xE0E0E0;
constexpr int kLineTop = 120, kLineGap = 240;

}  // namespace

TitleDataOnTop::TitleDataOnTop(ui::Host& host, ProgramState&) : Form(host, kName) {
  Lay();
  // Here -1 asks for the window to stay on top and 0 gives that up.
  Check1.OnClick = [this] { SetTopMost(*this, Check1.Value() == ui::kChecked ? -1 : 0); };
  OnLoad = [this] { Check1.SetValue(ui::kUnchecked); };
}

void TitleDataOnTop::Lay() {
  SetCaption("Report Title Data Sets");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetBackColor(kTitleGrey);
  Move(0, 0, 4605, 3030);
  for (int i = 0; i < kTitleLines; ++i) {
    const int top = kLineTop + i * kLineGap;
    ui::Label& field = Placed(MyFields.Add(i), "", 60, top, 1095, 240);
    field.SetAlignment(ui::kAlignRight);
    field.SetForeColor(kFieldBlue);
    field.SetBackColor(kTitleGrey);
    ui::Label& set = Placed(DataSet.Add(i), "", 1215, top, 3135, 240);
    set.SetForeColor(kSetGreen);
    set.SetBackColor(kTitleGrey);
  }
  // Placed from the row count, so it moves down if lines are added: nine lines give a top of 120 +
  // 9 * 240 + 60 = 2340.
  Placed(Check1, "Always Show on Top", 1215, kLineTop + kTitleLines * kLineGap + 60, 2175, 255);
  Check1.SetBackColor(kTitleGrey);
}

void TitleDataOnTop::ShowLines(const TitleLines& lines, CustomKind kind) {
  const auto fields = TitleFieldCaptions(kind);
  for (int i = 0; i < kTitleLines; ++i) {
    MyFields(i).SetCaption(fields[static_cast<std::size_t>(i)]);
    DataSet(i).SetCaption(lines[static_cast<std::size_t>(i)]);
  }
}

}  // namespace kvt
