/*
 * Runs a window's life from design through load, show, hide and unload, and routes keys and focus
 * among its controls. The form owns its controls and arrays; Load keeps their design values before
 * any load handler runs, and Unload puts them back. Event handlers can hide or unload the form at
 * almost any point, so the code tests loaded_ and visible again after raising events. Keys pass
 * through menu shortcuts, access keys, Tab, Enter and Esc before they reach the key events. The
 * host is told of each step and runs the modal loop.
 */
#include "platform/ui/Form.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/Buttons.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PropertyNames.h"

namespace kvt::ui {
namespace {

constexpr int kPixel = 15;  // twips

// Frame thickness on each side and caption bar height, in pixels.
struct Chrome {
  int frame, caption;
};

Chrome ChromeOf(int borderStyle) {
  switch (borderStyle) {
    case kBorderNone: return {0, 0};
    case kBorderFixedSingle: return {3, 19};
    case kBorderSizable: return {4, 19};
    case kBorderFixedDialog: return {3, 19};
    case kBorderFixedToolWindow: return {3, 16};
    // SetBorderStyle lets only 0 to 5 through, so this is the sizable tool window.
    default: return {4, 16};
  }
}

// The character a key gives (0 for none), as KeyPress sees it.
int AsciiOf(const KeyChord& k) {
  const bool shift = k.shift & kShiftMask;
  if (k.shift & kAltMask) return 0;
  if (k.shift & kCtrlMask) {
    // Ctrl with a letter gives its control code: Ctrl+C is 67 - 65 + 1 = 3. Other Ctrl keys type
    // nothing.
    if (k.keyCode >= 'A' && k.keyCode <= 'Z') return k.keyCode - 'A' + 1;
    return 0;
  }
  if (k.keyCode == key::Return || k.keyCode == key::Back || k.keyCode == key::Escape ||
      k.keyCode == key::Space)
    return k.keyCode;
  if (k.keyCode >= 'A' && k.keyCode <= 'Z') return shift ? k.keyCode : k.keyCode - 'A' + 'a';
  // A digit with Shift falls through to 0, so UserKeyTo raises no KeyPress for it.
  if (k.keyCode >= '0' && k.keyCode <= '9' && !shift) return k.keyCode;
  return 0;
}

// The key that types a character (letters by their capital, with Shift
// for capitals; other characters by their own code).
KeyChord ChordOf(char c) {
  const auto u = static_cast<unsigned char>(c);
  // 'a' gives key 65 without Shift, 'A' gives key 65 with it. The unsigned value above keeps
  // isalpha and toupper defined for characters over 127.
  if (std::isalpha(u)) return {std::toupper(u), std::isupper(u) ? kShiftMask : 0};
  return {u, 0};
}

// Walks up from c through its parents; a control counts as its own ancestor, and a null c gives
// false.
bool IsAncestorOrSelf(const Control& maybeParent, const Control* c) {
  for (; c; c = c->Parent())
    if (c == &maybeParent) return true;
  return false;
}

}  // namespace

Form::Form(Host& host, std::string name) : host_(host) {
  // The form is the root of its own tree: no parent, and -1 for not being in an array.
  Attach(*this, nullptr, std::move(name), -1);
  c_.visible = false;
  c_.width = 4800;
  c_.height = 3600;
  // The callback holds this, which is sound because the form owns the surface and so outlives it.
  surface_ = std::make_unique<DrawingArea>(host_.Metrics(), [this] { Notify(Prop::Drawing); });
}

Form::~Form() {
  if (loaded_) {
    // Destroying a loaded form raises neither QueryUnload nor Unload; the controls are told
    // directly, with loaded_ already false.
    loaded_ = false;
    for (auto& c : owned_) c->FormUnloaded();  // timers stop
  }
  host_.FormGoing(*this);
  host_.Forget(*this);
}

void Form::EndDesign() {
  // Only the first call saves. Later ones would store run-time values as the design.
  if (designSaved_) return;
  SaveAllDesign();
  designSaved_ = true;
}

void Form::Load() {
  if (loaded_) return;
  // Must come before the controls and OnLoad run, or their changes would become design values.
  EndDesign();
  // Frees the elements Dispose set aside during the previous load.
  disposed_.clear();
  // Set before any handler runs, so a Load or Show called from OnLoad does not load again.
  loaded_ = true;
  resizedOnce_ = false;
  host_.FormLoaded(*this);
  // Goes by index because a control added during a call may move the vector's storage, which would
  // break an iterator.
  for (std::size_t i = 0; i < owned_.size(); ++i) owned_[i]->FormLoaded();
  if (OnLoad) OnLoad();
}

void Form::Show(ShowMode mode) {
  const bool modal = mode == ShowMode::Modal;
  // Only a form that is already visible is refused; one that is loaded but hidden may be shown
  // modal.
  if (modal && loaded_ && c_.visible) throw UiError(ErrAlreadyShown, Name());
  Load();
  if (!loaded_) return;  // its Load unloaded it
  ShowWindow(modal);
  if (!modal) return;
  // Clears modal_ on every way out, also when the modal loop throws.
  struct EndModal {
    Form& f;
    ~EndModal() { f.modal_ = false; }
  } endModal{*this};
  // Handlers run by ShowWindow may have hidden or unloaded the form; waiting on it then would have
  // nothing to end it.
  if (loaded_ && c_.visible) host_.RunModal(*this);
}

void Form::ShowWindow(bool modal) {
  // Showing a form that is already visible skips this block and only activates it again.
  if (!c_.visible) {
    modal_ = modal;
    c_.visible = true;
    Notify(Prop::Visible);
    host_.FormShown(*this, modal);
  }
  if (!resizedOnce_) {
    // Set before the event, so a Show from within the Resize handler does not raise it twice. Load
    // clears the flag, giving one first Resize per load.
    resizedOnce_ = true;
    if (OnResize) OnResize();
  }
  if (!loaded_ || !c_.visible) return;
  host_.ActivateForm(this);
  // A form that was hidden and shown again keeps the focus it had; only one without focus goes to
  // its first control.
  if (!focus_ && loaded_ && c_.visible) FocusFirst();
}

// Hiding a form that is not loaded loads it without showing it, so its Load event runs. Otherwise
// the form stays loaded and keeps its run-time values.
void Form::Hide() {
  if (!loaded_) {
    Load();
    return;
  }
  if (!c_.visible) return;
  c_.visible = false;
  Notify(Prop::Visible);
  host_.FormHidden(*this);
  host_.FormGone(*this);
}

bool Form::Unload(int unloadMode) {
  // The second test stops an Unload called from the form's own unload handlers: it returns true at
  // once and the outer call goes on.
  if (!loaded_ || unloading_) return true;
  unloading_ = true;
  int cancel = 0;
  if (OnQueryUnload) OnQueryUnload(cancel, unloadMode);
  // Unload is asked only when QueryUnload did not cancel.
  if (!cancel && OnUnload) OnUnload(cancel);
  if (cancel || !loaded_) {
    unloading_ = false;
    return !loaded_;
  }
  // No FormHidden: FormUnloaded says the window is gone.
  if (c_.visible) {
    c_.visible = false;
    Notify(Prop::Visible);
  }
  // Cleared before the controls are told and the design is restored, so steps that test loaded_,
  // such as the Resize in Move, stay quiet.
  loaded_ = false;
  focus_ = nullptr;
  for (std::size_t i = 0; i < owned_.size(); ++i) owned_[i]->FormUnloaded();
  host_.FormGone(*this);
  host_.FormUnloaded(*this);
  // Comes after the controls and the host have been told, since it drops the run-time elements and
  // overwrites the state.
  RestoreAllDesign();
  unloading_ = false;
  return true;
}

void Form::SetVisible(bool v) {
  if (v) Show();
  else Hide();
}

void Form::SetCaption(std::string caption) {
  if (caption == f_.caption) return;
  f_.caption = std::move(caption);
  Notify(Prop::Caption);
}

void Form::SetBorderStyle(int b) {
  if (b < kBorderNone || b > kBorderSizableToolWindow) throw UiError(ErrInvalidValue, "BorderStyle");
  f_.borderStyle = b;
  Notify(Prop::Appearance);
}

void Form::SetControlBox(bool on) {
  f_.controlBox = on;
  Notify(Prop::Appearance);
}

void Form::SetMinButton(bool on) {
  f_.minButton = on;
  Notify(Prop::Appearance);
}

void Form::SetMaxButton(bool on) {
  f_.maxButton = on;
  Notify(Prop::Appearance);
}

void Form::SetShowInTaskbar(bool on) {
  f_.showInTaskbar = on;
  Notify(Prop::Appearance);
}

void Form::SetWindowState(int s) {
  if (s < kNormal || s > kMaximized) throw UiError(ErrInvalidValue, "WindowState");
  if (s == f_.windowState) return;
  f_.windowState = s;
  Notify(Prop::Appearance);
  // Raised after the new state is stored, and only for a real change on a loaded form.
  if (loaded_ && OnResize) OnResize();
}

void Form::SetAlwaysOnTop(bool on) {
  f_.alwaysOnTop = on;
  host_.SetAlwaysOnTop(*this, on);
  Notify(Prop::Appearance);
}

void Form::Move(int left, int top, int width, int height) {
  // Compared before the base call stores the new size. A move that keeps the size raises no
  // Resize.
  const bool sized = width != c_.width || height != c_.height;
  Control::Move(left, top, width, height);
  if (sized && loaded_ && OnResize) OnResize();
}

int Form::ScaleWidth() const {
  const auto chrome = ChromeOf(f_.borderStyle);
  // A sizable form 4800 wide has 4800 - 2 * 4 * 15 = 4680 inside; a form smaller than its frame
  // gives 0.
  return std::max(0, c_.width - 2 * chrome.frame * kPixel);
}

int Form::ScaleHeight() const {
  auto chrome = ChromeOf(f_.borderStyle);
  // The caption bar goes only when there is neither a title nor a control box.
  if (f_.caption.empty() && !f_.controlBox) chrome.caption = 0;
  bool menuBar = false;
  for (auto* c : Children())
    if (auto* m = dynamic_cast<Menu*>(c); m && m->Visible()) menuBar = true;
  // A sizable form 3600 high with a caption bar has 3600 - (8 + 19) * 15 = 3195 inside; a visible
  // menu adds 19 pixels and leaves 2910.
  const int bars = chrome.caption + (menuBar ? 19 : 0);
  return std::max(0, c_.height - (2 * chrome.frame + bars) * kPixel);
}

void Form::CentreOnScreen() {
  Move((ScreenWidth() - c_.width) / 2, (ScreenHeight() - c_.height) / 2);
}

int Form::ScreenWidth() const { return host_.ScreenWidth(); }
int Form::ScreenHeight() const { return host_.ScreenHeight(); }

// The default index of -1 finds controls outside arrays; an array's element needs its own index.
// Both name and index must match.
Control* Form::Find(std::string_view name, int index) const {
  for (auto& c : owned_)
    if (c->Index() == index && Is(c->Name(), name)) return c.get();
  return nullptr;
}

ControlArrayBase* Form::FindArray(std::string_view name) const {
  for (auto& a : arrays_)
    if (Is(a->Name(), name)) return a.get();
  return nullptr;
}

std::vector<Control*> Form::Controls() const {
  std::vector<Control*> all;
  all.reserve(owned_.size());
  for (auto& c : owned_) all.push_back(c.get());
  return all;
}

// Returns the button even when it is hidden or disabled; UserKeyTo tests that before pressing it.
CommandButton* Form::DefaultButton() const {
  for (auto& c : owned_)
    if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->Default()) return b;
  return nullptr;
}

