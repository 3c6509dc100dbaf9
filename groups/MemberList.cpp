#include "groups/MemberList.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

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
constexpr std::size_t kRowBytes = 160;  // a member's row at most, about: its cells' widths and two numbers' room

std::uint8_t StageBit(int stage) { return static_cast<std::uint8_t>(1u << stage); }

// A field where it stands: a record holds kLength bytes, so a field needs
// no checked cut (FieldView's is a call each, and a row reads six).
std::string_view FieldAt(std::string_view bytes, RecordField f) {
  return bytes.size() >= StudentRecord::kLength ? std::string_view(bytes.data() + f.offset, f.width) : FieldView(bytes, f);
}

std::string_view FlagsOf(const StudentRecord& r) { return FieldAt(r.Bytes(), StudentField::FlagRegister); }

// A number as text, led by a blank when asked, written at out: no stream,
// no string made on the way. The end of what was written.
constexpr std::size_t kNumberRoom = 24;
char* WriteNumber(char* out, long n, bool leadingBlank) {
  if (leadingBlank) *out++ = ' ';
  if (n < 0 || n >= 100000) return std::to_chars(out, out + kNumberRoom - 1, n).ptr;
  // Up to five digits, two at a time.
  static constexpr char kPairs[] =
      "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
      "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
  if (n < 10) {  // most counts of demerits
    *out = static_cast<char>('0' + n);
    return out + 1;
  }
  if (n < 100) {
    out[0] = kPairs[2 * n];
    out[1] = kPairs[2 * n + 1];
    return out + 2;
  }
  const std::size_t length = n < 1000 ? 3 : n < 10000 ? 4 : 5;
  char* at = out + length;
  while (n >= 10) {
    const auto pair = static_cast<std::size_t>(n % 100) * 2;
    n /= 100;
    *--at = kPairs[pair + 1];
    *--at = kPairs[pair];
  }
  if (at != out) *--at = static_cast<char>('0' + n);
  return out + length;
}

// A minor entry that weighs nothing (or whose code is not listed) does
// not count against a clean history.
bool WeightlessMinor(std::string_view slot, const std::string& codes, const std::string& digits) {
  return slot[0] == EntryKind::MinorEntry && DigitForCode(codes, digits, slot[3]) == 0;
}

std::string_view SlotOf(std::string_view history, std::size_t k) { return history.substr(k * kSlotWidth, kSlotWidth); }

std::size_t SlotsOf(std::string_view history) { return std::min(kHistorySlots, history.size() / kSlotWidth); }

std::string StaffCodeShown(const StaffRows& rows, const std::string& key) {
  const std::optional<std::string> code = StaffCodeOfKey(rows, key);
  return code ? RTrim(*code) : "!" + key + "!";
}

std::string GradeShown(const ProgramState& s, char code) {
  if (code == '\0' || !HoldsChar(kListGradeCodes, code)) return "?";
  const std::string text = GradeTextOf(s, std::string(1, code));
  return text.starts_with("K") ? "Kndr" : text;
}

// The status column: withdrawn, free, or the stage the student owes or
// has served (its text after the lead).
struct StatusShown {
  std::string_view lead;
  std::string_view stage{};
};
StatusShown StatusOf(const SiteTables& site, const StudentRecord& r, bool withdrawn) {
  if (withdrawn) return {"Withdrawn"};
  const int stage = HighestConsequence(r.ConsequenceByte());
  if (stage == 0) return {"free"};
  const bool owes = (r.ConsequenceByte() & kOwedStageBit) != 0;
  return {owes ? "owes - " : "ok - ", site.ConsequenceTable[static_cast<std::size_t>(stage)][0]};
}

// What the level column shows for a level, read off the site's titles as
// the level's own title holds them.
struct LevelShown {
  bool one = false;           // "one" or "one*", and no day back
  std::string_view word{};    // the others' word ("!four" when locked)
};

// The texts of a member's row, appended cell after cell to the list's
// rows. What rows share (a staff code shown, a grade's words, what a
// level shows, today for the projection) is worked out once for a build,
// not once a row: staff keys are two bytes, so a key's text is found by
// its number.
class RowMaker {
 public:
  explicit RowMaker(ProgramState& s) : s_(s), projector_(s) {
    const auto& titles = s.core.site.LevelTitles;
    for (int level = 1; level <= 4; ++level) {
      const std::string title =
          std::string(level == 1 ? "  " : " ").append(titles[static_cast<std::size_t>(level)]);
      LevelShown& shown = levelShown_[static_cast<std::size_t>(level)];
      shown.one = Contains(title, titles[1]);
      if (Contains(title, titles[2])) shown.word = "two";
      if (Contains(title, titles[3])) shown.word = "three";
      if (Contains(title, titles[4])) shown.word = "four";
    }
  }

