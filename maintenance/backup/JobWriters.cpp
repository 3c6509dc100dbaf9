/*
 * Turns the ticked options and what the folders hold into the lines the job engine follows.
 * BackUpJobLines looks in the data folder and RestoreJobLines in the set, and both go in the order
 * top files, this year's notes, last year's folder with its notes, photos. The engine keeps a
 * current folder on each side, so a line means something only after the ones before it: adding,
 * dropping or moving a ">>" line shifts every relative line behind it. The directives here and
 * EnterFolders in the engine must therefore be changed together.
 */
#include "maintenance/backup/JobWriters.h"

#include <algorithm>

#include "core/records/WeekdaySets.h"
#include "maintenance/backup/JobPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/text/ByteText.h"
#include "platform/text/PlainFileName.h"

namespace kvt {
namespace {

// A name from a listing becomes part of a path on the other side: only a
// plain name is taken, so a crafted set cannot reach outside the folders.
std::vector<std::string> Plain(std::vector<std::string> names) {
  std::erase_if(names, [](const std::string& n) { return !IsPlainFileName(n); });
  return names;
}

std::vector<std::string> FilesIn(const FileSystem& fs, const std::string& folder, const char* pattern = "*") {
  return Plain(fs.List(JobPath(folder, pattern)));
}

// Student folders of a notes folder; names beginning with "." are not students.
std::vector<std::string> StudentFolders(const FileSystem& fs, const std::string& notes) {
  std::vector<std::string> names = Plain(fs.List(JobPath(notes, "*"), ListKind::Folders));
  std::erase_if(names, [](const std::string& n) { return n.front() == '.'; });
  return names;
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// ">>" + each student's folder, its files, ">>end".
void NotesSection(const FileSystem& fs, const std::string& notes, std::vector<std::string>& lines) {
  // A student without files still gets both lines, so the engine makes the empty folder on the
  // other side. No directive is written for folders inside a student's folder.
  for (const std::string& student : StudentFolders(fs, notes)) {
    lines.push_back(">>" + student);
    Append(lines, FilesIn(fs, JobPath(notes, student)));
    lines.push_back(">>end");
  }
}

// A work copy a cut job left ("site.dat.part.tmp") is no file of the school.
std::vector<std::string> ExtendedFiles(const FileSystem& fs, const std::string& folder) {
  std::vector<std::string> names;
  for (const char* pattern : {"*.dat", "*.txt", "*.tmp"}) Append(names, FilesIn(fs, folder, pattern));
  // The "*.tmp" pattern would otherwise pick up such work copies. The name is lowered first
  // because find is case-sensitive.
  std::erase_if(names, [](const std::string& n) { return AsciiLower(n).find(kSetWorkSuffix) != std::string::npos; });
  return names;
}

}  // namespace

const std::vector<std::string>& EssentialFiles() {
  static const std::vector<std::string> files{"maindata.dat", "extend.dat", "teacher.dat", "site.dat", "kvt.dat"};
  return files;
}

bool IsStationFile(const std::string& name) {
  for (const char* station : {"sharing.txt", "myID.txt", "InArchive.txt", "OldSharing.txt", "KvtProfile"}) {
    if (NamesEqual(name, station)) return true;
  }
  return false;
}

ArchiveState ArchiveIn(const FileSystem& fs, const std::string& folder) {
  if (!fs.FolderExists(folder)) return ArchiveState::Missing;
  for (const std::string& file : EssentialFiles()) {
    // One missing file is enough for Incomplete, and both job writers then leave the archive out.
    if (!fs.FileExists(JobPath(folder, file))) return ArchiveState::Incomplete;
  }
  return ArchiveState::Complete;
}

std::string YearNames::Notes() const { return "Notes" + AsciiUpper(thisYear); }
std::string YearNames::LastYearNotes() const { return "Notes" + AsciiUpper(lastYear); }

std::vector<std::string> BackUpJobLines(const FileSystem& fs, const BackUpJobInput& in) {
  const BackUpOptions& o = in.options;
  std::vector<std::string> lines;
  // The top files come before any ">>" line, while the engine still stands in the data folder.
  if (in.modSetActive) lines.push_back("mdc.txt");
  if (o.extended) {
    Append(lines, ExtendedFiles(fs, in.dataFolder));
  } else if (o.essential) {
    Append(lines, EssentialFiles());
  }
  const std::string notes = JobPath(in.dataFolder, in.years.Notes());
  if (o.notes && fs.FolderExists(notes)) {
    lines.push_back(">>" + in.years.Notes());
    NotesSection(fs, notes, lines);
    // Goes straight back to the data folder. The engine gives "home" this meaning on a back-up
    // only, which is why RestoreJobLines closes its sections with ">>end".
    lines.push_back(">>home");
  }
  // Last year's folder lies beside the data folder: for "d:\kvt\kvt21" and "kvt20" this is
  // "d:\kvt\kvt20". In the set it lies inside the set folder.
  const std::string lastYear = JobPath(JobParent(in.dataFolder), in.years.lastYear);
  if (o.archive && ArchiveIn(fs, lastYear) == ArchiveState::Complete) {
    lines.push_back(">>..\\" + in.years.lastYear);
    Append(lines, EssentialFiles());
    if (fs.FileExists(JobPath(lastYear, "flag.dat"))) lines.push_back("flag.dat");
    // Brings the set side back to its top, but leaves the data side in the parent of the data
    // folder. The engine's rule for last year's notes allows for that, and ">>home" or ">>Photos"
    // puts it right afterwards.
    lines.push_back(">>end");
    const std::string lastNotes = JobPath(lastYear, in.years.LastYearNotes());
    // Archived notes need the notes box, the user's yes and, being inside this block, a complete
    // archive.
    if (o.notes && in.archivedNotes && fs.FolderExists(lastNotes)) {
      lines.push_back(">>" + in.years.LastYearNotes());
      NotesSection(fs, lastNotes, lines);
      lines.push_back(">>home");
    }
  }
  const std::string photos = JobPath(in.dataFolder, "Photos");
  if (o.photos && fs.FolderExists(photos)) {
    // The last section, so no closing line is needed.
    lines.push_back(">>Photos");
    Append(lines, FilesIn(fs, photos));
  }
  return lines;
}

std::vector<std::string> RestoreJobLines(const FileSystem& fs, const RestoreJobInput& in) {
  const BackUpOptions& o = in.options;
  std::vector<std::string> lines;
  std::vector<std::string> top;
  if (o.extended) {
    top = ExtendedFiles(fs, in.setFolder);
  } else if (o.essential) {
    // Only files the set really holds are named, so a set made with fewer files can still be
    // restored.
    for (const std::string& file : EssentialFiles()) {
      if (fs.FileExists(JobPath(in.setFolder, file))) top.push_back(file);
    }
    if (fs.FileExists(JobPath(in.setFolder, "flag.dat"))) top.push_back("flag.dat");
  }
  for (const std::string& file : top) {
    // Only top files are tested; a file in a notes or photos folder goes through whatever its
    // name.
    if (in.stationFiles || !IsStationFile(file)) lines.push_back(file);
  }
  const std::string notes = JobPath(in.setFolder, in.years.Notes());
  if (o.notes && fs.FolderExists(notes)) {
    lines.push_back(">>" + in.years.Notes());
    NotesSection(fs, notes, lines);
    lines.push_back(">>end");
  }
  const std::string lastYear = JobPath(in.setFolder, in.years.lastYear);
  if (o.archive && ArchiveIn(fs, lastYear) == ArchiveState::Complete) {
    lines.push_back(">>..\\" + in.years.lastYear);
    Append(lines, EssentialFiles());
    // Goes up and back into the same folder: from "d:\kvt\kvt20" it reaches
    // "d:\kvt\kvt20\flag.dat". The engine accepts ".." as a part of a file line for this.
    if (fs.FileExists(JobPath(lastYear, "flag.dat"))) lines.push_back("..\\" + in.years.lastYear + "\\flag.dat");
    const std::string lastNotes = JobPath(in.setFolder, in.years.LastYearNotes());
    if (o.notes && fs.FolderExists(lastNotes)) {
      // No ">>end" comes before this line, unlike in a back-up. On a restore the engine expects to
      // be in last year's folder still: from there the data side enters the notes folder and the
      // set side goes up one first.
      lines.push_back(">>" + in.years.LastYearNotes());
      NotesSection(fs, lastNotes, lines);
      lines.push_back(">>end");
    }
  }
  const std::string photos = JobPath(in.setFolder, "Photos");
  if (o.photos && fs.FolderExists(photos)) {
    lines.push_back(">>Photos");
    Append(lines, FilesIn(fs, photos));
    lines.push_back(">>end");
  }
  return lines;
}

}  // namespace kvt
