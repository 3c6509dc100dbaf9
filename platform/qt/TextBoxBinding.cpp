/*
 * Keeps a text box of the model and a Qt editor in step, in both directions. Key sorts keys into
 * those for the base class, those window code sees first and those Qt edits alone. Qt's own edits
 * return through TakeText and TakeSelection inside Run, while model changes reach the widget
 * through SyncKind and the Show methods. syncing_, blocked signals and comparisons before a write
 * keep one side's change from echoing back. Window code may end the binding's life, so Alive() is
 * asked after Run wherever box_ is still needed.
 */
#include "platform/qt/TextBoxBinding.h"

#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include <cctype>

#include "platform/qt/Cp1252.h"
#include "platform/qt/HostCore.h"
#include "platform/qt/KeyMap.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextBox.h"

namespace kvt::qt {
namespace {

// After Build one of line_ and plain_ is set, as MultiLine() says, and the other is null.
class TextBoxBinding final : public Binding {
 public:
  TextBoxBinding(FormWindow& window, ui::TextBox& box) : Binding(window, box), box_(box) { Build(); }

  QString ShownText() const override {
    if (line_) return line_->text();
    return plain_ ? plain_->toPlainText() : QString();
  }
  bool Key(QKeyEvent& event) override {
    const auto key = TranslateKey(event);
    if (!key) return false;
    const ui::KeyChord chord = key->chord;
    if (ModelEditsKey(chord, key->ch) || IsMenuShortcut(box_.form(), chord) || (chord.shift & ui::kAltMask))
      return Binding::Key(event);
    const int code = chord.keyCode;
    const bool vertical = chord.shift == 0 && (code == ui::key::Up || code == ui::key::Down ||
                                               code == ui::key::PageUp || code == ui::key::PageDown);
    const bool ctrlKey = (chord.shift & ui::kCtrlMask) && std::isalnum(code);
    const bool quiet = chord.shift == 0 && (code == ui::key::Insert || code == ui::key::Shift ||
                                            code == ui::key::Control || code == ui::key::Menu);
    if (!vertical && !ctrlKey && !quiet) return false;  // Qt edits (Shift+arrows, Shift+Del ...)
    // Window code sees the key (KeyDown, KeyUp); Qt edits with it.
    Run([&] { box_.form().UserKeyTo(&box_, chord); });
    if (!Alive()) return true;
    // False lets Qt act on the key as well: Ctrl with a letter or digit keeps its editing effect,
    // and Down still moves in a multi-line box. Down in a single-line box, or Insert, ends here.
    return !(ctrlKey || (vertical && box_.MultiLine()));
  }

 protected:
  QPalette::ColorRole BackRole() const override { return QPalette::Base; }
  QPalette::ColorRole ForeRole() const override { return QPalette::Text; }

  void SyncKind(ui::Prop what) override {
    switch (what) {
      case ui::Prop::Text: ShowText(); break;
      case ui::Prop::Selection: ShowSelection(); break;
      case ui::Prop::Appearance: ShowAppearance(); break;
      default: break;
    }
  }

 private:
  void Build() {
    line_ = nullptr;
    plain_ = nullptr;
    if (box_.MultiLine()) {
      plain_ = new QPlainTextEdit(ParentWidget());
      plain_->setTabChangesFocus(true);
      QObject::connect(plain_, &QPlainTextEdit::textChanged, this, [this] { TakeText(); });
      QObject::connect(plain_, &QPlainTextEdit::cursorPositionChanged, this, [this] { TakeSelection(); });
      QObject::connect(plain_, &QPlainTextEdit::selectionChanged, this, [this] { TakeSelection(); });
      Adopt(plain_, {plain_->viewport()});
    } else {
      line_ = new QLineEdit(ParentWidget());
      // textEdited stays silent on setText, unlike textChanged above, which also fires when the
      // program sets the text.
      QObject::connect(line_, &QLineEdit::textEdited, this, [this] { TakeText(); });
      QObject::connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { TakeSelection(); });
      QObject::connect(line_, &QLineEdit::selectionChanged, this, [this] { TakeSelection(); });
      Adopt(line_);
    }
  }

  // The widget's selection as the model counts it (bytes, CR LF as two).
  std::pair<int, int> WidgetSelection() const {
    // A line edit's positions are used as byte offsets unchanged.
    if (line_) {
      if (line_->hasSelectedText()) return {line_->selectionStart(), line_->selectionLength()};
      return {line_->cursorPosition(), 0};
    }
    const QTextCursor c = plain_->textCursor();
    const std::string& text = box_.Text();
    // Qt counts a line end as one: in ab CR LF cd, the place before c is 3 to Qt and 4 to the
    // model.
    const int start = BytePosition(text, c.selectionStart());
    return {start, BytePosition(text, c.selectionEnd()) - start};
  }

  void ShowText() {
    syncing_ = true;
    if (line_) {
      const QString text = ToQt(box_.Text());
      // Writing the same text again would lose Qt's undo history and move the caret.
      if (line_->text() != text) {
        const QSignalBlocker block(line_);
        line_->setText(text);
      }
    } else {
      const QString text = ToQtLines(box_.Text());
      if (plain_->toPlainText() != text) {
        const QSignalBlocker block(plain_);
        plain_->setPlainText(text);
      }
    }
    syncing_ = false;
    // Replacing the text leaves the caret where Qt puts it, so the model's selection has to follow
    // the text.
    ShowSelection();
  }

