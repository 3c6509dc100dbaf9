#include "groups/MemberList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "core/lookup/GradeText.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/Text.h"
#include "core/standing/DemeritValues.h"
#include "core/standing/Level.h"
#include "core/standing/LevelProjection.h"
#include "core/standing/Standing.h"
#include "core/windows/WaitWindow.h"
#include "groups/EveryStudent.h"
#include "groups/GroupLists.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::uint8_t kOwedStageBit = 1;
constexpr std::string_view kListGradeCodes = "K123456789ABCDE";
constexpr std::size_t kSlotWidth = 8;

std::uint8_t StageBit(int stage) { return static_cast<std::uint8_t>(1u << stage); }

std::string Leading(std::size_t n) { return " " + std::to_string(n); }

// A minor entry that weighs nothing (or whose code is not listed) does
// not count against a clean history.
bool WeightlessMinor(std::string_view slot, const std::string& codes, const std::string& digits) {
  return slot[0] == EntryKind::MinorEntry && DigitForCode(codes, digits, slot[3]) == 0;
}

std::string_view SlotOf(const std::string& history, std::size_t k) {
  return std::string_view(history).substr(k * kSlotWidth, kSlotWidth);
}

std::size_t SlotsOf(const std::string& history) { return std::min(kHistorySlots, history.size() / kSlotWidth); }

std::string StaffCodeShown(const StaffRows& rows, const std::string& key) {
  const std::optional<std::string> code = StaffCodeOfKey(rows, key);
  return code ? RTrim(*code) : "!" + key + "!";
}

std::string GradeShown(const ProgramState& s, char code) {
  if (code == '\0' || !HoldsChar(kListGradeCodes, code)) return "?";
  const std::string text = GradeTextOf(s, std::string(1, code));
  return text.starts_with("K") ? "Kndr" : text;
}

std::string StatusShown(const SiteTables& site, const StudentRecord& r) {
  if (HoldsChar(r.FlagRegister(), 'W')) return "Withdrawn";
  const int stage = HighestConsequence(r.ConsequenceByte());
  if (stage == 0) return "free";
  const bool owes = (r.ConsequenceByte() & kOwedStageBit) != 0;
  return (owes ? "owes - " : "ok - ") + site.ConsequenceTable[static_cast<std::size_t>(stage)][0];
}

// One pass of a build: what a record is tested against.
struct PassKey {
  std::string staffKey;  // Roll, Advisor and their all-groups kinds
  int stage = 0;         // Status, Assigned
};

class ListBuilder {
 public:
  ListBuilder(ProgramState& s, const GroupChoice& choice) : s_(s), c_(s.core), choice_(choice) {}

  MemberList Build() {
    list_.caption = MemberListCaption(s_, choice_);
    const std::vector<PassKey> passes = Passes();
    if (choice_.kind == GroupKind::ExportList) ReadExportIds();
    flagLetter_ = choice_.kind == GroupKind::Flag ? FlagLetterOfItem() : '\0';
    // Asked once a build, not once a record: it reads the grade lists.
    gradeCode_ = choice_.kind == GroupKind::Grade ? GradeCodeOfItem(s_, choice_.item) : '\0';
    {
      WaitWindow wait(s_, "Building List", c_.StudentCount);
      const StudentPass pass(s_);
      RecordImage students(c_.studentFile);
      if (choice_.kind == GroupKind::Sampled && !choice_.customMembers) AddThresholdMembers(students, wait);
      for (const PassKey& key : passes) RunPass(students, wait, key);
      CommitEveryStudent(s_, students);
    }
    if (static_cast<int>(choice_.kind) < 8) list_.rating = GroupRatingText(list_.demeritSum, list_.rows.size());
    return std::move(list_);
  }

 private:
  char FlagLetterOfItem() const { return choice_.item.empty() ? ' ' : choice_.item[0]; }

  std::optional<std::string> KeyOfCode(const std::string& item) const {
    return StaffKeyOfCode(c_.StaffTable, item.substr(0, item.find('*')));
  }

