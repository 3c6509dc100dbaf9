#pragma once
// A copy of a damaged data or settings file, kept before anything repairs
// it, named by today's date: "site.dat.20210915" ("-2" ... when taken).

#include <string>

namespace kvt {

struct ProgramState;

// The copy's program path; FileError when it could not be made.
std::string KeepDatedCopy(ProgramState& s, const std::string& path);

}  // namespace kvt
