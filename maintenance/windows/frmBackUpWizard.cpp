/*
 * Runs the back-up and restore window from opening to close. Loading recalls the last job record,
 * and choosing a drive and folder unlocks the later steps. BackUpNow or RestoreNow settles the
 * questions about archives and hands a list of job lines to Begin, which closes the data files and
 * starts Timer1. Step then carries out a line per tick until Finished or a failure handler takes
 * over. Those paths and Cancel meet in EndWizard, which writes the job record and puts files and
 * timers back. The handlers read job_, filesClosed_ and ending_ to know how far things have got.
 */
#include "maintenance/windows/frmBackUpWizard.h"

#include "core/calendar/SchoolYear.h"
#include "core/records/OpenFiles.h"
#include "core/services/ExportedFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/SchoolMode.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "maintenance/allentries/AllEntriesExport.h"
#include "maintenance/allentries/AllEntriesImport.h"
#include "maintenance/backup/JobPaths.h"
#include "maintenance/backup/JobWriters.h"
#include "maintenance/backup/WizardChoices.h"
#include "platform/fs/FileError.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Full height of the window. WhenLoaded opens it at a hundredth of this, 8295 / 100 = 82, and Grow
// adds a fiftieth, 8295 / 50 = 165, on each tick of Timer2.
constexpr int kDesignHeight = 8295;
constexpr const char* kWizardTitle = "Back Up Wizard";
const Color kGreyedText = ui::FromBgr(12632256);
const Color kChangedPath = ui::FromBgr(128);

// A box in any state but unchecked becomes unchecked, so a third, greyed state would be cleared
// too. BoxTicked counts just kChecked as on.
void ToggleBox(ui::CheckBox& box) { box.SetValue(box.Value() == ui::kUnchecked ? ui::kChecked : ui::kUnchecked); }
bool BoxTicked(const ui::CheckBox& box) { return box.Value() == ui::kChecked; }
void TickBox(ui::CheckBox& box, bool on) { box.SetValue(on ? ui::kChecked : ui::kUnchecked); }

}  // namespace

frmBackUpWizard::frmBackUpWizard(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption(kWizardTitle);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetKeyPreview(true);
  Move(0, 0, 9720, kDesignHeight);
  Lay();
  Wire();
}

// Defined here, where TimersPaused is a complete type. The header only declares it, and the
// unique_ptr in paused_ needs the full type to delete it.
frmBackUpWizard::~frmBackUpWizard() = default;

void frmBackUpWizard::Lay() {
  LayOptions();
  LayRightColumn();
}

void frmBackUpWizard::LayOptions() {
  OptionsFrame.SetCaption("Step 1: Select Your Back Up Options");
  OptionsFrame.Move(120, 60, 4800, 7680);
  Frame2.Move(120, 300, 4560, 2160);
  chkEssential.SetCaption("Essential Back Up");
  chkEssential.Move(120, 240, 4320, 300);
  chkEssential.SetValue(ui::kChecked);
  Label1.SetCaption(
      "The Essential Back Up backs up the fewest files needed to recreate your Quorin Level data base. With these "
      "five files, you can reinstall the program and recover all student records.");
  Label1.Move(360, 570, 4080, 960);
  Label2.SetCaption("Select additional options below for a more extensive back up of your data.");
  Label2.Move(360, 1560, 4080, 480);
  struct Option {
    ui::Frame& frame;
    ui::CheckBox& box;
    ui::Label& label;
    const char* caption;
    const char* help;
    int top, height;
  };
  // The frames are stacked by hand with a gap of 60: 2520 + 1140 = 3660, and the next starts at
  // 3720. The help label gets what its frame leaves under the box, 1140 - 600 = 540, so a longer
  // text needs a taller frame and new tops below it.
  for (const Option& o : {
           Option{Frame6, chkExtendedBackUp, Label8, "Extended Back Up",
                  "Check this box to include files that contain additional settings and custom features.", 2520, 1140},
           Option{Frame3, chkNotes, Label3, "Notes and Comments",
                  "Check this box to back up the folders that contain your notes and comments.", 3720, 1140},
           Option{Frame4, chkIncludeArchives, Label5, "Last Year's Archive",
                  "Check this box to back up folders that contain archived data from previous years.", 4920, 1140},
           Option{Frame5, chkIncludePhotos, Label6, "Student Photos [not recommended]",
                  "Check this box to back up the folder of student photos. This can require a lot of disk space and "
                  "take 10-20 minutes.",
                  6120, 1260}}) {
    o.frame.Move(120, o.top, 4560, o.height);
    o.box.SetCaption(o.caption);
    o.box.Move(120, 240, 4320, 300);
    o.label.SetCaption(o.help);
    o.label.Move(360, 540, 4080, o.height - 600);
  }
  chkStationFiles.SetCaption("Restore station settings");
  chkStationFiles.Move(240, 7410, 4320, 240);
  chkStationFiles.SetVisible(false);
}

