/*
 * Takes a station out of sharing and ends the program. CloseDown reads the role word from
 * sharing.txt, then either publishes and gives the seat back or removes the station's own markers,
 * and goes on to last year's files, the updater and the closing message. SignOffStep turns a
 * step's FileError into a line of one failures list handed through the functions, so the next step
 * still runs and the user is told once. GiveUpPublisherSeat uses the same seat release, but the
 * program runs on after it.
 */
#include "sharing/signoff/CloseDown.h"

#include <functional>

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/lookup/StationName.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/LogStamp.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/ProgramFiles.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharingFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "sharing/publish/PublishNow.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

// Compared with <=, so day 97 itself still keeps the old files and day 98 is the first that clears
// them.
constexpr int kLastYearKeptThrough = 97;  // day code "DW"

void CloseFiles(ProgramState& s) {
  s.core.studentFile.Close();
  s.core.extendFile.Close();
}

// One step of the sign-off: a failure is kept for the closing message and
// the next step goes on.
void SignOffStep(ProgramState& s, std::vector<std::string>& failures, const std::function<void()>& step) {
  try {
    // Only FileError is caught here; an exception of another type leaves the sign-off.
    step();
  } catch (const FileError& e) {
    failures.push_back(FileErrorMessage(s, e));
  }
}

bool SameName(const std::string& a, const std::string& b) { return AsciiLower(a) == AsciiLower(b); }

// Runs inside a step of GiveSeatUp. A failure to read the holder therefore leaves the seat up,
// since nobody knows whose it is, while a failure to write the marker is caught by the inner step
// and does not stop the removal.
void GiveSeatBack(ProgramState& s, std::vector<std::string>& failures, bool simple) {
  SharingValues& v = s.core.sharing;
  const std::string seat = MarkerFile(v.NetUserID, MarkerKind::Seat);
  if (v.NetUserID.empty()) return;  // no seat was ever named
  const std::string holder = RTrim(MarkerHost(s, seat));
  // A missing or blank seat file gives an empty holder and is treated as ours. Case is ignored, so
  // a seat holding "office-2" belongs to the computer "OFFICE-2".
  if (!holder.empty() && !SameName(holder, GetHostName(s))) {
    WriteMasterLog(s, "The seat " + seat + " is held on " + holder + " and was left to it");
    return;
  }
  const std::string was = LastPublisherMarkerName(v.MachineID, v.NetUserID);
  // Looked up before the new marker is written, because afterwards the listing could give the new
  // one as the first.
  const std::string oldWas = simple ? FirstMarker(s, MarkerKind::LastPublisher) : "";
  if (!was.empty()) {
    SignOffStep(s, failures, [&] {
      PutMarker(s, was, MarkerKind::LastPublisher);
      // A throw from PutMarker skips this, so the old marker goes only after the new one is in
      // place. When both have the same name the write has already replaced it, and removing it
      // would delete the new marker.
      if (!oldWas.empty() && !SameName(oldWas, MarkerFile(was, MarkerKind::LastPublisher))) {
        RemoveUnlessGone(s.fs, v.SharedFolder() + oldWas);
      }
    });
  }
  // Released even when the marker could not be written: a seat left up
  // keeps every other station from publishing.
  RemoveMarker(s, v.NetUserID, MarkerKind::Seat);
}

void GiveSeatUp(ProgramState& s, std::vector<std::string>& failures) {
  SharingValues& v = s.core.sharing;
  // Must be noted before the step below fills NetUserID; afterwards the two kinds of station could
  // no longer be told apart.
  const bool simple = v.NetUserID.empty();
  if (simple) {
    SignOffStep(s, failures, [&] {
      // Both IDs get the stored name, so the seat and the last-publisher marker are named alike.
      // Without a stored name NetUserID stays empty and GiveSeatBack returns at once.
      if (const std::optional<std::string> id = StoredStationName(s)) v.NetUserID = v.MachineID = *id;
    });
  }
  SignOffStep(s, failures, [&] { GiveSeatBack(s, failures, simple); });
}

void SignOffPublisher(ProgramState& s, std::vector<std::string>& failures) {
  SharingValues& v = s.core.sharing;
  // An empty status names no role, while "pub" reads as Publisher. A status already set is kept.
  if (v.NetUserStatus.empty()) v.NetUserStatus = "pub";
  SignOffStep(s, failures, [&] { PublishNow(s); });
  GiveSeatUp(s, failures);
}

void SignOffStation(ProgramState& s, std::vector<std::string>& failures) {
  SharingValues& v = s.core.sharing;
  // Without an ID the paths would end in a bare ".act" and ".tkl". The two removals are separate
  // steps, so one failing does not keep the other marker up.
  if (!v.NetUserID.empty()) {
    SignOffStep(s, failures, [&] { RemoveMarker(s, v.NetUserID, MarkerKind::Active); });
    SignOffStep(s, failures, [&] { RemoveMarker(s, v.NetUserID, MarkerKind::Tickle); });
  }
  // The folder is tested first, since an empty one would turn the pattern into "*.req" of the
  // current folder.
  if (v.SharedFolder().empty() || s.fs.List(v.SharedFolder() + "*.req").empty()) return;
  const std::string name = LastPublisherWording(FirstMarker(s, MarkerKind::LastPublisher));
  Tell(s, name + " is no longer signed on as publisher." +
              " Additions and changes that you have made to some student records" +
              " will not appear until a publisher logs on to KVT." + "\r\r" +
              "Make sure you do not repeat these changes if you later think they are missing." +
              " To do so will result in duplicate entries when the publisher logs on again.");
}

