#pragma once
// The copy of the start-up log that leaves the school holds no student's
// name, ID or phone number in its data-log (log.dat) and publisher-log
// sections: in their lines a leading date and time stay, every word that
// is part of a student's name on file and every ID becomes "[student]" /
// "[id]", and every other digit "#" (phone numbers, IDs of students no
// longer on file). Lines outside those sections are copied as they are.

#include <set>
#include <string>
#include <vector>

namespace kvt {

struct StudentWords {
  std::set<std::string> nameWords;  // lower case, two letters or more
  std::set<std::string> ids;        // trimmed, as on file
};

// The words of the names and the IDs of student records (256-byte records
// as maindata.dat holds them; the end marker and blank names are left out).
StudentWords StudentWordsOf(const std::string& studentFileBytes);

std::string RedactedLogLine(const std::string& line, const StudentWords& students);

// The whole log with its data-log and publisher-log sections redacted.
std::vector<std::string> RedactedReportLines(const std::vector<std::string>& lines, const StudentWords& students);

}  // namespace kvt
