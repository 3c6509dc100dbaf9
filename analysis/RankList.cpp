#include "analysis/RankList.h"

#include <algorithm>
#include <array>
#include <memory>

#include "analysis/CountLines.h"
#include "analysis/HistoryWalk.h"
#include "core/lookup/FindStudentAgain.h"
#include "core/records/StudentPass.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string_view TrimmedRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

long DigitAt(std::string_view codes, std::string_view digits, char code) {
  const std::size_t p = PositionIn(codes, code);
  if (p == 0 || p > digits.size()) return 0;
  const char d = digits[p - 1];
  return d >= '0' && d <= '9' ? d - '0' : 0;
}

long DirectAssignmentWeight(const ProgramState& s, char degree) {
  switch (degree) {
    case '2': return HoldsChar(s.core.kvt.SpecialRequest, 'k') ? 1 : 5;
    case '3': return s.core.site.LevelTwoMax + 1;
    case '4': return s.core.site.LevelThreeMax + 1;
    default: return 0;
  }
}

long PointsOf(const HistoryEntry& e) {
  const char d = e.Text()[5];
  return d >= '0' && d <= '9' ? d - '0' : 0;
}

// Kinds the demerit list never looks at: served, contacts, restarts, fresh
// starts and forced levels, and the marks at or below ".".
bool OutsideDemeritList(const HistoryEntry& e) {
  const auto kind = static_cast<unsigned char>(e.Kind());
  return kind <= '.' || HoldsChar("SCRF", e.Kind());
}

bool RankExamines(const HistoryEntry& e, const RankOptions& o) {
  if (e.Kind() == 'B' && !o.subtractBravos && !o.bravoOnly) return false;
  if (o.bravoOnly) return e.Kind() == 'B';
  return !OutsideDemeritList(e);
}

// EntryWeight and RankExamines of every kind and byte, worked out once a
// build: an entry then costs two look-ups, not a search of the code tables.
class RankTable {
 public:
  RankTable(const ProgramState& s, const RankOptions& o) {
    constexpr std::string_view kWeighed = "BDMTmA";  // the kinds EntryWeight weighs
    for (std::size_t k = 0; k < kBytes; ++k) {
      const char kind = static_cast<char>(k);
      examined_[k] = RankExamines(HistoryEntry(std::string_view(&kind, 1)), o);
      const std::size_t weighed = kWeighed.find(kind);
      row_[k] = weighed == std::string_view::npos ? 0 : static_cast<std::uint8_t>(weighed + 1);
      // B and A weigh by the detail character, the rest by the code.
      at_[k] = kind == 'B' || kind == 'A' ? 5 : 3;
    }
    for (const char kind : kWeighed) {
      const auto k = static_cast<unsigned char>(kind);
      std::string text(HistoryEntry::kWidth, ' ');
      text[0] = kind;
      for (std::size_t b = 0; b < kBytes; ++b) {
        text[at_[k]] = static_cast<char>(b);
        weights_[row_[k]][b] = EntryWeight(s, HistoryEntry(text), o);
      }
    }
  }
  bool Examines(const HistoryEntry& e) const { return examined_[static_cast<unsigned char>(e.Kind())]; }
  long Weight(const HistoryEntry& e) const {
    const auto k = static_cast<unsigned char>(e.Kind());
    return weights_[row_[k]][static_cast<unsigned char>(e.Text()[at_[k]])];
  }

 private:
  static constexpr std::size_t kBytes = 256;
  std::array<bool, kBytes> examined_{};
  std::array<std::uint8_t, kBytes> row_{};  // 0: weighs nothing
  std::array<std::uint8_t, kBytes> at_{};
  std::array<std::array<long, kBytes>, 7> weights_{};
};

// A day code's two bytes as one number, so codes order as the numbers do.
int DayKey(const char* day) { return static_cast<unsigned char>(day[0]) << 8 | static_cast<unsigned char>(day[1]); }