void frmBackUpWizard::LayRightColumn() {
  DriveFrame.SetCaption("Step 2: Select Your Back Up Drive");
  DriveFrame.Move(5040, 60, 4440, 780);
  Drive1.SetFileSystem(s_.fs);
  Drive1.Move(120, 300, 4200, 315);
  DirectoryFrame.SetCaption("Step 3: Select Your Back Up Folder");
  DirectoryFrame.Move(5040, 900, 4440, 2580);
  // The steps unlock in order: DriveChosen enables this frame once the drive answers, and
  // BackUpFrame waits until a folder is known.
  DirectoryFrame.SetEnabled(false);
  Dir1.SetFileSystem(s_.fs);
  Dir1.Move(120, 300, 4200, 1650);
  cmdNewFolder.SetCaption("New Folder");
  cmdNewFolder.Move(120, 2040, 1500, 420);
  cmdNewFolder.SetEnabled(false);

  BackUpFrame.SetCaption("Step 4: Back Up Your Data");
  BackUpFrame.Move(5040, 3540, 4440, 1680);
  BackUpFrame.SetEnabled(false);
  cmdBackUp.SetCaption("Back Up Now");
  cmdBackUp.Move(120, 300, 2040, 420);
  cmdBackUp.SetEnabled(false);
  cmdRestoreData.SetCaption("Restore Data");
  cmdRestoreData.Move(2280, 300, 2040, 420);
  cmdRestoreData.SetVisible(false);
  ProgressBar1.Move(120, 840, 4200, 300);
  PressEscape.SetCaption("Press Escape to Cancel");
  PressEscape.Move(120, 1230, 4200, 300);
  PressEscape.SetVisible(false);
  Timer1.SetInterval(3);
  // Both timers start off. Begin turns this one on when a job is ready, and WhenLoaded turns
  // Timer2 on to open the window out.
  Timer1.SetEnabled(false);
  Timer2.SetInterval(1);
  Timer2.SetEnabled(false);

  Frame1.Move(5040, 5280, 4440, 1260);
  Label10.SetCaption("Last Back Up:");
  Label10.Move(120, 240, 1320, 255);
  LastBackUp.SetCaption("Not Backed Up");
  LastBackUp.Move(1440, 240, 2880, 255);
  Label9.SetCaption("Back Up Path:");
  Label9.Move(120, 540, 1320, 255);
  bkPath.SetCaption("Path");
  bkPath.Move(1440, 540, 2880, 255);
  cmdCancel.SetCaption("Cancel");
  // Makes Escape press this button, which is what the PressEscape label offers while a job runs.
  cmdCancel.SetCancel(true);
  cmdCancel.Move(2880, 780, 1440, 390);

  Frame7.SetCaption("Adavanced Option:");
  Frame7.Move(5040, 6600, 4440, 1140);
  cmdExport.SetCaption("Export Records as CSV");
  cmdExport.Move(120, 270, 2040, 420);
  cmdImport.SetCaption("Import Records from CSV");
  cmdImport.Move(2280, 270, 2040, 420);
  cmdImport.SetVisible(false);
  chkClipData.SetCaption("Use Clip Date");
  chkClipData.Move(2280, 760, 2040, 300);
  chkClipData.SetVisible(false);
}

