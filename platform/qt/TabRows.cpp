/*
 * Lays captions out in rows and paints them with the desktop's style. SetTabs, SetCurrent and a
 * resize lead to LayOut, which fills rows_ and rects_; painting and hit tests only read those.
 * LayOut gives rects_ one rectangle per caption, in caption order, however the rows are moved.
 */
#include "platform/qt/TabRows.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>

namespace kvt::qt {

TabRows::TabRows(QWidget* parent) : QWidget(parent) {}

void TabRows::SetTabs(const QStringList& captions) {
  if (captions == captions_) return;
  captions_ = captions;
  // With no captions left this gives -1, the value for no chosen tab.
  if (current_ >= Count()) current_ = Count() - 1;
  LayOut();
}

void TabRows::SetCurrent(int index) {
  if (index == current_) return;
  // An index out of range clears the choice.
  current_ = index >= 0 && index < Count() ? index : -1;
  LayOut();
}

int TabRows::TabAt(const QPoint& at) const {
  for (int i = 0; i < static_cast<int>(rects_.size()); ++i)
    if (rects_[static_cast<std::size_t>(i)].contains(at)) return i;
  return -1;
}

QRect TabRows::TabRect(int index) const {
  return index >= 0 && index < static_cast<int>(rects_.size()) ? rects_[static_cast<std::size_t>(index)] : QRect();
}

int TabRows::TabHeight() const {
  // A strip drawn only as high as its tabs shares its height among them,
  // as long as a caption still fits in a row.
  const int natural = fontMetrics().height() + 8, least = fontMetrics().height() + 2;
  const int rows = std::max(1, static_cast<int>(rows_.size()));
  // With a font height of 16 a row is 18 to 24 high: two rows in a strip of 40 get 20 each, in one
  // of 200 they get 24.
  return std::clamp(height() / rows, least, natural);
}

int TabRows::NaturalWidth(int index) const {
  QString shown = captions_.value(index);
  shown.remove(u'&');  // a mnemonic's mark takes no room
  // The room the style leaves around a tab's caption, or it cuts the caption.
  return fontMetrics().horizontalAdvance(shown) + std::max(16, style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this));
}

void TabRows::LayOut() {
  rows_.clear();
  rects_.assign(static_cast<std::size_t>(Count()), QRect());
  const int room = std::max(1, width());
  std::vector<int> row;
  int used = 0;
  for (int i = 0; i < Count(); ++i) {
    const int w = NaturalWidth(i);
    // A row takes at least one tab, even one wider than the strip.
    if (!row.empty() && used + w > room) {
      rows_.push_back(row);
      row.clear();
      used = 0;
    }
    row.push_back(i);
    used += w;
  }
  if (!row.empty()) rows_.push_back(row);
  // The chosen tab's row moves down next to the pane, as on the desktop.
  for (std::size_t r = 0; r + 1 < rows_.size(); ++r) {
    if (std::find(rows_[r].begin(), rows_[r].end(), current_) == rows_[r].end()) continue;
    // With the choice in the first of three rows, the order becomes second, third, first. The rows
    // start from caption order at each layout, so moves do not add up.
    std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(r), rows_.begin() + static_cast<std::ptrdiff_t>(r) + 1,
                rows_.end());
    break;
  }
  // The height depends on the number of rows, so it is taken only after wrapping.
  const int h = TabHeight();
  const bool wrapped = rows_.size() > 1;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    int natural = 0;
    for (int i : rows_[r]) natural += NaturalWidth(i);
    // A wrapped strip fills each row from edge to edge.
    const double stretch = wrapped && natural > 0 ? static_cast<double>(room) / natural : 1.0;
    double x = 0;
    for (int i : rows_[r]) {
      // In a wrapped strip of 300, a row with tabs of 100 and 50 stretches by 2 to 200 and 100.
      // Both edges are cut to whole pixels from the running sum, so neighbours meet without gaps.
      const double w = NaturalWidth(i) * stretch;
      rects_[static_cast<std::size_t>(i)] =
          QRect(static_cast<int>(x), static_cast<int>(r) * h, static_cast<int>(x + w) - static_cast<int>(x), h);
      x += w;
    }
  }
  update();
  // Comes last, so that the callee finds the new rows and rectangles complete.
  if (laidOut) laidOut();
}

void TabRows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void TabRows::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int top = static_cast<int>(rows_.size()) * TabHeight();
  QStyleOptionTabWidgetFrame pane;
  pane.initFrom(this);
  // The pane starts one pixel above the tabs' lower edge and is painted first, so the tabs overlap
  // its top line.
  pane.rect = QRect(0, top - 1, width(), std::max(0, height() - top + 1));
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &pane, &painter, this);
  for (int i = 0; i < Count(); ++i) {
    QStyleOptionTab tab;
    tab.initFrom(this);
    tab.rect = rects_[static_cast<std::size_t>(i)];
    tab.text = captions_[i];
    tab.shape = QTabBar::RoundedNorth;
    tab.position = QStyleOptionTab::Middle;
    if (i == current_) tab.state |= QStyle::State_Selected;
    else tab.state &= ~QStyle::State_Selected;
    style()->drawControl(QStyle::CE_TabBarTab, &tab, &painter, this);
  }
}

}  // namespace kvt::qt
