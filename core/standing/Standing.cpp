#include "core/standing/Standing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <limits>
#include <stdexcept>

#include "core/records/ChainDamage.h"
#include "core/calendar/DayCode.h"
#include "core/standing/DemeritValues.h"
#include "core/records/EachHistoryEntry.h"
#include "core/records/OpenFiles.h"
#include "core/records/RecordUpdate.h"
#include "core/services/SchoolMode.h"
#include "core/services/Text.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kFadingSlots = 21;  // slot 22 is never examined
constexpr long kMostDemerits = 99;        // two digits, as DemeritCount holds them

bool ExtensionHeaderReads(RecordFile& file) {
  if (!file.IsOpen()) return false;
  try {
    // Inside a pass the header is in memory: there is nothing to read.
    if (file.SweptBytes() != nullptr) return true;
    (void)file.Holds(1, {});  // reads the header without copying it
    return true;
  } catch (const FileError&) {
    return false;
  } catch (const std::logic_error&) {  // not open
    return false;
  }
}

// A lost handle (a network drive that went away) is reopened once; a
// second failure goes to the caller.
void ProbeExtensionFile(ProgramState& s) {
  if (ExtensionHeaderReads(s.core.extendFile)) return;
  {
    const LentSchoolMode quick(s, SchoolMode::SkipCheck);
    OpenFiles(s);
  }
  (void)s.core.extendFile.Read(1);
}

int TodayNumber(ProgramState& s) {
  if (s.core.dj.empty()) TODAY(s);
  return DayNumber(s.core.dj);
}

int ReferenceDayNumber(ProgramState& s) {
  if (!s.core.AsOfDate.empty()) return DayNumber(DateCode(s, s.core.AsOfDate));
  return TodayNumber(s);
}

void SetShortWindowFlagByGrade(const ProgramState& s, StudentRecord& r) {
  const std::string& grades = s.core.kvt.ShortWindowGrades;
  if (grades.empty()) return;
  std::string flags = r.FlagRegister();
  if (flags.find('!') != std::string::npos || PositionIn(grades, r.GradeCode()) == 0) return;
  const std::size_t free = flags.find('?');
  if (free == std::string::npos) return;
  flags[free] = '!';
  r.SetFlagRegister(flags);
}

// Cuts the entries of fading codes at least fadingDays old out of the
// first slots of the history; whether one was cut.
bool FadeEntriesCut(StudentRecord& record, const FadingTest& fading, int today, long fadingDays);

// Whether the field holds value (of the field's width) already: in a pass
// over the school most standings come out as they were stored, so a field
// is set only when it changes. A loop, not a library call, for two or
// three bytes.
bool FieldHolds(const StudentRecord& r, RecordField field, std::string_view value) {
  if (value.size() != field.width) return false;
  const char* at = r.Bytes().data() + field.offset;
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (at[k] != value[k]) return false;
  }
  return true;
}

// "k" among the special options: a direct assignment of degree 2 weighs 1.
bool DegreeTwoWeighsOne(const ProgramState& s) { return HoldsChar(s.core.kvt.SpecialRequest, 'k'); }

// What an entry weighs in CountDemerits: its kind's table, no window,
// restart or force.
class WholeCount {
 public:
  WholeCount(const ProgramState& s, const CodeWeights& weights)
      : WholeCount(s, weights, DegreeTwoWeighsOne(s)) {}
  WholeCount(const ProgramState& s, const CodeWeights& weights, bool degreeTwoWeighsOne)
      : site_(s.core.site), weights_(weights), degreeTwoWeighsOne_(degreeTwoWeighsOne) {}
  long operator()(const HistoryEntry& e) const {
    switch (e.Kind()) {
      case EntryKind::InfractionEntry: return weights_.Infraction(e.Code());
      case EntryKind::MinorEntry: return weights_.Minor(e.Code());
      case EntryKind::DirectAssignmentEntry: return DirectAssignmentDemerits(site_, e.Text()[5], degreeTwoWeighsOne_);
      default: return 0;
    }
  }
  static std::int16_t Held(long total) {
    return static_cast<std::int16_t>(std::min<long>(total, std::numeric_limits<std::int16_t>::max()));
  }

