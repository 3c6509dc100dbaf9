/*
 * Runs the import of all entries from the first question to the final message. The answers fill an
 * ImportOptions, the chosen file is read and checked whole, PlanImport works out the new
 * histories, and CommitImport writes them. Until the commit, each way out after the first question
 * goes through Abandon, because AskClipDay may already have moved the start date. Once the commit
 * has left its journal or marker on disk, the direction reverses: the import must be finished, not
 * undone.
 */
#include "maintenance/allentries/AllEntriesImport.h"

#include <vector>

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFile.h"
#include "core/services/ExportedFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/NativeFolder.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "maintenance/DataFileNames.h"
#include "maintenance/allentries/ImportChecks.h"
#include "maintenance/allentries/ImportFile.h"
#include "maintenance/allentries/ImportFinish.h"
#include "maintenance/allentries/ImportPlan.h"
#include "maintenance/allentries/StartDateChange.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/ui/Host.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvRead.h"
#include "state/ProgramState.h"

namespace kvt::maintenance {

namespace {

constexpr const char* kWizardCaption = "Back Up Wizard";
constexpr const char* kCsvFilter = "Comma Separated Variables (*.csv)|*.csv";

// A failure here leaves NZ.old for the next start to put back.
void PutStartDateBack(ProgramState& s) {
  try {
    DepartSafely(s);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kWizardCaption);
  }
}

// Every early exit uses this, whether or not the start date was moved, so callers need not keep
// track of it.
ImportEnd Abandon(ProgramState& s) {
  PutStartDateBack(s);
  return ImportEnd::Abandoned;
}

// Gives nothing when either date cannot be parsed; DecideClipDate receives that empty value along
// with the answer and picks the case.
std::optional<long> DaysBeforeStart(ProgramState& s, const std::string& answer) {
  const auto date = s.dates.Parse(answer, s.install.schoolYear);
  const auto start = s.dates.Parse(s.core.StartUpDate, s.install.schoolYear);
  if (!date || !start) return std::nullopt;
  return DaysBetween(*date, *start);
}

// The earliest day taken, 0 for every day; nothing when the import ends.
std::optional<int> AskClipDay(ProgramState& s) {
  const std::string start = s.core.StartUpDate;
  const std::optional<std::string> typed =
      AskText(s, "Enter the earliest dates to import", "Clip Imported Data", DateCode(s, "AB"));
  // Cancel is passed on as an empty answer, so DecideClipDate sees no difference between the two.
  const std::string answer = typed ? *typed : std::string();
  switch (DecideClipDate(answer, DaysBeforeStart(s, answer))) {
    case ClipAnswer::Quit: return std::nullopt;
    case ClipAnswer::NotADate:
      Tell(s, answer + " is not a valid date");
      return std::nullopt;
    case ClipAnswer::TooEarly:
      Tell(s, answer + " is a date earlier than the Start-Up Date: " + start);
      return std::nullopt;
    case ClipAnswer::AskToMoveStart:
      if (Ask(s, answer + " is a date earlier than your software Start-Up Date." + kMessageBreak +
                     "Would you like to change your Start-Update at this time?",
              ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "Current Start-Up Date: " + start) !=
          ui::MsgResult::Yes) {
        Tell(s, "Import haulted, please choose another date");
        return std::nullopt;
      }
      // The start date changes here, before the file is even chosen, which is why later exits must
      // put it back.
      ChangeStartDate(s, answer);
      break;
    case ClipAnswer::Clip: break;
  }
  // Worked out after the switch, so that a start date moved just above is already in force when
  // the day code is made.
  return DayNumber(DateCode(s, answer));
}

// Yes: clear; No: keep the entries; nothing: the import ends.
std::optional<bool> AskToClear(ProgramState& s) {
  const ui::MsgResult clear =
      Ask(s, std::string("Before importing this data the Wizard would like to clear out all entries to date.") + kMessageBreak +
                 "Would you like to do that now?",
          ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, "Caution...");
  if (clear == ui::MsgResult::Yes) return true;
  // Cancel, or anything else that is neither Yes nor No, ends the import.
  if (clear != ui::MsgResult::No) return std::nullopt;
  // Yes means stop here, the reverse of the first question; only No lets the import go on with the
  // old entries kept.
  if (Ask(s, std::string("If you do not clear the entries, duplicate entries in records are very likely.") + kMessageBreak +
                 "Would you like to STOP and re-think this?",
          ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "Warning...") == ui::MsgResult::Yes)
    return std::nullopt;
  return false;
}

// Nothing is returned when no export folder is found, the user cancels, or there is neither a hook
// nor a host to ask with.
std::optional<std::string> ChooseFile(ProgramState& s, const ImportHooks& hooks) {
  const std::optional<std::string> folder = FindExportedFiles(s);
  if (!folder) return std::nullopt;
  std::optional<std::string> chosen;
  if (hooks.chooseFile) {
    chosen = hooks.chooseFile(*folder);
  } else if (s.host) {
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogKind::Open;
    request.filter = kCsvFilter;
    request.initDir = *folder;
    chosen = s.host->ChooseFile(request);
  }
  // An empty path is treated like Cancel, so the caller has a single case to test.
  if (chosen && chosen->empty()) chosen.reset();
  return chosen;
}

// Both kinds of slash end a folder name, and a path with neither is returned whole.
std::string FileTitle(const std::string& path) {
  const std::size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

// The reports of the import, each whole; an older one goes.
void WriteSideFiles(ProgramState& s, const std::string& path, const ImportPlan& plan) {
  const std::string skipped = SkippedDataPath(path);
  if (plan.skipped.empty()) {
    // A file left from an earlier import would list records that this one did not skip.
    if (s.fs.FileExists(skipped)) s.fs.Kill(skipped);
  } else {
    std::vector<std::string> lines;
    for (const std::string& line : plan.skipped) lines.push_back(FormulaSafeCsvLine(line, ExportFormulas(s.install)));
    ReplaceLines(s.fs, skipped, lines);
  }
  if (!plan.missedNotes.empty()) ReplaceLines(s.fs, MissedNotesPath(path), plan.missedNotes);
}

// The skipped-data message comes after the success message because some records may be left out of
// an import that otherwise went through.
void TellResult(ProgramState& s, const std::string& path, const ImportPlan& plan) {
  if (!plan.missedNotes.empty())
    Tell(s, std::string("KVT is unable to locate some of the notes that it is trying to import") + kMessageBreak +
                "Please check the file: " + MissedNotesPath(path) +
                FolderOnThisComputer(s.fs, MissedNotesPath(path)) + kMessageBreak +
                "for the path to these comments. When import is finished.");
  Tell(s, "The data has been imported");
  if (!plan.skipped.empty())
    Tell(s, "Please check the file: " + SkippedDataPath(path) + " for records that could not be matched." +
                FolderOnThisComputer(s.fs, SkippedDataPath(path)));
}

// A write failed once the journal stood: the next opening finishes the
// import, so the start date stays the new one and the program ends.
[[noreturn]] void EndForTheOpening(ProgramState& s, const FileError& e) {
  Tell(s, FileErrorMessage(s, e) + kMessageBreak + kMessageBreak + "Please Relaunch KVT: the import is finished as it starts.",
       ui::MsgIcon::Exclamation, kWizardCaption);
  EndProgram("import of all entries to be finished at the next start");
}

}  // namespace

std::string SkippedDataPath(const std::string& exportFile) {
  std::string base = exportFile;
  // The extension is compared in any case: "Data.CSV" gives "Data-SkippedData.csv". Another
  // extension stays in the name, so "x.txt" gives "x.txt-SkippedData.csv". The size test keeps the
  // subtraction from wrapping on names shorter than four characters.
  if (base.size() >= 4 && AsciiLower(base.substr(base.size() - 4)) == ".csv") base.resize(base.size() - 4);
  return base + "-SkippedData.csv";
}

std::string MissedNotesPath(const std::string& exportFile) {
  std::string skipped = SkippedDataPath(exportFile);
  // "SkippedData.csv" is 15 characters long, so the replacement starts right after the hyphen:
  // "x-SkippedData.csv" has 17, the cut falls at 2, and "x-MissedNotes.txt" results. A change to
  // the suffix in SkippedDataPath must be matched here.
  return skipped.replace(skipped.size() - 15, 15, "MissedNotes.txt");
}

ImportEnd ImportAllEntriesAsked(ProgramState& s, bool useClipDate, const ImportHooks& hooks) {
  // A list an earlier cut left is worked off before this import adds its own.
  try {
    FinishImport(s);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kWizardCaption);
    // Abandon is not needed yet, since this run has not touched the start date.
    return ImportEnd::Failed;
  }
  // Remembered because choosing a file can change the current folder, on which files opened by
  // bare name depend.
  const std::string dataFolder = s.fs.CurDir();
  ImportOptions options;
  options.tnlFolder = s.fs.FolderExists(s.core.sharing.SharedFolder() + TnLFolderName(s));
  options.useClipDate = useClipDate;
  if (useClipDate) {
    const std::optional<int> day = AskClipDay(s);
    if (!day) return Abandon(s);
    options.clipDay = *day;
  }
  const std::optional<bool> clear = AskToClear(s);
  if (!clear) return Abandon(s);
  options.clear = *clear;

