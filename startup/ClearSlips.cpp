/*
 * Runs the Clear Slips command and keeps the tardy counters in step with the history. ClearSlips
 * first tidies the confirmation queue, then either hands over to the confirmation manager or
 * clears the detention slips and, where TardyMethod.txt exists, recounts. CountTardies walks each
 * student's history and lets RecountedFlags place the result in the flag register.
 */
#include "startup/ClearSlips.h"

#include <string>

#include "core/calendar/SchoolYear.h"
#include "core/records/HistoryChain.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharedFolder.h"
#include "core/services/MasterLog.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "platform/fs/TextFile.h"
#include "core/windows/SharedWindows.h"
#include "core/services/TimerControl.h"
#include "startup/MainButtons.h"
#include "core/services/PortCalls.h"
#include "startup/StartUpMessages.h"
#include "state/ProgramState.h"
#include "core/records/RecordsTogether.h"

namespace kvt {

namespace {

constexpr int kMostTardies = 7;

bool IsCounter(char c) { return (c >= '1' && c <= '6') || c == '*'; }

// An entry counts when it starts with D and its fourth character is 1 to 6: "Dxx3" does, "Dxx7"
// does not.
bool IsTardy(const HistoryEntry& e) {
  const std::string_view t = e.Text();
  return t.size() >= 4 && t[0] == 'D' && t[3] >= '1' && t[3] <= '6';
}

void KillAll(ProgramState& s, const std::string& pattern) {
  if (!s.fs.List(pattern).empty()) s.fs.Kill(pattern);
}

// Last year's queue goes at the first clearing of a new year.
void CleanQueueFolder(ProgramState& s, const std::string& folder) {
  // An empty file named after the year marks the folder. Finding last year's triggers the
  // cleaning, and removing it keeps the cleaning from running again.
  if (s.fs.FileExists(folder + LastYearFolderName(s))) {
    s.fs.Kill(folder + LastYearFolderName(s));
    if (s.fs.FolderExists(folder + "VerboseStaff")) KillAll(s, folder + "VerboseStaff\\*");
    KillAll(s, folder + "*.txt");
    WriteMasterLog(s, "Confirmation files cleaned out from last year");
  }
  if (!s.fs.FileExists(folder + YearFolderName(s))) WriteAll(s.fs, folder + YearFolderName(s), "");
}

}  // namespace

std::string RecountedFlags(const std::string& flags, int tardies) {
  std::string out = flags;
  const std::size_t places = std::min<std::size_t>(5, out.size());
  std::size_t at = 0;
  while (at < places && !IsCounter(out[at])) ++at;
  if (at == places) return flags;
  out[at] = tardies >= kMostTardies ? '*' : static_cast<char>('0' + tardies);
  if (const auto bar = out.find('|'); bar != std::string::npos) out[bar] = '?';
  // A "*" elsewhere is a stale mark; the counter just placed stays.
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (k != at && out[k] == '*') {
      out[k] = '?';
      break;
    }
  }
  return out;
}

void CountTardies(ProgramState& s) {
  CoreState& c = s.core;
  const StudentPass pass(s);
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
    StudentOnFile student = ReadStudent(s, n);
    int tardies = 0;
    WalkHistoryChain(s, student.record, [&](const HistoryEntry& e, const EntryPlace&) {
      if (IsTardy(e)) ++tardies;
      // Returning false ends the walk at the seventh tardy, since higher counts show the same "*".
      return tardies < kMostTardies;
    });
    // A student without tardies keeps the register as it stands.
    if (tardies == 0) continue;
    const std::string flags = student.record.FlagRegister();
    const std::string recounted = RecountedFlags(flags, tardies);
    if (recounted == flags) continue;
    student.record.SetFlagRegister(recounted);
    WriteStudent(s, student);
  }
  SyncRecordFiles(s);
}

void ClearSlips(ProgramState& s, const std::function<void()>& webTimerOff) {
  if (webTimerOff) webTimerOff();
  const std::string folder = ConfirmationsFolder(s);
  if (s.fs.FolderExists(folder)) {
    CleanQueueFolder(s, folder);
    if (s.fs.FileExists(folder + "Tag4Clear")) {
      const ui::MsgResult answer = Ask(s,
                                       "Administrative Assignment confirmation slips have also been printed." + kBreak +
                                           "Would you like to review and queue them to be cleared now?",
                                       ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Clear these too?");
      // Yes ends the command here: the detention slips and the recount wait for another run. No
      // goes on to them.
      if (answer == ui::MsgResult::Yes) {
        OpenWindowOr(s, s.ports.printing.showConfirmationManager, false);
        return;
      }
    }
  }
  StampLastActivity(s);
  OpenWindow(s, s.ports.printing.clearDetentionSlips);
  if (s.fs.FileExists("TardyMethod.txt")) CountTardies(s);
}

}  // namespace kvt
