// The contact-home list printed as report pages and a checklist, cleared,
// and the small window that does both.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "entry/contacthome/ContactHomePrint.h"
#include "entry/contacthome/frmContactHome.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "printing/ConnectPrinting.h"
#include "tests/core/UiStateFixture.h"
#include "data/ExtensionRecord.h"
#include "core/records/StudentFile.h"
#include "tests/support/RecordBuilder.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// A list line is a two-character key and the name padded to 28, 30 characters in all: "Adams Ann"
// gets 19 spaces. The name must not be longer than 28, or the subtraction wraps around.
std::string Request(const std::string& key, const std::string& name) { return key + name + std::string(28 - name.size(), ' '); }

// Three students with one infraction each, staff smit (ab) and jone (ac);
// OK boxes are kept in told, the others in asked and answered with answer.
class ContactHomeTest : public ::testing::Test {
 protected:
  ContactHomeTest() {
    t.OpenDataFiles();
    // The list prints its reports through the printing's port, as in the program.
    ConnectPrinting(s());
    s().core.extendFile.Write(1, ExtensionHeaderBytes(1));
    TODAY(s());
    SiteTables& site = s().core.site;
    site.InfractionCodes = "0AB";
    site.InfractionDemerits = "015";
    site.LevelOneMax = 4;
    site.LevelTwoMax = 9;
    site.LevelThreeMax = 14;
    site.DaysInWindow = 14;
    // Differs from DaysInWindow on purpose of the checks: a printed "21 days" can only come from
    // this setting.
    site.CallHomeDays = 21;
    s().core.kvt.GradeCodes = "K789";
    s().core.StaffTable = {{"ab", "smit"}, {"ac", "jone"}, {"zz", "zzzz"}};
    // The function reads answer when a box opens, not when it is set here, so a test can change
    // the reply between two calls.
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      (q.buttons == ui::MsgButtons::OK ? told : asked).push_back(q.prompt);
      return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : answer;
    });
    const char* names[] = {"Adams Ann", "Baker Bob", "Clark Cy"};
    for (std::uint32_t n = 1; n <= 3; ++n)
      Put(n, RecordBuilder().Name(names[n - 1]).StudentID("S000" + std::to_string(n)).History({Inf('A', 1)}).Build());
  }
  ProgramState& s() { return t.s(); }
  // The count only grows, so rewriting an earlier record does not cut off the students behind it.
  void Put(std::uint32_t n, const StudentRecord& r) {
    s().core.studentFile.Write(n, r.Bytes());
    if (n > s().core.StudentCount) s().core.StudentCount = n;
  }

  TestState t;
  std::vector<std::string> told;
  std::vector<std::string> asked;
  // Cancel is the default, so a question that a test did not expect does not confirm anything.
  ui::MsgResult answer = ui::MsgResult::Cancel;
  // Bound to the host inside t, so it has to stay declared after t: members are initialised in the
  // order of their declaration.
  headless::HeadlessHost& host = t.host();

  // Both at() calls throw when the document or page was not printed, so the test fails there
  // instead of reading past the end.
  std::string Page(std::size_t doc, std::size_t page = 0) {
    return RenderTextGrid(host.PrintedDocuments().at(doc).pages.at(page).drawing);
  }
  static bool Has(const std::string& grid, const std::string& text) { return grid.find(text) != std::string::npos; }
  // The texts printed at the checklist's code and name places.
  std::vector<std::string> ChecklistRows(std::size_t doc) {
    std::vector<std::string> rows;
    for (const auto& page : host.PrintedDocuments().at(doc).pages) {
      std::string row;
      for (const TextRun& run : page.drawing.texts) {
        if (run.text == "[  ]") row = "[]";
        else if (!row.empty() && run.x == 1440) row += " " + run.text;
        else if (!row.empty() && run.x == 2160) rows.push_back(row + " " + run.text), row.clear();
      }
    }
    return rows;
  }
};

