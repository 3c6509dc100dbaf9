#include "maintenance/allentries/StartDateChange.h"

#include "core/calendar/DayCode.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt::maintenance {

namespace {

// Other stations read the shared copy at any moment: it is replaced whole.
void ShareStartDate(ProgramState& s) {
  const std::string& shared = s.core.sharing.SharedFolder();
  if (!shared.empty()) CopyWhole(s.fs, kStartDateFile, shared + kStartDateFile);
}

std::string FirstLineOf(const std::string& bytes) {
  const std::vector<std::string> lines = SplitLines(bytes);
  return lines.empty() ? std::string() : RTrim(lines.front());
}

}  // namespace

void ChangeStartDate(ProgramState& s, const std::string& newDate) {
  // NZ.old is whole before NZ.dat changes, so a cut in between still
  // finds the date to go back to.
  if (!s.fs.FileExists(kStartDateBefore)) {
    const std::string before = s.fs.FileExists(kStartDateFile) ? ReadAll(s.fs, kStartDateFile)
                                                               : s.core.StartUpDate + "\r\n";
    ReplaceFile(s.fs, kStartDateBefore, before);
  }
  ReplaceLines(s.fs, kStartDateFile, {newDate});
  s.core.StartUpDate = newDate;
  ShareStartDate(s);
  TODAY(s);
}

bool DepartSafely(ProgramState& s) {
  if (!s.fs.FileExists(kStartDateBefore)) return false;
  const std::string before = ReadAll(s.fs, kStartDateBefore);
  ReplaceFile(s.fs, kStartDateFile, before);
  s.core.StartUpDate = FirstLineOf(before);
  ShareStartDate(s);
  s.fs.Kill(kStartDateBefore);
  TODAY(s);
  return true;
}

void EndStartDateChange(ProgramState& s) {
  if (s.fs.FileExists(kStartDateBefore)) s.fs.Kill(kStartDateBefore);
}

}  // namespace kvt::maintenance