  std::vector<PassKey> Passes() const {
    std::vector<PassKey> passes;
    switch (choice_.kind) {
      case GroupKind::Roll:
      case GroupKind::Advisor:
        if (const auto key = KeyOfCode(choice_.item)) passes.push_back({*key, 0});
        break;
      case GroupKind::AllRolls:
      case GroupKind::AllAdvisors:
        for (const std::string& code : choice_.items)
          if (const auto key = KeyOfCode(code)) passes.push_back({*key, 0});
        break;
      case GroupKind::Status: passes.push_back({"", static_cast<int>(Val(choice_.item))}); break;
      case GroupKind::Assigned:
        for (const std::string& item : choice_.items)
          if (item.size() > 1 && item[0] > ' ') passes.push_back({"", item[1] - '0'});
        break;
      default: passes.push_back({}); break;
    }
    return passes;
  }

  void ReadExportIds() {
    if (!s_.fs.FileExists("Export.txt")) return;
    for (const std::string& line : ReadLines(s_.fs, "Export.txt")) exportIds_.insert(RTrim(line));
  }

  // The record back into the image when the build changed it: the build
  // writes through its image only.
  void Keep(RecordImage& students, std::uint32_t n) {
    if (students.View(n) != record_.Bytes()) students.Write(n, record_.Bytes());
  }

  void Load(const RecordImage& students, std::uint32_t n) {
    record_ = StudentRecord(students.View(n));
    standingHeld_ = false;
  }

  // Whether the selection's walk also counts the whole history for the
  // row. Where the standing cannot change who is listed, the members'
  // only; where it decides, few are listed and each row counts its own.
  bool CountsForRow(const PassKey& key) {
    switch (choice_.kind) {
      case GroupKind::ExportList:
      case GroupKind::Roll:
      case GroupKind::AllRolls:
      case GroupKind::Advisor:
      case GroupKind::AllAdvisors:
      case GroupKind::Ethnic:
      case GroupKind::Grade:
      case GroupKind::Sampled: return InGroup(key) != choice_.complement;
      case GroupKind::Flag: return true;
      case GroupKind::Status:
      case GroupKind::Assigned:
      case GroupKind::Level: return false;
    }
    return false;
  }

  void AddThresholdMembers(RecordImage& students, WaitWindow& wait) {
    const std::string which = choice_.item.substr(0, 3);
    for (std::uint32_t n = 1; n <= c_.StudentCount; ++n) {
      wait.Progress(n);
      Load(students, n);
      UpdateStanding(s_, record_);  // the marks follow the standing of today, not the one last stored
      const LevelStanding level = LevelOf(s_, record_);
      const std::string flags = record_.FlagRegister();
      const bool star = HoldsChar(flags, '*');
      if ((which == "QX3" && HoldsChar(flags, ']') && !star) || (which == "QX4" && HoldsChar(flags, '[') && !star) ||
          (which == "Ret" && HoldsChar(flags, '|') && level.demerits == 0))
        AddMember();
      Keep(students, n);
    }
  }

  void RunPass(RecordImage& students, WaitWindow& wait, const PassKey& key) {
    for (std::uint32_t n = 1; n <= c_.StudentCount; ++n) {
      wait.Progress(n);
      Load(students, n);
      recordNo_ = n;
      const std::string name = record_.Name();
      if (name.starts_with("Zyyy")) break;
      if (Contains(name, kEndMarkerName)) continue;
      bool member = false;
      if (EligibleForList(record_.FlagRegister(), choice_.kind, flagLetter_, choice_.withdrawn)) {
        standing_ = UpdateStandingOnce(s_, record_, CountsForRow(key));
        // A level's test takes the level, which may change the record again.
        standingHeld_ = standing_.settled && choice_.kind != GroupKind::Level;
        member = InGroup(key);
      }
      if (choice_.complement ? !member && !HoldsChar(record_.FlagRegister(), 'W') : member) AddMember();
      Keep(students, n);
    }
  }