TEST_F(ContactHomeTest, PrintsAReportPageForEachStudentThenTheChecklistAndEmptiesTheList) {
  // Out of order on purpose: the end line zzzzz comes first and Ann's request is there twice.
  // Sorting puts ab before ac and the end line last, and the doubled request is printed once.
  WriteLines(s().fs, "callhome.dat",
             {"zzzzz", Request("ac", "Baker Bob"), Request("ab", "Adams Ann"), Request("ab", "Adams Ann")});
  EXPECT_EQ(PrintContactHome(s()), ContactHomePrintEnd::Printed);
  ASSERT_EQ(host.PrintedDocuments().size(), 3u) << "two report pages and the checklist";
  const std::string ann = Page(0), bob = Page(1);
  EXPECT_TRUE(Has(ann, "Ann Adams")) << ann;
  EXPECT_TRUE(Has(ann, "smit")) << ann;
  EXPECT_TRUE(Has(bob, "Bob Baker")) << bob;
  EXPECT_TRUE(Has(bob, "jone")) << bob;
  EXPECT_TRUE(Has(ann, "You have referred this student for discipline many times in the last 21 days.")) << ann;
  EXPECT_TRUE(Has(Page(2), "KVT Call Home List"));
  EXPECT_EQ(ChecklistRows(2), (std::vector<std::string>{"[] smit Adams, Ann", "[] jone Baker, Bob"}));
  // An emptied list still holds its end line, so it is never a file without lines here.
  EXPECT_EQ(t.Lines("callhome.dat"), std::vector<std::string>{"zzzzz"});
  EXPECT_EQ(s().printing.ReportWindowDays, 21);
  // The last report was Bob's, and the name is kept with the first name in front, unlike in the
  // list.
  EXPECT_EQ(s().core.LastSearchedName, "Bob Baker");
}

// Printing the current record for a name nobody has would head another
// student's report with the request.
TEST_F(ContactHomeTest, ARequestForAStudentNotOnFileIsSkippedAndNamed) {
  WriteLines(s().fs, "callhome.dat", {Request("ab", "Adams Ann"), Request("ac", "Nobody Here"), "zzzzz"});
  EXPECT_EQ(PrintContactHome(s()), ContactHomePrintEnd::Printed);
  // One report and the checklist: the unknown name gets neither a page nor a checklist row, only
  // the message.
  ASSERT_EQ(host.PrintedDocuments().size(), 2u);
  EXPECT_TRUE(Has(Page(0), "Ann Adams"));
  EXPECT_EQ(ChecklistRows(1), std::vector<std::string>{"[] smit Adams, Ann"});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(Has(told[0], "Nobody Here")) << told[0];
}

TEST_F(ContactHomeTest, AnEmptyListPrintsTheNoRequestsLineAndStaysAsItWas) {
  WriteLines(s().fs, "callhome.dat", {"zzzzz"});
  // One page does go out, but the result still says that no request was printed.
  EXPECT_EQ(PrintContactHome(s()), ContactHomePrintEnd::NothingPrinted);
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string page = Page(0);
  EXPECT_TRUE(Has(page, "NO CALL HOME REQUESTS TODAY"));
  // The position in the rendered page stands for the order on paper: the heading comes above the
  // line.
  EXPECT_LT(page.find("KVT Call Home List"), page.find("NO CALL HOME"));
  EXPECT_EQ(t.Lines("callhome.dat"), std::vector<std::string>{"zzzzz"});
}

TEST_F(ContactHomeTest, ACounselorAlertIsHeadedAtFourteenPointsWithTheKeyAsCode) {
  // Two dots in place of a staff key make the request a counselor alert. They match no entry of
  // the staff table, and the report shows the key itself between exclamation marks.
  WriteLines(s().fs, "callhome.dat", {Request("..", "Clark Cy"), "zzzzz"});
  PrintContactHome(s());
  const auto& texts = host.PrintedDocuments().at(0).pages.at(0).drawing.texts;
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Counselor Alert");
  EXPECT_EQ(texts[0].font.size, 14);
  EXPECT_EQ(texts[1].text, "!..!");
  EXPECT_EQ(texts[1].font.size, 12);
}

