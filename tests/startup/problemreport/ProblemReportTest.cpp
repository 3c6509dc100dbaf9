// The problem report: the mailer's argument vector (placeholders, no
// station name, an empty host name, a school name full of command
// characters), the ways it is not sent (reporting off, pending while
// tracing, update reports off, the user's No), the report kept when no
// mailer is set up, the failures that are said, and what leaves: the
// header on top and no student's name, ID or phone number in the logs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/Shell.h"
#include "startup/problemreport/ProblemReport.h"
#include "startup/problemreport/ReportCommand.h"
#include "startup/problemreport/frmSendReport.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

constexpr const char* kMailerTemplate = "kvtReport.exe -s \"$\" -a \"c:\\kvt\\StartUp.log\" -f support@kvt.example\r\n";

// A station named PC7 with a mailer, its template and a start-up log, everything a report needs to
// go out. It answers the message boxes and the send form itself and records what was shown, so a
// test can check both what the user was told and what was started.
class ReportStation {
 public:
  ReportStation() {
    s().core.School = "Lincoln High";
    // With the trace on, Blab leaves the report pending instead of sending it, so the station
    // starts with it off.
    s().startup.StartUpLogOn = false;
    t.Write("hostName.txt", "PC7\r\n");
    t.Write(Base() + "Report.txt", kMailerTemplate);
    t.Write(Base() + "kvtReport.exe", "mailer");
    t.Write(Base() + "StartUpLog.PC7.txt", "KVT launched: 9/15/2021 10:15:00 AM\r\nProgram is running. j= 3\r\n");
    // Boxes with only an OK button are kept in told. Any other box counts as a question, is kept
    // in asked and is answered No, so a report that waited for a Yes here would not go out.
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      if (q.buttons == ui::MsgButtons::OK) {
        told.push_back(q.prompt);
        return ui::MsgResult::OK;
      }
      asked.push_back(q.prompt);
      return ui::MsgResult::No;
    });
    t.AttachScreen();
    // Title and text are taken before the click, while the form still shows what the user would
    // decide on. The cast is to a reference, so another form under this name throws instead of
    // being passed over.
    t.host().OnModal(frmSendReport::kName, [this](ui::Form& f) {
      auto& w = dynamic_cast<frmSendReport&>(f);
      shownTitles.push_back(w.lblTitle.Caption());
      shownReports.push_back(w.txtReport.Text());
      // An empty list of answers means Don't Send, so a test must put true in sends before a
      // report that is shown first can leave.
      const bool send = !sends.empty() && sends.front();
      if (!sends.empty()) sends.erase(sends.begin());
      (send ? w.cmdSend : w.cmdDontSend).UserClick();
    });
  }
  // The destructor body runs while every member is still alive. The vectors are declared after t
  // and are destroyed before it, and the handlers write to them through this, so the forms have to
  // go here and not later with t.
  ~ReportStation() { t.s().forms->DestroyAll(); }
  ProgramState& s() { return t.s(); }
  RecordingShell& shell() { return dynamic_cast<RecordingShell&>(*t.s().shell); }
  std::string Base() { return t.s().BasePath(); }
  std::string CopyPath() { return s().fs.Resolve(Base() + "Report.StartUpLog.PC7.txt").string(); }
  // Gives the arguments of the latest start, or an empty list when nothing was started, because
  // back() on an empty vector is undefined.
  std::vector<std::string> Started() { return shell().started.empty() ? std::vector<std::string>{} : shell().started.back(); }

  test::TestState t;
  std::vector<std::string> told, asked;
  std::vector<bool> sends;  // the answers of frmSendReport, in turn
  std::vector<std::string> shownTitles, shownReports;
};

