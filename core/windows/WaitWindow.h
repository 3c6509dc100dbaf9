#pragma once
// The wait window (frmWait) for the length of one long task: shown, not
// modal, when the handle is made and there is a screen; closed when the
// handle goes, also when the task throws. Without a screen every call does
// nothing.

#include <cstddef>
#include <string>

namespace kvt {

struct ProgramState;

class WaitWindow {
 public:
  // Clears the window, prints line and shows a bar from 0 to max (at
  // least 1, so an empty task still shows a bar); with a caption, the
  // window is shown with it (else with the caption it has).
  WaitWindow(ProgramState& s, const std::string& line, std::size_t max, const std::string& caption = "");
  // The line alone, the bar hidden (a task that cannot tell how far it is).
  WaitWindow(ProgramState& s, const std::string& line);
  ~WaitWindow();
  WaitWindow(const WaitWindow&) = delete;
  WaitWindow& operator=(const WaitWindow&) = delete;

  // The bar at value, held at its end. Progress and caption are shown at
  // most about 20 times a second of the program's clock (RepaintPace.h);
  // the end of the bar at once.
  void Progress(std::size_t value);
  void Caption(std::string_view caption);  // copied only while the window is open
  // Closes it before the handle goes.
  void Close();

 private:
  ProgramState& s_;
};

// For steps that run inside another task's wait window: they change it
// only while it is loaded, and never load it.
void CaptionOpenWait(ProgramState& s, const std::string& caption);
// Clears the loaded wait window and prints the line in it.
void PrintInOpenWait(ProgramState& s, const std::string& line);

}  // namespace kvt
