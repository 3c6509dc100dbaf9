#pragma once
// A Publisher of a multi-directory installation gives every school's data
// folder the same set-up: each school gets a folder of its own beside the
// chosen shared folder, a copy of its data set there, and a sharing.txt
// naming it.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// The school folder of a data folder: the folder that holds its year
// folder (the first whole component named kvtDir); "" when the path has
// no year folder or no usable folder before it.
std::string SchoolFolderOf(const std::string& dataFolder, const std::string& kvtDir);

struct SharedSchool {
  std::string dataFolder;    // D of the list
  std::string sharedFolder;  // the parent of the shared folder + the school folder
};

// The lines of multidir.txt ("caption#folder", or the folder alone) with
// the parent of the shared folder ("S:\share\"): one entry a line whose
// folder has a school folder.
std::vector<SharedSchool> SharedSchools(const std::vector<std::string>& lines, const std::string& kvtDir,
                                        const std::string& sharedParent);

// The list of the installation: the folder two levels above dataPath, the
// year folder, multidir.txt.
std::string MultiDirListPath(const std::string& dataPath, const std::string& kvtDir);

// Every listed school set up as Publisher beside sharedFolder; the schools
// that could not be set up (each written to the master log).
std::vector<std::string> ShareEveryDirectory(ProgramState& s, const std::string& sharedFolder);

}  // namespace kvt
