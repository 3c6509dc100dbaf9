/*
 * Turns the template line of Report.txt into an argument vector with the report's values in it,
 * and writes such a vector back as one line. The line is split first and filled afterwards, so a
 * value put in cannot change where an argument ends. A placeholder that is required but absent
 * comes back as a refusal with its spot, not as an exception.
 */
#include "startup/problemreport/ReportCommand.h"

namespace kvt {

namespace {

constexpr int kSenderSpot = 4;
constexpr int kTitleSpot = 5;

// The first argument holding text, and where in it.
bool FindInArgs(std::vector<std::string>& argv, const std::string& text, std::string*& arg, std::size_t& at) {
  for (std::string& a : argv) {
    const std::size_t found = a.find(text);
    if (found == std::string::npos) continue;
    arg = &a;
    at = found;
    return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> SplitCommandTemplate(const std::string& line) {
  std::vector<std::string> out;
  std::string current;
  bool inQuotes = false, started = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    // Must be tested before the single quote, which would otherwise close the run.
    if (c == '"' && inQuotes && k + 1 < line.size() && line[k + 1] == '"') {
      current += '"';
      ++k;
    } else if (c == '"') {
      inQuotes = !inQuotes;
      // Marks an argument even when nothing is between the quotes, so "" yields an empty one.
      started = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (started) out.push_back(current);
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) out.push_back(current);
  return out;
}

std::string CommandLineText(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& a : argv) {
    if (!line.empty()) line += ' ';
    if (!a.empty() && a.find_first_of(" \t\"") == std::string::npos) {
      line += a;
      continue;
    }
    line += '"';
    for (const char c : a) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  return line;
}

ReportCommand FillReportCommand(const std::vector<std::string>& templateArgs, const ReportCommandParts& parts) {
  ReportCommand command;
  command.argv = templateArgs;
  std::string* arg = nullptr;
  std::size_t at = 0;
  if (!parts.sender.empty()) {
    if (parts.mailboxName.empty() || !FindInArgs(command.argv, parts.mailboxName + "@", arg, at)) {
      command.refusal = "Report.txt has no place for the sender (" + parts.mailboxName + "@)";
      command.spot = kSenderSpot;
      return command;
    }
    // Only the mailbox name is replaced; the "@" and the domain after it stay.
    arg->replace(at, parts.mailboxName.size(), parts.sender);
  }
  if (FindInArgs(command.argv, "StartUp.log", arg, at)) {
    // Looks backwards from the file name, so "--log=logs/StartUp.log" keeps "--log=" and loses
    // "logs/".
    const std::size_t option = arg->rfind('=', at);
    *arg = (option == std::string::npos ? std::string() : arg->substr(0, option + 1)) + parts.logFile;
  }
  if (!FindInArgs(command.argv, "$", arg, at)) {
    command.refusal = "Report.txt has no place for the report's title ($)";
    command.spot = kTitleSpot;
    return command;
  }
  // The title goes in last, so a "StartUp.log" or mailbox name inside it is not taken for a
  // placeholder.
  arg->replace(at, 1, parts.title);
  return command;
}

}  // namespace kvt