void frmBackUpWizard::Wire() {
  OnLoad = [this] { WhenLoaded(); };
  // EndWizard's own Unload comes back through here with ending_ already set, so the clean-up is
  // not run twice.
  OnUnload = [this](int&) {
    // Closed from its own close box with a job written: the files open again all the same.
    if (!ending_ && filesClosed_) EndWizard(false, false);
  };
  Timer2.OnTimer = [this] { Grow(); };
  Timer1.OnTimer = [this] { Step(); };
  // A click on the frame or its texts works the box as well, which gives the user a larger target.
  // The four option frames below do the same.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame2, &Label1, &Label2}) {
    c->OnClick = [this] { ToggleBox(chkEssential); };
  }
  Frame6.OnClick = [this] { ToggleBox(chkExtendedBackUp); };
  Frame3.OnClick = [this] { ToggleBox(chkNotes); };
  Frame4.OnClick = [this] { ToggleBox(chkIncludeArchives); };
  Frame5.OnClick = [this] { ToggleBox(chkIncludePhotos); };
  // These are the three boxes DisableNoGoods can disable, so their clicks need the check in
  // OptionClicked.
  for (ui::CheckBox* box : {&chkNotes, &chkIncludeArchives, &chkIncludePhotos}) {
    box->OnClick = [this, box] { OptionClicked(*box); };
  }
  Drive1.OnChange = [this] { DriveChosen(); };
  Dir1.OnChange = [this] {
    bkPath.SetCaption(Dir1.Path());
    LastBackUp.SetForeColor(kChangedPath);
    // The folder list reports an opened folder only as a change.
    FolderChosen();
  };
  Dir1.OnClick = [this] { FolderChosen(); };
  cmdNewFolder.OnClick = [this] { NewFolder(); };
  cmdBackUp.OnClick = [this] { BackUpNow(); };
  cmdRestoreData.OnClick = [this] { RestoreNow(); };
  cmdCancel.OnClick = [this] { Cancel(); };
  cmdExport.OnClick = [this] { ExportRecords(); };
  cmdImport.OnClick = [this] { ImportRecords(); };
}

void frmBackUpWizard::WhenLoaded() {
  // The window object outlives an unload: each opening starts afresh.
  job_.reset();
  paused_.reset();
  filesClosed_ = ending_ = false;
  lastStamp_.clear();
  startUp_ = InMode(s_, SchoolMode::NotYetKnown);
  Move((ScreenWidth() - Width()) / 2, Top(), Width(), kDesignHeight / 100);
  Timer2.SetEnabled(true);
  // The export walks the student file, which start-up has not opened yet.
  cmdExport.SetEnabled(!startUp_);
  if (!s_.fs.FileExists(kJobRecordFile)) {
    // Removable media where the installation has it, else the data's own drive.
    Drive1.SetDrive(std::string(1, s_.fs.Drives().count('a') ? 'a' : s_.fs.CurrentDrive()) + ":");
    // The list raises no change for the drive it already shows.
    DriveChosen();
    return;
  }
  const std::optional<JobRecord> last = ReadJobRecord(s_.fs);
  try {
    // An unreadable record is turned into a FileError so that it ends in the same catch as a
    // recorded folder that cannot be opened.
    if (!last) throw FileError(ErrFileNotFound, kJobRecordFile);
    if (!last->finished.empty()) LastBackUp.SetCaption(last->finished);
    // Kept apart from the label because EndWizard writes it back. A job cancelled in this session
    // then leaves the date of the last completed back-up in the record.
    lastStamp_ = last->finished;
    Drive1.SetDrive(last->drive);
    // Has to come before the recorded folder is set: DriveChosen moves the folder list to the
    // drive's current folder and would otherwise replace it.
    DriveChosen();
    Dir1.SetPath(last->folder);
    ShowOptions(last->options);
    BackUpFrame.SetEnabled(true);
    cmdBackUp.SetEnabled(true);
  } catch (const FileError&) {
    // Steps after the failing one are skipped. If the recorded folder cannot be opened, for
    // example, the recorded ticks are not applied and the boxes stay as they were.
    LastBackUp.SetCaption("Last Back Up Not Found");
  }
}

