#pragma once
// "Back Up Wizard": copies the school's data into a folder the user
// chooses and back (restore), one job line a tick of Timer1, with
// progress, Escape to cancel and the time left in the caption. While a
// job runs the data files are closed and the main window's timers stand
// still; however the wizard ends, the files are opened again (except at
// start-up, which opens them itself). The job itself is plain functions
// in maintenance/backup/.

#include <memory>
#include <optional>
#include <string>

#include "maintenance/backup/JobEngine.h"
#include "platform/ui/Ui.h"
#include "state/ports/MaintenancePort.h"

namespace kvt {

struct ProgramState;
class TimersPaused;

class frmBackUpWizard : public ui::Form {
 public:
  static constexpr const char* kName = "frmBackUpWizard";

  frmBackUpWizard(ui::Host& host, ProgramState& s);
  ~frmBackUpWizard() override;

  ui::Frame& OptionsFrame = Add<ui::Frame>("OptionsFrame");
  ui::Frame& Frame2 = OptionsFrame.Add<ui::Frame>("Frame2");
  ui::CheckBox& chkEssential = Frame2.Add<ui::CheckBox>("chkEssential");
  ui::Label& Label1 = Frame2.Add<ui::Label>("Label1");
  ui::Label& Label2 = Frame2.Add<ui::Label>("Label2");
  ui::Frame& Frame6 = OptionsFrame.Add<ui::Frame>("Frame6");
  ui::CheckBox& chkExtendedBackUp = Frame6.Add<ui::CheckBox>("chkExtendedBackUp");
  ui::Label& Label8 = Frame6.Add<ui::Label>("Label8");
  ui::Frame& Frame3 = OptionsFrame.Add<ui::Frame>("Frame3");
  ui::CheckBox& chkNotes = Frame3.Add<ui::CheckBox>("chkNotes");
  ui::Label& Label3 = Frame3.Add<ui::Label>("Label3");
  ui::Frame& Frame4 = OptionsFrame.Add<ui::Frame>("Frame4");
  ui::CheckBox& chkIncludeArchives = Frame4.Add<ui::CheckBox>("chkIncludeArchives");
  ui::Label& Label5 = Frame4.Add<ui::Label>("Label5");
  ui::Frame& Frame5 = OptionsFrame.Add<ui::Frame>("Frame5");
  ui::CheckBox& chkIncludePhotos = Frame5.Add<ui::CheckBox>("chkIncludePhotos");
  ui::Label& Label6 = Frame5.Add<ui::Label>("Label6");
  // Restore mode only: the files that make this station who it is.
  ui::CheckBox& chkStationFiles = OptionsFrame.Add<ui::CheckBox>("chkStationFiles");

  ui::Frame& DriveFrame = Add<ui::Frame>("DriveFrame");
  ui::DriveListBox& Drive1 = DriveFrame.Add<ui::DriveListBox>("Drive1");
  ui::Frame& DirectoryFrame = Add<ui::Frame>("DirectoryFrame");
  ui::DirListBox& Dir1 = DirectoryFrame.Add<ui::DirListBox>("Dir1");
  ui::CommandButton& cmdNewFolder = DirectoryFrame.Add<ui::CommandButton>("cmdNewFolder");

  ui::Frame& BackUpFrame = Add<ui::Frame>("BackUpFrame");
  ui::CommandButton& cmdBackUp = BackUpFrame.Add<ui::CommandButton>("cmdBackUp");
  ui::CommandButton& cmdRestoreData = BackUpFrame.Add<ui::CommandButton>("cmdRestoreData");
  ui::ProgressBar& ProgressBar1 = BackUpFrame.Add<ui::ProgressBar>("ProgressBar1");
  ui::Label& PressEscape = BackUpFrame.Add<ui::Label>("PressEscape");
  // Says why "Back Up Now" waits, until a folder is chosen.
  ui::Label& lblChooseFolder = BackUpFrame.Add<ui::Label>("lblChooseFolder");
  ui::Timer& Timer1 = BackUpFrame.Add<ui::Timer>("Timer1");
  ui::Timer& Timer2 = BackUpFrame.Add<ui::Timer>("Timer2");

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::CommandButton& cmdCancel = Frame1.Add<ui::CommandButton>("cmdCancel");
  ui::Label& Label10 = Frame1.Add<ui::Label>("Label10");
  ui::Label& Label9 = Frame1.Add<ui::Label>("Label9");
  ui::Label& LastBackUp = Frame1.Add<ui::Label>("LastBackUp");
  ui::Label& bkPath = Frame1.Add<ui::Label>("bkPath");

  ui::Frame& Frame7 = Add<ui::Frame>("Frame7");
  ui::CommandButton& cmdExport = Frame7.Add<ui::CommandButton>("cmdExport");
  ui::CommandButton& cmdImport = Frame7.Add<ui::CommandButton>("cmdImport");
  ui::CheckBox& chkClipData = Frame7.Add<ui::CheckBox>("chkClipData");
  ui::CommonDialog& CommonDialog1 = Add<ui::CommonDialog>("CommonDialog1");

  // The opener's settings, after the load and before the show.
  void PrepareRestoreMode();
  void ShowImportControls();
  // Greys the options whose folders the data folder lacks.
  void DisableNoGoods();

 private:
  void Lay();
  void LayOptions();
  void LayRightColumn();
  void Wire();
  void WhenLoaded();
  void Grow();
  bool Restoring() const;
  BackUpOptions Options() const;
  void ShowOptions(const BackUpOptions& o);
  void DriveChosen();
  void FolderChosen();
  void NewFolder();
  void OptionClicked(ui::CheckBox& box);
  void BackUpNow();
  void RestoreNow();
  void Begin(JobMode mode, const std::string& jobFile, std::vector<std::string> lines);
  void Step();
  void ShowLine(const std::string& line);
  void BackUpFailed(const FileError& e);
  void RestoreFailed(const FileError& e, bool partly);
  void Finished();
  void Cancel();
  // ParkItBuster: every way out of the wizard (unload false: it is
  // unloading already).
  void EndWizard(bool completed, bool unload = true);
  void WriteJobRecordOrTell(bool completed);
  void ReopenDataFiles();
  void ExportRecords();
  void ImportRecords();

  ProgramState& s_;
  bool startUp_ = false;
  std::string lastStamp_;
  std::optional<JobRun> job_;
  std::unique_ptr<TimersPaused> paused_;
  double jobStarted_ = 0;
  bool filesClosed_ = false, ending_ = false;
  bool proposing_ = false;  // the first back-up's folder is being shown
};

// The maintenance port's showBackUpWizard: modal, in the form asked.
void ShowBackUpWizard(ProgramState& s, BackUpWizardForm form);

}  // namespace kvt
