/*
 * Acts on a chain that an earlier walk found damaged, using the link and place the walk stored.
 * ReportDamagedChain logs the link and tells the user, leaving extend.dat as it is; CutSelfLink
 * changes the file and logs without a message. The forms without a student take the one in
 * CurrentRecord.
 */
#include "core/records/ChainDamage.h"

#include "core/records/DataLog.h"
#include "core/records/HistoryChain.h"
#include "platform/fs/PrintZones.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"

namespace kvt {
namespace {

const std::string kLogRule(40, '=');

void LogLink(ProgramState& s, const StudentRecord& student, const ChainWalk& walk, const std::string& headline) {
  WriteDataLog(s, headline);
  WriteDataLogContinuation(s, student.Name());
  WriteDataLogContinuation(s, "Link " + std::string(walk.endingLink.Text()) + " in record" + Str(walk.endingPlace.recordNo) +
                                  ", slot" + Str(walk.endingPlace.slot));
  AppendDataLogLine(s, kLogRule);
}

}  // namespace

void ReportDamagedChain(ProgramState& s, const ChainWalk& walk, const std::string& where) {
  ReportDamagedChain(s, s.core.CurrentRecord, walk, where);
}

void ReportDamagedChain(ProgramState& s, const StudentRecord& student, const ChainWalk& walk,
                        const std::string& where) {
  LogLink(s, student, walk, "Damaged history link found in " + where);
  Tell(s,
             "An error has been found in " + student.NameTrimmed() + "'s record. Please call " +
                 s.install.supportPhone + " for assistance.",
             ui::MsgIcon::Exclamation, "File needs to be repaired");
}

void CutSelfLink(ProgramState& s, const ChainWalk& walk, const std::string& where) {
  CutSelfLink(s, s.core.CurrentRecord, walk, where);
}

void CutSelfLink(ProgramState& s, const StudentRecord& student, const ChainWalk& walk, const std::string& where) {
  // While the buffer is read-only nothing is cut and nothing is logged.
  if (s.core.RecordBufferReadOnly) return;
  RecordFile& file = s.core.extendFile;
  const std::uint32_t n = walk.endingPlace.recordNo;
  std::string bytes = file.Read(n);
  // Slots count from 1, so slot 3 starts two entry widths into the record.
  const std::size_t at = (walk.endingPlace.slot - 1) * HistoryEntry::kWidth;
  // The record was read afresh; if the slot no longer holds the link the walk saw, it is left
  // alone, so a newer entry is not wiped.
  if (bytes.compare(at, HistoryEntry::kWidth, walk.endingLink.Text()) != 0) return;
  bytes.replace(at, HistoryEntry::kWidth, kFreeSlot);
  file.Write(n, bytes);
  // Logged after the write, so the note stands only for a cut that went through.
  LogLink(s, student, walk, "Looped on itself, link cut in " + where);
}

}  // namespace kvt
