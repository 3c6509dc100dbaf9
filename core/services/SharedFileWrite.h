#pragma once
// A file of the shared folder written whole under a work name of this
// station (its NetUserID, else its host), then renamed into place: two
// stations writing one name at the same moment never mix their bytes,
// and a link in its place is refused, never followed.

#include <string>

namespace kvt {

struct ProgramState;

void ReplaceSharedFile(ProgramState& s, const std::string& path, const std::string& bytes);
// The same, made only where no file stands: one another station put there
// meanwhile stays (false).
bool CreateSharedFileUnlessThere(ProgramState& s, const std::string& path, const std::string& bytes);

}  // namespace kvt
