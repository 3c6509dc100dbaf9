/*
 * Takes the user from choosing a text file to running the import of its lines. Step 1 reads the
 * file into file_; step 2 shows one of its lines and, through FieldIs, adds a column to plan_ for
 * each field the user identifies; step 3 collects which columns may change. StartImport then
 * checks the plan, builds the staff look-up if the plan needs one, and hands plan and lines to the
 * import. Redo is the common way back to the start of step 2: it empties the columns and shows the
 * line again. The background timers are stopped on opening and networking is started again on
 * unloading.
 */
#include "roster/windows/frmImport.h"

#include "core/records/OpenFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "roster/import/ImportData.h"
#include "roster/import/StaffLookUp.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The order matters: an option's index picks its caption here and its letter in
// roster::kImportFieldLetters. The wording matters too, since LinkNames looks for "Last", "First"
// and "Flag" in these captions and ToStepThree looks for "this".
constexpr const char* kOptionCaptions[] = {"Last Name", "First Name", "Phone Number", "Grade",
                                           "Student ID", "Roll", "Advisor", "Ethnic Code",
                                           "Sex", "Flag Register Code", "Ignore this data"};
constexpr int kOptions = 11;
constexpr int kIgnore = 10;
constexpr Color kGrey = ui::FromBgr(0xC0C0C0);
constexpr Color kBlue = ui::FromBgr(0xFFFFC0);

// The fields of a line as step 2 shows them.
std::vector<std::string> ShownFields(const roster::ImportLine& line) {
  // A line that failed to parse gives no fields, and ShowLine takes the empty list as its sign to
  // report the problem.
  if (line.end != CsvLineEnd::Read) return {};
  return line.values;
}

}  // namespace

frmImport::frmImport(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Place();
  OnLoad = [this] { Opened(); };
  OnUnload = [this](int&) { StartNetworking(s_); };
  Drive.OnChange = [this] {
    try {
      // Reading the drive's folder can fail. The error is then told and the folder list is left
      // where it was, as SetPath is not reached.
      DirList.SetPath(s_.fs.CurDir(Drive.Drive()[0]));
    } catch (const FileError& e) {
      Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, Caption());
    }
  };
  // Drive, folder and file lists are chained: a new drive sets the folder, and a new folder sets
  // the files.
  DirList.OnChange = [this] { fileList.SetPath(DirList.Path()); };
  optCSV.OnClick = [this] { fileList.SetPattern("*.csv"); };
  optText.OnClick = [this] { fileList.SetPattern("*.txt;*.dat"); };
  optAllFiles.OnClick = [this] { fileList.SetPattern("*.*"); };
  fileList.OnClick = [this] { Label2.SetCaption(fileList.FileName()); };
  fileList.OnDblClick = [this] { ToStepTwo(); };
  Command7.OnClick = [this] { ToStepTwo(); };
  Command8.OnClick = [this] { cmdCancel.OnClick(); };
  cmdCancel.OnClick = [this] {
    Unload();
    OpenFiles(s_);
  };
  Option1.Handle(&ui::OptionButton::OnClick, [this](int index) { FieldIs(index); });
  Command1.OnClick = [this] {
    if (file_.lines.empty()) return;
    // Wraps to the first line after the last: with 3 lines and shown_ at 2, (2 + 1) % 3 gives 0.
    // The check for an empty file keeps the remainder from dividing by zero. Redo follows because
    // answers given for one line are not carried over to another.
    shown_ = (shown_ + 1) % file_.lines.size();
    Redo();
  };
  Command2.OnClick = [this] { Redo(); };
  Check1.Handle(&ui::CheckBox::OnClick, [this](int index) { LinkNames(index); });
  optCase.Handle(&ui::OptionButton::OnClick, [this](int) { ShowCaseNote(); });
  Command4.OnClick = [this] { ToStepThree(); };
  Command6.OnClick = [this] { StartImport(); };
}

