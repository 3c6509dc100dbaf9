/*
 * Takes the Publisher seat by changing two files of the shared folder, once the typed code
 * matches. BumpPublisher checks the names and the tries left before it asks, so a refused call
 * shows no prompt. Wrong codes are counted in ProgramState and logged; a right one leads to
 * TakeSeat, and the master log records the bump only after both file steps succeed.
 */
#include "core/services/SeatBump.h"

#include <vector>

#include "core/lookup/StationName.h"
#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/LogLine.h"
#include "core/services/LogStamp.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharingFile.h"
#include "core/settings/SiteFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void LogWrongSeatCode(ProgramState& s, const std::string& holder) {
  const std::string text = "Wrong verification code given to bump publisher " + holder;
  WriteMasterLog(s, text);
  AppendLogLine(s, PublisherLogPath(s), StampedZoneLine(s).Zone(text).Text());
}

// The .off line goes first: a bump cut short leaves the seat held and a
// note the holder only reads once its .pub is gone.
void TakeSeat(ProgramState& s, const std::string& folder, const std::string& holder, const std::string& taker) {
  // Lines already in the .off file are kept and the taker goes last, so a second bump adds to the
  // notes of the first.
  const std::string off = folder + holder + ".off";
  std::vector<std::string> lines = s.fs.FileExists(off) ? ReadLines(s.fs, off) : std::vector<std::string>{};
  lines.push_back(taker);
  // A work name of the taker's own: another station may bump at the same moment.
  ReplaceLines(s.fs, off, lines, "." + taker + ".tmp");
  const std::string pub = folder + holder + ".pub";
  RemoveUnlessGone(s.fs, pub);
}

}  // namespace

// The loaded settings win; the file is read into a local table, so asking for the code leaves the
// loaded settings unchanged.
std::string SeatBumpCode(ProgramState& s) {
  if (!s.core.site.VerificationCode.empty()) return s.core.site.VerificationCode;
  if (!s.fs.FileExists("site.dat")) return "";
  SiteTables site;
  ReadSiteLines(ReadLines(s.fs, "site.dat"), false, site);
  return Trim(site.VerificationCode);
}

SeatBump BumpPublisher(ProgramState& s, const std::string& sharedFolder, const std::string& holder,
                       const std::string& takerStation, bool orSupportCode) {
  // The taker's name ends up in the .off note, in the work file's name and in the log.
  const std::string taker = s.core.sharing.NetUserID.empty() ? takerStation : s.core.sharing.NetUserID;
  // Both names become parts of file names in the shared folder, so neither is used before it
  // passes as a station name.
  if (!IsValidStationName(holder) || !IsValidStationName(taker)) return SeatBump::NotAsked;
  // A reference into ProgramState, so wrong tries add up over separate calls, whichever holder
  // they name.
  int& failures = s.core.sharing.SeatBumpFailures;
  if (failures >= kSeatBumpTries) return SeatBump::TriesUsedUp;
  const std::optional<std::string> answer = AskMasked(s, "Enter your verification code.");
  if (!answer) return SeatBump::NotAsked;
  const std::string code = SeatBumpCode(s);
  const std::string& support = s.install.supportCode;
  // An empty code matches nothing: without this test, a site with no code would accept an empty
  // answer. The support code counts only when the caller allows it.
  const bool right = (!code.empty() && *answer == code) || (orSupportCode && !support.empty() && *answer == support);
  if (!right) {
    ++failures;
    LogWrongSeatCode(s, holder);
    // With three tries allowed, the first two wrong codes give WrongCode and the third
    // TriesUsedUp; a later call stops before the prompt.
    return failures < kSeatBumpTries ? SeatBump::WrongCode : SeatBump::TriesUsedUp;
  }
  try {
    TakeSeat(s, WithBackslash(sharedFolder), holder, taker);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Bump Publisher");
    return SeatBump::WriteFailed;
  }
  WriteMasterLog(s, "Publisher " + holder + " bumped off by " + taker);
  return SeatBump::Bumped;
}

// The message comes first, as EndProgram does not return. A FileError while deleting the marker is
// swallowed, so the program still ends.
void EndAfterSeatBump(ProgramState& s, const std::string& holder, const std::string& endReason) {
  Tell(s, "The user at " + holder + " has been bumped off. You may now relaunch KVT as a Publisher.");
  try {
    if (s.fs.FileExists("bumper.txt")) s.fs.Kill("bumper.txt");
  } catch (const FileError&) {
    // The seat is taken; a marker left behind only offers Bump Publisher again.
  }
  EndProgram(endReason);
}

}  // namespace kvt
