#include "recordscreen/historyeditor/ChainImage.h"

#include "core/records/StudentFile.h"
#include "platform/fs/RecordFile.h"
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
  std::vector<std::uint32_t> written;
  const StudentRecord bufferBefore = c.CurrentRecord;
  const std::uint32_t numberBefore = c.CurrentRecordNo;
  const std::string recordBefore = recordNo_ == 0 ? std::string() : c.studentFile.Read(recordNo_);
  try {
    for (const auto& [n, bytes] : now_) {
      if (bytes == before_.at(n)) continue;
      c.extendFile.Write(n, bytes);
      written.push_back(n);
    }
    c.CurrentRecord = record_;
    c.CurrentRecordNo = recordNo_;
    if (recordNo_ != 0 && record_.Bytes() != recordBefore) c.studentFile.Write(recordNo_, record_.Bytes());
  } catch (...) {
    for (const std::uint32_t n : written) {
      try {
        c.extendFile.Write(n, before_.at(n));
      } catch (...) {
        // The write that failed tells the caller; this one can only try.
      }
    }
    c.CurrentRecord = bufferBefore;
    c.CurrentRecordNo = numberBefore;
    throw;
  }
  before_ = now_;
  return true;
}

}  // namespace kvt
