#pragma once
// The base of every control and of the form itself: a name (and index in a
// control array), a place in a container in twips, the common properties,
// the common events, and the user actions a backend (or a test) feeds in.
//
// Window code sets properties through setters; each setter tells the
// observers what changed so a backend can update its widget. Code that sets
// a value raises the events the original platform raised (a check box's
// Click, a text box's Change); user actions (User...) run the full sequence
// of events a real click or key gives, and are refused when a user could
// not reach the control (hidden, disabled, behind a modal window).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/Surface.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UserTurn.h"

namespace kvt::ui {

class Container;
class Control;
class Form;
class Host;

// What changed, for observers.
enum class Prop {
  Caption,     // caption or label text
  Text,        // text of a text box, combo box, cell
  Value,       // value of a check box, option, progress bar, scroll
  Bounds,      // left, top, width, height (or a line's ends)
  Visible,
  Enabled,
  Colors,      // back, fore, border, fill colour
  Font,
  Appearance,  // border style, alignment, style flags, caption bar buttons
  Items,       // list members, tabs, grid rows and columns
  ListIndex,   // current item, selected tab, current cell
  Selection,   // text selection, multi-select marks, grid selection range
  Picture,
  Drawing,     // something was drawn on the surface or it was cleared
  Focus,       // the control gained or lost the focus
  ZOrder,
  Children,    // a control was added to or removed from a container
  Other,
};

class ControlObserver {
 public:
  virtual ~ControlObserver() = default;
  virtual void Changed(Control& control, Prop what) = 0;
};

using Handler = std::function<void()>;
// button (kLeftButton ...), shift (kShiftMask ...), x and y in twips
// relative to the control.
using MouseHandler = std::function<void(int button, int shift, int x, int y)>;
// The handler may set keyCode to 0 to swallow the key.
using KeyHandler = std::function<void(int& keyCode, int shift)>;
// The handler may change keyAscii, or set it to 0 to swallow the key.
using KeyPressHandler = std::function<void(int& keyAscii)>;

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  // Identity.
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 when not in a control array
  std::string Path() const;             // "frmMain.Label3(4)"
  virtual const char* TypeName() const = 0;
  Form& form() const;
  Host& host() const;
  Container* Parent() const { return parent_; }

  // Place in twips, relative to the container's inside.
  int Left() const { return c_.left; }
  int Top() const { return c_.top; }
  int Width() const { return c_.width; }
  int Height() const { return c_.height; }
  void SetLeft(int v) { Move(v, c_.top, c_.width, c_.height); }
  void SetTop(int v) { Move(c_.left, v, c_.width, c_.height); }
  void SetWidth(int v) { Move(c_.left, c_.top, v, c_.height); }
  void SetHeight(int v) { Move(c_.left, c_.top, c_.width, v); }
  virtual void Move(int left, int top, int width, int height);
  void Move(int left, int top) { Move(left, top, c_.width, c_.height); }
  // Place relative to the form's inside (through the containers).
  int FormLeft() const;
  int FormTop() const;

  bool Visible() const { return c_.visible; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return c_.enabled; }
  virtual void SetEnabled(bool v);
  // Visible itself, in visible containers, on a visible form.
  bool IsShown() const;
  // Enabled itself, in enabled containers, on an enabled form.
  bool IsEnabledInForm() const;

  Color BackColor() const { return c_.backColor; }
  void SetBackColor(Color c);
  Color ForeColor() const { return c_.foreColor; }
  void SetForeColor(Color c);
  const FontSpec& Font() const { return c_.font; }
  virtual void SetFont(const FontSpec& f);
  void SetFontName(const std::string& name);
  void SetFontSize(double points);
  void SetFontBold(bool on);
  void SetFontItalic(bool on);
  void SetFontUnderline(bool on);
  // How wide the text shows in this control's font on the screen; windows
  // fit their captions with it, as no printer need be installed.
  double TextWidth(const std::string& text) const;

  const std::string& Tag() const { return c_.tag; }
  void SetTag(std::string t) { c_.tag = std::move(t); }
  const std::string& ToolTipText() const { return c_.toolTip; }
  void SetToolTipText(std::string t);
  int MousePointer() const { return c_.mousePointer; }  // 0 default, 11 hourglass
  void SetMousePointer(int p);

  // Focus and tab order.
  int TabIndex() const { return c_.tabIndex; }
  void SetTabIndex(int i);
  bool TabStop() const { return c_.tabStop; }
  void SetTabStop(bool on) { c_.tabStop = on; }
  // Kinds that can hold the focus (buttons, text boxes, lists ...).
  virtual bool CanHoldFocus() const { return false; }
  // Moves the focus here (LostFocus on the old, GotFocus here). False,
  // and nothing happens, when it cannot take the focus now.
  bool SetFocus();
  bool HasFocus() const;

