/*
 * Takes a station through becoming the Simple Networking Publisher: it settles the seat's name,
 * tries for the seat under a claim, and then catches up with what is published. The seat comes
 * before any download, so a station that is refused it leaves as a Subscriber with its data
 * untouched. Finding its own name in use on another computer ends in a relaunch rather than a
 * return. The name in myID.txt, the seat marker and pubseq.dat carry the state from one start to
 * the next.
 */
#include "sharing/housework/PublisherStart.h"

#include <optional>
#include <string>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/calendar/YearFolderPath.h"
#include "core/lookup/StationName.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/SeatBump.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "sharing/copy/PublishedSet.h"
#include "sharing/housework/MainWindowItems.h"
#include "sharing/restart/RelaunchMe.h"
#include "sharing/seat/SeatClaim.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/windows/frmBumpPub.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

const std::string kBreak2 = "\r\r";

// The name last year's folder gave this station, as the question's suggestion.
std::string LastYearsName(ProgramState& s) {
  const std::optional<std::string> folder = BesideYearFolder(s.fs.CurDir(), YearFolderName(s), LastYearFolderName(s));
  if (!folder || !s.fs.FileExists(*folder + "\\myID.txt")) return "";
  const std::vector<std::string> lines = ReadLines(s.fs, *folder + "\\myID.txt");
  // Only the first field of the first line is the name; an empty file gives no suggestion.
  const std::vector<std::string> fields = lines.empty() ? std::vector<std::string>{} : SplitFields(lines.front());
  return fields.empty() ? "" : fields.front();
}

std::optional<std::string> SeatNameAskedWhenMissing(ProgramState& s) {
  Trace(s, "Testing for myID.txt");
  if (const std::optional<std::string> stored = StoredStationName(s)) {
    Trace(s, "File found. myID=" + *stored);
    return stored;
  }
  // Missing, blank or not a name that can mark a seat: asked afresh.
  if (s.fs.FileExists("myID.txt")) s.fs.Kill("myID.txt");
  const std::optional<std::string> name =
      RunStepOr(s, s.ports.sharing.askWorkstationName, std::optional<std::string>{}, LastYearsName(s));
  // Without an answer no myID.txt is left behind, since an unusable one was deleted above, and the
  // caller starts as a Subscriber.
  if (!name) return std::nullopt;
  ReplaceLines(s.fs, "myID.txt", {*name});
  Trace(s, "File created. myID=" + *name);
  return name;
}

// The host holding the seat of this name when it is another computer;
// "" when it is this one or none is known.
std::string OwnSeatsOtherHost(ProgramState& s, const std::string& seat) {
  if (!MarkerExists(s, seat, MarkerKind::Seat)) return "";
  std::string theirs = RTrim(MarkerHost(s, MarkerFile(seat, MarkerKind::Seat)));
  std::string ours = RTrim(GetHostName(s));
  // An unknown host on either side takes the other's name, so the two compare equal and the seat
  // counts as this computer's own. Only two known, different names report another machine.
  if (!KnownHost(theirs)) theirs = ours;
  if (!KnownHost(ours)) ours = theirs;
  return theirs == ours ? "" : theirs;
}

// The seat of this name held at another computer: a new name, or the
// verified bump; the program then starts again.
[[noreturn]] void OwnSeatElsewhere(ProgramState& s, const std::string& seat, const std::string& theirs) {
  const std::optional<std::string> answer = AskText(
      s, "Your ID:" + seat + " is currently logged on as publisher at another computer." + kBreak2 + theirs +
             " is the host name of that machine." + kBreak2 + "Please enter another name for this workstation." +
             kBreak2 + "Or enter 'bump' if that is not really another machine.");
  // Cancelling, an empty answer or a name that CheckStationName turns down leaves myID.txt as it
  // was. Each path still ends in the relaunch, which then meets the same question if the seat is
  // still held.
  if (answer && AsciiLower(*answer) == "bump") {
    BumpPublisher(s, s.core.sharing.SharedFolder(), seat, seat);
  } else if (answer && !answer->empty()) {
    if (CheckStationName(s, *answer)) ReplaceLines(s.fs, "myID.txt", {*answer});
  }
  Tell(s, "Now please relaunch your program.");
  RelaunchMe(s);
}