  void Fill(MemberRows& rows, StudentRecord& r, LevelPlace level, std::size_t position, long& demeritSum,
            bool takeOutAnalysisMark, std::int16_t allDemerits) {
    CoreState& c = s_.core;
    const std::string_view bytes = r.Bytes();
    const std::uint64_t flags = FlagRegisterWord(r);
    const bool locked = WordHoldsByte(flags, '+'), withdrawn = WordHoldsByte(flags, 'W');
    // The stored count, which the level took as it is unless "+" raised it.
    demeritSum += locked ? static_cast<long>(Val(r.DemeritCount())) : level.demerits;
    const LevelShown& shown = levelShown_[static_cast<std::size_t>(std::clamp(level.level, 1, 4))];
    std::string_view levelWord;
    // The student's own projection, "n/a" when the history gives none: no
    // date is left over from the student listed before.
    std::string dayBack;
    if (shown.one) {
      levelWord = CleanHistorySinceRestart(r.HistoryView(), c.site.MinorCodes, c.site.MinorDemerits) ? "one*" : "one";
    } else {
      dayBack = locked ? "Locked" : projector_.LevelOneDateOf(r).value_or("n/a");
      levelWord = locked ? "!four" : shown.word;
    }
    const std::string_view name = FieldAt(bytes, StudentField::Name), phone = FieldAt(bytes, StudentField::Phone),
                           id = FieldAt(bytes, StudentField::StudentID);
    // Both asked before either is read: a new code may move the texts.
    const std::size_t rollAt = StaffShownAt(FieldAt(bytes, StudentField::RollKey)),
                      advisorAt = StaffShownAt(FieldAt(bytes, StudentField::AdvisorKey));
    const std::string_view roll = staffShown_[rollAt], advisor = staffShown_[advisorAt], grade = GradeOf(r.GradeCode());
    const StatusShown status = StatusOf(c.site, r, withdrawn);

    MemberRows::RowText row =
        rows.BeginRow(2 * kNumberRoom + name.size() + 1 + phone.size() + id.size() + levelWord.size() + roll.size() +
                      advisor.size() + grade.size() + dayBack.size() + status.lead.size() + status.stage.size());
    row.MoveTo(WriteNumber(row.At(), static_cast<long>(position), true));
    row.EndCell();
    row.MoveTo(WriteCommaForm(row.At(), name));
    row.EndCell();
    const std::array<std::string_view, 7> cells = {phone, id, levelWord, roll, advisor, grade, dayBack};
    for (const std::string_view cell : cells) {
      row.Put(cell);
      row.EndCell();
    }
    row.MoveTo(WriteNumber(row.At(), allDemerits, false));
    row.EndCell();
    row.Put(status.lead);
    row.Put(status.stage);
    row.EndCell();
    rows.EndRow(row);
    if (takeOutAnalysisMark) {
      std::string marked(FlagsOf(r));
      if (const std::size_t at = marked.find('<'); at != std::string::npos) {
        marked[at] = '?';
        r.SetFlagRegister(marked);
      }
    }
  }

 private:
  std::size_t StaffShownAt(std::string_view key) {
    // By the key's first byte, then its second: a table of 256 only for
    // the first bytes the school's keys use.
    auto& second = staffAt_[static_cast<unsigned char>(key[0])];
    if (!second) second = std::make_unique<std::array<std::uint16_t, 256>>();
    std::uint16_t& at = (*second)[static_cast<unsigned char>(key[1])];
    if (at == 0) {
      staffShown_.push_back(StaffCodeShown(s_.core.StaffTable, std::string(key)));
      at = static_cast<std::uint16_t>(staffShown_.size());
    }
    return at - 1u;
  }

  const std::string& GradeOf(char code) {
    std::optional<std::string>& shown = gradeShown_[static_cast<unsigned char>(code)];
    if (!shown) shown = GradeShown(s_, code);
    return *shown;
  }

