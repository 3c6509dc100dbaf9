/*
 * Switches the record rescue by one marker file: ddrs.off present means off, absent means on. Both
 * switches go through permission, file change, log line and message in that order, so the log and
 * the user hear of a switch only after the file step has succeeded. When nothing was switched, the
 * answer comes from a fresh look at the folder.
 */
#include "maintenance/repairs/DdrsSwitch.h"

#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/LogLine.h"
#include "core/services/LogStamp.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kDdrsOffFile = "ddrs.off";

// A folder that cannot be looked at counts as holding no marker, so the callers get an answer
// instead of a second exception while handling the first.
bool DdrsOffThere(ProgramState& s) {
  try {
    return s.fs.FileExists(DdrsOffPath(s));
  } catch (const FileError&) {
    return false;
  }
}

void LogDdrsSwitch(ProgramState& s, const std::string& text) {
  AppendLogLine(s, PublisherLogPath(s), StampedZoneLine(s).Zone(text).Text());
}

}  // namespace

std::string DdrsOffPath(const ProgramState& s) {
  return s.core.sharing.SharedFolder() + kDdrsOffFile;
}

bool MaySwitchDdrs(const std::string& netUserStatus) { return Contains(netUserStatus, "ub"); }

bool TurnDdrsOff(ProgramState& s) {
  if (!MaySwitchDdrs(s.core.sharing.NetUserStatus)) return DdrsOffThere(s);
  try {
    ReplaceLines(s.fs, DdrsOffPath(s), {s.dates.ShortDate(s.clock->Today())});
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Dr. KVT");
    return DdrsOffThere(s);
  }
  LogDdrsSwitch(s, "DDRS turned off in Dr. KVT");
  Tell(s, "Distributed Data Recovery System is turned off");
  return true;
}

bool TurnDdrsOn(ProgramState& s) {
  if (!MaySwitchDdrs(s.core.sharing.NetUserStatus)) return DdrsOffThere(s);
  try {
    // With the marker already gone there is nothing to delete, yet the switch is still logged and
    // told.
    if (s.fs.FileExists(DdrsOffPath(s))) s.fs.Kill(DdrsOffPath(s));
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Dr. KVT");
    return DdrsOffThere(s);
  }
  LogDdrsSwitch(s, "DDRS turned on in Dr. KVT");
  Tell(s, "Distributed Data Recovery System is turned on");
  return false;
}

void SynchCommentsNow(ProgramState& s) {
  if (s.core.sharing.SharedFolder().empty()) return;
  RunStep(s, s.ports.sharing.synchComments);
}

}  // namespace kvt
