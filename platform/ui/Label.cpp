/*
 * Stores a label's look and, while AutoSize is on, fits its size to its text. Changes of caption,
 * font or word wrap, and switching AutoSize on, then end in FitToText, which measures with the
 * host's font metrics and calls Move. The label's own properties sit in one State value, so
 * saving, restoring and copying them are plain assignments after the base class has done its part.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/print/Surface.h"
#include "platform/ui/Form.h"
#include "platform/ui/PropertyNames.h"

namespace kvt::ui {

Label::Label() = default;

void Label::SetCaption(std::string caption) {
  if (caption == s_.caption) return;
  s_.caption = std::move(caption);
  Notify(Prop::Caption);
  if (s_.autoSize) FitToText();
}

void Label::SetAlignment(int a) {
  s_.alignment = a;
  Notify(Prop::Appearance);
}

void Label::SetBorderStyle(int b) {
  s_.borderStyle = b;
  Notify(Prop::Appearance);
}

void Label::SetBackStyle(int b) {
  s_.backStyle = b;
  Notify(Prop::Appearance);
}

void Label::SetAutoSize(bool on) {
  s_.autoSize = on;
  if (on) FitToText();
}

void Label::SetWordWrap(bool on) {
  s_.wordWrap = on;
  if (s_.autoSize) FitToText();
}

void Label::SetFont(const FontSpec& f) {
  Control::SetFont(f);
  if (s_.autoSize) FitToText();
}

void Label::FitToText() {
  const auto metrics = host().Metrics();
  const std::string shown = s_.useMnemonic ? CaptionShown(s_.caption) : s_.caption;
  const auto lines = SplitLines(shown);
  const double lineHeight = metrics->LineHeight(Font());
  if (s_.wordWrap) {
    // Keep the width; count the lines the words fill.
    int count = 0;
    // Words fill a row until the next one would pass Width. If "one two" fits but "one two three"
    // does not, that line takes 2 rows; an empty line after it adds 1, and 3 rows with a line
    // height of 195.5 round up to a height of 587.
    for (auto line : lines) {
      std::string row;
      int rows = 1;
      std::size_t start = 0;
      while (start <= line.size()) {
        auto end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        const std::string word(line.substr(start, end - start));
        const std::string tried = row.empty() ? word : row + " " + word;
        // A word that begins a row stays there even when it is wider than the label, so no empty
        // row is counted before it.
        if (!row.empty() && metrics->TextWidth(Font(), tried) > Width()) {
          ++rows;
          row = word;
        } else {
          row = tried;
        }
        start = end + 1;
      }
      count += rows;
    }
    Move(Left(), Top(), Width(), static_cast<int>(std::ceil(count * lineHeight)));
    return;
  }
  double widest = 0;
  for (auto line : lines) widest = std::max(widest, metrics->TextWidth(Font(), std::string(line)));
  Move(Left(), Top(), static_cast<int>(std::ceil(widest)),
       static_cast<int>(std::ceil(static_cast<double>(lines.size()) * lineHeight)));
}

std::optional<std::string> Label::PropertyText(std::string_view name) const {
  if (Is(name, "Caption")) return s_.caption;
  if (Is(name, "Alignment")) return std::to_string(s_.alignment);
  if (Is(name, "BorderStyle")) return std::to_string(s_.borderStyle);
  if (Is(name, "BackStyle")) return std::to_string(s_.backStyle);
  if (Is(name, "AutoSize")) return BoolText(s_.autoSize);
  if (Is(name, "WordWrap")) return BoolText(s_.wordWrap);
  return Control::PropertyText(name);
}

void Label::SaveDesign() {
  Control::SaveDesign();
  design_ = s_;
}

void Label::RestoreDesign() {
  Control::RestoreDesign();
  s_ = design_;
}

void Label::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // The cast is unchecked: other must be a Label.
  s_ = static_cast<const Label&>(other).s_;
}

}  // namespace kvt::ui
