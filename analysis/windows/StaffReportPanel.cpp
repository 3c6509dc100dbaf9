/*
 * Moves staff codes between a list of available staff and a print job, and prints a report for the
 * members of the job. staff_, job_ and students_ hold the truth; the handlers change them and
 * Refill redraws both list boxes, so a row index is also a vector index. Checking XREF turns the
 * right-hand list from staff into students while the job stays, and most handlers branch on that
 * mode. StaffReport puts the tab back to its starting state: the job empty, XREF off and the staff
 * read again.
 */
#include "analysis/windows/StaffReportPanel.h"

#include <algorithm>

#include "analysis/windows/PlacedControl.h"
#include "analysis/windows/ReportTabHelp.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kAddToJobCaption = "Double Click to ADD to job";
constexpr const char* kXrefCaption = "Click on name for Xref Report";

// The order ignores ASCII case, and codes that compare equal keep the order they had.
void SortByCode(std::vector<StaffMember>& members) {
  std::stable_sort(members.begin(), members.end(),
                   [](const StaffMember& a, const StaffMember& b) { return AsciiFoldedLess(a.code, b.code); });
}

// The window stays still while a job lets the progress window hear Escape.
struct HeldStill {
  ui::Form& form;
  ui::CheckBox& busy;
  HeldStill(ui::Form& f, ui::CheckBox& b) : form(f), busy(b) {
    busy.SetValue(ui::kChecked);
    form.SetEnabled(false);
  }
  // Runs however the print ends, an exception included, so the window cannot be left disabled.
  ~HeldStill() {
    form.SetEnabled(true);
    busy.SetValue(ui::kUnchecked);
  }
};

}  // namespace

// Members are initialised in the order of their declaration, so Frame2 and Frame1 must be declared
// ahead of JobList and StaffList, which are made inside them.
StaffReportPanel::StaffReportPanel(ProgramState& s, ui::Form& form, ui::Frame& frame, StaffPanelWindow window)
    : Frame2(PlacedIn<ui::Frame>(frame, "Frame2", "Print Reports for:", 960, 240, 2415, 3135)),
      JobList(PlacedIn<ui::ListBox>(Frame2, "JobList", "", 120, 240, 2175, 2790)),
      Frame1(PlacedIn<ui::Frame>(frame, "Frame1", kAddToJobCaption, 3600, 240, 2415, 3135)),
      StaffList(PlacedIn<ui::ListBox>(Frame1, "StaffList", "", 120, 240, 2175, 2790)),
      Label1(PlacedIn<ui::Label>(frame, "Label1", "", 120, 3480, 1215, 495)),
      chkXREF(PlacedIn<ui::CheckBox>(frame, "chkXREF", "XREF", 240, 3600, 1095, 255)),
      Command2(PlacedIn<ui::CommandButton>(frame, "Command2", "Print Report", 2160, 3480, 1215, 375)),
      cmdClearAll(PlacedIn<ui::CommandButton>(frame, "cmdClearAll", "Clear All", 3720, 3480, 1095, 375)),
      Command1(PlacedIn<ui::CommandButton>(frame, "Command1", "Add All", 4920, 3480, 1095, 375)),
      s_(s),
      form_(form),
      window_(std::move(window)) {
  // The box lies within the area of Label1 and has to be in front of it to be seen and clicked.
  chkXREF.ZOrder(0);
  chkXREF.SetEnabled(false);
  Command2.SetEnabled(false);
  Wire();
  WireHelp();
}

void StaffReportPanel::Wire() {
  StaffList.OnDblClick = [this] { MoveToJob(); };
  StaffList.OnClick = [this] { StaffChosen(); };
  JobList.OnDblClick = [this] { MoveBack(); };
  cmdClearAll.OnClick = [this] { ClearAll(); };
  Command1.OnClick = [this] { AddAll(); };
  chkXREF.OnClick = [this] { XrefClicked(); };
  Command2.OnClick = [this] { PrintReport(); };
}

void StaffReportPanel::WireHelp() {
  // The text comes from a function called at each move, so it follows the current mode, list and
  // boxes rather than those at wiring time.
  const auto help = [this](ui::Control& c, std::function<std::string()> text) {
    c.OnMouseMove = [this, text = std::move(text)](int, int, int, int) { window_.showHelp(text()); };
  };
  help(cmdClearAll, [] { return std::string(kClearAllHelp); });
  help(JobList, [] { return std::string(kJobListHelp); });
  help(Command2, [this] {
    const StaffIncludes in = Includes();
    return PrintReportHelp(JobList.ListCount() == 0, in.AnyKind() || in.tally);
  });
  help(StaffList, [this] { return std::string(CrossReference() ? kXrefStudentsHelp : kStaffListHelp); });
  help(Command1, [] { return std::string(kAddAllHelp); });
  help(Label1, [this] { return XrefHelp(chkXREF.Enabled()); });
  help(chkXREF, [this] { return XrefHelp(chkXREF.Enabled()); });
}

void StaffReportPanel::StaffReport() {
  // Unchecking the box can raise XrefClicked, which would call back into this method; the flag
  // makes it return at once.
  resetting_ = true;
  chkXREF.SetValue(ui::kUnchecked);
  resetting_ = false;
  chkXREF.SetEnabled(false);
  Command2.SetEnabled(false);
  Frame1.SetCaption(kAddToJobCaption);
  students_.clear();
  job_.clear();
  staff_ = StaffMembersOf(s_);
  // The box is already unchecked here, so Refill lists staff and not students.
  SortByCode(staff_);
  Refill();
}

