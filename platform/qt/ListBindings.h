#pragma once
// List boxes and combo boxes. A list is a view of the model's items: the
// user's click on an item goes to UserClickItem (Qt's own selection never
// runs), the model's marks and current item come back to the view.

#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class ComboBox;
class ListBox;
class ListControl;
}  // namespace kvt::ui

namespace kvt::qt {

std::unique_ptr<Binding> BindListBox(FormWindow& window, ui::ListBox& list);
std::unique_ptr<Binding> BindComboBox(FormWindow& window, ui::ComboBox& combo);

// A combo box that says when its list is about to drop down.
class DropDownCombo final : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> beforePopup;
  void showPopup() override;
};

// The items of a list as a list widget shows them (one row an item).
void ShowItems(QListWidget& view, const ui::ListControl& list);
// The current item and marks of a list on a list widget.
void ShowCurrent(QListWidget& view, const ui::ListControl& list, bool marks);
// The first item shown, as the model wants it.
void ShowTop(QListWidget& view, const ui::ListControl& list);

}  // namespace kvt::qt
