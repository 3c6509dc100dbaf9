#pragma once
// The rows of a built member list: every cell's text in one buffer, row
// after row, each cell read as a view of it. A list of the whole school
// is then one text and its cell ends, not eleven strings a member.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

inline constexpr std::size_t kMemberColumns = 11;
// One row as strings: a row the grid shows, a row of an export.
using MemberRow = std::array<std::string, kMemberColumns>;

class MemberRows {
 public:
  class Row {
   public:
    Row(const MemberRows& rows, std::size_t k) : rows_(&rows), k_(k) {}
    std::string_view operator[](std::size_t column) const { return rows_->Cell(k_, column); }
    MemberRow Strings() const;

   private:
    const MemberRows* rows_;
    std::size_t k_;
  };

  class Iterator {
   public:
    Iterator(const MemberRows& rows, std::size_t k) : rows_(&rows), k_(k) {}
    Row operator*() const { return Row(*rows_, k_); }
    Iterator& operator++() {
      ++k_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return k_ == other.k_; }

   private:
    const MemberRows* rows_;
    std::size_t k_;
  };

  std::size_t size() const { return ends_.size() / kMemberColumns; }
  bool empty() const { return ends_.empty(); }
  Row operator[](std::size_t k) const { return Row(*this, k); }
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, size()); }
  std::string_view Cell(std::size_t row, std::size_t column) const {
    const std::size_t at = row * kMemberColumns + column;
    const std::size_t from = at == 0 ? 0 : ends_[at - 1];
    return std::string_view(text_.get() + from, ends_[at] - from);
  }
  std::vector<MemberRow> Strings() const;

  // Building: a row's cells are written in place after the rows before
  // it, in column order, into room for at most bound bytes; the row ends
  // when its last cell has.
  class RowText {
   public:
    char* At() const { return at_; }
    void MoveTo(char* at) { at_ = at; }
    void Put(std::string_view text) {
      if (text.empty()) return;
      std::memcpy(at_, text.data(), text.size());
      at_ += text.size();
    }
    void EndCell() { *end_++ = static_cast<std::uint32_t>(at_ - base_); }

   private:
    friend class MemberRows;
    RowText(char* base, char* at, std::uint32_t* end) : base_(base), at_(at), end_(end) {}
    char* base_;
    char* at_;
    std::uint32_t* end_;
  };
  // Room for rows of about bytesPerRow each, asked for once: a list of
  // the school is not copied as it grows.
  void Reserve(std::size_t rows, std::size_t bytesPerRow) {
    Grow(rows * bytesPerRow);
    ends_.reserve(rows * kMemberColumns);
  }
  RowText BeginRow(std::size_t bound) {
    if (size_ + bound > room_) Grow(std::max(size_ + bound, 2 * room_));
    ends_.resize(ends_.size() + kMemberColumns);
    return RowText(text_.get(), text_.get() + size_, ends_.data() + ends_.size() - kMemberColumns);
  }
  void EndRow(const RowText& row) { size_ = static_cast<std::size_t>(row.at_ - text_.get()); }

 private:
  void Grow(std::size_t room);

  // The text, not a string: a row is written into room it has not filled
  // with anything first.
  std::unique_ptr<char[]> text_;
  std::size_t size_ = 0, room_ = 0;
  std::vector<std::uint32_t> ends_;  // where each cell ends in text_, kMemberColumns a row
};

}  // namespace kvt
