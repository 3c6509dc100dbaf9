// The main window's buttons and the plain steps beside it.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessHost.h"
#include "startup/ClearSlips.h"
#include "startup/KvtProgram.h"
#include "startup/MainButtons.h"
#include "startup/ShutDown.h"
#include "startup/YearNames.h"
#include "startup/frmMain.h"
#include "platform/shell/EndProgram.h"
#include "core/records/StudentFile.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"
#include "tests/support/SampleSchool.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// Checks the main window and the start and shutdown steps around it, on a disk and message host
// that belong to the test. Plain functions are run over tables of values. Steps that need program
// state get a test::TestState: files are written and message answers queued first, then the step
// is called, then files, messages and counters are examined. Window tests share a fixture that
// copies the sample school, attaches the headless host and calls StartKvt, in that order, and
// destroys the forms afterwards.
TEST(ForceYearFolder, LastFolderBecomesThisYears) {
  struct Row {
    const char* in;
    const char* out;
  };
  // The last path component is replaced whatever it was: d:\data becomes d:\kvt21, and so does
  // d:\xkvt21, because merely ending in the year name is not enough. An earlier kvt2021 in the
  // path is left alone, and KVT21 is rewritten in lower case. With no backslash, or no text, the
  // result is the bare year name.
  for (const Row& r : {Row{"c:\\kvt\\kvt20", "c:\\kvt\\kvt21"}, Row{"d:\\data", "d:\\kvt21"},
                       Row{"c:\\kvt\\kvt21", "c:\\kvt\\kvt21"}, Row{"c:\\kvt\\KVT21", "c:\\kvt\\kvt21"},
                       Row{"d:\\kvt2021\\kvt20", "d:\\kvt2021\\kvt21"}, Row{"d:\\xkvt21", "d:\\kvt21"},
                       Row{"kvt21", "kvt21"}, Row{"", "kvt21"}}) {
    EXPECT_EQ(ForceYearFolder(r.in, "kvt21"), r.out) << r.in;
  }
}

TEST(CountTardies, RecountedFlags) {
  struct Row {
    const char* flags;
    int tardies;
    const char* out;
  };
  for (const Row& r : {Row{"2?????", 3, "3?????"}, Row{"?|2???", 3, "??3???"}, Row{"??????", 4, "??????"},
                       Row{"?????5", 1, "?????5"}, Row{"????5?", 1, "????1?"}, Row{"1?????", 9, "*?????"}, Row{"*??*??", 2, "2?????"},
                       Row{"?*????", 7, "?*????"}}) {
    EXPECT_EQ(RecountedFlags(r.flags, r.tardies), r.out) << r.flags << " " << r.tardies;
  }
}

// Each recount is written to its student; the record screen's student
// stays the one shown, with the flags written to it.
TEST(CountTardies, EachRecountIsWrittenAndTheScreensStudentStays) {
  test::TestState t;
  t.OpenDataFiles();
  const std::string tardy = "Dab1.XBM";
  // Abel's flag 2 stands against three tardies and Best's 1 against two, so both must change.
  // Cole's one entry differs from the tardy text, which makes the count zero and leaves the flag
  // alone.
  const std::vector<StudentRecord> school = {
      test::RecordBuilder().Name("Abel Ann").Flags("2?????").History({tardy, tardy, tardy}).Build(),
      test::RecordBuilder().Name("Best Bo").Flags("1?????").History({tardy, tardy}).Build(),
      test::RecordBuilder().Name("Cole Cy").Flags("1?????").History({"DabA1XBM"}).Build()};
  // Record numbers start at 1 and the vector at 0, hence n - 1.
  for (std::uint32_t n = 1; n <= school.size(); ++n) t.s().core.studentFile.Write(n, school[n - 1].Bytes());
  t.s().core.StudentCount = 3;
  // Record 2 is changed by the recount and record 3 is not, so both kinds of shown student are
  // covered. The second pass starts from flags already recounted and must leave them as they are.
  for (const std::uint32_t shown : {2u, 3u}) {
    ReadCurrentRecord(t.s(), shown);
    CountTardies(t.s());
    const auto flags = [&](std::uint32_t n) { return StudentRecord(t.s().core.studentFile.Read(n)).FlagRegister(); };
    EXPECT_EQ(flags(1), "3?????");
    EXPECT_EQ(flags(2), "2?????");
    EXPECT_EQ(flags(3), "1?????") << "no tardy, no recount";
    EXPECT_EQ(t.s().core.CurrentRecordNo, shown);
    // The copy in memory must match the file. For record 2 a stale copy would still hold flag 1
    // where the file has 2.
    EXPECT_EQ(t.s().core.CurrentRecord.Bytes(), t.s().core.studentFile.Read(shown)) << shown;
  }
}

