/*
 * Walks a form's visible controls and notes where something would be cut off. LayoutProblems
 * starts a LayoutWalk at the form's client area; Container checks each child's place and caption,
 * then goes down into frames and picture boxes with their own inner size. Places are compared in
 * twips, as the model holds them, and captions in pixels, with Qt's font and style measures. Tabs
 * are measured on the live widget, so a strip is passed over when its form has no window.
 */
#include "platform/qt/LayoutProbe.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>

#include <algorithm>

#include "platform/qt/Binding.h"
#include "platform/qt/Cp1252.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/LabelFit.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/TabRows.h"
#include "platform/ui/Ui.h"

namespace kvt::qt {
namespace {

// A pixel of rounding either way is no cut.
constexpr int kLayoutSlackTwips = 15;
// The room a frame's caption leaves at its ends, and a text box's margins.
constexpr int kLayoutPadding = 6;

// Holds references to the host's core and to the caller's list, so it must not outlive either;
// LayoutProblems uses it as a temporary.
class LayoutWalk {
 public:
  LayoutWalk(QtHost& host, std::vector<std::string>& out) : core_(host.core()), out_(out) {}

  // A child's position is relative to its container, so each level is checked against that
  // container's size alone. A hidden or sizeless container is skipped with its whole content,
  // because the descent comes after those tests.
  void Container(const ui::Container& c, int clientWidth, int clientHeight) {
    for (const ui::Control* child : c.Children()) {
      if (dynamic_cast<const ui::Menu*>(child) || !child->Visible()) continue;
      if (child->Width() <= 0 || child->Height() <= 0) continue;
      Inside(*child, c, clientWidth, clientHeight);
      // Asked only of the form's direct children; a frame nested deeper is tested by Inside alone.
      if (dynamic_cast<const ui::Form*>(&c)) ClearOfTheEdges(*child, clientWidth, clientHeight);
      Caption(*child);
      if (const auto* strip = dynamic_cast<const ui::TabStrip*>(child)) Tabs(*strip);
      if (const auto* frame = dynamic_cast<const ui::Frame*>(child)) {
        Container(*frame, frame->Width(), frame->Height());
      } else if (const auto* picture = dynamic_cast<const ui::PictureBox*>(child)) {
        Container(*picture, picture->ScaleWidth(), picture->ScaleHeight());
      }
    }
  }

 private:
  void Problem(const ui::Control& c, const std::string& what) { out_.push_back(c.Path() + ": " + what); }

  void Inside(const ui::Control& c, const ui::Control& container, int width, int height) {
    const int right = c.Left() + c.Width(), bottom = c.Top() + c.Height();
    // In a container 3000 twips wide, a control at Left 2000 may be up to 1015 wide before it is
    // reported.
    if (c.Left() < -kLayoutSlackTwips || c.Top() < -kLayoutSlackTwips || right > width + kLayoutSlackTwips ||
        bottom > height + kLayoutSlackTwips) {
      Problem(c, "reaches outside " + container.Name() + " (" + std::to_string(c.Left()) + "," +
                     std::to_string(c.Top()) + " to " + std::to_string(right) + "," + std::to_string(bottom) +
                     " in " + std::to_string(width) + " x " + std::to_string(height) + ")");
    }
  }

  // A frame's border drawn on the window's edge reads as cut there: it
  // keeps at least a pixel of the window between.
  void ClearOfTheEdges(const ui::Control& c, int width, int height) {
    const auto* frame = dynamic_cast<const ui::Frame*>(&c);
    if (!frame || frame->BorderStyle() == 0) return;
    const int right = c.Left() + c.Width(), bottom = c.Top() + c.Height();
    const int edge = core_.TwipsPerPixelX();
    // At 15 twips a pixel, in a window 6000 wide, the frame may span 15 to 5985. The top needs no
    // such gap; it must only not lie above 0.
    if (c.Left() < edge || c.Top() < 0 || right > width - edge || bottom > height - core_.TwipsPerPixelY())
      Problem(c, "touches the edge of its window (" + std::to_string(c.Left()) + "," + std::to_string(c.Top()) +
                     " to " + std::to_string(right) + "," + std::to_string(bottom) + " in " + std::to_string(width) +
                     " x " + std::to_string(height) + ")");
  }

