/*
 * Fills three list boxes from a file system and keeps a current drive, folder or file for each.
 * SetFileSystem stores the pointer and fills the list; a setter then checks its value, stores it,
 * rebuilds or reselects the items, and raises its change event last, so a handler reads the new
 * state. User input goes through UserSetValue, which asks for a user turn, takes the focus and
 * ends in the same state changes as code does. The boxes do not tell each other of a change:
 * window code links them through the events.
 */
#include "platform/ui/FileLists.h"

#include <algorithm>
#include <cctype>

#include "platform/fs/FileError.h"
#include "platform/ui/PropertyNames.h"
#include "platform/ui/UiError.h"

namespace kvt::ui {
namespace {

FileSystem& Need(FileSystem* fs, const Control& c) {
  if (!fs) throw UiError(ErrInvalidCall, c.Path() + " has no file system");
  return *fs;
}

// "c:\kvt\" -> "c:\kvt"; a drive's root keeps its separator ("c:\").
std::string Tidy(std::string path) {
  // Slashes are turned first, so the trimming below needs to look for backslashes only.
  std::replace(path.begin(), path.end(), '/', '\\');
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  // A bare "c:" becomes "c:\", so the root has one spelling whether it came with its separator or
  // not.
  if (path.size() == 2 && path[1] == ':') path += '\\';
  return path;
}

// Adds a separator only where one is needed: "c:\" and "*" give "c:\*", "c:\kvt" and "*" give
// "c:\kvt\*". An empty folder leaves the name as it is.
std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

}  // namespace

// ---- DriveListBox

DriveListBox::DriveListBox() = default;

// The pointer is kept, so the file system must outlive the box.
void DriveListBox::SetFileSystem(FileSystem& fs) {
  fs_ = &fs;
  // The items must be there before the lines below, which count and search them.
  Refresh();
  if (drive_.empty() && ListCount() > 0) {
    const std::string cur = fs.CurDir();
    // A current folder "c:\kvt" gives "c:"; one without a drive letter falls back to the first
    // drive in the list.
    drive_ = cur.size() >= 2 && cur[1] == ':' ? cur.substr(0, 2) : List(0);
    ChangeListIndex(FindExact(drive_), false);
  }
}

void DriveListBox::Refresh() {
  std::vector<std::string> names;
  for (const auto& [letter, folder] : Need(fs_, *this).Drives()) names.push_back(std::string(1, letter) + ":");
  ReplaceItems(std::move(names));
  // New items may put the drive at another index, so it is looked up again by name.
  if (!drive_.empty()) ChangeListIndex(FindExact(drive_), false);
}

void DriveListBox::SetDrive(const std::string& drive) {
  Need(fs_, *this);
  if (drive.empty()) throw FileError(ErrDeviceUnavailable, drive);
  // "C:\kvt" and "c: [label]" both come down to 'c'. The cast keeps characters above 127 valid for
  // tolower.
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive[0])));
  if (!fs_->Drives().count(letter)) throw FileError(ErrDeviceUnavailable, drive);
  const std::string name = std::string(1, letter) + ":";
  // Choosing the current drive again raises no Change.
  if (name == drive_) return;
  drive_ = name;
  ChangeListIndex(FindExact(name), false);
  Notify(Prop::Text);
  if (OnChange) OnChange();
}

bool DriveListBox::UserSetValue(const std::string& value) {
  const UserTurn turn = AcceptsUser("choose drive");
  // A refused turn still counts as handled, so the result is true and nothing changes.
  if (!turn) return true;
  SetFocus();
  SetDrive(value);
  return true;
}

std::optional<std::string> DriveListBox::PropertyText(std::string_view name) const {
  if (Is(name, "Drive")) return drive_;
  return ListControl::PropertyText(name);
}

// ---- DirListBox

DirListBox::DirListBox() = default;

void DirListBox::SetFileSystem(FileSystem& fs) {
  fs_ = &fs;
  if (path_.empty()) path_ = Tidy(fs.CurDir());
  Refresh();
}

void DirListBox::Refresh() {
  // The items are the subfolders' bare names; List joins them to the path when asked.
  ReplaceItems(Need(fs_, *this).List(Join(path_, "*"), ListKind::Folders));
}

void DirListBox::SetPath(const std::string& path) {
  Need(fs_, *this);
  std::string tidy = Tidy(path);
  // Checked before anything is stored, so a failed call leaves the old path and items in place.
  // The error carries the path as the caller wrote it.
  if (!fs_->FolderExists(tidy)) throw FileError(ErrPathNotFound, path);
  if (Is(tidy, path_)) return;
  path_ = std::move(tidy);
  Refresh();
  Notify(Prop::Text);
  if (OnChange) OnChange();
}

