/*
 * Reads, splits, writes and replaces whole files through FileSystem, turning error codes into a
 * FileError that names the caller's path. A replace writes a work file beside the target, syncs
 * it, renames it over the target and then syncs the folder. Where that rename is refused, or would
 * be done by removing the name first, RenameOver moves the old file to a name ending in
 * kAsideSuffix for the moment between. SettleAside puts such a file back or clears it, and so runs
 * before each new replace and when a cut one is finished.
 */
#include "platform/fs/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <stdexcept>

#include "platform/fs/FaultPoints.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/ListingLag.h"
#include "platform/fs/NativeIo.h"
#include "platform/fs/RenameOver.h"
#include "platform/fs/SystemCalls.h"

namespace kvt {
namespace fs = std::filesystem;
using native_io::WriteMode;
namespace {

using native_io::EntryExists;

// The last line gets its CR LF too: no lines give no bytes, and one empty line gives two.
std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

// Goes straight to the file itself, without the work file and rename of ReplaceWith.
void Write(FileSystem& files, const std::string& path, const std::string& bytes, WriteMode mode) {
  if (auto ec = native_io::WriteFile(files.ForWriting(path), bytes, mode, false)) {
    throw files.ErrorFor(path, ec, FileOp::Write);
  }
}

// Removes a leftover work file, so a stale one (or a link planted in its
// place) never receives the new contents.
void RemoveStale(FileSystem& files, const std::string& path, const fs::path& work) {
  if (auto ec = native_io::Remove(work)) throw files.ErrorFor(path, ec, FileOp::Write);
}

// The previous file under ".old", while the file itself stays in place.
void KeepOld(FileSystem& files, const std::string& path, const fs::path& target) {
  const fs::path folder = target.parent_path();
  // The extension is swapped, not added: data.txt is kept as data.old. A target that already ends
  // in .old would be its own copy, so nothing is kept for it.
  const fs::path old = ResolveEntry(folder, fs::path(target.filename()).replace_extension(".old").string());
  if (old == target) return;
  // A link cannot be made onto a name that stands, so the copy from the replace before goes first.
  if (auto removeEc = native_io::Remove(old)) throw files.ErrorFor(path, removeEc, FileOp::Write);
  std::error_code ec;
  if (auto faultEc = fault_points::At(fault_points::Kind::Write)) throw files.ErrorFor(path, faultEc, FileOp::Write);
  const OwnChange change(old);
  // The link gives the old file a second name without copying it; the later rename over target
  // then takes away only the first. Where no link can be made, the bytes are copied.
  if (system_calls::Link(target, old) == 0) return;
  native_io::CountInPlaceWrite();
  fs::copy_file(target, old, fs::copy_options::overwrite_existing, ec);
  if (ec) throw files.ErrorFor(path, ec, FileOp::Write);
}

// A work file given up: gone from the disk and from the folder's listing.
void RemoveWork(const fs::path& work) {
  const OwnChange change(work);
  std::error_code ec;
  fs::remove(work, ec);
}

// A busy target (another station holds it open) was waited for already:
// stepping it aside would meet the same handle.
bool RefusesRenameOver(const std::error_code& ec) {
  const int e = ec.value();
  // These answers send RenameOver on to stepping the old file aside; any other goes back to its
  // caller as it is.
  return e == EEXIST || e == EACCES || e == EPERM || e == ENOTSUP;
}

// A share without links (SMB through a FUSE client) renames over a name
// by removing the name first and renaming after: a cut between leaves no
// file under it. There the old file steps aside by a rename of this
// folder's own, so a cut leaves it aside for SettleAside. Asked once a
// file system, by linking the work file to a name of its own.
bool RemovesBeforeRenamingOver(const fs::path& work) {
  if (system_calls::ModelsShare(work)) return true;
  if (OnLocalDisk(work.parent_path())) return false;
  struct stat info {};
  if (::stat(work.c_str(), &info) != 0) return false;
  // Kept by device number for the life of the process, so a file system that gave a clear answer
  // is not probed again.
  static std::map<dev_t, bool> known;
  if (const auto it = known.find(info.st_dev); it != known.end()) return it->second;
  const fs::path probe = work.string() + ".lnk";
  const int linked = system_calls::Link(work, probe);
  if (linked == 0) static_cast<void>(system_calls::Remove(probe));
  const bool noLinks = linked == EPERM || linked == ENOTSUP || linked == ENOSYS;
  // Only a link made or a plain refusal of links is remembered. After another failure, such as
  // EIO, the answer is false for this call and the next one probes again.
  if (linked == 0 || noLinks) known[info.st_dev] = noLinks;
  return noLinks;
}

fs::path AsideOf(const fs::path& target) {
  return ResolveEntry(target.parent_path(), target.filename().string() + kAsideSuffix);
}

}  // namespace

// True only when the old file was put back because target was missing. With both there, the aside
// is taken as the leftover of a replace whose new file did arrive, and is removed.
bool SettleAside(FileSystem& files, const std::string& path, const fs::path& target) {
  const fs::path aside = AsideOf(target);
  if (!EntryExists(aside)) return false;
  if (EntryExists(target)) {
    if (auto ec = native_io::Remove(aside)) throw files.ErrorFor(path + kAsideSuffix, ec, FileOp::Delete);
    return false;
  }
  if (auto ec = native_io::Rename(aside, target)) throw files.ErrorFor(path, ec, FileOp::Rename);
  return true;
}

// One rename does it when target is free or the file system replaces in one step. Otherwise there
// are three: target to aside, from to target, aside removed. A cut after the first leaves the old
// contents under the aside name.
std::error_code RenameOver(const fs::path& from, const fs::path& target) {
  if (!EntryExists(target) || !RemovesBeforeRenamingOver(from)) {
    const std::error_code renameEc = native_io::Rename(from, target);
    // With no target standing, a refusal is not about replacing, and stepping aside would not
    // help.
    if (!renameEc || !RefusesRenameOver(renameEc) || !EntryExists(target)) return renameEc;
  }
  const fs::path aside = AsideOf(target);
  if (auto asideEc = native_io::Rename(target, aside)) {
    // A share client's look can still show a name another station has
    // just taken away: nothing is left to step aside.
    if (asideEc != std::errc::no_such_file_or_directory) return asideEc;
    return native_io::Rename(from, target);
  }
  if (auto retryEc = native_io::Rename(from, target)) {
    // Not put back: the aside stays for SettleAside.
    static_cast<void>(native_io::Rename(aside, target));
    // The caller hears why the new file failed to arrive, whether or not the old one got back.
    return retryEc;
  }
  // Left behind, the next replace or opening removes it.
  static_cast<void>(native_io::Remove(aside));
  return {};
}

// CR LF, a lone CR and a lone LF each end a line: "a\r\n\nb" gives "a", "" and "b". A line end at
// the very end adds no empty line, and empty bytes give no lines. The views point into bytes,
// which must outlive them.
std::vector<std::string_view> SplitLineViews(std::string_view bytes) {
  std::vector<std::string_view> lines;
  // Room only, guessed at 64 bytes a line: 640 bytes reserve 11 places.
  lines.reserve(bytes.size() / 64 + 1);
  // The next CR and the next LF, each sought again only once passed, so
  // a file of one kind of line end is still read once.
  const auto next = [&](std::size_t from, char c) {
    const std::size_t at = bytes.find(c, from);
    // None left counts as bytes.size(), which is above start all through the loop, so a kind of
    // line end that has run out is not sought again.
    return at == std::string_view::npos ? bytes.size() : at;
  };
  std::size_t start = 0, cr = next(0, '\r'), lf = next(0, '\n');
  while (start < bytes.size()) {
    if (cr < start) cr = next(start, '\r');
    if (lf < start) lf = next(start, '\n');
    const std::size_t end = cr < lf ? cr : lf;
    // No line end is left: the rest is the last line.
    if (end == bytes.size()) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    // CR and LF are passed together only in that order, so "\n\r" is two line ends. A CR as the
    // very last byte matches too, as lf is then bytes.size(); start lands one past the end and the
    // loop stops.
    start = end + (end == cr && lf == end + 1 ? 2 : 1);
  }
  return lines;
}

// Copied out of the views, so the lines do not depend on bytes.
std::vector<std::string> SplitLines(const std::string& bytes) {
  const std::vector<std::string_view> views = SplitLineViews(bytes);
  return std::vector<std::string>(views.begin(), views.end());
}

std::string ReadAll(const FileSystem& files, const std::string& path) {
  std::string bytes;
  if (auto ec = native_io::ReadFile(files.Resolve(path), bytes)) throw files.ErrorFor(path, ec, FileOp::Read);
  return bytes;
}

// The caller cannot tell a missing file from an empty one. Any error but ErrFileNotFound still
// throws.
std::string ReadAllIfThere(const FileSystem& files, const std::string& path) {
  try {
    return ReadAll(files, path);
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound) throw;
    return "";
  }
}

