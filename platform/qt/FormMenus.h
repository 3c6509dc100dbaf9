#pragma once
// The menus of a form: its top-level Menu children on the window's menu
// bar, each item a QAction. A menu's items are filled when it drops down,
// after its Click has run (window code often sets them up there), so what
// drops down is always the model's. Shortcuts are shown, not registered:
// keys go through window code, which runs them.

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>

namespace kvt::ui {
class Form;
class Menu;
enum class Prop;
}  // namespace kvt::ui

namespace kvt::qt {

class HostCore;

class FormMenus {
 public:
  FormMenus(HostCore& core, ui::Form& form, QMenuBar& bar);

  // The menu bar again, from the form's top-level menus.
  void Rebuild();
  // A menu's caption, check mark, shortcut, visibility or enabling changed.
  void Changed(ui::Menu& menu, ui::Prop what);
  bool Shown() const { return shown_; }
  // Alt + the access key of a top-level menu with items drops it down.
  bool DropDown(char accessKey);

  // A popup menu of the menu's items (PopupMenu): picking an item runs its
  // Click (the menu itself may be hidden, as popup menus often are).
  void FillPopup(QMenu& popup, ui::Menu& menu);
  // The action showing a menu (items once their menu dropped down).
  QAction* ActionOf(const ui::Menu& menu) const;
  QMenuBar& Bar() const { return bar_; }

 private:
  void Fill(QMenu& into, ui::Menu& menu, bool popup);
  QAction* MakeAction(QWidget& owner, ui::Menu& item, bool popup);
  void Apply(QAction& action, ui::Menu& item);

  HostCore& core_;
  ui::Form& form_;
  QMenuBar& bar_;
  std::map<const ui::Menu*, QPointer<QAction>> actions_;
  bool shown_ = false;
};

}  // namespace kvt::qt