// For "c:\kvt\kvt21" this gives that path, then "c:\kvt", then "c:\". Cutting at the last
// backslash leaves "c:", which Tidy turns back into the root, and a length of 3 ends the loop.
std::vector<std::string> DirListBox::Ancestors() const {
  std::vector<std::string> up{path_};
  std::string p = path_;
  while (p.size() > 3) {
    const auto slash = p.find_last_of('\\');
    if (slash == std::string::npos) break;
    p = Tidy(p.substr(0, slash));
    up.push_back(p);
  }
  return up;
}

std::string DirListBox::List(int index) const {
  if (index >= 0) {
    const std::string name = ListControl::List(index);
    return name.empty() ? name : Join(path_, name);
  }
  const auto up = Ancestors();
  // Maps -1 to 0 (the path itself), -2 to 1 (its parent); an index above the root gives "".
  const auto k = static_cast<std::size_t>(-index - 1);
  return k < up.size() ? up[k] : "";
}

bool DirListBox::UserSetValue(const std::string& value) {
  const UserTurn turn = AcceptsUser("open folder");
  if (!turn) return true;
  SetFocus();
  // Without a colon or backslash the value is a subfolder's name: "data" under "c:\kvt" opens
  // "c:\kvt\data".
  const bool full = value.find(':') != std::string::npos || value.find('\\') != std::string::npos;
  SetPath(full ? value : Join(path_, value));
  return true;
}

std::optional<std::string> DirListBox::PropertyText(std::string_view name) const {
  if (Is(name, "Path")) return path_;
  if (auto i = IndexesOf(name, "List"); i && i->size() == 1) return List((*i)[0]);
  return ListControl::PropertyText(name);
}

// ---- FileListBox

FileListBox::FileListBox() = default;

void FileListBox::SetFileSystem(FileSystem& fs) {
  fs_ = &fs;
  if (path_.empty()) path_ = Tidy(fs.CurDir());
  Refresh();
}

void FileListBox::Refresh() {
  FileSystem& fs = Need(fs_, *this);
  std::vector<std::string> names;
  std::string patterns = pattern_;
  std::size_t start = 0;
  // Takes the pattern piece by piece: "*.txt;*.doc" gives 0 to 5, then 6 to 11, and start 12 ends
  // the loop. Empty pieces are skipped, and a file that matches two pieces is listed once.
  while (start <= patterns.size()) {
    auto end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    const std::string one = patterns.substr(start, end - start);
    if (!one.empty())
      for (auto& n : fs.List(Join(path_, one), ListKind::Files))
        if (std::none_of(names.begin(), names.end(), [&](const std::string& o) { return NamesEqual(o, n); }))
          names.push_back(n);
    start = end + 1;
  }
  // Each piece brings its own run of names, so the order is made over all of them together.
  std::sort(names.begin(), names.end(), NameLess);
  ReplaceItems(std::move(names));
}

void FileListBox::SetPath(const std::string& path) {
  Need(fs_, *this);
  std::string tidy = Tidy(path);
  if (!fs_->FolderExists(tidy)) throw FileError(ErrPathNotFound, path);
  if (Is(tidy, path_)) return;
  path_ = std::move(tidy);
  Refresh();
  if (OnPathChange) OnPathChange();
}

void FileListBox::SetPattern(const std::string& pattern) {
  if (pattern == pattern_) return;
  pattern_ = pattern;
  // The pattern may be set before there is a file system; SetFileSystem then lists with it.
  if (fs_) Refresh();
  if (OnPatternChange) OnPatternChange();
}

void FileListBox::SetFileName(const std::string& name) {
  const auto slash = name.find_last_of("\\:");
  if (slash != std::string::npos) {
    // "c:\kvt\*.txt" sets the path from "c:\kvt\" and calls again with "*.txt", which has no
    // separator left and becomes the pattern.
    SetPath(name.substr(0, slash + 1));
    if (slash + 1 < name.size()) SetFileName(name.substr(slash + 1));
    return;
  }
  if (HasWildcard(name)) {
    SetPattern(name);
    return;
  }
  ChangeListIndex(FindExact(name), true);
}

bool FileListBox::UserSetValue(const std::string& value) {
  const UserTurn turn = AcceptsUser("choose file");
  if (!turn) return true;
  const int i = FindExact(value);
  // An unknown name throws before focus, mouse events or selection are touched.
  if (i < 0) throw UiError(ErrInvalidValue, Path() + " has no file " + value);
  SetFocus();
  if (OnMouseDown) OnMouseDown(kLeftButton, 0, 0, 0);
  // The selection changes between the two mouse events, so a MouseUp handler already sees the new
  // file.
  ChangeListIndex(i, true);
  if (OnMouseUp) OnMouseUp(kLeftButton, 0, 0, 0);
  return true;
}

std::optional<std::string> FileListBox::PropertyText(std::string_view name) const {
  if (Is(name, "Path")) return path_;
  if (Is(name, "Pattern")) return pattern_;
  if (Is(name, "FileName")) return FileName();
  return ListControl::PropertyText(name);
}

}  // namespace kvt::ui