// Opens the window out from its centre line, working out the top again for each new height. From
// 82, the 49th tick gives 8167 and the 50th 8332, which is cut to 8295 and stops the timer.
void frmBackUpWizard::Grow() {
  const int height = Height() + kDesignHeight / 50;
  if (height >= kDesignHeight) Timer2.SetEnabled(false);
  Move(Left(), (ScreenHeight() - std::min(height, kDesignHeight)) / 2, Width(), std::min(height, kDesignHeight));
}

// The mode is not held in a field but read from the caption that PrepareRestoreMode changes to
// "Restore Essential Back Up". Rewording that caption, or putting "Restore" into the back-up one,
// would change how EndWizard treats the job.
bool frmBackUpWizard::Restoring() const { return chkEssential.Caption().find("Restore") != std::string::npos; }

// The values are matched by position, so their order must stay that of the fields in
// BackUpOptions. ShowOptions is the reverse of this.
BackUpOptions frmBackUpWizard::Options() const {
  return {BoxTicked(chkEssential), BoxTicked(chkExtendedBackUp), BoxTicked(chkNotes), BoxTicked(chkIncludeArchives),
          BoxTicked(chkIncludePhotos)};
}

void frmBackUpWizard::ShowOptions(const BackUpOptions& o) {
  TickBox(chkEssential, o.essential);
  TickBox(chkExtendedBackUp, o.extended);
  TickBox(chkNotes, o.notes);
  TickBox(chkIncludeArchives, o.archive);
  TickBox(chkIncludePhotos, o.photos);
}

void frmBackUpWizard::PrepareRestoreMode() {
  SetCaption("Restore Back Up Wizard");
  for (ui::CheckBox* box : {&chkEssential, &chkExtendedBackUp, &chkNotes, &chkIncludeArchives}) {
    box->SetCaption("Restore " + box->Caption());
  }
  // Written out whole instead of prefixed, which drops the "[not recommended]" that applies to
  // backing up.
  chkIncludePhotos.SetCaption("Restore Student Photos");
  cmdRestoreData.SetVisible(true);
  chkStationFiles.SetVisible(true);
}

void frmBackUpWizard::ShowImportControls() {
  cmdImport.SetVisible(true);
  chkClipData.SetVisible(true);
}

void frmBackUpWizard::DisableNoGoods() {
  const YearNames years{YearFolderName(s_), LastYearFolderName(s_)};
  for (const WizardOption option : MissingOptions(s_.fs, years)) {
    // Whatever is neither notes nor archive falls through to the photos. A new WizardOption value
    // would grey the photo box until it had a case of its own here and in the label choice below.
    ui::CheckBox& box = option == WizardOption::Notes     ? chkNotes
                        : option == WizardOption::Archive ? chkIncludeArchives
                                                          : chkIncludePhotos;
    ui::Label& label = &box == &chkNotes ? Label3 : &box == &chkIncludeArchives ? Label5 : Label6;
    box.SetEnabled(false);
    box.SetForeColor(kGreyedText);
    label.SetForeColor(kGreyedText);
    if (&box == &chkIncludeArchives) TickBox(box, false);
  }
}

// A click on the surrounding frame toggles its box without asking whether it is enabled. When the
// box then reports a click, this takes the tick off again, so a greyed option does not stay
// chosen.
void frmBackUpWizard::OptionClicked(ui::CheckBox& box) {
  if (!box.Enabled() && BoxTicked(box)) TickBox(box, false);
}

void frmBackUpWizard::DriveChosen() {
  try {
    // Asking for the drive's current folder also tests the drive. A FileError here skips the two
    // lines that unlock step 3, and the user is told to correct the drive. An empty drive name is
    // passed on as a blank.
    Dir1.SetPath(s_.fs.CurDir(Drive1.Drive().empty() ? ' ' : Drive1.Drive()[0]));
    DirectoryFrame.SetEnabled(true);
    cmdNewFolder.SetEnabled(true);
  } catch (const FileError& e) {
    Tell(s_, FileErrorText(e.Number()) + "! Please correct and try again.", ui::MsgIcon::Critical,
         "Disk not ready.");
  }
}

