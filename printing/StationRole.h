#pragma once
// What the station's role allows the printing to do. The roles themselves
// belong to workstation sharing; these read only the values it leaves.

#include <string>

namespace kvt {

struct ProgramState;

// An Editor station of Full Networking ("Edit").
bool IsEditorStation(const ProgramState& s);
// The Publisher (Full or Simple Networking) or a station that works alone:
// the only stations whose copy of the student file is the whole truth, so
// the only ones that may delete a shared queue file for want of a student.
// mainCaption: the main window's caption as it stood before a print run.
bool KnowsEveryStudent(const ProgramState& s, const std::string& mainCaption);

}  // namespace kvt
