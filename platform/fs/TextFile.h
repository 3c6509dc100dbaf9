#pragma once
// Text files are bytes: one byte a character (Windows-1252), no conversion.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/FileSystem.h"

namespace kvt {

// Lines split at CR LF, LF or CR; a final line end adds no empty line.
std::vector<std::string> ReadLines(const FileSystem& fs, const std::string& path);  // 53
std::vector<std::string> SplitLines(const std::string& bytes);
// The same lines as views into bytes, for a reader that takes each line once.
std::vector<std::string_view> SplitLineViews(std::string_view bytes);
std::string ReadAll(const FileSystem& fs, const std::string& path);                 // 53
// "" where the file is missing: asked by opening it, so a file another
// station has just made counts though a share's listing lags.
std::string ReadAllIfThere(const FileSystem& fs, const std::string& path);
// The first `most` bytes of the file (fewer when it is shorter), "" where
// it is missing: for a look at a file from outside that needs no more.
std::string ReadStartIfThere(const FileSystem& fs, const std::string& path, std::size_t most);
// Whether the file exists and holds exactly bytes (compared a block at a
// time), so a copy already made need not be written again.
bool FileHolds(const FileSystem& fs, const std::string& path, std::string_view bytes);

// Each line ended by CR LF.
void WriteLines(FileSystem& fs, const std::string& path, const std::vector<std::string>& lines);
void AppendLine(FileSystem& fs, const std::string& path, const std::string& line);
void WriteAll(FileSystem& fs, const std::string& path, const std::string& bytes);

// Whole-file rewrite that a crash cannot tear: writes `path` + workSuffix
// (".tmp"/".new"; a stale one is replaced), flushes and syncs it, then
// renames it into place. When keepOld is set the previous file is first kept
// as `path` with ".old" in place of its extension (a hard link or a copy, so
// `path` itself never goes missing). Where a share refuses to rename over
// a file the old file is first renamed to `path` + kAsideSuffix, the new
// one renamed in, then the old one removed; a failure puts the old one
// back (where that fails too it stays aside), and a cut between the steps
// is settled by the next replace of `path` or by FinishCutReplace. Any
// failure leaves the old file whole, in place or aside. Once the new file
// is in place a failed sync of its folder fails nothing: the file is noted
// on fs as an unconfirmed save (FileSystem::NoteUnconfirmedSave), as by
// MoveIntoPlace, FileSystem::Copy and SyncFolderOf.
void ReplaceFile(FileSystem& fs, const std::string& path, const std::string& bytes,
                 const std::string& workSuffix = ".tmp", bool keepOld = false);
// As ReplaceFile, the file readable and writable by its owner only (the
// digest of a secret).
void ReplacePrivateFile(FileSystem& fs, const std::string& path, const std::string& bytes);
// A file made whole only where none stands: written and synced under
// `path` + workSuffix, then renamed without replacing, so a file another
// station put there at the same moment stays. False when one was there.
bool CreateWholeUnlessThere(FileSystem& fs, const std::string& path, const std::string& bytes,
                            const std::string& workSuffix);
// `from` copied to `to` through ReplaceFile: a crash leaves the old `to`
// or the whole copy.
void CopyWhole(FileSystem& fs, const std::string& from, const std::string& to);
// A whole work file (written through ReplaceFile under a name of its own)
// put in place of `path` with one rename over it (stepping aside as
// ReplaceFile does where a share refuses that), so `path` holds its old
// or its new bytes at every moment. For sets of files that all change only
// once every one of them is written.
// syncFolder false: the rename is left for one SyncFolderOf after the
// set's renames that must reach the disk before a later one.
void MoveIntoPlace(FileSystem& fs, const std::string& work, const std::string& path, bool syncFolder = true);
// A file only its holder reads rewritten where it stands (opened, never
// made, so a name another station removed stays removed), its new length
// set and synced: for a hold whose name must never go missing, as a rename
// over it would make it on a share. A cut can tear it, so a whole copy must
// stand beside it first.
void OverwriteHeldFile(FileSystem& fs, const std::string& path, const std::string& bytes);
// The folder holding path synced, so the renames made in it so far stand
// after a power cut; a file system that cannot sync a folder changes
// nothing, a failed sync notes path as an unconfirmed save.
void SyncFolderOf(FileSystem& fs, const std::string& path);
// The same where a rename still to come counts on these being on the disk
// (a pointer file renamed last): a failed sync throws (FileError), so the
// step fails before anything names what a power cut could lose.
void SyncFolderBeforeLaterRenames(FileSystem& fs, const std::string& path);

// The work files of a set, each a name only this run writes: WriteWorkFile
// puts one down whole (a stale one removed first, a link never followed)
// without a sync; SyncWorkFiles then puts every one on the disk before any
// is moved into place. Where their folder lies on a local disk one sync of
// its file system (syncfs) covers them all; elsewhere (a share, whose
// client may keep writes a file system sync does not flush) each is synced
// in turn. A work file alone is never taken for the file, so nothing
// between the writes and the sync needs its own.
void WriteWorkFile(FileSystem& fs, const std::string& work, const std::string& bytes);
void SyncWorkFiles(FileSystem& fs, const std::vector<std::string>& works);
// Where a replace on a share that refuses to rename over a file was cut
// short, the old file set aside goes back when `path` is missing (true),
// and is removed when the new one stands.
inline constexpr const char* kAsideSuffix = ".aside";
bool FinishCutReplace(FileSystem& fs, const std::string& path);
// The same for each file of folder ("" the current folder, else ending in
// a separator); the paths of the files put back.
std::vector<std::string> FinishCutReplaces(FileSystem& fs, const std::string& folder);

// FileError ErrLinkRefused naming path when a link stands in its place or
// on the way to it: every test says such a file is not there, and the
// program must not take that for a missing file it may make anew.
void RefuseLink(const FileSystem& fs, const std::string& path);

// The folder made when missing and its parent synced; another station
// making it at the same moment is no failure.
void MakeFolderUnlessThere(FileSystem& fs, const std::string& path);

// The file removed when there; another station removing it at the same
// moment is no failure.
void RemoveUnlessGone(FileSystem& fs, const std::string& path);

// A copy of a damaged file before anything repairs it: `path` + "." + tag
// ("site.dat.20210915"), "-2", "-3" ... added when that name is taken by
// other bytes; a copy of the same bytes is not made twice.
// Returns the copy's program path; FileError when the copy failed.
std::string KeepCopyAside(FileSystem& fs, const std::string& path, const std::string& tag);

void ReplaceLines(FileSystem& fs, const std::string& path, const std::vector<std::string>& lines,
                  const std::string& workSuffix = ".tmp", bool keepOld = false);

}  // namespace kvt
