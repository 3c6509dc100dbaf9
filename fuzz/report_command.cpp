// The problem report's command line and the copy that leaves: whatever
// Report.txt, the title and the sender hold, the filled vector has the
// template's arguments (nothing put in splits one), Report.bat's line reads
// back as that vector, and a redacted log line keeps no digit and no word
// of a student's name after its date and time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/ByteText.h"
#include "startup/problemreport/ReportCommand.h"
#include "startup/problemreport/ReportRedaction.h"

namespace {

std::string TakePart(std::string& bytes) {
  const std::size_t cut = bytes.find('\n');
  std::string part = bytes.substr(0, cut);
  bytes = cut == std::string::npos ? std::string() : bytes.substr(cut + 1);
  return part;
}

bool IsRedactionLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 128;
}

// No digit after the first three blank-separated items (where the date
// and time stay), and no word of a student's name anywhere but "AM"/"PM".
void CheckRedacted(const std::string& out, const kvt::StudentWords& students) {
  std::string rest = out;
  for (const std::string mark : {"[student]", "[id]"}) {
    for (std::size_t at = rest.find(mark); at != std::string::npos; at = rest.find(mark)) rest.replace(at, mark.size(), " ");
  }
  int items = 0;
  bool inItem = false;
  std::string word;
  for (const char c : rest + " ") {
    if (c != ' ' && !inItem) ++items;
    inItem = c != ' ';
    if (c >= '0' && c <= '9' && items > 3) __builtin_trap();
    if (IsRedactionLetter(c)) {
      word += kvt::AsciiLower(c);
      continue;
    }
    if (students.nameWords.count(word) && word != "am" && word != "pm") __builtin_trap();
    word.clear();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string templateLine = TakePart(bytes);
  kvt::ReportCommandParts parts;
  parts.title = TakePart(bytes);
  parts.sender = TakePart(bytes);
  parts.mailboxName = "support";
  parts.logFile = "/kvt/Report.StartUp.log";
  const std::vector<std::string> args = kvt::SplitCommandTemplate(templateLine);
  const kvt::ReportCommand command = kvt::FillReportCommand(args, parts);
  if (command.refusal.empty()) {
    if (command.argv.size() != args.size()) __builtin_trap();
    if (kvt::SplitCommandTemplate(kvt::CommandLineText(command.argv)) != command.argv) __builtin_trap();
  }
  const std::string logLine = TakePart(bytes);
  const kvt::StudentWords students = kvt::StudentWordsOf(bytes);
  CheckRedacted(kvt::RedactedLogLine(logLine, students), students);
  return 0;
}
