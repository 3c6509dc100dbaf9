#pragma once
// The contact-home check after each posted entry: callhome.dat gets the
// staff member's line when that member has reported the student often
// enough in a short time, or at once for a code that always asks for it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr const char* kCallHomeFile = "callhome.dat";

// The staff members teacher.dat marks "*" (never asked), read at the first
// question and then kept: a batch of lines reads the file once.
class CallHomeSkips {
 public:
  explicit CallHomeSkips(ProgramState& s) : s_(s) {}
  bool Skips(std::string_view staffKey);

 private:
  ProgramState& s_;
  std::optional<std::vector<std::string>> marked_;  // their keys, lower-cased
};

// What the check decided for one student.
struct CallHomeDecision {
  std::string staffKey;         // of the newest entry; "" when there is none to check
  bool staffLine = false;       // StaffKey + Name appended: the staff member is asked to call
  bool counselorAlert = false;  // ".." + Name appended
};

// Reads the history of record, whose newest entry is the one just posted,
// and may append to callhome.dat: StaffKey + Name asks that staff member
// to contact the home, ".." + Name is a counselor alert. The record and
// the record buffer are left alone.
CallHomeDecision CheckCallHome(ProgramState& s, const StudentRecord& record, CallHomeSkips& skips);

// The record protocol's form, on CurrentRecord: leaves the newest entry's
// staff key in StaffWork.
void CheckCallHome(ProgramState& s, CallHomeSkips& skips);
void CheckCallHome(ProgramState& s);  // teacher.dat read for this one check

}  // namespace kvt
