/*
 * Looks for students on this station that the Publisher's list does not have and offers their
 * records through the shared folder. DDRS first goes through its reasons not to run, then takes a
 * fresh copy of the list and lets CompareRecords walk maindata.dat against it. Rescue writes an
 * SOS file for a student who is neither published, excepted nor already being rescued, and calls
 * the other stations to offer a newer copy. A file error that reaches DDRS ends the run as Failed,
 * while the rescues made before it stand.
 */
#include <set>

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StationName.h"
#include "core/lookup/StudentIdPath.h"
#include "core/records/LostRecords.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/rescue/RecordRescue.h"
#include "sharing/rescue/SosFile.h"
#include "core/services/SharedFileWrite.h"
#include "sharing/stations/StationMarkers.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr long kDaysAwayAtMost = 6;

// True also when no date can be read: a station that can not show when it was last in use sends
// nothing.
bool StationAwayTooLong(ProgramState& s) {
  std::optional<Date> last;
  try {
    const std::vector<std::string> lines = s.fs.FileExists("date.dat") ? ReadLines(s.fs, "date.dat") : std::vector<std::string>{};
    const std::vector<std::string> fields = lines.empty() ? std::vector<std::string>{} : SplitFields(lines[0]);
    if (!fields.empty()) last = s.dates.Parse(Trim(fields[0]), s.clock->Today().year);
  } catch (const FileError&) {
    // An unreadable date.dat holds no date, as told below.
  }
  if (!last) {
    TraceAlways(s, "date.dat holds no date ...we will exit sub DDRS now.");
    return true;
  }
  const long days = DaysBetween(*last, s.clock->Today());
  // Six days still pass; with seven the station counts as away too long.
  if (days <= kDaysAwayAtMost) return false;
  TraceAlways(s, "User has not logged on in " + std::to_string(days) + " days ...we will exit sub DDRS now.");
  return true;
}

// Every ID of the published list, looked up whole: the list's order and
// its last line make no difference.
std::set<std::string> PublishedIds(ProgramState& s) {
  std::set<std::string> ids;
  for (const std::string& line : ReadLines(s.fs, "FullHouse.dat")) {
    // Trailing blanks are cut here and from the record's ID in CompareRecords, so the two compare
    // equal.
    const std::string id = RTrim(line);
    if (!id.empty()) ids.insert(id);
  }
  return ids;
}

// The IDs of the whole shared exceptions list: lines appended since the
// Publisher's last close stand behind its "AA,AA,AA" line.
std::set<std::string> ExceptedIds(ProgramState& s) {
  std::set<std::string> ids;
  const std::string path = s.core.sharing.SharedFolder() + kExceptionsFile;
  RefuseLink(s.fs, path);
  if (!s.fs.FileExists(path)) return ids;
  for (const std::string& line : ReadLines(s.fs, path)) {
    const std::vector<std::string> fields = SplitFields(line);
    // The second field is the student's ID, so a line with fewer than two fields names nobody.
    if (fields.size() < 2 || fields[1] == "AA") continue;
    ids.insert(RTrim(fields[1]));
  }
  return ids;
}

// Whether another station's rescue of the ID is on its way; a .tmp this
// station left when it was stopped is its own and written again.
bool RescueUnderWay(ProgramState& s, const std::string& id) {
  const std::string base = s.core.sharing.SharedFolder() + id;
  // A finished SOS file counts whoever wrote it, this station included, so a later run does not
  // offer the same student twice.
  if (s.fs.FileExists(base + kSosExtension)) return true;
  if (!s.fs.FileExists(base + kSosWorkExtension)) return false;
  try {
    const std::optional<SosFile> left = ParseSosFile(ReadBounded(s.fs, base + kSosWorkExtension, kRequestFileLimit));
    // A work file that can not be parsed, or below not read, is taken for another station's and
    // left alone.
    return !left || !NamesEqual(left->station, s.core.sharing.NetUserID);
  } catch (const FileError&) {
    return true;
  }
}

// The stations to call: every other signed-on station, by its whole name.
std::vector<std::string> StationsToCall(ProgramState& s) {
  std::vector<std::string> stations;
  // A station can show up under both marker kinds or in another letter case; the lower-case name
  // in seen has it called once.
  std::set<std::string> seen;
  for (const MarkerKind kind : {MarkerKind::Active, MarkerKind::Tickle}) {
    for (const std::string& name : ListedMarkers(s, kind)) {
      const std::string station = MarkerStation(name);
      if (NamesEqual(station, s.core.sharing.NetUserID) || !IsValidStationName(station)) continue;
      if (seen.insert(AsciiLower(station)).second) stations.push_back(station);
    }
  }
  return stations;
}

