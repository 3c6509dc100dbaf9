/*
 * Builds the problem report, gets the user's consent where needed and hands it to the mailer or to
 * a web page. Blab first settles the cases in which nothing is sent now, then reads the log,
 * writes the redacted copy, fills the command of Report.txt and starts it. The paper read at the
 * start is shared by the later steps, and consent, clipboard and mailer all work from the copy on
 * disk, so that copy must be written before them. A FileError on the way ends in ReportFailed with
 * the step reached.
 */
#include "startup/problemreport/ProblemReport.h"

#include <vector>

#include "core/settings/FullNetworking.h"
#include "core/lookup/StationName.h"
#include "core/services/LogLine.h"
#include "core/services/MasterLog.h"
#include "core/services/ShellCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "startup/diagnostics/HostName.h"
#include "startup/problemreport/ReportCommand.h"
#include "startup/problemreport/frmSendReport.h"
#include "startup/problemreport/ReportRedaction.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

constexpr const char* kReportTemplate = "Report.txt";
constexpr const char* kReportHeader = "Report.hdr";
constexpr const char* kReportBatch = "Report.bat";
constexpr const char* kReportOff = "SMTPoff";
constexpr int kMailerNotStarted = 53;
constexpr int kTemplateRefused = 5;
// EndsLogSection also closes a log section at a line starting with a run of these marks, so the
// two belong together.
const std::string kReportBang(24, '!');

// A failure after the checks: the step it happened at and what went wrong.
struct ReportFailure {
  int number = 0;
  std::string text;
  int spot = 0;
};

// Gives the first field of the first line, trimmed; a missing file, an empty file and a line
// without fields all give "".
std::string FirstFieldOf(ProgramState& s, const std::string& path) {
  if (!s.fs.FileExists(path)) return "";
  const std::vector<std::string> lines = ReadLines(s.fs, path);
  if (lines.empty()) return "";
  const std::vector<std::string> fields = SplitFields(lines[0]);
  return fields.empty() ? "" : Trim(fields[0]);
}

// NetUserID, else myID.txt, else KvtProfile (then kept in myID.txt). A
// name that could not be a station's is not taken.
std::string ReportStationName(ProgramState& s) {
  const std::string user = s.core.sharing.NetUserID;
  // A NetUserID that is set but not valid gives no name at all; the files below are not tried in
  // its place.
  if (!user.empty()) return IsValidStationName(user) ? user : "";
  const std::string mine = FirstFieldOf(s, "myID.txt");
  if (IsValidStationName(mine)) return mine;
  const std::string profile = FirstFieldOf(s, s.BasePath() + "KvtProfile");
  if (!IsValidStationName(profile)) return "";
  // Only a missing myID.txt is written; one that is there with an unusable name is left as it is.
  if (!s.fs.FileExists("myID.txt")) ReplaceLines(s.fs, "myID.txt", {profile});
  return profile;
}

// The fallback is the caller's choice: "" means the current folder, BasePath() the program folder.
std::string SharedOrHere(ProgramState& s, const std::string& alone) {
  const std::string& shared = s.core.sharing.SharedFolder();
  return shared.empty() ? alone : shared;
}

// Slashes at the end of the site address are dropped because the page brings its own leading one.
std::string MakerPage(ProgramState& s, const std::string& page) {
  std::string site = s.install.makerWebAddress;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + page;
}

// "pornography" (any case), first in each line, as support's filters want.
std::string FilteredReportLine(const std::string& line) {
  const std::size_t at = AsciiLower(line).find("pornography");
  if (at == std::string::npos) return line;
  // The position found in the lower-cased copy is used on the original line, so the rest keeps its
  // case; 11 is the length of the word cut out.
  return line.substr(0, at) + "$p$" + line.substr(at + 11);
}

struct ReportPaper {
  std::string logPath;            // the start-up log on this station
  std::string copyPath;           // the copy that leaves
  std::vector<std::string> head;  // Report.hdr framed, when there is one
  std::vector<std::string> log;   // the log's lines (filtered when headed)
};

std::string ReportLogName(ProgramState& s) {
  return s.core.sharing.HostName.empty() ? kStartUpLog : KeptStartUpLogName(s);
}

std::string ReportCopyName(ProgramState& s) { return "Report." + ReportLogName(s); }