  bool InGroup(const PassKey& key) {
    StudentRecord& r = record_;
    const bool stageOneServing = key.stage == 1 && r.LevelMarks().starts_with("\\");
    switch (choice_.kind) {
      case GroupKind::ExportList: return exportIds_.count(RTrim(r.StudentID())) > 0;
      case GroupKind::Flag: return HoldsChar(r.FlagRegister(), flagLetter_);
      case GroupKind::Roll:
      case GroupKind::AllRolls: return r.RollKey() == key.staffKey;
      case GroupKind::Advisor:
      case GroupKind::AllAdvisors: return r.AdvisorKey() == key.staffKey;
      case GroupKind::Ethnic: return r.EthnicCode() == choice_.item;
      case GroupKind::Grade: return r.GradeCode() == gradeCode_;
      case GroupKind::Status: return (r.ConsequenceByte() & StageBit(key.stage)) != 0 || stageOneServing;
      case GroupKind::Assigned:
        return ((r.ConsequenceByte() & kOwedStageBit) != 0 && (r.ConsequenceByte() & StageBit(key.stage)) != 0) ||
               stageOneServing;
      case GroupKind::Level:
        if (choice_.itemPosition == 0) return AllStarHistory(r.History(), c_.site.MinorCodes, c_.site.MinorDemerits);
        return Contains(choice_.item, LTrim(LevelOf(s_, r).levelTitle));
      case GroupKind::Sampled:
        if (choice_.customMembers)
          return std::binary_search(choice_.customMembers->begin(), choice_.customMembers->end(), recordNo_);
        return r.ChangeMark() == 'Y';
    }
    return false;
  }

  // The standing the selection left is used as it is when a second
  // recompute could change nothing; otherwise it is recomputed.
  void AddMember() {
    if (!standingHeld_) standing_ = UpdateStandingOnce(s_, record_, true);
    const LevelStanding level = LevelOf(s_, record_);
    const std::int16_t demerits = standing_.allDemerits ? *standing_.allDemerits : CountDemerits(s_, record_);
    list_.rows.push_back(MemberRowWith(s_, record_, level, list_.rows.size() + 1, list_.demeritSum,
                                       choice_.takeOutAnalysisMark, demerits));
  }

  ProgramState& s_;
  CoreState& c_;
  const GroupChoice& choice_;
  MemberList list_;
  char flagLetter_ = '\0';
  char gradeCode_ = '\0';  // Grade: the code of the item chosen
  StudentRecord record_;  // the record the build is at, as its image holds it
  StandingPass standing_;  // what the selection's recompute of record_ found
  bool standingHeld_ = false;  // record_'s standing and count stand as the selection left them
  std::uint32_t recordNo_ = 0;
  std::set<std::string> exportIds_;
};

}  // namespace

std::string MemberListCaption(const ProgramState& s, const GroupChoice& choice) {
  const std::string& item = choice.item;
  const std::string fromThird = item.size() > 2 ? item.substr(2) : "";
  switch (choice.kind) {
    case GroupKind::ExportList: return "Export to Slip Maker";
    case GroupKind::Flag: return item;
    case GroupKind::Roll: return "Roll Group: " + item;
    case GroupKind::Advisor: return "Advisor Group: " + item;
    case GroupKind::Ethnic: return "Ethnic Group: " + item;
    case GroupKind::Grade: {
      const std::string grade = LTrim(item);
      if (GradeCodeOfItem(s, item) == 'K' && grade == "Kindergarten") return grade;
      if (s.core.sharing.ModSetActive) return grade + " " + s.core.GradeWord;
      return grade + " Grade";
    }
    case GroupKind::Status: return "Current status: " + fromThird;
    case GroupKind::Level: return fromThird;
    case GroupKind::AllRolls: return "All Roll Groups";
    case GroupKind::AllAdvisors: return "All Advisor Groups";
    case GroupKind::Assigned: return "Currently Assigned a Consequence";
    case GroupKind::Sampled: return item;
  }
  return item;
}

MemberRow MemberRowOf(ProgramState& s, StudentRecord& r, const LevelStanding& standing, std::size_t position,
                      long& demeritSum, bool takeOutAnalysisMark) {
  return MemberRowWith(s, r, standing, position, demeritSum, takeOutAnalysisMark, CountDemerits(s, r));
}