TEST_F(ContactHomeTest, AChecklistOfSeveralPagesNumbersEachPage) {
  WriteLines(s().fs, "callhome.dat",
             {Request("ab", "Adams Ann"), Request("ab", "Baker Bob"), Request("ac", "Clark Cy"), "zzzzz"});
  s().core.kvt.PageBottom = 1000;  // every checklist line passes the bottom
  PrintContactHome(s());
  // Three reports and one checklist. The checklist is a single document, however many pages it
  // has, so it is the last one.
  ASSERT_EQ(host.PrintedDocuments().size(), 4u);
  const auto& pages = host.PrintedDocuments().back().pages;
  ASSERT_EQ(pages.size(), 3u) << "one line a page, no page with its heading alone";
  for (std::size_t n = 0; n < 3; ++n) {
    const std::string grid = RenderTextGrid(pages[n].drawing);
    EXPECT_TRUE(Has(grid, "KVT Call Home List")) << n;
    EXPECT_TRUE(Has(grid, "page  " + std::to_string(n + 1))) << grid;
  }
  // Read across all three pages, the rows keep the sorted order: both requests of ab, then the one
  // of ac.
  EXPECT_EQ(ChecklistRows(3), (std::vector<std::string>{"[] smit Adams, Ann", "[] smit Baker, Bob", "[] jone Clark, Cy"}));
}

TEST_F(ContactHomeTest, AOnePageChecklistHasNoPageNumber) {
  WriteLines(s().fs, "callhome.dat", {Request("ab", "Adams Ann"), "zzzzz"});
  PrintContactHome(s());
  // Looks for the same text with two spaces that the numbered pages carry.
  EXPECT_FALSE(Has(Page(1), "page  ")) << Page(1);
}

// requests leaves out the end line, which the test adds itself. answers are given in the order the
// questions come, and emptied tells whether only the end line is left afterwards.
struct WarningCase {
  std::size_t requests;
  std::vector<ui::MsgResult> answers;
  ContactHomePrintEnd end;
  bool emptied;
};

TEST_F(ContactHomeTest, AListOfMoreThanTwentyLinesWarnsFirst) {
  // The end line counts too: 20 requests make 21 lines and bring the warning, 19 make 20 and do
  // not. Yes leads to the question about clearing, where OK empties the list and Cancel keeps it.
  // No goes on to print, and Cancel at the first question stops with the list untouched.
  const WarningCase cases[] = {
      {20, {ui::MsgResult::Cancel}, ContactHomePrintEnd::Stopped, false},
      {20, {ui::MsgResult::Yes, ui::MsgResult::OK}, ContactHomePrintEnd::Stopped, true},
      {20, {ui::MsgResult::Yes, ui::MsgResult::Cancel}, ContactHomePrintEnd::Stopped, false},
      {20, {ui::MsgResult::No}, ContactHomePrintEnd::Printed, true},
      {19, {}, ContactHomePrintEnd::Printed, true},
  };
  for (const WarningCase& c : cases) {
    std::vector<std::string> lines(c.requests, Request("ab", "Adams Ann"));
    lines.push_back("zzzzz");
    WriteLines(s().fs, "callhome.dat", lines);
    std::deque<ui::MsgResult> answers(c.answers.begin(), c.answers.end());
    std::vector<std::string> prompts;
    host.SetMessageResponder([&](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      if (q.buttons == ui::MsgButtons::OK) return ui::MsgResult::OK;  // the skipped names
      prompts.push_back(q.prompt);
      // A question too many is answered with Cancel and still recorded, so it shows up in the
      // count of prompts below.
      if (answers.empty()) return ui::MsgResult::Cancel;
      const ui::MsgResult a = answers.front();
      answers.pop_front();
      return a;
    });
    // Printed documents add up over the cases, so only the growth tells whether this one printed.
    const std::size_t before = host.PrintedDocuments().size();
    EXPECT_EQ(PrintContactHome(s()), c.end) << c.requests;
    EXPECT_TRUE(answers.empty()) << c.requests;
    EXPECT_EQ(prompts.size(), c.answers.size()) << c.requests;
    if (!prompts.empty()) {
      // The warning names the number of requests, 20, and not the 21 lines of the file.
      EXPECT_TRUE(Has(prompts[0], "Warning: there are 20 call homes. ")) << prompts[0];
    }
    EXPECT_EQ(host.PrintedDocuments().size() > before, c.end == ContactHomePrintEnd::Printed) << c.requests;
    EXPECT_EQ(t.Lines("callhome.dat").size() == 1, c.emptied) << c.requests;
  }
}

