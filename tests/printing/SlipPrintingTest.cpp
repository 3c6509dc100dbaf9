// The day's slips: bands, pages and print documents, the reasons walked
// from the history, the notice and standing lines, confirmation slips.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/standing/PointsStanding.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "platform/print/Printer.h"
#include "printing/clearing/ConfirmationMarks.h"
#include "printing/queue/QueueLine.h"
#include "printing/reminders/ServeDates.h"
#include "printing/slips/PrintSlips.h"
#include "printing/slips/SlipTexts.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Runs the day's queue through PrintSlips and reads the slips back from the printed pages, and
// checks the parts that supply their text separately. A test puts student records and queue lines
// in place, then prints; PrintSlips sorts the queue by staff code, reads each student and fills up
// to four bands a page and five pages a document. The queue file stays after a run, so a test can
// print it again. Printed documents pile up in the host, so firstDoc_ must move forward before a
// later run is examined on its own.
class SlipPrintingTest : public PrintingTest {
 protected:
  headless::HeadlessHost& host = t.host();
  std::size_t firstDoc_ = 0;  // documents of earlier runs in this test

  // Returns copies of the documents from firstDoc_ on. The cast is there because iterator offsets
  // are signed.
  std::vector<PrintedDocument> Docs() {
    const auto& all = host.PrintedDocuments();
    return {all.begin() + static_cast<std::ptrdiff_t>(firstDoc_), all.end()};
  }

  // Students 1 .. n owing stage 1; the first `firstGroup` queued under
  // smit, the rest under jone.
  void QueueStudents(int n, int firstGroup) {
    std::vector<std::string> lines;
    for (int k = 1; k <= n; ++k) {
      Put(static_cast<std::uint32_t>(k), Owing(1, "S" + std::to_string(1000 + k)).Build());
      // The stage is held as the bit 1 << stage beside kOwes, so 2 means stage 1, 4 stage 2 and 8
      // stage 3.
      lines.push_back(DetentionLine(k <= firstGroup ? "smit" : "jone", kOwes | 2, 'x', static_cast<std::uint32_t>(k), false));
    }
    // This replaces the whole queue, so nothing of an earlier case is left in it.
    WriteLines(s().fs, "list.dat", lines);
  }

  // Documents, their pages, and the bands whose rule each page holds.
  std::vector<std::vector<std::vector<int>>> Bands() {
    // Each slip draws one rule near the lower end of its band, so the rule's height divided by the
    // band's gives the band number. Adding 0.5 before the cut rounds to the nearest: 1.98 bands
    // becomes 2, where a plain cast would give 1.
    const double band = (s().host->printer().ScaleHeight() - 1600) / 4;
    std::vector<std::vector<std::vector<int>>> out;
    for (const PrintedDocument& d : Docs()) {
      out.emplace_back();
      for (const PrintedPage& page : d.pages) {
        out.back().emplace_back();
        for (const LineMark& l : page.drawing.lines) out.back().back().push_back(static_cast<int>(l.y1 / band + 0.5));
      }
    }
    return out;
  }

  // The dump sets each text between bars, so searching for "|Lunch|" finds that exact text and not
  // a longer one holding it.
  std::string AllPages() {
    std::string all;
    for (const PrintedDocument& d : Docs())
      for (const PrintedPage& page : d.pages) all += DumpPage(page.drawing) + "----\n";
    return all;
  }
};

using Pages = std::vector<std::vector<std::vector<int>>>;

TEST_F(SlipPrintingTest, BandsPagesAndDocumentsFollowLineTwo) {
  const std::vector<int> four{1, 2, 3, 4};
  struct Case {
    const char* line2;
    int slips, firstGroup;
    Pages expected;
  };
  // With "0" a change of staff code doesn't start a new page; otherwise it does, so two slips of
  // jone fill one page and four of smit the next. With "3" each slip has its own page. The last
  // case fills five pages with 20 slips and puts the 21st in a second document.
  const Case cases[] = {
      {"0", 6, 6, {{four, {1, 2}}}},
      {"0", 6, 4, {{four, {1, 2}}}},
      {"1", 6, 4, {{{1, 2}, four}}},  // jone sorts first
      {"1", 6, 3, {{{1, 2, 3}, {1, 2, 3}}}},
      {"3", 3, 3, {{{1}, {1}, {1}}}},
      {"0", 21, 21, {{four, four, four, four, four}, {{1}}}},
  };
  for (const Case& c : cases) {
    // Taken before the run, so that Bands sees the documents of this case alone.
    firstDoc_ = host.PrintedDocuments().size();
    s().core.site.SaveTimeMode = std::string(c.line2) != "0";
    s().core.site.OnePerPage = std::string(c.line2) == "3";
    QueueStudents(c.slips, c.firstGroup);
    // Printing reads other students, so one is put on the screen first for the check after the
    // loop that it is still there.
    ShowOnScreen();
    PrintSlips(s());
    EXPECT_EQ(Bands(), c.expected) << "line 2 " << c.line2 << ", " << c.slips << " slips, " << c.firstGroup
                                   << " of the first staff code";
  }
  ExpectScreenStudentKept();
}

