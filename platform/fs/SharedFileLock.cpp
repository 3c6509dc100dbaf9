#include "platform/fs/SharedFileLock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <atomic>
#include <thread>

#include "platform/fs/BusyWait.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/ListingLag.h"
#include "platform/fs/NativeIo.h"
#include "platform/fs/TextFile.h"

namespace kvt {

std::string StationFilePart(const std::string& station) {
  std::string part;
  for (const char c : station) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (kept) part += c;
  }
  return part.empty() ? "station" : part;
}

namespace {

// Unique to this taking: the station, the process and a count, so two
// processes of one station (or one station name on two computers) differ.
std::string TokenOf(const std::string& part) {
  static std::atomic<unsigned> taken{0};
  return part + "-" + std::to_string(::getpid()) + "-" + std::to_string(++taken);
}

// The lock is a folder holding one empty folder named by its holder's
// token: read from the listing, never by opening a file, so a look holds
// nothing the holder's removal would wait for (an SMB client answers "not
// ready" for seconds to a name removed while another client held it). A
// lock file (what an older run left) holds the token itself.
bool Missing(const FileError& e) { return e.Number() == ErrFileNotFound || e.Number() == ErrPathNotFound; }

// The lock's token; "" when it is gone (released or broken meanwhile), " "
// when its folder stands without one yet (being taken, or its taker cut).
std::string HeldToken(FileSystem& fs, const std::string& lock) {
  std::vector<FolderEntry> inside;
  try {
    inside = fs.ListEntries(lock);
  } catch (const FileError& e) {
    if (!Missing(e) && e.Number() != ErrPathFileAccess) throw;
    try {
      const std::vector<std::string> lines = ReadLines(fs, lock);
      return lines.empty() || lines.front().empty() ? std::string(" ") : lines.front();
    } catch (const FileError& again) {
      if (!Missing(again)) throw;
      return "";
    }
  }
  for (const FolderEntry& e : inside) {
    if (e.name != "." && e.name != "..") return e.name;
  }
  return fs.FolderExists(lock) ? std::string(" ") : std::string();
}

// Asked of the server, waited out a bounded time where a share's client
// answers busy or, a moment after its token went, not empty: a lock left
// standing would wait for its break.
void RemoveFolderUnlessGone(FileSystem& fs, const std::string& path) {
  const std::filesystem::path folder = fs.ForWriting(path);
  const bool share = ListingMayLag(fs, path);
  const OwnChange change(folder);
  const int removed = busy_wait::WhileBusy(
      [&] {
        if (::rmdir(folder.c_str()) == 0 || errno == ENOENT) return 0;
        return share && errno == ENOTEMPTY ? EBUSY : errno;
      },
      share);
  if (removed != 0) throw fs.ErrorFor(path, std::error_code(removed, std::generic_category()), FileOp::Delete);
}

// A lock folder and its token, or a lock file, removed; nothing when gone.
void Drop(FileSystem& fs, const std::string& lock) {
  if (!fs.FolderExists(lock)) {
    RemoveUnlessGone(fs, lock);
    return;
  }
  for (const FolderEntry& e : fs.ListEntries(lock)) {
    if (e.name != "." && e.name != "..") RemoveFolderUnlessGone(fs, lock + "\\" + e.name);
  }
  RemoveFolderUnlessGone(fs, lock);
}

// The lock made only where none stands: a folder, the one create every
// share makes whole or refuses (over SMB an exclusive create of a file is
// not: the client looks and then creates, and two stations both made one
// name). Asked of the server itself: a share's client keeps a name it saw
// for a second after another station removed it. The token follows
// inside; a holder cut before it is made leaves an empty lock, broken as
// stale as any other.
bool MadeUnlessThere(FileSystem& fs, const std::string& lock, const std::string& token) {
  const std::filesystem::path folder = fs.ForWriting(lock);
  {
    const OwnChange change(folder);
    if (::mkdir(folder.c_str(), 0777) != 0) {
      // An SFTP server answers a name that stands with a bare failure.
      if (errno == EEXIST || errno == EPERM || errno == EACCES || errno == ENOTEMPTY) return false;
      throw fs.ErrorFor(lock, std::error_code(errno, std::generic_category()), FileOp::Write);
    }
  }
  try {
    // Not synced: a lock is no saved state, and one a power cut leaves is
    // broken as stale.
    const std::string tokenPath = lock + "\\" + token;
    const std::filesystem::path tokenFolder = fs.ForWriting(tokenPath);
    const OwnChange change(tokenFolder);
    if (::mkdir(tokenFolder.c_str(), 0777) != 0) {
      throw fs.ErrorFor(tokenPath, std::error_code(errno, std::generic_category()), FileOp::Write);
    }
  } catch (const FileError& e) {
    // Broken as stale meanwhile: not made.
    if (Missing(e)) return false;
    try {
      Drop(fs, lock);
    } catch (const FileError&) {
      // Left, it is broken as stale.
    }
    throw;
  }
  return true;
}

void Break(FileSystem& fs, const std::string& lock, const std::string& seen, const std::string& part) {
  const std::string broken = lock + "." + part + ".brk";
  Drop(fs, broken);  // one a cut break of ours left
  try {
    fs.RenameToOwnName(lock, broken);
  } catch (const FileError& e) {
    if (!Missing(e)) throw;
    return;  // another station broke or released it first
  }
  const std::string held = HeldToken(fs, broken);
  Drop(fs, broken);
  if (held == seen || held.empty() || held == " ") return;
  // A live lock taken after another station broke the stale one: its
  // holder gets it back unless a third station has locked meanwhile.
  try {
    MadeUnlessThere(fs, lock, held);
  } catch (const FileError&) {
    // Not given back: its holder finds the lock gone, as after any break.
  }
}

void Take(FileSystem& fs, const std::string& path, const std::string& lock, const std::string& part,
          const std::string& token, const LockWait& wait) {
  std::string seen;
  int sameLooks = 0;
  // A name removed while another client still held it stays, delete
  // pending, until that client lets go: an SMB client then answers "not
  // found" to its create and EIO for seconds to a look at it. On a share
  // either is one more look, not the end.
  const bool share = ListingMayLag(fs, lock);
  for (int look = 0; look < wait.mostLooks; ++look) {
    std::string held;
    try {
      if (MadeUnlessThere(fs, lock, token)) return;
      // "" when given back since; a share's listing may still show it.
      held = HeldToken(fs, lock);
    } catch (const FileError& e) {
      if (!share || (e.Number() != ErrDiskNotReady && !Missing(e))) throw;
    }
    if (!held.empty()) {
      sameLooks = held == seen ? sameLooks + 1 : 1;
      seen = held;
      if (sameLooks >= wait.staleLooks) {
        Break(fs, lock, seen, part);
        sameLooks = 0;
        seen.clear();
        continue;
      }
    }
    if (wait.sleep) {
      wait.sleep(wait.between);
    } else {
      std::this_thread::sleep_for(wait.between);
    }
  }
  throw FileError(ErrPathFileAccess, path, FileOp::Write);
}

// Only the holder's own lock goes: one broken as stale and taken by
// another station stays. A lock that cannot be removed is broken as stale
// later; the rewrite's outcome is what the caller hears.
void GiveBack(FileSystem& fs, const std::string& lock, const std::string& token) {
  try {
    if (HeldToken(fs, lock) == token) Drop(fs, lock);
  } catch (const FileError&) {
    // Left, it is broken as stale later.
  }
}

// named: what a lock held through every look reports as in use.
void Holding(FileSystem& fs, const std::string& named, const std::string& lock, const std::string& station,
             const LockWait& wait, const std::function<void()>& work) {
  const std::string part = StationFilePart(station);
  const std::string token = TokenOf(part);
  Take(fs, named, lock, part, token, wait);
  try {
    work();
  } catch (...) {
    GiveBack(fs, lock, token);
    throw;
  }
  GiveBack(fs, lock, token);
}

}  // namespace

void WithNameLock(FileSystem& fs, const std::string& lock, const std::string& station, const LockWait& wait,
                  const std::function<void()>& work) {
  Holding(fs, lock, lock, station, wait, work);
}

void WithFileLock(FileSystem& fs, const std::string& path, const std::string& station, const LockWait& wait,
                  const std::function<void()>& rewrite) {
  Holding(fs, path, path + kLockSuffix, station, wait, [&] {
    // A replace cut short on a share refusing rename-over left the old
    // file aside: the rewrite starts from it, never from nothing.
    FinishCutReplace(fs, path);
    rewrite();
  });
}

}  // namespace kvt

namespace kvt {

void AppendSharedLine(FileSystem& fs, const std::string& path, const std::string& station, const LockWait& wait,
                      const std::string& line) {
  // On a share the line is on the server before the lock goes (a client
  // may hold written bytes back past the close).
  const bool share = ListingMayLag(fs, path);
  WithFileLock(fs, path, station, wait, [&] {
    if (auto ec = native_io::WriteFile(fs.ForWriting(path), line + "\r\n", native_io::WriteMode::Append, share)) {
      throw fs.ErrorFor(path, ec, FileOp::Write);
    }
  });
}

}  // namespace kvt
