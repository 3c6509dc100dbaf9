#include "core/records/StudentSet.h"

#include <fstream>

#include "core/records/SetInPlace.h"
#include "core/services/MasterLog.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kStudentFileName = "maindata.dat";
constexpr const char* kWorkSuffix = ".set";

// The handle's old file was renamed over: its sweep goes on over the new one.
void ReopenStudentFile(ProgramState& s) {
  s.core.studentFile = RecordFile(s.fs, kStudentFileName, StudentRecord::kLength);
}

std::string ImageBytes(const RecordImage& students) {
  std::string bytes;
  const std::uint32_t count = students.Count();
  bytes.reserve(std::size_t{count} * StudentRecord::kLength);
  for (std::uint32_t k = 1; k <= count; ++k) bytes += students.View(k);
  return bytes;
}

// Whether a file of lines ends inside its last line (cut short): the
// lines appended then start on a line of their own. Only its last byte is read.
bool EndsInsideALine(const std::filesystem::path& file, std::uintmax_t length) {
  if (length == 0) return false;
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(length - 1));
  char last = '\n';
  return in.get(last) && last != '\n' && last != '\r';
}

// A set that failed before its journal changes nothing: its work files go.
void DropWorkFiles(ProgramState& s, const SetMoves& moves, const std::vector<SetAppend>& appends) {
  try {
    for (const auto& [work, file] : moves) s.fs.Kill(work);
    for (const SetAppend& a : appends) s.fs.Kill(a.work);
  } catch (const FileError&) {
    // Replaced by the next set before it is named in a journal.
  }
}

}  // namespace

bool FinishStudentSet(ProgramState& s) {
  if (!s.fs.FileExists(kSetJournal)) return false;
  try {
    FinishSetMoves(s.fs, "");
  } catch (...) {
    ReopenStudentFile(s);
    throw;
  }
  ReopenStudentFile(s);
  WriteMasterLogDated(s, std::string(kSetJournal) + " finished: a change of the student file cut short");
  return true;
}

void CommitStudentSet(ProgramState& s, RecordImage& students, const StudentSetFiles& files) {
  if (files.Empty()) {
    students.Commit(s.fs);
    return;
  }
  FinishStudentSet(s);
  SetMoves moves;
  std::vector<SetAppend> appends;
  try {
    if (students.Changed()) {
      const std::string work = std::string(kStudentFileName) + kWorkSuffix;
      ReplaceFile(s.fs, work, ImageBytes(students));
      moves.emplace_back(work, kStudentFileName);
    }
    for (const FileChange& file : files.whole) {
      ReplaceFile(s.fs, file.path + kWorkSuffix, file.bytes);
      moves.emplace_back(file.path + kWorkSuffix, file.path);
    }
    for (const FileChange& file : files.appended) {
      if (file.bytes.empty()) continue;
      const std::uintmax_t before = s.fs.FileExists(file.path) ? s.fs.FileLen(file.path) : 0;
      const bool ends = EndsInsideALine(s.fs.Resolve(file.path), before);
      ReplaceFile(s.fs, file.path + kWorkSuffix, ends ? "\r\n" + file.bytes : file.bytes);
      appends.push_back({file.path + kWorkSuffix, file.path, before});
    }
    MoveSetIntoPlace(s.fs, "", moves, appends);
  } catch (...) {
    if (!s.fs.FileExists(kSetJournal)) DropWorkFiles(s, moves, appends);
    ReopenStudentFile(s);
    throw;
  }
  if (students.Changed()) ReopenStudentFile(s);
}

}  // namespace kvt