void frmImport::Place() {
  SetCaption("Import Wizard Step 1");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 3700, 6660);
  Label2.Move(120, 60, 3400, 420);
  Label2.SetWordWrap(true);
  Label2.SetCaption("Follow these steps to select your import file.");
  frameImport.Move(120, 480, 3400, 5700);
  LabelDrive.Move(120, 240, 3100, 255);
  LabelDrive.SetCaption("A. Tell the Wizard which DRIVE:");
  Drive.Move(120, 500, 3100, 315);
  LabelLook.Move(120, 900, 3100, 255);
  LabelLook.SetCaption("B. Tell the Wizard where to LOOK:");
  DirList.Move(120, 1160, 3100, 1400);
  LabelType.Move(120, 2640, 3100, 255);
  LabelType.SetCaption("C. Tell the Wizard the file TYPE:");
  optCSV.Move(120, 2900, 3100, 255);
  optCSV.SetCaption("Comma Separated Variables (CSV)");
  optText.Move(120, 3160, 3100, 255);
  optText.SetCaption("Text Files (*.txt; *.dat)");
  optAllFiles.Move(120, 3420, 3100, 255);
  optAllFiles.SetCaption("Show All files (*.*)");
  LabelFile.Move(120, 3760, 3100, 255);
  LabelFile.SetCaption("D. Tell the Wizard which FILE:");
  fileList.Move(120, 4020, 3100, 1000);
  Command7.Move(1800, 5160, 1420, 400);
  Command7.SetCaption("Next >");
  Command8.Move(120, 5160, 1420, 400);
  Command8.SetCaption("Cancel");
  for (int k = 0; k < kShownFields; ++k) {
    // Field k has its text, its check box and its locked label on one row, so the three arrays
    // must keep the same index. Row 2, for example, sits at 600 + 2 * 360 = 1320.
    const int top = 600 + k * 360;
    ui::Label& data = TheData.Add(k);
    data.Move(120, top, 2900, 315);
    data.SetVisible(false);
    ui::CheckBox& box = Check1.Add(k);
    box.Move(3120, top, 2900, 315);
    box.SetVisible(false);
    ui::Label& locked = LockedOut.Add(k);
    locked.Move(3360, top, 2660, 315);
    locked.SetVisible(false);
  }
  for (int k = 0; k < kOptions; ++k) {
    ui::OptionButton& option = Option1.Add(k);
    option.Move(3120, 600 + k * 360, 2900, 315);
    option.SetCaption(kOptionCaptions[k]);
    option.SetVisible(false);
  }
  Frame2.SetCaption("Flag Register Codes");
  Frame2.Move(120, 5640, 5900, 1000);
  Frame2.SetVisible(false);
  Label3.Move(120, 520, 5660, 420);
  Label3.SetWordWrap(true);
  const char* cases[] = {"Upper Case", "Lower Case", "Either Case"};
  for (int k = 0; k < 3; ++k) {
    ui::OptionButton& option = optCase.Add(k);
    option.Move(120 + k * 1900, 230, 1800, 285);
    option.SetCaption(cases[k]);
  }
  Label4.Move(120, 6700, 5900, 480);
  Label4.SetWordWrap(true);
  Label4.SetCaption("Check the items on the left that you will allow to change  when importing from your file.");
  Label4.SetVisible(false);
  Command1.Move(120, 7240, 2600, 420);
  Command1.SetCaption("Show A Different Record");
  Command2.Move(2840, 7240, 1300, 420);
  Command2.SetCaption("Redo");
  Command4.Move(4400, 7240, 1620, 420);
  Command4.SetCaption("Next >>");
  // Shares its place with Command4. The two are never shown together: Command4 ends step 2 and
  // Command6 ends step 3.
  Command6.Move(4400, 7240, 1620, 420);
  Command6.SetCaption("Next >>>");
  cmdCancel.Move(4400, 7720, 1620, 420);
  cmdCancel.SetCaption("Cancel");
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Command1, &Command2, &Command4, &Command6, &cmdCancel})
    c->SetVisible(false);
}

