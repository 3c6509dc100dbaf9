#pragma once
// Drive, folder and file lists: views of the model's lists of the
// program's file system. A folder is opened with a double click, a drive
// chosen from the drop-down, a file with a click.

#include <memory>

#include "platform/qt/Binding.h"

namespace kvt::ui {
class DirListBox;
class DriveListBox;
class FileListBox;
}  // namespace kvt::ui

namespace kvt::qt {

std::unique_ptr<Binding> BindDriveList(FormWindow& window, ui::DriveListBox& drives);
std::unique_ptr<Binding> BindDirList(FormWindow& window, ui::DirListBox& folders);
std::unique_ptr<Binding> BindFileList(FormWindow& window, ui::FileListBox& files);

}  // namespace kvt::qt
