/*
 * Carries out three utilities buttons, each working directly on files or program state. SendReport
 * and ForceDownload both write a file first and stop with a message if that fails. ShiftDataDate
 * touches only the AsOfDate in the program state, which is empty while no shift is on.
 */
#include "maintenance/UtilitiesActions.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

void SendReport(ProgramState& s) {
  try {
    ReplaceLines(s.fs, s.BasePath() + "Report.hdr", {NowText(s) + " - User clicked 'Send Report'"});
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation);
    return;
  }
  // Without a report.txt beside the program there is nothing to send, so the user is led to the
  // software update instead. Of the outcomes, only Started gets a message here.
  if (s.fs.FileExists(s.BasePath() + "report.txt")) {
    // A sender not built sends nothing.
    const ReportOutcome outcome =
        OpenWindowOr(s, s.ports.startup.blab, ReportOutcome::Failed, std::string(kUserReportReason));
    if (outcome == ReportOutcome::Started) Tell(s, "Your program has attempted to send the report.");
    return;
  }
  Tell(s, "You will first need to update your software to do this.");
  OpenWindow(s, s.ports.maintenance.updateSoftware);
}

void ForceDownload(ProgramState& s) {
  try {
    // The file is empty because its presence alone is the signal. It has to be written before
    // EndProgram, or the restart the user is asked for would find no marker.
    WriteAll(s.fs, "DownLoadAnyWay", "");
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation);
    return;
  }
  const std::string text = "Relaunch your program to download the data.";
  Tell(s, text);
  EndProgram(text);
}

DateShift ShiftDataDate(ProgramState& s) {
  std::string& asOf = s.core.AsOfDate;
  // The same button switches the shift on and off: a date already set is cleared without asking,
  // and a new one needs another click.
  if (!asOf.empty()) {
    Tell(s, "KVT data date shifting has been cancelled");
    asOf.clear();
    return DateShift::Cancelled;
  }
  const std::string question =
      "This feature will allow you to shift the date KVT uses to calculate Quorin Levels and Consequences\r\n"
      "Use this is your want to 'look into the future' and see where a student might be\r\n"
      "after some time has gone by.\r\n\r\n"
      "Are you sure you want to sift the date at this time?";
  if (Ask(s, question, ui::MsgButtons::OKCancel, ui::MsgIcon::Question, "Shift KVT Data Date") != ui::MsgResult::OK)
    return DateShift::Kept;
  const std::optional<std::string> typed =
      AskText(s, "Enter a new date", "KVT Shift Data Date", s.dates.ShortDate(s.clock->Now().date));
  // Cancel and an empty box both count as a change of mind and give Kept, while text that is no
  // date gives Refused. AsOfDate stays empty in either case.
  if (!typed || typed->empty()) return DateShift::Kept;
  if (!s.dates.IsDate(*typed, s.clock->Now().date.year)) {
    Tell(s, "Please enter a date in any correct format.");
    return DateShift::Refused;
  }
  // The date is stored as the text the user typed, not in a normalized form.
  asOf = *typed;
  return DateShift::Set;
}

}  // namespace kvt
