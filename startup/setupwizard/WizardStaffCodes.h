#pragma once
// The set-up wizard's staff codes: the first one taken from the user's
// name, and teacher.prv built from the eight boxes. A code becomes part of
// file names elsewhere, so only a to z and 0 to 9 are taken, and codes are
// compared whole: "it" is not the same code as "smit".

#include <array>
#include <string>
#include <vector>

#include "startup/setupwizard/WizardAnswers.h"

namespace kvt {

// "Mrs. Jane Doe" -> "doe", "Dr. Smith" -> "smit", "John Q. Public" -> "publ".
std::string FirstStaffCode(const std::string& name);

enum class StaffCodeRefusal { None, SameAsEarlier, Reserved, NotLettersAndDigits };

struct StaffListResult {
  // teacher.prv's lines, sorted: the reserved n1none, o1offi, r1rmvd,
  // zzzzzz and key + code for each box.
  std::vector<std::string> lines;
  StaffCodeRefusal refusal = StaffCodeRefusal::None;
  int refusedBox = -1;  // the box to mark
};

// The boxes in order, each trimmed, lower-cased and cut to four
// characters; an empty box is passed over. Stops at the first refusal.
StaffListResult BuildStaffList(const std::array<std::string, kWizardStaffBoxes>& boxes);

// The message for a refusal (title "Staff Code Conflict").
std::string StaffRefusalText(StaffCodeRefusal refusal, const std::string& boxText);

}  // namespace kvt