// The window's ends as keys, each day code compared as the strings
// compare (an end of one byte, or of more than two, too): a day is before
// from when its key is below fromBelow, after to when above toAbove.
struct DayLimits {
  explicit DayLimits(const RankOptions& o) : fromBelow(FirstNotBefore(o.fromCode)), toAbove(LastNotAfter(o.toCode)) {}
  static int FirstNotBefore(std::string_view code) {
    if (code.empty()) return 0;
    if (code.size() == 1) return static_cast<unsigned char>(code[0]) << 8;
    return DayKey(code.data()) + (code.size() > 2 ? 1 : 0);  // a day that is its prefix lies before it
  }
  static int LastNotAfter(std::string_view code) {
    if (code.empty()) return -1;
    if (code.size() == 1) return (static_cast<unsigned char>(code[0]) << 8) - 1;
    return DayKey(code.data());
  }
  int fromBelow, toAbove;
};

long TotalOf(const RankTable& table, const DayLimits& days, RecordFile& extendFile, std::string_view history,
             const RankOptions& o, ChainWalk& walk) {
  long total = 0;
  WalkAnalysisHistory(extendFile, history, walk, [&](const HistoryEntry& e) {
    if (!table.Examines(e)) return EntrySeen::PassedOver;
    const int day = DayKey(e.Text().data() + 6);
    if (day < days.fromBelow) return EntrySeen::EndsStudent;
    if (!(o.currentYear && day > days.toAbove)) total += table.Weight(e);
    return EntrySeen::Examined;
  });
  return total;
}

std::string_view NameOfItem(std::string_view item) { return item.substr(std::min(kRankNameAt, item.size())); }

// What the sort compares of a row: its total, then its item's name folded,
// its first sixteen bytes in two numbers (a shorter name padded with 0, so
// the numbers order as the names do until they are equal).
struct RankKey {
  long total;
  std::array<std::uint64_t, 2> name;
  std::uint32_t row;
};

std::array<std::uint64_t, 2> FoldedPrefix(std::string_view name) {
  std::array<std::uint64_t, 2> prefix{};
  for (std::size_t i = 0; i < 16; ++i) {
    const auto byte = i < name.size() ? static_cast<unsigned char>(AsciiLower(name[i])) : 0u;
    prefix[i / 8] = prefix[i / 8] << 8 | byte;
  }
  return prefix;
}

// The keys sorted: first counted into runs of one total when the totals
// span a range not much wider than the list (a school's totals do), each
// run then sorted by name; else the whole list sorted at once. Fewer
// comparisons, and so fewer of the branches a sort mispredicts.
template <typename Less>
void SortKeys(std::vector<RankKey>& keys, const Less& less) {
  if (keys.empty()) return;
  const auto [lowest, highest] = std::minmax_element(
      keys.begin(), keys.end(), [](const RankKey& a, const RankKey& b) { return a.total < b.total; });
  const long low = lowest->total;
  const unsigned long span = static_cast<unsigned long>(highest->total) - static_cast<unsigned long>(low);
  if (span >= 4 * keys.size() + 256) {
    std::sort(keys.begin(), keys.end(), less);
    return;
  }
  const auto slot = [low](const RankKey& k) {
    return static_cast<std::size_t>(static_cast<unsigned long>(k.total) - static_cast<unsigned long>(low));
  };
  std::vector<std::uint32_t> ends(span + 2, 0);  // after the counting: where each total's run ends
  for (const RankKey& k : keys) ++ends[slot(k) + 1];
  for (std::size_t t = 1; t < ends.size(); ++t) ends[t] += ends[t - 1];
  std::vector<RankKey> byTotal(keys.size());
  for (const RankKey& k : keys) byTotal[ends[slot(k)]++] = k;
  std::uint32_t begin = 0;
  for (std::size_t t = 0; t <= span; ++t) {
    std::sort(byTotal.begin() + begin, byTotal.begin() + ends[t], less);
    begin = ends[t];
  }
  keys.swap(byTotal);
}

