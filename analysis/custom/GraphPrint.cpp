/*
 * Draws the graph on the printer by moving CurrentX and CurrentY and printing or boxing from
 * there. PrintGraphPages first measures the labels and counts to fix the columns and the length of
 * one count, then has GraphPages open the first page and change pages whenever the next row would
 * not fit. Position and font belong to the one shared printer, so a row returns to its starting
 * height before its count and its line end.
 */
#include "analysis/custom/GraphPrint.h"

#include <algorithm>
#include <cmath>

#include "core/calendar/DayCode.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

const GraphColour kGraphColour[kGraphColours] = {
    {"Red", 0xF34368, 0xD32348, 0xB30328},     {"Magenta", 0xEE2CFB, 0xDE1CEB, 0xCE0CDB},
    {"Blue", 0xC0D4EE, 0xB0C4DE, 0xA0B4CE},    {"Green", 0x5CE344, 0x4CD334, 0x3CC324},
    {"Yellow", 0xFFF422, 0xEFE412, 0xDFD402}, {"Orange", 0xF46522, 0xE45512, 0xD44502},
    {"Gray", 0x999999, 0x898989, 0x797979}};

namespace {

constexpr double kX1 = 750, kLabelRoom = 5000, kCountRoom = 500, kBarGap = 100, kBarRightMargin = 2000;
constexpr double kBottomMargin = 1500, kFooterDrop = 16;
constexpr const char* kContinued = "continued...";

double Twips(const Printer& p, const std::string& text) { return p.TextWidth(text); }

// The shortest beginning that, with "....", is wider than the room, then "...".
std::string FittedLabel(const Printer& p, const std::string& label) {
  if (Twips(p, label) <= kLabelRoom) return label;
  // Tested with four dots but returned with three, so in a fixed-width font the result is one
  // character shorter than the text that failed. With room for 40 characters, k = 37 makes 41 and
  // fails; 37 characters and "..." then fill the 40 exactly.
  for (std::size_t k = 1; k <= label.size(); ++k)
    if (Twips(p, label.substr(0, k) + "....") > kLabelRoom) return label.substr(0, k) + "...";
  return label;
}

void PrintEndingAt(Printer& p, double right, const std::string& text, bool lineEnd) {
  p.CurrentX = right - p.TextWidth(text);
  p.Print(text, lineEnd);
}

// Holds what lasts across pages: the date line, made once so that all headings agree, the lower
// limit for rows and the page number. The printout is held by reference and must outlive it.
class GraphPages {
 public:
  GraphPages(ProgramState& s, Printer& p, const GraphPrintout& g) : s_(s), p_(p), g_(g) {
    // The school's day, as every other printout names it; the clock's time.
    const DateTime now = s.clock->Now();
    when_ = WithoutSeconds(s.dates.ShortDate(SchoolToday(s)) + " " + s.dates.LongTime(now.hour, now.minute, now.second));
    bottom_ = p.ScaleHeight() - kBottomMargin;
  }
  double Bottom() const { return bottom_; }

  void Header() {
    for (int i = 0; i < 3; ++i) p_.Print("");
    const auto [heading, filters] = GraphTitleParts(g_.title, g_.titleEdited);
    p_.Font.size = 12;
    p_.CurrentX = kX1;
    p_.Print(heading);
    // PrintGraphPages measures its rows at size 9 before the heading prints, so the heading must
    // leave this size behind.
    p_.Font.size = 9;
    if (!filters.empty()) {
      p_.CurrentX = kX1;
      p_.Print(filters);
    }
    p_.CurrentX = kX1;
    p_.Print(when_);
    PrintRule(s_, p_, kX1);
    p_.Print("");
  }

  // Ends the page; another follows with its heading when `more`.
  void Footer(bool more) {
    const double right = s_.core.kvt.PageWidth - kX1;
    if (more) {
      p_.Print("");
      PrintEndingAt(p_, right, kContinued, true);
      // Numbering starts once a second page is certain: a one-page graph keeps 0 and prints no
      // number, while the last of several pages still gets its own.
      if (page_ == 0) page_ = 1;
    }
    if (p_.CurrentY < bottom_) p_.CurrentY = bottom_;
    PrintRule(s_, p_, kX1);
    p_.CurrentY += kFooterDrop;
    const double y = p_.CurrentY;
    p_.CurrentX = kX1;
    p_.Print(s_.core.School, false);
    if (page_ > 0) {
      p_.CurrentY = y;
      PrintEndingAt(p_, right, "page " + std::to_string(page_), true);
      ++page_;
    }
    if (!more) return;
    p_.NewPage();
    Header();
  }

 private:
  ProgramState& s_;
  Printer& p_;
  const GraphPrintout& g_;
  std::string when_;
  double bottom_ = 0;
  int page_ = 0;
};

}  // namespace

