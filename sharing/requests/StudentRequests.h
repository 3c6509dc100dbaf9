#pragma once
// The Publisher's handlers of the requests that change student records:
// ADD (ReqAdd), EVE (ReqAddEvent), EDI (ReqEditHistory), BIO (ReqEditBio)
// and FLG (ReqFlg). Each takes the line, finds the student it changes as a
// value and returns the changed record in its effect; the request pass
// writes it (RequestEffect.h). Extending a
// full history writes the new extension record at once: until the record
// linking it is written it is unused space, never a lost entry.

#include <optional>
#include <string>

#include "data/StudentOnFile.h"

#include "sharing/requests/PendingChanges.h"
#include "sharing/requests/RequestEffect.h"
#include "sharing/requests/RequestLine.h"

namespace kvt {

struct ProgramState;

// The first of records 1 to j whose name or ID, without trailing blanks,
// is the key, as the file's earlier lines left it (pending); nothing when
// none (an empty key finds none). An ID through the file's index, a name by
// halving the name order, the whole file read only when neither finds the
// student (the order may wait for its pass). The lines of one commit change
// no name (those that do end it). The record buffer is not touched.
std::optional<StudentOnFile> FindRequestStudent(ProgramState& s, const std::string& key,
                                                const PendingChanges& pending = {});

RequestEffect ReqAdd(ProgramState& s, const RequestLine& line);
RequestEffect ReqAddEvent(ProgramState& s, const RequestLine& line, const PendingChanges& pending);
RequestEffect ReqEditHistory(ProgramState& s, const RequestLine& line, const PendingChanges& pending);
RequestEffect ReqEditBio(ProgramState& s, const RequestLine& line, const PendingChanges& pending);
RequestEffect ReqFlg(ProgramState& s, const RequestLine& line, const PendingChanges& pending);

// What follows an applied line once its change is on file, safe to run
// again: an event older than the entry below it is re-sorted into the
// history, the exceptions list is shared (share: the shared folder, with
// its backslash). The pass runs it after the line, and after a restart for
// the last line a stopped Publisher applied.
void RequestFollowUp(ProgramState& s, const RequestLine& line, const std::string& share);

inline constexpr const char* kFlagFile = "flag.dat";

}  // namespace kvt
