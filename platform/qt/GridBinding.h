#pragma once
// The grid as a table view over the grid model. The first fixed row and
// column are the view's headers (so they stay in place as the cells
// scroll); further fixed rows and columns are cells in the heading colour.
// Clicks on cells and headings go to UserClickCell.

#include <QAbstractTableModel>

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class Grid;
}

namespace kvt::qt {

// The grid's cells for a QTableView; view row r is grid row r + HeadRows().
// Once Forget is called the model is empty and never reads the grid again:
// a hidden view waiting for deletion may still ask for its shape.
class GridTableModel final : public QAbstractTableModel {
 public:
  explicit GridTableModel(const ui::Grid& grid) : grid_(&grid) {}
  int HeadRows() const;
  int HeadCols() const;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The grid changed shape, or any cell.
  void Reset();
  void CellsChanged();
  void Forget();

 private:
  QVariant CellData(int row, int col, int role) const;
  const ui::Grid* grid_;
};

std::unique_ptr<Binding> BindGrid(FormWindow& window, ui::Grid& grid);

}  // namespace kvt::qt
