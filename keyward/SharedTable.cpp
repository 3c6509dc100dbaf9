#include "keyward/SharedTable.h"

#include <optional>

#include "core/lookup/StationName.h"
#include "core/settings/SharingFile.h"
#include "core/usertable/SealNumber.h"
#include "core/usertable/UserTableLock.h"
#include "keyward/TableSigning.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/ProgramSignature.h"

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

TableSeal Seal(const SharedTable& t) {
  return ReadTableSealWithKey(t.fs, t.sharedFolder, PublicKeyOf(t.signingKey));
}

// The seal signed under the next number, read while the table is held.
void Sign(const SharedTable& t, const std::vector<SealedLine>& lines) {
  const std::optional<SealStamp> seen =
      t.seenFile.empty() ? std::nullopt : SeenSealStamp(t.fs, t.seenFile, PublicKeyOf(t.signingKey));
  const SealStamp stamp{NextSealNumber(Seal(t), seen), t.signedOn};
  WriteTableSeal(t.fs, t.sharedFolder, lines, stamp, t.signingKey);
}

}  // namespace

SharedTableRead ReadSharedTable(const SharedTable& t) {
  TableTaker taker = Taker(t);
  taker.noTableAnywhere = [] { return std::optional<TableLock>(TableLock::Absent); };
  if (TakeUserTable(taker, t.sharedFolder) != TableLock::Held) return {};
  try {
    SharedTableRead read{ReadHeldUserTable(t.fs, t.sharedFolder), Seal(t)};
    GiveBackUserTable(t.fs, t.sharedFolder);
    return read;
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
  MergedTable merged;
  SealPlan plan;
  try {
    merged = MergeOnto(ReadHeldUserTable(t.fs, t.sharedFolder), rows);
    const TableSeal current = Seal(t);
    plan = SealForSave(merged.users, rows, current);
    Sign(t, SealDuringSave(plan, current));
    RewriteUserTable(t.fs, t.sharedFolder, merged.users);
  } catch (const FileError&) {
    GiveBackIfHeld(t);
    throw;
  }
  for (const std::string& id : plan.unsigned_) {
    merged.notes.push_back(id + " was added, or its status changed, at another computer; it stays unsigned.");
  }
  TakeUserTable(Taker(t), t.sharedFolder);
  try {
    Sign(t, plan.lines);
    GiveBackUserTable(t.fs, t.sharedFolder);
  } catch (const FileError&) {
    GiveBackIfHeld(t);
    throw;
  }
  return merged;
}

}  // namespace kvt
