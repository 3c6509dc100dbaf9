/*
 * Keeps list boxes and combo boxes in step with their Qt widgets, in both directions. Model
 * changes arrive in SyncKind and are copied to the view with its signals blocked, so that showing
 * a value is not taken for user input. What the user does goes the other way: clicks, scrolling,
 * choices and edits are handed to the model inside Run. Handlers of signals that a programmed
 * change can also raise compare with the model first and stop when nothing differs, which ends the
 * echo.
 */
#include "platform/qt/ListBindings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/qt/Cp1252.h"
#include "platform/qt/KeyMap.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListBox.h"

namespace kvt::qt {

// The hook runs before the list drops, so items that window code fills in at that moment are
// already there when it opens.
void DropDownCombo::showPopup() {
  if (beforePopup) beforePopup();
  QComboBox::showPopup();
}

void ShowItems(QListWidget& view, const ui::ListControl& list) {
  const QSignalBlocker block(view);
  view.clear();
  for (int i = 0; i < list.ListCount(); ++i) view.addItem(ToQt(list.List(i)));
  // Under a real display a list emptied and refilled while its window waits
  // kept showing the old rows until clicked: drawn again whole now.
  view.viewport()->update();
}

// With marks set, the caller paints the selection itself and only the current row moves here;
// otherwise the selected row is made to follow ListIndex.
void ShowCurrent(QListWidget& view, const ui::ListControl& list, bool marks) {
  const QSignalBlocker block(view);
  const QSignalBlocker blockSelection(view.selectionModel());
  if (list.ListIndex() >= 0 && list.ListIndex() < view.count()) {
    // NoUpdate moves the current row without touching the selection, which would spoil the marks
    // of a multiple-choice list.
    view.setCurrentRow(list.ListIndex(), QItemSelectionModel::NoUpdate);
    view.scrollToItem(view.item(list.ListIndex()));
  }
  if (!marks) {
    view.clearSelection();
    // With ListIndex -1 item() gives null, so the list is left with nothing selected.
    if (QListWidgetItem* item = view.item(list.ListIndex())) item->setSelected(true);
  }
}

void ShowTop(QListWidget& view, const ui::ListControl& list) {
  QScrollBar* bar = view.verticalScrollBar();
  if (bar->value() == list.TopIndex()) return;
  const QSignalBlocker block(bar);
  bar->setValue(list.TopIndex());
}

namespace {

class ListBoxBinding final : public Binding {
 public:
  ListBoxBinding(FormWindow& window, ui::ListBox& list) : Binding(window, list), list_(list) {
    view_ = new QListWidget(ParentWidget());
    // Scrolling by item makes the scroll bar's value a row number, which is what TopIndex is
    // compared with.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setUniformItemSizes(true);
    Adopt(view_, {view_->viewport()});
    QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
      if (Alive() && top != list_.TopIndex()) Run([&] { list_.SetTopIndex(top); });
    });
  }
  QString ShownText() const override {
    QStringList rows;
    for (int i = 0; i < view_->count(); ++i) rows << view_->item(i)->text();
    return rows.join(u'\n');
  }

 protected:
  QPalette::ColorRole BackRole() const override { return QPalette::Base; }
  QPalette::ColorRole ForeRole() const override { return QPalette::Text; }

  void SyncKind(ui::Prop what) override {
    switch (what) {
      case ui::Prop::Items:
        // Refilling throws away the view's selection along with its items, so the marks have to be
        // set again afterwards.
        ShowItems(*view_, list_);
        ShowMarks();
        break;
      case ui::Prop::ListIndex:
      case ui::Prop::Selection:
        ShowMarks();
        ShowTop(*view_, list_);
        break;
      case ui::Prop::Appearance:
        view_->setSelectionMode(list_.MultiSelect() == ui::kMultiNone ? QAbstractItemView::SingleSelection
                                                                      : QAbstractItemView::MultiSelection);
        // Columns: the items run down and on into the next column.
        view_->setFlow(QListView::TopToBottom);
        view_->setWrapping(list_.Columns() > 0);
        break;
      default: break;
    }
  }

