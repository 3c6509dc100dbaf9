/*
 * Masks student names, IDs and digits in the parts of a start-up log that quote the data log or a
 * publisher log. StudentWordsOf collects the words to hide from the student file's bytes, and
 * RedactedReportLines walks the log, switching masking on at a section's heading and off at a line
 * known to end it. Lines outside such sections pass unchanged.
 */
#include "startup/problemreport/ReportRedaction.h"

#include <string_view>

#include "platform/text/ByteText.h"

namespace kvt {

namespace {

constexpr std::size_t kRecordBytes = 256;
constexpr std::size_t kNameField = 28;
// Offsets within one record of the student file: the name fills bytes 0 to 27, the ID bytes 30 to
// 39.
constexpr std::size_t kIdAt = 30, kIdField = 10;
// Placeholders while a line is worked, so "[id]" and "[student]" are
// neither taken for name words nor masked.
constexpr char kIdMark = '\x01';
constexpr char kNameMark = '\x02';

bool IsNameByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  // Bytes from 128 up count as letters, so a name with accented letters is not broken into pieces.
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 128;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigitsOr(std::string_view token, std::string_view others) {
  if (token.empty() || !IsDigit(token.front())) return false;
  for (const char c : token) {
    if (!IsDigit(c) && others.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// The leading date, time and AM/PM of a log line, which stay readable.
std::size_t DatedPrefixLength(const std::string& line) {
  std::size_t at = 0, kept = 0;
  int taken = 0;
  while (taken < 3) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string_view token(line.data() + start, end - start);
    // The date must hold a separator, so a line starting with a plain number such as 5551234 has
    // no prefix and the number is masked.
    const bool fits = taken == 0   ? AllDigitsOr(token, "/.-") && token.find_first_of("/.-") != std::string_view::npos
                      : taken == 1 ? AllDigitsOr(token, ":") && token.find(':') != std::string_view::npos
                                   : (token == "AM" || token == "PM");
    if (!fits) break;
    kept = end;
    at = end;
    ++taken;
  }
  return kept;
}

bool StartsWith(const std::string& line, std::string_view head) { return line.rfind(head, 0) == 0; }

bool OpensDataLog(const std::string& line) { return line == "= log.dat contains: ="; }

bool OpensPublisherLog(const std::string& line) {
  // 12 is the length of " contains: =", and the size test keeps the subtraction from wrapping.
  return StartsWith(line, "= ") && Contains(line, "PubLog.") && line.size() >= 12 &&
         line.compare(line.size() - 12, 12, " contains: =") == 0;
}

bool EndsLogSection(const std::string& line) {
  return (StartsWith(line, "File: ") && Contains(line, "PubLog.")) || StartsWith(line, "StartUp log was renamed with ") ||
         StartsWith(line, "Closing log at ") || StartsWith(line, "Original Startup Log is as follows:") ||
         StartsWith(line, "!!!!!!!!!!!!!!!!!!!!!!!!") || StartsWith(line, "END OF SHUTDOWN LOG") || line == "=";
}

}  // namespace

StudentWords StudentWordsOf(const std::string& studentFileBytes) {
  StudentWords words;
  // An incomplete record at the end of the file is passed over.
  for (std::size_t at = 0; at + kRecordBytes <= studentFileBytes.size(); at += kRecordBytes) {
    const std::string name = Trim(std::string_view(studentFileBytes).substr(at, kNameField));
    if (name.empty() || name == "zzz zzz") continue;
    std::string word;
    // The added blank ends the last word, which would otherwise not be stored.
    for (const char c : name + " ") {
      if (IsNameByte(c)) {
        word += AsciiLower(c);
        continue;
      }
      // Single letters are left out, as an initial would mask that letter wherever it stands alone
      // in the log.
      if (word.size() >= 2) words.nameWords.insert(word);
      word.clear();
    }
    const std::string id = Trim(std::string_view(studentFileBytes).substr(at + kIdAt, kIdField));
    if (id.size() >= 3) words.ids.insert(id);
  }
  return words;
}

// IDs are replaced first, while their digits are still there to match, then whole name words, and
// the remaining digits last. With "ann" known, "Call 555-1234 for Ann" becomes "Call ###-#### for
// [student]".
std::string RedactedLogLine(const std::string& line, const StudentWords& students) {
  const std::size_t keep = DatedPrefixLength(line);
  std::string rest = line.substr(keep);
  for (const std::string& id : students.ids) {
    for (std::size_t at = rest.find(id); at != std::string::npos; at = rest.find(id, at + 1)) {
      rest.replace(at, id.size(), 1, kIdMark);
    }
  }
  std::string worked;
  std::string word;
  const auto flushWord = [&] {
    if (word.empty()) return;
    // Compares whole words only, so "Ann" does not touch "Annual".
    worked += students.nameWords.count(AsciiLower(word)) ? std::string(1, kNameMark) : word;
    word.clear();
  };
  for (const char c : rest) {
    if (IsNameByte(c)) {
      word += c;
      continue;
    }
    flushWord();
    worked += c;
  }
  flushWord();
  std::string out = line.substr(0, keep);
  for (const char c : worked) {
    if (c == kIdMark) {
      out += "[id]";
    } else if (c == kNameMark) {
      out += "[student]";
    } else {
      out += IsDigit(c) ? '#' : c;
    }
  }
  return out;
}

std::vector<std::string> RedactedReportLines(const std::vector<std::string>& lines, const StudentWords& students) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  bool inside = false;
  for (const std::string& line : lines) {
    // Tested before the end of a section, so a second heading directly after the first section
    // keeps masking on; the heading itself is copied as it is.
    if (OpensDataLog(line) || OpensPublisherLog(line)) {
      inside = true;
      out.push_back(line);
    } else if (inside && EndsLogSection(line)) {
      inside = false;
      out.push_back(line);
    } else {
      out.push_back(inside ? RedactedLogLine(line, students) : line);
    }
  }
  return out;
}

}  // namespace kvt
