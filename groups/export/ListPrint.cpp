/*
 * Lays the member list out on the printer, as one document or as one a roll or advisor.
 * PrintMemberList runs the work inside PrintJob, and ListPrinter then prints a header, the
 * numbered rows, the rating and a footer for each list, starting a new page when a row comes near
 * the bottom. The column places are worked out once from the chosen columns and serve headings and
 * cells alike. Text too wide for its place is shortened by measuring it with the printer's own
 * widths.
 */
#include "groups/export/ListPrint.h"

#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "platform/print/Printer.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// A name has 1100 to 2900 for its letters; the 200 left before the first chosen column take the
// "..." of a cut one.
constexpr double kNumberEnd = 1000, kNameAt = 1100, kNameWidth = 1800, kFirstColumnAt = 3100, kRuleFrom = 500;
constexpr double kBottomGap = 256;
// A heading keeps this much clear of the next column's.
constexpr double kColumnGap = 60;
// Each chosen column's width on paper; status is last and takes the rest.
constexpr double kPrintedWidths[kMemberColumns] = {0, 0, 1350, 1200, 750, 750, 750, 600, 1000, 1000, 0};

class ListPrinter {
 public:
  ListPrinter(ProgramState& s, const ListToExport& list, const std::string& rating)
      : s_(s), p_(s.host->printer()), list_(list), rating_(rating), places_(PrintedColumnPlaces(list.chosen)),
        wait_(s, list.caption, list.rows.size() + 1) {}

  void PrintAll() {
    PrintSetup(s_, p_);
    if (!list_.separateLists || !IsAllGroups(list_.kind)) {
      PrintOne(list_.caption, 0, list_.rows.size());
      return;
    }
    const bool rolls = list_.kind == GroupKind::AllRolls;
    for (const CodeRun& run : RunsByCode(list_.rows, GroupCodeColumn(list_.kind))) {
      // The first run uses the setup made at the top of PrintAll; each later one needs its own
      // before its header.
      if (run.first > 0) PrintSetup(s_, p_);
      PrintOne((rolls ? "Roll list for: " : "Advisor list for: ") + run.code, run.first, run.end);
    }
  }

 private:
  void PrintOne(const std::string& caption, std::size_t first, std::size_t end) {
    caption_ = caption;
    int page = 0;
    wait_.Caption(caption);
    Header();
    for (std::size_t k = first; k < end; ++k) {
      wait_.Progress(k + 1);
      // Numbers restart with each list while the progress counts through all rows: the first row
      // of a run starting at 5 is number 1 but progress 6.
      Row(k - first + 1, list_.rows[k]);
      // Tested after the row is printed, so the gap must leave room for the footer. If the last
      // row trips it, the rating stands under a new header on the next page.
      if (p_.CurrentY > s_.core.kvt.PageBottom - kBottomGap) {
        PrintPageFooter(s_, p_, ++page, false);
        Header();
      }
    }
    PrintLine(p_, "");
    p_.CurrentX = kNameAt;
    PrintLine(p_, rating_);
    // page counts the footers already printed: after one page break this is page 2, and with none
    // the 0 means a list of one page, which shows no number.
    PrintPageFooter(s_, p_, page > 0 ? page + 1 : 0, true);
  }

