#pragma once
// The job files of a back-up and a restore, one line a file to copy or a
// folder to enter (">>" + name) or leave (">>end", ">>home"), from what
// the folders hold. The questions the writing raises are asked before,
// by the window, and their answers come in the input.

#include <string>
#include <vector>

#include "maintenance/backup/JobFiles.h"

namespace kvt {

class FileSystem;

// The five files the program can be rebuilt from.
const std::vector<std::string>& EssentialFiles();

// Files that say who this station is and which share it serves: a
// restore puts them back only when asked, so a station never takes over
// another's seat from a set made there.
bool IsStationFile(const std::string& name);

enum class ArchiveState { Missing, Complete, Incomplete };
// Last year's folder and whether it holds all five essential files.
ArchiveState ArchiveIn(const FileSystem& fs, const std::string& folder);

struct YearNames {
  std::string thisYear;  // "kvt21"
  std::string lastYear;  // "kvt20"
  std::string Notes() const;          // "NotesKVT21"
  std::string LastYearNotes() const;  // "NotesKVT20"
};

struct BackUpJobInput {
  std::string dataFolder;  // program path of the data folder
  YearNames years;
  BackUpOptions options;   // archive already off when answered so
  bool modSetActive = false;
  bool archivedNotes = false;  // Yes to the archived notes
};
std::vector<std::string> BackUpJobLines(const FileSystem& fs, const BackUpJobInput& in);

struct RestoreJobInput {
  std::string setFolder;  // program path of the chosen back-up folder
  YearNames years;
  BackUpOptions options;  // archive already off when answered so
  bool stationFiles = false;
};
std::vector<std::string> RestoreJobLines(const FileSystem& fs, const RestoreJobInput& in);

}  // namespace kvt