TEST(ContactHomeMessage, WordingFollowsTheSettingAndTheTaggedCodes) {
  // The closing sentence is the same for each wording. The remark about a tagged infraction goes
  // in front of it, on a line of its own.
  const std::string tail = "\rPlease contact his/her home and discuss the situation.";
  EXPECT_EQ(ContactHomeMessage(21, false, false),
            "You have referred this student for discipline many times in the last 21 days." + tail);
  EXPECT_EQ(ContactHomeMessage(14, true, false),
            "You have issued several detention slips to this student in the last 14 days." + tail);
  EXPECT_EQ(ContactHomeMessage(7, true, true),
            "You have issued several detention slips to this student in the last 7 days.\r(Or cited a tagged infraction)" +
                tail);
}

TEST_F(ContactHomeTest, TheSlipWordingMarkerChangesThePrintedMessage) {
  // The wording is switched by a file, not by a field of the settings. The 21 days stay, since
  // only the sentence around them changes.
  WriteLines(s().fs, kCallHomeSlipWordingMarker, {""});
  WriteLines(s().fs, "callhome.dat", {Request("ab", "Adams Ann"), "zzzzz"});
  PrintContactHome(s());
  EXPECT_TRUE(Has(Page(0), "You have issued several detention slips to this student in the last 21 days."));
}

TEST_F(ContactHomeTest, PrintingPausesTheTimersAndArmsThemAgain) {
  t.AttachScreen();
  s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(host); });
  auto& main = s().forms->Get<TestMainWindow>("frmMain");
  main.Show();
  main.WebTimer.SetEnabled(true);
  s().core.WebTimerWasOn = true;
  bool pausedWhilePrinting = false;
  // The message box opens in the middle of the run, which gives the test a moment to look at the
  // timer while printing is under way.
  host.SetMessageResponder([&](const ui::MessageRequest&) -> std::optional<ui::MsgResult> {
    pausedWhilePrinting = !main.WebTimer.Enabled();
    return ui::MsgResult::OK;
  });
  // A name that is not on file is what makes the box appear. With known students the function
  // above would not be called.
  WriteLines(s().fs, "callhome.dat", {Request("ab", "Nobody Here"), "zzzzz"});
  PrintContactHome(s());
  EXPECT_TRUE(pausedWhilePrinting);
  EXPECT_TRUE(main.WebTimer.Enabled());
}

// The list is sorted and emptied on disk: a kill or a failure at any write
// leaves the requests as they were (in some order) or the empty list.
TEST_F(ContactHomeTest, ACutShortPrintLeavesTheListWholeOrEmpty) {
  const std::vector<std::string> list = {Request("ac", "Baker Bob"), Request("ab", "Adams Ann"), "zzzzz"};
  // The same lines with ab before ac, written out by hand, for a run that ended between the
  // sorting and the clearing.
  std::vector<std::string> sorted = {list[1], list[0], list[2]};
  std::uint64_t points = 0;
  // The first pass ends the run at the point, the second lets the operation fail there. Both must
  // leave one of the same three contents.
  for (const bool kill : {true, false}) {
    bool reached = true;
    for (std::uint64_t n = 1; reached; ++n) {
      WriteLines(s().fs, "callhome.dat", list);
      reached = kill ? EndsAtFaultPoint(n, [&] { PrintContactHome(s()); })
                     : FailsAtFaultPoint(n, [&] { PrintContactHome(s()); });
      // The fault must be gone before the list is read here and written anew for the next round.
      fault_points::Disarm();
      const std::vector<std::string> now = t.Lines("callhome.dat");
      EXPECT_TRUE(now == list || now == sorted || now == std::vector<std::string>{"zzzzz"}) << n;
      if (reached) ++points;
    }
  }
  // Points are added up over both passes, so this guards against a loop that never reached a
  // write.
  EXPECT_GE(points, 4u) << "the sort and the clearing each write, sync and rename";
}

