#pragma once
// The mailer's command line from Report.txt, as an argument vector. The
// template is split into arguments before anything is put in, so a title,
// log name or sender holding blanks, quotes or command-interpreter
// characters (a school's name, the host name) stays one argument and is
// never read as a command. Placeholders: "$" for the title, "StartUp.log"
// for the log, the support mailbox name followed by "@" for the sender.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

// Blanks separate arguments; a double-quoted run keeps its blanks (the
// quotes themselves go, a doubled quote inside one is a quote).
// "a \"b c\"d" -> {a, b cd}.
std::vector<std::string> SplitCommandTemplate(const std::string& line);

// The vector written as one line for reading (Report.bat): an argument
// with a blank, a quote or nothing in it is quoted, a quote inside doubled,
// so SplitCommandTemplate reads the line back as the same vector.
std::string CommandLineText(const std::vector<std::string>& argv);

struct ReportCommandParts {
  std::string title;
  std::string sender;       // the station name's first word; "" keeps the mailbox
  std::string mailboxName;  // the support mailbox name
  std::string logFile;      // the full path of the log that leaves
};

struct ReportCommand {
  std::vector<std::string> argv;
  // When filling failed: why (the sender has no place, or the title has none).
  std::string refusal;
  int spot = 0;  // the step of the report that refused
};

// Fills the placeholders: the first argument holding mailbox + "@" gets
// the sender in place of the mailbox name; the first holding "StartUp.log"
// becomes the log file's full path, an option in front of it ("--log=")
// kept and a folder of the template's dropped; the first "$" becomes the
// title.
ReportCommand FillReportCommand(const std::vector<std::string>& templateArgs, const ReportCommandParts& parts);

}  // namespace kvt
