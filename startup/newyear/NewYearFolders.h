#pragma once
// Folder and pointer work of the new school year and last year's folder.
// Every year folder is found by whole path components (LastPathComponent,
// BesideYearFolder): a parent named "kvt2021" or "kvt21" is never taken
// for the year folder.

#include <string>
#include <vector>

#include "core/calendar/YearFolderPath.h"
#include "core/records/PublishedNames.h"
#include "core/settings/SharingFile.h"

namespace kvt {

struct ProgramState;

// The path with its last component, when that is `from` (any case),
// spelled `to`; the path unchanged otherwise.
std::string RenameYearComponent(const std::string& path, const std::string& from, const std::string& to);

// A folder-list line ("caption#folder") whose folder is last year's now
// names this year's; the caption and any other line stay as they were.
std::string FolderLineForThisYear(const std::string& line, const std::string& lastYear, const std::string& thisYear);

// Whether the path's own last folder is kvtDir.
bool IsYearFolder(const std::string& path, const std::string& kvtDir);

// The pointer's data folder rewritten to `line`: KVTpath.txt, or the file
// it redirects to (whose two lines stay), through the crash-safe rewrite.
void RewriteDataPointer(ProgramState& s, const std::string& line);
// The data folder the pointer names now.
std::string PointedDataFolder(ProgramState& s);

// The shared folder named by a sharing.txt (its second field), with one
// trailing backslash; "" when it names none.
std::string SharedFolderIn(ProgramState& s, const std::string& sharingFile);



}  // namespace kvt
