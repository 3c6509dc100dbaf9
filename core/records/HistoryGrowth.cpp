#include "core/records/HistoryGrowth.h"

#include "core/services/MasterLog.h"
#include "core/records/StudentFile.h"
#include "state/ProgramState.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"

namespace kvt {
namespace {

constexpr std::size_t kMaxExtraCodes = 7;

void RefuseExtension(ProgramState& s) {
  const std::string name = s.core.CurrentRecord.NameTrimmed();
  WriteMasterLog(s, "extend.dat is full: the history of " + name +
                        " was not extended past record 9999 and the new entry was not added");
  Tell(s, "The history of " + name + " cannot be extended: the history file extend.dat has reached " +
              "its last record (9999). The new entry was not saved. Please call " + s.install.supportContact +
              " at " + s.install.supportPhone + ".");
}

}  // namespace

bool ExtendHistory(ProgramState& s) {
  CoreState& c = s.core;
  if (c.RecordBufferReadOnly) return false;
  StopTimers(s);
  const std::uint32_t n = NextExtensionRecordNo(s);
  if (n > kMaxExtensionRecord) {
    RefuseExtension(s);
    return false;
  }
  c.extendFile.Write(1, ExtensionHeaderBytes(n));
  const std::string history = c.CurrentRecord.History();
  const std::size_t kept = kSlotsKeptByExtension * HistoryEntry::kWidth;
  c.ExtensionBuffer = ExtensionRecord::Make(std::string_view(history).substr(kept), c.CurrentRecord.Name());
  c.extendFile.Write(n, c.ExtensionBuffer.Bytes());
  c.CurrentRecord.SetHistory(history.substr(0, kept).append(HistoryEntry::Link(n).Text()));
  WriteCurrentRecord(s);
  return true;
}

bool AddHistoryEntry(ProgramState& s, const HistoryEntry& entry) {
  CoreState& c = s.core;
  if (!c.CurrentRecord.HistoryHasRoom() && !ExtendHistory(s)) return false;
  const std::string history = c.CurrentRecord.History();
  c.CurrentRecord.SetHistory(std::string(entry.Text()).append(history, 0, history.size() - HistoryEntry::kWidth));
  WriteCurrentRecord(s);
  return true;
}

bool AddHistoryEntries(ProgramState& s, std::string_view codes, std::string_view dayCode,
                       std::string_view staffKey, char kind) {
  for (std::size_t i = 0; i < kMaxExtraCodes && i < codes.size(); ++i) {
    const char code = codes[i];
    if (code == '.') break;
    if (code == '0') continue;
    if (!AddHistoryEntry(s, HistoryEntry::Make(kind, staffKey, code, " .", dayCode))) return false;
    if (!s.core.CurrentRecord.HistoryHasRoom() && !ExtendHistory(s)) return false;
  }
  return true;
}

}  // namespace kvt