TEST(ShutDownExceptions, KeepsTheLastSevenDaysAndOneEndLine) {
  // Lines are kept by their leading day code. BG to BM is seven codes with today's included, so BF
  // falls out and BG, the limit itself, stays. The AA,AA,AA end line sorts before the limit but is
  // kept, once, at the end.
  const std::vector<std::string> lines{"AC,1001,Old", "BF,1002,Eight days", "BG,1003,Seven days", "BM,1004,Today",
                                       "AA,AA,AA"};
  EXPECT_EQ(TrimmedExceptions(lines, "BG"),
            (std::vector<std::string>{"BG,1003,Seven days", "BM,1004,Today", "AA,AA,AA"}));
}

TEST(PendingWork, AUserIdBreakingTheStationNameRuleBlocksNothing) {
  test::TestState t;
  fs::create_directories(t.root() / "shared" / "alt");
  t.Write("PelkX.txt", "x\r\n");
  SharingValues& sh = t.s().core.sharing;
  sh.NetUserStatus = "Edit";
  sh.SetSharedFolder("c:\\shared\\");
  int warnings = 0;
  // Counts the warnings and answers them with OK, so the number shown can be checked after all the
  // ids have run.
  t.host().SetMessageResponder([&](const ui::MessageRequest&) -> std::optional<ui::MsgResult> {
    ++warnings;
    return ui::MsgResult::OK;
  });
  // A .put file is written for each id, so a different outcome can come only from the id itself.
  // CON is a reserved device name on Windows and the third id holds a line break; neither may
  // block.
  for (const std::string& id : {std::string("ed1"), std::string("CON"), std::string("ed\r\n1")}) {
    t.Write("c:\\shared\\alt\\" + id + ".put", "x\r\n");
    sh.NetUserID = id;
    EXPECT_EQ(PendingWorkBlocks(t.s()), id == "ed1") << id;
  }
  // The count runs over all three ids, so two of them must pass without a message.
  EXPECT_EQ(warnings, 1);
}

// The slip queue's question before the entry window: asked only while
// list.dat's first field is something other than "done".
TEST(SlipQueue, AsksToClearOnlyWhileSlipsWait) {
  struct Row {
    const char* listDat;  // nullptr: no list.dat
    bool asks;
  };
  // A missing or empty list.dat counts as no slips. In the last row "done" stands on the second
  // line, which does not help: the first field is 1001, so the question is asked.
  for (const Row& r : {Row{nullptr, false}, Row{"", false}, Row{"\"done\",3\r\n", false},
                       Row{"\"1001\",\"aa\"\r\n", true}, Row{"1001,aa\r\ndone\r\n", true}}) {
    for (const ui::MsgResult answer : {ui::MsgResult::Yes, ui::MsgResult::No}) {
      test::TestState t;
      if (r.listDat) t.Write("list.dat", r.listDat);
      int clears = 0;
      // The port is replaced by a counter, so a Yes is seen as a call and no slips are really
      // cleared.
      t.s().ports.printing.clearDetentionSlips = [&clears](ProgramState&) { ++clears; };
      // An answer is queued just for the rows where the question is expected.
      if (r.asks) t.host().AnswerMessage(answer, "The last set of slips may not have been cleared.");
      SlipQueueCheck(t.s());
      const bool asked = !t.host().Messages().empty();
      EXPECT_EQ(asked, r.asks) << (r.listDat ? r.listDat : "(none)");
      if (asked) {
        EXPECT_EQ(t.host().Messages().back().request.title, "STOP");
      }
      EXPECT_EQ(clears, r.asks && answer == ui::MsgResult::Yes ? 1 : 0) << (r.listDat ? r.listDat : "(none)");
      // Because clearing is a counter here, list.dat must survive a Yes as well: the check itself
      // does not delete the queue.
      EXPECT_EQ(t.Exists("list.dat"), r.listDat != nullptr) << "a readable queue is kept";
    }
  }
}

