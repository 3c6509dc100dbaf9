#pragma once
// The checks a folder passes before it becomes this station's shared
// folder: where it lies, then whether the station may delete, write,
// rename and overwrite files in it. Nothing of the station's sharing state
// changes here.

#include <string>

namespace kvt {

class FileSystem;

// Why folder may not be the shared folder ("" when it may): the data
// folder itself, a drive root, or a folder inside the data folder.
std::string SharingFolderRefusal(const std::string& dataFolder, const std::string& folder);

enum class SharingRight { All, Delete, Write, Rename, Overwrite };

// The trial of the four rights in folder; file errors are not outcomes of
// their own: what is (or is not) there afterwards tells. trialName is the
// file the trial writes first (renamed to "Test" later).
SharingRight TestSharingRights(FileSystem& fs, const std::string& folder, const std::string& trialName);

// "<day code> <n>", n from 0 to 19.
std::string SharingTrialName(const std::string& dayCode, int draw);

// What the user is told for a missing right; "" for All.
std::string SharingRightMessage(SharingRight right, const std::string& supportPhone);

}  // namespace kvt
