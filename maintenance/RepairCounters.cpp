#include "maintenance/RepairCounters.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kFlagFileName = "flag.dat";
constexpr double kRecordBytes = 256;

}  // namespace

RepairCounts CountRepairs(ProgramState& s) {
  RepairCounts c;
  c.j = s.core.StudentCount;
  RecordFile& students = s.core.studentFile;
  const std::uintmax_t bytes = students.LengthInBytes();
  // Dividing as doubles lets a partial record show: 640 bytes give 2.5. The integer division for
  // whole drops such a tail.
  c.possibleRecords = Trim(NumberText(static_cast<double>(bytes) / kRecordBytes));
  const auto whole = static_cast<std::uint32_t>(bytes / StudentRecord::kLength);
  std::string record;
  // Record numbers start at 1, so a count of 0 still begins at record 1.
  for (std::uint32_t n = std::max<std::uint32_t>(c.j, 1); n <= whole; ++n) {
    students.Read(n, record);
    if (StudentRecord(record).Name().starts_with("zzz")) ++c.endMarkers;
  }
  return c;
}

std::optional<std::vector<std::string>> RecountedFlagLines(const std::vector<std::string>& lines) {
  if (lines.empty()) return std::nullopt;
  const std::string count = Str(static_cast<long>(lines.size() - 1));
  if (Trim(lines.front()) == Trim(count)) return std::nullopt;
  std::vector<std::string> recounted = lines;
  recounted.front() = count;
  return recounted;
}

bool RecountFlagFile(ProgramState& s) {
  try {
    if (!s.fs.FileExists(kFlagFileName)) return false;
    const std::optional<std::vector<std::string>> recounted = RecountedFlagLines(ReadLines(s.fs, kFlagFileName));
    if (!recounted) return false;
    ReplaceLines(s.fs, kFlagFileName, *recounted);
    return true;
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Dr. KVT");
    return false;
  }
}

}  // namespace kvt
