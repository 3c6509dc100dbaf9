/*
 * Runs a list of job lines against two moving positions, one in the data folders and one in the
 * back-up set, copying towards the set on a back-up and towards the data on a restore. StartJob
 * puts both positions at the top, then CarryOutNextLine is called until JobDone: a line beginning
 * with ">>" moves the positions, another line copies one file to a work name and notes it in
 * pending. FinishJob then moves the work copies into place, or AbandonJob deletes them. The caller
 * must end with one of these two, as the copied files have not yet taken their real names.
 */
#include "maintenance/backup/JobEngine.h"

#include <cmath>

#include "core/records/WeekdaySets.h"
#include "maintenance/backup/JobPaths.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/PlainFileName.h"

namespace kvt {
namespace {

std::string WithSeparator(const std::string& folder) { return JobPath(folder, ""); }

bool StartsWithNoCase(const std::string& text, const std::string& head) {
  return text.size() >= head.size() && NamesEqual(text.substr(0, head.size()), head);
}

// The job file is the program's own, but a line names places on both
// sides: only plain names, and ".." to go up, are followed.
bool IsRelativeLine(const std::string& line) {
  // The loop runs while from is at most the size, so the part after a trailing separator is
  // checked too. "..\kvt20\flag.dat" is checked as "..", "kvt20" and "flag.dat".
  std::size_t from = 0;
  while (from <= line.size()) {
    const std::size_t cut = line.find_first_of("\\/", from);
    const std::string part = line.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
    if (part != ".." && !IsPlainFileName(part)) return false;
    if (cut == std::string::npos) break;
    from = cut + 1;
  }
  return true;
}

std::string Checked(const std::string& name, const std::string& line) {
  if (!IsPlainFileName(name)) throw FileError(ErrPathFileAccess, line);
  return name;
}

void EnterFolders(FileSystem& fs, JobRun& run, const std::string& directive) {
  const bool backUp = run.mode == JobMode::BackUp;
  // The writers put the year in capitals ("NotesKVT20") while lastYear may be "kvt20", so the
  // comparison has to ignore case.
  const std::string notesLastYear = "Notes" + run.lastYear;
  const std::string name = directive.substr(2);
  if (NamesEqual(name, "home") && backUp) {
    run.dataSide = run.home;
    run.setSide = JobParent(run.setSide);
  } else if (NamesEqual(name, "end")) {
    run.dataSide = JobParent(run.dataSide);
    run.setSide = JobParent(run.setSide);
  } else if (NamesEqual(name, "Photos")) {
    // Both sides are set from the top, not from the current position, because a back-up can arrive
    // here with the data side still one folder above home, after the ">>end" of last year's
    // folder.
    run.dataSide = JobPath(run.home, "Photos");
    run.setSide = JobPath(run.setTop, "Photos");
  } else if (NamesEqual(name, notesLastYear)) {
    // Last year's notes lie inside last year's folder on the data side but at the top of the set.
    // A back-up arrives after ">>end" and so builds the data path afresh from home; a restore is
    // still inside last year's folder on both sides, so the data side goes down and the set side
    // goes up and across.
    run.dataSide = backUp ? JobPath(JobPath(JobParent(run.home), run.lastYear), name) : JobPath(run.dataSide, name);
    run.setSide = backUp ? JobPath(run.setSide, name) : JobPath(JobParent(run.setSide), name);
  } else if (StartsWithNoCase(name, "..\\")) {
    const std::string sibling = Checked(name.substr(3), directive);
    run.dataSide = JobPath(JobParent(run.dataSide), sibling);
    run.setSide = JobPath(run.setSide, sibling);
  } else {
    Checked(name, directive);
    run.dataSide = JobPath(run.dataSide, name);
    run.setSide = JobPath(run.setSide, name);
  }
  // JobPath and JobParent give a folder without its end separator; setSide is kept with one.
  run.setSide = WithSeparator(run.setSide);
  // The side being written gets the folder it enters.
  const std::string& made = backUp ? run.setSide : run.dataSide;
  // "end" and "home" lead back to folders already entered, so nothing is made for them.
  if (!NamesEqual(name, "end") && !NamesEqual(name, "home") && !fs.FolderExists(made)) MakeFolderUnlessThere(fs, WithoutEndSeparator(made));
}

void CopyFileLine(FileSystem& fs, JobRun& run, const std::string& line) {
  if (!IsRelativeLine(line)) throw FileError(ErrPathFileAccess, line);
  const std::string data = JobPath(run.dataSide, line), set = JobPath(run.setSide, line);
  const std::string& from = run.mode == JobMode::BackUp ? data : set;
  const std::string& to = run.mode == JobMode::BackUp ? set : data;
  const std::string work = to + kSetWorkSuffix;
  CopyWhole(fs, from, work);
  // Noted only after the copy worked, so FinishJob never moves a copy that failed.
  run.pending.emplace_back(work, to);
}

}  // namespace

JobRun StartJob(JobMode mode, const std::string& home, const std::string& setFolder, const std::string& lastYear,
                std::vector<std::string> lines) {
  JobRun run;
  run.mode = mode;
  run.home = WithoutEndSeparator(home);
  run.lastYear = lastYear;
  run.setTop = WithoutEndSeparator(setFolder);
  run.dataSide = run.home;
  run.setSide = WithSeparator(run.setTop);
  run.lines = std::move(lines);
  return run;
}

void CarryOutNextLine(FileSystem& fs, JobRun& run) {
  if (JobDone(run)) return;
  const std::string& line = run.lines[run.linesDone];
  if (line.rfind(">>", 0) == 0) {
    // The move is tried on a copy of the run. If a folder cannot be made, the exception leaves
    // both positions as they were, and a retry does not enter the folder twice.
    JobRun moved = run;
    EnterFolders(fs, moved, line);
    run = std::move(moved);
  } else {
    CopyFileLine(fs, run, line);
  }
  ++run.linesDone;
}

void MakeSetFolders(FileSystem& fs, const JobRun& run) {
  const std::string target = WithoutEndSeparator(run.setSide);
  // Works from the root down, as a folder can be made only inside one that exists. For "c:\a\b\"
  // the cuts give "c:", which is skipped as a drive, then "c:\a"; the full "c:\a\b" follows after
  // the loop.
  for (std::size_t cut = target.find_first_of("\\/"); cut != std::string::npos;
       cut = target.find_first_of("\\/", cut + 1)) {
    const std::string folder = target.substr(0, cut);
    if (!folder.empty() && folder.back() != ':' && !fs.FolderExists(folder)) MakeFolderUnlessThere(fs, folder);
  }
  if (!fs.FolderExists(target)) MakeFolderUnlessThere(fs, target);
}

void FinishJob(FileSystem& fs, JobRun& run) {
  while (!run.pending.empty()) {
    // An entry leaves pending only once its move has worked. After a failure the list holds that
    // file and those behind it, so FinishJob can be called again or AbandonJob can clear the rest.
    MoveIntoPlace(fs, run.pending.front().first, run.pending.front().second);
    run.pending.erase(run.pending.begin());
  }
}

void AbandonJob(FileSystem& fs, JobRun& run) {
  for (const auto& [work, file] : run.pending) {
    // Caught for each copy separately, so one that cannot be deleted does not keep the others from
    // being tried.
    try {
      if (fs.FileExists(work)) fs.Kill(work);
    } catch (const FileError&) {
      // A work copy left is replaced by the next job; its file is untouched.
    }
  }
  run.pending.clear();
}

std::string LineCaption(const JobRun& run, const std::string& line) { return JobPath(run.dataSide, line); }

std::string TimeLeftCaption(std::size_t jobLines, std::size_t linesDone, double elapsedSeconds) {
  // Guards the division by zero and the unsigned subtraction, which would wrap round to a huge
  // count.
  if (linesDone == 0 || jobLines < linesDone) return "";
  const double remaining = std::floor(static_cast<double>(jobLines - linesDone) * elapsedSeconds /
                                      static_cast<double>(linesDone));
  // With 10 of 40 lines done in 25 seconds, 30 * 25 / 10 gives 75 seconds, shown as "2 Minutes
  // Remaining". Exactly 60 is still shown in seconds, and 1 or less gives no text.
  if (remaining > 60) return std::to_string(static_cast<long long>(remaining / 60) + 1) + " Minutes Remaining";
  if (remaining > 1) return std::to_string(static_cast<long long>(remaining)) + " Seconds Remaining";
  return "";
}

bool EstimatesTimeLeft(JobMode mode, const BackUpOptions& o, const std::string& frameCaption, double elapsedSeconds) {
  // A restore is estimated once 15 seconds have passed. A back-up waits for its last large
  // section, photos if ticked, otherwise notes; with neither ticked it gets no estimate.
  if (mode == JobMode::Restore) return elapsedSeconds > 15;
  const auto holds = [&](const char* word) { return frameCaption.find(word) != std::string::npos; };
  return (o.notes && !o.photos && holds("Notes")) || (o.photos && holds("Photos"));
}

double JobStartedAt(double nowSeconds, const BackUpOptions& o) {
  return nowSeconds - (o.photos ? 20 : 0) - (o.notes ? 10 : 0);
}

}  // namespace kvt