// The frame is enabled along with the button because cmdRestoreData sits in it too and has no
// enabling of its own here.
void frmBackUpWizard::FolderChosen() {
  BackUpFrame.SetEnabled(true);
  cmdBackUp.SetEnabled(true);
}

// Cancelling the question and entering nothing both end quietly. A refused name and a file error
// each get a message and leave the list where it was, while a folder that exists already is
// reported and then opened like a new one.
void frmBackUpWizard::NewFolder() {
  const std::string name = AskText(s_, "Enter Folder Name").value_or("");
  if (name.empty()) return;
  const NewFolderOutcome made = MakeNewFolder(s_.fs, Dir1.Path(), name);
  if (made.refused) {
    Tell(s_, "A folder name cannot hold \\ / : * ? \" < > | or \"..\".", ui::MsgIcon::Exclamation, kWizardTitle);
    return;
  }
  if (made.error) {
    Tell(s_, FileErrorMessage(s_, *made.error), ui::MsgIcon::Exclamation, kWizardTitle);
    return;
  }
  if (made.existed) Tell(s_, "A folder with this name already exists");
  Dir1.SetPath(made.path);
}

// Checks the choices and asks what must be asked before anything is closed or written, so the
// plain returns in here leave the wizard open and the data files untouched.
void frmBackUpWizard::BackUpNow() {
  if (job_) return;
  BackUpOptions o = Options();
  const std::string home = s_.fs.CurDir();
  if (SameFolder(s_.fs, Dir1.Path(), home)) {
    Tell(s_,
         "Please choose another back up folder.\n" + Dir1.Path() + " is your working folder.\n" +
             "You cannot back up your data to the folder it is currently in.",
         ui::MsgIcon::Critical, "Back Up Conflict");
    return;
  }
  const YearNames years{YearFolderName(s_), LastYearFolderName(s_)};
  bool archivedNotes = false;
  // Last year's folder is looked for beside the working folder, hence the step up with "..".
  const ArchiveState archive = ArchiveIn(s_.fs, "..\\" + years.lastYear);
  if (o.archive && archive == ArchiveState::Incomplete) {
    if (Ask(s_, kIncompleteArchiveQuestion, ui::MsgButtons::YesNo, ui::MsgIcon::None, kWizardTitle) != ui::MsgResult::Yes)
      return;
    // The box is changed as well as the copy in o, because Options() reads the boxes again later
    // for the time estimate and for the job record.
    TickBox(chkIncludeArchives, false);
    o.archive = false;
  }
  // Asked only if last year's archive is complete, notes are ticked and the archived notes folder
  // exists. No backs up without those notes, whereas Cancel ends the whole wizard.
  if (o.archive && archive == ArchiveState::Complete && o.notes &&
      s_.fs.FolderExists("..\\" + years.lastYear + "\\" + years.LastYearNotes())) {
    const ui::MsgResult answer = Ask(s_, "Would you also like to include the archived Notes and Comments?",
                                     ui::MsgButtons::YesNoCancel, ui::MsgIcon::None, kWizardTitle);
    if (answer == ui::MsgResult::Cancel) return EndWizard(false);
    archivedNotes = answer == ui::MsgResult::Yes;
  }
  Begin(JobMode::BackUp, kBackUpJobFile,
        BackUpJobLines(s_.fs, {home, years, o, s_.core.sharing.ModSetActive, archivedNotes}));
}