CommandButton* Form::CancelButton() const {
  for (auto& c : owned_)
    if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->Cancel()) return b;
  return nullptr;
}

Control* Form::NextInTabOrder(const Control* from, bool backwards) const {
  std::vector<Control*> order;
  // The starting control is kept even if it cannot take the focus, because its place in the order
  // is needed: a label's access key and a control that was just hidden both start from such a
  // place.
  for (auto& c : owned_)
    if (c.get() == from || (c->CanHoldFocus() && c->TabStop() && c->IsShown() && c->IsEnabledInForm()))
      order.push_back(c.get());
  // Stable, so controls with equal tab indexes stay in creation order.
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  if (order.empty()) return nullptr;
  const auto at = std::find(order.begin(), order.end(), from);
  // With no start, or one that is not on this form, the order begins at its first control, or at
  // its last going backwards.
  if (at == order.end()) {
    Control* pick = backwards ? order.back() : order.front();
    return pick == from ? nullptr : pick;
  }
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  const auto i = at - order.begin();
  // Adding n - 1 steps back without a negative remainder: with three controls, going back from 0
  // gives (0 + 2) % 3 = 2, the last one.
  const auto next = order[static_cast<std::size_t>((i + (backwards ? n - 1 : 1)) % n)];
  return next == from ? nullptr : next;
}

