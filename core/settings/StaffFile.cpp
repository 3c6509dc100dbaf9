/*
 * Fills the staff table from teacher.dat and mends a file that lacks its end line. LoadStaffTable
 * reads up to that line; if the file runs out first, RepairTeacherData copies it, rewrites it and
 * reads it again. A copy or rewrite that fails is only reported, but a FileError from reading
 * passes up to LoadStaffTable, which ends the program.
 */
#include "core/settings/StaffFile.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/DatedCopy.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "data/StaffTable.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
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
    // The first two characters are the key and the rest is the code: "S1Smit" gives "s1" and
    // "smit". A line of two characters or fewer gets an empty code. The end line is stored as a
    // row before it is tested, since adding a code needs that row.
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
    // Stored even when incomplete, because the repair returns early if no copy can be kept, and
    // the rows read so far must then remain.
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
  const std::string here = s.fs.CurDir();
  std::string text = "teacher.dat in " + here + " ended before its end line (" + kStaffEndLine +
                     "): it was cut short or damaged.";
  std::string copy;
  try {
    copy = KeepDatedCopy(s, kStaffFile);
  } catch (const FileError& e) {
    text += " No copy of it could be kept (" + FileErrorMessage(s, e) + ") and it was not changed.";
    WriteMasterLog(s, text);
    Tell(s, text + " Please check the staff codes before you go on.", ui::MsgIcon::Exclamation, "Dr. KVT");
    return;
  }
  std::vector<std::string> kept;
  std::size_t dropped = 0;
  // Works on the raw lines, not the table rows, so the kept lines go back with their letter case
  // and blanks unchanged.
  for (const std::string& line : ReadLines(s.fs, kStaffFile)) {
    if (WithoutLeadingBlanks(line).empty()) continue;
    // A line of control bytes is no staff code: it would only show as one.
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) {
      ++dropped;
      continue;
    }
    kept.push_back(line);
  }
  // An end line already in last place is not doubled, whatever its letter case or surrounding
  // blanks. An empty list gets the end line alone.
  if (kept.empty() || AsciiLower(RTrim(WithoutLeadingBlanks(kept.back()))) != kStaffEndLine) kept.emplace_back(kStaffEndLine);
  text += " It was kept as " + copy + ".";
  try {
    ReplaceLines(s.fs, kStaffFile, kept, ".new");
    text += " Its staff codes were written back with the end line" +
            (dropped > 0 ? " (" + std::to_string(dropped) + " damaged lines left out)" : std::string()) + ".";
  } catch (const FileError& e) {
    text += " Writing it back failed: " + FileErrorMessage(s, e);
  }
  StaffRows rows;
  // Read from disk rather than built from the kept lines, so the table matches the file even when
  // writing back failed.
  ReadStaffLines(s, rows);
  s.core.StaffTable = std::move(rows);
  WriteMasterLog(s, text);
  Tell(s, text + " Please check that every staff member is listed (compare with " + copy + ").",
       ui::MsgIcon::Exclamation, "Dr. KVT");
}

}  // namespace kvt
