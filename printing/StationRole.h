#pragma once
// Which stations may delete a shared queue file. The roles themselves
// belong to workstation sharing (core/settings/StationRole.h reads them).

#include <string>

namespace kvt {

struct ProgramState;

// The Publisher (Full or Simple Networking) or a station that works alone:
// the only stations whose copy of the student file is the whole truth, so
// the only ones that may delete a shared queue file for want of a student.
// mainCaption: the main window's caption as it stood before a print run.
bool KnowsEveryStudent(const ProgramState& s, const std::string& mainCaption);

}  // namespace kvt
