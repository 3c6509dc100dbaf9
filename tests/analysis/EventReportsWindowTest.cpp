// The "Event Rpts" tab driven as a user would: the count, a staff
// member's breakdown and an item's, "Show All", and a print that ends in
// the lists for all staff.

#include <gtest/gtest.h>

#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisWindowFixture.h"

namespace kvt::test {
namespace {

// A small school is put on file, the analysis window is opened on it, and the tab's controls are
// clicked as a user would click them. The view button counts and fills both lists, a click on a
// line replaces them with a breakdown, and "Show All" or the end of a print brings the full lists
// back. Results are read from the list items, the captions, the enabled buttons and the host's
// record of prints and window events.
class EventReportsWindowTest : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    // The "zz" row closes the staff table: it is not a staff member and appears in no list.
    s().core.StaffTable = {{"ab", "smi"}, {"cd", "jon"}, {"zz", "zzzz"}};
    s().core.site.InfractionNames = {"Absent", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    // By staff this gives smi (key "ab") two entries, one from each student, and jon (key "cd")
    // two from Ann. By item it gives three Alpha and one Bravo.
    School({{.name = "Able, Ann", .history = {Inf('A', 1, '1', "ab"), Inf('B', 2, '1', "cd"), Inf('A', 3, '1', "cd")}},
            {.name = "Baker, Bo", .history = {Inf('A', 1, '1', "ab")}}});
  }
  EventReportsPanel& Tab() {
    frmDataAnalysis& w = Open();
    // Tab 3 of the strip belongs to DataFrame(2): the strip counts from 1, the frames from 0.
    w.DataTabStrip.UserChooseTab(3);
    return w.Events();
  }
};

TEST_F(EventReportsWindowTest, ViewListsCountsAndTheClicksBreakTheListsDown) {
  EventReportsPanel& e = Tab();
  frmDataAnalysis& w = s().forms->Get<frmDataAnalysis>();
  EXPECT_TRUE(w.DataFrame(2).Visible());
  EXPECT_FALSE(w.lblNotBuilt.Visible());
  ASSERT_TRUE(e.cmdViewInfractionList.Enabled());
  // Printing has to wait for a count, as there are no lists before it.
  EXPECT_FALSE(e.cmdPrintBoth.Enabled());
  e.cmdViewInfractionList.UserClick();
  // Both have two entries, and ties run in descending order, so smi stands before jon. The items
  // with a count of 0 follow the same rule, from Foxtrot down to Charlie.
  EXPECT_EQ(Items(e.sortedStaffList), (std::vector<std::string>{"   2 smi", "   2 jon"}));
  EXPECT_EQ(Items(e.sortedInfractionItemList),
            (std::vector<std::string>{"   3 Alpha", "   1 Bravo", "   0 Foxtrot", "   0 Echo", "   0 Delta", "   0 Charlie"}));
  EXPECT_EQ(e.InfractionTotal.Caption(), " 4 entries");
  EXPECT_EQ(w.Caption(), "Infractions for All Staff");

  e.sortedStaffList.UserClickItem(1);
  EXPECT_EQ(w.Caption(), "Total infractions for jon");
  // A staff member's breakdown has items only. The staff list is emptied, which is why its print
  // button goes off while the one for the items stays on.
  EXPECT_EQ(Items(e.sortedStaffList), std::vector<std::string>{});
  EXPECT_EQ(Items(e.sortedInfractionItemList).front(), "   1 Bravo");
  EXPECT_TRUE(e.cmdShowAll.Visible());
  EXPECT_FALSE(e.cmdPrintStaff.Enabled());
  EXPECT_TRUE(e.cmdPrintInfractions.Enabled());

  e.sortedInfractionItemList.UserClickItem(1);  // "   1 Alpha" of jon's items
  EXPECT_EQ(w.Caption(), "Total infractions entered as: Alpha");
  // The click came from jon's items, yet the breakdown covers all staff: smi's two Alpha entries
  // are back beside jon's one.
  EXPECT_EQ(Items(e.sortedStaffList), (std::vector<std::string>{"   2 smi", "   1 jon"}));
  EXPECT_EQ(e.InfractionTotal.Caption(), "   1 entries");

  // The full lists return without another click on the view button, and the button hides itself
  // again.
  e.cmdShowAll.UserClick();
  EXPECT_EQ(Items(e.sortedStaffList).size(), 2u);
  EXPECT_FALSE(e.cmdShowAll.Visible());
  EXPECT_TRUE(e.cmdPrintBoth.Enabled());
}

TEST_F(EventReportsWindowTest, PrintingABreakdownNamesItAndEndsInTheListsForAllStaff) {
  EventReportsPanel& e = Tab();
  // Clicked ahead of the count; the printed grade line below shows which grades are left. Both
  // students still count, as smi's two entries come one from each of them.
  s().forms->Get<frmDataAnalysis>().chkGrade(2).UserClick();
  e.cmdViewInfractionList.UserClick();
  e.sortedStaffList.UserClickItem(0);  // smi
  e.cmdPrintInfractions.UserClick();
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  const std::string page = DumpPage(docs[0].pages[0].drawing);
  EXPECT_NE(page.find("|Total infractions for smi|"), std::string::npos) << page;
  EXPECT_NE(page.find("|Alpha|"), std::string::npos);
  // The breakdown had emptied the staff list, so a staff line on the page would mean that the full
  // lists were printed instead.
  EXPECT_EQ(page.find("|   2 jon|"), std::string::npos) << "no staff columns";
  EXPECT_NE(page.find("| 2 entries (number of events"), std::string::npos) << page;
  EXPECT_NE(page.find("|7th and 8th grades|"), std::string::npos) << page;
  // The print ends by putting the lists for all staff back, so both members are listed although
  // the breakdown showed none.
  EXPECT_EQ(Items(e.sortedStaffList).size(), 2u);
  EXPECT_TRUE(e.cmdPrintStaff.Enabled());
  // The wait window stood open over the print.
  std::vector<std::string> order;
  // Reduces the host's events to prints and to the opening and closing of the wait window, in the
  // order they happened.
  for (const headless::HostEvent& ev : t.host().Events()) {
    if (ev.kind == headless::HostEvent::Kind::Printed) order.push_back("printed");
    if (ev.text == "frmWait" && (ev.kind == headless::HostEvent::Kind::Shown || ev.kind == headless::HostEvent::Kind::Unloaded))
      order.push_back(ev.kind == headless::HostEvent::Kind::Shown ? "wait shown" : "wait closed");
  }
  // Needed before the comparison: with fewer than three entries, end() - 3 would point before the
  // start of the vector.
  ASSERT_GE(order.size(), 3u);
  // Only the last three count, since earlier steps may have opened the wait window too.
  EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()),
            (std::vector<std::string>{"wait shown", "printed", "wait closed"}));
}

TEST_F(EventReportsWindowTest, TheListsAndTheTotalExplainWhatTheyCountInHelpMode) {
  EventReportsPanel& e = Tab();
  frmDataAnalysis& w = s().forms->Get<frmDataAnalysis>();
  w.chkDataHelp.UserClick();
  // Pointers to the common base let the two lists and the total go through one loop.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&e.sortedStaffList, &e.sortedInfractionItemList,
                                                             &e.InfractionTotal}) {
    // Cleared each time, or the text left by the previous control would pass for this one's.
    w.help.SetCaption("");
    c->UserMouseMove(0, 0, 10, 10);
    // The first 48 characters stop inside a word; the search below checks a later part of the
    // text.
    EXPECT_EQ(w.help.Caption().substr(0, 48), "This represents the number of events recorded, n") << c->Name();
    EXPECT_NE(w.help.Caption().find("might not be the same as those calculated on the staff member report."),
              std::string::npos);
  }
}

}  // namespace
}  // namespace kvt::test
