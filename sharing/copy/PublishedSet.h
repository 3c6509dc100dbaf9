#pragma once
// The files of one data set as the copy engine carries them, their names
// on each side, and the sequence of a publication.

#include <string>
#include <vector>

namespace kvt {

// One file of the set: its name in a data folder and its base in the
// shared folder ("<base>.<year folder>").
struct SetFile {
  std::string local;
  std::string sharedBase;
};

// The files copied as they are, in the order of copying: the settings,
// staff codes, ID list, group flags, level titles, contact-home list,
// award-slip maker, photo links, serve dates, slip queue.
const std::vector<SetFile>& SupportingFiles();

// The day code and number of one publication ("BC" and 7 for "BC7").
struct SequenceId {
  std::string dayCode;  // "" when no publication is known
  long number = 0;
  std::string Text() const { return dayCode + std::to_string(number); }
};

// From a published student file's name: the two characters after the
// first point, then the value of the digits that follow.
SequenceId SequenceOfName(const std::string& studentFile);

// The sequence a publication takes: one past the current one; the
// Publisher's first publication of a day starts that day's count.
// current.dayCode empty: today's.
SequenceId NextPublication(SequenceId current, const std::string& status, const std::string& today);

// ".BC7.kvt21".
std::string PublishedExtension(const SequenceId& id, const std::string& yearFolder);

}  // namespace kvt
