#pragma once
// The station's sharing role as the entry work tests it.

#include <string>

#include "state/ProgramState.h"

namespace kvt {

// An Editor station: NetUserStatus holds "Edit" (exact case).
inline bool IsEditorStation(const ProgramState& s) {
  return s.core.sharing.NetUserStatus.find("Edit") != std::string::npos;
}

}  // namespace kvt
