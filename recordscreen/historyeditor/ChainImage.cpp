#include "recordscreen/historyeditor/ChainImage.h"

#include "core/records/RecordsTogether.h"
#include "core/records/StudentFile.h"
#include "platform/fs/RecordFile.h"
#include "recordscreen/historyeditor/EditSaved.h"
#include "state/ProgramState.h"

namespace kvt {

ChainImage ChainImage::OfCurrentRecord(ProgramState& s) {
  ChainImage image;
  image.record_ = s.core.CurrentRecord;
  image.recordNo_ = s.core.CurrentRecordNo;
  const ChainWalk walk = WalkHistoryChain(s, image.record_, [&](const HistoryEntry& entry, const EntryPlace& place) {
    if (entry.Kind() == ' ') return false;
    image.entries_.push_back(entry);
    image.places_.push_back(place);
    return true;
  });
  for (const std::uint32_t n : walk.records) {
    std::string bytes = s.core.extendFile.Read(n);
    bytes.resize(ExtensionRecord::kLength, ' ');
    image.before_.emplace(n, bytes);
    image.now_.emplace(n, std::move(bytes));
  }
  return image;
}

void ChainImage::Set(std::size_t n, const HistoryEntry& entry) {
  entries_.at(n - 1) = entry;
  const EntryPlace& at = places_[n - 1];
  if (at.recordNo == 0) {
    record_.SetHistorySlot(at.slot, entry);
  } else {
    now_.at(at.recordNo).replace((at.slot - 1) * HistoryEntry::kWidth, HistoryEntry::kWidth, entry.Text());
  }
}

bool ChainImage::Commit(ProgramState& s) {
  CoreState& c = s.core;
  if (c.RecordBufferReadOnly) return false;
  std::vector<RecordChange> changes;
  for (const auto& [n, bytes] : now_) {
    if (bytes != before_.at(n)) changes.push_back({true, n, bytes});
  }
  if (recordNo_ != 0) changes.push_back({false, recordNo_, record_.Bytes()});
  // One step: an entry may sit in the student record and its extra codes
  // in an extension record, and a cut between two writes in place would
  // leave the event half changed.
  WriteRecordsTogether(s, changes);
  c.CurrentRecord = record_;
  c.CurrentRecordNo = recordNo_;
  before_ = now_;
  // The grid shows the change made: it is on the disk, or the user hears
  // that it is in the file but perhaps not yet on the disk.
  AfterSaved("The change was written to the student's record", "it could not be made sure on the disk",
             [&] { SyncRecordFiles(s); });
  return true;
}

}  // namespace kvt