void Rescue(ProgramState& s, StudentRecord record, const std::string& id) {
  const std::string share = s.core.sharing.SharedFolder();
  // Clears the lowest bit of the consequence byte and keeps the others: 0x05 becomes 0x04. The
  // record is a copy, so maindata.dat is not changed by this or by the level mark below.
  record.SetConsequenceByte(static_cast<std::uint8_t>(record.ConsequenceByte() & 0xFEu));
  std::string marks = record.LevelMarks();
  if (const std::size_t at = marks.find('\\'); at != std::string::npos) marks[at] = '/';
  record.SetLevelMarks(marks);
  SosFile sos{record, OwnPublishSequence(s), s.core.sharing.NetUserID};
  // Written under the work name first, so RescueUnderWay on another station sees the student taken
  // while the calls go out.
  ReplaceSharedFile(s, share + id + kSosWorkExtension, SosBytes(sos));
  for (const std::string& station : StationsToCall(s)) {
    try {
      // The call carries this station's publish sequence, which AnswerCall compares with its own
      // to tell whether its copy is newer.
      ReplaceSharedFile(s, share + station + ".pgg", sos.sequence + "\r\n");
    } catch (const FileError& e) {
      // A station not called offers no copy; the Publisher takes this one.
      TraceAlways(s, "could not call " + station + ": " + e.what());
    }
  }
  // Comes after the calls, so the offer appears complete. A station with a newer publication that
  // looks earlier finds no SOS file, and AnswerCall leaves its call for another tick.
  s.fs.Rename(share + id + kSosWorkExtension, share + id + kSosExtension);
}

void CompareRecords(ProgramState& s, DdrsResult& result) {
  const std::set<std::string> published = PublishedIds(s);
  // Filled at the first student the list lacks, so a run with none never reads the shared
  // exceptions.
  std::optional<std::set<std::string>> excepted;
  const std::string bytes = ReadAll(s.fs, "maindata.dat");
  // Only whole records are taken; a cut-off piece at the end of the file is not read as a student.
  for (std::size_t at = 0; at + StudentRecord::kLength <= bytes.size(); at += StudentRecord::kLength) {
    const std::string_view slice = std::string_view(bytes).substr(at, StudentRecord::kLength);
    const std::string_view name = slice.substr(StudentField::Name.offset, StudentField::Name.width);
    if (Contains(name, kEndMarkerName)) break;
    // A record with the change mark W, which the request handlers set too, is passed over.
    if (slice[StudentField::ChangeMark.offset] == 'W') continue;
    const StudentRecord record(slice);
    const std::string id = RTrim(record.StudentID());
    if (published.count(id)) continue;
    const std::optional<std::string> file = StudentIdPathComponent(id);
    if (!file) {
      TraceAlways(s, "No rescue for " + RTrim(record.Name()) + ": the ID \"" + id + "\" names no file");
      continue;
    }
    if (!excepted) excepted = ExceptedIds(s);
    if (excepted->count(id) || RescueUnderWay(s, *file)) continue;
    Rescue(s, record, *file);
    TraceAlways(s, "SOS file written for " + RTrim(record.Name()) + " [" + id + "]");
    result.rescued.push_back(id);
  }
}

}  // namespace

DdrsResult DDRS(ProgramState& s) {
  DdrsResult result;
  SharingValues& sharing = s.core.sharing;
  const std::string share = sharing.SharedFolder();
  try {
    if (share.empty()) return {DdrsEnd::NoList, {}};
    if (s.fs.FileExists(share + "ddrs.off")) {
      TraceAlways(s, "ddrs.off exits we are going to do a quick return");
      return {DdrsEnd::Off, {}};
    }
    if (s.recordScreen.ShowsStudent()) {
      TraceAlways(s, "Record>0 so we are jumping out of DDRS .... Record=" +
                         std::to_string(s.recordScreen.shown.student.recordNo));
      return {DdrsEnd::RecordOpen, {}};
    }
    if (StationAwayTooLong(s)) return {DdrsEnd::StaleStation, {}};
    // The station's name is written into each SOS file, and RescueUnderWay tells its own work
    // files by it.
    if (!IsValidStationName(sharing.NetUserID)) {
      TraceAlways(s, "DDRS needs a station name to sign its rescues ...we will exit sub DDRS now.");
      return {DdrsEnd::NoList, {}};
    }
    // The old list goes first, so when the shared folder has none for this year the run ends with
    // NoList instead of comparing against an outdated list.
    if (s.fs.FileExists("FullHouse.dat")) {
      TraceAlways(s, "Deleting old FullHouse.dat");
      s.fs.Kill("FullHouse.dat");
    }
    const std::string list = share + "FullHouse." + YearFolderName(s);
    if (s.fs.FileExists(list)) {
      TraceAlways(s, "copying fullHouse.dat from shared folder");
      RefuseLink(s.fs, list);
      CopyWhole(s.fs, list, "FullHouse.dat");
    }
    if (!s.fs.FileExists("FullHouse.dat") || !s.fs.FileExists("maindata.dat")) return {DdrsEnd::NoList, {}};
    TraceAlways(s, "Comparing data files in DDRS");
    TraceAlways(s, Rule(18));
    CompareRecords(s, result);
  } catch (const FileError& e) {
    const std::string text = FileErrorMessage(s, e);
    TraceAlways(s, "--- ERROR TRAP - DDRS/SkipItGuys/7 " + text);
    WriteMasterLog(s, "The rescue of records the Publisher lacks stopped: " + text);
    Tell(s, "The changes on this station that the Publisher does not have yet could not be sent: " + text +
                " This station keeps its own data until they are.",
         ui::MsgIcon::Exclamation, "Network Sharing");
    // RefreshFromPublisher copies no data files after Failed, which keeps records not yet sent
    // from being replaced.
    result.end = DdrsEnd::Failed;
  }
  return result;
}

}  // namespace kvt
