#pragma once
// A window: a class with named controls and event handlers. A window's
// constructor builds its table of controls (the design); Load/Show/Hide/
// Unload follow the original platform:
// - Load runs the Load event once per load; loading a loaded form does
//   nothing. The first load keeps the controls' design values; Unload
//   restores them (and drops elements loaded at run time), so the next load
//   starts from the design again. The window object and its own member
//   variables live on, as the original's module variables did.
// - Show loads the form if needed, shows it, raises Resize the first time,
//   activates it and gives the focus to the first control in tab order;
//   a modal Show returns once the form is hidden or unloaded.
// - Unload asks QueryUnload (which may cancel), then Unload (which may
//   cancel too), then hides the form, stops its timers and forgets the
//   run-time state.
//
// Controls are reachable by name from other windows: Find("Command6"),
// Find("Label3", 4), or through the window class's members.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Container.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Host.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {

class CommandButton;
class Menu;

// BorderStyle of a form.
inline constexpr int kBorderNone = 0, kBorderFixedSingle = 1, kBorderSizable = 2,
                     kBorderFixedDialog = 3, kBorderFixedToolWindow = 4,
                     kBorderSizableToolWindow = 5;
// WindowState.
inline constexpr int kNormal = 0, kMinimized = 1, kMaximized = 2;
// UnloadMode of QueryUnload.
inline constexpr int kFormControlMenu = 0, kFormCode = 1, kAppWindows = 2,
                     kAppTaskManager = 3;

enum class ShowMode { Modeless, Modal };

class Form : public Container {
 public:
  Form(Host& host, std::string name);
  ~Form() override;
  const char* TypeName() const override { return "Form"; }

  // Life cycle.
  // The end of the window's design (its constructor): the controls' values
  // now are the design values. The Forms registry calls it after making a
  // window; otherwise the first Load does.
  void EndDesign();
  bool Loaded() const { return loaded_; }
  void Load();
  // 400 when asked to show modal a form that is already shown.
  void Show(ShowMode mode = ShowMode::Modeless);
  void ShowModal() { Show(ShowMode::Modal); }
  bool IsModal() const { return modal_; }
  void Hide();
  // False when QueryUnload or Unload cancelled. A form not loaded: true.
  bool Unload(int unloadMode = kFormCode);
  // Visible = True loads and shows (modeless); False hides.
  void SetVisible(bool v) override;

  // The window.
  const std::string& Caption() const { return f_.caption; }
  void SetCaption(std::string caption);
  int BorderStyle() const { return f_.borderStyle; }
  void SetBorderStyle(int b);
  bool ControlBox() const { return f_.controlBox; }
  void SetControlBox(bool on);
  bool MinButton() const { return f_.minButton; }
  void SetMinButton(bool on);
  bool MaxButton() const { return f_.maxButton; }
  void SetMaxButton(bool on);
  bool ShowInTaskbar() const { return f_.showInTaskbar; }
  void SetShowInTaskbar(bool on);
  int WindowState() const { return f_.windowState; }
  void SetWindowState(int s);
  bool KeyPreview() const { return f_.keyPreview; }
  void SetKeyPreview(bool on) { f_.keyPreview = on; }
  // Esc presses the cancel button; a window without one that has nothing
  // else for Esc to do says so here, and Esc then closes it as its close
  // box does.
  bool EscapeCloses() const { return f_.escapeCloses; }
  void SetEscapeCloses(bool on) { f_.escapeCloses = on; }
  bool AlwaysOnTop() const { return f_.alwaysOnTop; }
  void SetAlwaysOnTop(bool on);
  // Moving or resizing a loaded form raises Resize when the size changed.
  using Control::Move;
  void Move(int left, int top, int width, int height) override;
  // Inside size: the size less the border and caption bar of the style.
  int ScaleWidth() const;
  int ScaleHeight() const;
  // Centres the form on the screen (StartUpPosition 2 of window code).
  void CentreOnScreen();

  // The desktop, for window code.
  int ScreenWidth() const;
  int ScreenHeight() const;

  // Controls by name (and index within an array); nullptr when none.
  Control* Find(std::string_view name, int index = -1) const;
  template <class T>
  T* FindAs(std::string_view name, int index = -1) const {
    return dynamic_cast<T*>(Find(name, index));
  }
  ControlArrayBase* FindArray(std::string_view name) const;
  // Every control of the form (not the form itself), in creation order.
  std::vector<Control*> Controls() const;