  // Mouse events of a list widget arrive at its viewport, whose coordinates indexAt expects.
  // Presses, double clicks and releases there are claimed even when they hit no row (row -1), so
  // the model decides what becomes selected and SyncKind shows it.
  bool Mouse(QWidget& on, QMouseEvent& event) override {
    if (&on != view_->viewport()) return Binding::Mouse(on, event);
    const int button = ButtonOf(event.button());
    const int row = view_->indexAt(event.position().toPoint()).row();
    switch (event.type()) {
      case QEvent::MouseButtonPress:
        if (row >= 0 && button) Run([&] { list_.UserClickItem(row, ShiftOf(event.modifiers()), button); });
        return true;
      case QEvent::MouseButtonDblClick:
        if (row >= 0 && button == ui::kLeftButton) Run([&] { list_.UserDblClickItem(row); });
        return true;
      case QEvent::MouseButtonRelease: return true;
      default: return Binding::Mouse(on, event);
    }
  }

 private:
  void ShowMarks() {
    const bool multi = list_.MultiSelect() != ui::kMultiNone;
    ShowCurrent(*view_, list_, multi);
    if (!multi) return;
    const QSignalBlocker block(view_->selectionModel());
    // Bounded by both counts, since the view may hold more or fewer rows than the model until its
    // items are synced.
    for (int i = 0; i < view_->count() && i < list_.ListCount(); ++i) view_->item(i)->setSelected(list_.Selected(i));
  }

  ui::ListBox& list_;
  QListWidget* view_;
};

class ComboBoxBinding final : public Binding {
 public:
  ComboBoxBinding(FormWindow& window, ui::ComboBox& combo) : Binding(window, combo), combo_(combo) {
    view_ = new DropDownCombo(ParentWidget());
    view_->setMaxVisibleItems(8);
    // Return in the edit part must not add the typed text to the view's items, which mirror the
    // model's list.
    view_->setInsertPolicy(QComboBox::NoInsert);
    Adopt(view_);
    view_->beforePopup = [this] {
      Run([this] {
        if (Reachable() && combo_.OnDropDown) combo_.OnDropDown();
      });
    };
    // Qt emits activated only for a choice by the user, even of the item already current, and not
    // for setCurrentIndex.
    QObject::connect(view_, &QComboBox::activated, this, [this](int index) { Choose(index); });
    Editable();
  }
  QString ShownText() const override { return view_->currentText(); }
  QWidget* FocusWidget() const override { return view_; }

  bool Key(QKeyEvent& event) override {
    const auto key = TranslateKey(event);
    if (!key) return false;
    const int code = key->chord.keyCode;
    const bool caret = !key->ch && (code == ui::key::Left || code == ui::key::Right || code == ui::key::Home ||
                                    code == ui::key::End || code == ui::key::Delete);
    // In the edit part the caret keys edit text, as in any edit box.
    if (view_->isEditable() && (caret || ((key->chord.shift & ui::kCtrlMask) && !key->ch))) return false;
    return Binding::Key(event);
  }

 protected:
  QPalette::ColorRole BackRole() const override { return QPalette::Base; }
  QPalette::ColorRole ForeRole() const override { return QPalette::Text; }
  // A combo box's Click is the choice of an item.
  bool ClickFromSignal() const override { return true; }
  void DoubleClick(QWidget&, QMouseEvent&) override {}

  void SyncKind(ui::Prop what) override {
    switch (what) {
      case ui::Prop::Items: {
        const QSignalBlocker block(view_);
        view_->clear();
        for (int i = 0; i < combo_.ListCount(); ++i) view_->addItem(ToQt(combo_.List(i)));
        ShowCurrentItem();
        break;
      }
      case ui::Prop::ListIndex:
      case ui::Prop::Text:
        ShowCurrentItem();
        break;
      case ui::Prop::Selection: ShowSelection(); break;
      case ui::Prop::Appearance: Editable(); break;
      default: break;
    }
  }