void Form::SetFont(const FontSpec& f) {
  Control::SetFont(f);
  // The surface holds its own font for printing, so it has to follow the form's.
  surface_->Font = f;
}

void Form::PrintForm() { host_.PrintForm(*this); }

void Form::PopupMenu(Menu& menu) { host_.ShowPopupMenu(*this, menu); }

void Form::UserClose() {
  const UserTurn turn = AcceptsUser("close");
  if (!turn) return;
  // No control box, no close box: a window manager's close request ends nothing.
  if (!f_.controlBox) return host().UserActionRefused(*this, "close " + Path() + ": it has no close box");
  // QueryUnload gets the control menu mode here, and the handlers may still cancel.
  Unload(kFormControlMenu);
}

void Form::UserResize(int width, int height) {
  const UserTurn turn = AcceptsUser("resize");
  if (!turn) return;
  Move(c_.left, c_.top, width, height);
}

bool Form::UserAccessKey(char key) {
  const int wanted = std::toupper(static_cast<unsigned char>(key));
  std::vector<Control*> order = Controls();
  // Sorts a copy, so when two captions share an access key the first usable control in tab order
  // gets it.
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  for (Control* c : order) {
    if (!c->IsShown() || !c->IsEnabledInForm()) continue;
    std::string caption;
    if (auto* b = dynamic_cast<CommandButton*>(c)) caption = b->Caption();
    else if (auto* k = dynamic_cast<CheckBox*>(c)) caption = k->Caption();
    else if (auto* o = dynamic_cast<OptionButton*>(c)) caption = o->Caption();
    else if (auto* l = dynamic_cast<Label*>(c); l && l->UseMnemonic()) caption = l->Caption();
    else if (auto* fr = dynamic_cast<Frame*>(c)) caption = fr->Caption();
    else if (auto* m = dynamic_cast<Menu*>(c); m && m->IsTopLevel()) caption = m->Caption();
    // A zero key is refused here whatever the caption gives.
    if (AccessKeyOf(caption) != wanted || wanted == 0) continue;
    // A control that can hold the focus gets it and is then clicked. A top-level menu is only
    // clicked, while a label or frame passes the focus to the next control in tab order.
    if (c->CanHoldFocus()) {
      c->SetFocus();
      c->UserClickAction(0);
    } else if (dynamic_cast<Menu*>(c)) {
      c->RaiseClick();
    } else if (Control* next = NextInTabOrder(c)) {
      next->SetFocus();
    }
    return true;
  }
  return false;
}