TEST_F(SlipPrintingTest, AnEmptyQueueSaysSoAndPrintsNothing) {
  // A queue that holds just the line "done" counts as empty.
  WriteLines(s().fs, "list.dat", {"done"});
  PrintSlips(s());
  EXPECT_EQ(told, std::vector<std::string>{kNoSlipsText});
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_TRUE(host.PrintedDocuments().empty());
}

TEST_F(SlipPrintingTest, ADetentionSlipReadsAsItShould) {
  s().core.School = "Hill School";
  s().core.kvt.PrintDemerits = "yes";
  // The first index is the stage and the second the title, so this names what a student owing
  // stage 2 is assigned to.
  s().core.site.ConsequenceTable[2][1] = "Lunch Detention";
  s().core.site.InfractionNames = {"", "Late to class", "Fighting"};
  StudentRecord r = Owing(2, "S0001").Build();
  r.SetConsequenceByte(kOwes | 4);
  // The count is stored two characters wide, and the standing line prints it with its leading
  // blank.
  r.SetDemeritCount(" 2");
  Put(1, r);
  WriteLines(s().fs, "list.dat", {DetentionLine("smit", kOwes | 4, 'x', 1, false)});
  PrintSlips(s());
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const SurfacePage& drawn = host.PrintedDocuments()[0].pages[0].drawing;
  const std::string grid = RenderTextGrid(drawn);
  // The grid shows the words of the slip without regard to their exact position.
  for (const char* text : {"smit - 7th", "Anna Smith", "You have been assigned to", "Lunch Detention",
                           "You were assigned to this for failure to:", "This slip printed on 09-15-21", "Hill School",
                           " 2 demerits - You are on Quorin Level One"})
    EXPECT_NE(grid.find(text), std::string::npos) << text << "\n" << grid;
  const std::string dump = DumpPage(drawn);
  // The dump adds coordinates and fonts: the reason lines have their columns at 150, 820, 1500,
  // 2800 and 3000. The last column's string joins place, font and text, so moving or restyling the
  // infraction name fails here.
  for (const char* text : {"T 150,", "|09-15|", "T 820,", "|smit|", "T 1500,", "|Infraction +|", "T 2800,", "|1|",
                           "T 3000,1564 times new roman 10 |Late to class|", "|09-14|"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
}

TEST_F(SlipPrintingTest, TheSlipGivenMarkPrintsNoSlip) {
  StudentRecord r = Owing(1, "S0001").Build();
  r.SetFlagRegister(std::string(1, '\x02'));
  Put(1, r);
  Put(2, Owing(1, "S0002").Build());
  WriteLines(s().fs, "list.dat", {"smita1001", "smita1002"});
  PrintSlips(s());
  // The student passed over leaves no gap: the second student's slip takes the first band.
  EXPECT_EQ(Bands(), (Pages{{{1}}}));
}

// One walk through a history listed newest first, with the kinds of line it should give and the
// number of progressive entries left uncounted on the slip.
struct ReasonCase {
  const char* what;
  std::vector<std::string> history;
  bool minorsOn;
  std::vector<std::string> kinds;  // "F" for the fresh start
  int more;
};

TEST_F(SlipPrintingTest, TheReasonsWalkTheNewestEntries) {
  const std::string inf = "Infraction +";
  // A slip has room for four reasons, and just the progressive entries beyond them are counted:
  // six give four lines and 2 more, while a minor or regressive entry past the fourth adds
  // nothing. A fresh start gets a line and ends the walk; a restart ends it without one. An entry
  // 13 days old is still listed, one of 14 days is not.
  const ReasonCase cases[] = {
      {"six progressive", Infractions(6), false, {inf, inf, inf, inf}, 2},
      {"five progressive", Infractions(5), false, {inf, inf, inf, inf}, 1},
      {"fresh start third", {Inf('A', 0), Inf('A', 1), Fresh(2), Inf('A', 3)}, false, {inf, inf, "F"}, 0},
      {"older than 13 days", {Inf('A', 0), Inf('A', 13), Inf('A', 14), Inf('A', 15)}, false, {inf, inf}, 0},
      {"restart stops", {Inf('A', 0), Restart(1), Inf('A', 2)}, false, {inf}, 0},
      {"minors off", {Minor('T', 0), Inf('A', 1)}, false, {inf}, 0},
      {"minors on", {Minor('T', 0), Inf('A', 1)}, true, {"Minor +", inf}, 0},
      {"regressive", {Inf('A', 0, '@')}, false, {"Infraction -"}, 0},
      {"minors and regressive beyond four", {Inf('A', 0), Inf('A', 1), Inf('A', 2), Inf('A', 3), Minor('T', 4),
                                             Inf('A', 5, '@'), Inf('A', 6)}, true, {inf, inf, inf, inf}, 1},
      {"force and extra codes passed over", {Force('2', 0), Extra('B', 0), Inf('A', 1)}, false, {inf}, 0},
  };
  for (const ReasonCase& c : cases) {
    s().core.kvt.IncludeMinorsOn = c.minorsOn ? "yes" : "no";
    const StudentRecord r = RecordBuilder().Name("Smith Anna").History(c.history).Build();
    const SlipReasons got = WalkSlipReasons(s(), r);
    std::vector<std::string> kinds;
    // A fresh start is told by its flag, so it gets a letter of its own here and its kind isn't
    // compared.
    for (const SlipReason& line : got.lines) kinds.push_back(line.freshStart ? "F" : line.kind);
    EXPECT_EQ(kinds, c.kinds) << c.what;
    EXPECT_EQ(got.more, c.more) << c.what;
  }
  // With nothing left over the text is one blank, not empty.
  EXPECT_EQ(MoreReasonsText(0), " ");
  EXPECT_EQ(MoreReasonsText(1), "And 1 more progressive infraction.");
  EXPECT_EQ(MoreReasonsText(2), "And 2 more progressive infractions!");
}

TEST_F(SlipPrintingTest, AReasonLineCarriesDateStaffAndDemerits) {
  s().core.kvt.PrintDemerits = "yes";
  // A code's position is its index in the site's tables, so B is 2. Z isn't in the list, which is
  // why the second entry below shows a question mark for its demerits.
  s().core.site.InfractionCodes = "0AB";
  const StudentRecord r = RecordBuilder().History({Inf('B', 1, '1', "ac"), "DabZ1X" + Ago(2)}).Build();
  const SlipReasons got = WalkSlipReasons(s(), r);
  ASSERT_EQ(got.lines.size(), 2u);
  EXPECT_EQ(got.lines[0].date, "09-14");
  EXPECT_EQ(got.lines[0].staff, "jone");
  EXPECT_EQ(got.lines[0].demerits, "5");
  EXPECT_EQ(got.lines[1].demerits, "?") << "a code the site lacks";
  // The walk reads the setting each time, so the same record now gives an empty demerits text.
  s().core.kvt.PrintDemerits = "no";
  EXPECT_EQ(WalkSlipReasons(s(), r).lines[0].demerits, "");
}

TEST_F(SlipPrintingTest, TheNoticeLine) {
  struct Case {
    const char* message;
    char letter;
    const char* text;
    bool malformed;
  };
  // The letters before the colon say which slips get the message, so "ab:" serves a and b but not
  // c. "no" means that there is no message and isn't malformed, while a text without a colon is.
  // Where nothing applies the text is one blank.
  const Case cases[] = {
      {"no", 'a', " ", false},
      {"ab:Bring a pencil", 'a', "Bring a pencil", false},
      {"ab:Bring a pencil", 'b', "Bring a pencil", false},
      {"ab:Bring a pencil", 'c', " ", false},
      {"Bring a pencil", 'a', " ", true},
  };
  for (const Case& c : cases) {
    const SlipNotice n = NoticeFromMessage(c.message, c.letter);
    EXPECT_EQ(n.text, c.text) << c.message << " " << c.letter;
    EXPECT_EQ(n.malformed, c.malformed) << c.message;
  }
  EXPECT_EQ(ReminderStageOf(kOwes | 8), 3);
  EXPECT_EQ(ReminderStageOf(kOwes | 2), 1);
  // Without kOwes the stage bits are ignored and the stage falls back to 1.
  EXPECT_EQ(ReminderStageOf(8), 1) << "nothing owed";
}

TEST_F(SlipPrintingTest, TheServeDateReminderWinsOverTheMessage) {
  s().core.site.SpecialMessage = "a:Bring a pencil";
  // The reminder is filled in memory while its file doesn't exist yet, so the first run still
  // prints the site's message.
  ServeDateReminder& r = s().printing.reminders[1];
  r.days = "35";
  r.prefix = "Lunch on";
  r.date = s().clock->Today();
  QueueStudents(1, 1);
  PrintSlips(s());
  EXPECT_NE(AllPages().find("|Bring a pencil|"), std::string::npos) << AllPages();
  // The file's presence is what switches the reminders on. It can be empty because the slip takes
  // its text from the reminder already in memory.
  t.Write(kReminderFile, "");
  firstDoc_ = host.PrintedDocuments().size();
  PrintSlips(s());
  EXPECT_EQ(AllPages().find("Bring a pencil"), std::string::npos);
  EXPECT_NE(AllPages().find("|Lunch on " + ServeDateCaption(r.date) + "|"), std::string::npos) << AllPages();
}

TEST_F(SlipPrintingTest, AMessageWithoutAColonIsToldOnceAndTheSlipsPrint) {
  s().core.site.SpecialMessage = "Bring a pencil";
  QueueStudents(3, 3);
  PrintSlips(s());
  // Three slips meet the same malformed message, but it is told once for the run and no slip is
  // lost over it.
  EXPECT_EQ(told, std::vector<std::string>{kStudyPromptError});
  EXPECT_EQ(Bands(), (Pages{{{1, 2, 3}}}));
}

TEST_F(SlipPrintingTest, AWideNoticePrintsSmaller) {
  // The "a:" addresses the message to the stage 1 slip, and 120 wide letters are more than the
  // notice line can hold at its usual size.
  s().core.site.SpecialMessage = "a:" + std::string(120, 'W');
  QueueStudents(1, 1);
  PrintSlips(s());
  const SurfacePage& page = host.PrintedDocuments().at(0).pages.at(0).drawing;
  // The notice is the one text that starts with these letters, so its runs can be picked out
  // without knowing their position.
  for (const TextRun& run : page.texts)
    if (run.text.starts_with("WWW")) {
      EXPECT_EQ(run.font.size, 10);
    }
}

TEST_F(SlipPrintingTest, TheStandingLine) {
  struct Case {
    bool locked, demerits, points;
    long count;
    const char* line;
  };
  // A lock wins over everything else. Points are 20 less the count, so 5 demerits print as 15
  // points and 23 as "Less than 0 points". Without the demerits setting the line gives the day
  // alone.
  const Case cases[] = {
      {true, true, true, 3, "Ask Principal about unlocking your Quorin Level"},
      {false, false, false, 3, "You could be back on Quorin Level One on 09-20-21"},
      {false, true, false, 3, " 3 demerits - You could be back on Quorin Level One on 09-20-21"},
      {false, true, true, 5, " 15 Points - You could be back on Quorin Level One on 09-20-21"},
      {false, true, true, 23, "Less than 0 points - You could be back on Quorin Level One on 09-20-21"},
  };
  for (const Case& c : cases) {
    // The values are matched by position, so their order must follow the struct. The last member,
    // whether the student is on level One, is left at its default here.
    StandingInputs in{c.locked, c.demerits, c.points, c.count, "Principal", "Quorin Level", "Quorin Level One",
                      "09-20-21"};
    EXPECT_EQ(StandingLineText(in), c.line);
  }
}

// A student on level One has no day back to be told: "on n/a" is never printed.
TEST_F(SlipPrintingTest, TheStandingLineOfAStudentWithoutADayBack) {
  struct Case {
    bool onLevelOne, demerits, points;
    const char* day;
    const char* line;
  };
  // On level One the day is ignored, whatever it holds. Off it, a missing day, either "n/a" or
  // empty, drops the whole sentence and leaves the count, or nothing when counts are off. Two
  // demerits make 18 points.
  const Case cases[] = {
      {true, false, false, "n/a", "You are on Quorin Level One"},
      {true, true, false, "n/a", " 2 demerits - You are on Quorin Level One"},
      {true, true, true, "", " 18 Points - You are on Quorin Level One"},
      {false, false, false, "n/a", ""},
      {false, true, false, "", " 2 demerits"},
      {false, true, true, "n/a", " 18 Points"},
  };
  for (const Case& c : cases) {
    StandingInputs in{false, c.demerits, c.points, 2, "Principal", "Quorin Level", "Quorin Level One", c.day,
                      c.onLevelOne};
    EXPECT_EQ(StandingLineText(in), c.line) << c.line;
  }
}

TEST_F(SlipPrintingTest, ASlipOfAStudentOnLevelOneSaysSo) {
  s().core.kvt.PrintDemerits = "yes";
  // A limit of 9 keeps this student on level One, where no day back exists to be printed.
  s().core.site.LevelOneMax = 9;
  Put(1, Owing(1, "S0001").Build());
  WriteLines(s().fs, "list.dat", {DetentionLine("smit", kOwes | 2, 'x', 1, false)});
  PrintSlips(s());
  const std::string grid = RenderTextGrid(host.PrintedDocuments().at(0).pages.at(0).drawing);
  EXPECT_NE(grid.find("demerits - You are on Quorin Level One"), std::string::npos) << grid;
  EXPECT_EQ(grid.find("n/a"), std::string::npos) << grid;
  EXPECT_EQ(grid.find("You could be back"), std::string::npos) << grid;
}

// The site's PointsStanding marker, as the record screen reads it, puts
// the slip's standing line into points.
TEST_F(SlipPrintingTest, ThePointsStandingMarkerPrintsPoints) {
  s().core.kvt.PrintDemerits = "yes";
  Put(1, Owing(1, "S0001").Build());
  // The run without the marker has to come first, since the marker file stays once it is written.
  for (const bool points : {false, true}) {
    // An empty file is enough: the slip depends on the marker being there, not on its contents.
    if (points) t.Write(kPointsStandingMarker, "");
    WriteLines(s().fs, "list.dat", {"smita1001"});
    PrintSlips(s());
    const std::string all = AllPages();
    // Moved on after the pages are read, so that the second run isn't searched together with the
    // first.
    firstDoc_ = host.PrintedDocuments().size();
    EXPECT_EQ(all.find(" Points - You are on") != std::string::npos, points) << all;
    EXPECT_EQ(all.find(" demerits - You are on") != std::string::npos, !points) << all;
  }
}

TEST_F(SlipPrintingTest, ALockedStudentAsksToBeUnlocked) {
  StudentRecord r = Owing(1, "S0001").Build();
  // This flag makes the student locked, which changes both the level shown and the standing line.
  r.SetFlagRegister("+");
  Put(1, r);
  WriteLines(s().fs, "list.dat", {"smita1001"});
  PrintSlips(s());
  const std::string all = AllPages();
  EXPECT_NE(all.find("|Locked on Quorin Level Four|"), std::string::npos) << all;
  EXPECT_NE(all.find("|Ask Principal about unlocking your Quorin Level|"), std::string::npos) << all;
}

TEST_F(SlipPrintingTest, ConfirmationSlipsPrintEachWaitingLineOnceAndMarkIt) {
  Put(1, Owing(1, "S0001").Build());
  s().fs.MkDir("Confirmations");
  // The digit before the first bar is the state. The first and third lines wait to be printed; the
  // second, in state 3 with a count of 1, was printed before and must stay as it is.
  WriteLines(s().fs, "Confirmations\\S0001.txt",
             {"Dab1A2AB21| 0|Hall|09-13-21|Rude|Mr. Smith", "Dab1A3AB33| 1|Office|09-10-21|Late|Mr. Jones",
              "Auto3xAB31| 0|Lunch|09-14-21|Tardy|Mr. Brown"});
  // A leftover from an earlier run: it must neither reach a slip nor survive this one.
  t.Write("MoreConfirms.txt", "Dab1A2AB21| 0|Stale|09-13-21|Old|Nobody\r\n");
  // Both queue lines lead to the same student. The first prints all that waits, so the second adds
  // no slip.
  WriteLines(s().fs, "list.dat", {ConfirmationQueueLine("smit", '2', 'x', 1), ConfirmationQueueLine("smit", '3', 'x', 1)});
  PrintSlips(s());
  EXPECT_EQ(Bands(), (Pages{{{1, 2}}})) << "two lines waited, the second queue line finds none";
  const std::string all = AllPages();
  EXPECT_NE(all.find("|You were assigned this consequence on 09-13-21|"), std::string::npos) << all;
  EXPECT_NE(all.find("| for Tardy|"), std::string::npos) << all;
  EXPECT_NE(all.find("|You were assigned this consequence by Mr. Brown|"), std::string::npos) << all;
  EXPECT_EQ(all.find("Stale"), std::string::npos);
  // Printing changes the state from 1 to 3 in a D line and from 1 to 0 in an Auto line, and raises
  // both counts from 0 to 1. The lines keep their order.
  EXPECT_EQ(t.LinesIfAny("Confirmations\\S0001.txt"),
            (std::vector<std::string>{"Dab1A2AB23| 1|Hall|09-13-21|Rude|Mr. Smith",
                                      "Dab1A3AB33| 1|Office|09-10-21|Late|Mr. Jones",
                                      "Auto3xAB30| 1|Lunch|09-14-21|Tardy|Mr. Brown"}));
  EXPECT_TRUE(t.Exists("Confirmations\\Tag4Clear"));
  EXPECT_FALSE(t.Exists("MoreConfirms.txt"));
  EXPECT_FALSE(t.Exists("EvenMoreConfirms.txt"));
}

TEST_F(SlipPrintingTest, AFailingPrinterLeavesTheConfirmationsOfItsDocumentWaiting) {
  // 21 slips make two documents; the confirmation stands on the second.
  QueueStudents(20, 20);
  Put(21, Owing(1, "S0021").Build());
  s().fs.MkDir("Confirmations");
  const std::vector<std::string> waiting{"Dab1A2AB21| 0|Hall|09-13-21|Rude|Mr. Smith"};
  WriteLines(s().fs, "Confirmations\\S0021.txt", waiting);
  std::vector<std::string> queue = t.Lines("list.dat");
  // The code sorts after smit, so this slip becomes number 21, the first of the second document.
  queue.push_back(ConfirmationQueueLine("trka", '2', 'x', 21));  // sorts last
  WriteLines(s().fs, "list.dat", queue);
  // The printer takes one document and refuses the next, so the run fails with the confirmation's
  // document still unprinted.
  host.PrinterDevice().RefuseDocuments(1);
  ShowOnScreen();
  EXPECT_FALSE(PrintSlips(s()));
  EXPECT_EQ(Docs().size(), 1u);
  // Marks are written for a document once it has gone out. Marking while the slips are still being
  // drawn would lose this confirmation, since a marked line no longer waits.
  EXPECT_EQ(t.LinesIfAny("Confirmations\\S0021.txt"), waiting);
  EXPECT_FALSE(t.Exists("Confirmations\\Tag4Clear"));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Error 482: Printer error"), std::string::npos) << told[0];
  ExpectScreenStudentKept();

  host.PrinterDevice().AcceptDocuments();
  // The queue is still in place, so the same call prints both documents and now marks the line.
  EXPECT_TRUE(PrintSlips(s()));
  EXPECT_EQ(t.LinesIfAny("Confirmations\\S0021.txt"),
            (std::vector<std::string>{"Dab1A2AB23| 1|Hall|09-13-21|Rude|Mr. Smith"}));
  EXPECT_TRUE(t.Exists("Confirmations\\Tag4Clear"));
}

TEST_F(SlipPrintingTest, AWelcomeSlipForBackOnLevelOne) {
  t.Write("ExtraWelcome.txt", "Keep it up!\r\n");
  Put(1, Owing(1, "S0001").Build());
  // The kind of queue line decides which slip is printed: this student owes stage 1, yet gets the
  // welcome and no assignment text.
  WriteLines(s().fs, "list.dat", {BackOnLevelOneLine("smit", 1)});
  PrintSlips(s());
  const std::string all = AllPages();
  for (const char* text : {"|QUORIN LEVEL ONE|", "|Welcome Back!|", "|It is good to see you back on Quorin Level One.|",
                           "|Keep it up!|"})
    EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
  EXPECT_EQ(all.find("You have been assigned"), std::string::npos);
}

TEST(ConfirmationMarks, PrintedLinesCountAndChangeState) {
  // A waiting D line goes from 21 to 23 and its count from 4 to 5; an Auto line goes from 31 to
  // 30, and its unpadded count is written back two wide. A line in another state, or one too short
  // to hold these fields, passes through unchanged, so the result has as many lines as the input.
  EXPECT_EQ(MarkedPrintedLines({"Dab1A2AB21| 4|Hall", "Auto3xAB31|0|Lunch|x", "Dab1A2AB22| 0|Hall", "short"}),
            (std::vector<std::string>{"Dab1A2AB23| 5|Hall", "Auto3xAB30| 1|Lunch|x", "Dab1A2AB22| 0|Hall", "short"}));
}

}  // namespace
}  // namespace kvt::test
