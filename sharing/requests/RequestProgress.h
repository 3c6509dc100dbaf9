#pragma once
// How far the Publisher got in a claimed request file: a small file of the
// data folder written in the same crash-safe step as each request's
// changes, so a Publisher killed mid-file takes the file up again after
// the last request it applied, never before it and never after the next.
//
// requests.done: "<claim name>\t<length>\t<digest>\t<lines done>". The
// length and digest tie the mark to the bytes of the claimed file: a mark
// left beside another file of the same name counts for nothing.

#include <cstddef>
#include <string>

#include "core/records/RecordsTogether.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kRequestProgressFile = "requests.done";

// The mark after done lines of the claimed file (its bytes as read).
FileChange RequestProgressMark(const std::string& claimName, const std::string& bytes, std::size_t done);

// Lines of the claimed file already applied: 0 without a mark of it.
std::size_t RequestLinesDone(ProgramState& s, const std::string& claimName, const std::string& bytes);

// The mark removed once its file is gone.
void DropRequestProgress(ProgramState& s);
// The same for a mark whose claimed file is no longer in the shared
// folder (the Publisher stopped between deleting the one and the other).
void DropStaleRequestProgress(ProgramState& s, const std::string& share);

}  // namespace kvt