  void ShowSelection() {
    if (WidgetSelection() == std::pair{box_.SelStart(), box_.SelLength()}) return;
    syncing_ = true;
    if (line_) {
      const QSignalBlocker block(line_);
      if (box_.SelLength() > 0) line_->setSelection(box_.SelStart(), box_.SelLength());
      else line_->setCursorPosition(box_.SelStart());
    } else {
      const QSignalBlocker block(plain_);
      const std::string& text = box_.Text();
      QTextCursor c = plain_->textCursor();
      // The first call sets the anchor at the start, and the second moves only the caret to the
      // end, which makes the selection.
      c.setPosition(DisplayPosition(text, box_.SelStart()));
      c.setPosition(DisplayPosition(text, box_.SelStart() + box_.SelLength()), QTextCursor::KeepAnchor);
      plain_->setTextCursor(c);
    }
    syncing_ = false;
  }

  void ShowAppearance() {
    // The two modes need different widget classes, so a change of MultiLine() replaces the widget.
    // plain_ then agrees with the model, so the full sync does not enter this branch again.
    if (box_.MultiLine() != (plain_ != nullptr)) {
      // Taken before Build puts the new widget in place; the pointer turns null should the old one
      // be deleted on the way.
      const QPointer<QWidget> old = widget();
      Build();
      if (old) core().Bury(old.data());
      return SyncAll();
    }
    const Qt::Alignment align = box_.Alignment() == ui::kAlignRight    ? Qt::AlignRight
                                : box_.Alignment() == ui::kAlignCenter ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
    if (line_) {
      line_->setReadOnly(box_.Locked());
      line_->setEchoMode(box_.PasswordChar() ? QLineEdit::Password : QLineEdit::Normal);
      line_->setAlignment(align | Qt::AlignVCenter);
      line_->setFrame(box_.BorderStyle() != 0);
      return;
    }
    plain_->setReadOnly(box_.Locked());
    plain_->setFrameStyle(box_.BorderStyle() != 0 ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    const int bars = box_.ScrollBars();
    plain_->setVerticalScrollBarPolicy(bars & ui::kScrollVertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    plain_->setHorizontalScrollBarPolicy(bars & ui::kScrollHorizontal ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
    // Without a horizontal scroll bar the lines wrap at the box's width.
    plain_->setLineWrapMode(bars & ui::kScrollHorizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    QTextOption option = plain_->document()->defaultTextOption();
    option.setAlignment(align);
    plain_->document()->setDefaultTextOption(option);
  }

  // Qt edited the text itself (paste, cut, undo, drop).
  void TakeText() {
    if (syncing_ || !Alive()) return;
    std::string text = line_ ? FromQt(line_->text()) : FromQtLines(plain_->toPlainText());
    // A multi-line caret is counted in the new text, since box_ still holds the old one.
    const int caret = line_ ? line_->cursorPosition()
                            : BytePosition(text, plain_->textCursor().position());
    // With a limit of 10, growth from 8 to 14 is cut to 10. If the box already held 12, growth
    // stops at 12, and an edit that shortens the text is left alone. A limit of 0 means none.
    if (box_.MaxLength() > 0 && static_cast<int>(text.size()) > box_.MaxLength() &&
        text.size() > box_.Text().size())
      text.resize(static_cast<std::size_t>(std::max<int>(box_.MaxLength(), static_cast<int>(box_.Text().size()))));
    if (text == box_.Text()) return;
    Run([&] {
      box_.SetText(text);
      box_.SetSelStart(std::min(caret, static_cast<int>(box_.Text().size())));
    });
    // Window code may have changed the text again, and a cut text differs from what Qt shows.
    if (Alive()) ShowText();
  }

  void TakeSelection() {
    if (syncing_ || !Alive()) return;
    const auto [start, length] = WidgetSelection();
    if (start == box_.SelStart() && length == box_.SelLength()) return;
    Run([this, start = start, length = length] {
      box_.SetSelStart(start);
      box_.SetSelLength(length);
    });
  }

  ui::TextBox& box_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  bool syncing_ = false;
};

}  // namespace

bool ModelEditsKey(const ui::KeyChord& chord, char ch) {
  if (ch) return true;
  const int code = chord.keyCode;
  // Shift makes no difference for these four, so Shift+Tab belongs here; with Ctrl they do not.
  if (code == ui::key::Back || code == ui::key::Tab || code == ui::key::Return || code == ui::key::Escape)
    return !(chord.shift & ui::kCtrlMask);
  const bool plain = (chord.shift & (ui::kShiftMask | ui::kCtrlMask | ui::kAltMask)) == 0;
  // Plain function keys go the same way as the caret keys. Up, Down and the page keys are absent,
  // as Key treats them apart.
  return plain && (code == ui::key::Delete || code == ui::key::Home || code == ui::key::End ||
                   code == ui::key::Left || code == ui::key::Right || (code >= ui::key::F1 && code <= ui::key::F12));
}

bool IsMenuShortcut(const ui::Form& form, const ui::KeyChord& chord) {
  // Without this an empty chord would match a menu item whose own shortcut is empty.
  if (chord.Empty()) return false;
  for (ui::Control* c : form.Controls())
    if (auto* m = dynamic_cast<ui::Menu*>(c); m && m->Shortcut() == chord) return true;
  return false;
}

std::unique_ptr<Binding> BindTextBox(FormWindow& window, ui::TextBox& box) {
  return std::make_unique<TextBoxBinding>(window, box);
}

}  // namespace kvt::qt