  // Each tab as the strip lays it out: inside the strip, its caption whole.
  void Tabs(const ui::TabStrip& strip) {
    const FormWindow* window = core_.WindowOf(strip.form());
    const Binding* b = window ? window->BindingOf(&strip) : nullptr;
    const auto* rows = b ? dynamic_cast<const TabRows*>(b->widget()) : nullptr;
    // Without a window, a TabRows widget or a real width there are no tab places to measure.
    if (!rows || rows->width() <= 1) return;
    const QFontMetrics fm(rows->font());
    for (int i = 0; i < rows->Count(); ++i) {
      const QRect tab = rows->TabRect(i);
      QString text = rows->TabText(i);
      text.remove(QLatin1Char('&'));
      const std::string name = "tab \"" + FromQt(rows->TabText(i)) + "\"";
      // A tab gets one line at most: its caption is measured only when the tab lies inside the
      // strip. A tab 80 pixels wide leaves its caption 68.
      if (!rows->rect().contains(tab))
        Problem(strip, name + " reaches outside the strip");
      else if (fm.horizontalAdvance(text) > tab.width() - 2 * kLayoutPadding)
        Problem(strip, name + " needs " + std::to_string(fm.horizontalAdvance(text)) + " px, has " +
                           std::to_string(tab.width() - 2 * kLayoutPadding));
    }
  }

  // The caption without its mnemonic marks. Doubled ampersands are parked as \x01 while the single
  // ones are removed, so "Save && E&xit" becomes "Save & Exit".
  static QString Shown(const std::string& caption) {
    QString text = ToQtLines(caption);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
  }

  // horizontalAdvance does not break lines, so each line is measured alone and the longest one
  // decides.
  static int Widest(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
  }

  void Wider(const ui::Control& c, const std::string& caption, int room) {
    if (caption.empty()) return;
    const QFontMetrics fm(ToQFont(c.Font()));
    // The content of text and combo boxes is taken literally, so an ampersand there counts towards
    // the width; in other captions it may be just a mnemonic mark.
    const bool typed = dynamic_cast<const ui::TextBox*>(&c) || dynamic_cast<const ui::ComboBox*>(&c);
    const int needed = Widest(fm, typed ? ToQt(caption) : Shown(caption));
    // There is no slack here: 61 pixels in a room of 60 are reported.
    if (needed > room)
      Problem(c, "caption \"" + caption + "\" needs " + std::to_string(needed) + " px, has " + std::to_string(room));
  }

  // Each kind of control gives up a different part of its width before its caption is compared
  // with the rest. Text boxes of several lines are not measured.
  void Caption(const ui::Control& c) {
    const int width = core_.PixelsX(c.Width()), height = core_.PixelsY(c.Height());
    const QStyle* style = QApplication::style();
    if (const auto* label = dynamic_cast<const ui::Label*>(&c)) {
      if (label->AutoSize() || label->Caption().empty()) return;
      const QString text = Shown(label->Caption());
      // The same fitting LabelBinding uses, so a label is reported only when no permitted smaller
      // size helps. FittedLabelFont then hands back the given font, and the size in the message is
      // measured with that.
      const QFont font = FittedLabelFont(ToQFont(c.Font()), text, width, height);
      if (TextFitsBox(font, text, width, height)) return;
      const QRect drawn = QFontMetrics(font).boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
      Problem(c, "text \"" + label->Caption() + "\" needs " + std::to_string(drawn.width()) + " x " +
                     std::to_string(drawn.height()) + " px, has " + std::to_string(width) + " x " +
                     std::to_string(height));
    } else if (const auto* button = dynamic_cast<const ui::CommandButton*>(&c)) {
      Wider(c, button->Caption(), width - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth));
    } else if (const auto* check = dynamic_cast<const ui::CheckBox*>(&c)) {
      // The caption starts after the indicator and its gap: at 13 and 6 pixels, a check box 100
      // wide leaves 81.
      const int box = style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
      Wider(c, check->Caption(), width - box);
    } else if (const auto* option = dynamic_cast<const ui::OptionButton*>(&c)) {
      const int box = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                      style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
      Wider(c, option->Caption(), width - box);
    } else if (const auto* frame = dynamic_cast<const ui::Frame*>(&c)) {
      Wider(c, frame->Caption(), width - 2 * kLayoutPadding);
    } else if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&c)) {
      // The drop-down arrow is taken to be as wide as a scroll bar.
      Wider(c, combo->Text(), width - style->pixelMetric(QStyle::PM_ScrollBarExtent) - kLayoutPadding);
    } else if (const auto* box = dynamic_cast<const ui::TextBox*>(&c); box && !box->MultiLine()) {
      Wider(c, box->Text(), width - kLayoutPadding);
    }
  }

  HostCore& core_;
  std::vector<std::string>& out_;
};

}  // namespace

// Needs the QApplication, whose style gives the measures. An empty result means nothing was found.
std::vector<std::string> LayoutProblems(QtHost& host, const ui::Form& form) {
  std::vector<std::string> problems;
  LayoutWalk(host, problems).Container(form, form.ScaleWidth(), form.ScaleHeight());
  return problems;
}

}  // namespace kvt::qt