// The whole argument vector is compared, so a title that broke into two arguments, or a value put
// into the wrong one, fails the case. Every case runs on a new station because Blab leaves files
// behind that would change the next run.
TEST(ProblemReport, TheMailerGetsEachPlaceholderAsOneArgument) {
  struct Case {
    const char* name;
    std::string school;
    const char* myId;     // nullptr: none
    const char* profile;  // KvtProfile, nullptr: none
    const char* netUser;
    const char* systemInfo;  // in place of hostName.txt when set
    // Made of the school, the host name, a slash with the station name when there is one, and the
    // reason.
    std::string title;
    std::string sender;
    // The copy is named after the log it was made from: Report. and then StartUpLog.PC7.txt, or
    // StartUp.log when there is no host name.
    std::string logName;
  };
  // In the first case "Office 1,x" is cut at the comma, so the title shows PC7/Office 1, and the
  // address is cut again at the blank. In the third case both names exist and jdoe, the logged-on
  // user, wins over myID.txt. The path "..\x" is treated as no station name at all, so title and
  // address are those of the second case.
  const std::vector<Case> cases = {
      {"station from myID.txt", "Lincoln High", "Office 1,x", nullptr, "", nullptr,
       "Lincoln High - PC7/Office 1 - Report Sent", "Office@kvt.example", "Report.StartUpLog.PC7.txt"},
      {"no station name", "Lincoln High", nullptr, nullptr, "", nullptr, "Lincoln High - PC7 - Report Sent",
       "support@kvt.example", "Report.StartUpLog.PC7.txt"},
      {"logged-on user first", "Lincoln High", "Office 1", nullptr, "jdoe", nullptr,
       "Lincoln High - PC7/jdoe - Report Sent", "jdoe@kvt.example", "Report.StartUpLog.PC7.txt"},
      {"station from KvtProfile", "Lincoln High", nullptr, "Desk2", "", nullptr,
       "Lincoln High - PC7/Desk2 - Report Sent", "Desk2@kvt.example", "Report.StartUpLog.PC7.txt"},
      {"a station name that is a path is not taken", "Lincoln High", "..\\x", nullptr, "", nullptr,
       "Lincoln High - PC7 - Report Sent", "support@kvt.example", "Report.StartUpLog.PC7.txt"},
      {"empty host name", "Lincoln High", nullptr, nullptr, "", "OS Name: X\r\n", "Lincoln High -  - Report Sent",
       "support@kvt.example", "Report.StartUp.log"},
      {"command characters in the school's name", "A&B \"High\"; rm -rf ~ | $x `y` >z", nullptr, nullptr, "", nullptr,
       "A&B \"High\"; rm -rf ~ | $x `y` >z - PC7 - Report Sent", "support@kvt.example", "Report.StartUpLog.PC7.txt"},
  };
  for (const Case& c : cases) {
    ReportStation r;
    r.s().core.School = c.school;
    r.s().core.sharing.NetUserID = c.netUser;
    if (c.myId) r.t.Write("myID.txt", std::string(c.myId) + "\r\n");
    if (c.profile) r.t.Write(r.Base() + "KvtProfile", std::string(c.profile) + "\r\n");
    if (c.systemInfo) {
      // Without hostName.txt the name has to come from SystemInfo.txt, and the text there has no
      // host name in it. The title then keeps an empty place between its dashes, and the log to
      // send is StartUp.log, which therefore has to exist.
      r.s().fs.Kill("hostName.txt");
      r.t.Write("SystemInfo.txt", c.systemInfo);
      r.t.Write(r.Base() + "StartUp.log", "KVT launched\r\n");
    }
    EXPECT_EQ(Blab(r.s(), kUserReportReason), ReportOutcome::Started) << c.name;
    // Program and attachment are expected as resolved paths, while the switches pass unchanged.
    // The quotes round the $ in the template only group it and do not reach the mailer.
    const std::vector<std::string> expected = {r.s().fs.Resolve(r.Base() + "kvtReport.exe").string(), "-s", c.title, "-a",
                                               r.s().fs.Resolve(r.Base() + c.logName).string(), "-f", c.sender};
    EXPECT_EQ(r.Started(), expected) << c.name;
    EXPECT_TRUE(r.t.Exists(r.Base() + c.logName)) << c.name;
    EXPECT_TRUE(r.asked.empty()) << c.name << ": the user asked for it";
    // Report.bat is a one-line text form of the same arguments, so it must agree with what was
    // really started, also for the school name full of quotes and bars.
    EXPECT_EQ(r.t.Lines(r.Base() + "Report.bat"), std::vector<std::string>{CommandLineText(expected)}) << c.name;
  }
}