  ProgramState& s_;
  LevelProjector projector_;
  std::array<LevelShown, 5> levelShown_{};  // by level, 1 One .. 4 Four
  // A key's place in staffShown_ + 1, 0 while not yet asked.
  std::array<std::unique_ptr<std::array<std::uint16_t, 256>>, 256> staffAt_{};
  std::vector<std::string> staffShown_;
  std::array<std::optional<std::string>, 256> gradeShown_{};
};

// One pass of a build: what a record is tested against.
struct PassKey {
  std::string staffKey;  // Roll, Advisor and their all-groups kinds
  int stage = 0;         // Status, Assigned
};

class ListBuilder {
 public:
  ListBuilder(ProgramState& s, const GroupChoice& choice)
      : s_(s), c_(s.core), choice_(choice), rows_(s), standings_(s) {}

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
      // Every record may be listed; pages never written to cost nothing.
      list_.rows.Reserve(c_.StudentCount, kRowBytes);
      if (choice_.kind == GroupKind::Sampled && !choice_.customMembers) AddThresholdMembers(students, wait);
      for (const PassKey& key : passes) RunPass(students, wait, key);
      if (AnyRecordChanged(students)) CommitEveryStudent(s_, students);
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
  // writes through its image only. A later pass may put back what an
  // earlier one wrote (a locked student with no history: the standing
  // alone stores level Four's digit, the level of a listed student its
  // own), so the bytes as read are kept to judge the build by, not the
  // image's last state.
  void Keep(RecordImage& students, std::uint32_t n) {
    const std::string_view held = students.View(n);
    if (held == record_.Bytes()) return;
    asRead_.try_emplace(n, held);
    students.Write(n, record_.Bytes());
  }

  // Whether a record ends the build other than it was read: only then is
  // the file rewritten.
  bool AnyRecordChanged(const RecordImage& students) const {
    return std::ranges::any_of(asRead_, [&](const auto& read) { return students.View(read.first) != read.second; });
  }

  void Load(const RecordImage& students, std::uint32_t n) {
    record_.Assign(students.View(n));
    standingHeld_ = false;
  }

  // Whether the standing cannot change who is listed (a roll, a grade, an
  // ID, ...): membership is then asked once, before the standing.
  bool FixedMembership() const {
    switch (choice_.kind) {
      case GroupKind::ExportList:
      case GroupKind::Roll:
      case GroupKind::AllRolls:
      case GroupKind::Advisor:
      case GroupKind::AllAdvisors:
      case GroupKind::Ethnic:
      case GroupKind::Grade:
      case GroupKind::Sampled: return true;
      case GroupKind::Flag:
      case GroupKind::Status:
      case GroupKind::Assigned:
      case GroupKind::Level: return false;
    }
    return false;
  }

  // Whether the selection's walk also counts the whole history for the
  // row: for a fixed membership the members' only; a flag list's records
  // all; where the standing decides, few are listed and each row counts
  // its own.
  bool CountsForRow(std::optional<bool> fixedMember) const {
    if (fixedMember) return *fixedMember != choice_.complement;
    return choice_.kind == GroupKind::Flag;
  }

  void AddThresholdMembers(RecordImage& students, WaitWindow& wait) {
    const std::string which = choice_.item.substr(0, 3);
    for (std::uint32_t n = 1; n <= c_.StudentCount; ++n) {
      wait.Progress(n);
      Load(students, n);
      standings_.Update(record_, false);  // the marks follow the standing of today, not the one last stored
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
      const std::string_view name = FieldView(record_.Bytes(), StudentField::Name);
      if (name.starts_with("Zyyy")) break;
      if (Contains(name, kEndMarkerName)) continue;
      bool member = false;
      if (EligibleForList(FlagsOf(record_), choice_.kind, flagLetter_, choice_.withdrawn)) {
        const std::optional<bool> fixedMember = FixedMembership() ? std::optional<bool>(InGroup(key)) : std::nullopt;
        standing_ = standings_.Update(record_, CountsForRow(fixedMember));
        // A level's test takes the level, which may change the record again.
        standingHeld_ = standing_.settled && choice_.kind != GroupKind::Level;
        member = fixedMember ? *fixedMember : InGroup(key);
      }
      if (choice_.complement ? !member && !HoldsChar(FlagsOf(record_), 'W') : member) AddMember();
      Keep(students, n);
    }
  }