// pubseq.dat of the data folder: this station's last publication.
SequenceId LocalSequence(ProgramState& s) {
  if (!s.fs.FileExists("pubseq.dat")) {
    ReplaceLines(s.fs, "pubseq.dat", {"0", "07-01-01"});
    return {};
  }
  const std::vector<std::string> lines = ReadLines(s.fs, "pubseq.dat");
  std::string first = lines.empty() ? "" : lines.front();
  // A first line that starts with a non-zero number has no day code and is read as AA0. "BC7" has
  // the value 0 here and passes on to give "BC" and 7.
  if (Val(first) != 0) first = "AA0";
  SequenceId id;
  id.dayCode = first.substr(0, std::min<std::size_t>(2, first.size()));
  id.number = static_cast<long>(Val(first.size() > 2 ? first.substr(2) : ""));
  return id;
}

void CatchUpDownload(ProgramState& s, SequenceId local) {
  const std::vector<std::string> published =
      s.fs.List(s.core.sharing.SharedFolder() + "maindata.*." + YearFolderName(s));
  const SequenceId newest = published.empty() ? SequenceId{} : SequenceOfName(published.front());
  // Numbers compare only within one day, so an older local day counts as 0. With BC7 here and BD2
  // published, 2 is set against 0 and the download runs; against 7 it would be skipped. With
  // nothing published the newest number is 0 and the next line returns.
  if (local.dayCode < newest.dayCode) local.number = 0;
  if (newest.number <= local.number) return;
  Trace(s, "Sub frmCopyDataFiles is called");
  // The published set replaces the shown student (a copy never runs under an open record).
  ForgetShownStudent(s);
  // School holds this filler only while the copy runs and is emptied afterwards, so a value it had
  // before the call does not come back.
  s.core.School = "Don't wanta go there";
  CopyDataFiles(s, s.core.sharing.SharedFolder(), s.fs.CurDir());
  Trace(s, "Returned from frmCopyDataFiles");
  s.core.School.clear();
}

}  // namespace

PublisherStart StartAsPublisher(ProgramState& s) {
  Trace(s, "Yes we are a publisher");
  const std::optional<std::string> seat = SeatNameAskedWhenMissing(s);
  if (!seat) {
    Trace(s, "No workstation name was given: starting as a Subscriber");
    return PublisherStart::AsSubscriber;
  }
  Trace(s, "Checking to see if there is another publisher running");
  // The seat written under the claim names this computer.
  RunStep(s, s.ports.startup.findHostName);
  std::string holder, elsewhere;
  // Looking for a holder and putting up the marker stay inside one claim; apart, another station
  // could take the seat in between. The claim only records what it found: holder for another
  // station, elsewhere for this name on another computer, both empty when the marker was put up.
  // The windows and the relaunch wait until the claim has ended, so it is not held while a user
  // makes up their mind.
  WithSeatClaim(s, [&] {
    holder = MarkerStation(SeatOfAnotherStation(s, {*seat}));
    if (!holder.empty()) return;
    elsewhere = OwnSeatsOtherHost(s, *seat);
    if (elsewhere.empty()) PutMarker(s, *seat, MarkerKind::Seat);
  });
  if (!holder.empty()) {
    Trace(s, "Pub file found: " + holder + ".pub");
    ShowSeatHandOver(s, *seat, holder);
    CreateWholeUnlessThere(s.fs, "bumper.txt", "", ".tmp");
    Trace(s, "bumper.txt file has been planted to turn on bump publisher button");
    return PublisherStart::AsSubscriber;
  }
  // Does not return, so everything below runs only with this station's seat marker up.
  if (!elsewhere.empty()) OwnSeatElsewhere(s, *seat, elsewhere);
  Trace(s, ".pub file has been posted for " + *seat + " as " + GetHostName(s));
  // ReplacePublisherInCaption looks for this word when the role in the caption has to change.
  SetMainCaption(s, MainCaption(s) + " - Publisher");
  const std::string was = FirstMarker(s, MarkerKind::LastPublisher);
  if (!was.empty()) {
    const std::string last = MarkerHost(s, was);
    Trace(s, "LastPublisher=" + last);
    // Without a last-publisher marker there is nothing to compare and the comments are not
    // synchronised.
    if (last != GetHostName(s)) {
      Trace(s, "Sub SynchComments called because user wasn't last publisher");
      RunStep(s, s.ports.sharing.synchComments);
      Trace(s, "Returned from sub SynchComments");
    }
  }
  const SequenceId local = LocalSequence(s);
  CatchUpDownload(s, local);
  return PublisherStart::Seated;
}

}  // namespace kvt
