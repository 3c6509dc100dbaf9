#include "core/settings/StaffFile.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "data/StaffTable.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "core/services/StartUpTrace.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr const char* kStaffEndLine = "zzzzzz";

std::string WithoutLeadingBlanks(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

[[noreturn]] void FailToRead(ProgramState& s, const std::string& error) {
  Trace(s, "--- ERROR TRAP - OpenFiles/TeacherFileBad/" + error);
  const std::string text = "Fatal error reading TEACHER.DAT in " + s.fs.CurDir() + " " + error;
  Tell(s, text);
  EndProgram(text);
}

// False when the file ended before its end line. Every row is kept: a
// school with more staff than a fixed table would lose the last ones.
bool ReadStaffLines(ProgramState& s, StaffRows& rows) {
  FieldReader fields(ReadLines(s.fs, kStaffFile));
  while (!fields.AtEnd()) {
    const std::string line = AsciiLower(fields.NextText());
    rows.push_back({line.substr(0, std::min<std::size_t>(2, line.size())), line.size() > 2 ? line.substr(2) : ""});
    if (line == kStaffEndLine) return true;
  }
  return false;
}

}  // namespace

void LoadStaffTable(ProgramState& s) {
  try {
    StaffRows rows;
    const bool complete = ReadStaffLines(s, rows);
    s.core.StaffTable = std::move(rows);
    if (complete) return;
    Trace(s, "OpenFiles is calling sub RepairTeacherData");
    RepairTeacherData(s);
  } catch (const FileError& e) {
    FailToRead(s, e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    FailToRead(s, e.code().message());
  }
}

void RepairTeacherData(ProgramState& s) {
  s.core.studentFile.Close();
  s.core.extendFile.Close();
  std::vector<std::string> kept;
  for (const std::string& line : ReadLines(s.fs, kStaffFile)) {
    if (!WithoutLeadingBlanks(line).empty()) kept.push_back(line);
  }
  if (kept.empty() || AsciiLower(RTrim(WithoutLeadingBlanks(kept.back()))) != kStaffEndLine) kept.emplace_back(kStaffEndLine);
  try {
    ReplaceLines(s.fs, kStaffFile, kept, ".new");
  } catch (const FileError& e) {
    const std::string here = s.fs.CurDir();
    const std::string failed = "teacher.dat in " + here + " needed a repair, but writing it failed (error " +
                               std::to_string(e.Number()) + ": " + e.what() +
                               "). The file was not changed. Please free some disk space or check your access "
                               "rights to " + here + ", then restart your program.";
    WriteMasterLog(s, failed);
    Tell(s, failed);
    EndProgram(failed);
  }
  const std::string text = "Your teacher data file needed to be repaired. Please restart your program";
  Tell(s, text);
  EndProgram(text);
}

}  // namespace kvt