// Works from the folder shown in bkPath. Unlike BackUpNow it looks for last year's archive inside
// the back-up set, since that is where the files will come from.
void frmBackUpWizard::RestoreNow() {
  if (job_) return;
  // "Path" is the caption given in LayRightColumn. It is still there when the folder list has
  // reported no change, so the two texts must stay the same.
  if (bkPath.Caption() == "Path") {
    Tell(s_, "Please select your backup up drive and folder");
    return;
  }
  BackUpOptions o = Options();
  const YearNames years{YearFolderName(s_), LastYearFolderName(s_)};
  const std::string set = bkPath.Caption();
  if (o.archive && ArchiveIn(s_.fs, JobPath(set, years.lastYear)) == ArchiveState::Incomplete) {
    if (Ask(s_, kIncompleteArchiveQuestion, ui::MsgButtons::YesNo, ui::MsgIcon::None, kWizardTitle) != ui::MsgResult::Yes)
      return;
    TickBox(chkIncludeArchives, false);
    o.archive = false;
  }
  Begin(JobMode::Restore, kRestoreJobFile, RestoreJobLines(s_.fs, {set, years, o, BoxTicked(chkStationFiles)}));
}

// Common start of both modes. The caller has built the lines by now, before the data files are
// closed. From here on the exit has to go through EndWizard, which undoes the closing and the
// pause.
void frmBackUpWizard::Begin(JobMode mode, const std::string& jobFile, std::vector<std::string> lines) {
  const std::string home = s_.fs.CurDir();
  const std::string set = mode == JobMode::BackUp ? Dir1.Path() : bkPath.Caption();
  CloseDataFiles(s_);
  // Set straight after the closing, so that even a job file that cannot be written leads to the
  // files being opened again.
  filesClosed_ = true;
  if (!paused_) paused_ = std::make_unique<TimersPaused>(s_);
  try {
    WriteJobFile(s_.fs, jobFile, lines);
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, kWizardTitle);
    return EndWizard(false);
  }
  // The lines are moved into the job here, so the code below must count job_->lines and not the
  // emptied parameter.
  job_ = StartJob(mode, home, set, LastYearFolderName(s_), std::move(lines));
  ProgressBar1.SetMin(0);
  // One unit per line, 40 lines giving a maximum of 40. The floor of 1 keeps the bar's range from
  // being empty when there are no lines.
  ProgressBar1.SetMax(static_cast<double>(std::max<std::size_t>(1, job_->lines.size())));
  ProgressBar1.SetValue(0);
  jobStarted_ = JobStartedAt(s_.clock->Timer(), Options());
  PressEscape.SetVisible(true);
  cmdBackUp.SetEnabled(false);
  cmdRestoreData.SetEnabled(false);
  cmdExport.SetEnabled(false);
  Timer1.SetEnabled(true);
}

void frmBackUpWizard::Step() {
  // Off while a line is worked on, so that a tick arriving during a message or a repaint cannot
  // start a second step on the same line. It goes back on only after the line has succeeded; on
  // failure the handlers decide.
  Timer1.SetEnabled(false);
  if (!job_ || ending_) return;
  // The end is noticed on the tick after the last line, so that line's progress is shown before
  // the job is finished off.
  if (JobDone(*job_)) return Finished();
  ShowLine(job_->lines[job_->linesDone]);
  try {
    CarryOutNextLine(s_.fs, *job_);
  } catch (const FileError& e) {
    return job_->mode == JobMode::BackUp ? BackUpFailed(e) : RestoreFailed(e, false);
  }
  Timer1.SetEnabled(true);
}

// Called before the line is carried out, so number counts from 1 and names the line about to run.
// The frame caption must be set before EstimatesTimeLeft, which reads it back.
void frmBackUpWizard::ShowLine(const std::string& line) {
  const std::size_t number = job_->linesDone + 1;
  ProgressBar1.SetValue(static_cast<double>(std::min(number, job_->lines.size())));
  BackUpFrame.SetCaption(LineCaption(*job_, line));
  if (!startUp_ && number % 5 == 1) RunStep(s_, s_.ports.startup.repaintPause);
  const double elapsed = s_.clock->Timer() - jobStarted_;
  if (EstimatesTimeLeft(job_->mode, Options(), BackUpFrame.Caption(), elapsed)) {
    const std::string left = TimeLeftCaption(job_->lines.size(), number, elapsed);
    if (!left.empty()) SetCaption(left);
  }
  Refresh();
}

