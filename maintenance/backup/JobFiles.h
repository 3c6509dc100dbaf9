#pragma once
// The wizard's own files in the data folder: the job file it carries out
// line by line, Job.dat with the choices of the last job, and date.dat's
// last back-up date.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

class FileSystem;

// A back-up writes "Job.bkp", a restore "job.bkp": one file, as names are
// matched without regard to case.
inline constexpr const char* kBackUpJobFile = "Job.bkp";
inline constexpr const char* kRestoreJobFile = "job.bkp";
inline constexpr const char* kJobRecordFile = "Job.dat";
inline constexpr const char* kBackUpDateFile = "date.dat";

struct BackUpOptions {
  bool essential = true, extended = false, notes = false, archive = false, photos = false;
  bool operator==(const BackUpOptions&) const = default;
};

// Job.dat: when the last back-up finished, the drive and folder chosen
// and the five boxes.
struct JobRecord {
  std::string finished;
  std::string drive;
  std::string folder;
  BackUpOptions options;
};

std::vector<std::string> JobRecordLines(const JobRecord& record);
// Nothing when the lines are too few or a box value is not 0 or 1.
std::optional<JobRecord> ParseJobRecord(const std::vector<std::string>& lines);
// Nothing when the file is missing or unreadable.
std::optional<JobRecord> ReadJobRecord(const FileSystem& fs);
void WriteJobRecord(FileSystem& fs, const JobRecord& record);

// date.dat's first two lines become today; the rest (the version the
// start-up stamped) stays.
void StampBackUpDate(FileSystem& fs, const std::string& today);

// The job file written whole; FileError when it cannot be.
void WriteJobFile(FileSystem& fs, const std::string& name, const std::vector<std::string>& lines);
// Removed when there; a failure to remove is no failure of the job.
void RemoveJobFile(FileSystem& fs);

}  // namespace kvt