// The first entry of the day clears as Clear Slips does: printed
// confirmation slips are offered for review first, and reviewing them
// leaves the clearing for later.
TEST(SlipQueue, OffersTheReviewOfPrintedConfirmationsFirst) {
  for (const ui::MsgResult review : {ui::MsgResult::Yes, ui::MsgResult::No}) {
    test::TestState t;
    t.Write("list.dat", "smita1001\r\n");
    t.s().fs.MkDir("Confirmations");
    // An empty Tag4Clear is enough to mark confirmation slips as printed; its presence brings up
    // the second question.
    t.Write("Confirmations\\Tag4Clear", "");
    int clears = 0, reviews = 0;
    t.s().ports.printing.clearDetentionSlips = [&clears](ProgramState&) { ++clears; };
    // Counts the review and, since the count is then above zero, returns true in the same step.
    t.s().ports.printing.showConfirmationManager = [&reviews](ProgramState&) { return ++reviews > 0; };
    t.host().AnswerMessage(ui::MsgResult::Yes, "The last set of slips may not have been cleared.");
    // The answers are queued in the order of the questions: first whether to clear, then whether
    // to review.
    t.host().AnswerMessage(review, "Administrative Assignment confirmation slips have also been printed.");
    SlipQueueCheck(t.s());
    EXPECT_EQ(reviews, review == ui::MsgResult::Yes ? 1 : 0);
    // Exactly one of the two happens: a Yes to the review means no clearing in this call, a No
    // goes straight on to it.
    EXPECT_EQ(clears, review == ui::MsgResult::Yes ? 0 : 1);
  }
}

// An Editor is told who publishes; a Publisher or a station alone is not,
// nor an Editor while no publisher is logged on.
TEST(PublisherNote, AnEditorIsToldWhoPublishes) {
  struct Row {
    const char* status;
    bool publisherOn;
    bool told;
  };
  // "Editor" and "EDIT" both count as an editor, so neither the exact word nor its case decides.
  // The empty status is a station that does not share.
  for (const Row& r : {Row{"Editor", true, true}, Row{"EDIT", true, true}, Row{"Editor", false, false},
                       Row{"Publisher", true, false}, Row{"", true, false}}) {
    test::TestState t;
    fs::create_directories(t.root() / "shared");
    // The file is empty, so the "pat" in the expected note can come only from the file's name.
    if (r.publisherOn) t.Write("c:\\shared\\pat.pub", "");
    SharingValues& sh = t.s().core.sharing;
    sh.NetUserStatus = r.status;
    sh.SetSharedFolder("c:\\shared\\");
    if (r.told) t.host().AnswerMessage(ui::MsgResult::OK);
    PublisherNote(t.s());
    // This must stop the test on a mismatch, since back() below has no meaning on an empty message
    // list.
    ASSERT_EQ(t.host().Messages().size(), r.told ? 1u : 0u) << r.status << " " << r.publisherOn;
    if (!r.told) continue;
    const ui::MessageRequest& note = t.host().Messages().back().request;
    EXPECT_EQ(note.title, "Please note:");
    EXPECT_EQ(note.prompt, "pat is logged on as publisher. Student " + t.s().core.LevelWord +
                               "s may not be up to date if the publisher is currently entering infractions.");
  }
}

