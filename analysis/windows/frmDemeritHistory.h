#pragma once
// "History of Demerits": the graph of the student it is given, drawn
// once at load for the student shown then, with two month calendars
// above it and a Print label. Modeless; the record screen's Close
// unloads it.

#include <optional>

#include "analysis/DemeritHistory.h"
#include "data/StudentOnFile.h"
#include "platform/clock/Date.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmDemeritHistory : public ui::Form {
 public:
  static constexpr const char* kName = "frmDemeritHistory";

  frmDemeritHistory(ui::Host& host, ProgramState& s);

  ui::ControlArray<ui::Frame>& MonthFrame = AddArray<ui::Frame>("MonthFrame");
  ui::ControlArray<ui::Label>& Week = AddArray<ui::Label>("Week");
  ui::Shape& Mark = Add<ui::Shape>("Mark");
  ui::Label& cmdPrint = Add<ui::Label>("cmdPrint");

  const std::optional<DemeritGraph>& Graph() const { return graph_; }
  // The student the graph is drawn for at the next load.
  void ShowFor(const StudentOnFile& student) { student_ = student; }

 private:
  void Place();
  void LoadGraph();
  void BuildCalendars();
  void PrintClicked();

  ProgramState& s_;
  StudentOnFile student_;
  std::optional<DemeritGraph> graph_;
};

// The week rows of a month: " S  M  T  W  T  F  S" under the caption,
// then six rows of two-digit days ("" for a row the month does not reach).
struct MonthRows {
  std::string caption;  // "August 2009"
  std::array<std::string, 6> weeks;
  int todayRow = -1, todayColumn = -1;
};
MonthRows MonthRowsOf(int year, int month, const Date& today);

void ShowDemeritHistory(ProgramState& s, const StudentOnFile& student);

}  // namespace kvt
