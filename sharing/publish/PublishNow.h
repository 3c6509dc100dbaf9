#pragma once
// The Publisher makes its data every station's: the waiting requests
// applied, the ID list FullHouse.dat written, every signed-on station
// marked to fetch the new copy, the data set published through the copy
// engine, the files reopened and the web pages rewritten. On every other
// station, and while a student is being worked on, it does nothing.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class RecordFile;

void PublishNow(ProgramState& s);

// The main window's one-shot web timer: PublishNow, then the web pages.
void WebTimerTick(ProgramState& s);

// FullHouse.dat's lines for the student file: each record's 10-character
// ID as stored, records named with "zzz" left out. A blank ID is first
// given "QX" + record number + today's day code and written back.
std::vector<std::string> FullHouseLines(RecordFile& students, const std::string& today);

// Every <station>.act of the shared folder renamed <station>.tkl (an old
// .tkl replaced). A marker another station moves at the same moment is
// passed over.
void MarkStationsForNewCopy(ProgramState& s);

}  // namespace kvt
