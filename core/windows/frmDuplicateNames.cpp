/*
 * Lets the user pick one student from a run of records with the same name. AskAbout has to come
 * before loading, because loading finds the run from the student stored there. Choosing an option
 * re-reads its record, and the way the window closes settles the name that Choice returns beside
 * the student.
 */
#include "core/windows/frmDuplicateNames.h"

#include <string>

#include "core/lookup/NameForms.h"
#include "core/lookup/NameSearchChoices.h"
#include "core/records/StudentFile.h"
#include "core/lookup/StudentNames.h"
#include "core/services/Text.h"
#include "state/ProgramState.h"
#include "core/windows/WindowNames.h"
#include "core/services/PortCalls.h"

namespace kvt {

frmDuplicateNames::frmDuplicateNames(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Duplicate Names");
  SetBackColor(ui::FromBgr(0x00C0FFFF));
  Move(300, 300, 6600, 5400);
  Label1.Move(120, 120, 6240, 300);
  Label1.SetAlignment(ui::kAlignCenter);
  Label1.SetBackStyle(0);
  Label1.SetCaption("We have found students with the name you are seeking.");
  Frame1.Move(120, 480, 6240, 3960);
  Frame1.SetCaption("Select the student you are looking for:");
  // Loaded addresses these options by position in the run, so a run must not hold more students
  // than are made here.
  for (int i = 0; i < static_cast<int>(kMostDuplicatesOffered); ++i) {
    ui::OptionButton& option = DupeOption.Add(i);
    option.Move(240, 300 + 300 * i, 5880, 285);
    option.SetVisible(false);
  }
  cmdOK.Move(1680, 4560, 1335, 420);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.Move(3600, 4560, 1335, 420);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);

  OnLoad = [this] { Loaded(); };
  DupeOption.Handle(&ui::OptionButton::OnClick, [this](int i) { Choose(i); });
  DupeOption.Handle(&ui::OptionButton::OnDblClick, [this](int i) {
    Choose(i);
    if (chosen_) name_ = chosen_->record.Name();
    Unload();
  });
  cmdOK.OnClick = [this] {
    // Set before Unload, because OnUnload may still rewrite the name into its entry form.
    if (chosen_) name_ = RTrim(chosen_->record.Name());
    Unload();
  };
  cmdCancel.OnClick = [this] {
    NoneChosen();
    Unload();
  };
  // Closing the window chooses nobody, as Cancel does.
  OnQueryUnload = [this](int&, int mode) {
    // The mode is tested because the buttons unload the window too; clearing there would throw
    // away the student just chosen.
    if (mode == ui::kFormControlMenu) NoneChosen();
  };
  OnUnload = [this](int&) {
    // kNoStudent has to pass through unchanged, so that the caller can still tell that nobody was
    // chosen.
    if (EntryWindowVisible(s_) && name_ != kNoStudent && chosen_) {
      name_ = EntryForm(chosen_->record.StudentID(), chosen_->record.Name());
    }
  };
}

void frmDuplicateNames::AskAbout(const StudentOnFile& found, const std::string& name) {
  found_ = found;
  // Choice answers with the student found until Loaded puts the first of the run in its place.
  chosen_ = found;
  name_ = name;
}

void frmDuplicateNames::Loaded() {
  CoreState& core = s_.core;
  core.DuplicateCheckOn = true;
  if (const ui::Form* main = ExistingWindow(s_, kMainWindowName)) {
    Move(main->Left() + 300, main->Top() + 300);
  }
  const DuplicateRun run = FindDuplicateRun(s_, found_);
  FirstDuplicateNo = run.first;
  // Until an option is chosen the first of the run is the answer.
  chosen_ = ReadStudent(s_, FirstDuplicateNo);
  name_ = SwappedNameOrder(chosen_->record.Name());
  for (std::size_t i = 0; i < run.students.size(); ++i) {
    ui::OptionButton& option = DupeOption(static_cast<int>(i));
    option.SetCaption(DuplicateOptionCaption(s_, run.students[i]));
    option.SetVisible(true);
  }
  Label1.SetCaption(DuplicatesFoundText(run.students.size()));
  SetCaption(Caption() + " - " + name_);
}

// The run's records are consecutive: with FirstDuplicateNo 40, option 2 reads record 42. The name
// is left alone here; OK or a double click takes it from the chosen record.
void frmDuplicateNames::Choose(int index) { chosen_ = ReadStudent(s_, FirstDuplicateNo + static_cast<std::uint32_t>(index)); }

void frmDuplicateNames::NoneChosen() {
  name_ = kNoStudent;
  chosen_.reset();
}

}  // namespace kvt
