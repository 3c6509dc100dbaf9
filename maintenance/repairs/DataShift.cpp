/*
 * Walks the student file from record 1 and offers a repair where the first "/" of a history stands
 * off an 8-character boundary. The tests and the rebuild work on plain strings; CheckForDataShift
 * alone brings in the file, the record buffer and the user. A rebuilt record is previewed through
 * that shared buffer and written only after a Yes.
 */
#include "maintenance/repairs/DataShift.h"

#include <algorithm>

#include "core/records/StudentFile.h"
#include "core/records/KeptRecordBuffer.h"
#include "core/records/RecordsTogether.h"
#include "core/services/PortCalls.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kEntryWidth = 8;
constexpr std::size_t kStaffCodeWidth = 4;
constexpr const char* kShiftTitle = "Dr. KVT";
constexpr const char* kUseEditHistory =
    "Please use EDIT HISTORY on the student record to delete the corupted entries for this student.";

// Blanks fill a short code to four places, so "AB" matches only "AB" followed by two blanks and
// not the start of "ABCD".
std::string FourCharacterCode(const std::string& code) {
  std::string four = code.substr(0, kStaffCodeWidth);
  four.resize(kStaffCodeWidth, ' ');
  return four;
}

// The history editor shows the repair beside the question, and closes
// however the question ends. The editor shows the record buffer: it holds
// the repair for that long and the screen's student again afterwards.
bool RepairLooksRight(ProgramState& s, const StudentRecord& r) {
  // Declared before the closer and so destroyed after it: the preview closes while the buffer
  // still holds the repair, and only then does the buffer get its former record back.
  const KeptRecordBuffer kept(s);
  s.core.CurrentRecord = r;
  RunStep(s, s.ports.recordScreen.showHistoryPreview);
  struct Closer {
    ProgramState& s;
    ~Closer() { RunStep(s, s.ports.recordScreen.closeHistoryPreview); }
  } closer{s};
  return AskYes(s, r.Name() + "\r\nDid this repair the data?", kShiftTitle);
}

}  // namespace

std::size_t FirstSlashAt(const std::string& history) {
  const std::size_t at = history.find('/');
  return at == std::string::npos ? 0 : at + 1;
}

bool IsShiftedHistory(const std::string& history) {
  const std::size_t p = FirstSlashAt(history);
  // Whole entries leave the first "/" at 1, 9, 17 and so on, remainder 1. At 19 the remainder is
  // 3, so something before it is out of place.
  return p != 0 && p % kEntryWidth != 1;
}

bool IsRepairableShift(const std::string& history) {
  return IsShiftedHistory(history) && FirstSlashAt(history) > kEntryWidth;
}

std::optional<std::string> UnshiftedHistory(const std::string& history, const StaffRows& staff) {
  const std::size_t p = FirstSlashAt(history);
  // Place 0 has to leave here, because p - 1 below is unsigned and would wrap round.
  if (p < kStaffCodeWidth + 1) return std::nullopt;
  // The four characters compared end before the "/": with it at 19, at runs from 0 to 14. The
  // leftmost match wins, and at one place the earlier staff row.
  for (std::size_t at = 0; at + kStaffCodeWidth <= p - 1; ++at) {
    for (const StaffRow& row : staff) {
      // The first row without a code ends the table; rows after it are not looked at.
      if (row.code.empty()) break;
      if (history.compare(at, kStaffCodeWidth, FourCharacterCode(row.code)) != 0) continue;
      std::string key = row.key.substr(0, 2);
      key.resize(2, ' ');
      // Two characters take the place of four, so all that follows moves left by two and a "/" at
      // 19 comes to 17, back on a boundary.
      std::string fixed = history.substr(0, at) + key + history.substr(at + kStaffCodeWidth);
      // The freed places are empty slots, as every history write leaves them.
      fixed.resize(StudentField::History.width, '/');
      return fixed;
    }
  }
  return std::nullopt;
}

void CheckForDataShift(ProgramState& s) {
  std::size_t shifted = 0;
  {
    const std::uint32_t last = s.core.StudentCount;
    WaitWindow wait(s, "Checking for shifted records", last);
    std::string bytes;
    for (std::uint32_t k = 1; k <= last; ++k) {
      wait.Progress(k);
      s.core.studentFile.Read(k, bytes);
      StudentRecord r(bytes);
      const std::string history = r.History();
      if (!IsShiftedHistory(history)) continue;
      ++shifted;
      if (!IsRepairableShift(history)) {
        Tell(s, r.Name() + ": " + kUseEditHistory, ui::MsgIcon::None, kShiftTitle);
        continue;
      }
      // Each record is rebuilt from its own history alone.
      r.SetHistory(UnshiftedHistory(history, s.core.StaffTable).value_or(history));
      if (!RepairLooksRight(s, r)) {
        Tell(s, kUseEditHistory, ui::MsgIcon::None, kShiftTitle);
        continue;
      }
      try {
        WriteRecordsTogether(s, {{false, k, r.Bytes()}});
        // Reached only when the write did not throw. RepairLooksRight has already put the earlier
        // record back into the buffer by now.
        BufferTakesWritten(s, {k, r});
      } catch (const FileError& e) {
        Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kShiftTitle);
        break;
      }
    }
  }
  if (shifted == 0) Tell(s, "No data shifts were found");
}

}  // namespace kvt
