/*
 * Keeps the state and behaviour shared by all controls. Setters write the common block c_ and then
 * call Notify, which tells the observers first and the form last. User actions first ask
 * AcceptsUser for a turn, which stays in scope until the action ends, then move the focus and
 * raise mouse events or pass keys to the form. Attach has to come before anything that needs the
 * form or the host. The design methods copy c_ as a whole, so a field added to that block is
 * saved, restored and cloned with the rest.
 */
#include "platform/ui/Control.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "platform/print/FontMetrics.h"
#include "platform/ui/Container.h"
#include "platform/ui/Form.h"
#include "platform/ui/Host.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {

Control::Control() = default;
Control::~Control() = default;

std::string Control::Path() const {
  std::string path;
  // The form itself gets no prefix, or its name would appear twice.
  if (form_ && form_ != this) path = form_->Name() + ".";
  path += name_;
  if (index_ >= 0) path += "(" + std::to_string(index_) + ")";
  return path;
}

Form& Control::form() const {
  if (!form_) throw std::logic_error("control " + name_ + " is on no form");
  return *form_;
}

// The host is reached through the form, so this throws logic_error on a control that was never
// attached, and so does TextWidth.
Host& Control::host() const { return form().host_; }

void Control::Attach(Form& f, Container* parent, std::string name, int index) {
  form_ = &f;
  parent_ = parent;
  name_ = std::move(name);
  index_ = index;
  // Going to the end of the list puts the new control in front of its siblings. The font is a copy
  // taken at this moment, not a link to the container's font.
  if (parent_) {
    parent_->children_.push_back(this);
    c_.font = parent_->c_.font;
  }
}

void Control::Move(int left, int top, int width, int height) {
  if (width < 0 || height < 0) throw UiError(ErrInvalidValue, Path() + " size");
  // Setting the same bounds again sends no notification, so an observer that writes back the
  // bounds it was told about does not start a loop.
  if (left == c_.left && top == c_.top && width == c_.width && height == c_.height) return;
  c_.left = left;
  c_.top = top;
  c_.width = width;
  c_.height = height;
  Notify(Prop::Bounds);
}

int Control::FormLeft() const {
  int x = 0;
  // The walk stops before the form, whose own position is not part of the sum: a label at 120 in a
  // frame at 300 gives 420.
  for (const Control* c = this; c && c != form_; c = c->parent_) x += c->c_.left;
  return x;
}

int Control::FormTop() const {
  int y = 0;
  for (const Control* c = this; c && c != form_; c = c->parent_) y += c->c_.top;
  return y;
}

void Control::SetVisible(bool v) {
  if (v == c_.visible) return;
  c_.visible = v;
  Notify(Prop::Visible);
  // The flag is already cleared when the form hears of this, so IsShown is false by then for this
  // control and for whatever it contains.
  if (!v && form_) form_->FocusGone(*this);
}

void Control::SetEnabled(bool v) {
  if (v == c_.enabled) return;
  c_.enabled = v;
  Notify(Prop::Enabled);
  if (!v && form_) form_->FocusGone(*this);
}

bool Control::IsShown() const {
  if (!form_ || !form_->Loaded()) return false;
  // Unlike FormLeft, this walk does not stop at the form, so the form's own flag counts as well.
  for (const Control* c = this; c; c = c->parent_)
    if (!c->c_.visible) return false;
  return true;
}

bool Control::IsEnabledInForm() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->c_.enabled) return false;
  return true;
}

void Control::SetBackColor(Color c) {
  if (c == c_.backColor) return;
  c_.backColor = c;
  Notify(Prop::Colors);
}

void Control::SetForeColor(Color c) {
  if (c == c_.foreColor) return;
  c_.foreColor = c;
  Notify(Prop::Colors);
}

double Control::TextWidth(const std::string& text) const { return host().Metrics()->TextWidth(Font(), text); }

void Control::SetFont(const FontSpec& f) {
  if (f == c_.font) return;
  c_.font = f;
  Notify(Prop::Font);
}

void Control::SetFontName(const std::string& name) {
  // The font setters change one field in a copy and pass it to SetFont, so a kind's override and
  // the test for no change apply to them too.
  FontSpec f = c_.font;
  f.name = name;
  SetFont(f);
}

void Control::SetFontSize(double points) {
  if (points <= 0) throw UiError(ErrInvalidValue, Path() + " FontSize");
  FontSpec f = c_.font;
  f.size = points;
  SetFont(f);
}

void Control::SetFontBold(bool on) {
  FontSpec f = c_.font;
  f.bold = on;
  SetFont(f);
}

