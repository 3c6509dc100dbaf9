#pragma once
// Drive, folder and file lists over the program's FileSystem (program
// paths like "c:\kvt\kvt21"). Each needs SetFileSystem before use.

#include <string>

#include "platform/fs/FileSystem.h"
#include "platform/ui/ListControl.h"

namespace kvt::ui {

// The drives of the FileSystem's table, "c:" ...; Change when Drive changes.
class DriveListBox final : public ListControl {
 public:
  DriveListBox();
  const char* TypeName() const override { return "DriveListBox"; }
  void SetFileSystem(FileSystem& fs);

  const std::string& Drive() const { return drive_; }
  // "c:", "C:\..." or "c: [label]": the drive letter counts; 68 for a
  // drive not in the table.
  void SetDrive(const std::string& drive);
  void Refresh();

  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;
  Handler OnChange;

 private:
  FileSystem* fs_ = nullptr;
  std::string drive_;
};

// The folders below Path. List(i) for 0..ListCount-1 are the subfolders'
// full paths; List(-1) is Path itself, List(-2) its parent, and so on.
class DirListBox final : public ListControl {
 public:
  DirListBox();
  const char* TypeName() const override { return "DirListBox"; }
  void SetFileSystem(FileSystem& fs);

  const std::string& Path() const { return path_; }
  // 76 when the folder does not exist; Change when it changed.
  void SetPath(const std::string& path);
  void Refresh();
  std::string List(int index) const override;

  // The user opens a folder (a subfolder's name or a full path).
  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;
  Handler OnChange;

 private:
  std::vector<std::string> Ancestors() const;
  FileSystem* fs_ = nullptr;
  std::string path_;
};

// The files in Path matching Pattern ("*.*"; several joined by ";").
class FileListBox final : public ListControl {
 public:
  FileListBox();
  const char* TypeName() const override { return "FileListBox"; }
  void SetFileSystem(FileSystem& fs);

  const std::string& Path() const { return path_; }
  void SetPath(const std::string& path);  // 76 when missing; PathChange
  const std::string& Pattern() const { return pattern_; }
  void SetPattern(const std::string& pattern);  // PatternChange
  // The current file's name ("" for none). Setting a name makes it current;
  // a name with a folder or wildcard sets Path / Pattern instead.
  std::string FileName() const { return Text(); }
  void SetFileName(const std::string& name);
  void Refresh();

  // The user clicks the file of that name.
  bool UserSetValue(const std::string& value) override;
  std::optional<std::string> PropertyText(std::string_view name) const override;
  Handler OnPathChange, OnPatternChange;

 private:
  FileSystem* fs_ = nullptr;
  std::string path_, pattern_ = "*.*";
};

}  // namespace kvt::ui