void frmImport::Opened() {
  StopTimers(s_);
  CentreOnScreen();
  workingFolder_ = s_.fs.CurDir();
  plan_ = {};
  Drive.SetFileSystem(s_.fs);
  DirList.SetFileSystem(s_.fs);
  fileList.SetFileSystem(s_.fs);
  // The first two characters are the drive, so "C:\Data" gives "C:".
  Drive.SetDrive(workingFolder_.substr(0, 2));
  DirList.SetPath(workingFolder_);
  fileList.SetPath(workingFolder_);
  fileList.SetPattern("*.csv");
  optCSV.SetValue(true);
  optCase(2).SetValue(true);
}

void frmImport::ToStepTwo() {
  if (fileList.FileName().empty()) return;
  // A root folder already ends in a backslash and other folders do not: "C:\" and "C:\Data" become
  // "C:\a.csv" and "C:\Data\a.csv".
  path_ = DirList.Path() + (DirList.Path().ends_with("\\") ? "" : "\\") + fileList.FileName();
  Label2.SetCaption(path_);
  try {
    file_ = roster::ReadImportFile(s_.fs, path_);
  } catch (const FileError& e) {
    Tell(s_, e.Number() == ErrPathNotFound || e.Number() == ErrFileNotFound ? "Please select a valid import file"
                                                                            : FileErrorMessage(s_, e),
         ui::MsgIcon::Exclamation, "Import Wizard Says:");
    return;
  }
  // A refused file returns before the step 1 frame is hidden, so the user can pick another at
  // once.
  if (file_.tooLarge || file_.lines.empty()) {
    Tell(s_, file_.tooLarge ? "This file is too large to be an import file." : "Please select a valid import file",
         ui::MsgIcon::Exclamation, "Import Wizard Says:");
    return;
  }
  Tell(s_, "We have found " + std::to_string(file_.lines.size()) + " records in the import file.", ui::MsgIcon::None,
       "Import Wizard Says:");
  // Must be known before any field is identified, because FieldIs locks the name fields unless
  // this is a names file.
  plan_.namesFile = roster::IsNamesFile(path_);
  frameImport.SetVisible(false);
  Move(Left(), Top(), 6300, 8640);
  Label2.SetWidth(6000);
  CentreOnScreen();
  shown_ = 0;
  Redo();
}

void frmImport::Redo() {
  SetCaption("Import Wizard Step 2 - Identify the blue data.");
  Label4.SetVisible(false);
  Command4.SetVisible(false);
  Command6.SetVisible(false);
  Command1.SetVisible(true);
  Command2.SetVisible(true);
  cmdCancel.SetVisible(true);
  Frame2.SetVisible(false);
  for (int k = 0; k < kShownFields; ++k) {
    // The caption goes before the tick, so if clearing the tick raises a click, LinkNames finds no
    // name in it and leaves the other boxes alone.
    Check1(k).SetCaption("");
    Check1(k).SetVisible(false);
    Check1(k).SetValue(ui::kUnchecked);
    LockedOut(k).SetVisible(false);
  }
  for (int k = 0; k < kOptions; ++k) {
    Option1(k).SetValue(false);
    // FieldIs disables each option as it is used, so all are given back here.
    Option1(k).SetEnabled(true);
    Option1(k).SetVisible(true);
  }
  for (int k = 0; k < 3; ++k) optCase(k).SetEnabled(false);
  // Columns are added in field order from an empty list, which is what keeps column k describing
  // field k.
  plan_.columns.clear();
  ShowLine();
}