void Control::SetFontItalic(bool on) {
  FontSpec f = c_.font;
  f.italic = on;
  SetFont(f);
}

void Control::SetFontUnderline(bool on) {
  FontSpec f = c_.font;
  f.underline = on;
  SetFont(f);
}

void Control::SetToolTipText(std::string t) {
  c_.toolTip = std::move(t);
  Notify(Prop::Other);
}

void Control::SetMousePointer(int p) {
  if (p == c_.mousePointer) return;
  c_.mousePointer = p;
  Notify(Prop::Other);
}

void Control::SetTabIndex(int i) {
  if (i < 0) throw UiError(ErrInvalidValue, Path() + " TabIndex");
  c_.tabIndex = i;
}

bool Control::SetFocus() {
  // IsShown is false without a form, which is what makes the use of form_ below valid.
  if (!CanHoldFocus() || !IsShown() || !IsEnabledInForm()) return false;
  form_->MoveFocus(this);
  // The answer is read back from the form, so it is false if the focus ended up elsewhere during
  // the move.
  return form_->focus_ == this;
}

bool Control::HasFocus() const { return form_ && form_->focus_ == this; }

void Control::ZOrder(int position) {
  if (!parent_) return;
  auto& kids = parent_->children_;
  // Taken out first, so the control is never listed twice. With children A, B, C, position 0 on B
  // gives A, C, B; any other position gives B, A, C.
  kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
  if (position == 0) kids.push_back(this);
  else kids.insert(kids.begin(), this);
  Notify(Prop::ZOrder);
}

UserTurn Control::AcceptsUser(std::string_view action) {
  std::string why;
  // The form is tested first because host() throws without one. For the same reason a control on
  // no form is refused without a report, as there is no host to tell.
  if (!form_ || !form_->Loaded()) why = "its form is not loaded";
  else if (!IsShown()) why = "it is not shown";
  else if (!IsEnabledInForm()) why = "it is disabled";
  else if (host().BlockedByModal(*form_)) why = "a modal window is open above it";
  if (why.empty()) return UserTurn(&host());
  if (form_) host().UserActionRefused(*this, std::string(action) + " " + Path() + ": " + why);
  return UserTurn(nullptr);
}

void Control::UserClick(int shift) {
  const UserTurn turn = AcceptsUser("click");
  if (!turn) return;
  // The focus moves before the mouse-down event, so handlers already see it here. The result is
  // ignored: the click goes on even if the focus could not be taken.
  if (CanHoldFocus()) SetFocus();
  const int x = CentreX(), y = CentreY();
  if (OnMouseDown) OnMouseDown(kLeftButton, shift, x, y);
  if (ClickBeforeMouseUp()) {
    UserClickAction(shift);
    if (OnMouseUp) OnMouseUp(kLeftButton, shift, x, y);
  } else {
    if (OnMouseUp) OnMouseUp(kLeftButton, shift, x, y);
    UserClickAction(shift);
  }
}

void Control::UserDblClick() {
  UserClick(0);
  // Asked again because handlers of the first click may have hidden or disabled the control or
  // closed its form. With the default order the whole sequence is MouseDown, Click, MouseUp,
  // DblClick, MouseUp.
  const UserTurn turn = AcceptsUser("double-click");
  if (!turn) return;
  DblClickAction();
  if (OnMouseUp) OnMouseUp(kLeftButton, 0, CentreX(), CentreY());
}

void Control::UserMouseDown(int button, int shift, int x, int y) {
  const UserTurn turn = AcceptsUser("mouse down");
  if (!turn) return;
  if (CanHoldFocus()) SetFocus();
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
}

void Control::UserMouseUp(int button, int shift, int x, int y) {
  const UserTurn turn = AcceptsUser("mouse up");
  if (!turn) return;
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}

void Control::UserMouseMove(int button, int shift, int x, int y) {
  const UserTurn turn = AcceptsUser("mouse move");
  if (!turn) return;
  if (OnMouseMove) OnMouseMove(button, shift, x, y);
}

bool Control::UserFocus() {
  const UserTurn turn = AcceptsUser("focus");
  if (!turn) return false;
  return SetFocus();
}

void Control::UserType(std::string_view keys) {
  const UserTurn turn = AcceptsUser("type into");
  if (!turn) return;
  // A kind that cannot hold the focus passes this test, and its keys then go to the focus holder,
  // or to itself if there is none.
  if (CanHoldFocus() && !HasFocus() && !SetFocus()) return;
  const auto strokes = ParseKeystrokes(keys);
  // Text that yields no strokes at all is an error, while empty text simply types nothing.
  if (strokes.empty() && !keys.empty()) throw UiError(ErrInvalidCall, "keys: " + std::string(keys));
  Form& f = *form_;
  for (const auto& k : strokes) {
    // Looked up anew for each stroke, as the one before may have moved the focus: in "ab{TAB}c"
    // the "c" goes to the control that has the focus after the tab.
    Control* target = f.focus_ ? f.focus_ : this;
    if (k.ch) f.UserCharTo(target, k.ch);
    else f.UserKeyTo(target, k.chord);
    if (!f.Loaded()) break;  // a key closed the window
  }
}

