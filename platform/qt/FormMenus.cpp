/*
 * Keeps the menu bar and popup menus of one form in step with the model's menus. Rebuild makes the
 * top-level actions; a submenu is filled by Fill each time it is about to show, and a picked item
 * runs its model menu under the core's Guard. actions_ maps a model menu to its latest action, so
 * Changed can update what is on show.
 */
#include "platform/qt/FormMenus.h"

#include "platform/qt/Cp1252.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/KeyMap.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

namespace kvt::qt {

FormMenus::FormMenus(HostCore& core, ui::Form& form, QMenuBar& bar)
    : core_(core), form_(form), bar_(bar) {}

void FormMenus::Apply(QAction& action, ui::Menu& item) {
  QString text = ToQt(item.Caption());
  if (!item.Shortcut().Empty()) text += u'\t' + ShortcutText(item.Shortcut());
  action.setText(text);
  action.setSeparator(item.IsSeparator());
  // Checkable only while checked, so an unchecked item shows no empty box. Qt flips a checkable
  // action when it is picked, which is why MakeAction applies the model's state again after the
  // click.
  action.setCheckable(item.Checked());
  action.setChecked(item.Checked());
  action.setVisible(item.Visible());
  action.setEnabled(item.Enabled());
}

QAction* FormMenus::MakeAction(QWidget& owner, ui::Menu& item, bool popup) {
  QAction* action = nullptr;
  ui::Menu* m = &item;
  // Whether an item opens a submenu is settled here, from the items it has at this moment.
  if (!item.Items().empty()) {
    auto* sub = new QMenu(&owner);
    action = sub->menuAction();
    QMenu* subMenu = sub;
    QObject::connect(sub, &QMenu::aboutToShow, sub, [this, m, subMenu, popup] {
      core_.Guard([&] {
        if (popup) m->RaiseClick();
        else m->UserChoose();
      });
      Fill(*subMenu, *m, popup);
    });
  } else {
    action = new QAction(&owner);
    QObject::connect(action, &QAction::triggered, action, [this, m, popup] {
      core_.Guard([&] {
        if (popup) m->RaiseClick();
        else m->UserChoose();
      });
      // The click may have rebuilt the menus or unloaded the form, so the action is looked up
      // again instead of being captured.
      if (auto found = actions_.find(m); found != actions_.end() && found->second && form_.Loaded())
        Apply(*found->second, *m);
    });
  }
  Apply(*action, item);
  actions_[&item] = action;
  return action;
}

void FormMenus::Fill(QMenu& into, ui::Menu& menu, bool popup) {
  if (!form_.Loaded()) return;
  // clear does not delete submenus, which own their actions themselves. deleteLater lets a submenu
  // finish an event it may still be handling.
  for (QMenu* child : into.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) child->deleteLater();
  into.clear();
  for (ui::Menu* item : menu.Items()) into.addAction(MakeAction(into, *item, popup));
}

void FormMenus::Rebuild() {
  bar_.clear();
  for (QMenu* child : bar_.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) child->deleteLater();
  actions_.clear();
  shown_ = false;
  for (ui::Control* c : form_.Children()) {
    auto* top = dynamic_cast<ui::Menu*>(c);
    if (!top) continue;
    bar_.addAction(MakeAction(bar_, *top, false));
    shown_ = shown_ || top->Visible();
  }
  bar_.setVisible(shown_);
}

void FormMenus::Changed(ui::Menu& menu, ui::Prop what) {
  (void)what;
  // An item whose menu has not dropped down yet has no action; Fill will make it from the model.
  const auto found = actions_.find(&menu);
  if (found != actions_.end() && found->second) Apply(*found->second, menu);
  if (menu.IsTopLevel()) {
    bool shown = false;
    for (ui::Control* c : form_.Children())
      if (auto* top = dynamic_cast<ui::Menu*>(c); top && top->Visible()) shown = true;
    shown_ = shown;
    bar_.setVisible(shown_);
  }
}

bool FormMenus::DropDown(char accessKey) {
  for (ui::Control* c : form_.Children()) {
    auto* top = dynamic_cast<ui::Menu*>(c);
    if (!top || !top->Visible() || !top->Enabled() || top->Items().empty()) continue;
    if (ui::AccessKeyOf(top->Caption()) != accessKey) continue;
    const auto found = actions_.find(top);
    // False lets HandleKey pass the key on to the active control.
    if (found == actions_.end() || !found->second) return false;
    bar_.setActiveAction(found->second);
    return true;
  }
  return false;
}

QAction* FormMenus::ActionOf(const ui::Menu& menu) const {
  const auto found = actions_.find(&menu);
  return found == actions_.end() ? nullptr : found->second.data();
}

void FormMenus::FillPopup(QMenu& popup, ui::Menu& menu) { Fill(popup, menu, true); }

}  // namespace kvt::qt