std::string ReadStartIfThere(const FileSystem& files, const std::string& path, std::size_t most) {
  std::string bytes;
  if (auto ec = native_io::ReadFile(files.Resolve(path), bytes, most)) {
    // Built before deciding, since the number that tells a missing file from a failed read is
    // FileError's, not the error code's.
    const FileError e = files.ErrorFor(path, ec, FileOp::Read);
    if (e.Number() != ErrFileNotFound) throw e;
    return "";
  }
  return bytes;
}

bool FileHolds(const FileSystem& files, const std::string& path, std::string_view bytes) {
  return files.FileExists(path) && native_io::FileHolds(files.Resolve(path), bytes);
}

std::vector<std::string> ReadLines(const FileSystem& files, const std::string& path) {
  return SplitLines(ReadAll(files, path));
}

void WriteLines(FileSystem& files, const std::string& path, const std::vector<std::string>& lines) {
  Write(files, path, JoinCrLf(lines), WriteMode::Truncate);
}

void AppendLine(FileSystem& files, const std::string& path, const std::string& line) {
  Write(files, path, line + "\r\n", WriteMode::Append);
}

void WriteAll(FileSystem& files, const std::string& path, const std::string& bytes) {
  Write(files, path, bytes, WriteMode::Truncate);
}

// The source is read whole before the destination is touched, so a failed read leaves to as it
// was.
void CopyWhole(FileSystem& fs, const std::string& from, const std::string& to) { ReplaceFile(fs, to, ReadAll(fs, from)); }