 private:
  void Editable() {
    const bool editable = combo_.Style() != ui::kDropDownList;
    // Leaving early when nothing changes keeps the event filter and connections below from being
    // set up twice on the same line edit.
    if (view_->isEditable() == editable) return;
    const QSignalBlocker block(view_);
    view_->setEditable(editable);
    // Qt makes a new line edit when a combo box becomes editable and drops it when it stops being
    // so, hence the filter and connections are made anew here.
    if (QLineEdit* edit = view_->lineEdit()) {
      edit->installEventFilter(this);
      QObject::connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { TakeText(text); });
      QObject::connect(edit, &QLineEdit::cursorPositionChanged, this, [this] { TakeSelection(); });
    }
    ShowCurrentItem();
  }

  void ShowCurrentItem() {
    const QSignalBlocker block(view_);
    // Must come before the text: in an editable combo box setCurrentIndex overwrites the edit part
    // with the item's text. With ListIndex -1 and "abc" typed, it would leave the edit empty, and
    // the lines below put "abc" back.
    if (view_->currentIndex() != combo_.ListIndex()) view_->setCurrentIndex(combo_.ListIndex());
    if (QLineEdit* edit = view_->lineEdit()) {
      const QSignalBlocker blockEdit(edit);
      const QString text = ToQt(combo_.Text());
      // setText moves the caret to the end, so it is skipped for equal text, and ShowSelection
      // then restores the model's caret.
      if (edit->text() != text) edit->setText(text);
    }
    ShowSelection();
  }

  void ShowSelection() {
    QLineEdit* edit = view_->lineEdit();
    if (!edit) return;
    const QSignalBlocker block(edit);
    if (combo_.SelLength() > 0) edit->setSelection(combo_.SelStart(), combo_.SelLength());
    else edit->setCursorPosition(combo_.SelStart());
  }

  // The user picked an item of the drop-down: DropDown has run already,
  // when the list dropped.
  void Choose(int index) {
    Run([&] {
      // The handler is taken out while the item is chosen, so UserChooseItem cannot run it a
      // second time. The explicit null is needed because a moved-from function may still hold
      // something.
      auto dropDown = std::move(combo_.OnDropDown);
      combo_.OnDropDown = nullptr;
      // Puts the handler back even when window code throws. If that code set a new handler in the
      // meantime, the new one stays. Declared after dropDown, it is destroyed first, while the
      // saved handler still exists.
      struct Restore {
        ui::ComboBox& c;
        std::function<void()>& saved;
        ~Restore() {
          if (!c.OnDropDown) c.OnDropDown = std::move(saved);
        }
      } restore{combo_, dropDown};
      if (index >= 0 && index < combo_.ListCount()) combo_.UserChooseItem(index);
    });
    // Window code has run in between, so Alive is asked before the view is touched. Showing the
    // current item again brings the view back to the model if the choice was not taken as picked.
    if (Alive()) ShowCurrentItem();
  }

  void TakeText(const QString& text) {
    const std::string bytes = FromQt(text);
    if (!Alive() || bytes == combo_.Text()) return;
    // Read before SetText, because showing the new text would move the caret to the model's old
    // position.
    const int caret = view_->lineEdit()->cursorPosition();
    Run([&] {
      combo_.SetText(bytes);
      combo_.SetSelStart(caret);
    });
  }

  void TakeSelection() {
    QLineEdit* edit = view_->lineEdit();
    if (!Alive() || !edit) return;
    // Without a selection the caret itself is the start and the length is 0; with "ell" selected
    // in "Hello" they are 1 and 3.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    // The caret also moves when text is typed or set, so equal values end here without a call into
    // the model.
    if (start == combo_.SelStart() && length == combo_.SelLength()) return;
    Run([&] {
      combo_.SetSelStart(start);
      combo_.SetSelLength(length);
    });
  }

  ui::ComboBox& combo_;
  DropDownCombo* view_;
};

}  // namespace

std::unique_ptr<Binding> BindListBox(FormWindow& window, ui::ListBox& list) {
  return std::make_unique<ListBoxBinding>(window, list);
}

std::unique_ptr<Binding> BindComboBox(FormWindow& window, ui::ComboBox& combo) {
  return std::make_unique<ComboBoxBinding>(window, combo);
}

}  // namespace kvt::qt
