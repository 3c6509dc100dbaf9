/*
 * Prints the exported names as a hard copy in columns, under a heading with the list's caption,
 * the file and the number of students. PrintDialerList hands PrintJob a callback that builds a
 * DialerPrinter and runs PrintAll once. Heading must run before the names, since it sets the
 * height at which every column starts. The names then run down a column, on to the next one, and
 * to a new page when no further column fits.
 */
#include "groups/export/DialerPrint.h"

#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/StartUpTrace.h"
#include "groups/export/DialerLines.h"
#include "platform/print/Printer.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kColumnWidth = 2750, kColumnBottomGap = 512;
constexpr const char* kStatusPrefix = "Current status: ";

class DialerPrinter {
 public:
  DialerPrinter(ProgramState& s, const DialerHardCopy& copy) : s_(s), p_(s.host->printer()), copy_(copy) {}

  void PrintAll() {
    PrintSetup(s_, p_);
    Heading();
    const int n = static_cast<int>(copy_.names.size());
    const int length = HardCopyColumnLength(n);
    const double bottom = s_.core.kvt.PageBottom - kColumnBottomGap;
    int page = 1, column = 0, row = 0;
    for (const std::string& name : copy_.names) {
      // A column ends after its share of names or at the bottom of the page. The row > 0 test lets
      // each column take at least one name before the height can end it.
      if (row == length || (row > 0 && p_.CurrentY >= bottom)) {
        row = 0;
        ++column;
        if (ColumnLeft(column) > p_.ScaleWidth() - kColumnWidth) {
          // The footer gets the number of the page being finished, and page is raised afterwards
          // for the next one.
          PrintPageFooter(s_, p_, page++, false);
          column = 0;
        }
        // Later pages start at this height too, although Heading is not called again for them.
        p_.CurrentY = top_;
      }
      p_.CurrentX = ColumnLeft(column);
      PrintLine(p_, name);
      ++row;
    }
    // A list that fits one page passes 0 here in place of page number 1.
    PrintPageFooter(s_, p_, page > 1 ? page : 0, true);
  }

 private:
  double ColumnLeft(int column) const { return kIndent + column * kColumnWidth; }

  void Heading() {
    PrintLine(p_, "");
    PrintLine(p_, "");
    p_.CurrentX = kIndent;
    PrintText(p_, "Phone Dialer List - " + copy_.listCaption);
    PrintRight(s_, p_, NowText(s_));
    p_.CurrentX = kIndent;
    PrintText(p_, copy_.file + (copy_.header ? " - with header: " + *copy_.header : std::string()));
    PrintRight(s_, p_, StudentsOnListText(copy_.names.size()));
    PrintLine(p_, "");
    PrintRule(s_, p_, kIndent);
    PrintLine(p_, "");
    // Taken after the last heading line, so the names begin below the rule. A line added to the
    // heading has to go above this.
    top_ = p_.CurrentY;
  }

  ProgramState& s_;
  Printer& p_;
  const DialerHardCopy& copy_;
  double top_ = 0;
};

}  // namespace

std::string DialerListCaption(const std::string& memberListCaption) {
  return memberListCaption.starts_with(kStatusPrefix) ? memberListCaption.substr(std::string(kStatusPrefix).size())
                                                     : memberListCaption;
}

std::string StudentsOnListText(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " student on list" : " students on list");
}

bool PrintDialerList(ProgramState& s, const DialerHardCopy& copy) {
  return PrintJob(s, PrintTitle{"Phone Dialer List"}, [&] { DialerPrinter(s, copy).PrintAll(); });
}

}  // namespace kvt
