/*
 * Asks whether the school year may begin today, and either ends the program or carries the new
 * date through memory, NZ.dat and the shared folder. CheckEarlyLaunch leads: after a Yes it calls
 * MoveStartDate, then PushToSharedFolder, which copies the NZ.dat just written, so the two cannot
 * change places. File errors from either step meet in FailOnFiles, which does not return.
 */
#include "core/calendar/CheckEarlyLaunch.h"

#include <filesystem>
#include <system_error>

#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kBreak = "\r\n";

void Tell(const EarlyLaunchPrompts& prompts, const std::string& text) {
  if (prompts.tell) prompts.tell(text);
}

// Today becomes the start date of the year.
void MoveStartDate(ProgramState& s) {
  // Kept before the overwrite, since the log line names both dates.
  const std::string old = s.core.StartUpDate;
  s.core.StartUpDate = RTrim(s.dates.ShortDate(s.clock->Today()));
  ReplaceLines(s.fs, "NZ.dat", {s.core.StartUpDate});
  WriteMasterLogDated(s, "NZ.dat changed by subCheckEarlyLaunch was: " + old + "now: " + s.core.StartUpDate);
  WriteAll(s.fs, "setDataSince", "");
}

// The shared folder keeps its copy of NZ.dat in step. Ends the program
// when sharing.txt names no role.
void PushToSharedFolder(ProgramState& s) {
  if (!s.fs.FileExists("sharing.txt")) return;
  FieldReader fields(ReadLines(s.fs, "sharing.txt"));
  const std::string role = fields.NextText();
  if (role.empty()) {
    // With the file gone, a later call returns at the first check. NZ.dat already holds the new
    // date and keeps it although the program ends here.
    s.fs.Kill("sharing.txt");
    WriteMasterLogDated(s, "sharing.txt was empty and deleted by sub CheckEarlyLaunch");
    EndProgram("sharing.txt was empty and deleted by sub CheckEarlyLaunch");
  }
  std::string shared = fields.NextText();
  if (shared.empty() || shared.back() != '\\') shared += '\\';
  s.fs.Copy("NZ.dat", shared + "NZ.dat");
  WriteMasterLogDated(s, "NZ.dat pushed to shared folder by subCheckEarlyLaunch");
}

[[noreturn]] void FailOnFiles(ProgramState& s, const EarlyLaunchPrompts& prompts, int number,
                              const std::string& text) {
  Trace(s, ZoneLine().Zone("Unable to create NZ.dat").Zone(Str(number)).Zone(text).Text());
  const std::string message = "Please check your access rights to " + s.fs.CurDir();
  Tell(prompts, message);
  EndProgram(message);
}

}  // namespace

std::string EarlyLaunchQuestion(const std::string& today) {
  return std::string("Please Note: This program is written to be used beginning August 8 of each year.") +
         kBreak + kBreak + "We recommend that you wait until August 8 to install the program." + kBreak +
         kBreak + "If you need to begin before August 8, click YES below and your startup date will" +
         " be changed to: " + today;
}

void CheckEarlyLaunch(ProgramState& s, const EarlyLaunchPrompts& prompts) {
  if (!s.core.dataYear.IsCurrent()) return;
  // No date is compared here; the caller has to know that the start is early.
  Trace(s, "User has launched before " + s.core.StartUpDate);
  const std::string today = s.dates.ShortDate(s.clock->Today());
  const bool yes = prompts.askYesNo && prompts.askYesNo(EarlyLaunchQuestion(today), "Please Note:");
  if (!yes) {
    Tell(prompts, "Please try again August 8");
    EndProgram("Please try again August 8");
  }
  try {
    MoveStartDate(s);
    PushToSharedFolder(s);
  } catch (const FileError& e) {
    FailOnFiles(s, prompts, e.Number(), FileErrorText(e.Number()));
  } catch (const std::filesystem::filesystem_error& e) {
    // This exception carries no FileError number, so it is reported as ErrPathFileAccess with the
    // system's own message.
    FailOnFiles(s, prompts, ErrPathFileAccess, e.code().message());
  }
}

}  // namespace kvt
