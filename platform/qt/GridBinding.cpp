/*
 * Shows a grid of the form in a Qt table view and carries scrolling and clicks back to it. A
 * change arrives in SyncKind, which resets or refreshes the table model, sizes the sections and
 * sets the selection and scroll position; the model keeps no cells and reads the grid when the
 * view asks. The other way, scroll values and mouse points become grid rows and columns and are
 * passed on inside Run. Both ways rely on the HeadRows and HeadCols offset between view and grid
 * numbering. LetGo cuts the model off from the grid.
 */
#include "platform/qt/GridBinding.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

#include "platform/qt/Cp1252.h"
#include "platform/qt/KeyMap.h"
#include "platform/ui/Grid.h"

namespace kvt::qt {
namespace {

Qt::Alignment AlignmentOf(int a) {
  switch (a) {
    case ui::kGridRight: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::kGridCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// A cell narrower than its picture shows the picture alone, from its
// top-left corner and cut at its edges, as the classic grid drew it: a run
// of narrow cells carrying one picture then reads as one bar.
class NarrowPictureDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // With a 16 pixel picture, a 5 pixel wide cell shows its leftmost 5 columns and no text, while a
  // 16 pixel cell still gets the standard painting. The painter goes on to other cells, so the
  // clip must be undone.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QVariant decoration = index.data(Qt::DecorationRole);
    const QPixmap picture = decoration.value<QPixmap>();
    if (picture.isNull() || option.rect.width() >= picture.width()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->save();
    painter->setClipRect(option.rect);
    painter->drawPixmap(option.rect.topLeft(), picture);
    painter->restore();
  }
};

}  // namespace

// At most one row becomes the view's header: two fixed rows give 1, and the second is then view
// row 0. After Forget this is 0.
int GridTableModel::HeadRows() const { return grid_ ? std::min(grid_->FixedRows(), 1) : 0; }
int GridTableModel::HeadCols() const { return grid_ ? std::min(grid_->FixedCols(), 1) : 0; }

int GridTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_ ? 0 : grid_->Rows() - HeadRows();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_ ? 0 : grid_->Cols() - HeadCols();
}

// Takes grid numbering, headings included, so data and headerData add their offsets before
// calling. A position outside the grid, or a role not listed, gives an empty value.
QVariant GridTableModel::CellData(int row, int col, int role) const {
  if (!grid_) return {};
  const ui::Grid& grid = *grid_;
  if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return {};
  // Counts all fixed rows and columns, not just the one in the header, so a second fixed row among
  // the cells still gets heading alignment and colour.
  const bool fixed = row < grid.FixedRows() || col < grid.FixedCols();
  switch (role) {
    case Qt::DisplayRole: return ToQt(grid.Cell(row, col));
    case Qt::DecorationRole: {
      const ui::Picture& p = grid.PictureAt(row, col);
      if (p.Empty()) return {};
      return QPixmap(QString::fromStdString(p.file.string()));
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(AlignmentOf(fixed ? grid.FixedAlignment(col) : grid.ColAlignment(col)));
    case Qt::BackgroundRole:
      if (fixed) return QApplication::palette().button();
      return {};
    default: return {};
  }
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return CellData(index.row() + HeadRows(), index.column() + HeadCols(), role);
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::BackgroundRole) return {};
  if (orientation == Qt::Horizontal) return HeadRows() ? CellData(0, section + HeadCols(), role) : QVariant();
  return HeadCols() ? CellData(section + HeadRows(), 0, role) : QVariant();
}

void GridTableModel::Reset() {
  beginResetModel();
  endResetModel();
}

void GridTableModel::Forget() {
  if (!grid_) return;
  // The grid may be gone already: nothing is read from here on, the reset included.
  grid_ = nullptr;
  beginResetModel();
  endResetModel();
}

// dataChanged covers only the cells, so the headers are told separately. An empty table has no
// valid corner index, and an empty header no section 0, hence the tests.
void GridTableModel::CellsChanged() {
  if (rowCount() > 0 && columnCount() > 0)
    dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  if (columnCount() > 0) headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rowCount() > 0) headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

namespace {

class GridBinding final : public Binding {
 public:
  GridBinding(FormWindow& window, ui::Grid& grid) : Binding(window, grid), grid_(grid), cells_(grid) {
    view_ = new QTableView(ParentWidget());
    view_->setModel(&cells_);
    view_->setItemDelegate(new NarrowPictureDelegate(view_));
    // Scrolling per item makes a scroll bar's value a row or column number, which the handlers
    // below and ShowCurrent count on.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setCornerButtonEnabled(false);
    view_->setWordWrap(false);
    for (QHeaderView* h : {view_->horizontalHeader(), view_->verticalHeader()}) {
      h->setSectionResizeMode(QHeaderView::Fixed);
      h->setHighlightSections(false);
      h->setSectionsClickable(false);
      h->setMinimumSectionSize(1);
    }
    view_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A scroll area gets its mouse events on its viewport, so the three viewports are named here;
    // Mouse tells cells from headings by which one was hit.
    Adopt(view_, {view_->viewport(), view_->horizontalHeader()->viewport(),
                  view_->verticalHeader()->viewport()});
    // With one header row, value 3 is grid row 4. With two fixed rows, value 0 gives 1, which the
    // clamp lifts to 2, the first row that scrolls. A row the grid already has on top is not set
    // again.
    QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
      const int top = std::clamp(v + cells_.HeadRows(), grid_.FixedRows(), grid_.Rows() - 1);
      if (Alive() && top != grid_.TopRow()) Run([&] { grid_.SetTopRow(top); });
    });
    QObject::connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
      const int left = std::clamp(v + cells_.HeadCols(), grid_.FixedCols(), grid_.Cols() - 1);
      if (Alive() && left != grid_.LeftCol()) Run([&] { grid_.SetLeftCol(left); });
    });
  }
  void LetGo() override { cells_.Forget(); }

  // Reads the grid, not the view, so fixed rows and cells scrolled out of sight are included.
  QString ShownText() const override {
    QStringList rows;
    for (int r = 0; r < grid_.Rows(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid_.Cols(); ++c) cells << ToQt(grid_.Cell(r, c));
      rows << cells.join(u'\t');
    }
    return rows.join(u'\n');
  }

 protected:
  QPalette::ColorRole BackRole() const override { return QPalette::Base; }
  QPalette::ColorRole ForeRole() const override { return QPalette::Text; }

  void SyncKind(ui::Prop what) override {
    switch (what) {
      case ui::Prop::Items:
        // The reset comes first: it clears the view's selection and rebuilds the header sections,
        // so sizes and current cell must be set after it.
        cells_.Reset();
        ShowSizes();
        ShowCurrent();
        break;
      case ui::Prop::Text:
      case ui::Prop::Picture: cells_.CellsChanged(); break;
      case ui::Prop::Appearance:
        ShowSizes();
        view_->setShowGrid(grid_.GridLines());
        // Value 1 allows the horizontal bar, 2 the vertical, 3 both.
        view_->setHorizontalScrollBarPolicy(grid_.ScrollBars() & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(grid_.ScrollBars() & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        cells_.CellsChanged();
        break;
      case ui::Prop::ListIndex:
      case ui::Prop::Selection: ShowCurrent(); break;
      default: break;
    }
  }

  // Row and column stay -1 when the point is on no cell or heading; a press there runs nothing but
  // still returns true. With a header row, view row 2 is grid row 3, and a hit on the column
  // header is grid row 0.
  bool Mouse(QWidget& on, QMouseEvent& event) override {
    int row = -1, col = -1;
    const QPoint at = event.position().toPoint();
    if (&on == view_->viewport()) {
      const QModelIndex index = view_->indexAt(at);
      if (index.isValid()) row = index.row() + cells_.HeadRows(), col = index.column() + cells_.HeadCols();
    } else if (&on == view_->horizontalHeader()->viewport()) {
      const int section = view_->horizontalHeader()->logicalIndexAt(at);
      if (section >= 0) row = 0, col = section + cells_.HeadCols();
    } else if (&on == view_->verticalHeader()->viewport()) {
      const int section = view_->verticalHeader()->logicalIndexAt(at);
      if (section >= 0) row = section + cells_.HeadRows(), col = 0;
    } else {
      return Binding::Mouse(on, event);
    }
    const int button = ButtonOf(event.button());
    switch (event.type()) {
      case QEvent::MouseButtonPress:
        if (row >= 0 && button) Run([&] { grid_.UserClickCell(row, col, button, ShiftOf(event.modifiers())); });
        return true;
      case QEvent::MouseButtonDblClick:
        // The first click has run: only the double click is left.
        Run([&] {
          if (row >= 0 && Reachable()) grid_.RaiseDblClick();
        });
        return true;
      case QEvent::MouseButtonRelease: return true;
      default: return Binding::Mouse(on, event);
    }
  }

 private:
  void ShowSizes() {
    QHeaderView* top = view_->horizontalHeader();
    QHeaderView* side = view_->verticalHeader();
    const int hr = cells_.HeadRows(), hc = cells_.HeadCols();
    top->setVisible(hr > 0);
    side->setVisible(hc > 0);
    // Each edge where its twips fall, not each width rounded: a run of
    // narrow cells keeps its length and the far columns stay under their
    // headings.
    int x = hc > 0 ? std::max(0, grid_.ColWidth(0)) : 0;
    for (int c = hc; c < grid_.Cols(); ++c) {
      const int next = x + std::max(0, grid_.ColWidth(c));
      // At 15 twips a pixel, rounded to nearest, three widths of 100 twips put the edges at 7, 13
      // and 20, so the sections are 7, 6 and 7 pixels; rounding each width would give 21 in all. x
      // starts past the heading column, which is no section here.
      top->resizeSection(c - hc, PxX(next) - PxX(x));
      x = next;
    }
    int y = hr > 0 ? std::max(0, grid_.RowHeight(0)) : 0;
    for (int r = hr; r < grid_.Rows(); ++r) {
      const int next = y + std::max(0, grid_.RowHeight(r));
      side->resizeSection(r - hr, std::max(1, PxY(next) - PxY(y)));
      y = next;
    }
    if (hr > 0) top->setFixedHeight(std::max(1, PxY(grid_.RowHeight(0))));
    if (hc > 0) side->setFixedWidth(std::max(1, PxX(grid_.ColWidth(0))));
  }

  void ShowCurrent() {
    const int hr = cells_.HeadRows(), hc = cells_.HeadCols();
    // A signalled change of the current cell can make the view scroll to it, away from the grid's
    // top row.
    const QSignalBlocker block(view_->selectionModel());
    QItemSelection range;
    if (grid_.HighLight()) {
      // The selection may run in either direction. With one header row, rows 3 to 0 become view
      // rows 0 to 2; a selection wholly in the header gives r2 = -1 and nothing is selected.
      const int r1 = std::max(std::min(grid_.SelStartRow(), grid_.SelEndRow()), hr) - hr;
      const int r2 = std::max(grid_.SelStartRow(), grid_.SelEndRow()) - hr;
      const int c1 = std::max(std::min(grid_.SelStartCol(), grid_.SelEndCol()), hc) - hc;
      const int c2 = std::max(grid_.SelStartCol(), grid_.SelEndCol()) - hc;
      if (r2 >= r1 && c2 >= c1 && r2 >= 0 && c2 >= 0) range.select(cells_.index(r1, c1), cells_.index(r2, c2));
    }
    view_->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
    // A current cell in the header row or column maps to -1, an invalid index, and the view's
    // current cell is then left as it is.
    const QModelIndex current = cells_.index(grid_.Row() - hr, grid_.Col() - hc);
    if (current.isValid()) view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    // Blocked so that a position taken from the grid is not sent back to it by the scroll
    // handlers.
    const QSignalBlocker blockV(view_->verticalScrollBar());
    const QSignalBlocker blockH(view_->horizontalScrollBar());
    view_->verticalScrollBar()->setValue(grid_.TopRow() - hr);
    view_->horizontalScrollBar()->setValue(grid_.LeftCol() - hc);
  }

  ui::Grid& grid_;
  GridTableModel cells_;
  QTableView* view_;
};

}  // namespace

std::unique_ptr<Binding> BindGrid(FormWindow& window, ui::Grid& grid) {
  return std::make_unique<GridBinding>(window, grid);
}

}  // namespace kvt::qt