  // Enter and Esc.
  CommandButton* DefaultButton() const;
  CommandButton* CancelButton() const;

  // Focus.
  Control* ActiveControl() const { return focus_; }
  // The next control in tab order that can take the focus.
  Control* NextInTabOrder(const Control* from, bool backwards = false) const;

  // The drawing surface (Print, Cls, CurrentX ...), also PrintForm.
  DrawingArea& Surface() { return *surface_; }
  const DrawingArea& Surface() const { return *surface_; }
  void Print(const std::string& text, bool lineEnd = true) { surface_->Print(text, lineEnd); }
  void Cls() { surface_->Cls(); }
  void SetFont(const FontSpec& f) override;
  void PrintForm();
  void Refresh() { Notify(Prop::Drawing); }

  // PopupMenu mnuX.
  void PopupMenu(Menu& menu);

  // Events of the form (besides Click, mouse and keys of Control).
  Handler OnLoad, OnActivate, OnDeactivate, OnResize, OnInitialize;
  // cancel: set non-zero to keep the form; unloadMode: kFormCode ...
  std::function<void(int& cancel, int unloadMode)> OnQueryUnload;
  std::function<void(int& cancel)> OnUnload;

  // User actions on the window.
  // The close box: QueryUnload with kFormControlMenu, then Unload.
  void UserClose();
  // The user resizes the window.
  void UserResize(int width, int height);
  // Alt + a caption's access key: presses a button, ticks a box, chooses
  // an option, or focuses the control after a label or frame.
  bool UserAccessKey(char key);
  // A key at the focused control (the form itself when none): menu
  // shortcuts, KeyPreview, KeyDown, Enter/Esc, KeyPress, the control's
  // action, KeyUp.
  void UserKeyTo(Control* target, KeyChord chord);
  void UserCharTo(Control* target, char c);

  // Observers of the form get every change of its controls too.
  void AddFormObserver(ControlObserver* o);
  void RemoveFormObserver(ControlObserver* o);

  std::optional<std::string> PropertyText(std::string_view name) const override;

  // Creation of controls (Container::Add and control arrays use these).
  template <class T>
  T& Create(Container& parent, std::string name, int index = -1) {
    auto owned = std::make_unique<T>();
    T& c = *owned;
    Adopt(std::move(owned), parent, std::move(name), index);
    Activated(c);
    return c;
  }
  template <class T>
  ControlArray<T>& CreateArray(Container& parent, std::string name) {
    auto owned = std::make_unique<ControlArray<T>>(*this, parent, std::move(name));
    auto& a = *owned;
    AdoptArray(std::move(owned));
    return a;
  }

 protected:
  bool ClickBeforeMouseUp() const override { return false; }

 private:
  friend class Control;
  friend class ControlArrayBase;
  friend class CommandButton;

  Control& Adopt(std::unique_ptr<Control> c, Container& parent, std::string name, int index);
  void Activated(Control& c);  // a control made while the form is loaded
  void AdoptArray(std::unique_ptr<ControlArrayBase> a);
  void Dispose(Control& c);  // run-time element unloaded
  void ChildChanged(Control& c, Prop what);
  void MoveFocus(Control* to);
  void FocusGone(Control& c);  // a focused control hid or was disabled
  void FocusFirst();
  void ClearOtherDefault(CommandButton& keep, bool cancel);
  bool HandleShortcut(const KeyChord& chord);
  void SaveAllDesign();
  void RestoreAllDesign();
  void ShowWindow(bool modal);

  struct FormState {
    std::string caption;
    int borderStyle = kBorderSizable;
    bool controlBox = true, minButton = true, maxButton = true, showInTaskbar = true;
    int windowState = kNormal;
    bool keyPreview = false, alwaysOnTop = false, escapeCloses = false;
  };
  Host& host_;
  FormState f_, designF_;
  bool loaded_ = false, designSaved_ = false, modal_ = false, resizedOnce_ = false;
  bool unloading_ = false;
  Control* focus_ = nullptr;
  std::unique_ptr<DrawingArea> surface_;
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<std::unique_ptr<Control>> disposed_;  // freed at the next load
  std::vector<std::unique_ptr<ControlArrayBase>> arrays_;
  std::vector<ControlObserver*> formObservers_;
};

template <class T>
T& Container::Add(std::string name) {
  return form().Create<T>(*this, std::move(name));
}

template <class T>
ControlArray<T>& Container::AddArray(std::string name) {
  return form().CreateArray<T>(*this, std::move(name));
}

}  // namespace kvt::ui
