#pragma once
// NetNotes, a station's mirror of the shared notes tree (NotesRoot): one
// folder a student ID, holding copies of the student's note files. Names
// taken from the shared folder or a request become local names only when
// they can: a student folder by StudentIdPathComponent, a note by its key
// and one of the five note extensions. A note is replaced only by a whole
// copy (work name, then rename) and taken out of the mirror only when the
// shared tree no longer holds it.

#include <string>

#include "sharing/requests/RequestEffect.h"
#include "sharing/requests/RequestLine.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kNotesMirror = "NetNotes";

// "<key>.txt", ".nxt", ".cxt", ".axt" or ".del", the key one path
// component without a dot.
bool IsNoteFileName(const std::string& name);

// SynchComments: the mirror and the shared tree hold the same notes: each
// shared note copied down (the mirror's notes of its key with another
// extension go), each note only the mirror holds copied up, never over a
// note another station put there meanwhile nor one another station is
// replacing. A failing step is passed over; the next call does it again.
// A note gone between the listing and its copy is no failure.
void SynchComments(ProgramState& s);

// CMT: a note copied into the mirror, or ("KILL" + ID + "\" + name) taken
// out of it once the shared tree no longer holds it. A mirror still
// missing is filled from the whole tree first.
RequestEffect ReqComments(ProgramState& s, const RequestLine& line);
// CID: the mirror's folder of the old ID becomes the new ID's; when the
// new one exists the old one's notes join it, none written over (the
// clash is noted in Log.dat).
RequestEffect ReqChangeID(ProgramState& s, const RequestLine& line);

}  // namespace kvt
