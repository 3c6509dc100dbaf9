#pragma once
// Carrying out a job file one line at a time, between the data side (the
// data folder and the folders a directive enters from it) and the set side
// (the chosen back-up folder and below).
//
// Each file goes to its place under a work name first; only when every
// line is done are they moved over the old files, so a job that fails or
// is cancelled part-way leaves every file as it was: the previous set on
// a back-up, the data on a restore.

#include <string>
#include <utility>
#include <vector>

#include "maintenance/backup/JobFiles.h"

namespace kvt {

class FileSystem;

enum class JobMode { BackUp, Restore };

struct JobRun {
  JobMode mode = JobMode::BackUp;
  std::string home;      // JobHome: the data folder
  std::string lastYear;  // last year's folder name, for its notes
  std::string setTop;    // the chosen folder
  std::string dataSide;  // where the engine is on the data side
  std::string setSide;   // SetFolder: where it is on the set side, with a trailing backslash
  std::vector<std::string> lines;
  std::size_t linesDone = 0;
  // Work copies waiting to be moved over their files.
  std::vector<std::pair<std::string, std::string>> pending;
};

JobRun StartJob(JobMode mode, const std::string& home, const std::string& setFolder, const std::string& lastYear,
                std::vector<std::string> lines);

inline bool JobDone(const JobRun& run) { return run.linesDone >= run.lines.size(); }

// The next line carried out; linesDone counts it only when it worked, so a
// retry does the same line again. FileError when it failed.
void CarryOutNextLine(FileSystem& fs, JobRun& run);

// Every folder of the set side from the drive's root down made when
// missing (a fresh disk put in after "disk full").
void MakeSetFolders(FileSystem& fs, const JobRun& run);

// Every work copy moved over its file; FileError when a move fails (the
// files not moved yet keep their old bytes).
void FinishJob(FileSystem& fs, JobRun& run);

// The work copies removed; the files they were for keep their old bytes.
void AbandonJob(FileSystem& fs, JobRun& run);

// The current data-side folder, a backslash and the line: what the step
// frame shows while the line is carried out.
std::string LineCaption(const JobRun& run, const std::string& line);

// The time left in the caption: nothing when the estimate says to leave
// it as it was.
std::string TimeLeftCaption(std::size_t jobLines, std::size_t linesDone, double elapsedSeconds);

// Whether the line just shown gets a new estimate.
bool EstimatesTimeLeft(JobMode mode, const BackUpOptions& o, const std::string& frameCaption, double elapsedSeconds);

// JobStarted: the time of day in seconds, less 20 with photos and 10 with
// notes, so the first estimates are not wildly low.
double JobStartedAt(double nowSeconds, const BackUpOptions& o);

}  // namespace kvt
