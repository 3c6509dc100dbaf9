/*
 * Runs one guarded look for waiting work on the Publisher: a bump check, the SOS files, then the
 * request files, with a publish after each of the last two that brought something. Two flags in
 * the sharing values steer it: RequestPassRunning turns away a call made from inside a running
 * pass, and RequestWriteFailed, while set, stops a pass after the bump check. The timer tick adds
 * the idle rule and re-arms the timers afterwards.
 */
#include "sharing/requests/CheckForRequests.h"

#include <cmath>

#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/TestBench.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FieldInput.h"
#include "platform/text/ByteText.h"
#include "sharing/requests/RequestPass.h"
#include "sharing/rescue/RecordRescue.h"
#include "sharing/rescue/SosIntake.h"
#include "sharing/stations/StationMarkers.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool HoldsPub(const std::string& status) { return AsciiLower(status).find("pub") != std::string::npos; }

// Another station took the seat ("Bump Publisher"): this one ends.
void CheckBumped(ProgramState& s) {
  const std::string& me = s.core.sharing.NetUserID;
  if (!MarkerExists(s, me, MarkerKind::Bumped)) return;
  // Holding the seat means the bump marker is out of date: it is cleared and the pass goes on.
  if (MarkerExists(s, me, MarkerKind::Seat)) {
    RemoveMarker(s, me, MarkerKind::Bumped);
    return;
  }
  const std::vector<std::string> fields = SplitFields(MarkerHost(s, MarkerFile(me, MarkerKind::Bumped)));
  const std::string taker = fields.empty() ? "" : fields[0];
  Tell(s, "A user at " + taker + " has bumped you off as Publisher. KVT is shutting down.");
  RemoveMarker(s, me, MarkerKind::Bumped);
  EndProgram("bumped off as Publisher");
}

// Publishing calls CheckForRequests again while files wait; the pass that
// runs takes those up itself.
class OnePass {
 public:
  // first_ is read from the flag before the body sets it, so a nested guard sees true, is not
  // first and leaves the flag alone when it ends.
  explicit OnePass(bool& running) : running_(running), first_(!running) { running_ = true; }
  ~OnePass() {
    if (first_) running_ = false;
  }
  OnePass(const OnePass&) = delete;
  OnePass& operator=(const OnePass&) = delete;
  bool First() const { return first_; }

 private:
  bool& running_;
  bool first_;
};

void Publish(ProgramState& s, const std::string& trace) {
  Trace(s, trace);
  RunStep(s, s.ports.sharing.publishNow);
  if (!s.core.sharing.WebPath.empty()) RunStep(s, s.ports.sharing.publishWeb);
  Trace(s, "Returned to CheckForRequests");
}

}  // namespace

void CheckForRequests(ProgramState& s) {
  SharingValues& sharing = s.core.sharing;
  if (sharing.NetUserID.empty()) return;
  // Ahead of the checks below, so those returns leave the timers off too; a station with no user
  // ID keeps its timers as they were.
  StopTimers(s);
  if (!HoldsPub(sharing.NetUserStatus) || s.recordScreen.ShowsStudent()) return;
  const OnePass pass(sharing.RequestPassRunning);
  if (!pass.First()) return;
  try {
    CheckBumped(s);
  } catch (const FileError&) {
    // The marker is read again at the next pass.
  }
  // After a failed write the records journal waits for the next start.
  if (sharing.RequestWriteFailed) return;
  switch (TakeSosFiles(s)) {
    // The one end here that re-arms the timers, so that the waiting files are looked at again.
    case SosIntakeEnd::Waiting: StartNetworking(s); return;
    case SosIntakeEnd::WriteFailed: sharing.RequestWriteFailed = true; return;
    case SosIntakeEnd::Taken: Publish(s, "CheckForRequests is calling sub PublishNow and PublishWeb"); break;
    case SosIntakeEnd::Nothing: break;
  }
  const RequestPassEnd end = ApplyRequestFiles(s);
  if (end == RequestPassEnd::WriteFailed) sharing.RequestWriteFailed = true;
  if (end == RequestPassEnd::Handled)
    Publish(s, "CheckForRequests is calling PublishNow and Publish Web because request was found.");
  LogTestBenchExit(s, "CheckForRequests");
}

// Part seconds are dropped first: 29.9 counts as 29 and does not act, 30 does.
bool NetWorkTimerActs(const ProgramState& s) { return std::floor(SecondsSinceLastActivity(s)) > 29; }

void NetWorkTimerTick(ProgramState& s) {
  if (!NetWorkTimerActs(s)) return;
  if (AsciiLower(s.core.sharing.NetUserStatus) == "publish") CheckForRequests(s);
  if (!s.core.sharing.NetUserStatus.empty()) CheckForAck(s);
  StampLastActivity(s);
  StartNetworking(s);
}

}  // namespace kvt
