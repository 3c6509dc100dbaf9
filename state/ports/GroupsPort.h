#pragma once
// Groups and member lists, as the main window and the short-name window
// open them. Filled by ConnectGroups (groups/).

#include <string>
#include <utility>
#include <vector>

#include "state/ports/PortTypes.h"

namespace kvt {

struct GroupsPort {
  PortWindow showFlags;  // the Groups window, modeless
  // Show Photos: frmListMembers with these students (28-character name,
  // StudentID) and its photo view pressed.
  std::function<void(ProgramState&, const std::string& caption,
                     const std::vector<std::pair<std::string, std::string>>& students)>
      showStudentPhotos;

  PortMembers Members() const {
    return {{"showFlags", bool(showFlags)}, {"showStudentPhotos", bool(showStudentPhotos)}};
  }
};

}  // namespace kvt