  // Stacking among the container's children: 0 to the front, 1 to the back.
  void ZOrder(int position = 0);

  // Events common to most kinds.
  Handler OnClick, OnDblClick, OnGotFocus, OnLostFocus;
  MouseHandler OnMouseDown, OnMouseUp, OnMouseMove;
  KeyHandler OnKeyDown, OnKeyUp;
  KeyPressHandler OnKeyPress;

  // User actions. Each is refused (Host::UserActionRefused) when the user
  // could not reach the control: not shown, not enabled, or on a form
  // behind a modal window.
  // A click with the left button: mouse down, the kind's own action (a
  // check box toggles, an option is chosen), Click, mouse up; shift is the
  // state of Shift/Ctrl/Alt at the release.
  void UserClick(int shift = 0);
  void UserDblClick();
  void UserMouseDown(int button, int shift, int x, int y);
  void UserMouseUp(int button, int shift, int x, int y);
  void UserMouseMove(int button, int shift, int x, int y);
  // The user tabs or clicks into the control.
  bool UserFocus();
  // Keys typed while this control has the focus (it takes the focus
  // first): text with {ENTER}, {TAB}, {ESC}, {DEL}, {BS}, {F1}..., see
  // ParseKeystrokes.
  void UserType(std::string_view keys);
  void UserKey(KeyChord chord);
  // A scenario's "set": the value as a user would give it (text typed over,
  // box ticked, item chosen). False when the kind has no such value.
  virtual bool UserSetValue(const std::string& value);

  // A property by its name, as text (booleans "True"/"False", colours
  // "&H" + 6 hex digits RRGGBB); nullopt when the kind has no such property.
  // Names as in window code: Caption, Text, Value, Enabled, Visible, Left,
  // Top, Width, Height, BackColor, ForeColor, ListIndex, ListCount, Tag ...
  virtual std::optional<std::string> PropertyText(std::string_view name) const;

  void AddObserver(ControlObserver* o);
  void RemoveObserver(ControlObserver* o);

  // Raise an event as code does (no refusal, no mouse events).
  void RaiseClick();
  void RaiseDblClick();

 protected:
  Control();
  void Notify(Prop what);

  // Where a mouse action lands when the caller gives no place.
  virtual int CentreX() const { return c_.width / 2; }
  virtual int CentreY() const { return c_.height / 2; }
  // The kind's part of a user click. The base raises Click.
  virtual void UserClickAction(int shift);
  // Buttons, boxes and lists act before the mouse-up event; labels, images
  // and forms after it (MouseDown, MouseUp, Click).
  virtual bool ClickBeforeMouseUp() const { return true; }
  // The kind's part of a double click after its first click: DblClick.
  virtual void DblClickAction();
  // A character that reached the control after KeyPress (not swallowed).
  virtual void KeyAction(int keyAscii);
  // A key without a character (Delete, arrows) after KeyDown.
  virtual void KeyDownAction(int keyCode, int shift);
  // Whether Enter typed here goes to the control, not the default button.
  virtual bool WantsEnter() const { return false; }
  // False (and the host told) when the user could not do this now; held
  // for the action's length, its end is told to the host.
  UserTurn AcceptsUser(std::string_view action);

  // The design state: kept at the form's first load, restored when the
  // form unloads; copied into a control array element loaded at run time.
  virtual void SaveDesign();
  virtual void RestoreDesign();
  virtual void CopyFrom(const Control& other);

  // Notifications from the form.
  virtual void FormLoaded() {}
  virtual void FormUnloaded() {}

  friend class Container;
  friend class Form;
  friend class ControlArrayBase;

 private:
  struct Common {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true, enabled = true;
    Color backColor = kSysButtonFace;
    Color foreColor = kSysButtonText;
    FontSpec font;
    std::string tag, toolTip;
    int mousePointer = 0;
    int tabIndex = 0;
    bool tabStop = true;
  };

  void Attach(Form& form, Container* parent, std::string name, int index);

  std::string name_;
  int index_ = -1;
  Form* form_ = nullptr;
  Container* parent_ = nullptr;
  Common c_, designC_;
  std::vector<ControlObserver*> observers_;
};

// Booleans and colours as PropertyText writes them.
std::string BoolText(bool b);
std::string ColorText(Color c);

}  // namespace kvt::ui
