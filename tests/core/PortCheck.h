#pragma once
// The members of a port that its subsystem's connect left empty.

#include <string>
#include <vector>

#include "state/ports/PortTypes.h"

namespace kvt::test {

inline std::vector<std::string> Unfilled(const PortMembers& members) {
  std::vector<std::string> names;
  for (const PortMember& m : members) {
    if (!m.filled) names.emplace_back(m.name);
  }
  return names;
}

}  // namespace kvt::test