// The header counts only when there is a log to put it on. Without a header the log lines stay
// unfiltered and head stays empty, which TakeReportHeader later reads as nothing to do.
ReportPaper ReadReportPaper(ProgramState& s) {
  ReportPaper paper;
  paper.logPath = s.BasePath() + ReportLogName(s);
  paper.copyPath = s.BasePath() + ReportCopyName(s);
  const std::string header = s.BasePath() + kReportHeader;
  const bool hasLog = s.fs.FileExists(paper.logPath);
  if (hasLog) paper.log = ReadLines(s.fs, paper.logPath);
  if (hasLog && s.fs.FileExists(header)) {
    paper.head.push_back(std::string(20, '='));
    for (const std::string& line : ReadLines(s.fs, header)) paper.head.push_back(line);
    paper.head.push_back(std::string(20, '='));
    paper.head.push_back("");
    for (std::string& line : paper.log) line = FilteredReportLine(line);
  }
  return paper;
}

void WriteReportCopy(ProgramState& s, const ReportPaper& paper) {
  StudentWords students;
  // Without maindata.dat the word lists stay empty; digits in the log sections are still masked.
  if (s.fs.FileExists("maindata.dat")) students = StudentWordsOf(ReadAll(s.fs, "maindata.dat"));
  std::vector<std::string> lines = paper.head;
  for (const std::string& line : RedactedReportLines(paper.log, students)) lines.push_back(line);
  ReplaceLines(s.fs, paper.copyPath, lines);
}

// The header goes to the top of this station's log once the report is
// on its way (or kept), and Report.hdr is used up.
void TakeReportHeader(ProgramState& s, const ReportPaper& paper) {
  if (paper.head.empty()) return;
  std::vector<std::string> lines = paper.head;
  lines.insert(lines.end(), paper.log.begin(), paper.log.end());
  // The log is rewritten before Report.hdr is deleted, so an error while writing leaves the header
  // for a later report. These are the filtered lines of ReadReportPaper, so the station's own log
  // is changed by the filter too.
  ReplaceLines(s.fs, paper.logPath, lines);
  s.fs.Kill(s.BasePath() + kReportHeader);
}

bool UserAgrees(ProgramState& s, const std::string& title, const ReportPaper& paper) {
  std::string text;
  // Read back from the copy, so the user sees the redacted text and not the station's log.
  for (const std::string& line : ReadLines(s.fs, paper.copyPath)) text += line + "\r\n";
  return AskToSendReport(s, title, text);
}

void AppendReportLines(ProgramState& s, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) AppendLine(s.fs, s.BasePath() + kStartUpLog, line);
}

void CopyReportToClipboard(ProgramState& s, const std::string& copyPath) {
  if (!s.host || !s.fs.FileExists(copyPath)) return;
  std::string text;
  for (const std::string& line : ReadLines(s.fs, copyPath)) text += line + "\r\n";
  s.host->SetClipboardText(text);
  Tell(s, "The start up log has been copied to your clipboard and is ready to be pasted in any application.");
}

// Common end of the failures inside Blab's try block: logs error number, text and spot, then
// offers the user the clipboard and the maker's help page. Reports whose reason holds "Updated"
// fail without a word to the user.
ReportOutcome ReportFailed(ProgramState& s, const std::string& reason, const std::string& title,
                           const std::string& copyPath, const ReportFailure& f) {
  // The report failed already; its lines in the log are only for support.
  for (const std::string& line : std::vector<std::string>{kReportBang, "'Send Report' Failed.",
                                                          " Error #" + std::to_string(f.number), f.text,
                                                          "Spot=" + std::to_string(f.spot), title})
    AppendLogLine(s, s.BasePath() + kStartUpLog, line);
  if (!Contains(reason, "Updated")) {
    Tell(s, "KVT was not able to send the report.");
    try {
      CopyReportToClipboard(s, copyPath);
    } catch (const FileError&) {
      // The user was told; the clipboard is only a help.
    }
    OpenDocument(s, MakerPage(s, "/data/SendReportFailed.htm"));
  }
  return ReportOutcome::Failed;
}

// A program named without a folder is looked for in the program folder
// first (where the installation puts its mailer), then on the search path.
std::string MailerProgram(ProgramState& s, const std::string& named) {
  if (named.find_first_of("/\\") != std::string::npos) return s.fs.Resolve(named).string();
  if (s.fs.FileExists(s.BasePath() + named)) return s.fs.Resolve(s.BasePath() + named).string();
  return named;
}

}  // namespace

// The reason is joined on as it stands and must bring its own separator: "Oak", "PC1", "Front" and
// " - Crash" give "Oak - PC1/Front - Crash".
std::string ReportTitle(const std::string& school, const std::string& host, const std::string& station,
                        const std::string& reason) {
  return school + " - " + host + (station.empty() ? "" : "/" + station) + reason;
}