void frmImport::ShowLine() {
  fields_ = ShownFields(file_.lines[shown_]);
  // The full count is stored before the list is cut to what the window can show. A line of 20
  // fields leaves plan_.fields at 20 and fields_ at 14, and only those 14 can be identified.
  plan_.fields = fields_.size();
  if (fields_.size() > static_cast<std::size_t>(kShownFields)) fields_.resize(kShownFields);
  for (int k = 0; k < kShownFields; ++k) {
    ui::Label& data = TheData(k);
    const bool there = static_cast<std::size_t>(k) < fields_.size();
    data.SetVisible(there);
    data.SetBackColor(kGrey);
    data.SetCaption(there ? (fields_[static_cast<std::size_t>(k)].empty() ? "<<Empty Field>>"
                                                                         : fields_[static_cast<std::size_t>(k)])
                          : "");
  }
  blue_ = 0;
  // With no fields, FieldIs returns at once, so an unreadable line can add no column. "Show A
  // Different Record" is still there to move on.
  if (fields_.empty()) {
    Label2.SetCaption("Line " + std::to_string(file_.lines[shown_].number) + " cannot be read: " +
                      std::string(CsvLineProblem(file_.lines[shown_].end)) + ". Show a different record.");
    return;
  }
  TheData(0).SetBackColor(kBlue);
  Label2.SetCaption("What is " + TheData(0).Caption() + "?");
}

void frmImport::FieldIs(int option) {
  // Clearing an option may call this too, so an option that is not set is ignored, as is a choice
  // made after the last field.
  if (!Option1(option).Value() || static_cast<std::size_t>(blue_) >= fields_.size()) return;
  const int p = blue_;
  const char letter = roster::kImportFieldLetters[static_cast<std::size_t>(option)];
  Check1(p).SetCaption(kOptionCaptions[option]);
  // Outside a names file, a last or first name gets a plain label in place of its check box.
  // StartImport accepts only visible boxes, so such a column can never be marked as allowed to
  // change.
  if ((letter == 'l' || letter == 'f') && !plan_.namesFile) {
    LockedOut(p).SetCaption(kOptionCaptions[option]);
    LockedOut(p).SetVisible(true);
  } else {
    Check1(p).SetVisible(true);
  }
  // Several fields may be ignored, so that option is only cleared and can be chosen again. Any
  // other option stands for one field at most and is disabled once used.
  if (option == kIgnore) {
    Option1(option).SetValue(false);
  } else {
    Option1(option).SetEnabled(false);
  }
  if (letter == 'z')
    for (int k = 0; k < 3; ++k) optCase(k).SetEnabled(true);
  // Added for ignored fields as well; skipping them would shift later columns off their fields.
  // Whether it may change is settled in StartImport.
  plan_.columns.push_back({letter, false});
  TheData(p).SetBackColor(kGrey);
  blue_ = p + 1;
  // With 5 fields, the fifth answer makes blue_ 5, which ends the questions: the options are
  // disabled and Next appears.
  if (static_cast<std::size_t>(blue_) >= fields_.size()) {
    Label2.SetCaption("If you are satisfied with your selections click NEXT");
    for (int k = 0; k < kOptions; ++k) Option1(k).SetEnabled(false);
    Command4.SetVisible(true);
    SetCaption("Import Wizard Step 2 - Click NEXT to continue.");
    return;
  }
  TheData(blue_).SetBackColor(kBlue);
  Label2.SetCaption("What is " + TheData(blue_).Caption() + "?");
}

// Last and first name change together, so ticking or clearing one gives the other the same value.
// linking_ stops the click that this may raise from running the method again.
void frmImport::LinkNames(int index) {
  if (linking_) return;
  linking_ = true;
  const std::string caption = Check1(index).Caption();
  const char* other = Contains(caption, "Last") ? "First" : Contains(caption, "First") ? "Last" : nullptr;
  if (other)
    for (int k = 0; k < kShownFields; ++k)
      if (k != index && Contains(Check1(k).Caption(), other)) Check1(k).SetValue(Check1(index).Value());
  linking_ = false;
  if (Contains(caption, "Flag")) {
    Frame2.SetVisible(true);
    ShowCaseNote();
  }
}

void frmImport::ShowCaseNote() {
  const char* which = optCase(0).Value() ? "upper case." : optCase(1).Value() ? "lower case." : "either case.";
  Label3.SetCaption(std::string("Import Wizard imports only the first character of this data which will be ") + which);
}

roster::FlagCase frmImport::CaseChosen() const {
  using roster::FlagCase;
  // With neither upper nor lower chosen the answer is Either, which is also what Opened selects.
  return optCase(0).Value() ? FlagCase::Upper : optCase(1).Value() ? FlagCase::Lower : FlagCase::Either;
}

