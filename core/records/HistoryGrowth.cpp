#include "core/records/HistoryGrowth.h"

#include "core/records/ExtensionRoom.h"
#include "core/records/StudentFile.h"
#include "state/ProgramState.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"

namespace kvt {
namespace {

constexpr std::size_t kMaxExtraCodes = 7;

void RefuseExtension(ProgramState& s, const StudentRecord& record) { TellNoExtensionRoom(s, record); }

// The current-record forms: the change on the buffer, then the buffer
// written back when it belongs to a record, also when a later step failed
// after the first entries went in.
template <typename Change>
bool OnCurrentRecord(ProgramState& s, Change change) {
  const StudentRecord before = s.core.CurrentRecord;
  const bool done = change(s.core.CurrentRecord);
  if (done || s.core.CurrentRecord.Bytes() != before.Bytes()) WriteCurrentRecord(s);
  return done;
}

}  // namespace

bool ExtendHistory(ProgramState& s, StudentRecord& record, CarrySync sync) {
  CoreState& c = s.core;
  if (c.RecordBufferReadOnly) return false;
  StopTimers(s);
  const std::uint32_t n = NextExtensionRecordNo(s);
  if (n > kMaxExtensionRecord) {
    RefuseExtension(s, record);
    return false;
  }
  const std::string history = record.History();
  const std::size_t kept = kSlotsKeptByExtension * HistoryEntry::kWidth;
  c.ExtensionBuffer = ExtensionRecord::Make(std::string_view(history).substr(kept), record.Name());
  c.extendFile.Write(n, c.ExtensionBuffer.Bytes());
  c.extendFile.Write(1, ExtensionHeaderBytes(n));
  // The carried entries on the disk before any record links them: a disk
  // keeps unsynced writes in any order, and a power cut could otherwise
  // keep the student record and lose what it points to. Until then the
  // new record is linked by nobody.
  if (sync == CarrySync::Now) c.extendFile.Flush();
  record.SetHistory(history.substr(0, kept).append(HistoryEntry::Link(n).Text()));
  return true;
}

bool ExtendHistory(ProgramState& s) {
  return OnCurrentRecord(s, [&](StudentRecord& r) { return ExtendHistory(s, r); });
}

bool AddHistoryEntry(ProgramState& s, StudentRecord& record, const HistoryEntry& entry) {
  if (!record.HistoryHasRoom() && !ExtendHistory(s, record)) return false;
  const std::string history = record.History();
  record.SetHistory(std::string(entry.Text()).append(history, 0, history.size() - HistoryEntry::kWidth));
  return true;
}

bool AddHistoryEntry(ProgramState& s, const HistoryEntry& entry) {
  return OnCurrentRecord(s, [&](StudentRecord& r) { return AddHistoryEntry(s, r, entry); });
}

bool AddHistoryEntries(ProgramState& s, StudentRecord& record, std::string_view codes,
                       std::string_view dayCode, std::string_view staffKey, char kind) {
  for (std::size_t i = 0; i < kMaxExtraCodes && i < codes.size(); ++i) {
    const char code = codes[i];
    if (code == '.') break;
    if (code == '0') continue;
    if (!AddHistoryEntry(s, record, HistoryEntry::Make(kind, staffKey, code, " .", dayCode))) return false;
    if (!record.HistoryHasRoom() && !ExtendHistory(s, record)) return false;
  }
  return true;
}

bool AddHistoryEntries(ProgramState& s, std::string_view codes, std::string_view dayCode,
                       std::string_view staffKey, char kind) {
  return OnCurrentRecord(s, [&](StudentRecord& r) { return AddHistoryEntries(s, r, codes, dayCode, staffKey, kind); });
}

}  // namespace kvt
