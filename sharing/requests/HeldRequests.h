#pragma once
// Requests of kinds this Publisher has no handler for yet (staff codes,
// slip clearing, logs, notes, new IDs) are kept, never dropped: each line
// is appended to requests.held of the data folder, a request file of its
// own ("Request", then the lines as they came), in the same crash-safe
// step as the progress mark, for the handler that takes them in.

#include <string>

#include "core/records/RecordsTogether.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kHeldRequestsFile = "requests.held";

bool HasRequestHandler(const std::string& kind);

// requests.held with the line appended.
FileChange HeldWith(ProgramState& s, const std::string& line);

}  // namespace kvt