// Quotes group characters but do not end an argument, a doubled quote inside quotes stands for one
// quote, and a tab separates like a blank. Characters such as the semicolon have no meaning of
// their own.
TEST(ReportCommand, TheTemplateSplitsAtBlanksOutsideQuotesAndReportBatReadsBack) {
  struct Case {
    std::string line;
    std::vector<std::string> args;
  };
  // In the second line "b c" is followed directly by d, so both form the one argument b cd, and
  // the lone pair of quotes gives an empty argument that must not be dropped. A line of blanks
  // gives no arguments.
  const std::vector<Case> cases = {
      {"mail -s \"$\"  -a c:\\kvt\\StartUp.log", {"mail", "-s", "$", "-a", "c:\\kvt\\StartUp.log"}},
      {"a \"b c\"d \"\"", {"a", "b cd", ""}},
      {"\"say \"\"hi\"\"\"\t;rm", {"say \"hi\"", ";rm"}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandTemplate(c.line), c.args) << c.line;
    // Writing the arguments out and splitting them again must give the same list, so
    // CommandLineText has to quote blanks, quotes and empty arguments in the way the splitter
    // reads them.
    EXPECT_EQ(SplitCommandTemplate(CommandLineText(c.args)), c.args) << c.line;
  }
}

// The station starts without a myID.txt, so the name comes from KvtProfile. It is cut at the comma
// before it is stored: "Desk2,1" becomes Desk2.
TEST(ProblemReport, TheProfileNameIsKeptInANewMyIdFile) {
  ReportStation r;
  r.t.Write(r.Base() + "KvtProfile", "Desk2,1\r\n");
  Blab(r.s(), kUserReportReason);
  EXPECT_EQ(r.t.Lines("myID.txt"), std::vector<std::string>{"Desk2"});
}

// Each way has its own outcome, and none of them may start the mailer or show a message. Blab is
// called twice in each case, because a pending report must not be marked pending a second time.
TEST(ProblemReport, TheWaysAReportIsNotSentNow) {
  struct Case {
    const char* name;
    bool sharedOff, hereOff, tracing, noUpdates, mailerFile;
    const char* reason;
    ReportOutcome outcome;
    // Whether the file kvtReport, the mark of a pending report, is there after both calls.
    bool pendingAfter;
    // Whether Blab got as far as setting the host name. With SMTPoff in the shared folder it stops
    // before that; the other cases are decided later.
    bool hostFound;
  };
  const std::vector<Case> cases = {
      {"SMTPoff in the shared folder", true, false, false, false, true, " - Report Sent", ReportOutcome::ReportingOff,
       false, false},
      {"tracing: pending", false, false, true, false, true, " - Sharing SetUp", ReportOutcome::Pending, true, true},
      {"tracing without a mailer file", false, false, true, false, false, " - Sharing SetUp", ReportOutcome::NotPending,
       false, true},
      {"no update reports", false, false, false, true, true, " - software updated", ReportOutcome::UpdatesOff, false,
       true},
  };
  for (const Case& c : cases) {
    ReportStation r;
    r.s().fs.MkDir("c:\\shared");
    r.s().core.sharing.SetSharedFolder("c:\\shared\\");
    if (c.sharedOff) r.t.Write("c:\\shared\\SMTPoff", "");
    r.s().startup.StartUpLogOn = c.tracing;
    r.s().install.noUpdateReports = c.noUpdates;
    // Nothing is marked pending when the mailer file is missing, so tracing alone gives
    // NotPending.
    if (!c.mailerFile) r.s().fs.Kill(r.Base() + "kvtReport.exe");
    EXPECT_EQ(Blab(r.s(), c.reason), c.outcome) << c.name;
    // Only the pending case changes its answer: the first call returns Pending and leaves the
    // mark, the second finds it and returns NotPending. The other cases repeat their first
    // outcome.
    EXPECT_EQ(Blab(r.s(), c.reason), c.tracing && c.mailerFile ? ReportOutcome::NotPending : c.outcome) << c.name;
    EXPECT_TRUE(r.shell().started.empty()) << c.name;
    // This name has no extension; it is the mark and not the mailer kvtReport.exe, which is there
    // in most cases.
    EXPECT_EQ(r.t.Exists(r.Base() + "kvtReport"), c.pendingAfter) << c.name;
    EXPECT_EQ(r.s().core.sharing.HostName == "PC7", c.hostFound) << c.name;
    EXPECT_TRUE(r.told.empty() && r.asked.empty()) << c.name;
  }
}

