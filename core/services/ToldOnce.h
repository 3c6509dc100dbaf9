#pragma once
// A file of the shared folder that the program refuses (a FIFO, a file
// larger than its kind, a table that cannot be trusted) is passed over and
// the work goes on without it; its user hears of it once a run, and the
// master log keeps it, rather than at every tick of a timer.

#include <cstddef>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class FileError;

// The bounded reader refused the file (ReadBounded: a FIFO, device or
// folder, a link, a file too large), as against a failure of the moment.
bool IsRefusedFile(const FileError& e);

// Told (a notice, a master-log line) unless this very text was told this
// run; true when told now.
bool TellOnceARun(ProgramState& s, const std::string& text);

// A refused file moved aside under <name>.refused (<name>.refused2 ... where
// one stands already); the name it got. FileError when it cannot be moved.
std::string SetAsideRefused(ProgramState& s, const std::string& path);

// Where e is the bounded reader's refusal, it is told once (the file named,
// then outcome: what came of it) and true; else false.
bool TellIfRefused(ProgramState& s, const FileError& e, const std::string& outcome);

// The lines of a shared file this station rewrites whole (a request file,
// an answer file, a month's log), read bounded (platform/fs/BoundedRead.h);
// none when it is missing. One the reader refuses is no station's: it is
// moved aside as <name>.refused, told once, and counts as empty, so the
// work goes on. FileError for any other failure, or when it cannot be
// moved aside.
std::vector<std::string> SharedLinesOrAside(ProgramState& s, const std::string& path, std::size_t limit);

// Rename from onto to, a name no plain file holds. Where the rename finds
// the name taken by what no listing shows (a FIFO, a device), that is set
// aside as above first, so a planted name cannot hold a station's files.
void RenameOntoFreeName(ProgramState& s, const std::string& from, const std::string& to);

}  // namespace kvt
