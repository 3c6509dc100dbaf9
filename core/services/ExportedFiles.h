#pragma once
// "Exported Files", the one folder every CSV export and the web lists of
// the member list start in: inside the folder named "kvt" that holds the
// year folders, found by going up from the data folder (never above the
// drive's root); where no such folder is above, in the data folder's parent.

#include <optional>
#include <string>

namespace kvt {

class FileSystem;
struct ProgramState;

// The folder made when missing; another station making it at the same
// moment is no fault. FileError when it cannot be made.
void EnsureFolder(FileSystem& fs, const std::string& folder);

// The folder's program path ("c:\kvt\Exported Files" for the data folder
// "c:\kvt\kvt21"), created when missing; another station making it at the
// same moment is no fault. Throws FileError when it cannot be made (a file
// of that name, a folder that takes no entry).
std::string ExportedFilesFolder(FileSystem& fs, const std::string& dataFolder);

// The folder for the data folder that is current; nothing after telling
// the user why it could not be made.
std::optional<std::string> FindExportedFiles(ProgramState& s);

// The save dialog for a CSV export, opened in that folder with the CSV
// filter; the file chosen, "" when cancelled or the folder could not be made.
std::string AskCsvSavePath(ProgramState& s);

}  // namespace kvt