void StaffReportPanel::Refill() {
  JobList.Clear();
  for (const StaffMember& m : job_) JobList.AddItem(m.code);
  StaffList.Clear();
  if (CrossReference()) {
    for (const RankRow& row : students_) StaffList.AddItem(std::string(row.Item()));
  } else {
    for (const StaffMember& m : staff_) StaffList.AddItem(m.code);
  }
}

// Outside the cross-reference mode the code moves into the job. Within it the row is a student,
// whose record is opened instead, and the job is untouched.
void StaffReportPanel::MoveToJob() {
  const int i = StaffList.ListIndex();
  if (i < 0) return;
  if (CrossReference()) {
    if (i >= static_cast<int>(students_.size())) return;
    const std::uint32_t n = RecordOfRow(s_, students_[static_cast<std::size_t>(i)]);
    if (n == 0) return;
    OpenWindow(s_, s_.ports.recordScreen.video, ReadStudent(s_, n));
    return;
  }
  if (i >= static_cast<int>(staff_.size())) return;
  job_.push_back(staff_[static_cast<std::size_t>(i)]);
  staff_.erase(staff_.begin() + i);
  SortByCode(job_);
  Refill();
  chkXREF.SetEnabled(true);
  Command2.SetEnabled(true);
}

void StaffReportPanel::MoveBack() {
  const int i = JobList.ListIndex();
  if (i < 0 || i >= static_cast<int>(job_.size())) return;
  // Copied before the erase, which would invalidate a reference into job_.
  const StaffMember m = job_[static_cast<std::size_t>(i)];
  job_.erase(job_.begin() + i);
  // In cross-reference mode the staff list holds students: the code leaves
  // the job and comes back with the staff list when the mode ends.
  if (!CrossReference()) {
    staff_.push_back(m);
    SortByCode(staff_);
  }
  Refill();
  if (job_.empty()) {
    Command2.SetEnabled(false);
    // A cross-reference needs at least one staff member, so emptying the job ends the mode with a
    // full reset.
    if (CrossReference()) StaffReport();
  }
}

void StaffReportPanel::StaffChosen() {
  // Entering the mode disables printing; choosing a student is what allows it again.
  if (CrossReference() && StaffList.ListIndex() >= 0) Command2.SetEnabled(true);
}

void StaffReportPanel::ClearAll() {
  job_.clear();
  // The full staff is read again instead of moving the job's members back one by one.
  staff_ = StaffMembersOf(s_);
  SortByCode(staff_);
  Refill();
  Command2.SetEnabled(false);
  chkXREF.SetEnabled(false);
}

void StaffReportPanel::AddAll() {
  // Any answer but OK leaves both lists as they were.
  if (Ask(s_, kAddAllWarning, ui::MsgButtons::OKCancel, ui::MsgIcon::None, "Warning...") != ui::MsgResult::OK) return;
  staff_.clear();
  job_ = StaffMembersOf(s_);
  SortByCode(job_);
  Refill();
  chkXREF.SetEnabled(true);
  Command2.SetEnabled(true);
}

void StaffReportPanel::XrefClicked() {
  if (resetting_) return;
  // The box already has its new state here. Unchecked means the mode was just left, and
  // StaffReport then empties the job too.
  if (!CrossReference()) {
    StaffReport();
    Command1.SetEnabled(true);
    cmdClearAll.SetEnabled(true);
    return;
  }
  for (ui::CommandButton* b : {&Command2, &Command1, &cmdClearAll}) b->SetEnabled(false);
  // The tally sheet starts off in this mode, but the user may check it again before printing.
  window_.tally.SetValue(ui::kUnchecked);
  StopTimers(s_);
  students_ = XrefStudents(s_);
  Frame1.SetCaption(kXrefCaption);
  Refill();
}

StaffIncludes StaffReportPanel::Includes() const {
  // The values go in by position and must keep the order infractions, admins, contacts, tally.
  return {window_.infractions.Value() == ui::kChecked, window_.admins.Value() == ui::kChecked,
          window_.contacts.Value() == ui::kChecked, window_.tally.Value() == ui::kChecked};
}

void StaffReportPanel::PrintReport() {
  if (!window_.datesReady()) return;
  const StaffIncludes in = Includes();
  // The tally alone is enough to print; with no kind and no tally, or no staff, the press only
  // beeps.
  if (job_.empty() || !(in.AnyKind() || in.tally)) {
    s_.host->Beep();
    return;
  }
  StaffReportJob job;
  job.members = job_;
  job.includes = in;
  window_.days(job.fromCode, job.toCode);
  job.rangeLine = window_.rangeLine();
  if (CrossReference()) {
    const int i = StaffList.ListIndex();
    if (i < 0 || i >= static_cast<int>(students_.size())) {
      s_.host->Beep();
      return;
    }
    job.xrefStudent = students_[static_cast<std::size_t>(i)];
  }
  // The job's members are a copy of job_ in list order, so member i is row i and the selection
  // shows the progress.
  job.memberStarted = [this](std::size_t i) { JobList.SetListIndex(static_cast<int>(i)); };
  // Made after the last early return, so the window is held only for a print that really starts.
  const HeldStill still(form_, window_.busy);
  PrintStaffReports(s_, job);
}

}  // namespace kvt
