#pragma once
// One student: a fixed 256-byte record of maindata.dat, kept as the raw
// bytes so a data folder moves between stations unchanged. The accessors
// give each field its name; text fields are blank-padded, the three
// StageBits fields are one character whose code (0 to 255) is the value.
// Header-only plain data: the program state holds one.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/HistoryEntry.h"

namespace kvt {

struct RecordField {
  std::size_t offset;
  std::size_t width;
};

// In a free place of FlagRegister: clearing the day's slips left the stage
// carrying over (its credit), and the slip is not printed again.
inline constexpr char kSlipGivenMark = '\x02';

namespace StudentField {
inline constexpr RecordField Name{0, 28};
inline constexpr RecordField DataSince{28, 2};
inline constexpr RecordField StudentID{30, 10};
inline constexpr RecordField RollKey{40, 2};
inline constexpr RecordField RestartSince{42, 2};
inline constexpr RecordField OwedStages{44, 1};
inline constexpr RecordField Phone{45, 14};
inline constexpr RecordField GradeCode{59, 1};
inline constexpr RecordField ConsequenceMask{60, 1};
inline constexpr RecordField DemeritCount{61, 2};
inline constexpr RecordField ConsequenceByte{63, 1};
inline constexpr RecordField FlagRegister{64, 6};
inline constexpr RecordField EthnicCode{70, 2};
inline constexpr RecordField AdvisorKey{72, 2};
inline constexpr RecordField ChangeMark{74, 1};
inline constexpr RecordField SpareCode{75, 2};
inline constexpr RecordField LevelMarks{77, 3};
inline constexpr RecordField History{80, 176};
}  // namespace StudentField

inline constexpr std::string_view kEndMarkerName = "zzz zzz";

// A field of a record's bytes without a copy (a pass over the whole file
// reads the fields of a view into the file in memory).
inline std::string_view FieldView(std::string_view record, RecordField f) { return record.substr(f.offset, f.width); }
inline constexpr std::size_t kHistorySlots = 22;

class StudentRecord {
 public:
  static constexpr std::size_t kLength = 256;

  StudentRecord() : bytes_(kLength, ' ') {}
  // Raw bytes as read from the file; a short text is filled with blanks.
  explicit StudentRecord(std::string_view bytes) : bytes_(HistoryEntry::Fit(bytes, kLength, ' ')) {}
  explicit StudentRecord(std::string&& bytes) : bytes_(std::move(bytes)) { bytes_.resize(kLength, ' '); }

  const std::string& Bytes() const { return bytes_; }
  // As the constructor from bytes, into this record's room: a pass over
  // the file reads each record without an allocation.
  void Assign(std::string_view bytes) {
    bytes_.assign(bytes.substr(0, std::min(bytes.size(), kLength)));
    bytes_.resize(kLength, ' ');
  }

  std::string Name() const { return Get(StudentField::Name); }
  void SetName(std::string_view v) { Set(StudentField::Name, v); }
  std::string DataSince() const { return Get(StudentField::DataSince); }
  void SetDataSince(std::string_view v) { Set(StudentField::DataSince, v); }
  std::string StudentID() const { return Get(StudentField::StudentID); }
  void SetStudentID(std::string_view v) { Set(StudentField::StudentID, v); }
  std::string RollKey() const { return Get(StudentField::RollKey); }
  void SetRollKey(std::string_view v) { Set(StudentField::RollKey, v); }
  std::string RestartSince() const { return Get(StudentField::RestartSince); }
  void SetRestartSince(std::string_view v) { Set(StudentField::RestartSince, v); }
  std::uint8_t OwedStages() const { return Code(StudentField::OwedStages); }
  void SetOwedStages(std::uint8_t v) { SetCode(StudentField::OwedStages, v); }
  std::string Phone() const { return Get(StudentField::Phone); }
  void SetPhone(std::string_view v) { Set(StudentField::Phone, v); }
  char GradeCode() const { return bytes_[StudentField::GradeCode.offset]; }
  void SetGradeCode(char v) { bytes_[StudentField::GradeCode.offset] = v; }
  std::uint8_t ConsequenceMask() const { return Code(StudentField::ConsequenceMask); }
  void SetConsequenceMask(std::uint8_t v) { SetCode(StudentField::ConsequenceMask, v); }
  std::string DemeritCount() const { return Get(StudentField::DemeritCount); }
  void SetDemeritCount(std::string_view v) { Set(StudentField::DemeritCount, v); }
  std::uint8_t ConsequenceByte() const { return Code(StudentField::ConsequenceByte); }
  void SetConsequenceByte(std::uint8_t v) { SetCode(StudentField::ConsequenceByte, v); }
  std::string FlagRegister() const { return Get(StudentField::FlagRegister); }
  void SetFlagRegister(std::string_view v) { Set(StudentField::FlagRegister, v); }
  std::string EthnicCode() const { return Get(StudentField::EthnicCode); }
  void SetEthnicCode(std::string_view v) { Set(StudentField::EthnicCode, v); }
  std::string AdvisorKey() const { return Get(StudentField::AdvisorKey); }
  void SetAdvisorKey(std::string_view v) { Set(StudentField::AdvisorKey, v); }
  char ChangeMark() const { return bytes_[StudentField::ChangeMark.offset]; }
  void SetChangeMark(char v) { bytes_[StudentField::ChangeMark.offset] = v; }
  std::string SpareCode() const { return Get(StudentField::SpareCode); }
  void SetSpareCode(std::string_view v) { Set(StudentField::SpareCode, v); }
  std::string LevelMarks() const { return Get(StudentField::LevelMarks); }
  void SetLevelMarks(std::string_view v) { Set(StudentField::LevelMarks, v); }