 private:
  const SiteTables& site_;
  const CodeWeights& weights_;
  const bool degreeTwoWeighsOne_;
};

// The walk of UpdateStanding over the entries, newest first.
class StandingTally {
 public:
  StandingTally(const ProgramState& s, const StudentRecord& r, int referenceDay, bool degreeTwoWeighsOne)
      : site_(s.core.site),
        modSet_(s.core.sharing.ModSetActive),
        degreeTwoWeighsOne_(degreeTwoWeighsOne),
        mask_(r.ConsequenceMask()),
        window_(HoldsChar(FieldView(r.Bytes(), StudentField::FlagRegister), '!') ? site_.ShortWindowDays
                                                                                 : site_.DaysInWindow),
        widestWindow_(std::max(window_, site_.NonProgDays)),
        referenceDay_(referenceDay) {
    // A record holds all its fields: read in place.
    std::copy_n(r.Bytes().data() + StudentField::RestartSince.offset, restartSince_.size(), restartSince_.data());
    std::copy_n(r.Bytes().data() + StudentField::LevelMarks.offset, marks_.size(), marks_.data());
  }

  // False ends the walk. Most entries lie outside the window and are
  // judged in place; the rare ones (a restart, a minor entry of a mod set,
  // one that counts) have calls of their own, so the walk's own test stays
  // small.
  bool Visit(const HistoryEntry& entry) {
    const char* at = entry.Text().data();
    const char kind = at[0];
    if (static_cast<unsigned char>(kind) <= ' ') return false;  // an empty slot
    if (kind == EntryKind::RestartEntry) return Restart(at);
    if (modSet_ && kind == EntryKind::MinorEntry) return VisitAsInfraction(at);
    Judge(at);
    return true;
  }

  std::uint8_t Stage() const { return static_cast<std::uint8_t>(step_ < 2 ? 0 : std::min(step_, 128L)); }
  long Demerits() const { return std::clamp(sum_ - bravo_, 0L, kMostDemerits); }
  std::string_view Marks() const { return std::string_view(marks_.data(), marks_.size()); }
  std::string_view RestartSince() const { return std::string_view(restartSince_.data(), restartSince_.size()); }

 private:
  // Nothing older than a restart marker counts.
  bool Restart(const char* at) {
    const std::string_view day(at + 6, 2);
    if (day > RestartSince()) day.copy(restartSince_.data(), restartSince_.size());
    return false;
  }

  // A mod set reads a minor entry as an infraction of its lower-case code.
  bool VisitAsInfraction(const char* at) {
    std::array<char, HistoryEntry::kWidth> bytes;
    std::copy_n(at, bytes.size(), bytes.begin());
    bytes[0] = EntryKind::InfractionEntry;
    bytes[3] = static_cast<char>(std::tolower(static_cast<unsigned char>(at[3])));
    Judge(bytes.data());
    return true;
  }

  // An entry outside both windows is passed over before its "@" is looked for.
  void Judge(const char* at) {
    const long age = referenceDay_ - DayNumber(std::string_view(at + 6, 2));
    if (age >= 0 && age < widestWindow_) {
      const bool nonProgressive = HoldsByte(at, '@');
      const long window = nonProgressive ? site_.NonProgDays : window_;
      if (age <= window - 1) Count(std::string_view(at, HistoryEntry::kWidth), nonProgressive);
    }
    if (forced_ != 0) forced_ = 1;  // older entries add nothing
  }

  long ForceValue(char level) const {
    switch (level) {
      case '1': return 1;
      case '2': return site_.LevelOneMax + 2;
      case '3': return site_.LevelTwoMax + 2;
      case '4': return site_.LevelThreeMax + 2;
      default: return 0;
    }
  }

