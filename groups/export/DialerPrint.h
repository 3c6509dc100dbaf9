#pragma once
// The phone-dialer export's hard copy: a heading with the list's caption,
// the file and the count, then the names in columns of equal length, four
// across a page; a list too long for one page goes on over more pages,
// each column starting where the first page's heading ended.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

struct DialerHardCopy {
  std::string listCaption;            // the member list's caption, "Current status: " taken off
  std::string file;                   // the export folder, "\" and the file name
  std::optional<std::string> header;  // nothing with "no header"
  std::vector<std::string> names;     // the name parts, in list order
};

// "Current status: owes 2" -> "owes 2"; any other caption as it is.
std::string DialerListCaption(const std::string& memberListCaption);

// "3 students on list", "1 student on list".
std::string StudentsOnListText(std::size_t n);

// False when it did not print (core/services/PrintJob.h).
bool PrintDialerList(ProgramState& s, const DialerHardCopy& copy);

}  // namespace kvt