// A report with an automatic reason opens the form first, and the answer decides everything after
// it. A declined report leaves its header in place and one line in the master log; a sent one uses
// up the header and adds no such line.
TEST(ProblemReport, AnAutomaticReportIsShownFirstAndGoesOnlyOnSend) {
  for (bool send : {false, true}) {
    ReportStation r;
    r.sends = {send};
    // The names to replace come from the student file, so Smith John has to be a record here for
    // the log line below to be changed.
    r.t.Write("maindata.dat", test::RecordBytes({test::Student("Smith John", "S1234"), test::Marker()}));
    r.t.Write(r.Base() + "StartUpLog.PC7.txt",
              "=====================\r\n= log.dat contains: =\r\n=====================\r\nSmith John\r\n");
    r.t.Write(r.Base() + "Report.hdr", "9/15/2021 10:20 AM - Sharing SetUp\r\n");
    EXPECT_EQ(Blab(r.s(), " - Sharing SetUp"), send ? ReportOutcome::Started : ReportOutcome::Declined);
    EXPECT_EQ(r.shownTitles, std::vector<std::string>{"Lincoln High - PC7 - Sharing SetUp"});
    ASSERT_EQ(r.shownReports.size(), 1u);
    EXPECT_NE(r.shownReports[0].find("9/15/2021 10:20 AM - Sharing SetUp\r\n"), std::string::npos);
    // The form shows the text with the name already replaced, so the user judges exactly what
    // would be sent and not the station's own log.
    EXPECT_NE(r.shownReports[0].find("\r\n[student] [student]\r\n"), std::string::npos) << "the copy that would leave";
    EXPECT_EQ(r.shell().started.size(), send ? 1u : 0u);
    EXPECT_EQ(r.t.Exists(r.Base() + "Report.hdr"), !send) << "the header waits for the next report";
    EXPECT_EQ(r.t.LinesIfAny(MasterLogPath(r.s())).size(), send ? 0u : 1u);
    EXPECT_TRUE(r.asked.empty() && r.told.empty());
  }
}

TEST(ProblemReport, WithoutAMailerTheReportIsKeptAndTheUserToldWhere) {
  ReportStation r;
  r.s().fs.Kill(r.Base() + "Report.txt");
  r.t.Write(r.Base() + "Report.hdr", "header line\r\n");
  EXPECT_EQ(Blab(r.s(), " - 2021-2022 data files installed"), ReportOutcome::KeptNoMailer);
  EXPECT_TRUE(r.shell().started.empty());
  EXPECT_TRUE(r.asked.empty()) << "nothing leaves, so nothing is asked";
  ASSERT_EQ(r.told.size(), 1u);
  EXPECT_NE(r.told[0].find("program folder as Report.StartUpLog.PC7.txt"), std::string::npos);
  EXPECT_EQ(r.t.Lines(r.Base() + "Report.StartUpLog.PC7.txt").at(1), "header line");
  EXPECT_FALSE(r.t.Exists(r.Base() + "Report.hdr"));
}

// The Spot line tells which step failed: 4 is the address, 5 the title, 13 the start of the
// mailer. All failures are logged, but the message and the web page are left out when the reason
// says Updated. The match minds capitals, so " - software updated" is still said.
TEST(ProblemReport, FailuresAreLoggedAndSaidUnlessTheReasonSaysUpdated) {
  struct Case {
    const char* name;
    const char* templateLine;
    bool mailerStarts;
    const char* reason;
    const char* spot;
    bool said;
  };
  const std::vector<Case> cases = {
      {"no place for the sender", "kvtReport.exe -s \"$\" -f help@x\r\n", true, " - Report Sent", "Spot=4", true},
      {"no place for the title", "kvtReport.exe -f support@kvt.example\r\n", true, " - Report Sent", "Spot=5", true},
      {"mailer does not start", kMailerTemplate, false, " - Report Sent", "Spot=13", true},
      {"a software updated report is said", kMailerTemplate, false, " - software updated", "Spot=13", true},
      {"Updated is not said", kMailerTemplate, false, " - Software Updated", "Spot=13", false},
  };
  for (const Case& c : cases) {
    ReportStation r;
    // Gives the report a station name, so an address has to be put into the template and the
    // logged title ends in PC7/Office.
    r.t.Write("myID.txt", "Office\r\n");
    r.t.Write(r.Base() + "Report.txt", c.templateLine);
    r.shell().acceptStart = c.mailerStarts;
    // The form has to be answered with Send, or the report would end as Declined before the step
    // that is meant to fail.
    r.sends = {true};
    EXPECT_EQ(Blab(r.s(), c.reason), ReportOutcome::Failed) << c.name << ": a failure is not reported as sent";
    const std::vector<std::string> log = r.t.Lines(r.Base() + "StartUp.log");
    // The checks count back from the end, and size() is unsigned, so a shorter log would wrap
    // round to a huge index.
    ASSERT_GE(log.size(), 6u) << c.name;
    // The entry is six lines long: the rule, the failure line, two lines not checked here, the
    // spot and the title.
    EXPECT_EQ(log[log.size() - 6], std::string(24, '!')) << c.name;
    EXPECT_EQ(log[log.size() - 5], "'Send Report' Failed.") << c.name;
    EXPECT_EQ(log[log.size() - 2], c.spot) << c.name;
    EXPECT_EQ(log.back(), "Lincoln High - PC7/Office" + std::string(c.reason)) << c.name;
    const bool said = !r.told.empty() && r.told.front() == "KVT was not able to send the report.";
    EXPECT_EQ(said, c.said) << c.name;
    EXPECT_EQ(r.shell().opened.size(), c.said ? 1u : 0u) << c.name;
    if (c.said) {
      EXPECT_EQ(r.shell().opened[0], "https://kvt.example/data/SendReportFailed.htm") << c.name;
    }
  }
}

