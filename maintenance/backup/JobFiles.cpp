/*
 * Keeps the small text files around a job: the choices of the last one, the date stamp and the
 * list of lines to carry out. JobRecordLines and ParseJobRecord are a pair that must agree on
 * eight lines in a fixed order. Reading the record and removing the job file swallow file errors,
 * while the writing functions let them reach the caller.
 */
#include "maintenance/backup/JobFiles.h"

#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"

namespace kvt {
namespace {

std::string BoxValue(bool on) { return on ? "1" : "0"; }

// Spaces around the digit are allowed, so " 1 " counts as on; a blank line or other text gives
// nothing.
std::optional<bool> ParseBox(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const std::string digit = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (digit == "1") return true;
  if (digit == "0") return false;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> JobRecordLines(const JobRecord& r) {
  const BackUpOptions& o = r.options;
  return {r.finished,          r.drive,           r.folder,           BoxValue(o.essential),
          BoxValue(o.extended), BoxValue(o.notes), BoxValue(o.archive), BoxValue(o.photos)};
}

std::optional<JobRecord> ParseJobRecord(const std::vector<std::string>& lines) {
  // Further lines after the eighth are ignored.
  if (lines.size() < 8) return std::nullopt;
  JobRecord r{lines[0], lines[1], lines[2], {}};
  // The same order as JobRecordLines writes. One bad box discards the whole record, so the caller
  // never gets half-read choices.
  bool* boxes[5] = {&r.options.essential, &r.options.extended, &r.options.notes, &r.options.archive,
                    &r.options.photos};
  for (std::size_t k = 0; k < 5; ++k) {
    const std::optional<bool> value = ParseBox(lines[3 + k]);
    if (!value) return std::nullopt;
    *boxes[k] = *value;
  }
  return r;
}

std::optional<JobRecord> ReadJobRecord(const FileSystem& fs) {
  try {
    if (!fs.FileExists(kJobRecordFile)) return std::nullopt;
    return ParseJobRecord(ReadLines(fs, kJobRecordFile));
  } catch (const FileError&) {
    return std::nullopt;
  }
}

void WriteJobRecord(FileSystem& fs, const JobRecord& record) { ReplaceLines(fs, kJobRecordFile, JobRecordLines(record)); }

void StampBackUpDate(FileSystem& fs, const std::string& today) {
  std::vector<std::string> lines;
  if (fs.FileExists(kBackUpDateFile)) lines = ReadLines(fs, kBackUpDateFile);
  // Only ever lengthens the list: a missing or one-line file gets room for both dates, and a
  // longer one keeps its later lines.
  if (lines.size() < 2) lines.resize(2);
  lines[0] = today;
  lines[1] = today;
  ReplaceLines(fs, kBackUpDateFile, lines);
}

void WriteJobFile(FileSystem& fs, const std::string& name, const std::vector<std::string>& lines) {
  ReplaceLines(fs, name, lines);
}

void RemoveJobFile(FileSystem& fs) {
  try {
    // Serves a restore as well, since its job file name differs only in case.
    if (fs.FileExists(kBackUpJobFile)) fs.Kill(kBackUpJobFile);
  } catch (const FileError&) {
    // The next job rewrites it whole.
  }
}

}  // namespace kvt