bool Form::HandleShortcut(const KeyChord& chord) {
  for (auto& c : owned_) {
    auto* m = dynamic_cast<Menu*>(c.get());
    if (!m || m->Shortcut().Empty() || !(m->Shortcut() == chord)) continue;
    bool reachable = true;
    // A hidden or disabled parent menu blocks the shortcut as well. The walk stops below the form,
    // whose own state does not count here.
    for (Control* p = m; p && p != this; p = p->Parent())
      if (!p->Visible() || !p->Enabled()) reachable = false;
    // The search goes on, as another menu with the same shortcut may be reachable.
    if (!reachable) continue;
    m->RaiseClick();
    return true;
  }
  return false;
}

void Form::UserKeyTo(Control* target, KeyChord chord) {
  if (!target) target = this;
  const UserTurn turn = target->AcceptsUser("key");
  if (!turn) return;
  if (HandleShortcut(chord)) return;
  // Alt must be the only modifier; Alt with Shift goes on as an ordinary key.
  if (chord.shift == kAltMask && std::isalnum(chord.keyCode) && UserAccessKey(static_cast<char>(chord.keyCode)))
    return;
  // Shift is allowed, so Shift+Tab can go backwards and Shift+Enter still presses the default
  // button.
  const bool plain = (chord.shift & (kCtrlMask | kAltMask)) == 0;
  if (chord.keyCode == key::Tab && plain) {
    if (Control* next = NextInTabOrder(focus_, chord.shift & kShiftMask)) MoveFocus(next);
    // Tab ends here even when there is nowhere to go, so no key events are raised for it.
    return;
  }
  // A target that wants Enter keeps it. Without a usable default button the key also goes on to
  // the ordinary events.
  if (chord.keyCode == key::Return && plain && !target->WantsEnter()) {
    CommandButton* d = DefaultButton();
    if (d && d->IsShown() && d->IsEnabledInForm()) {
      d->RaiseClick();
      return;
    }
  }
  // A usable cancel button comes first; only without one does escapeCloses count, and if neither
  // applies Esc is an ordinary key.
  if (chord.keyCode == key::Escape && plain) {
    CommandButton* c = CancelButton();
    if (c && c->IsShown() && c->IsEnabledInForm()) {
      c->RaiseClick();
      return;
    }
    if (f_.escapeCloses) {
      UserClose();
      return;
    }
  }
  // The form's preview and the target share this variable, and a value of 0 keeps the target's
  // handler and KeyDownAction from running.
  int code = chord.keyCode;
  if (f_.keyPreview && target != this && OnKeyDown) OnKeyDown(code, chord.shift);
  if (code != 0 && target->OnKeyDown) target->OnKeyDown(code, chord.shift);
  // A KeyDown handler may have unloaded the form, and then no further events follow.
  if (!loaded_) return;
  // Keys that give a character go through KeyPress and KeyAction; the others go to KeyDownAction.
  // A character set to 0 on the way reaches neither action.
  int ascii = AsciiOf(chord);
  if (ascii != 0) {
    if (f_.keyPreview && target != this && OnKeyPress) OnKeyPress(ascii);
    if (ascii != 0 && target->OnKeyPress) target->OnKeyPress(ascii);
    if (ascii != 0 && loaded_) target->KeyAction(ascii);
  } else if (code != 0) {
    target->KeyDownAction(code, chord.shift);
  }
  if (!loaded_) return;
  // Starts again from the key itself, so KeyUp is raised even when KeyDown turned the code to 0.
  int up = chord.keyCode;
  if (f_.keyPreview && target != this && OnKeyUp) OnKeyUp(up, chord.shift);
  if (up != 0 && target->OnKeyUp) target->OnKeyUp(up, chord.shift);
}

