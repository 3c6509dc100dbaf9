#pragma once
// A shared file that stations rewrite by reading it and replacing it whole
// (the old lines kept, one changed or added) loses one station's change
// when two do so at the same moment. The rewrite runs holding
// `<path>.lck`: a folder made only where none stands (a mkdir, the one
// create every share makes whole or refuses; an SMB client's exclusive
// create of a file is a look and a create), the holder's token the name
// of the one empty folder inside (read from the listing, no file held
// open), removed when the rewrite ends, whether or not it succeeded. An
// old file a cut replace left aside is put back first (FinishCutReplace).
//
// A holder cut short leaves its lock. A lock seen with one unchanged token
// over staleLooks looks (a rewrite of one small file is far quicker) is
// broken: renamed to a name of the breaker's own and dropped; made anew
// with the token it held when that was not the one seen (another station
// broke it and locked anew in between). A lock file an older run left is
// looked at and broken the same way.

#include <chrono>
#include <functional>
#include <string>

namespace kvt {

class FileSystem;

inline constexpr const char* kLockSuffix = ".lck";

struct LockWait {
  int staleLooks = 50;    // looks at one unchanged token before it is broken
  int mostLooks = 600;    // looks in all before the file is reported in use
  std::chrono::milliseconds between{100};
  std::function<void(std::chrono::milliseconds)> sleep;  // unset: the thread sleeps
};

// A station's name as part of a file name: letters, digits, "-" and "_"
// only ("station" when none is left). A station's own work files keep one
// name, so one a cut left is replaced by its next write.
std::string StationFilePart(const std::string& station);

// Runs work holding the lock folder `lock` itself (taken, broken when
// stale and given back as above); FileError ErrPathFileAccess naming lock
// when other stations held it through every look.
void WithNameLock(FileSystem& fs, const std::string& lock, const std::string& station, const LockWait& wait,
                  const std::function<void()>& work);

// Runs rewrite holding path's lock. station names the holder (a file-name
// part; other characters are left out). FileError ErrPathFileAccess naming
// path when other stations held the lock through every look; the
// rewrite's own errors pass through once the lock is given back.
void WithFileLock(FileSystem& fs, const std::string& path, const std::string& station, const LockWait& wait,
                  const std::function<void()>& rewrite);

// line and CR LF at the end of a file several stations append to (the
// Publisher's log): under path's lock, the end asked of the file once the
// lock is held, the line written and its handle closed (which hands it to
// the server) before the lock goes. On a share an
// append lands at each client's cached end (two stations' lines on one
// spot) or fails (SMB); under the lock each line lands whole after the
// last. The file's name and lines stay as they are.
void AppendSharedLine(FileSystem& fs, const std::string& path, const std::string& station, const LockWait& wait,
                      const std::string& line);

}  // namespace kvt
