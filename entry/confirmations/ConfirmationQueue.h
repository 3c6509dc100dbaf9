#pragma once
// The confirmation-slip queue: a folder of one file per student, one line
// per queued slip, shared by all stations; and the staff names that the
// slips print, one file per staff code.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/ConfirmationLine.h"

namespace kvt {

struct ProgramState;

// What the direct-assignment window hands over for one slip.
struct ConfirmationRequest {
  std::string entry;             // the DirectAssignmentEntry the slip confirms
  std::string staffCode;         // as the staff list shows it
  std::string consequenceTitle;  // as listed
  std::string dateText;          // the window's date box
  std::string itemText;          // the item's text without its number
};

// The ID given to a student without one: "KVT" + record number + today.
std::string GeneratedStudentId(std::uint32_t recordNo, const std::string& dayCode);

// QueuePrintConfirmation: appends the slip of the current student's
// assignment to its queue file (asking once per staff code how the name
// is spelled, giving the student an ID first when it has none) and lists
// the student in WhoIsWho.txt. False, with nothing queued, when the ID or
// the staff code cannot name a file.
bool QueuePrintConfirmation(ProgramState& s, const ConfirmationRequest& request);

}  // namespace kvt
