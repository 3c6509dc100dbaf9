/*
 * Decides at load time whether an Editor's listed students still need their change mark.
 * MarkPendingRecords checks the shared folder, the station's role and its ID, then looks for the
 * station's .put file: while it is there the listed records are marked, and once it is gone the
 * list is deleted. The student file must be open by then, or nothing is marked.
 */
#include "core/settings/EditorMarks.h"

#include <cstdint>
#include <map>

#include "core/lookup/StationName.h"
#include "core/services/Text.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "core/services/StartUpTrace.h"

namespace kvt {
namespace {

constexpr const char* kMyWork = "MyWork.txt";

// Each listed ID marks the first record that holds it.
void MarkListedStudents(ProgramState& s) {
  const std::vector<std::string> ids = MyWorkIds(ReadLines(s.fs, kMyWork));
  RecordFile& file = s.core.studentFile;
  if (ids.empty() || !file.IsOpen()) return;
  std::map<std::string, std::uint32_t> firstRecord;
  for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
    // Records count from 1. The stored ID loses its trailing blanks here because the listed IDs
    // come trimmed, and emplace keeps the first entry: an ID on records 3 and 9 stays with 3.
    const StudentRecord record(file.Read(k));
    firstRecord.emplace(RTrim(record.StudentID()), k);
  }
  for (const std::string& id : ids) {
    const auto found = firstRecord.find(id);
    if (found == firstRecord.end()) continue;
    // Read again so the whole record goes back with only its mark changed; an ID listed twice just
    // gets the same mark again.
    StudentRecord record(file.Read(found->second));
    record.SetChangeMark('E');
    file.Write(found->second, record.Bytes());
  }
}

}  // namespace

std::vector<std::string> MyWorkIds(const std::vector<std::string>& lines) {
  std::vector<std::string> ids;
  for (const std::string& line : lines) {
    std::string id = Trim(line);
    if (!id.empty()) ids.push_back(std::move(id));
  }
  return ids;
}

void MarkPendingRecords(ProgramState& s) {
  const SharingValues& net = s.core.sharing;
  Trace(s, "Testing to see if we are an Editor");
  // This test must come before the one for the .put file: with the folder out of reach that file
  // would seem gone, and MyWork.txt would be deleted while entries still wait.
  if (net.SharedFolder().empty() || !s.fs.FolderExists(net.SharedFolder())) {
    Trace(s, "Skip test network folder is not there");
    return;
  }
  if (net.NetUserStatus.find("Edit") == std::string::npos) return;
  Trace(s, "YES we are an Editor");
  // The user ID comes from the shared user table; one that breaks the
  // station-name rule decides nothing.
  if (!IsValidStationName(net.NetUserID)) return;
  try {
    if (s.fs.FileExists(net.SharedFolder() + "Alt\\" + net.NetUserID + ".put")) {
      if (s.fs.FileExists(kMyWork)) MarkListedStudents(s);
    } else if (s.fs.FileExists(kMyWork)) {
      s.fs.Kill(kMyWork);
    }
  } catch (const FileError&) {
    // The marks are a convenience; the Publisher's copy decides.
  }
}

}  // namespace kvt
