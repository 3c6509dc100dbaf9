#include "platform/fs/SharedFileLock.h"

#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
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

// The lock's token; "" when it is gone (released or broken meanwhile).
std::string HeldToken(FileSystem& fs, const std::string& lock) {
  try {
    const std::vector<std::string> lines = ReadLines(fs, lock);
    return lines.empty() ? std::string(" ") : lines.front();
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound) throw;
    return "";
  }
}

void RemoveUnlessGone(FileSystem& fs, const std::string& path) {
  try {
    fs.Kill(path);
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound) throw;
  }
}

void Break(FileSystem& fs, const std::string& lock, const std::string& seen, const std::string& part) {
  const std::string broken = lock + "." + part + ".brk";
  RemoveUnlessGone(fs, broken);  // one a cut break of ours left
  try {
    fs.RenameToOwnName(lock, broken);
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound) throw;
    return;  // another station broke or released it first
  }
  if (HeldToken(fs, broken) == seen) {
    RemoveUnlessGone(fs, broken);
    return;
  }
  // A live lock taken after another station broke the stale one: its
  // holder gets it back unless a third station has locked meanwhile.
  try {
    fs.Rename(broken, lock);
  } catch (const FileError& e) {
    if (e.Number() != ErrFileAlreadyExists) throw;
    RemoveUnlessGone(fs, broken);
  }
}

// The lock made only where none stands, by the one create the server
// itself refuses when the name is taken (a rename that refuses a target
// is missing on SMB, whose client removes the name it renames over). A
// holder cut before its token is written leaves an empty lock, broken as
// stale as any other.
bool MadeUnlessThere(FileSystem& fs, const std::string& lock, const std::string& token) {
  const std::error_code made =
      native_io::WriteFile(fs.ForWriting(lock), token + "\r\n", native_io::WriteMode::CreateNew, false);
  if (!made) return true;
  if (made == std::errc::file_exists) return false;
  throw fs.ErrorFor(lock, made, FileOp::Write);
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
      if (!share || (e.Number() != ErrDiskNotReady && e.Number() != ErrFileNotFound)) throw;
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
    if (HeldToken(fs, lock) == token) RemoveUnlessGone(fs, lock);
  } catch (const FileError&) {
  }
}

}  // namespace

void WithFileLock(FileSystem& fs, const std::string& path, const std::string& station, const LockWait& wait,
                  const std::function<void()>& rewrite) {
  const std::string lock = path + kLockSuffix;
  const std::string part = StationFilePart(station);
  const std::string token = TokenOf(part);
  Take(fs, path, lock, part, token, wait);
  try {
    // A replace cut short on a share refusing rename-over left the old
    // file aside: the rewrite starts from it, never from nothing.
    FinishCutReplace(fs, path);
    rewrite();
  } catch (...) {
    GiveBack(fs, lock, token);
    throw;
  }
  GiveBack(fs, lock, token);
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