void frmImport::ToStepThree() {
  for (int k = 0; k < kShownFields; ++k) {
    // Everything starts unticked, so data may change only where the user says so in this step.
    // Rows marked "Ignore this data" lose their box and cannot be ticked.
    Check1(k).SetValue(ui::kUnchecked);
    if (Contains(Check1(k).Caption(), "this")) Check1(k).SetVisible(false);
  }
  for (int k = 0; k < kOptions; ++k) Option1(k).SetVisible(false);
  Command1.SetVisible(false);
  Command2.SetVisible(false);
  Command4.SetVisible(false);
  SetCaption("Import Wizard Step 3 - Which Data May Change?");
  Label4.SetVisible(true);
  Label2.SetCaption("Click NEXT after choosing data.");
  Command6.SetVisible(true);
}

void frmImport::StartImport() {
  // FieldIs adds at most one column per shown field, so the index stays within the check boxes. A
  // box counts only when it is both visible and ticked.
  for (std::size_t k = 0; k < plan_.columns.size(); ++k) {
    const int i = static_cast<int>(k);
    plan_.columns[k].mayChange = Check1(i).Visible() && Check1(i).Value() == ui::kChecked;
  }
  plan_.flagCase = CaseChosen();
  // A refusal either closes the wizard or leaves step 3 open for another choice, as the refusal
  // itself says.
  if (const std::optional<roster::StartRefusal> refused = roster::CheckImportStart(plan_)) {
    Tell(s_, refused->message, ui::MsgIcon::Exclamation, "Import Wizard");
    if (refused->closesWizard) Unload();
    return;
  }
  // Another station's copy of the student file is replaced at its next copy-down.
  if (!KnowsEveryStudent(s_) &&
      Ask(s_,
          "This station does not publish: what the Wizard imports here is replaced by the Publisher's data at the "
          "next copy-down. Only new student ID numbers of students with notes are sent to the Publisher.",
          ui::MsgButtons::OKCancel, ui::MsgIcon::Exclamation, "Import Wizard") != ui::MsgResult::OK)
    return;
  roster::ImportRun run;
  run.plan = plan_;
  // Only a pointer to the lines is passed, so file_ must not be read again or cleared until
  // ImportData returns.
  run.lines = &file_.lines;
  if (plan_.StaffChanges()) {
    run.clearClassLists = AskYes(s_, "Shall we clear the old class lists before updating the new ones?", "Import Wizard");
    SetCaption("Import Wizard - Building Staff Look Up Table");
    // The title is put back and Command6 is still visible, so Next works again after an incomplete
    // look-up.
    if (roster::BuildLookUp(s_, plan_, file_.lines, run.lookUp) != roster::LookUpEnd::Complete) {
      SetCaption("Import Wizard Step 3 - Which Data May Change?");
      return;  // nothing written: the user may start again
    }
  }
  SetCaption("Import Wizard - Importing Data");
  // Hidden before the import begins, so that it cannot be started a second time while it runs.
  Command6.SetVisible(false);
  const roster::ImportOutcome outcome = roster::ImportData(s_, run);
  // Stopped from the spelling window: no closing message, only the lines refused before.
  if (outcome.end != roster::ImportEnd::Stopped || !outcome.problems.empty()) SetCaption("Task Completed");
  if (outcome.end != roster::ImportEnd::Stopped)
    Tell(s_, roster::ImportReportText(outcome), outcome.updated > 0 ? ui::MsgIcon::None : ui::MsgIcon::Exclamation,
         "The Wizard Says:");
  // The refused lines are told apart from the closing report, so they are shown even when the user
  // stopped the import.
  if (const std::string problems = roster::ImportProblemsText(outcome); !problems.empty())
    Tell(s_, problems, ui::MsgIcon::Exclamation, "The Wizard Says:");
  Unload();
}

void ShowImport(ProgramState& s) {
  if (auto* w = WindowToOpen<frmImport>(s)) w->Show();
}

}  // namespace kvt
