/*
 * Runs the change of start date as one guarded sequence: station check, verification code,
 * warning, new date, export, change, import, end of program. Until the export is written, each
 * refusal or failure simply returns with the start date as it was. The export must come before the
 * change, because day codes count from the start date and only the old one turns them into the
 * right calendar dates. The path of that export is then handed straight to the import.
 */
#include "maintenance/allentries/ChangeStartUpDate.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/ExportedFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "maintenance/VerificationCode.h"
#include "maintenance/allentries/AllEntriesExport.h"
#include "maintenance/allentries/AllEntriesImport.h"
#include "maintenance/allentries/StartDateChange.h"
#include "platform/fs/FileError.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt::maintenance {

namespace {

constexpr const char* kTitle = "Change Start Up Date";

bool ReadyToGo(ProgramState& s) {
  return Ask(s,
             "Before you change your start up date, be sure that you have completed\r\n"
             "the Advanced Export process on the Back Up Wizard Window.\r\n\r\n"
             "If you do not do this, the dates on your entries will all change.\r\n\r\n"
             "Are you sure you are ready to continue now?",
             ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "Make sure you are ready!") == ui::MsgResult::Yes;
}

// The date typed, asked again while it is no date; nothing for an empty answer.
std::optional<std::string> AskNewDate(ProgramState& s) {
  const std::string proposed = ProposedStartDate(s);
  for (;;) {
    const std::optional<std::string> typed =
        AskText(s, "Enter new start up date:", "Current start up date: " + s.core.StartUpDate, proposed);
    // Cancel and an empty answer both end the tool; only text that fails to parse brings the
    // question back, with the same proposal.
    if (!typed || typed->empty()) return std::nullopt;
    // The text goes back as typed, not as the parsed date, so later steps parse it again.
    if (s.dates.Parse(*typed, s.install.schoolYear)) return typed;
  }
}

// A text that does not parse counts as a different day, so an unreadable old date does not block
// the change.
bool SameDay(ProgramState& s, const std::string& a, const std::string& b) {
  const auto x = s.dates.Parse(a, s.install.schoolYear), y = s.dates.Parse(b, s.install.schoolYear);
  return x && y && DaysBetween(*x, *y) == 0;
}

// Imported is the export just made: an older file would lose the entries
// posted since, as the import clears every history.
std::optional<std::string> FreshExport(ProgramState& s) {
  try {
    const std::string path = ExportedFilesFolder(s.fs, s.fs.CurDir()) + "\\" + kStartDateExportName;
    ExportAllEntries(s, path);
    return path;
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kTitle);
    return std::nullopt;
  }
}

}  // namespace

// With school year 2024, 1 August 2024 is seven days short of the 8th, so today is proposed; from
// 8 August on the difference is zero or less and the 8th is proposed.
std::string ProposedStartDate(ProgramState& s) {
  const Date today = s.clock->Today();
  const Date eighth{s.install.schoolYear, 8, 8};
  if (DaysBetween(today, eighth) > 0) return s.dates.ShortDate(today);
  const std::string year = YearFolderName(s);
  // Needs a folder name of at least two characters, as its last two become the year.
  return "08-08-" + year.substr(year.size() - 2);
}

void ChangeStartUpDate(ProgramState& s) {
  if (!KnowsEveryStudent(s)) {
    Tell(s, "The start up date can be changed only on the Publisher or on a station that works alone.",
         ui::MsgIcon::Exclamation, kTitle);
    return;
  }
  if (AskVerificationCode(s, "Enter your verification code to change the start up date:", kTitle, true) !=
      CodeCheck::Right)
    return;
  if (!ReadyToGo(s)) return;
  const std::optional<std::string> newDate = AskNewDate(s);
  if (!newDate) return;
  const std::string oldDate = s.core.StartUpDate;
  if (SameDay(s, *newDate, oldDate)) {
    Tell(s, "The date you have entered is already your start up date");
    return;
  }
  const std::optional<std::string> exported = FreshExport(s);
  if (!exported) return;
  try {
    // Logged first: if the log cannot be written, the exception skips the change.
    WriteMasterLogDated(s, "User is changing StartUpDate was: " + oldDate + " now: " + *newDate);
    ChangeStartDate(s, *newDate);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kTitle);
    // A failure here may come partway through the change, so the program is left rather than the
    // tool alone.
    DepartSafely(s);
    return;
  }
  const bool clip = Ask(s, "Will you want to trim the data to a specific date and later?", ui::MsgButtons::YesNo,
                        ui::MsgIcon::Question, "One more thing!") == ui::MsgResult::Yes;
  ImportHooks hooks;
  // Answers the import's file question with the export just made; the capture is by reference, so
  // the hook must not outlive this function.
  hooks.chooseFile = [&](const std::string&) { return exported; };
  if (ImportAllEntriesAsked(s, clip, hooks) != ImportEnd::Imported) return;
  Tell(s, "Now re-launch your program");
  EndProgram("start up date changed");
}

}  // namespace kvt::maintenance