  void Header() {
    const CoreState& c = s_.core;
    PrintTopMargin(p_);
    p_.Font.size = 14;
    PrintCentred(s_, p_, caption_);
    p_.Font.size = 10;
    PrintCentred(s_, p_, "printed on " + c.dt);
    PrintLine(p_, "");
    // In grid column order, because chosen and places_ are read with the same index.
    const std::string headings[kMemberColumns] = {
        "", "", c.LongPhoneWord, "Stu. ID", "QX", "Roll", "Adv",
        c.sharing.ModSetActive ? c.GradeWord : "Grade", "Day Back", "Total DM", "Current Status"};
    p_.CurrentX = kNameAt;
    PrintText(p_, "Name");
    const auto measure = [this](const std::string& t) { return p_.TextWidth(t); };
    for (std::size_t col = 2; col < kMemberColumns; ++col) {
      if (!list_.chosen[col]) continue;
      p_.CurrentX = places_[col];
      const double room = HeadingRoom(places_, col);
      // A room of 0 marks the last chosen column, whose heading is printed whole.
      PrintText(p_, room > 0 ? CutToColumn(headings[col], room, measure) : headings[col]);
    }
    PrintLine(p_, "");
    PrintRule(s_, p_, kRuleFrom);
    PrintLine(p_, "");
  }

  void Row(std::size_t number, const MemberRow& row) {
    const std::string numberText = std::to_string(number) + ".";
    // Sets the number's right end at kNumberEnd, so "9." and "10." line up at their full stops.
    p_.CurrentX = kNumberEnd - p_.TextWidth(numberText);
    PrintText(p_, numberText);
    p_.CurrentX = kNameAt;
    PrintText(p_, CutToWidth(row[1], kNameWidth, [this](const std::string& t) { return p_.TextWidth(t); }));
    for (std::size_t col = 2; col < kMemberColumns; ++col) {
      if (!list_.chosen[col]) continue;
      p_.CurrentX = places_[col];
      PrintText(p_, row[col]);
    }
    PrintLine(p_, "");
  }

  // The list and the rating are held by reference and must outlive this object.
  ProgramState& s_;
  Printer& p_;
  const ListToExport& list_;
  const std::string& rating_;
  std::array<double, kMemberColumns> places_;
  WaitWindow wait_;
  std::string caption_;
};

}  // namespace

// Places are packed from the left without gaps for unchosen columns: with only phone and roll
// chosen, phone is at 3100 and roll at 3100 + 1350 = 4450.
std::array<double, kMemberColumns> PrintedColumnPlaces(const ChosenColumns& chosen) {
  std::array<double, kMemberColumns> places{};
  double at = kFirstColumnAt;
  for (std::size_t col = 2; col < kMemberColumns; ++col) {
    if (!chosen[col]) continue;
    places[col] = at;
    at += kPrintedWidths[col];
  }
  return places;
}

double HeadingRoom(const std::array<double, kMemberColumns>& places, std::size_t col) {
  for (std::size_t next = col + 1; next < kMemberColumns; ++next)
    if (places[next] > 0) return places[next] - places[col];
  return 0;
}

std::string CutToColumn(const std::string& text, double room,
                        const std::function<double(const std::string&)>& measure) {
  // With a room of 1350 a heading narrower than 1290 stays whole; a wider one is cut to 1290 less
  // the width of the dots.
  if (measure(text) < room - kColumnGap) return text;
  return CutToWidth(text, room - kColumnGap - measure("..."), measure);
}

std::string CutToWidth(const std::string& name, double width,
                       const std::function<double(const std::string&)>& measure) {
  if (measure(name) <= width) return name;
  // Letters go from the end until the rest is narrower than width, and the dots come on top, so
  // the result can exceed width. If nothing fits, "..." alone is left.
  std::string cut = name;
  while (!cut.empty() && measure(cut) >= width) cut.pop_back();
  return cut + "...";
}

static void PrintMemberListPages(ProgramState& s, const ListToExport& list, const std::string& rating) {
  // Returns before ListPrinter exists, so an empty list opens no wait window and sets up no page.
  if (list.rows.empty()) {
    Tell(s, "There are no members in this group.", ui::MsgIcon::Critical, "STOP");
    return;
  }
  ListPrinter(s, list, rating).PrintAll();
}

bool PrintMemberList(ProgramState& s, const ListToExport& list, const std::string& rating) {
  return PrintJob(s, PrintTitle{"Member List"}, [&] { PrintMemberListPages(s, list, rating); });
}

}  // namespace kvt