std::pair<std::string, std::string> GraphTitleParts(const std::string& title, bool edited) {
  const std::size_t colon = title.find(':');
  if (edited || colon == std::string::npos) return {title, ""};
  // Skips the colon and the character after it: "Days: Smith" gives "Days" and "Smith", and a
  // colon at the very end gives an empty filter line.
  return {title.substr(0, colon), colon + 2 < title.size() ? title.substr(colon + 2) : std::string()};
}

std::string WithoutSeconds(const std::string& dateTime) {
  std::string text = dateTime;
  std::string tail;
  if (text.ends_with(" AM") || text.ends_with(" PM")) {
    tail = text.substr(text.size() - 3);
    text.resize(text.size() - 3);
  }
  // "h:mm:ss": the last colon with two digits after it is the seconds'.
  const std::size_t colon = text.rfind(':');
  // "9:30:15" loses ":15", while "9:30" has a single colon and stays whole.
  if (colon != std::string::npos && colon + 3 == text.size() && text.find(':') != colon) text.resize(colon);
  return text + tail;
}

void PrintGraphPages(ProgramState& s, Printer& p, const GraphPrintout& g) {
  p.Font.name = "Lucida Console";
  const double keptSize = p.Font.size;
  p.Font.size = 9;
  const double h = p.TextHeight("X") - 20;
  // Starting from "Total:" keeps room for the last line when the labels are all shorter.
  double labelRoom = p.TextWidth("Total:");
  long total = 0, largest = 0;
  for (const GraphRow& r : g.rows) {
    labelRoom = std::max(labelRoom, p.TextWidth(LTrim(ShownLabel(r))));
    if (r.count && *r.count > 0) {
      total += *r.count;
      largest = std::max(largest, *r.count);
    }
  }
  const double x3 = kX1 + std::min(labelRoom, kLabelRoom) + kCountRoom;
  // Each bar is unit x count long: the unit fits the largest count in the bar area.
  const double area = p.ScaleWidth() - kBarRightMargin - (x3 + kBarGap);
  // One count is at most as long as a bar is high, so a few small counts do not stretch over the
  // paper. An area of 6000 and a largest count of 40 give 150 a count, or h if that is less. With
  // no positive count nothing is divided.
  const double unit = largest > 0 ? std::min(h, std::floor(area / static_cast<double>(largest))) : 0;
  const GraphColour& colour = kGraphColour[std::clamp(g.colour, 0, kGraphColours - 1)];
  const std::vector<QuartileMark> marks = g.sorted ? QuartileMarks(g.rows) : std::vector<QuartileMark>{};
  std::size_t nextMark = 0;

  GraphPages pages(s, p, g);
  pages.Header();
  for (std::size_t i = 0; i < g.rows.size(); ++i) {
    const GraphRow& r = g.rows[i];
    if (r.count) {
      const double y0 = p.CurrentY;
      p.CurrentX = kX1;
      p.Print(FittedLabel(p, LTrim(ShownLabel(r))), false);
      if (nextMark < marks.size() && marks[nextMark].row == i) {
        PrintRule(s, p, kX1);
        p.CurrentY = y0 - h / 2;
        PrintEndingAt(p, s.core.kvt.PageWidth, marks[nextMark].text, false);
        ++nextMark;
      }
      // A mark leaves CurrentY half a bar higher, and the count belongs on the label's line.
      p.CurrentY = y0;
      PrintEndingAt(p, x3, std::to_string(*r.count), false);
      const double x0 = x3 + kBarGap, x1 = x0 + unit * static_cast<double>(*r.count);
      if (*r.count > 0) {
        // Painted from the tallest box to the shortest, each over the one before, which leaves
        // bands of 30, 40 and 30 percent of the height. In another order the full box would cover
        // the others.
        p.Box(x0, y0, x1, y0 + h, colour.bottom, true);
        p.Box(x0, y0, x1, y0 + 0.7 * h, colour.middle, true);
        p.Box(x0, y0, x1, y0 + 0.3 * h, colour.top, true);
      }
      p.CurrentY = y0;
      p.Print("");
    }
    // This also runs after the last row, so the total can land on a new page.
    if (p.CurrentY + h > pages.Bottom()) pages.Footer(true);
  }
  p.Print("");
  const double y = p.CurrentY;
  p.CurrentX = kX1;
  p.Print("Total:", false);
  p.CurrentY = y;
  PrintEndingAt(p, x3, std::to_string(total), true);
  pages.Footer(false);
  p.Font.size = keptSize;
  p.EndDoc();
}

bool PrintGraph(ProgramState& s, const GraphPrintout& graph) {
  return PrintJob(s, PrintTitle{"Custom Data Graph"}, [&] { PrintGraphPages(s, s.host->printer(), graph); });
}

}  // namespace kvt
