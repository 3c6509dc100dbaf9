/*
 * Carries one publishing run from the status checks to the web pages. PublishNow lets the run
 * start, PublishOnce does its steps in a fixed order, and a FileError thrown by a step on the full
 * path closes the record files and starts the run once more. Requests are applied and station
 * markers set before the data files are copied; the files are reopened after the copy under the
 * SkipCheck mode. Status "pub" skips the steps ahead of the copy and has no second run.
 */
#include "sharing/publish/PublishNow.h"

#include <optional>
#include <set>

#include "core/records/OpenFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/SchoolMode.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharingFile.h"
#include "data/StudentRecord.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kPublishedStudents = "maindata.dat";
// The count must be above this: with 5 whole records requests stay waiting, with 6 they are
// applied.
constexpr std::uint32_t kFewestForRequests = 5;

std::uint32_t WholeStudentRecords(ProgramState& s) {
  return static_cast<std::uint32_t>(s.fs.FileLen(kPublishedStudents) / StudentRecord::kLength);
}

std::set<std::string> WaitingRequests(ProgramState& s) {
  const std::vector<std::string> listed = s.fs.List(s.core.sharing.SharedFolder() + "*.req");
  return {listed.begin(), listed.end()};
}

// Applies what waits while there are students enough; stops as soon as a
// run leaves the same requests waiting (the processor declined them).
void ApplyWaitingRequests(ProgramState& s) {
  std::set<std::string> waiting = WaitingRequests(s);
  while (WholeStudentRecords(s) > kFewestForRequests && !waiting.empty() && s.ports.sharing.checkForRequests) {
    RunStep(s, s.ports.sharing.checkForRequests);
    std::set<std::string> after = WaitingRequests(s);
    if (after == waiting) break;
    waiting = std::move(after);
  }
}

void WriteFullHouse(ProgramState& s) {
  // Holds a file opened here only until the list is written; an already open student file is used
  // as it is and stays open.
  std::optional<RecordFile> own;
  RecordFile* students = &s.core.studentFile;
  if (!students->IsOpen()) students = &own.emplace(s.fs, kPublishedStudents, StudentRecord::kLength);
  ReplaceLines(s.fs, "FullHouse.dat", FullHouseLines(*students, s.core.dj));
}

// The seat of a station that publishes without being logged on as
// Publisher: gone with an .off beside it means another station took it.
void CheckSeatStillOurs(ProgramState& s) {
  const std::string seat = SeatName(s);
  // Both must hold for a bump: the seat marker is gone and the bumped marker is there. A missing
  // seat alone ends nothing.
  if (MarkerExists(s, seat, MarkerKind::Seat) || !MarkerExists(s, seat, MarkerKind::Bumped)) return;
  const std::string path = s.core.sharing.SharedFolder() + MarkerFile(seat, MarkerKind::Bumped);
  const std::vector<std::string> lines = ReadBoundedLines(s.fs, path, kSmallMarkerLimit);
  const std::vector<std::string> fields = lines.empty() ? std::vector<std::string>{} : SplitFields(lines.front());
  const std::string taker = fields.empty() ? "" : fields.front();
  Tell(s, "A user at " + taker + " has bumped you off as Publisher. KVT is shutting down without publishing your work!");
  s.fs.Kill(path);
  EndProgram("bumped off as Publisher", 0);
}

enum class PublishEnd { Done, NotShared, Closing, CopyFailed };

// Steps from the requests to the web pages; throws on a file error.
PublishEnd PublishOnce(ProgramState& s, bool fullPath) {
  if (fullPath) {
    if (s.fs.FileExists("myID.txt")) s.fs.Kill("myID.txt");
    ApplyWaitingRequests(s);
    WriteFullHouse(s);
    MarkStationsForNewCopy(s);
  }
  if (DropEmptySharingFile(s, "so it was deleted by subPublishNow")) return PublishEnd::NotShared;
  const std::optional<SharingFile> sharing = ReadSharingFile(s);
  if (!sharing) return PublishEnd::NotShared;
  const CopyResult copied = CopyDataFiles(s, s.fs.CurDir(), sharing->folder);
  if (InMode(s, SchoolMode::ShutDown)) return PublishEnd::Closing;
  {
    const LentSchoolMode skipCheck(s, SchoolMode::SkipCheck);
    // Reopened before the copy's result is looked at, so a failed copy also leaves the program
    // with its files open.
    OpenFiles(s);
  }
  if (copied.end != CopyEnd::Copied) return PublishEnd::CopyFailed;
  RunStep(s, s.ports.sharing.publishWeb);
  return PublishEnd::Done;
}

}  // namespace

