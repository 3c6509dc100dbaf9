#pragma once
// The rank list: the students of the chosen grades ordered by the weight
// of their entries inside the date window (demerits, demerits less Bravo
// points, or Bravo points alone), or listed alphabetically. The weights are
// the site's code tables as they stand; the period is the date window, so a
// total has no upper limit and is not the student's standing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvt {

struct ProgramState;
class StudentRecord;
class HistoryEntry;

enum class RankOrder { Ascending, Descending, Alphabetical };
enum class RankCut { Whole, Top, Max };

struct RankOptions {
  RankOrder order = RankOrder::Descending;
  RankCut cut = RankCut::Whole;
  long top = 20;  // "Top:"
  long max = 0;   // "Max:"
  bool subtractBravos = false;
  bool bravoOnly = false;
  std::string grades;            // the grade codes included
  std::string fromCode, toCode;  // the date window as day codes
  bool currentYear = true;       // an archived year applies no end date
};

// One line of a list, with the student it stands for: a line opens and
// awards by record number (checked against the ID), never by its cut name.
// The line and the stored name lie in one text: a build writes every row's
// into the text its rows hold (RankRows), so a whole-school list makes no
// allocation and takes no shared count a row; a row copied out of a build
// takes a text of its own, so it outlives the build.
struct RankRow {
  RankRow() = default;
  // A row with a text of its own.
  RankRow(long rowTotal, std::string_view item, std::uint32_t rowRecordNo, std::string rowStudentId,
          std::string_view storedName);
  // A row of a build whose line and then stored name lie in the build's
  // text from at; valid while the build's rows are.
  RankRow(long rowTotal, const std::string& text, std::size_t at, std::size_t itemLength, std::size_t nameLength,
          std::uint32_t rowRecordNo, std::string_view rowStudentId);
  RankRow(const RankRow& other);
  RankRow& operator=(const RankRow& other);
  RankRow(RankRow&&) noexcept = default;
  RankRow& operator=(RankRow&&) noexcept = default;
  ~RankRow() = default;

  std::string_view Item() const { return Text().substr(at_, itemLength_); }  // RankListItem
  std::string_view StoredName() const { return Text().substr(at_ + itemLength_, nameLength_); }

  long total = 0;
  std::uint32_t recordNo = 0;
  std::string studentId;

 private:
  std::string_view Text() const { return text_ ? std::string_view(*text_) : std::string_view(); }

  const std::string* text_ = nullptr;
  std::shared_ptr<const std::string> owner_;  // the row's own text; none in its build's rows
  std::uint32_t at_ = 0, itemLength_ = 0, nameLength_ = 0;
};

// A build's rows as the pass found them, the text their lines lie in, and
// the order the sort put them in (empty: as found): the sort moves
// numbers, never a row. Never copied: the rows point at its text.
struct RankRows {
  RankRows() = default;
  RankRows(const RankRows&) = delete;
  RankRows& operator=(const RankRows&) = delete;

  std::vector<RankRow> rows;
  std::vector<std::uint32_t> order;
  std::string text;
  const RankRow& At(std::size_t k) const { return rows[order.empty() ? k : order[k]]; }
};

// One view of a build's rows: the rows are made, and their text built,
// once, and both views of a build read the same rows, in their order or
// from the end. A view is light to copy; the rows never change.
class RankView {
 public:
  RankView() = default;
  RankView(std::shared_ptr<const RankRows> rows, bool fromTheEnd, std::size_t count)
      : rows_(std::move(rows)), fromTheEnd_(fromTheEnd), count_(count) {}

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const RankRow& operator[](std::size_t i) const { return rows_->At(fromTheEnd_ ? rows_->rows.size() - 1 - i : i); }
  const RankRow& front() const { return (*this)[0]; }
  const RankRow& back() const { return (*this)[count_ - 1]; }

  class Iterator {
   public:
    Iterator(const RankView& view, std::size_t i) : view_(&view), i_(i) {}
    const RankRow& operator*() const { return (*view_)[i_]; }
    const RankRow* operator->() const { return &(*view_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const RankView* view_;
    std::size_t i_;
  };
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, count_); }

  // The rows of the view as a list of their own, for code that keeps them.
  operator std::vector<RankRow>() const {
    std::vector<RankRow> rows;
    rows.reserve(count_);
    for (const RankRow& row : *this) rows.push_back(row);
    return rows;
  }

 private:
  std::shared_ptr<const RankRows> rows_;
  bool fromTheEnd_ = false;
  std::size_t count_ = 0;
};

struct RankLists {
  RankView ranked;  // the ascending view: lowest first, equal totals in name order
  RankView shown;   // the descending view cut at "Top:", or the alphabetical list
};

// What one entry adds to a total under these options.
long EntryWeight(const ProgramState& s, const HistoryEntry& e, const RankOptions& o);
// The student's total inside the window.
long RankTotal(ProgramState& s, const StudentRecord& r, const RankOptions& o);
// The same of a history as the record holds it.
long RankTotalOf(ProgramState& s, std::string_view history, const RankOptions& o);

// The question asked at the first withdrawn student of a build.
std::string WithdrawnQuestion(const std::string& studentsWord);
std::string WithdrawnTitle(const std::string& studentsWord);

// Every record 1 to j read by number into a record of its own: the
// program's current record and number stay as they were. includeWithdrawn
// is asked once, at the first withdrawn student.
RankLists BuildRankList(ProgramState& s, const RankOptions& o, const std::function<bool()>& includeWithdrawn);

// The record a line stands for now: its number while that record still
// holds the student, else the student found again (the file may have been
// re-sorted since the build); 0 when the student is gone.
std::uint32_t RecordOfRow(ProgramState& s, const RankRow& row);

// The ascending or descending view as a list of lines, for the window.
std::vector<std::string> ItemsOf(const RankView& rows);
std::vector<std::string> ItemsOf(const std::vector<RankRow>& rows);

}  // namespace kvt