void frmBackUpWizard::Finished() {
  // Counted first because FinishJob works through the pending list. If a restore fails with 10
  // pending before and 7 after, some files were already dealt with and the user is told it was
  // partly made.
  const std::size_t copies = job_->pending.size();
  try {
    FinishJob(s_.fs, *job_);
  } catch (const FileError& e) {
    return job_->mode == JobMode::BackUp ? BackUpFailed(e) : RestoreFailed(e, job_->pending.size() < copies);
  }
  Tell(s_, job_->mode == JobMode::BackUp ? "BackUp Completed" : "Your data has been restored.");
  EndWizard(true);
}

// Ends the wizard in all cases but one: a full disk answered with Retry returns early and keeps
// the job alive.
void frmBackUpWizard::BackUpFailed(const FileError& e) {
  switch (BackUpFailureOf(e)) {
    case BackUpFailure::DiskFull:
      if (Ask(s_, kDiskFullMessage, ui::MsgButtons::RetryCancel, ui::MsgIcon::None, kWizardTitle) == ui::MsgResult::Retry) {
        try {
          // The set's folders are made again before the retry, as they may be gone if the user has
          // changed the disk or cleared it. The job keeps its place, so the next tick goes on from
          // there.
          MakeSetFolders(s_.fs, *job_);
        } catch (const FileError&) {
          // The copy tried again reports what is still wrong.
        }
        Timer1.SetEnabled(true);
        return;
      }
      break;
    case BackUpFailure::Access:
      Tell(s_, "Make sure you have access to this path and that it is not write protected. Then try again.");
      break;
    case BackUpFailure::PathNotFound:
      Tell(s_, kPathNotFoundMessage + FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, kWizardTitle);
      break;
    case BackUpFailure::Other:
      Ask(s_, FileErrorMessage(s_, e), ui::MsgButtons::OKCancel, ui::MsgIcon::None, kWizardTitle);
      break;
  }
  EndWizard(false);
}

// Step passes false for partly, and Finished passes whether any pending files had been dealt with.
// The message therefore tells the user whether the data may now be a mixture.
void frmBackUpWizard::RestoreFailed(const FileError& e, bool partly) {
  Tell(s_,
       std::string(partly ? kRestorePartlyMadeMessage : kRestoreNotMadeMessage) + "\n\n" +
           FileErrorMessage(s_, e),
       ui::MsgIcon::Exclamation, "Restore Back Up Wizard");
  EndWizard(false);
}

void frmBackUpWizard::Cancel() {
  if (ending_) return;
  // The job stands still while the question is open. The timer is turned on again only if it was
  // on before, so answering No with no job started does not set it going.
  const bool running = Timer1.Enabled();
  Timer1.SetEnabled(false);
  if (Ask(s_, "Are you sure you want to cancel your back up?", ui::MsgButtons::YesNo, ui::MsgIcon::None, kWizardTitle) ==
      ui::MsgResult::Yes) {
    return EndWizard(false);
  }
  if (running) Timer1.SetEnabled(true);
}

void frmBackUpWizard::EndWizard(bool completed, bool unload) {
  if (ending_) return;
  // Set before anything else, because the messages and the Unload below can lead back into the
  // handlers, which check this flag.
  ending_ = true;
  Timer1.SetEnabled(false);
  // A job that did not complete leaves the files it was for as they were.
  if (job_ && !completed) AbandonJob(s_.fs, *job_);
  // Written after a cancelled job too, so the drive, folder and ticks are there at the next
  // opening.
  WriteJobRecordOrTell(completed);
  if (completed && !Restoring()) {
    try {
      StampBackUpDate(s_.fs, s_.dates.ShortDate(s_.clock->Today()));
    } catch (const FileError& e) {
      Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, kWizardTitle);
    }
  }
  RemoveJobFile(s_.fs);
  job_.reset();
  // A restore that ran at start-up changed what the start-up read already;
  // one cancelled before any job lets the start-up go on.
  if (startUp_ && Restoring() && filesClosed_) {
    // Released by hand before the program is ended, so the timers do not depend on this window
    // being destroyed.
    paused_.reset();
    Tell(s_, "Please Re-launch your KVT program");
    EndProgram("restored at start-up", 0);
  }
  // The files come back before the timers do; the other way round, a timer of the main window
  // could run while the data files were still closed.
  if (filesClosed_ && !startUp_) ReopenDataFiles();
  filesClosed_ = false;
  paused_.reset();
  if (unload) Unload();
}

