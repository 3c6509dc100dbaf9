#pragma once
// "Semester/Quarter Restart Markers": a new or a listed marker for the
// ticked grades, or, captioned "Set Restart Marker for ...", for the
// student on the record screen; the strip of every marker. The timers
// stay paused while it is open and run again however it closes.

#include <optional>
#include <string>
#include <vector>

#include "core/services/TimerControl.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kRestartWindowCaption = "Semester/Quarter Restart Markers";
inline constexpr int kGradeBoxes = 15;  // every code the grade ladder knows

class frmRestartMarker : public ui::Form {
 public:
  static constexpr const char* kName = "frmRestartMarker";

  frmRestartMarker(ui::Host& host, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ControlArray<ui::CheckBox>& chkBatch = Frame1.AddArray<ui::CheckBox>("chkBatch");
  ui::TextBox& RestartDate = Add<ui::TextBox>("RestartDate");
  ui::CommandButton& cmdDateDown = Add<ui::CommandButton>("cmdDateDown");
  ui::CommandButton& cmdDateUp = Add<ui::CommandButton>("cmdDateUp");
  ui::TextBox& RestartText = Add<ui::TextBox>("RestartText");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  ui::ListBox& CurrentMarkers = Frame2.Add<ui::ListBox>("CurrentMarkers");
  ui::ProgressBar& ProgressBar = Add<ui::ProgressBar>("ProgressBar");
  ui::CommandButton& cmdNewMarker = Add<ui::CommandButton>("cmdNewMarker");
  ui::CommandButton& cmdRemoveMarkers = Add<ui::CommandButton>("cmdRemoveMarkers");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::Label& Text = Add<ui::Label>("Text");

 private:
  void Layout();
  void WhenLoaded();
  bool OneStudent() const;
  std::string TickedGrades();
  // restart.dat read again and shown in the list.
  void ListMarkers();
  void StepDate(int days);
  void SetNewMarker();
  void RemoveMarkers();

  ProgramState& s_;
  std::vector<std::string> lines_;  // restart.dat
  std::optional<TimersPaused> paused_;
};

// Whole-school mode, modeless.
void ShowRestartMarker(ProgramState& s);
// The student on the record screen, captioned so.
void ShowRestartMarkerFor(ProgramState& s, const std::string& caption);

}  // namespace kvt