// The order of the early returns matters: the off switch comes before everything else, and while
// the start-up traces the report is only marked as pending, before any title or copy is made.
ReportOutcome Blab(ProgramState& s, const std::string& reason) {
  if (s.fs.FileExists(SharedOrHere(s, "") + kReportOff)) return ReportOutcome::ReportingOff;
  FindHostName(s);
  const std::string station = ReportStationName(s);
  const std::string base = s.BasePath();
  if (s.startup.StartUpLogOn) {
    if (!s.fs.FileExists(base + "kvtReport.exe")) return ReportOutcome::NotPending;
    // An older kvtReport is removed first so that the name is free for the rename, which is what
    // marks the report as pending.
    if (s.fs.FileExists(base + "kvtReport")) s.fs.Kill(base + "kvtReport");
    s.fs.Rename(base + "kvtReport.exe", base + "kvtReport");
    return ReportOutcome::Pending;
  }
  // With a shared folder this names the same file as the first test. Without one it looks in the
  // program folder instead of the current folder, and a file there does not stop the report but
  // sends it by web page further down.
  const bool offHere = s.fs.FileExists(SharedOrHere(s, base) + kReportOff);
  // Leaving out the first letter matches both "Update" and "update".
  if (s.install.noUpdateReports && Contains(reason, "pdate")) return ReportOutcome::UpdatesOff;

  const std::string title = ReportTitle(SchoolNameShown(s), s.core.sharing.HostName, station, reason);
  ReportPaper paper;
  ReportFailure failure;
  try {
    // The spot is raised before each step so that the catch block can log how far the report got.
    failure.spot = 3;
    paper = ReadReportPaper(s);
    WriteReportCopy(s, paper);
    if (!s.fs.FileExists(base + kReportTemplate)) {
      // The report is kept at this point, so the header is used up although nothing was sent.
      TakeReportHeader(s, paper);
      Tell(s,
           "No mail program is set up on this computer, so the problem report was not sent. It is kept in KVT's "
           "program folder as " +
               ReportCopyName(s) + "; you may send it to " + s.install.supportAddress + " yourself.",
           ui::MsgIcon::Information, "Problem Report");
      return ReportOutcome::KeptNoMailer;
    }
    // A report the user asked for needs no second question.
    if (reason != kUserReportReason && !UserAgrees(s, title, paper)) {
      WriteMasterLog(s, "Problem report not sent, the user chose not to send it: " + title);
      return ReportOutcome::Declined;
    }
    failure.spot = 4;
    const std::vector<std::string> lines = ReadLines(s.fs, base + kReportTemplate);
    ReportCommandParts parts;
    parts.title = title;
    // "Front Desk" gives "Front"; a name without a blank is taken whole, and an empty one leaves
    // the template's mailbox in place.
    parts.sender = station.substr(0, station.find(' '));
    parts.mailboxName = s.install.supportAddress.substr(0, s.install.supportAddress.find('@'));
    parts.logFile = s.fs.Resolve(paper.copyPath).string();
    ReportCommand command = FillReportCommand(SplitCommandTemplate(lines.empty() ? "" : lines[0]), parts);
    // argv has a first element here: an empty template holds no "$", so FillReportCommand has
    // already refused it.
    if (command.refusal.empty()) command.argv[0] = MailerProgram(s, command.argv[0]);
    failure.spot = 5;
    // Written for reading only, since the mailer is started from argv; a refusal leaves one empty
    // line.
    ReplaceLines(s.fs, base + kReportBatch, {command.refusal.empty() ? CommandLineText(command.argv) : ""});
    if (!command.refusal.empty()) {
      // The refusal carries its own spot, 4 for the sender or 5 for the title, in place of the one
      // counted here.
      return ReportFailed(s, reason, title, paper.copyPath, {kTemplateRefused, command.refusal, command.spot});
    }
    failure.spot = 6;
    // Comes after consent and the refusal check, so a declined or refused report keeps Report.hdr
    // for the next one.
    TakeReportHeader(s, paper);
    failure.spot = 12;
    if (offHere) {
      AppendReportLines(s, {kReportBang, "SMTP DISABLED", "Report sent from web page", title});
      // The text must be on the clipboard before the page opens, as the page is where the user
      // pastes it.
      CopyReportToClipboard(s, paper.copyPath);
      OpenDocument(s, MakerPage(s, "/data/SendReport.htm"));
      return ReportOutcome::SentByWebPage;
    }
    if (!s.shell->StartProgram(command.argv)) {
      return ReportFailed(s, reason, title, paper.copyPath,
                          {kMailerNotStarted, "The mail program could not be started: " + command.argv[0], 13});
    }
    return ReportOutcome::Started;
  } catch (const FileError& e) {
    failure.number = e.Number();
    failure.text = e.what();
    return ReportFailed(s, reason, title, paper.copyPath, failure);
  }
}

}  // namespace kvt