TEST_F(ContactHomeTest, AChecklistThePrinterRefusesLeavesTheListForTheNextPrint) {
  const std::vector<std::string> list = {Request("ab", "Adams Ann"), Request("ac", "Baker Bob"), "zzzzz"};
  WriteLines(s().fs, "callhome.dat", list);
  // Two documents are still accepted, which covers the two reports. The third, the checklist, is
  // the one refused.
  host.PrinterDevice().RefuseDocuments(2);
  EXPECT_EQ(PrintContactHome(s()), ContactHomePrintEnd::NotPrinted);
  EXPECT_EQ(host.PrintedDocuments().size(), 2u) << "the reports went, the checklist did not";
  // The list is emptied only once the checklist has gone out, so a repeated print has the requests
  // again. They were written in sorted order, so the sorting does not change the comparison.
  EXPECT_EQ(t.Lines("callhome.dat"), list);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Error 482: Printer error"), std::string::npos) << told[0];
}

class ContactHomeWindowTest : public ContactHomeTest {
 protected:
  // Attaches the screen before connecting the window, which the tests then open through the entry
  // port, as a caller in the program does.
  ContactHomeWindowTest() {
    t.AttachScreen();
    ConnectContactHome(s());
  }
  frmContactHome& Window() { return s().forms->Get<frmContactHome>(); }
};

TEST_F(ContactHomeWindowTest, OpensWithTheCountAndOnlyCancelWhenTheListIsEmpty) {
  // The last argument tells whether there is anything to print or clear. With false, Cancel is the
  // only way on, and it unloads the window.
  s().ports.entry.showContactHome(s(), "There appears to be 0 requests.", false);
  frmContactHome& w = Window();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.countText.Caption(), "There appears to be 0 requests.");
  EXPECT_FALSE(w.cmdPrintContacts.Enabled());
  EXPECT_FALSE(w.cmdClear.Enabled());
  w.cmdCancel.UserClick();
  EXPECT_FALSE(w.Loaded());
}

// The window closes after either reply. Cancel leaves the request and the end line, two lines, and
// OK leaves the end line alone.
TEST_F(ContactHomeWindowTest, ClearAsksAndEmptiesOnlyOnOk) {
  for (const ui::MsgResult a : {ui::MsgResult::Cancel, ui::MsgResult::OK}) {
    WriteLines(s().fs, "callhome.dat", {Request("ab", "Adams Ann"), "zzzzz"});
    answer = a;
    s().ports.entry.showContactHome(s(), "There appears to be 1 requests.", true);
    Window().cmdClear.UserClick();
    EXPECT_FALSE(Window().Loaded());
    EXPECT_EQ(t.Lines("callhome.dat").size(), a == ui::MsgResult::OK ? 1u : 2u);
  }
  // One question for each round, so the two rounds give the same text twice.
  EXPECT_EQ(asked, (std::vector<std::string>(2, "List will be empty and rebuilt with your next entries")));
}

TEST_F(ContactHomeWindowTest, ThePrintRunPressesPrintWithoutShowingTheWindow) {
  WriteLines(s().fs, "callhome.dat", {Request("ab", "Adams Ann"), "zzzzz"});
  s().ports.entry.printContactHome(s());
  // One report and the checklist, the same output as from a direct call to PrintContactHome.
  EXPECT_EQ(host.PrintedDocuments().size(), 2u);
  // Although the run goes through the window's button, no window may stay loaded behind it.
  EXPECT_FALSE(Window().Loaded());
  EXPECT_EQ(t.Lines("callhome.dat"), std::vector<std::string>{"zzzzz"});
}

}  // namespace
}  // namespace kvt::test
