#include "startup/sharingsetup/SeatHandOver.h"

#include <vector>

#include "core/services/ChangeRequests.h"
#include "core/services/LogStamp.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "core/settings/SiteFile.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "startup/newyear/NewYearFolders.h"
#include "startup/sharingsetup/StationNaming.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void LogWrongSeatCode(ProgramState& s, const std::string& holder) {
  const std::string text = "Wrong verification code given to bump publisher " + holder;
  WriteMasterLog(s, text);
  try {
    AppendLine(s.fs, PublisherLogPath(s), StampedZoneLine(s).Zone(text).Text());
  } catch (const FileError&) {
    // The master log has the line; a shared folder that takes no line is
    // said by the set-up's later steps.
  }
}

}  // namespace

std::string SeatBumpCode(ProgramState& s) {
  if (!s.core.site.VerificationCode.empty()) return s.core.site.VerificationCode;
  if (!s.fs.FileExists("site.dat")) return "";
  SiteTables site;
  ReadSiteLines(ReadLines(s.fs, "site.dat"), false, site);
  return Trim(site.VerificationCode);
}

SeatHandOver OfferSeatHandOver(ProgramState& s, const std::string& sharedFolder, const std::string& station) {
  const std::string marker = FirstSeatMarker(s, sharedFolder);
  if (marker.empty() || AsciiLower(marker).starts_with(AsciiLower(station))) return SeatHandOver::NoOtherSeat;
  const std::string holder = marker.substr(0, marker.size() >= 4 ? marker.size() - 4 : 0);
  if (!AskYes(s, holder + " is currently logged on as publisher. Would you like to bump this publisher off?",
              "Sharing Set-Up")) {
    return SeatHandOver::Kept;
  }
  int& failures = s.startup.seatBumpFailures;
  if (failures < kSeatBumpTries) {
    const std::optional<std::string> answer = AskMasked(s, "Enter your verification code.");
    if (!answer) return SeatHandOver::Kept;
    const std::string code = SeatBumpCode(s);
    if (!code.empty() && *answer == code) {
      s.fs.Kill(WithBackslash(sharedFolder) + marker);
      WriteMasterLog(s, "Publisher " + holder + " bumped off by " + station);
      return SeatHandOver::Taken;
    }
    ++failures;
    LogWrongSeatCode(s, holder);
    if (failures < kSeatBumpTries) return SeatHandOver::WrongCode;
  }
  Tell(s, "The verification code was given wrong too often. Please start KVT again to try once more.",
       ui::MsgIcon::Exclamation, "Sharing Set-Up");
  return SeatHandOver::TriesUsedUp;
}

}  // namespace kvt
