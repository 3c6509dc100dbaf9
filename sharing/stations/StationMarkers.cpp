/*
 * Writes, lists, reads and removes the marker files of the shared folder, and keeps its hosts.txt
 * and publisher log. A marker's path is the shared folder, the station and the kind's extension;
 * its content is the writer's host name, by which a caller tells its own computer's marker from
 * another's. Listing and writing both refuse the user table's names, so a marker is not confused
 * with the table. hosts.txt is rewritten from its old lines, while the publisher log is only
 * appended to, under a lock.
 */
#include "sharing/stations/StationMarkers.h"

#include "core/lookup/StationName.h"
#include "core/services/LogLine.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "platform/fs/PrintZones.h"
#include "core/services/ToldOnce.h"
#include "core/usertable/UserTable.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/stations/SharingConfig.h"
#include "state/ProgramState.h"

namespace kvt {

std::string MarkerExtension(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::Seat: return ".pub";
    case MarkerKind::Active: return ".act";
    case MarkerKind::Tickle: return ".tkl";
    case MarkerKind::Bumped: return ".off";
    case MarkerKind::LastPublisher: return ".was";
    case MarkerKind::Hold: return ".HLD";
  }
  // Reached only by a value outside the enumeration. A new kind needs its own case: with an empty
  // extension ListedMarkers would list the whole folder.
  return "";
}

std::string MarkerFile(const std::string& station, MarkerKind kind) { return station + MarkerExtension(kind); }

bool CanNameMarker(const std::string& station, MarkerKind kind) {
  return IsValidStationName(station) && !IsUserTableName(MarkerFile(station, kind));
}

// "smith.was" gives "smith"; a name without a dot comes back whole.
std::string MarkerStation(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

std::vector<std::string> ListedMarkers(ProgramState& s, MarkerKind kind) {
  const std::string& shared = s.core.sharing.SharedFolder();
  std::vector<std::string> kept;
  // With an empty folder the pattern would be relative and list the current folder's files.
  if (shared.empty()) return kept;
  for (const std::string& name : s.fs.List(shared + "*" + MarkerExtension(kind))) {
    // cntrl.hld is the user table held by a station logging on, which
    // "*.HLD" also lists: taken for a download's hold it was waited out and
    // removed, and the school's table with it.
    if (IsUserTableName(name)) continue;
    if (s.fs.IsLink(shared + name)) {
      WriteMasterLog(s, "A marker in the shared folder is a link and was left alone: " + shared + name);
      continue;
    }
    kept.push_back(name);
  }
  return kept;
}

std::string FirstMarker(ProgramState& s, MarkerKind kind) {
  const std::vector<std::string> listed = ListedMarkers(s, kind);
  return listed.empty() ? "" : listed.front();
}

bool PutMarker(ProgramState& s, const std::string& station, MarkerKind kind) {
  // False means that the name or the folder is unusable; a write that fails is thrown by
  // ReplaceFile instead.
  if (!CanNameMarker(station, kind) || s.core.sharing.SharedFolder().empty()) return false;
  ReplaceFile(s.fs, s.core.sharing.SharedFolder() + MarkerFile(station, kind), GetHostName(s) + "\r\n");
  return true;
}

std::string MarkerHost(ProgramState& s, const std::string& fileName) {
  const std::string path = s.core.sharing.SharedFolder() + fileName;
  if (!s.fs.FileExists(path)) return "";
  // The read is bounded because the file lies in a folder other computers write to. The line comes
  // back untrimmed, so a caller comparing hosts trims it.
  const std::vector<std::string> lines = ReadBoundedLines(s.fs, path, kSmallMarkerLimit);
  return lines.empty() ? "" : lines.front();
}

bool MarkerExists(ProgramState& s, const std::string& station, MarkerKind kind) {
  return !s.core.sharing.SharedFolder().empty() &&
         s.fs.FileExists(s.core.sharing.SharedFolder() + MarkerFile(station, kind));
}

void RemoveMarker(ProgramState& s, const std::string& station, MarkerKind kind) {
  // Neither the name nor the folder is tested here, unlike in PutMarker, so callers make sure of
  // the station's ID first.
  const std::string path = s.core.sharing.SharedFolder() + MarkerFile(station, kind);
  RemoveUnlessGone(s.fs, path);
}

std::vector<std::string> HostsLines(const std::vector<std::string>& old, const std::string& host,
                                    const std::string& stationId, const std::string& now) {
  std::vector<std::string> lines;
  for (const std::string& line : old) {
    // The whole first item: "OFFICE-12" is another computer than "OFFICE-1".
    if (!line.empty() && !NamesEqual(line.substr(0, line.find(' ')), host)) lines.push_back(line);
  }
  lines.push_back(ZoneLine().Zone(host).Zone(stationId).Zone(now).Text());
  return lines;
}

void RewriteHostsFile(ProgramState& s) {
  const std::string& host = GetHostName(s);
  const std::string path = s.core.sharing.SharedFolder() + "hosts.txt";
  // "Unknown" can stand for several computers, and each would drop the others' line as its own.
  if (host == "Unknown" || s.core.sharing.SharedFolder().empty()) return;
  std::string id = s.core.sharing.NetUserID;
  // A station without a log-on ID is listed under the first line of its myID.txt, taken as
  // written.
  if (id.empty() && s.fs.FileExists("myID.txt")) {
    const std::vector<std::string> mine = ReadLines(s.fs, "myID.txt");
    if (!mine.empty()) id = mine.front();
  }
  if (id.empty()) id = "myID unknown";
  const std::vector<std::string> old = SharedLinesOrAside(s, path, kOutsideTextLimit);
  // A work name of this computer's own: another station rewrites it too.
  ReplaceLines(s.fs, path, HostsLines(old, host, id, NowText(s)), "." + host + ".tmp");
}

// Appending and last year's clearing both take the name from here, so a change to it moves them
// together.
std::string PublisherLogFor(const ProgramState& s, const std::string& yearFolder) {
  return s.core.sharing.SharedFolder() + "PubLog." + yearFolder + ".txt";
}

std::string PublisherLogLine(ProgramState& s, const std::string& text) { return NowText(s) + " - " + text; }

void AppendPublisherLog(ProgramState& s, const std::string& yearFolder, const std::string& text) {
  AppendPublisherLogLines(s, yearFolder, {PublisherLogLine(s, text)});
}

void AppendPublisherLogLines(ProgramState& s, const std::string& yearFolder, const std::vector<std::string>& lines) {
  // Also guards what follows: an empty list has no front(), and size() - 1 would wrap round.
  if (lines.empty()) return;
  std::string text = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) text += "\r\n" + lines[i];
  // Several stations append to it: under its lock (SharedFileLock.h).
  const bool taken = WriteLogLine(s, [&] {
    AppendSharedLine(s.fs, PublisherLogFor(s, yearFolder), s.core.sharing.HostName, s.core.sharedLockWait, text);
  });
  // Every line the log did not take is counted, as one at a time would be.
  if (!taken) s.core.logFailures.count += static_cast<std::uint32_t>(lines.size() - 1);
}

}  // namespace kvt
