#include "platform/fs/FileSystem.h"

#include "platform/fs/FolderListings.h"
#include "platform/fs/NativeIo.h"
#include "platform/fs/ResolvedFolders.h"
#include "platform/fs/StaleLooks.h"

#include <cctype>
#include <cerrno>
#include <optional>
#include <span>
#include <utility>

namespace kvt {
namespace fs = std::filesystem;
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
char LowerLetter(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool IsDriveLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::vector<std::string> SplitComponents(const std::string& text, bool backslashToo) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == '/' || (backslashToo && c == '\\')) {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// "." stays, ".." climbs but never above the root the parts hang from.
void Append(std::vector<std::string>& parts, const std::vector<std::string>& more) {
  for (const std::string& part : more) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
}

std::vector<std::string> NativeParts(const fs::path& native) {
  std::vector<std::string> parts;
  Append(parts, SplitComponents(native.string(), false));
  return parts;
}

std::optional<std::vector<std::string>> PartsUnder(const fs::path& native, const fs::path& root) {
  const std::vector<std::string> all = NativeParts(native);
  const std::vector<std::string> base = NativeParts(root);
  if (all.size() < base.size()) return std::nullopt;
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (all[i] != base[i]) return std::nullopt;
  }
  return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(base.size()), all.end());
}

fs::path NormalRoot(const fs::path& given) {
  if (given.empty()) return "/";
  std::error_code ec;
  fs::path absolute = fs::absolute(given, ec);
  if (ec) absolute = given;
  fs::path root = "/";
  for (const std::string& part : NativeParts(absolute)) root /= part;
  return root;
}

using native_io::EntryExists;

bool IsLinkEntry(const fs::path& p) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(p, ec));
}

// Walks from the root, taking each component's spelling from the folder;
// the folder of the last component comes from the resolved folders when
// it was walked to before (kept only when no component was a link). With
// linkAt given, the walk stops at the first component that is a link and
// sets linkAt to its index. look gets the look at the last component
// when the walk took one (its type none when not).
fs::path Walk(const fs::path& root, const std::vector<std::string>& parts, std::optional<std::size_t>* linkAt = nullptr,
              fs::file_status* look = nullptr) {
  if (look) *look = fs::file_status();
  if (parts.empty()) return root;
  const std::span<const std::string> folderParts(parts.data(), parts.size() - 1);
  if (!folderParts.empty()) {
    // A name found in the kept folder under its own spelling shows the
    // folder still there: one look, not one at the folder and two at the name.
    if (std::optional<fs::path> kept = KeptResolvedFolder(root, folderParts)) {
      fs::path exact = *kept / parts.back();
      const fs::file_status status = native_io::LookAt(exact);
      if (fs::exists(status)) {
        if (linkAt && fs::is_symlink(status)) *linkAt = parts.size() - 1;
        if (look) *look = status;
        return exact;
      }
      // Not there so spelled: the folder is looked at, then its listing.
      if (ResolvedFolder(root, folderParts)) {
        const std::optional<std::string> listed = ListedMatch(*kept, parts.back());
        if (!listed) {
          if (look) *look = status;
          return exact;
        }
        fs::path native = *kept / *listed;
        if (linkAt && IsLinkEntry(native)) *linkAt = parts.size() - 1;
        return native;
      }
    }
  }
  CountFolderPathWalk();
  fs::path native = root;
  bool folderExists = true;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k + 1 == parts.size() && folderExists && !folderParts.empty()) {
      std::error_code ec;
      if (fs::is_directory(native, ec)) KeepResolvedFolder(root, folderParts, native);
    }
    if (folderExists) {
      native = ResolveEntry(native, parts[k]);
      std::error_code ec;
      const fs::file_status status = fs::symlink_status(native, ec);
      folderExists = fs::exists(status);
      if (look && k + 1 == parts.size()) *look = status;
      if (linkAt && fs::is_symlink(status)) {
        *linkAt = k;
        return native;
      }
    } else {
      native /= parts[k];
    }
  }
  return native;
}

}  // namespace