  // Out of line: few entries fall inside the window, and inlined here it
  // kept the walk's test for every entry from being inlined into the walk.
  [[gnu::noinline]] void Count(std::string_view t, bool nonProgressive) {
    long value = 0;
    const char code = t[3];
    switch (t[0]) {
      case EntryKind::BravoEntry:
        bravo_ += DigitValue(t[5]);
        break;
      case EntryKind::FreshStartOrForceLevel:
        if (t.find("FRESH") != std::string_view::npos) {
          fresh_ = true;
          return;
        }
        if (t.find("FQXV1") != std::string_view::npos) {
          fresh_ = true;
          forced_ = ForceValue(t[4]);
        } else if (t.find("FORCE") != std::string_view::npos) {
          forced_ = ForceValue(t[5]);
        }
        break;
      case EntryKind::InfractionEntry:
        // Held at 256: an "@" outside character 5 doubles without a climb.
        if (t[4] != '@' && t[4] != '!' && !fresh_) step_ = std::min(step_ * 2, 256L);
        if (forced_ == 0) value = InfractionDemeritsOf(site_, code);
        break;
      case EntryKind::ExtraCodeEntry:
        if (forced_ == 0) value = std::min<long>(InfractionDemeritsOf(site_, code), site_.ExtraCodeCap);
        break;
      case EntryKind::ExtraMinorCodeEntry:
        if (forced_ == 0) value = std::min<long>(MinorDemeritsOf(site_, code), site_.ExtraCodeCap);
        break;
      case EntryKind::MinorEntry:
        if (forced_ == 0) value = MinorDemeritsOf(site_, code);
        break;
      case EntryKind::DirectAssignmentEntry:
        if (forced_ == 0) value = DirectAssignmentDemerits(site_, t[5], degreeTwoWeighsOne_);
        break;
      default:
        break;
    }
    if (forced_ != 0) value += forced_ - 1;
    sum_ += value & 127;
    if (t[0] == EntryKind::InfractionEntry && !nonProgressive && t[4] != '!') ClimbLadder();
  }

  // One stage per progressive infraction, skipping stages outside the
  // mask and stopping below the mask's top.
  void ClimbLadder() {
    while (!fresh_ && step_ != 0) {
      if (step_ > mask_) {
        step_ /= 2;
        marks_[1] = '+';
        return;
      }
      marks_[1] = '.';
      if ((step_ & mask_) != 0) return;
      step_ *= 2;
    }
  }

  const SiteTables& site_;
  const bool modSet_;
  const bool degreeTwoWeighsOne_;
  const long mask_;
  const long window_;
  const long widestWindow_;
  const int referenceDay_;
  std::array<char, StudentField::RestartSince.width> restartSince_;
  std::array<char, StudentField::LevelMarks.width> marks_;
  long step_ = 1;
  long sum_ = 0;
  long bravo_ = 0;
  long forced_ = 0;
  bool fresh_ = false;
};

}  // namespace

FadingTest::FadingTest(std::string_view fadingCodes, std::string_view fadingMinorCodes) {
  constexpr std::uint8_t kInfractionCodes = 1, kMinorCodes = 2;
  // Only four kinds can fade.
  kinds_[static_cast<unsigned char>(EntryKind::InfractionEntry)] = kInfractionCodes;
  kinds_[static_cast<unsigned char>(EntryKind::ExtraCodeEntry)] = kInfractionCodes;
  kinds_[static_cast<unsigned char>(EntryKind::MinorEntry)] = kMinorCodes;
  kinds_[static_cast<unsigned char>(EntryKind::ExtraMinorCodeEntry)] = kMinorCodes;
  for (const char c : fadingCodes) codes_[static_cast<unsigned char>(c)] |= kInfractionCodes;
  for (const char c : fadingMinorCodes) codes_[static_cast<unsigned char>(c)] |= kMinorCodes;
}

StandingRecompute::StandingRecompute(ProgramState& s)
    : s_(s),
      degreeTwoWeighsOne_(DegreeTwoWeighsOne(s)),
      fading_(s.core.site.FadingDays > 0 ? std::string_view(s.core.site.FadingCodes) : std::string_view(),
              s.core.site.FadingDays > 0 ? std::string_view(s.core.site.FadingMinorCodes) : std::string_view()) {}

