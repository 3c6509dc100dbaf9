#pragma once
// What comes from outside (another station's file on the shared folder, a
// file another program wrote) is read whole or refused: a regular file only
// (a FIFO, device or link is never opened for reading), never more bytes
// than its kind's limit, which is far above what a school makes. A refusal
// is a FileError naming the file, so the caller tells its user which one.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/fs/FileSystem.h"

namespace kvt {

// Limits by kind: each is many times the largest file a district makes.
inline constexpr std::size_t kRequestFileLimit = std::size_t{16} << 20;    // *.req, *.rex, batches
inline constexpr std::size_t kUserTableLimit = std::size_t{4} << 20;       // cntrl.csv, cntrl.sig
inline constexpr std::size_t kSmallMarkerLimit = std::size_t{1} << 20;     // markers, seats, done lists
inline constexpr std::size_t kOutsideTextLimit = std::size_t{64} << 20;    // other programs' CSV, logs
// The export of all entries: about 100 bytes an entry, 76 MB at 30,000 students.
inline constexpr std::size_t kEntriesExportLimit = std::size_t{512} << 20;
inline constexpr std::size_t kOutsideDataLimit = std::size_t{512} << 20;   // data files copied down
inline constexpr std::size_t kSharedSettingsLimit = std::size_t{16} << 20; // site.dat, the share's settings

// The whole file, or FileError: ErrFileNotFound when missing, ErrLinkRefused
// for a link, ErrNotPlainFile for a FIFO, device or folder, ErrFileTooLarge
// past limit (the file is not read past limit + 1 bytes).
std::string ReadBounded(const FileSystem& fs, const std::string& path, std::size_t limit);
// The same, "" when the file is not there.
std::string ReadBoundedIfThere(const FileSystem& fs, const std::string& path, std::size_t limit);
// The same checks without reading: a copy from outside looks at its source
// first, so the copy never takes a FIFO, device, link or oversized file.
void CheckBounded(const FileSystem& fs, const std::string& path, std::size_t limit);
// FileSystem::Copy of a source that passes CheckBounded.
void CopyBounded(FileSystem& fs, const std::string& from, const std::string& to, std::size_t limit);
// CopyWhole (TextFile.h) of a source read bounded.
void CopyWholeBounded(FileSystem& fs, const std::string& from, const std::string& to, std::size_t limit);
// Its lines (CR LF, LF or CR), read the same way.
std::vector<std::string> ReadBoundedLines(const FileSystem& fs, const std::string& path, std::size_t limit);

}  // namespace kvt
