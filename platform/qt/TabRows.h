#pragma once
// A tab strip whose tabs wrap into as many rows as its width needs, as the
// desktop's multi-row tab strip does: every tab stays in sight with its
// whole caption, and the row of the chosen tab lies next to the pane.

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace kvt::qt {

class TabRows final : public QWidget {
 public:
  explicit TabRows(QWidget* parent);

  void SetTabs(const QStringList& captions);
  int Count() const { return static_cast<int>(captions_.size()); }
  QString TabText(int index) const { return captions_.value(index); }
  void SetCurrent(int index);  // 0-based; -1 for none
  int Current() const { return current_; }
  // The tab under a point of the widget, -1 for none; a tab's place.
  int TabAt(const QPoint& at) const;
  QRect TabRect(int index) const;
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int RowHeight() const { return TabHeight(); }
  // Called after each layout (the rows or their height may have changed).
  std::function<void()> laidOut;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();
  int TabHeight() const;
  int NaturalWidth(int index) const;

  QStringList captions_;
  int current_ = -1;
  std::vector<std::vector<int>> rows_;  // tab indexes, the first row on top
  std::vector<QRect> rects_;            // by tab index
};

}  // namespace kvt::qt