namespace {

void ReplaceWith(FileSystem& files, const std::string& path, const std::string& bytes,
                 const std::string& workSuffix, bool keepOld, WriteMode create) {
  // Without a suffix the work file would be the target itself, and RemoveStale would delete the
  // file about to be replaced.
  if (workSuffix.empty()) throw std::invalid_argument("ReplaceFile needs a work suffix");
  const fs::path target = files.ForWriting(path);
  const fs::path folder = target.parent_path();
  std::error_code ec;
  // A folder under this name is refused before anything is written. A failed look, as at a missing
  // target, reads as no folder, and the replace goes on as a first write.
  if (fs::is_directory(target, ec)) throw FileError(ErrPathFileAccess, path, FileOp::Write);
  const fs::path work = ResolveEntry(folder, target.filename().string() + workSuffix);
  // Comes before KeepOld and RenameOver: a cut replace may have left the old contents only under
  // the aside name, and they must be back under target to be kept as .old.
  SettleAside(files, path, target);
  RemoveStale(files, path, work);
  // The last argument asks for a sync: the bytes must be on the disk before the rename gives them
  // the target's name, or a power cut could leave that name on a file cut short.
  if (auto writeEc = native_io::WriteFile(work, bytes, create, true)) {
    RemoveWork(work);
    throw files.ErrorFor(path, writeEc, FileOp::Write);
  }
  try {
    // Done only once the new contents are written whole, so a failed write leaves the earlier .old
    // alone.
    if (keepOld && EntryExists(target)) KeepOld(files, path, target);
  } catch (const FileError&) {
    RemoveWork(work);
    throw;
  }
  if (auto renameEc = RenameOver(work, target)) {
    RemoveWork(work);
    throw files.ErrorFor(path, renameEc, FileOp::Write);
  }
  // The new contents are in place whatever the folder's sync says.
  if (auto syncEc = native_io::SyncFolder(folder)) files.NoteUnconfirmedSave(path, syncEc);
}

}  // namespace