// The order of the rows lowest total first, equal totals in folded name
// order, equal names as found: the sort moves keys, made as the pass made
// each row, and the rows stay where the pass put them (moving each into
// its place along the order's cycles reached the rows at random).
std::vector<std::uint32_t> SortedOrder(std::vector<RankKey>& keys, const std::vector<RankRow>& rows) {
  SortKeys(keys, [&](const RankKey& a, const RankKey& b) {
    if (a.total != b.total) return a.total < b.total;
    if (a.name[0] != b.name[0]) return a.name[0] < b.name[0];
    if (a.name[1] != b.name[1]) return a.name[1] < b.name[1];
    const std::string_view x = NameOfItem(rows[a.row].Item()), y = NameOfItem(rows[b.row].Item());
    if (AsciiFoldedLess(x, y)) return true;
    if (AsciiFoldedLess(y, x)) return false;
    return a.row < b.row;
  });
  std::vector<std::uint32_t> order;
  order.reserve(keys.size());
  for (const RankKey& key : keys) order.push_back(key.row);
  return order;
}

}  // namespace

RankRow::RankRow(long rowTotal, std::string_view item, std::uint32_t rowRecordNo, std::string rowStudentId,
                 std::string_view storedName)
    : total(rowTotal),
      recordNo(rowRecordNo),
      studentId(std::move(rowStudentId)),
      owner_(std::make_shared<const std::string>(std::string(item).append(storedName))),
      itemLength_(static_cast<std::uint32_t>(item.size())),
      nameLength_(static_cast<std::uint32_t>(storedName.size())) {
  text_ = owner_.get();
}

RankRow::RankRow(long rowTotal, const std::string& text, std::size_t at, std::size_t itemLength, std::size_t nameLength,
                 std::uint32_t rowRecordNo, std::string_view rowStudentId)
    : total(rowTotal),
      recordNo(rowRecordNo),
      studentId(rowStudentId),
      text_(&text),
      at_(static_cast<std::uint32_t>(at)),
      itemLength_(static_cast<std::uint32_t>(itemLength)),
      nameLength_(static_cast<std::uint32_t>(nameLength)) {}

RankRow::RankRow(const RankRow& other)
    : total(other.total),
      recordNo(other.recordNo),
      studentId(other.studentId),
      text_(other.text_),
      owner_(other.owner_),
      at_(other.at_),
      itemLength_(other.itemLength_),
      nameLength_(other.nameLength_) {
  if (text_ && !owner_) {
    owner_ = std::make_shared<const std::string>(Text().substr(at_, std::size_t{itemLength_} + nameLength_));
    text_ = owner_.get();
    at_ = 0;
  }
}

RankRow& RankRow::operator=(const RankRow& other) {
  if (this != &other) *this = RankRow(other);
  return *this;
}

long EntryWeight(const ProgramState& s, const HistoryEntry& e, const RankOptions& o) {
  const SiteTables& site = s.core.site;
  switch (e.Kind()) {
    case 'B':
      if (o.bravoOnly) return PointsOf(e);
      return o.subtractBravos ? -PointsOf(e) : 0;
    case 'D': return DigitAt(site.InfractionCodes, site.InfractionDemerits, e.Code());
    case 'M': return PositionIn(site.InfractionCodes, e.Code()) ? site.ExtraCodeCap : 0;
    case 'T': return DigitAt(site.MinorCodes, site.MinorDemerits, e.Code());
    case 'm': return PositionIn(site.MinorCodes, e.Code()) ? site.ExtraCodeCap : 0;
    case 'A': return DirectAssignmentWeight(s, e.Text()[5]);
    default: return 0;
  }
}

long RankTotal(ProgramState& s, const StudentRecord& r, const RankOptions& o) {
  return RankTotalOf(s, r.HistoryView(), o);
}

long RankTotalOf(ProgramState& s, std::string_view history, const RankOptions& o) {
  ChainWalk walk;
  return TotalOf(RankTable(s, o), DayLimits(o), s.core.extendFile, history, o, walk);
}

std::string WithdrawnQuestion(const std::string& studentsWord) {
  return "One or more of your records belongs to " + AsciiLower(studentsWord) + " who have been\rmarked as withdrawn." +
         "\r\rWould you like to include them in this data set?";
}