// Control characters are sent as keys so that Tab, Enter and Esc follow the rules of UserKeyTo.
// Other characters skip shortcuts and access keys and go straight to the key events.
void Form::UserCharTo(Control* target, char c) {
  switch (c) {
    case '\r':
    case '\n': return UserKeyTo(target, {key::Return, 0});
    case '\t': return UserKeyTo(target, {key::Tab, 0});
    case '\b': return UserKeyTo(target, {key::Back, 0});
    case 27: return UserKeyTo(target, {key::Escape, 0});
    default: break;
  }
  if (!target) target = this;
  const UserTurn turn = target->AcceptsUser("key");
  if (!turn) return;
  const KeyChord chord = ChordOf(c);
  int code = chord.keyCode;
  if (f_.keyPreview && target != this && OnKeyDown) OnKeyDown(code, chord.shift);
  if (code != 0 && target->OnKeyDown) target->OnKeyDown(code, chord.shift);
  if (!loaded_) return;
  // Uses the typed character itself, so punctuation reaches KeyPress too, where AsciiOf would give
  // 0.
  int ascii = static_cast<unsigned char>(c);
  if (f_.keyPreview && target != this && OnKeyPress) OnKeyPress(ascii);
  if (ascii != 0 && target->OnKeyPress) target->OnKeyPress(ascii);
  if (ascii != 0 && loaded_) target->KeyAction(ascii);
  if (!loaded_) return;
  int up = chord.keyCode;
  if (f_.keyPreview && target != this && OnKeyUp) OnKeyUp(up, chord.shift);
  if (up != 0 && target->OnKeyUp) target->OnKeyUp(up, chord.shift);
}