// The same file name means something else here: SMTPoff in the shared folder stops the report,
// while beside the program it only replaces the mailer. The copy goes to the clipboard and the web
// page is opened for it.
TEST(ProblemReport, SmtpOffBesideTheProgramSendsThroughTheWebPage) {
  ReportStation r;
  r.t.Write(r.Base() + "SMTPoff", "");
  EXPECT_EQ(Blab(r.s(), kUserReportReason), ReportOutcome::SentByWebPage);
  EXPECT_TRUE(r.shell().started.empty());
  EXPECT_EQ(r.shell().opened, std::vector<std::string>{"https://kvt.example/data/SendReport.htm"});
  EXPECT_EQ(r.t.host().ClipboardText(), r.t.Read(r.Base() + "Report.StartUpLog.PC7.txt"));
  const std::vector<std::string> log = r.t.Lines(r.Base() + "StartUp.log");
  EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
            (std::vector<std::string>{std::string(24, '!'), "SMTP DISABLED", "Report sent from web page",
                                      "Lincoln High - PC7 - Report Sent"}));
}

// A station's trace with its data-log and publisher-log sections.
const char* kTracedLog =
    "KVT launched: 9/15/2021 10:15:00 AM\r\n"
    "Pornography filter test: PORNOGRAPHY here, pornography there\r\n"
    "=====================\r\n= log.dat contains: =\r\n=====================\r\n"
    "9/15/2021     10:00:00 AM   Smith John                   - Duplicate was Deleted\r\n"
    "              Holding: Smith John became: O'Neil Mary\r\n"
    "9/14/2021     9:00 AM       User searching for John Smith found in exceptions.tmp\r\n"
    "\r\n\r\n=========================\r\n= c:\\shared\\PubLog.kvt21.txt contains: =\r\n=========================\r\n"
    "9/15/2021 08:01:00 - jdoe - posted for S1234 Smith, John phone (555) 010-2233\r\n"
    "StartUp log was renamed with PC7\r\n"
    "Closing log at 9/15/2021 10:16:00 AM\r\n";

