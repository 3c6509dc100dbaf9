#pragma once
// Whole-file reads and writes on native paths with the exact system error,
// for this folder's own use; callers turn errors into FileError.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kvt::native_io {

// CreatePrivate: as CreateNew, readable and writable by the owner only.
enum class WriteMode { Truncate, Append, CreateNew, CreatePrivate };

std::error_code LastError();
// What is under a name (not following a link when `link` is set). An SMB
// client answers EIO for seconds after another client's change; off a
// local disk that outage is waited out (BusyWait.h) rather than taken for
// an absent file, which once made a station break a live hold.
std::filesystem::file_status LookAt(const std::filesystem::path& name, bool link = true);
// LookAt found something there.
bool EntryExists(const std::filesystem::path& name);
// Each of these passes a fault point (FaultPoints.h) first.
std::error_code Sync(int fd);
// The file's bytes and length on the disk, not its times (fdatasync): what
// a record file written in place needs.
std::error_code SyncData(int fd);
std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to);
std::error_code Remove(const std::filesystem::path& file);  // no error when missing
// No bound on a read: the whole file.
inline constexpr std::size_t kWholeFile = static_cast<std::size_t>(-1);
std::error_code ReadFile(const std::filesystem::path& file, std::string& bytes, std::size_t most = kWholeFile);
// A file already open, from its start, at most `most` bytes: read through
// the handle alone (pread), never a look by name, which on a FUSE share
// asks the server by the file's name and fails once another station has
// renamed the file away (the very moment an undo needs its bytes). Its
// length is asked of the server first, so a share's client reads to the
// end a file another station has just replaced.
std::error_code ReadOpenFile(int fd, std::string& bytes, std::size_t most = kWholeFile);
// What opening a name says of it, asked of the server itself (a client's
// cached look can miss a name the server holds): 0 when something is
// there, ENOENT when nothing is, else the error that leaves it unknown.
// Opened without blocking and without following a link, so a FIFO or a
// device planted under the name is there, never waited on.
int NameThereByOpening(const std::filesystem::path& name);
// Whether file holds exactly bytes: the length first, then a block at a
// time, never the whole file in memory. False when it cannot be read.
bool FileHolds(const std::filesystem::path& file, std::string_view bytes);
// sync: the data is on the disk when this returns. A symbolic link in the
// file's place is refused (ELOOP), never followed.
std::error_code WriteFile(const std::filesystem::path& file, const std::string& bytes,
                          WriteMode mode, bool sync);
// from copied whole to a new file `to` (refused when one is there, or a
// link), with from's permission bits, and synced before it is closed.
std::error_code CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Every one of files on the disk: together, one sync of the file system
// that holds them all (syncfs, one fault point); else each synced in turn.
// Opened without following a link. failedAt names the file an error is of.
std::error_code SyncFiles(const std::vector<std::filesystem::path>& files, bool together, std::size_t& failedAt);
// Makes a rename or create inside folder durable (its own fault point,
// Kind::FolderSync); a file system that cannot sync a folder is no error.
std::error_code SyncFolder(const std::filesystem::path& folder);
// The writes of this process that changed a file's bytes where they are
// (at an offset, over a truncated or copied-over file; not a new file or an
// append), counted: a copy of a file kept across its closing is trusted
// only while the count stands still.
std::uint64_t InPlaceWrites();
void CountInPlaceWrite();
// A file opened to write (flags as open(2) takes them): never blocking on
// a FIFO or device planted under the name, and refused (EINVAL) unless it
// is a regular file; a link in its place is refused (ELOOP); a share's
// sharing violation (EBUSY) waited out (BusyWait.h). -1 with errno set.
int OpenToWrite(const std::filesystem::path& file, int flags, unsigned mode);
// A file opened (made when missing) for AppendAtEnd, as OpenToWrite;
// local, when given, says whether the file lies on a local disk, where
// AppendToLocal may write through the handle.
int OpenToAppend(const std::filesystem::path& file, bool* local = nullptr);
// bytes at the end the file has now, through a handle of OpenToAppend:
// never a write-only O_APPEND on a share, which an SMB client refuses, and
// the length asked of the server before the write, so a client does not
// append at the end it last saw. No fault point: the caller passes one.
std::error_code AppendAtEnd(int fd, const std::string& bytes);
// bytes at the true end of a local file, through its handle of
// OpenToAppend: O_APPEND puts every write there whoever else appends,
// so the length is not asked first. No fault point.
std::error_code AppendToLocal(int fd, const std::string& bytes);
// Writes all of bytes at offset, retrying short writes.
std::error_code WriteAt(int fd, const char* data, std::size_t size, std::uint64_t offset);

}  // namespace kvt::native_io