fs::path ResolveEntry(const fs::path& folder, const std::string& name) {
  fs::path exact = folder / name;
  if (EntryExists(exact)) return exact;
  // Another spelling from the folder's listing, kept true (FolderListings.h).
  const std::optional<std::string> listed = ListedMatch(folder, name);
  return listed ? folder / *listed : exact;
}

FileSystem::FileSystem(std::map<char, fs::path> drives) {
  for (const auto& [letter, folder] : drives) drives_[LowerLetter(letter)] = NormalRoot(folder);
  currentDrive_ = drives_.count('c') || drives_.empty() ? 'c' : drives_.begin()->first;
  for (const auto& [letter, root] : drives_) SetCurrent(letter, root);
}

void FileSystem::SetCurrent(char drive, const fs::path& native) {
  currentPerDrive_[drive] = native;
  Place& place = currentPlaces_[drive];
  place.drive = drive;
  const auto root = drives_.find(drive);
  if (auto under = root == drives_.end() ? std::nullopt : PartsUnder(native, root->second)) {
    place.root = root->second;
    place.parts = std::move(*under);
  } else {
    place.root = "/";
    place.parts = NativeParts(native);
  }
}

const fs::path& FileSystem::DriveRoot(char drive, const std::string& path) const {
  auto found = drives_.find(LowerLetter(drive));
  if (found == drives_.end()) throw FileError(ErrDeviceUnavailable, path);
  return found->second;
}

FileSystem::Place FileSystem::Locate(const std::string& path) const {
  if (path.find('\0') != std::string::npos) throw FileError(ErrPathFileAccess, path);
  Place place;
  place.drive = currentDrive_;
  if (!path.empty() && path[0] == '/') {
    place.root = "/";
    Append(place.parts, SplitComponents(path, true));
    return place;
  }
  if (path.size() >= 2 && path[0] == '\\' && IsSeparator(path[1])) {
    throw FileError(ErrDeviceUnavailable, path);
  }
  std::string rest = path;
  if (rest.size() >= 2 && rest[1] == ':' && IsDriveLetter(rest[0])) {
    place.drive = LowerLetter(rest[0]);
    rest.erase(0, 2);
  }
  const fs::path& root = DriveRoot(place.drive, path);
  if (rest.empty() || !IsSeparator(rest[0])) {
    const Place& current = currentPlaces_.at(place.drive);
    place.root = current.root;
    place.parts = current.parts;
  } else {
    place.root = root;
  }
  Append(place.parts, SplitComponents(rest, true));
  return place;
}

fs::path FileSystem::Resolve(const std::string& path) const {
  fs::file_status look;
  return Resolve(path, look);
}

fs::path FileSystem::Resolve(const std::string& path, fs::file_status& look) const {
  const Place place = Locate(path);
  // Below a drive's root no component may be a link: a link in the data
  // or shared folder would read or write another place. The root itself,
  // and native paths outside the drives, are taken as the system has them.
  if (place.root == "/" && !IsDriveRoot(place.root)) return Walk(place.root, place.parts, nullptr, &look);
  std::optional<std::size_t> linkAt;
  const fs::path native = Walk(place.root, place.parts, &linkAt, &look);
  if (linkAt) {
    std::string link = std::string(1, place.drive) + ":";
    for (std::size_t k = 0; k <= *linkAt; ++k) link += "\\" + place.parts[k];
    throw FileError(ErrLinkRefused, link);
  }
  return native;
}

bool FileSystem::IsDriveRoot(const fs::path& root) const {
  for (const auto& [letter, folder] : drives_) {
    if (folder == root) return true;
  }
  return false;
}

fs::path FileSystem::ForWriting(const std::string& path) const { return Resolve(path); }

