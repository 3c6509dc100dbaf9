#pragma once
// The renames, links, removals and write opens of this folder, each 0 or
// the errno, as the file system answers, or as a modelled SMB share would
// (fault_points::ModelSmbShare), so a test without the share meets its
// answers. No fault point is passed here and nothing waits: the callers
// do both.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace kvt::system_calls {

// Whether entry lies in the folder fault_points::ModelSmbShare models.
bool ModelsShare(const std::filesystem::path& entry);
// rename(2): replaces a file under to.
int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
// renameat2 with RENAME_NOREPLACE.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
int Link(const std::filesystem::path& from, const std::filesystem::path& to);
// A file (or an empty folder) removed; ENOENT when nothing is there.
int Remove(const std::filesystem::path& entry);
// open(2) of a file to write; the handle, or -1 with errno set.
int OpenToWrite(const std::filesystem::path& file, int flags, unsigned mode);

// A file's length asked of the server itself, not a client's cached one
// (statx AT_STATX_FORCE_SYNC): the client then reads the file to that
// length. Nothing on a failed look.
std::optional<std::uint64_t> AskLength(const std::filesystem::path& file);
// The most bytes a read of file gets now: a file just replaced reads cut
// at its old length on a modelled share until its length is asked.
std::size_t ReadCap(const std::filesystem::path& file, std::size_t most);

}  // namespace kvt::system_calls