std::string WithdrawnTitle(const std::string& studentsWord) { return "Include Withdrawn " + studentsWord + "?"; }

RankLists BuildRankList(ProgramState& s, const RankOptions& o, const std::function<bool()>& includeWithdrawn) {
  RankLists lists;
  const std::uint32_t j = s.core.StudentCount;
  WaitWindow wait(s, "Scanning data", j);
  StopTimers(s);
  const StudentPass pass(s);
  std::optional<bool> withdrawnIn;
  std::string read;
  const RankTable table(s, o);
  const DayLimits days(o);
  const auto built = std::make_shared<RankRows>();
  std::vector<RankRow>& rows = built->rows;
  rows.reserve(j);
  const bool sorted = o.order != RankOrder::Alphabetical;
  std::vector<RankKey> keys;
  if (sorted) keys.reserve(j);
  ChainWalk walk;  // its room kept from student to student
  // Every row's line and stored name, written once; a row keeps where its
  // parts lie, so the text may grow under it.
  std::string& text = built->text;
  text.reserve(static_cast<std::size_t>(j) * (kRankItemRoom + StudentField::Name.width));
  for (std::uint32_t n = 1; n <= j; ++n) {
    wait.Progress(n);
    const std::string_view record = s.core.studentFile.View(n, read);
    const std::string_view name = FieldView(record, StudentField::Name), flags = FieldView(record, StudentField::FlagRegister);
    wait.Caption(TrimmedRight(name));
    const bool withdrawn = HoldsChar(flags, 'W');
    if (withdrawn && !withdrawnIn) withdrawnIn = includeWithdrawn();
    if (withdrawn && !*withdrawnIn) continue;
    if (Contains(name, "Zyyy")) break;
    if (!HoldsChar(o.grades, record[StudentField::GradeCode.offset]) || HoldsChar(flags, 'O')) continue;
    const long total = TotalOf(table, days, s.core.extendFile, FieldView(record, StudentField::History), o, walk);
    if (o.cut == RankCut::Max && total > o.max) continue;
    std::array<char, kRankItemRoom> item;
    const std::size_t itemLength = WriteRankListItem(item.data(), total, name);
    if (sorted) {
      const std::string_view line(item.data(), itemLength);
      keys.push_back({total, FoldedPrefix(NameOfItem(line)), static_cast<std::uint32_t>(rows.size())});
    }
    const std::size_t at = text.size();
    text.append(item.data(), itemLength).append(name);
    rows.emplace_back(total, text, at, itemLength, name.size(), n, TrimmedRight(FieldView(record, StudentField::StudentID)));
  }
  const std::size_t listed = rows.size();
  if (!sorted) {
    lists.shown = RankView(built, false, listed);
    return lists;
  }
  built->order = SortedOrder(keys, rows);
  const long all = static_cast<long>(listed);
  const long n = o.cut == RankCut::Top ? std::clamp(o.top, 0L, all) : all;
  lists.ranked = RankView(built, false, listed);
  lists.shown = RankView(built, true, static_cast<std::size_t>(n));
  return lists;
}

std::uint32_t RecordOfRow(ProgramState& s, const RankRow& row) {
  std::string read;
  if (row.recordNo >= 1 && row.recordNo <= s.core.StudentCount) {
    const StudentRecord r(s.core.studentFile.View(row.recordNo, read));
    if (RTrim(r.StudentID()) == row.studentId && r.Name() == row.StoredName()) return row.recordNo;
  }
  StudentRecord probe;
  probe.SetStudentID(row.studentId);
  probe.SetName(row.StoredName());
  return FindStudentAgain(s, probe);
}

namespace {
template <typename Rows>
std::vector<std::string> ItemsOfRows(const Rows& rows) {
  std::vector<std::string> items;
  items.reserve(rows.size());
  for (const RankRow& r : rows) items.emplace_back(r.Item());
  return items;
}
}  // namespace

std::vector<std::string> ItemsOf(const RankView& rows) { return ItemsOfRows(rows); }
std::vector<std::string> ItemsOf(const std::vector<RankRow>& rows) { return ItemsOfRows(rows); }

}  // namespace kvt