int StandingRecompute::Today() {
  if (!today_) today_ = TodayNumber(s_);
  return *today_;
}

int StandingRecompute::ReferenceDay() {
  if (!referenceDay_) referenceDay_ = ReferenceDayNumber(s_);
  return *referenceDay_;
}

bool StandingRecompute::FadeCut(StudentRecord& r) {
  return FadeEntriesCut(r, fading_, Today(), s_.core.site.FadingDays);
}

StandingPass UpdateStandingOnce(ProgramState& s, StudentRecord& r, bool countAll) {
  return StandingRecompute(s).Update(r, countAll);
}

StandingPass StandingRecompute::Update(StudentRecord& r, bool countAll) {
  ProgramState& s = s_;
  ProbeExtensionFile(s);
  CoreState& c = s.core;
  SetShortWindowFlagByGrade(s, r);
  // A cut can free an entry a second fading pass would cut: not settled.
  const bool faded = c.site.FadingDays > 0 && FadeCut(r);
  if (!FieldHolds(r, StudentField::SpareCode, "AA")) r.SetSpareCode("AA");

  StandingPass pass;
  const std::uint8_t owes = r.ConsequenceByte() & 1;
  if (r.HistorySlot(1).IsFree()) {
    r.SetConsequenceByte(0);
    r.SetDemeritCount("0");
    r.SetLevelMarks("..4");
    pass.whole = true;
    pass.settled = !faded;
    if (countAll) pass.allDemerits = 0;
    return pass;
  }

  StandingTally tally(s, r, ReferenceDay(), degreeTwoWeighsOne_);
  long all = 0;
  bool tallying = true;
  ChainWalk walk;
  if (countAll) {
    if (!weights_) weights_.emplace(c.site);
    const WholeCount weigh(s, *weights_, degreeTwoWeighsOne_);
    // Past a restart the tally is done; the count goes on to the history's
    // end as CountDemerits walks it, and what that part meets is none of
    // the standing's business.
    walk = EachHistoryEntry(s.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e, const EntryPlace&) {
      if (tallying) {
        // An entry the tally takes is no empty slot.
        if (tally.Visit(e)) {
          all += weigh(e);
          return true;
        }
        tallying = false;
      }
      if (static_cast<unsigned char>(e.Kind()) <= ' ') return false;
      all += weigh(e);
      return true;
    });
  } else {
    walk = EachHistoryEntry(s.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e, const EntryPlace&) {
      tallying = tally.Visit(e);
      return tallying;
    });
  }
  const bool selfLink = tallying && walk.end == ChainEnd::SelfLink;
  if (selfLink) {
    CutSelfLink(s, r, walk, "UpdateStanding");
  } else if (tallying && walk.Damaged() && walk.end != ChainEnd::Cycle) {
    ReportDamagedChain(s, r, walk, "UpdateStanding");
    return pass;
  }

  if (!FieldHolds(r, StudentField::RestartSince, tally.RestartSince())) r.SetRestartSince(tally.RestartSince());
  r.SetConsequenceByte(static_cast<std::uint8_t>(tally.Stage() | owes));
  if (!FieldHolds(r, StudentField::LevelMarks, tally.Marks())) r.SetLevelMarks(tally.Marks());
  // At most two digits, as the field holds them: "7 ", "12".
  const long demerits = tally.Demerits();
  const char digits[2] = {static_cast<char>(demerits < 10 ? '0' + demerits : '0' + demerits / 10),
                          static_cast<char>(demerits < 10 ? ' ' : '0' + demerits % 10)};
  const std::string_view count(digits, 2);
  if (!FieldHolds(r, StudentField::DemeritCount, count)) r.SetDemeritCount(count);
  pass.whole = true;
  pass.settled = !faded && !selfLink;
  if (countAll) pass.allDemerits = WholeCount::Held(all);
  return pass;
}

bool UpdateStanding(ProgramState& s, StudentRecord& r) { return UpdateStandingOnce(s, r, false).whole; }