// Null and repeated observers are ignored. The form keeps a plain pointer, so an observer must be
// removed before it is destroyed.
void Form::AddFormObserver(ControlObserver* o) {
  if (o && std::find(formObservers_.begin(), formObservers_.end(), o) == formObservers_.end())
    formObservers_.push_back(o);
}

void Form::RemoveFormObserver(ControlObserver* o) {
  formObservers_.erase(std::remove(formObservers_.begin(), formObservers_.end(), o),
                       formObservers_.end());
}

std::optional<std::string> Form::PropertyText(std::string_view name) const {
  if (Is(name, "Caption")) return f_.caption;
  if (Is(name, "BorderStyle")) return std::to_string(f_.borderStyle);
  if (Is(name, "ControlBox")) return BoolText(f_.controlBox);
  if (Is(name, "MinButton")) return BoolText(f_.minButton);
  if (Is(name, "MaxButton")) return BoolText(f_.maxButton);
  if (Is(name, "ShowInTaskbar")) return BoolText(f_.showInTaskbar);
  if (Is(name, "WindowState")) return std::to_string(f_.windowState);
  if (Is(name, "KeyPreview")) return BoolText(f_.keyPreview);
  if (Is(name, "AlwaysOnTop")) return BoolText(f_.alwaysOnTop);
  if (Is(name, "ScaleWidth")) return std::to_string(ScaleWidth());
  if (Is(name, "ScaleHeight")) return std::to_string(ScaleHeight());
  if (Is(name, "Loaded")) return BoolText(loaded_);
  if (Is(name, "Modal")) return BoolText(modal_);
  if (Is(name, "ActiveControl")) return focus_ ? focus_->Path() : std::string();
  if (Is(name, "CurrentX")) return NumberText(surface_->CurrentX);
  if (Is(name, "CurrentY")) return NumberText(surface_->CurrentY);
  return Control::PropertyText(name);
}

Control& Form::Adopt(std::unique_ptr<Control> c, Container& parent, std::string name, int index) {
  // Array elements share one name, so only a control without an index must have a name no control
  // or array uses.
  if (index < 0 && (Find(name) || FindArray(name)))
    throw UiError(ErrInvalidCall, "a control named " + name + " is already on " + Name());
  if (dynamic_cast<Menu*>(&parent) && !dynamic_cast<Menu*>(c.get()))
    throw UiError(ErrInvalidCall, name + ": only menus go into a menu");
  if (&parent.form() != this) throw UiError(ErrInvalidCall, name + ": container on another form");
  Control& control = *c;
  // The number of controls so far: the first gets 0, and each new one goes behind those in place.
  control.c_.tabIndex = static_cast<int>(owned_.size());
  control.Attach(*this, &parent, std::move(name), index);
  owned_.push_back(std::move(c));
  // Sent once the control is attached and owned, so an observer can look it up.
  parent.Notify(Prop::Children);
  return control;
}