  bool InGroup(const PassKey& key) {
    StudentRecord& r = record_;
    const auto stageOneServing = [&] {
      return key.stage == 1 && FieldView(r.Bytes(), StudentField::LevelMarks).starts_with("\\");
    };
    switch (choice_.kind) {
      case GroupKind::ExportList: return exportIds_.count(RTrim(FieldView(r.Bytes(), StudentField::StudentID))) > 0;
      case GroupKind::Flag:
        return flagLetter_ != '\0' ? WordHoldsByte(FlagRegisterWord(r), flagLetter_) : HoldsChar(FlagsOf(r), flagLetter_);
      case GroupKind::Roll:
      case GroupKind::AllRolls: return r.RollKey() == key.staffKey;
      case GroupKind::Advisor:
      case GroupKind::AllAdvisors: return r.AdvisorKey() == key.staffKey;
      case GroupKind::Ethnic: return r.EthnicCode() == choice_.item;
      case GroupKind::Grade: return r.GradeCode() == gradeCode_;
      case GroupKind::Status: return (r.ConsequenceByte() & StageBit(key.stage)) != 0 || stageOneServing();
      case GroupKind::Assigned:
        return ((r.ConsequenceByte() & kOwedStageBit) != 0 && (r.ConsequenceByte() & StageBit(key.stage)) != 0) ||
               stageOneServing();
      case GroupKind::Level:
        if (choice_.itemPosition == 0)
          return AllStarHistory(r.HistoryView(), c_.site.MinorCodes, c_.site.MinorDemerits);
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
    if (!standingHeld_) standing_ = standings_.Update(record_, true);
    const LevelPlace level = LevelPlaceOf(s_, record_);
    const std::int16_t demerits = standing_.allDemerits ? *standing_.allDemerits : CountDemerits(s_, record_);
    rows_.Fill(list_.rows, record_, level, list_.rows.size() + 1, list_.demeritSum, choice_.takeOutAnalysisMark,
               demerits);
  }

  ProgramState& s_;
  CoreState& c_;
  const GroupChoice& choice_;
  MemberList list_;
  RowMaker rows_;
  StandingRecompute standings_;  // what every record's standing reads of the site, once a build
  char flagLetter_ = '\0';
  char gradeCode_ = '\0';  // Grade: the code of the item chosen
  StudentRecord record_;  // the record the build is at, as its image holds it
  StandingPass standing_;  // what the selection's recompute of record_ found
  bool standingHeld_ = false;  // record_'s standing and count stand as the selection left them
  std::uint32_t recordNo_ = 0;
  std::set<std::string> exportIds_;
  std::unordered_map<std::uint32_t, std::string> asRead_;  // each record the build wrote, as it was read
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
  // The level as its digit names it: "4" level One .. "1" level Four.
  const LevelPlace level{standing.demerits, standing.levelDigit.empty() ? 1 : '5' - standing.levelDigit[0]};
  MemberRows rows;
  RowMaker(s).Fill(rows, r, level, position, demeritSum, takeOutAnalysisMark, allDemerits);
  return rows[0].Strings();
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

bool EligibleForList(std::string_view flags, GroupKind kind, char flagLetter, bool withdrawn) {
  const bool flagList = kind == GroupKind::Flag;
  bool withdrawnMark = false, outMark = false;  // one look at the register, asked of every record
  if (flags.size() == StudentField::FlagRegister.width) {
    std::uint64_t word = 0;
    std::memcpy(&word, flags.data(), StudentField::FlagRegister.width);
    withdrawnMark = WordHoldsByte(word, 'W');
    outMark = WordHoldsByte(word, 'O');
  } else {
    for (const char c : flags) {
      withdrawnMark |= c == 'W';
      outMark |= c == 'O';
    }
  }
  const bool away = withdrawnMark || outMark;
  const bool a = !away || withdrawn || kind == GroupKind::ExportList ||
                 (flagList && (flagLetter == 'W' || flagLetter == 'O'));
  const bool b = !outMark || (flagList && flagLetter == 'O');
  return a && b;
}

bool CleanHistorySinceRestart(std::string_view history, const std::string& minorCodes,
                              const std::string& minorDemerits) {
  for (std::size_t k = 0; k < SlotsOf(history); ++k) {
    const std::string_view slot = SlotOf(history, k);
    if (slot[0] == EntryKind::ContactEntry || WeightlessMinor(slot, minorCodes, minorDemerits)) continue;
    if (slot[0] == EntryKind::RestartEntry) return true;
    return slot[0] == EntryKind::FreeEntry;
  }
  return false;
}

bool AllStarHistory(std::string_view history, const std::string& minorCodes, const std::string& minorDemerits) {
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