bool UpdateStanding(ProgramState& s) {
  if (!UpdateStanding(s, s.core.CurrentRecord)) return false;
  WriteCurrentRecordWhenChanged(s);
  return true;
}

bool RefreshStanding(ProgramState& s) { return UpdateStanding(s); }

std::optional<StandingValues> StandingAsOf(ProgramState& s, const StudentRecord& record, int dayNumber) {
  ProbeExtensionFile(s);
  StudentRecord r = record;
  SetShortWindowFlagByGrade(s, r);
  if (s.core.site.FadingDays > 0) FadeEntries(s, r);
  StandingValues values;
  values.restartSince = r.RestartSince();
  if (r.HistorySlot(1).IsFree()) return values;
  StandingTally tally(s, r, dayNumber, DegreeTwoWeighsOne(s));
  const ChainWalk walk =
      EachHistoryEntry(s.core.extendFile, r.HistoryView(), [&tally](const HistoryEntry& e, const EntryPlace&) { return tally.Visit(e); });
  // A self link ends the walk where UpdateStanding would cut it.
  if (walk.Damaged() && walk.end != ChainEnd::Cycle && walk.end != ChainEnd::SelfLink) return std::nullopt;
  values.demerits = tally.Demerits();
  values.stage = tally.Stage();
  values.marks = tally.Marks();
  values.restartSince = tally.RestartSince();
  return values;
}

int TodayDayNumber(ProgramState& s) { return TodayNumber(s); }

void FadeOldEntries(ProgramState& s) { FadeEntries(s, s.core.CurrentRecord); }

void FadeEntries(ProgramState& s, StudentRecord& record) {
  const SiteTables& site = s.core.site;
  (void)FadeEntriesCut(record, FadingTest(site.FadingCodes, site.FadingMinorCodes), TodayNumber(s), site.FadingDays);
}

namespace {

bool FadeEntriesCut(StudentRecord& record, const FadingTest& fading, int today, long fadingDays) {
  // Most histories lose nothing: they are copied only at the first cut.
  std::string_view h = record.HistoryView();
  std::string shortened;
  bool cut = false;
  std::size_t slot = 1;
  while (slot <= kFadingSlots) {
    const std::size_t at = (slot - 1) * HistoryEntry::kWidth;
    const char kind = h[at];
    if (kind == EntryKind::FreeEntry) break;
    if (fading.Fades(kind, h[at + 3]) && today - DayNumber(h.substr(at + 6, 2)) >= fadingDays) {
      // An extra code that would move up belongs to the entry: both stay.
      const char next = h[at + HistoryEntry::kWidth];
      if (next != EntryKind::ExtraCodeEntry && next != EntryKind::ExtraMinorCodeEntry) {
        if (!cut) shortened.assign(h);
        shortened.erase(at, HistoryEntry::kWidth);
        shortened += kFreeSlot;
        h = shortened;
        cut = true;
        continue;  // the slot now holds the next entry
      }
    }
    ++slot;
  }
  if (cut) record.SetHistory(shortened);
  return cut;
}

}  // namespace

int HighestConsequence(std::uint8_t consequenceByte) {
  const unsigned stages = consequenceByte & 0xFEu;  // bit 0 is the owes bit, no stage
  return stages == 0 ? 0 : static_cast<int>(std::bit_width(stages)) - 1;
}

int HighestConsequence(const StudentRecord& record) { return HighestConsequence(record.ConsequenceByte()); }

std::int16_t CountDemerits(ProgramState& s) { return CountDemerits(s, s.core.CurrentRecord); }

std::int16_t CountDemerits(ProgramState& s, const StudentRecord& record) {
  const CodeWeights weights(s.core.site);
  const WholeCount weigh(s, weights);
  long total = 0;
  EachHistoryEntry(s.core.extendFile, record.HistoryView(), [&](const HistoryEntry& e, const EntryPlace&) {
    if (static_cast<unsigned char>(e.Kind()) <= ' ') return false;
    total += weigh(e);
    return true;
  });
  return WholeCount::Held(total);
}

}  // namespace kvt