void ReplaceFile(FileSystem& files, const std::string& path, const std::string& bytes,
                 const std::string& workSuffix, bool keepOld) {
  ReplaceWith(files, path, bytes, workSuffix, keepOld, WriteMode::CreateNew);
}

// The rename keeps the work file's own mode, so creating that file with CreatePrivate is what
// settles the mode of path. No .old is kept.
void ReplacePrivateFile(FileSystem& files, const std::string& path, const std::string& bytes) {
  ReplaceWith(files, path, bytes, ".tmp", false, WriteMode::CreatePrivate);
}

void MoveIntoPlace(FileSystem& files, const std::string& work, const std::string& path, bool syncFolder) {
  const fs::path source = files.Resolve(work);
  // Asked before target is touched: on the aside route a missing source would show only after the
  // old file had been moved away.
  if (!EntryExists(source)) throw files.ErrorFor(work, std::make_error_code(std::errc::no_such_file_or_directory), FileOp::Rename);
  const fs::path target = files.ForWriting(path);
  SettleAside(files, path, target);
  if (auto renameEc = RenameOver(source, target)) throw files.ErrorFor(path, renameEc, FileOp::Rename);
  // The caller can then sync once for several moves, with SyncFolderOf.
  if (!syncFolder) return;
  if (auto syncEc = native_io::SyncFolder(target.parent_path())) files.NoteUnconfirmedSave(path, syncEc);
}

// Writes into the standing file instead of replacing it, so handles open on it still refer to the
// file under path. Nothing is created: without O_CREAT a missing file is an error.
void OverwriteHeldFile(FileSystem& files, const std::string& path, const std::string& bytes) {
  const fs::path target = files.ForWriting(path);
  if (auto ec = fault_points::At(fault_points::Kind::Write)) throw files.ErrorFor(path, ec, FileOp::Write);
  // Read-write: an SMB client cannot set a length through a write-only handle.
  const int fd = native_io::OpenToWrite(target, O_RDWR, 0);
  if (fd < 0) throw files.ErrorFor(path, native_io::LastError(), FileOp::Write);
  native_io::CountInPlaceWrite();
  // The length is set after the bytes: 10 bytes written over a file of 25 leave the old tail until
  // ftruncate cuts it to 10. A failed step skips the later ones, and its error is the one thrown
  // once the handle is closed.
  std::error_code ec = native_io::WriteAt(fd, bytes.data(), bytes.size(), 0);
  if (!ec && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) ec = native_io::LastError();
  if (!ec) ec = native_io::Sync(fd);
  ::close(fd);
  if (ec) throw files.ErrorFor(path, ec, FileOp::Write);
}

// For names already in place: a failed sync is noted, not thrown, as the change itself stands.
void SyncFolderOf(FileSystem& files, const std::string& path) {
  if (auto ec = native_io::SyncFolder(files.ForWriting(path).parent_path())) files.NoteUnconfirmedSave(path, ec);
}

// Throws where SyncFolderOf only notes, so the caller stops before renames that count on these
// names being on the disk.
void SyncFolderBeforeLaterRenames(FileSystem& files, const std::string& path) {
  if (auto ec = native_io::SyncFolder(files.ForWriting(path).parent_path())) throw files.ErrorFor(path, ec, FileOp::Write);
}

// Leaves the bytes unsynced; SyncWorkFiles does that for a whole set before MoveIntoPlace gives
// them their names.
void WriteWorkFile(FileSystem& files, const std::string& work, const std::string& bytes) {
  const fs::path target = files.ForWriting(work);
  RemoveStale(files, work, target);
  if (auto ec = native_io::WriteFile(target, bytes, WriteMode::CreateNew, false)) {
    RemoveWork(target);
    throw files.ErrorFor(work, ec, FileOp::Write);
  }
}