TEST(RequestCount, EndLineIsNoRequest) {
  test::TestState t;
  // Before callhome.dat is written the count reports that nothing was read, which is different
  // from a file with 0 requests.
  EXPECT_FALSE(CountRequests(t.s()).read);
  t.Write("callhome.dat", "zzzzz\r\n");
  RequestCount only = CountRequests(t.s());
  EXPECT_EQ(only.line, "There appears to be 0 requests.");
  EXPECT_FALSE(only.hasRequests);
  // Two lines, of which zzzzz is the end line, leave one request. The wording stays plural for 1.
  t.Write("callhome.dat", "aasmiDoe, Jane\r\nzzzzz\r\n");
  EXPECT_EQ(CountRequests(t.s()).line, "There appears to be 1 requests.");
  EXPECT_TRUE(CountRequests(t.s()).hasRequests);
}

// KVT started on the sample school, with the data files a test adds.
frmMain& StartOnTheSample(test::TestState& t, ui::Host& host, const std::vector<std::string>& extraFiles = {}) {
  test::CopySampleSchool(t.DataFolder());
  for (const std::string& name : extraFiles) t.Write(name, "");
  // The pointer to the data folder has to be on disk, and the host attached, before StartKvt runs.
  WriteLines(t.s().fs, t.s().BasePath() + "KVTpath.txt", {"c:\\kvt\\kvt21"});
  t.s().AttachUi(host);
  StartKvt(t.s());
  // The forms collection owns the window, so the reference is good until DestroyAll.
  return t.s().forms->Get<frmMain>();
}

// A started main window on the sample school.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { main = &StartOnTheSample(t, host); }
  // Members are destroyed in reverse order, so the host would go before the state that holds the
  // forms. Destroying the forms here lets them go while their host still exists.
  void TearDown() override { t.s().forms->DestroyAll(); }

  test::TestState t;
  RecordingShell shell;
  // Built from the clock of t and from shell, so it must be declared after both.
  headless::HeadlessHost host{t.clock(), shell};
  frmMain* main = nullptr;
};

TEST_F(MainWindow, EveryButtonPausesTheWebTimerAndStampsTheTime) {
  ASSERT_TRUE(main->IsShown());
  EXPECT_EQ(t.s().core.StudentCount, 10u);
  // Answers for the input box and the two modal windows are set before the clicks, because a click
  // does not return until its window has been dealt with.
  host.CancelInput("Student's name or id number");  // Student Record asks for a student
  host.OnModal("frmAwardSlip", [](ui::Form& f) { f.Unload(); });  // Slip Maker's window
  host.OnModal("frmAddStudent", [](ui::Form& f) { f.Unload(); });
  // Student Record, "Groups", "Add Student", Minor Infractions, Infractions, "Detention Slips", "Attendance
  // Lists", "30 Day Reports", "Contact Home Requests", "Quorin Level Lists", Slip Maker, "Data Analysis",
  // Utilities.
  for (ui::CommandButton* b : {&main->cmdReport, &main->Command11, &main->Command10, &main->TimeOuts,
                               &main->Infractions, &main->Command3, &main->Command4, &main->Command7, &main->Command9,
                               &main->Command5, &main->cmdSlipMaker, &main->Command13, &main->cmdUtilities}) {
    // The previous click switched the timer off, so it is switched on again for each button.
    // Otherwise only the first button would be tested.
    main->WebTimer.SetEnabled(true);
    // Moving the clock makes this button's stamp differ from the one left by the button before it.
    t.clock().Advance(5);
    b->UserClick();
    EXPECT_FALSE(main->WebTimer.Enabled()) << b->Name();
    EXPECT_EQ(t.s().core.LastActivityTime, t.clock().Now().SecondsSinceMidnight()) << b->Name();
  }
  EXPECT_EQ(t.s().forms->Existing("frmQuicky"), nullptr) << "every button's window is built";
}

TEST_F(MainWindow, UtilitiesWithShiftOrAltTurnsTracingOn) {
  struct Row {
    int shift;
    bool tracing;
  };
  for (const Row& r : {Row{0, false}, Row{ui::kShiftMask, true}, Row{ui::kAltMask, true}, Row{ui::kCtrlMask, false}}) {
    // Reset for each row, or the true left by Shift would hide a failure in the Alt row and break
    // the Ctrl row.
    t.s().startup.StartUpLogOn = false;
    main->cmdUtilities.UserClick(r.shift);
    EXPECT_EQ(t.s().startup.StartUpLogOn, r.tracing) << r.shift;
  }
}