MemberRow MemberRowWith(ProgramState& s, StudentRecord& r, const LevelStanding& standing, std::size_t position,
                        long& demeritSum, bool takeOutAnalysisMark, std::int16_t allDemerits) {
  CoreState& c = s.core;
  demeritSum += static_cast<long>(Val(r.DemeritCount()));
  MemberRow row;
  row[0] = Leading(position);
  row[1] = CommaForm(r.Name());
  row[2] = r.Phone();
  row[3] = r.StudentID();
  const std::string flags = r.FlagRegister();
  const auto& titles = c.site.LevelTitles;
  const std::string& level = standing.levelTitle;
  if (Contains(level, titles[1])) {
    row[4] = CleanHistorySinceRestart(r.History(), c.site.MinorCodes, c.site.MinorDemerits) ? "one*" : "one";
  } else {
    // The student's own projection, "n/a" when the history gives none: no
    // date is left over from the student listed before.
    row[8] = HoldsChar(flags, '+') ? "Locked" : BackOnLevelOneDate(s, r).value_or("n/a");
    if (Contains(level, titles[2])) row[4] = "two";
    if (Contains(level, titles[3])) row[4] = "three";
    if (Contains(level, titles[4])) row[4] = "four";
    if (HoldsChar(flags, '+')) row[4] = "!four";
  }
  row[5] = StaffCodeShown(c.StaffTable, r.RollKey());
  row[6] = StaffCodeShown(c.StaffTable, r.AdvisorKey());
  row[7] = GradeShown(s, r.GradeCode());
  row[9] = std::to_string(allDemerits);
  row[10] = StatusShown(c.site, r);
  if (takeOutAnalysisMark) {
    std::string marked = r.FlagRegister();
    if (const std::size_t at = marked.find('<'); at != std::string::npos) {
      marked[at] = '?';
      r.SetFlagRegister(marked);
    }
  }
  return row;
}

MemberRow AppendedMemberRow(ProgramState& s, StudentOnFile& student, std::size_t position, long& demeritSum,
                            bool takeOutAnalysisMark) {
  const LevelStanding level = RefreshLevelOf(s, student);
  const std::string refreshed = student.record.Bytes();
  MemberRow row = MemberRowOf(s, student.record, level, position, demeritSum, takeOutAnalysisMark);
  if (student.record.Bytes() != refreshed) WriteStudent(s, student);
  return row;
}

MemberList BuildMemberList(ProgramState& s, const GroupChoice& choice) { return ListBuilder(s, choice).Build(); }

std::string GroupRatingText(long demeritSum, std::size_t members) {
  if (members == 0) return "";
  const double rating = 10.0 - static_cast<double>(demeritSum) / static_cast<double>(members);
  const long hundredths = std::lround(std::fabs(rating) * 100.0);
  char text[32];
  std::snprintf(text, sizeof text, "%s %02ld.%02ld", rating < 0 && hundredths > 0 ? "-" : "", hundredths / 100,
                hundredths % 100);
  return std::string("Group rating:") + text;
}

int MemberGridRows(std::size_t members) { return members > 16 ? static_cast<int>(members) + 4 : 20; }

bool EligibleForList(const std::string& flags, GroupKind kind, char flagLetter, bool withdrawn) {
  const bool flagList = kind == GroupKind::Flag;
  const bool away = HoldsChar(flags, 'W') || HoldsChar(flags, 'O');
  const bool a = !away || withdrawn || kind == GroupKind::ExportList ||
                 (flagList && (flagLetter == 'W' || flagLetter == 'O'));
  const bool b = !HoldsChar(flags, 'O') || (flagList && flagLetter == 'O');
  return a && b;
}

bool CleanHistorySinceRestart(const std::string& history, const std::string& minorCodes,
                              const std::string& minorDemerits) {
  for (std::size_t k = 0; k < SlotsOf(history); ++k) {
    const std::string_view slot = SlotOf(history, k);
    if (slot[0] == EntryKind::ContactEntry || WeightlessMinor(slot, minorCodes, minorDemerits)) continue;
    if (slot[0] == EntryKind::RestartEntry) return true;
    return slot[0] == EntryKind::FreeEntry;
  }
  return false;
}

bool AllStarHistory(const std::string& history, const std::string& minorCodes, const std::string& minorDemerits) {
  if (SlotsOf(history) > 0 && history[0] == EntryKind::RestartEntry) return true;  // counts as free
  for (std::size_t k = 0; k < SlotsOf(history); ++k) {
    const std::string_view slot = SlotOf(history, k);
    const char kind = slot[0];
    if (kind == EntryKind::ContactEntry || kind == EntryKind::BravoEntry || slot.starts_with("FR") ||
        WeightlessMinor(slot, minorCodes, minorDemerits))
      continue;
    return kind == EntryKind::FreeEntry;
  }
  return false;
}

}  // namespace kvt
