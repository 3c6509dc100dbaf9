/*
 * Lists the open lines of RoomNumbers.txt and later swaps answered placeholders in the student
 * records for staff keys. The scan only gathers changed copies of records; nothing reaches the
 * disk until the one closing call, which takes those copies together with the new text of the
 * file.
 */
#include "roster/rooms/RoomNumbers.h"

#include <map>

#include "core/records/RecordsTogether.h"
#include "core/records/StudentPass.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

std::vector<std::string> RoomLines(const FileSystem& fs) {
  std::vector<std::string> lines;
  if (!fs.FileExists(kRoomNumbersFile)) return lines;
  for (const std::string& line : ReadLines(fs, kRoomNumbersFile))
    if (!Trim(line).empty()) lines.push_back(line);
  return lines;
}

// "07Gym" gives "Gym"; a line of two characters or fewer gives an empty room.
std::string RoomOfLine(const std::string& line) { return line.size() > 2 ? line.substr(2) : ""; }

std::uint32_t ResolveRoomNumbers(ProgramState& s, const std::vector<RoomAnswer>& answers,
                                 const std::vector<std::string>& linesLeft) {
  std::map<std::string, std::string> keyOf;
  for (const RoomAnswer& a : answers) keyOf.emplace(a.placeholder, a.key);
  std::vector<RecordChange> changes;
  {
    StudentPass pass(s);
    // Record numbers start at 1. Without answers no record is read, yet the file is still
    // rewritten from linesLeft.
    for (std::uint32_t k = 1; k <= s.core.StudentCount && !keyOf.empty(); ++k) {
      StudentRecord r(s.core.studentFile.Read(k));
      if (r.IsEndMarker()) continue;
      auto at = keyOf.find(r.RollKey());
      if (at == keyOf.end()) continue;
      r.SetRollKey(at->second);
      changes.push_back({false, k, r.Bytes()});
    }
  }
  std::string file;
  for (const std::string& line : linesLeft) file += line + "\r\n";
  WriteRecordsTogether(s, changes, FileChange{kRoomNumbersFile, file});
  return static_cast<std::uint32_t>(changes.size());
}

}  // namespace kvt
