/*
 * Draws a form as text, lines and boxes. The form's own drawing goes down first, then each shown
 * control by its kind, at twice-resolved positions: a control's place on the form plus any offset
 * inside it. Text output depends on the surface's current colour, which callers set beforehand,
 * while lines and boxes carry their own colour.
 */
#include "platform/ui/FormText.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

namespace kvt::ui {
namespace {

// Empty text returns early, leaving the surface's position and font as they were. The colour is
// whatever ForeColor holds, so callers set that first.
void Text(DrawingSurface& out, double x, double y, const FontSpec& font, const std::string& text) {
  if (text.empty()) return;
  out.CurrentX = x;
  out.CurrentY = y;
  out.Font = font;
  out.Print(text, false);
}

// Replays a recorded page shifted by dx and dy, so a picture box's drawing lands at the box's
// place on the form.
void Copy(DrawingSurface& out, const SurfacePage& page, double dx, double dy) {
  for (const auto& t : page.texts) {
    out.ForeColor = ResolveColor(t.color);
    Text(out, t.x + dx, t.y + dy, t.font, t.text);
  }
  for (const auto& l : page.lines) out.Line(l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy, l.color);
  for (const auto& b : page.boxes)
    out.Box(b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy, b.color, b.filled);
}

void DrawControl(const Control& c, DrawingSurface& out) {
  const double x = c.FormLeft(), y = c.FormTop();
  const FontSpec& font = c.Font();
  out.ForeColor = kBlack;
  // The first matching type wins, so a ComboBox shows its text and never reaches the ListControl
  // branch. A type not listed draws nothing.
  if (auto* l = dynamic_cast<const Label*>(&c)) {
    Text(out, x, y, font, l->UseMnemonic() ? CaptionShown(l->Caption()) : l->Caption());
  } else if (auto* b = dynamic_cast<const CommandButton*>(&c)) {
    out.Box(x, y, x + c.Width(), y + c.Height(), kBlack, false);
    Text(out, x + 60, y + 60, font, CaptionShown(b->Caption()));
  } else if (auto* k = dynamic_cast<const CheckBox*>(&c)) {
    const char* mark = k->Value() == kChecked ? "[X] " : k->Value() == kGrayed ? "[-] " : "[ ] ";
    Text(out, x, y, font, mark + CaptionShown(k->Caption()));
  } else if (auto* o = dynamic_cast<const OptionButton*>(&c)) {
    Text(out, x, y, font, (o->Value() ? "(o) " : "( ) ") + CaptionShown(o->Caption()));
  } else if (auto* f = dynamic_cast<const Frame*>(&c)) {
    out.Box(x, y, x + c.Width(), y + c.Height(), kBlack, false);
    Text(out, x + 120, y, font, CaptionShown(f->Caption()));
  } else if (auto* t = dynamic_cast<const TextBox*>(&c)) {
    const std::string shown = t->PasswordChar() ? std::string(t->Text().size(), t->PasswordChar())
                                                : t->Text();
    Text(out, x + 60, y + 60, font, shown);
  } else if (auto* combo = dynamic_cast<const ComboBox*>(&c)) {
    Text(out, x + 60, y + 60, font, combo->Text());
  } else if (auto* list = dynamic_cast<const ListControl*>(&c)) {
    const double line = out.Metrics().LineHeight(font);
    double at = y;
    // Only whole lines are drawn: with a height of 500 and lines of 200, items go at 0 and 200,
    // and a third would end at 600.
    for (int i = list->TopIndex(); i < list->ListCount() && at + line <= y + c.Height(); ++i) {
      Text(out, x + 60, at, font, list->List(i));
      at += line;
    }
  } else if (auto* g = dynamic_cast<const Grid*>(&c)) {
    for (int r = 0; r < g->Rows(); ++r)
      for (int col = 0; col < g->Cols(); ++col) {
        const auto [cx, cy] = g->CellOrigin(r, col);
        // CellOrigin gives -1 for a cell scrolled out of view; cells starting past the right or
        // bottom edge are skipped too.
        if (cx < 0 || cy < 0 || cx >= c.Width() || cy >= c.Height()) continue;
        Text(out, x + cx + 30, y + cy, font, g->Cell(r, col));
      }
  } else if (auto* p = dynamic_cast<const PictureBox*>(&c)) {
    Copy(out, p->Surface().Page(), x, y);
  }
}

}  // namespace

void DrawFormText(const Form& form, DrawingSurface& out) {
  Copy(out, form.Surface().Page(), 0, 0);
  for (const Control* c : form.Controls())
    if (c->IsShown()) DrawControl(*c, out);
}

}  // namespace kvt::ui