// The updater finds its marker beside its own executable.
void StartUpdater(ProgramState& s, std::vector<std::string>& failures) {
  SignOffStep(s, failures, [&] { ReplaceFile(s.fs, s.BasePath() + kUpdaterMarker, ""); });
  const std::string updater = (s.programFolder / std::string(kUpdaterProgramFile)).string();
  // A failed start comes back as false, not as an exception. It goes to the master log, and the
  // user hears of it only if that log cannot be written.
  if (!s.shell->StartProgram({updater})) {
    SignOffStep(s, failures, [&] { WriteMasterLog(s, "The updater could not be started: " + updater); });
  }
}

void TellFailures(ProgramState& s, const std::vector<std::string>& failures) {
  if (failures.empty()) return;
  std::string text = "Signing off did not finish every step:";
  for (const std::string& f : failures) text += "\r\r" + f;
  Tell(s, text, ui::MsgIcon::Exclamation, "Sign Off");
}

}  // namespace

std::string LastPublisherMarkerName(const std::string& machineID, const std::string& netUserID) {
  if (IsValidStationName(machineID)) return machineID;
  if (IsValidStationName(netUserID)) return netUserID;
  return "";
}

bool IsLastYearsFile(const std::string& name, const std::string& lastYearFolder) {
  const std::size_t dot = name.rfind('.');
  // An empty folder name must be refused, or a name ending in "." would match it. With the folder
  // name "Y1", "list.a.Y1" matches, while "list.Y12", "list.Y1.bak" and ".Y1" do not.
  if (dot == std::string::npos || dot == 0 || lastYearFolder.empty()) return false;
  return SameName(name.substr(dot + 1), lastYearFolder);
}

std::string LastPublisherWording(const std::string& firstWasMarker) {
  std::string name = MarkerStation(firstWasMarker);
  if (name.empty()) return "The last publisher";
  // "smith.was" gives "smith" and then "Smith"; a name starting with anything but a to z is left
  // as it is.
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

void ClearLastYear(ProgramState& s, std::vector<std::string>& failures) {
  const std::string& shared = s.core.sharing.SharedFolder();
  if (shared.empty() || DayNumber(s.core.dj) <= kLastYearKeptThrough) return;
  const std::string last = LastYearFolderName(s);
  std::vector<std::string> old;
  for (const std::string& name : s.fs.List(shared + "*." + last)) {
    if (IsLastYearsFile(name, last) && !s.fs.IsLink(shared + name)) old.push_back(name);
  }
  // Without old shared files the logs and the software archive are not touched either.
  if (old.empty()) return;
  // One step for each file, so a file that cannot be removed does not keep the others.
  for (const std::string& name : old) SignOffStep(s, failures, [&] { RemoveUnlessGone(s.fs, shared + name); });
  SignOffStep(s, failures, [&] {
    AppendMasterLogLine(s, StampedZoneLine(s).Join("....").Text());
    AppendMasterLogLine(s, "Last years shared files were just removed from shared folder");
  });
  SignOffStep(s, failures, [&] { RemoveUnlessGone(s.fs, s.BasePath() + "Master." + last + ".log"); });
  SignOffStep(s, failures, [&] {
    // This log ends in ".txt", so the extension test above does not find it and it is removed by
    // its own name.
    const std::string pubLog = PublisherLogFor(s, last);
    if (!s.fs.FileExists(pubLog)) return;
    RemoveUnlessGone(s.fs, pubLog);
    AppendMasterLogLine(s, pubLog + " as also been deleted.");
  });
  SignOffStep(s, failures, [&] { RunStep(s, s.ports.startup.dumpSoftwareArchive); });
}

void GiveUpPublisherSeat(ProgramState& s) {
  std::vector<std::string> failures;
  GiveSeatUp(s, failures);
  TellFailures(s, failures);
}

void CloseDown(ProgramState& s) {
  SharingValues& v = s.core.sharing;
  // Ends before any file is looked at. CloseDown is [[noreturn]], so it counts on EndProgram not
  // coming back.
  if (v.NetUserStatus == "Network Down") EndProgram("Close", 0);
  if (!s.fs.FileExists("sharing.txt")) {
    CloseFiles(s);
    EndProgram("Close", 0);
  }
  std::optional<SharingFile> config;
  try {
    config = ReadSharingFile(s);
  } catch (const FileError& e) {
    Tell(s, "An attempt to publish your data to a shared directory has failed.", ui::MsgIcon::Exclamation,
         FileErrorMessage(s, e));
    EndProgram("Close", 0);
  }
  std::vector<std::string> failures;
  // No settings read means an empty role word, which takes the plain station's sign-off below.
  const std::string role = config ? config->roleWord : "";
  if (AsciiLower(role.substr(0, 3)) == "pub") {
    SignOffPublisher(s, failures);
  } else {
    SignOffStation(s, failures);
  }
  // ClearLastYear guards its own removals; this outer step catches a failure of its listing.
  SignOffStep(s, failures, [&] { ClearLastYear(s, failures); });
  StartUpdater(s, failures);
  // Comes after the updater's start so that a failure there is in the same message.
  TellFailures(s, failures);
  CloseFiles(s);
  EndProgram("Close", 0);
}

}  // namespace kvt
