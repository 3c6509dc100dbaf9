#pragma once
// Program-wide values of the start-up, the main window and the shut-down,
// and the seams into work of later subsystems that they call.

#include <functional>
#include <string>


namespace kvt {

struct ProgramState;

// Calls out of the start-up and the main window. An empty step seam does
// nothing (a silent background step); an empty window seam shows the
// not-available notice.
struct StartupSeams {
  using Step = std::function<void(ProgramState&)>;

  // Steps of the start-up.
  Step isThisNewYear;            // leaves its result word in q
  Step lastYearDir;
  Step refreshWorkingDirectory;  // FreshWorking marker
  Step setArchiveText;           // changes into the archive folder, sets Archive
  Step valdruneMods;             // mdc.txt
  Step upDateAttempt;            // updateAttempt.txt
  Step weGotDDRS;                // ddrs.dat; ends the program
  Step dailyBackUp;
  Step sharingHouseWork;         // leaves its result word in HighestStage
  Step prepareRecoveryFiles;
  Step mergeNewData;             // NewData.dat
  Step mergeMaindata;            // maindata.merge
  Step publishNow;
  Step checkForRequests;
  Step setSharingPath;
  Step versionStamp;             // first start of a new program version
  Step keepProgramCopy;          // this version's copy in the program folder
  Step testHtmlOK;
  Step publishWeb;
  Step blab;                     // problem report, q holds its subject
  Step testFiles;
  Step testFolderPrivileges;
  Step test4ShutDownLog;
  Step logSupportFiles;
  Step backUpToFloppy;
  Step copyStartUpLog;           // Utilities' "Copy StartUp Log"
  Step screenCatchUp;            // the repaint pause before a Retry end
  Step closeDown;                // empty: closes the files and ends
  Step webTimerTick;             // the main window's WebTimer
  Step netWorkTimerTick;         // the main window's NetWorkTimer

  // Windows of the start-up.
  Step showWorkingDirectoryFixed;  // with "Other User" chosen, modal
  Step roomNumbers;                // frmRoomNumbers loaded and unloaded
  Step siteEditorRefreshWeb;       // frmSiteEditor's "Refresh Web"

  // Windows the main window's buttons open.
  Step askForStudentAndVideo;      // Student Record
  Step showFlags;                  // Groups
  Step showAddStudent;
  Step showInfractions;            // MinorEntryMode says which
  Step clearDetentionSlips;
  Step showTaskManager;            // its own defaults
  Step showAttendanceLists;        // task manager, attendance only
  Step show30DayReports;           // task manager, auto reports only
  // Contact Home Requests with the count line, and whether Print/Clear work.
  std::function<void(ProgramState&, const std::string& countLine, bool hasRequests)> showContactHome;
  Step buildLevelTable;
  Step showAwardSlip;
  Step showDataAnalysis;
  Step showUtilities;
  // The confirmation manager: true when its queue held slips and it opened.
  std::function<bool(ProgramState&)> showConfirmationManager;
};

struct StartupState {
  StartupSeams seams;

  // Year names of the configured school year.
  std::string KVTDIR, LastYearFolder, SchoolYear, LastSchoolYear, TnLFolder;
  std::string SosExtension = ".sos", SosExtension2 = ".s0s";

  // Folders.
  std::string LaunchFolder;  // the program folder without its separator
  std::string DataPath;      // filled by the directory chooser
  std::string DataFolder;    // the data folder of this run
  std::string HostName;

  // The school's words.
  std::string GradeWord = "Grade", GradesWord = "Grades", StudentWord = "Student", StudentsWord = "Students";
  std::string PhoneWord = "Phone", LongPhoneWord = "Home Phone Number";
  bool BirthDateInPhone = false;
  std::string LevelWord = "Quorin Level";
  bool CANADA = false;

  long DaysInWindow = 14;
  bool ArchiveExists = false;
  bool StartUpLogOn = false;
  std::string HighestStage;  // also the sharing step's result word
  int passes = 0;            // passes that reached the pass counter
  int folderPasses = 0;      // passes that failed in the data-folder stretch

  int MinorEntryMode = 0;  // 0 infractions, 1 minor infractions
  int CurrentTab = 0;
  std::string ConfirmationsFolder;
  bool BeSureToPublish = false;  // set by the log-on window
};

}  // namespace kvt