// Only a completed back-up makes a new stamp. After a restore or a cancelled job the earlier one
// is written back unchanged. The label gets a prefix that the stored stamp does not have.
void frmBackUpWizard::WriteJobRecordOrTell(bool completed) {
  if (completed && !Restoring()) {
    const DateTime now = s_.clock->Now();
    lastStamp_ = s_.dates.ShortDate(now.date) + " " + s_.dates.LongTime(now.hour, now.minute, now.second);
    LastBackUp.SetCaption("Last Back Up: " + lastStamp_);
  }
  try {
    WriteJobRecord(s_.fs, {lastStamp_, Drive1.Drive(), Dir1.Path(), Options()});
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, kWizardTitle);
  }
}

void frmBackUpWizard::ReopenDataFiles() {
  // Needs a name: the lent mode lasts as long as this object, and an unnamed temporary would give
  // it back before OpenFiles ran.
  const LentSchoolMode skipCheck(s_, SchoolMode::SkipCheck);
  OpenFiles(s_);
}

void frmBackUpWizard::ExportRecords() {
  const std::optional<std::string> folder = FindExportedFiles(s_);
  if (!folder) return;
  CommonDialog1.Filter = "Comma Separated Variables (*.csv)|*.csv";
  CommonDialog1.InitDir = *folder;
  CommonDialog1.FileName.clear();
  if (!CommonDialog1.ShowSave() || CommonDialog1.FileName.empty()) return;
  const std::string path = CommonDialog1.FileName;
  // A new file name goes straight to the export. For one in use, anything but OK gives up before
  // the file is touched.
  if (s_.fs.FileExists(path) &&
      Ask(s_, "A file by this name already exists. Click 'OK' to overwrite it. The old data will be lost.",
          ui::MsgButtons::OKCancel, ui::MsgIcon::None, CommonDialog1.FileTitle()) != ui::MsgResult::OK) {
    return;
  }
  maintenance::ExportAllEntriesOrTell(s_, path);
  SetCaption(kWizardTitle);
}

// The import asks for its file and reports progress through these hooks. They hold a pointer to
// this window, which is enough because they are used during the call below. A cancelled dialog is
// passed on as no file.
void frmBackUpWizard::ImportRecords() {
  maintenance::ImportHooks hooks;
  hooks.chooseFile = [this](const std::string& folder) -> std::optional<std::string> {
    CommonDialog1.Filter = "Comma Separated Variables (*.csv)|*.csv";
    CommonDialog1.InitDir = folder;
    CommonDialog1.FileName.clear();
    if (!CommonDialog1.ShowOpen() || CommonDialog1.FileName.empty()) return std::nullopt;
    return CommonDialog1.FileName;
  };
  hooks.caption = [this](const std::string& caption) { SetCaption(caption); };
  // Saved because the caption hook overwrites it, and the title differs between the two modes.
  const std::string caption = Caption();
  maintenance::ImportAllEntriesAsked(s_, BoxTicked(chkClipData), hooks);
  SetCaption(caption);
}

void ShowBackUpWizard(ProgramState& s, BackUpWizardForm form) {
  auto* window = WindowToOpen<frmBackUpWizard>(s);
  if (!window) return;
  // Loading runs WhenLoaded, which resets the window and ticks the recorded options. The calls
  // below adjust that result: DisableNoGoods, for one, must come later to take off an archive tick
  // the record has just set.
  window->Load();
  if (form == BackUpWizardForm::Restore) {
    window->PrepareRestoreMode();
    // Import is left out at start-up, when the mode is not yet known; WhenLoaded disables the
    // export then for the same reason.
    if (!InMode(s, SchoolMode::NotYetKnown)) window->ShowImportControls();
  } else {
    window->DisableNoGoods();
  }
  window->ShowModal();
}

}  // namespace kvt
