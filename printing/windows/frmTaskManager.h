#pragma once
// The print task manager: the day's print run with its tasks, grade and
// stage filters, list options and the serve-date reminders. One opening is
// one run; the other print tasks read its boxes while it lasts.

#include <array>

#include "platform/ui/Ui.h"
#include "printing/lists/AttendanceLists.h"
#include "printing/queue/BuildQueue.h"
#include "printing/taskmanager/PrintRun.h"

namespace kvt {

struct ProgramState;

inline constexpr int kTaskManagerWidth = 7545;
inline constexpr int kTaskManagerWideWidth = 11730;  // with the reminders
inline constexpr int kTaskManagerHeight = 6585;
inline constexpr int kTaskManagerHelpHeight = 7920;
inline constexpr int kGradeBoxes = 13;

class frmTaskManager : public ui::Form, private PrintRunScreen {
 public:
  static constexpr const char* kName = "frmTaskManager";

  frmTaskManager(ui::Host& h, ProgramState& s);

  // Slips.
  ui::Frame& Frame3 = Add<ui::Frame>("Frame3");
  ui::CheckBox& chkSlips = Frame3.Add<ui::CheckBox>("chkSlips");
  ui::OptionButton& optByRoll = Frame3.Add<ui::OptionButton>("optByRoll");
  ui::OptionButton& Option2 = Frame3.Add<ui::OptionButton>("Option2");
  ui::CheckBox& chkLunchAsAdvisor = Frame3.Add<ui::CheckBox>("chkLunchAsAdvisor");
  ui::Image& SlipsDone = Frame3.Add<ui::Image>("SlipsDone");
  // Attendance lists.
  ui::Frame& Frame4 = Add<ui::Frame>("Frame4");
  ui::CheckBox& chkAttendance = Frame4.Add<ui::CheckBox>("chkAttendance");
  ui::Label& Label1 = Frame4.Add<ui::Label>("Label1");
  ui::TextBox& NumLists = Frame4.Add<ui::TextBox>("NumLists");
  ui::CheckBox& SortByGrade = Frame4.Add<ui::CheckBox>("SortByGrade");
  ui::Label& Label4 = Frame4.Add<ui::Label>("Label4");
  ui::Image& AttendanceDone = Frame4.Add<ui::Image>("AttendanceDone");
  // Contact-home requests.
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  ui::CheckBox& chkCallHome = Frame2.Add<ui::CheckBox>("chkCallHome");
  ui::OptionButton& optContactsYes = Frame2.Add<ui::OptionButton>("optContactsYes");
  ui::OptionButton& optContactClear = Frame2.Add<ui::OptionButton>("optContactClear");
  ui::Image& CallHomeDone = Frame2.Add<ui::Image>("CallHomeDone");
  // Grade filter.
  ui::Frame& Frame7 = Add<ui::Frame>("Frame7");
  ui::ControlArray<ui::CheckBox>& Check1 = Frame7.AddArray<ui::CheckBox>("Check1");
  ui::Label& Label5 = Frame7.Add<ui::Label>("Label5");
  // Automatic reports.
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::CheckBox& chkAutoRpt = Frame1.Add<ui::CheckBox>("chkAutoRpt");
  ui::ControlArray<ui::CheckBox>& chkStage = Frame1.AddArray<ui::CheckBox>("chkStage");
  ui::Image& AutoDone = Frame1.Add<ui::Image>("AutoDone");
  // Stage filter.
  ui::Frame& Frame6 = Add<ui::Frame>("Frame6");
  ui::ControlArray<ui::CheckBox>& IncludeStage = Frame6.AddArray<ui::CheckBox>("IncludeStage");
  ui::CheckBox& chkIncludeAminConfirmation = Frame6.Add<ui::CheckBox>("chkIncludeAminConfirmation");
  ui::Label& Label6 = Frame6.Add<ui::Label>("Label6");
  // Serve-date reminders.
  ui::Frame& Frame5 = Add<ui::Frame>("Frame5");
  ui::ControlArray<ui::Label>& TitleCons = Frame5.AddArray<ui::Label>("TitleCons");
  ui::ControlArray<ui::OptionButton>& OptionCons = Frame5.AddArray<ui::OptionButton>("OptionCons");
  ui::ControlArray<ui::Label>& WeekDays = Frame5.AddArray<ui::Label>("WeekDays");
  ui::ControlArray<ui::Label>& Prefix = Frame5.AddArray<ui::Label>("Prefix");
  ui::CommandButton& cmdAddDay = Frame5.Add<ui::CommandButton>("cmdAddDay");
  ui::CommandButton& cmdSubDay = Frame5.Add<ui::CommandButton>("cmdSubDay");
  ui::CommandButton& cmdEdit = Frame5.Add<ui::CommandButton>("cmdEdit");
  ui::Frame& EditFrame = Frame5.Add<ui::Frame>("EditFrame");
  ui::ControlArray<ui::CheckBox>& UseDay = EditFrame.AddArray<ui::CheckBox>("UseDay");
  ui::TextBox& PrefixText = EditFrame.Add<ui::TextBox>("PrefixText");
  ui::CommandButton& cmdSave = EditFrame.Add<ui::CommandButton>("cmdSave");
  ui::CommandButton& cmdApply = EditFrame.Add<ui::CommandButton>("cmdApply");
  ui::CheckBox& HoldCheck = EditFrame.Add<ui::CheckBox>("HoldCheck");
  // The run.
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Print Tasks"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Cancel"
  ui::CheckBox& chkhelp = Add<ui::CheckBox>("chkhelp");
  ui::Label& help = Add<ui::Label>("help");
  ui::OptionButton& ListDone = Add<ui::OptionButton>("ListDone");
  ui::Label& ListCounter = Add<ui::Label>("ListCounter");

  // BuildWorkingList: the day's queue, once per opening.
  long BuildWorkingList();
  QueueOptions Options() const;
  // The day option and the shown grade boxes, for the attendance lists.
  AttendanceOptions ListOptions() const;
  // FillConsequences: the reminder rows from dtbs.dat; false when the
  // user declined the repair of a damaged file.
  bool FillConsequences();
  // The last opening stopped while loading: the repair was declined.
  bool RepairDeclined() const { return repairDeclined_; }

 private:
  void Design();
  void DesignReminders();
  void WireOptions();
  void WireIncludeAll(ui::ControlArray<ui::CheckBox>& row, int last, bool& completing);
  void WireReminders();
  void WireHelp();
  void Loading();
  void Unloading();
  void PrintTasks();
  void StageBoxes();
  void ShowChosenDate();
  void EditRow(int row);
  void UseDayClicked(int index);
  void SaveRow();

  void TaskStarted(PrintTaskKind task) override;
  long BuildQueueOnce() override { return BuildWorkingList(); }

  ProgramState& s_;
  bool completingGrades_ = false, completingStages_ = false;
  bool repairDeclined_ = false;
  int chosenRow_ = 0;   // the reminder row clicked, 0 none
  int editingRow_ = 0;  // the row in the editor, 0 none
};

// The main window's three buttons.
enum class TaskManagerOpening { DetentionSlips, AttendanceLists, ThirtyDayReports };
void OpenTaskManager(ProgramState& s, TaskManagerOpening how);

// BuildWorkingList for the print tasks that run inside the task manager's run.
long BuildWorkingList(ProgramState& s);

}  // namespace kvt
