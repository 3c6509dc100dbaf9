/*
 * Turns a recorded page into text in two ways. DumpPage gathers one line per mark and sorts them
 * by position; RenderTextGrid converts twips to cells and paints boxes, then lines, then texts,
 * each over what came before. Grid grows as cells are written and ignores those outside its
 * limits, while Cell and Span bound the coordinates so that extreme values neither overflow nor
 * cause long loops.
 */
#include "platform/print/PageDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace kvt {
namespace {

// Halves round away from zero: 719.5 prints as 720.
std::string Twips(double value) { return std::to_string(std::llround(value)); }

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string ColorSuffix(Color color) {
  if (color == kBlack) return "";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, " #%06X", static_cast<unsigned>(color & 0xFFFFFFu));
  return buffer;
}

std::string Corners(double x1, double y1, double x2, double y2) {
  return Twips(x1) + "," + Twips(y1) + "-" + Twips(x2) + "," + Twips(y2);
}

struct Item {
  double y, x;
  // Position in the gathered list; it settles ties because std::sort does not keep equal items in
  // order.
  std::size_t order;
  std::string text;
};

// Drops cells outside the page or absurdly far from it.
constexpr long long kMaxCells = 1000;

class Grid {
 public:
  void Put(long long row, long long column, char c) {
    // Must come before the casts, since a negative value would turn into a huge unsigned index.
    if (row < 0 || column < 0 || row >= kMaxCells || column >= kMaxCells) return;
    const auto r = static_cast<std::size_t>(row);
    const auto col = static_cast<std::size_t>(column);
    if (rows_.size() <= r) rows_.resize(r + 1);
    if (rows_[r].size() <= col) rows_[r].resize(col + 1, ' ');
    rows_[r][col] = c;
  }
  std::string Text() const {
    std::string out;
    for (std::string row : rows_) {
      // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased.
      row.erase(row.find_last_not_of(' ') + 1);
      out += row + "\n";
    }
    return out;
  }

 private:
  std::vector<std::string> rows_;
};

// A span of cells cut to the grid, so a far-off coordinate costs nothing.
std::pair<long long, long long> Span(long long a, long long b) {
  // Span(-5, 2000) gives 0 to 999. A span wholly off the grid comes out reversed, as 0 to -2 for
  // Span(-9, -2), and the callers' loops then do nothing.
  return {std::max(std::min(a, b), 0LL), std::min(std::max(a, b), kMaxCells - 1)};
}

long long Cell(double twips, double cell) {
  // Floor, not truncation, keeps -10 twips out of cell 0: with 120-twip cells it falls in cell -1.
  const double index = std::floor(twips / cell);
  if (!std::isfinite(index)) return -1;
  // The clamp comes before the cast because converting a double beyond the range of long long is
  // undefined.
  return static_cast<long long>(std::clamp(index, -1e12, 1e12));  // Put drops what is off the grid
}

}  // namespace

std::string DumpPage(const SurfacePage& page) {
  // At equal positions texts come before lines and lines before boxes, as they are gathered in
  // that order; within a kind the recorded order decides.
  std::vector<Item> items;
  for (const auto& t : page.texts) {
    std::string line = "T " + Twips(t.x) + "," + Twips(t.y) + " " + t.font.name + " " +
                       Number(t.font.size);
    if (t.font.bold) line += " B";
    if (t.font.italic) line += " I";
    if (t.font.underline) line += " U";
    line += ColorSuffix(t.color) + " |" + t.text + "|";
    items.push_back({t.y, t.x, items.size(), line});
  }
  for (const auto& l : page.lines) {
    std::string line = "L " + Corners(l.x1, l.y1, l.x2, l.y2);
    if (l.width != 1) line += " w" + Number(l.width);
    items.push_back({l.y1, l.x1, items.size(), line + ColorSuffix(l.color)});
  }
  for (const auto& b : page.boxes) {
    std::string line = "B " + Corners(b.x1, b.y1, b.x2, b.y2);
    if (b.filled) line += " filled";
    items.push_back({b.y1, b.x1, items.size(), line + ColorSuffix(b.color)});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.y != b.y) return a.y < b.y;
    if (a.x != b.x) return a.x < b.x;
    return a.order < b.order;
  });
  std::string out;
  for (const auto& item : items) out += item.text + "\n";
  return out;
}

std::string RenderTextGrid(const SurfacePage& page, double columnTwips, double rowTwips) {
  Grid grid;
  auto row = [&](double y) { return Cell(y, rowTwips); };
  auto col = [&](double x) { return Cell(x, columnTwips); };
  for (const auto& b : page.boxes) {
    // The uncut edges are kept beside the cut spans, so a box reaching past the grid shows no
    // false border where it is cut off.
    const long long top = std::min(row(b.y1), row(b.y2)), bottom = std::max(row(b.y1), row(b.y2));
    const long long left = std::min(col(b.x1), col(b.x2)), right = std::max(col(b.x1), col(b.x2));
    const auto [firstRow, lastRow] = Span(top, bottom);
    const auto [firstColumn, lastColumn] = Span(left, right);
    for (long long r = firstRow; r <= lastRow; ++r)
      for (long long c = firstColumn; c <= lastColumn; ++c) {
        // Rows are tested before columns, so the corners of an outline show '-'.
        if (b.filled) grid.Put(r, c, '#');
        else if (r == top || r == bottom) grid.Put(r, c, '-');
        else if (c == left || c == right) grid.Put(r, c, '|');
      }
  }
  for (const auto& l : page.lines) {
    // Direction is judged by cells, not twips: with 240-twip rows, ends at y 10 and 200 share row
    // 0 and draw as horizontal. A line within one cell gives a single '-'.
    if (row(l.y1) == row(l.y2)) {
      const auto [left, right] = Span(col(l.x1), col(l.x2));
      for (long long c = left; c <= right; ++c) grid.Put(row(l.y1), c, '-');
    } else if (col(l.x1) == col(l.x2)) {
      const auto [top, bottom] = Span(row(l.y1), row(l.y2));
      for (long long r = top; r <= bottom; ++r) grid.Put(r, col(l.x1), '|');
    }
  }
  for (const auto& t : page.texts) {
    const long long r = row(t.y);
    long long c = col(t.x);
    // Text starting left of the page loses its first characters: from column -2 the third one
    // lands in column 0.
    for (char ch : t.text) grid.Put(r, c++, ch);
  }
  return grid.Text();
}

}  // namespace kvt