void FileSystem::ChDir(const std::string& path) {
  const Place place = Locate(path);
  const fs::path native = Walk(place.root, place.parts);
  std::error_code ec;
  if (!fs::is_directory(native, ec)) {
    throw FileError(EntryExists(place.root) ? ErrPathNotFound : ErrDiskNotReady, path);
  }
  SetCurrent(place.drive, native);
}

void FileSystem::ChDrive(char drive) {
  const char letter = LowerLetter(drive);
  DriveRoot(letter, std::string(1, drive) + ":");
  currentDrive_ = letter;
}

void FileSystem::ChDrive(const std::string& drive) {
  if (drive.empty() || !IsDriveLetter(drive[0])) throw FileError(ErrDeviceUnavailable, drive);
  ChDrive(drive[0]);
}

std::string FileSystem::CurDir() const { return CurDir(currentDrive_); }

std::string FileSystem::CurDir(char drive) const {
  const char letter = LowerLetter(drive);
  const fs::path& root = DriveRoot(letter, std::string(1, drive) + ":");
  const fs::path& current = currentPerDrive_.at(letter);
  auto under = PartsUnder(current, root);
  if (!under) return current.string();
  std::string text = std::string(1, letter) + ":\\";
  for (std::size_t i = 0; i < under->size(); ++i) {
    if (i > 0) text += '\\';
    text += (*under)[i];
  }
  return text;
}

fs::path FileSystem::CurrentNative() const {
  auto found = currentPerDrive_.find(currentDrive_);
  if (found == currentPerDrive_.end()) throw FileError(ErrDeviceUnavailable, std::string(1, currentDrive_) + ":");
  return found->second;
}

bool FileSystem::FileExists(const std::string& path) const {
  try {
    fs::file_status look;
    const fs::path native = Resolve(path, look);
    if (const std::optional<bool> stale = stale_looks::Seen(native)) return *stale;
    // The walk's own look at the name answers, unless it found a link (to
    // be followed here) or could not tell.
    if (fs::status_known(look) && !fs::is_symlink(look)) return fs::is_regular_file(look);
    return fs::is_regular_file(native_io::LookAt(native, false));
  } catch (const FileError&) {
    return false;
  }
}

bool FileSystem::IsLink(const std::string& path) const {
  try {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(Resolve(path), ec));
  } catch (const FileError& e) {
    return e.Number() == ErrLinkRefused;
  }
}

bool FileSystem::FolderExists(const std::string& path) const {
  try {
    return fs::is_directory(native_io::LookAt(Resolve(path), false));
  } catch (const FileError&) {
    return false;
  }
}

FileError FileSystem::ErrorFor(const std::string& path, const std::error_code& ec, FileOp op) const {
  const int number = FileErrorNumberFor(ec);
  if (number != ErrFileNotFound) return FileError(number, path, op);
  try {
    const Place place = Locate(path);
    if (!EntryExists(place.root)) return FileError(ErrDiskNotReady, path, op);
    const fs::path native = Walk(place.root, place.parts);
    std::error_code dirEc;
    if (!fs::is_directory(native.parent_path(), dirEc)) return FileError(ErrPathNotFound, path, op);
    return FileError(ErrFileNotFound, path, op);
  } catch (const FileError& error) {
    return FileError(error.Number(), error.Path(), op);
  }
}

void FileSystem::NoteUnconfirmedSave(const std::string& path, const std::error_code& error) {
  // A path from a drive or a root stands as given; one in the current
  // folder is named with it.
  const bool hasFolder = path.find(':') != std::string::npos || (!path.empty() && IsSeparator(path.front()));
  const std::string folder = CurDir();
  const bool ended = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
  const std::string full = hasFolder ? path : folder + (ended ? "" : "\\") + path;
  for (const UnconfirmedSave& noted : unconfirmed_) {
    if (NamesEqual(noted.path, full)) return;
  }
  unconfirmed_.push_back({full, error});
}

std::vector<UnconfirmedSave> FileSystem::TakeUnconfirmedSaves() { return std::exchange(unconfirmed_, {}); }

}  // namespace kvt