void Control::UserKey(KeyChord chord) {
  const UserTurn turn = AcceptsUser("key");
  if (!turn) return;
  if (CanHoldFocus() && !HasFocus() && !SetFocus()) return;
  form_->UserKeyTo(form_->focus_ ? form_->focus_ : this, chord);
}

bool Control::UserSetValue(const std::string& value) {
  (void)value;
  return false;
}

// Overrides test their own names first and end by calling this one, so nullopt from here means
// that no level knows the name.
std::optional<std::string> Control::PropertyText(std::string_view name) const {
  if (Is(name, "Name")) return name_;
  if (Is(name, "Index")) return std::to_string(index_);
  if (Is(name, "Left")) return std::to_string(c_.left);
  if (Is(name, "Top")) return std::to_string(c_.top);
  if (Is(name, "Width")) return std::to_string(c_.width);
  if (Is(name, "Height")) return std::to_string(c_.height);
  if (Is(name, "Visible")) return BoolText(c_.visible);
  if (Is(name, "Enabled")) return BoolText(c_.enabled);
  if (Is(name, "BackColor")) return ColorText(c_.backColor);
  if (Is(name, "ForeColor")) return ColorText(c_.foreColor);
  if (Is(name, "FontName")) return c_.font.name;
  if (Is(name, "FontSize")) return NumberText(c_.font.size);
  if (Is(name, "FontBold")) return BoolText(c_.font.bold);
  if (Is(name, "FontItalic")) return BoolText(c_.font.italic);
  if (Is(name, "FontUnderline")) return BoolText(c_.font.underline);
  if (Is(name, "Tag")) return c_.tag;
  if (Is(name, "ToolTipText")) return c_.toolTip;
  if (Is(name, "TabIndex")) return std::to_string(c_.tabIndex);
  if (Is(name, "TabStop")) return BoolText(c_.tabStop);
  if (Is(name, "MousePointer")) return std::to_string(c_.mousePointer);
  if (Is(name, "HasFocus")) return BoolText(HasFocus());
  if (Is(name, "Shown")) return BoolText(IsShown());
  return std::nullopt;
}

void Control::AddObserver(ControlObserver* o) {
  // Null and repeated observers are ignored, so one RemoveObserver call is enough to end the
  // notifications. The pointers are not owned.
  if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end())
    observers_.push_back(o);
}

void Control::RemoveObserver(ControlObserver* o) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void Control::RaiseClick() {
  if (OnClick) OnClick();
}

void Control::RaiseDblClick() {
  if (OnDblClick) OnDblClick();
}

void Control::Notify(Prop what) {
  // An observer removed during the round is still called from this copy, so it has to stay alive
  // until the round is over.
  const auto observers = observers_;  // an observer may remove itself
  for (auto* o : observers) o->Changed(*this, what);
  if (form_) form_->ChildChanged(*this, what);
}

void Control::UserClickAction(int shift) {
  (void)shift;
  RaiseClick();
}

void Control::DblClickAction() { RaiseDblClick(); }

void Control::KeyAction(int keyAscii) { (void)keyAscii; }

void Control::KeyDownAction(int keyCode, int shift) { (void)keyCode, (void)shift; }

void Control::SaveDesign() { designC_ = c_; }

// Assigned directly, without Notify, so this step alone tells observers nothing.
void Control::RestoreDesign() { c_ = designC_; }

void Control::CopyFrom(const Control& other) {
  // The tab index is the one common property a copy keeps for itself. Name, index, container,
  // handlers and observers lie outside c_ and are not copied here.
  const int tabIndex = c_.tabIndex;
  c_ = other.c_;
  c_.tabIndex = tabIndex;
}

std::string BoolText(bool b) { return b ? "True" : "False"; }

std::string ColorText(Color c) {
  // The longest result, "&H" with eight digits and the ending null, takes 11 characters. Short
  // values are padded with zeros: 255 becomes "&H0000FF".
  char buffer[16];
  if (IsSystemColor(c)) std::snprintf(buffer, sizeof buffer, "&H%08X", c);
  else std::snprintf(buffer, sizeof buffer, "&H%06X", c);
  return buffer;
}

}  // namespace kvt::ui