  std::string History() const { return Get(StudentField::History); }
  // A shorter history is filled with free slots, not blanks.
  void SetHistory(std::string_view v) { Fill(StudentField::History.offset, StudentField::History.width, v, '/'); }
  std::string_view HistoryView() const {
    return std::string_view(bytes_).substr(StudentField::History.offset, StudentField::History.width);
  }
  // Slots count from 1 (newest) to 22.
  HistoryEntry HistorySlot(std::size_t slot) const {
    return HistoryEntry(std::string_view(bytes_).substr(SlotOffset(slot), HistoryEntry::kWidth));
  }
  void SetHistorySlot(std::size_t slot, const HistoryEntry& e) {
    bytes_.replace(SlotOffset(slot), HistoryEntry::kWidth, e.Text());
  }
  // A new entry pushes the oldest slot out, so there is room only while
  // that slot is free (a "/" elsewhere, inside an entry, is no room).
  bool HistoryHasRoom() const { return HistorySlot(kHistorySlots).IsFree(); }

  std::string NameTrimmed() const {
    std::string n = Name();
    while (!n.empty() && n.back() == ' ') n.pop_back();
    return n;
  }
  // The end marker, also how a deleted student is marked.
  bool IsEndMarker() const { return NameTrimmed() == kEndMarkerName; }
  bool IsPlaceholder() const { return bytes_.compare(0, 4, "Zyyy") == 0; }

  bool operator==(const StudentRecord&) const = default;

 private:
  std::string Get(RecordField f) const { return bytes_.substr(f.offset, f.width); }
  void Set(RecordField f, std::string_view v) { Fill(f.offset, f.width, v, ' '); }
  // The field's bytes become v, cut or filled to its width, in place.
  void Fill(std::size_t offset, std::size_t width, std::string_view v, char fill) {
    const std::size_t n = std::min(v.size(), width);
    std::char_traits<char>::move(bytes_.data() + offset, v.data(), n);  // v may lie in bytes_
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset + n), width - n, fill);
  }
  std::uint8_t Code(RecordField f) const { return static_cast<std::uint8_t>(bytes_[f.offset]); }
  void SetCode(RecordField f, std::uint8_t v) { bytes_[f.offset] = static_cast<char>(v); }
  static std::size_t SlotOffset(std::size_t slot) {
    const std::size_t s = slot < 1 ? 1 : (slot > kHistorySlots ? kHistorySlots : slot);
    return StudentField::History.offset + (s - 1) * HistoryEntry::kWidth;
  }

  std::string bytes_;
};

// The fixed values every new record starts from; the adding window fills
// in the typed fields and the flags, mask and change mark of its station.
inline StudentRecord NewStudentRecord() {
  StudentRecord r;
  r.SetRestartSince("--");
  r.SetOwedStages(0);
  r.SetConsequenceByte(0);
  r.SetEthnicCode("??");
  r.SetFlagRegister("??????");
  r.SetSpareCode("AA");
  r.SetLevelMarks("..4");
  r.SetHistory("");
  return r;
}

// The record that ends the file's students: a new record's fixed values
// (as the files of a fresh installation hold it), its name and an empty
// history, never a copy of a student (a copy would carry that student's ID
// and history past the end). Every writer of one uses this.
inline StudentRecord EndMarkerRecord() {
  StudentRecord r = NewStudentRecord();
  r.SetName(kEndMarkerName);
  return r;
}

}  // namespace kvt
