#pragma once
// The way back from the Publisher to the other stations, and the rescue of
// changes the Publisher lacks.
//
// DDRS, before a station takes a published copy: every record of
// maindata.dat carrying a pending change (ChangeMark other than "W")
// whose ID the published list FullHouse.<KVTDIR> lacks, and that the
// shared exceptions.tmp does not name as deleted, renamed or given a new
// ID, is posted as <ID>.sos (SosFile.h): written whole as <ID>.tmp, the
// other signed-on stations called (<station>.pgg), then renamed. The
// Publisher appends each rescued record it lacks (SosIntake.h).
//
// CheckForAck, on the network tick of every station with a status: the
// Publisher's refusals ("REJ" lines of <station>.ack, claimed as .axx)
// shown once each, a call answered with this station's own copy when its
// publication is newer than the caller's, and a waiting publication
// (<station>.tkl) taken: the marker back to .act, then
// RefreshFromPublisher on a station that is not the Publisher.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

enum class DdrsEnd {
  Off,           // ddrs.off in the shared folder
  RecordOpen,    // a student is open
  StaleStation,  // date.dat is more than 6 days old (or unreadable)
  NoList,        // no published ID list or no student file
  Compared,      // every pending record looked at
  Failed,        // a rescue could not be written: told, the copy-down must wait
};

struct DdrsResult {
  DdrsEnd end = DdrsEnd::Compared;
  std::vector<std::string> rescued;  // the IDs posted as SOS files
};

// Leaves maindata.dat unchanged and the open data files as they are.
DdrsResult DDRS(ProgramState& s);

void CheckForAck(ProgramState& s);

// DDRS, then the published set copied down and the files reopened without
// the order check; after a failed rescue nothing is copied down.
void RefreshFromPublisher(ProgramState& s);

}  // namespace kvt
