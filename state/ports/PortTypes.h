#pragma once
// The shapes a port member takes, and what a port tells about itself.
// A port is filled by the subsystem named in its header, through that
// subsystem's Connect<Subsystem>; callers go through core/services/PortCalls.h,
// which gives every empty member one fallback of its kind.

#include <functional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
struct StudentOnFile;

// A window of the providing subsystem, or a step the user sees; empty:
// the not-available notice.
using PortWindow = std::function<void(ProgramState&)>;
// A silent background step; empty: nothing happens.
using PortStep = std::function<void(ProgramState&)>;
// Where another subsystem's window stands (its Left and Top, twips), for a
// window that places itself beside it.
struct WindowCorner {
  int left = 0;
  int top = 0;
};

// A window that acts on one student, given as read from the student file.
using StudentWindow = std::function<void(ProgramState&, const StudentOnFile&)>;

// One member of a port, for the check that a subsystem's connect filled it.
struct PortMember {
  const char* name;
  bool filled;
};
using PortMembers = std::vector<PortMember>;

}  // namespace kvt
