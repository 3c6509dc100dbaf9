#pragma once
// A student file that is missing or cut short is said so before anything
// is written: the damaged file is kept aside, and the rescue copy and the
// back-up sets are offered in its place.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

// What is wrong with maindata.dat of the current folder: nothing, missing,
// not student records at all (its first records' names are mostly control
// bytes: a file overwritten with other bytes), or the whole records it
// holds before a partial one.
struct StudentFileDamage {
  bool missing = false;
  bool unreadable = false;
  std::optional<std::uint32_t> cutAtRecord;  // the partial record's number
  bool Any() const { return missing || unreadable || cutAtRecord.has_value(); }
};
StudentFileDamage FindStudentFileDamage(ProgramState& s);

// Whether maindata.dat can be copied as the rescue copy: there, of whole
// records only, at least one, and ending in the end marker (a file cut on
// a record boundary lost it).
bool StudentFileWhole(ProgramState& s);
// The same test on the file's bytes: the students before the end marker,
// nothing when the bytes are not whole records ending in one.
std::optional<std::uint32_t> StudentsBeforeEndMarker(std::string_view records);

// The text the user and the master log get.
std::string StudentFileDamageText(ProgramState& s, const StudentFileDamage& damage);

// Before the opening writes: a damaged file is copied aside and logged,
// then the newest whole copy (the rescue copy safeNet.bkp or a weekday
// set's, with its extension file) is offered in its place with its
// student count, then the back-up sets (the roll-back window, after which
// the program ends). A
// missing or unreadable file the user does not replace ends the program
// with nothing written (the order check would rewrite an unreadable one
// into nonsense students); a cut-short one is opened as it is.
void HandleStudentFileDamage(ProgramState& s);

}  // namespace kvt
