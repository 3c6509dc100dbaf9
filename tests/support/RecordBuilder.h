#pragma once
// Student records from field values, starting from a new record's values.

#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "data/ExtensionRecord.h"
#include "data/HistoryEntry.h"
#include "data/StudentRecord.h"

namespace kvt::test {

class RecordBuilder {
 public:
  RecordBuilder() : r_(NewStudentRecord()) {
    r_.SetName("Doe John");
    r_.SetDataSince("AB");
    r_.SetStudentID("1001");
    r_.SetGradeCode('9');
    r_.SetChangeMark('C');
  }
  RecordBuilder& Name(const std::string& v) { r_.SetName(v); return *this; }
  RecordBuilder& DataSince(const std::string& v) { r_.SetDataSince(v); return *this; }
  RecordBuilder& StudentID(const std::string& v) { r_.SetStudentID(v); return *this; }
  RecordBuilder& RollKey(const std::string& v) { r_.SetRollKey(v); return *this; }
  RecordBuilder& Phone(const std::string& v) { r_.SetPhone(v); return *this; }
  RecordBuilder& Grade(char v) { r_.SetGradeCode(v); return *this; }
  RecordBuilder& ConsequenceMask(std::uint8_t v) { r_.SetConsequenceMask(v); return *this; }
  RecordBuilder& ConsequenceByte(std::uint8_t v) { r_.SetConsequenceByte(v); return *this; }
  RecordBuilder& Flags(const std::string& v) { r_.SetFlagRegister(v); return *this; }
  RecordBuilder& ChangeMark(char v) { r_.SetChangeMark(v); return *this; }
  // Entries newest first; the rest of the history stays free.
  RecordBuilder& History(const std::vector<std::string>& entries) {
    std::string h;
    for (const std::string& e : entries) h += HistoryEntry(e).Text();
    r_.SetHistory(h);
    return *this;
  }
  StudentRecord Build() const { return r_; }

 private:
  StudentRecord r_;
};

// count distinct infraction entries, newest first: days firstDay + count - 1
// down to firstDay, so every slot can be told apart.
inline std::vector<std::string> NumberedEntries(int count, int firstDay = 1) {
  std::vector<std::string> out;
  for (int i = count - 1; i >= 0; --i) out.push_back("Do1A1X" + DayCodeOf(firstDay + i));
  return out;
}

// An extend.dat record: entries newest first, the other slots free.
inline std::string ExtensionBytes(const std::vector<std::string>& entries, const std::string& name) {
  std::string slots;
  for (const std::string& e : entries) slots += HistoryEntry(e).Text();
  slots.resize(kExtensionSlots * HistoryEntry::kWidth, '/');
  return ExtensionRecord::Make(slots, name).Bytes();
}

// extend.dat: the header naming the last record, then records 2, 3, ...
inline std::string ExtendFileBytes(const std::vector<std::string>& records) {
  std::string all = ExtensionHeaderBytes(static_cast<std::uint32_t>(records.size() + 1));
  for (const std::string& r : records) all += r;
  return all;
}

}  // namespace kvt::test
