#include "keyward/SharedTable.h"

#include <optional>

#include "core/lookup/StationName.h"
#include "core/settings/SharingFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "sharing/usertable/UserTableLock.h"

namespace kvt {
namespace {

// No back-up: this program never puts an old table back.
TableTaker Taker(const SharedTable& t) {
  TableTaker taker{t.fs, "", t.hostName};
  taker.waitForHolder = t.waitForHolder;
  return taker;
}

// A hold still ours after a failure goes back, so the stations go on.
void GiveBackIfHeld(const SharedTable& t) {
  const std::string folder = WithBackslash(t.sharedFolder);
  try {
    if (t.fs.FileExists(folder + kUserTableHeld) && !t.fs.FileExists(folder + kUserTableFile)) {
      GiveBackUserTable(t.fs, t.sharedFolder);
    }
  } catch (const FileError&) {
    // The stations break a hold left behind.
  }
}

}  // namespace

std::vector<UserLine> ReadSharedTable(const SharedTable& t) {
  TableTaker taker = Taker(t);
  taker.noTableAnywhere = [] { return std::optional<TableLock>(TableLock::Absent); };
  if (TakeUserTable(taker, t.sharedFolder) != TableLock::Held) return {};
  try {
    std::vector<UserLine> users = ReadHeldUserTable(t.fs, t.sharedFolder);
    GiveBackUserTable(t.fs, t.sharedFolder);
    return users;
  } catch (const FileError&) {
    GiveBackIfHeld(t);
    throw;
  }
}

MergedTable SaveSharedTable(const SharedTable& t, const UserRows& rows) {
  TableTaker taker = Taker(t);
  const std::string table = WithBackslash(t.sharedFolder) + kUserTableFile;
  const std::string work = "." + (IsValidStationName(t.hostName) ? t.hostName : std::string("keyward")) + ".new";
  // The first table: made empty, whole, unless a station made one at the
  // same moment; then taken as any other.
  taker.noTableAnywhere = [&] {
    CreateWholeUnlessThere(t.fs, table, "", work);
    return std::optional<TableLock>();
  };
  TakeUserTable(taker, t.sharedFolder);
  try {
    MergedTable merged = MergeOnto(ReadHeldUserTable(t.fs, t.sharedFolder), rows);
    RewriteUserTable(t.fs, t.sharedFolder, merged.users);
    return merged;
  } catch (const FileError&) {
    GiveBackIfHeld(t);
    throw;
  }
}

}  // namespace kvt