void SyncWorkFiles(FileSystem& files, const std::vector<std::string>& works) {
  if (works.empty()) return;
  std::vector<fs::path> paths;
  for (const std::string& work : works) paths.push_back(files.Resolve(work));
  const fs::path folder = paths.front().parent_path();
  // One sync for all is asked only when every file lies in the same local folder.
  const bool together = OnLocalDisk(folder) && std::all_of(paths.begin(), paths.end(), [&](const fs::path& p) {
    return p.parent_path() == folder;
  });
  std::size_t failed = 0;
  // paths keeps the order of works, so the index SyncFiles reports names the right work file in
  // the error.
  if (auto ec = native_io::SyncFiles(paths, together, failed)) throw files.ErrorFor(works[failed], ec, FileOp::Write);
}

bool FinishCutReplace(FileSystem& files, const std::string& path) {
  return SettleAside(files, path, files.ForWriting(path));
}

// folder is joined to the names as it stands, so it must end in its separator. Only files put back
// are returned; an aside removed beside a standing file is not.
std::vector<std::string> FinishCutReplaces(FileSystem& files, const std::string& folder) {
  std::vector<std::string> putBack;
  for (const std::string& name : files.List(folder + "*" + kAsideSuffix)) {
    const std::string path = folder + name.substr(0, name.size() - std::char_traits<char>::length(kAsideSuffix));
    if (FinishCutReplace(files, path)) putBack.push_back(path);
  }
  return putBack;
}

void RefuseLink(const FileSystem& files, const std::string& path) {
  if (!files.IsLink(path)) return;
  // A bare name is reported with the current folder before it; one holding a backslash, slash or
  // colon is reported as given.
  const bool hasFolder = path.find_first_of("\\/:") != std::string::npos;
  throw FileError(ErrLinkRefused, hasFolder ? path : files.CurDir() + "\\" + path);
}

// Another station may make the folder between the look and MkDir, so a failure is passed over when
// the folder stands afterwards.
void MakeFolderUnlessThere(FileSystem& files, const std::string& path) {
  if (files.FolderExists(path)) return;
  try {
    files.MkDir(path);
  } catch (const FileError& e) {
    // Made here with its parent's sync failed: not saved, and said so.
    if (e.Operation() == FileOp::Write || !files.FolderExists(path)) throw;
  }
}

void RemoveUnlessGone(FileSystem& files, const std::string& path) {
  try {
    files.Kill(path);
  } catch (const FileError& e) {
    if (e.Number() == ErrFileNotFound || e.Number() == ErrPathNotFound) return;
    // Any other failure counts only while the file is still seen there.
    if (files.FileExists(path)) throw;
  }
}

// Tries path.tag, then path.tag-2, path.tag-3 and so on, and stops at the first copy with the same
// bytes or the first free name. Returns the name that holds the copy.
std::string KeepCopyAside(FileSystem& files, const std::string& path, const std::string& tag) {
  const std::string bytes = ReadAll(files, path);
  std::string copy = path + "." + tag;
  for (int k = 2; files.FileExists(copy); ++k) {
    // A damage met again at the next start is kept once.
    if (ReadAll(files, copy) == bytes) return copy;
    copy = path + "." + tag + "-" + std::to_string(k);
  }
  files.Copy(path, copy);
  return copy;
}

void ReplaceLines(FileSystem& files, const std::string& path, const std::vector<std::string>& lines,
                  const std::string& workSuffix, bool keepOld) {
  ReplaceFile(files, path, JoinCrLf(lines), workSuffix, keepOld);
}

// The look at path only saves work; the rename decides. If another station makes path in between,
// Rename fails with ErrFileAlreadyExists and the result is false. The bytes are complete under the
// work name before path exists, so no reader finds it half written.
bool CreateWholeUnlessThere(FileSystem& fs, const std::string& path, const std::string& bytes,
                            const std::string& workSuffix) {
  if (fs.FileExists(path)) return false;
  const std::string work = path + workSuffix;
  ReplaceFile(fs, work, bytes);
  try {
    fs.Rename(work, path);
  } catch (const FileError& e) {
    // The work file goes whichever way the rename failed, before the error is sorted.
    if (fs.FileExists(work)) fs.Kill(work);
    if (e.Number() != ErrFileAlreadyExists) throw;
    return false;
  }
  return true;
}

}  // namespace kvt
