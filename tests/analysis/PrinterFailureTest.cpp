// The analysis printouts on a printer that fails: each says it did not
// print, tells the user once, and the program goes on to print the next.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/BonusAward.h"
#include "analysis/RankReport.h"
#include "analysis/events/EventListPrint.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// Runs the three printouts through the same failure and recovery. The host's printer refuses
// documents, the printout must return false with a single notice, and after the printer accepts
// again the same call must succeed.
class AnalysisPrinterFailureTest : public AnalysisTest {};

TEST_F(AnalysisPrinterFailureTest, EachPrintoutSaysItDidNotPrintAndTellsOnce) {
  const std::vector<TallyLine> staff = {{3, "smit", 1, "   3 smit"}};
  const std::vector<TallyLine> items = {{2, "Hall pass", 1, "   2 Hall pass"}};
  struct Case {
    const char* printout;
    std::function<bool()> print;
  };
  // The lambdas borrow staff and items by reference, so these must stay in scope as long as the
  // cases are run.
  const Case cases[] = {
      {"rank list", [&] { return PrintRankList(s(), RankReportTextsOf(false, "a", "b"), {"  12 Doe, John"}); }},
      {"event lists", [&] { return PrintEventLists(s(), {"Events", "r", "g", " 5 entries"}, staff, items); }},
      {"bonus list", [&] { return PrintBonusList(s(), {"Doe, John"}, "2", "09-15-21"); }},
  };
  for (const Case& c : cases) {
    t.host().PrinterDevice().RefuseDocuments();
    // Notices gather across the cases, so the count of one below holds only when the list starts
    // empty.
    notices.clear();
    EXPECT_FALSE(c.print()) << c.printout;
    ASSERT_EQ(notices.size(), 1u) << c.printout;
    EXPECT_NE(notices[0].find("Error 482: Printer error"), std::string::npos) << notices[0];
    t.host().PrinterDevice().AcceptDocuments();
    EXPECT_TRUE(c.print()) << c.printout << ": the next print has the printer again";
    ASSERT_EQ(t.host().PrintedDocuments().size(), 1u) << c.printout;
    // Documents gather in the same way; clearing them lets the next case expect exactly one.
    t.host().PrinterDevice().ClearDocuments();
  }
}

}  // namespace
}  // namespace kvt::test
