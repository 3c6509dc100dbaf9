/*
 * Brings this station's option files into line with the shared folder's. Plain names such as
 * NZ.dat are the local files, and the same name behind SharedFolder() is the shared one.
 * ExchangeWordSet reports a copy-down to its caller, while the other two steps act directly on the
 * program state.
 */
#include "sharing/housework/SharedOptions.h"

#include <optional>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/options/BirthDateOption.h"
#include "sharing/stations/SharingConfig.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void CopyIntoShared(ProgramState& s, const std::string& from, const std::string& to) {
  ReplaceFile(s.fs, to, ReadAll(s.fs, from), "." + GetHostName(s) + ".tmp");
}

std::string FirstLineOf(ProgramState& s, const std::string& path) {
  if (!s.fs.FileExists(path)) return "";
  const std::vector<std::string> lines = ReadBoundedLines(s.fs, path, kSmallMarkerLimit);
  return lines.empty() ? "" : RTrim(lines.front());
}

std::optional<Date> DateOf(ProgramState& s, const std::string& text) {
  return s.dates.Parse(text, s.install.schoolYear);
}

}  // namespace

void TakeBirthDateOption(ProgramState& s) {
  const std::string& shared = s.core.sharing.SharedFolder();
  if (s.fs.FileExists(shared + "dob.off")) StopUsingDOB(s);
  if (!s.core.BirthDateInPhone && s.fs.FileExists(shared + "dob.dat")) StartUsingDOB(s);
}

void TakeSchoolYearStart(ProgramState& s) {
  const std::string sharedFile = s.core.sharing.SharedFolder() + "NZ.dat";
  std::string shared = FirstLineOf(s, sharedFile);
  // Shared text that is not a date is treated like a missing file, so the local one is posted over
  // it below.
  if (!DateOf(s, shared)) shared.clear();
  if (!s.fs.FileExists("NZ.dat")) return;
  const std::string local = FirstLineOf(s, "NZ.dat");
  s.core.StartUpDate = local;
  if (shared.empty()) {
    CopyIntoShared(s, "NZ.dat", sharedFile);
    WriteMasterLog(s, "NZ.dat pushed up to shared folder");
    shared = local;
  }
  // Days are compared, not text, so two spellings of the same day cause no copy. After a push both
  // sides hold the local text and the step ends here.
  if (DateOf(s, shared) == DateOf(s, local)) return;
  WriteMasterLog(s, "Updating NZ.dat from shared folder was: " + local + " now: " + shared);
  CopyWholeBounded(s.fs, sharedFile, "NZ.dat", kSmallMarkerLimit);
  s.core.StartUpDate = shared;
}

bool ExchangeWordSet(ProgramState& s) {
  const std::string sharedFile = s.core.sharing.SharedFolder() + "mdc.txt";
  const bool local = s.fs.FileExists("mdc.txt");
  if (!s.fs.FileExists(sharedFile) && s.core.sharing.ModSetActive && local) {
    Trace(s, "Posting MDC file to: " + s.core.sharing.SharedFolder());
    CopyIntoShared(s, "mdc.txt", sharedFile);
    Trace(s, "MDC posted to shared folder.");
    return false;
  }
  // A local set is never overwritten. It also means that a second call after a copy-down returns
  // false, as the file is now here.
  if (local || !s.fs.FileExists(sharedFile)) return false;
  Trace(s, "Collecting MDC file from: " + s.core.sharing.SharedFolder());
  CopyWholeBounded(s.fs, sharedFile, "mdc.txt", kSharedSettingsLimit);
  Trace(s, "MDC collected.");
  return true;
}

}  // namespace kvt
