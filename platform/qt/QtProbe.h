#pragma once
// Looking at and driving the real windows from outside, without Qt types:
// what tests of the backend (and diagnostics) need. Input goes in as Qt
// input events, so it takes the path a user's would.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvt::ui {
class Control;
class Form;
class Menu;
}  // namespace kvt::ui

namespace kvt::qt {

class QtHost;

struct WidgetProbe {
  bool exists = false;
  std::string kind;             // the Qt class: "QPushButton", "QLabel" ...
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the form's inside
  bool visible = false, enabled = false, focused = false;
  std::string text;             // what it shows (lists: items one a line)
  std::string utf8;             // the same as Qt holds it, in UTF-8
  bool checked = false;         // a box or option shows its mark
  bool password = false;        // a line edit shows its text as dots
  std::string fontFamily;
  double fontPoints = 0;
};
WidgetProbe Probe(QtHost& host, const ui::Control& control);

struct WindowProbe {
  bool exists = false, visible = false, modal = false;
  std::string title;
  int x = 0, y = 0;             // the window on the screen
  int width = 0, height = 0;    // the form's inside (below the menu bar)
  int menuBarHeight = 0;        // 0 without menus
  bool fixedSize = false, frameless = false, onTop = false, closeButton = false;
  bool minButton = false, maxButton = false, tool = false, dialog = false;
  std::string backColor;        // "#RRGGBB" of the inside
};
WindowProbe ProbeWindow(QtHost& host, const ui::Form& form);

// The middle of a list's item or a grid's cell (row, col of the grid's
// model) in the control's widget, pixels; {-1, -1} when not shown.
std::pair<int, int> ItemPoint(QtHost& host, const ui::Control& control, int index, int col = -1);

// The menu bar's menus as shown ("&File" ...), and choosing an item as the
// user does (its menus drop down first).
std::vector<std::string> MenuBarItems(QtHost& host, const ui::Form& form);
void ChooseMenu(QtHost& host, const ui::Menu& item);

// Picks the item of that text from the popup menu open now.
bool ChoosePopupItem(const std::string& text);

// The message or input box open now.
struct BoxProbe {
  bool open = false, input = false;
  std::string title, text, icon;       // icon: "None", "Critical", "Question" ...
  std::vector<std::string> buttons;    // in order, as shown ("&Yes", "&No")
  std::string defaultButton, escapeButton, inputText;
  int x = 0, y = 0, width = 0, height = 0;  // the box on the screen
};
BoxProbe ProbeBox();
// Presses the open box's button of that text; an input box takes "OK" or
// "Cancel", after its text is set to inputText.
bool AnswerBox(const std::string& button, const std::string& inputText = "");

// The message or input box open now, drawn to a PNG file; false when none is open.
bool SaveBoxScreenshot(const std::filesystem::path& png);
// The window drawn as it is now, to a PNG file; false when it has none.
bool SaveScreenshot(QtHost& host, const ui::Form& form, const std::filesystem::path& png);
// A window's inside or a control as drawn now, 0xRRGGBB a pixel, row by
// row; empty when not shown.
struct DrawnImage {
  int width = 0, height = 0;
  std::vector<unsigned> pixels;
  unsigned At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y * width + x)] : 0;
  }
  bool operator==(const DrawnImage&) const = default;
};
DrawnImage DrawnWindow(QtHost& host, const ui::Form& form);
DrawnImage DrawnControl(QtHost& host, const ui::Control& control);
// The colour of one pixel of the window's inside, "#RRGGBB".
std::string PixelColor(QtHost& host, const ui::Form& form, int x, int y);

// A mouse click (press and release) with the left (1) or right (2) button
// at a point of the control's widget (pixels; -1 for its middle).
void Click(QtHost& host, const ui::Control& control, int button = 1, int x = -1, int y = -1);
void DoubleClick(QtHost& host, const ui::Control& control, int x = -1, int y = -1);
// The pointer moved onto a point of the control's widget (-1 for its
// middle), delivered to whatever widget stands there, as a real move is.
void MoveMouse(QtHost& host, const ui::Control& control, int x = -1, int y = -1);
// Text typed at the focused widget of the active window, a key a character;
// "\r" is Enter, "\t" Tab, "\x1b" Esc, "\b" Backspace.
void Type(QtHost& host, const std::string& text);
// One key by the model's code with shift state (ui::key::Delete, kShiftMask).
void PressKey(QtHost& host, int keyCode, int shift = 0);
// The close box of the form's window.
void CloseBox(QtHost& host, const ui::Form& form);

// Runs Qt's events for a while (timers tick); WaitUntil stops early once
// done() holds and says whether it did.
void RunEventsFor(int milliseconds);
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);
// Runs something as window code once the event loop has run for a while
// (so inside a modal window's loop, as a user would act there).
void Later(QtHost& host, int milliseconds, std::function<void()> action);

}  // namespace kvt::qt
