/*
 * Renames the list only when the source name exists, so switching to the state it already has does
 * nothing.
 */
#include "core/settings/TimesListSwitch.h"

#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"

namespace kvt {

void SwitchTimesList(FileSystem& fs, const std::string& folder, bool on) {
  const std::string from = folder + (on ? kTimesListOff : kTimesListOn);
  const std::string to = folder + (on ? kTimesListOn : kTimesListOff);
  if (!fs.FileExists(from)) return;
  try {
    MoveIntoPlace(fs, from, to);
  } catch (const FileError& e) {
    // Another station can move the list between the look above and this rename; other failures go
    // to the caller.
    if (e.Number() != ErrFileNotFound) throw;
  }
}

}  // namespace kvt