TEST_F(MainWindow, MinorInfractionsReadsEnterTardiesOnlyWithTheMarker) {
  EXPECT_EQ(main->TimeOuts.Caption(), "Minor Infractions");
  // The fixture's window has already started without the marker, so the marked case needs a state,
  // shell and host of its own.
  test::TestState marked;
  RecordingShell markedShell;
  headless::HeadlessHost markedHost{marked.clock(), markedShell};
  frmMain& tardy = StartOnTheSample(marked, markedHost, {"TardyMethod.txt"});
  EXPECT_EQ(tardy.TimeOuts.Caption(), "Enter Tardies");
  // The fixture's TearDown does not reach this second state, so its forms are destroyed by hand
  // while markedHost still exists.
  marked.s().forms->DestroyAll();
}

TEST_F(MainWindow, GuideWithoutABrowserSaysWhereTheGuideIs) {
  // Ticking the help box is what makes the guide button visible.
  main->chkHelp.UserClick();
  ASSERT_TRUE(main->cmdGuide.Visible());
  // Changes the shell the program state really uses. The cast to a reference throws if that is not
  // a RecordingShell.
  dynamic_cast<RecordingShell&>(*t.s().shell).acceptOpen = false;
  host.AnswerMessage(ui::MsgResult::OK, "No web browser could be started to show the Operator's Guide.");
  main->cmdGuide.UserClick();
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].request.icon, ui::MsgIcon::Information);
  EXPECT_NE(host.Messages()[0].request.prompt.find("It is on the web at:\r\n"), std::string::npos);
}

TEST_F(MainWindow, ClearSlipsCleansLastYearsQueueOnce) {
  const fs::path queue = t.DataFolder() / "Confirmations";
  fs::create_directories(queue / "VerboseStaff");
  // The empty file named kvt20 records the year the queue was last cleaned for.
  t.Write("Confirmations\\kvt20", "");
  t.Write("Confirmations\\1001.txt", "slip\r\n");
  t.Write("Confirmations\\VerboseStaff\\aasmi.dat", "x\r\n");
  // In the queue folder itself the .txt slip goes and this .dat stays, while a .dat in
  // VerboseStaff is removed.
  t.Write("Confirmations\\keep.dat", "x\r\n");
  // Answering No to the clearing does not hold back the cleaning of last year's files.
  host.AnswerMessage(ui::MsgResult::No, "Are you sure you want to clear detention slips");
  main->Command6.UserClick();  // "Clear Slips"
  EXPECT_FALSE(fs::exists(queue / "kvt20"));
  EXPECT_TRUE(fs::exists(queue / "kvt21"));
  EXPECT_FALSE(fs::exists(queue / "1001.txt"));
  EXPECT_FALSE(fs::exists(queue / "VerboseStaff" / "aasmi.dat"));
  EXPECT_TRUE(fs::exists(queue / "keep.dat"));
  const std::vector<std::string> log = t.Lines(t.s().BasePath() + "Master.kvt21.log");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Confirmation files cleaned out from last year"), std::string::npos);
  // The marker now reads kvt21, so a slip written after the cleaning must outlast a second click.
  t.Write("Confirmations\\1002.txt", "slip\r\n");
  host.AnswerMessage(ui::MsgResult::No, "Are you sure you want to clear detention slips");
  main->Command6.UserClick();  // "Clear Slips"
  EXPECT_TRUE(fs::exists(queue / "1002.txt"));
}

TEST_F(MainWindow, CloseEndsTheProgram) {
  t.Write(t.s().BasePath() + "refreshweb.txt", "");
  // Close ends the program by throwing ProgramEnded, so getting past the click is a failure.
  try {
    main->Command1.UserClick();  // "Close"
    ADD_FAILURE() << "Close returned";
  } catch (const ProgramEnded& e) {
    EXPECT_EQ(e.Reason(), "Close");
  }
  EXPECT_FALSE(t.Exists(t.s().BasePath() + "refreshweb.txt"));
}

}  // namespace
}  // namespace kvt