std::vector<std::string> FullHouseLines(RecordFile& students, const std::string& today) {
  const RecordFile::Sweep sweep(students);
  const std::uint32_t n = static_cast<std::uint32_t>(students.LengthInBytes() / StudentRecord::kLength);
  std::vector<std::string> lines;
  lines.reserve(n);
  for (std::uint32_t k = 1; k <= n; ++k) {
    StudentRecord record(students.Read(k));
    // Left out before the ID is looked at, so such a record is given no ID either.
    if (Contains(record.Name(), "zzz")) continue;
    // One leading blank is enough to count as no ID; for record 12 the new one starts with "QX12".
    if (record.StudentID().front() == ' ') {
      record.SetStudentID("QX" + std::to_string(k) + today);
      students.Write(k, record.Bytes());
    }
    lines.push_back(record.StudentID());
  }
  return lines;
}

void MarkStationsForNewCopy(ProgramState& s) {
  const std::string& shared = s.core.sharing.SharedFolder();
  // Names tried so far, in lower case. The folder is listed again after each marker, and a rename
  // that failed can leave its .act listed, so without this set the loop might not end.
  std::set<std::string> passed;
  for (;;) {
    std::optional<std::string> next;
    for (const std::string& name : ListedMarkers(s, MarkerKind::Active)) {
      if (!passed.count(AsciiLower(name))) {
        next = name;
        break;
      }
    }
    if (!next) return;
    passed.insert(AsciiLower(*next));
    const std::string station = MarkerStation(*next);
    try {
      RemoveMarker(s, station, MarkerKind::Tickle);
      s.fs.Rename(shared + *next, shared + MarkerFile(station, MarkerKind::Tickle));
    } catch (const FileError&) {
      // The station signed off or took its copy at the same moment.
    }
  }
}

void PublishNow(ProgramState& s) {
  SharingValues& sh = s.core.sharing;
  if (!s.core.dataYear.IsCurrent() || AsciiLower(sh.NetUserStatus.substr(0, 3)) != "pub") return;
  if (s.recordScreen.ShowsStudent() || RunStepOr(s, s.ports.recordScreen.recordScreenShown, false)) return;
  s.core.WebTimerWasOn = false;
  // Case counts here: "pub" alone takes the short path, "publish" the full one. File errors on the
  // short path go to the caller.
  const bool seatPath = sh.NetUserStatus == "pub";
  if (seatPath) {
    CheckSeatStillOurs(s);
    PublishOnce(s, false);
    return;
  }
  for (int run = 1; run <= 2; ++run) {
    try {
      PublishOnce(s, true);
      // Reached for each end PublishOnce returns, CopyFailed too; only a FileError leads to the
      // second run.
      return;
    } catch (const FileError& e) {
      s.core.studentFile.Close();
      s.core.extendFile.Close();
      if (run == 2) {
        const std::string text = FileErrorMessage(s, e);
        WriteMasterLog(s, "Publishing failed twice: " + text);
        Tell(s, "Your data could not be published.\r" + text, ui::MsgIcon::Exclamation, "Sharing Error");
      }
      try {
        const LentSchoolMode skipCheck(s, SchoolMode::SkipCheck);
        OpenFiles(s);
      } catch (const FileError&) {
        // After the first run the second one tries the reopening again; after the last nothing
        // here would, so the error goes up.
        if (run == 2) throw;
      }
    }
  }
}

void WebTimerTick(ProgramState& s) {
  StopWebTimer(s);
  PublishNow(s);
  // Runs also when PublishNow returned early, for a student on the screen or a status that does
  // not publish.
  if (!s.core.sharing.WebPath.empty()) RunStep(s, s.ports.sharing.publishWeb);
}

}  // namespace kvt
