#pragma once
// The marker files stations leave in the shared folder, each named by a
// station and holding the host name of the computer that wrote it, and
// the two shared logs of the year (hosts.txt, PubLog.<year>.txt). Every
// marker is written whole under a work name and renamed into place, so a
// station reading it at the same moment sees the old text or the new.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

enum class MarkerKind {
  Seat,           // <station>.pub: the Publisher seat
  Active,         // <station>.act: a non-publisher signed on
  Tickle,         // <station>.tkl: a newer data set waits for it
  Bumped,         // <station>.off: another station took the seat
  LastPublisher,  // <user>.was: who published last
  Hold,           // <station>.HLD: a copy runs
};

std::string MarkerExtension(MarkerKind kind);  // ".pub", ...
std::string MarkerFile(const std::string& station, MarkerKind kind);
// Whether station can name a marker of kind: it keeps the station-name
// rule, and the marker is none of the user table's own names (a user
// "cntrl"'s hold would be the table's).
bool CanNameMarker(const std::string& station, MarkerKind kind);
// A marker's station: its file name up to the first ".".
std::string MarkerStation(const std::string& fileName);

// The markers of a kind in the shared folder, in listing order (name
// order without regard to case, so "the first one" is the same on every
// station). A name standing for a link is left out and logged: it could
// lead a write out of the shared folder.
std::vector<std::string> ListedMarkers(ProgramState& s, MarkerKind kind);
// The first of them; "" when none.
std::string FirstMarker(ProgramState& s, MarkerKind kind);

// Writes <SharingPath><station><ext> holding the host name; false (and
// nothing written) when the station cannot name the marker.
bool PutMarker(ProgramState& s, const std::string& station, MarkerKind kind);
// The first line of a marker file (the host that wrote it); "" when the
// file is missing or empty.
std::string MarkerHost(ProgramState& s, const std::string& fileName);
bool MarkerExists(ProgramState& s, const std::string& station, MarkerKind kind);
void RemoveMarker(ProgramState& s, const std::string& station, MarkerKind kind);

// hosts.txt's new lines: every non-empty line whose first item is not the
// host name (in any case), then one for this start (host, station ID, now,
// in print zones).
std::vector<std::string> HostsLines(const std::vector<std::string>& old, const std::string& host,
                                    const std::string& stationId, const std::string& now);
// hosts.txt of the shared folder rewritten for this start.
void RewriteHostsFile(ProgramState& s);

// PubLog.<year>.txt of the shared folder for the given year folder name.
std::string PublisherLogFor(const ProgramState& s, const std::string& yearFolder);
// One whole line "<date> <time> - " + text appended to it.
void AppendPublisherLog(ProgramState& s, const std::string& yearFolder, const std::string& text);
// "<date> <time> - " + text, stamped now, for AppendPublisherLogLines.
std::string PublisherLogLine(ProgramState& s, const std::string& text);
// Lines stamped already appended together, in order, under one take of
// the log's lock (a take is a folder made and removed on the share).
void AppendPublisherLogLines(ProgramState& s, const std::string& yearFolder, const std::vector<std::string>& lines);

}  // namespace kvt