// The report is a changed copy. The station's log gets the header too but keeps its names, so both
// files are read after the run.
TEST(ProblemReport, WhatLeavesHasTheHeaderOnTopAndNoStudentInItsLogs) {
  ReportStation r;
  r.s().core.sharing.NetUserID = "jdoe";
  // Names are replaced word by word, so Smith John, John Smith and Smith, John are all caught.
  // O'Neil is split at the apostrophe and leaves O' before the placeholder. The ID S1234 becomes
  // [id], while the user jdoe is no student and stays.
  r.t.Write("maindata.dat", test::RecordBytes({test::Student("Smith John", "S1234"), test::Student("O'Neil Mary", "77"),
                                               test::Marker()}));
  r.t.Write(r.Base() + "StartUpLog.PC7.txt", kTracedLog);
  r.t.Write(r.Base() + "Report.hdr", "9/15/2021 10:20 AM - User clicked 'Send Report'\r\n");
  ASSERT_EQ(Blab(r.s(), kUserReportReason), ReportOutcome::Started);
  const std::vector<std::string> sent = r.t.Lines(r.Base() + "Report.StartUpLog.PC7.txt");
  // The header stands between two rules of 20 signs with an empty line after them. In the filter
  // line only the word written Pornography becomes $p$; the forms in all capitals and all small
  // letters stay.
  const std::vector<std::string> expected = {
      std::string(20, '='), "9/15/2021 10:20 AM - User clicked 'Send Report'", std::string(20, '='), "",
      "KVT launched: 9/15/2021 10:15:00 AM",
      "$p$ filter test: PORNOGRAPHY here, pornography there",
      "=====================", "= log.dat contains: =", "=====================",
      "9/15/2021     10:00:00 AM   [student] [student]                   - Duplicate was Deleted",
      "              Holding: [student] [student] became: O'[student] [student]",
      "9/14/2021     9:00 AM       User searching for [student] [student] found in exceptions.tmp",
      "", "", "=========================", "= c:\\shared\\PubLog.kvt21.txt contains: =", "=========================",
      "9/15/2021 08:01:00 - jdoe - posted for [id] [student], [student] phone (###) ###-####",
      "StartUp log was renamed with PC7",
      "Closing log at 9/15/2021 10:16:00 AM"};
  EXPECT_EQ(sent, expected);
  const std::vector<std::string> kept = r.t.Lines(r.Base() + "StartUpLog.PC7.txt");
  ASSERT_GE(kept.size(), 10u);
  EXPECT_EQ(kept[1], "9/15/2021 10:20 AM - User clicked 'Send Report'");
  // Index 9 is the first data-log line: four header lines, the launch line, the filter line and
  // three heading lines come before it.
  EXPECT_EQ(kept[9], "9/15/2021     10:00:00 AM   Smith John                   - Duplicate was Deleted")
      << "the station's own log keeps its names";
  EXPECT_FALSE(r.t.Exists(r.Base() + "Report.hdr"));
}

// Round n stops a new station's report at its nth fault point and then looks at the files on disk.
// The rounds go on until a run finishes without reaching its point, which means every point has
// been tried.
TEST(ProblemReport, StoppedAtAnyWriteTheHeaderIsNeverLostAndNoFileIsTorn) {
  const std::string log = "KVT launched\r\nProgram is running. j= 3\r\n";
  for (std::uint64_t n = 1;; ++n) {
    ReportStation r;
    r.t.Write(r.Base() + "StartUpLog.PC7.txt", log);
    // Makes Blab write a new myID.txt as well, so that write is among those interrupted.
    r.t.Write(r.Base() + "KvtProfile", "Desk2\r\n");
    r.t.Write(r.Base() + "Report.hdr", "head\r\n");
    const bool reached = test::EndsAtFaultPoint(n, [&r] { Blab(r.s(), kUserReportReason); });
    const std::vector<std::string> kept = r.t.Lines(r.Base() + "StartUpLog.PC7.txt");
    const std::vector<std::string> headed = {std::string(20, '='), "head", std::string(20, '='), "", "KVT launched",
                                             "Program is running. j= 3"};
    const bool headerKept = r.t.Exists(r.Base() + "Report.hdr");
    // Two states are allowed: the log already has the header, or it is unchanged and Report.hdr
    // still exists. The header file may also still be there beside a finished log, so the log must
    // be written before Report.hdr is deleted.
    EXPECT_TRUE(kept == headed || (headerKept && kept == std::vector<std::string>{"KVT launched", "Program is running. j= 3"}))
        << "point " << n;
    if (r.t.Exists("myID.txt")) {
      EXPECT_EQ(r.t.Lines("myID.txt"), std::vector<std::string>{"Desk2"}) << "point " << n;
    }
    const std::string copy = r.Base() + "Report.StartUpLog.PC7.txt";
    // The copy may be missing after an early stop, but if it exists it must be whole and already
    // carry the header.
    if (r.t.Exists(copy)) {
      EXPECT_EQ(r.t.Lines(copy), headed) << "point " << n;
    }
    if (r.t.Exists(r.Base() + "Report.bat")) {
      EXPECT_EQ(r.t.Lines(r.Base() + "Report.bat").size(), 1u) << "point " << n;
    }
    if (!reached) break;
    // Bounds the loop, so a report that kept reaching new fault points ends as a failed test and
    // not as an endless one.
    ASSERT_LT(n, 60u);
  }
}

}  // namespace
}  // namespace kvt
