#pragma once
// This year's data folder made from last year's: built whole under a work
// name beside it and only then renamed into place, so a failure at any
// point leaves last year's folder as it was and no half-built year. Into
// a year folder that already stands the files are moved one by one, the
// student file last, so the folder never holds a student file of one year
// beside the settings of another.

#include <string>
#include <vector>

namespace kvt {

class FileSystem;
struct BumpedSchool;

// The settings carried from last year's folder: the first three always,
// the others where last year has them.
inline constexpr const char* kCarriedAlways[] = {"kvt.dat", "site.dat", "teacher.dat"};
inline constexpr const char* kCarriedWhenThere[] = {"flag.dat", "mdc.txt", "maker.dat"};
// The work folder's name beside the new one: kvt21 is built as kvt21.bump.
inline constexpr const char* kBumpWorkSuffix = ".bump";

struct NewYearFolderPlan {
  std::string lastYear;  // the folder the data comes from
  std::string folder;    // this year's, beside it
};

// The new folder with the carried settings, an empty extension file and
// the bumped students. FileError when a step fails; the work folder is
// then left for the next run to clear, the year folder untouched.
void BuildNewYearFolder(FileSystem& fs, const NewYearFolderPlan& plan, const BumpedSchool& school);

// A work folder a cut-short run left: its files and itself removed.
void ClearWorkFolder(FileSystem& fs, const std::string& work);

}  // namespace kvt