  const std::optional<std::string> path = ChooseFile(s, hooks);
  // Restored before the path is tested, so a cancelled choice also ends in the data folder.
  s.fs.ChDir(dataFolder);
  if (!path) return Abandon(s);
  std::string bytes;
  try {
    bytes = ReadBounded(s.fs, *path, kAllEntriesFileLimit);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e));
    return Abandon(s);
  }
  const ImportFile file = ReadImportFile(bytes);
  // Zero means that no line was refused. A single unreadable line turns down the whole file, so
  // there is no import of just the part before it.
  if (file.refusedLine != 0) {
    Tell(s, FileTitle(*path) + ": line" + " " + std::to_string(file.refusedLine) + " cannot be read (" + file.why +
                "). Nothing was imported.",
         ui::MsgIcon::Exclamation, kWizardCaption);
    return Abandon(s);
  }
  // The texts are views, not copies, so bytes and file must stay alive and unchanged while
  // PlanImport works on them.
  const std::vector<std::string_view>& lines = file.texts;
  if (lines.empty()) {
    Tell(s, FileTitle(*path) + " contains no data.");
    return Abandon(s);
  }

  // Declared at function level so that the pause covers the commit as well as the planning.
  TimersPaused paused(s);
  ImportPlan plan;
  {
    // The block closes the wait window before any of the messages below appear.
    WaitWindow wait(s, "", lines.size());
    plan = PlanImport(s, lines, file, options, [&](std::size_t n, const std::string& name) {
      wait.Caption(name);
      wait.Progress(n);
    });
  }
  // Tested while the import is still only a plan, so it can be dropped with no history changed.
  if (plan.extensionsFull) {
    Tell(s, "The import needs more history records than extend.dat can hold (9999). Nothing was imported.",
         ui::MsgIcon::Exclamation, kWizardCaption);
    return Abandon(s);
  }
  try {
    // The reports are written before the commit, so a failure here can still abandon the import.
    // After the commit it would be too late for that.
    WriteSideFiles(s, *path, plan);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kWizardCaption);
    return Abandon(s);
  }
  try {
    CommitImport(s, plan);
  } catch (const FileError& e) {
    // Either file on disk means that the commit had got far enough for the next start to complete
    // it. Putting the old start date back now would leave it at odds with the day codes of the new
    // histories. With neither file there, the start date is put back and the import counts as
    // failed.
    if (s.fs.FileExists(kRecordsJournal) || s.fs.FileExists(kImportMarker)) {
      paused.Dismiss();
      EndForTheOpening(s, e);
    }
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kWizardCaption);
    PutStartDateBack(s);
    return ImportEnd::Failed;
  }
  TellResult(s, *path, plan);
  if (hooks.caption) hooks.caption(kWizardCaption);
  return ImportEnd::Imported;
}

}  // namespace kvt::maintenance