void Form::Activated(Control& c) {
  // Controls made before the load are told by Load instead.
  if (loaded_) c.FormLoaded();
}

void Form::AdoptArray(std::unique_ptr<ControlArrayBase> a) {
  if (Find(a->Name()) || FindArray(a->Name()))
    throw UiError(ErrInvalidCall, "a control named " + a->Name() + " is already on " + Name());
  arrays_.push_back(std::move(a));
}

void Form::Dispose(Control& c) {
  // Drops the focus without raising LostFocus, so that focus_ does not point at an element on its
  // way out.
  if (focus_ && IsAncestorOrSelf(c, focus_)) focus_ = nullptr;
  if (loaded_) c.FormUnloaded();
  if (Container* p = c.Parent()) {
    auto& kids = p->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), &c), kids.end());
    p->Notify(Prop::Children);
  }
  const auto at = std::find_if(owned_.begin(), owned_.end(), [&](auto& o) { return o.get() == &c; });
  if (at != owned_.end()) {
    // Kept rather than freed, because the element may be unloading itself from its own event
    // handler; the object must last until that returns.
    disposed_.push_back(std::move(*at));
    owned_.erase(at);
  }
}

void Form::ChildChanged(Control& c, Prop what) {
  // Works on a copy, since an observer may add or remove observers while it is being told.
  const auto observers = formObservers_;
  for (auto* o : observers) o->Changed(c, what);
}

void Form::MoveFocus(Control* to) {
  if (focus_ == to) return;
  Control* old = focus_;
  // Stored before the events, so a LostFocus handler already sees the new active control.
  focus_ = to;
  if (old) {
    old->Notify(Prop::Focus);
    if (old->OnLostFocus) old->OnLostFocus();
  }
  // The LostFocus handler may have moved the focus elsewhere; GotFocus is then not raised for the
  // control first asked for.
  if (to && focus_ == to) {
    to->Notify(Prop::Focus);
    if (to->OnGotFocus) to->OnGotFocus();
  }
}

void Form::FocusGone(Control& c) {
  if (!focus_ || !IsAncestorOrSelf(c, focus_)) return;
  Control* next = NextInTabOrder(focus_);
  // When c is a container, the next control may lie inside it and be going too; the form is then
  // left without focus.
  MoveFocus(next && !IsAncestorOrSelf(c, next) ? next : nullptr);
}

void Form::FocusFirst() {
  if (Control* first = NextInTabOrder(nullptr)) MoveFocus(first);
}

// Keeps at most one default and one cancel button: the others are switched off and the one named
// by keep is left alone.
void Form::ClearOtherDefault(CommandButton& keep, bool cancel) {
  for (auto& c : owned_) {
    auto* b = dynamic_cast<CommandButton*>(c.get());
    if (!b || b == &keep) continue;
    if (cancel) b->SetCancel(false);
    else b->SetDefault(false);
  }
}

void Form::SaveAllDesign() {
  for (auto& c : owned_) c->SaveDesign();
  Control::SaveDesign();
  designF_ = f_;
}

void Form::RestoreAllDesign() {
  // Run-time elements go first, so the loop below meets only what should get its design values
  // back.
  for (auto& a : arrays_) a->DropRunTimeElements();
  for (auto& c : owned_) c->RestoreDesign();
  Control::RestoreDesign();
  // An unloaded form is hidden whatever its design values say; only Show makes it visible.
  c_.visible = false;
  f_ = designF_;
  surface_->Cls();
  // Taken after Control::RestoreDesign, so the surface prints in the design font again.
  surface_->Font = c_.font;
}

}  // namespace kvt::ui
