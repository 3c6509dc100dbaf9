/*
 * Sets or changes a user's password in the shared table. The table is taken twice: once to find
 * and check the user's line, then again to write, with the lock given back in between while the
 * old password is asked for. Because other stations can write in that gap, the second reading must
 * still show the same password and status before the new digest goes in. File errors of the table
 * end in one message and Failed, while errors of sharing.txt are told separately and do not change
 * the result.
 */
#include "sharing/logon/PasswordChange.h"

#include <optional>
#include <vector>

#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/usertable/Encrypted.h"
#include "core/usertable/UserTableLock.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "sharing/logon/LogOn.h"
#include "sharing/logon/SealCheck.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kPasswordTitle = "KVT Sharing Setup";

// The seal is read while the table is held (sharing/logon/SealCheck.h).
std::vector<UserLine> TakeAndRead(ProgramState& s, TableSeal* seal = nullptr) {
  // On success the table is still held when this returns, so the caller must give it back or
  // rewrite it. On a file error the hold is released here before the error goes on.
  if (TestCntrlHld(s, s.core.sharing.SharedFolder()) == TableLock::LeftSharing) {
    EndForRelaunch(s, "left sharing at a password change");
  }
  try {
    std::vector<UserLine> users = ReadHeldUserTable(s, s.core.sharing.SharedFolder());
    if (seal) *seal = ReadStationSeal(s);
    return users;
  } catch (const FileError&) {
    GiveBackUserTable(s, s.core.sharing.SharedFolder());
    throw;
  }
}

// The access error of the table, as the user is told it.
void TellTableAccessFailed(ProgramState& s, const FileError& e) {
  const std::string text =
      e.Number() == ErrPathFileAccess
          ? "Error writing to " + s.core.sharing.SharedFolder() + "cntrl.csv\r\n\r\nClose down all other applications and "
                                                             "try again. If the problem continues, try relaunching your computer."
          : std::to_string(e.Number()) + " - " + e.what();
  Tell(s, text, ui::MsgIcon::Exclamation, std::string("KVT Sharing Access Error - ") + e.what());
}

// sharing.txt is the station's own: a failure there is told as such, and
// the table's change stands.
void RegisterSharingTold(ProgramState& s, StationRole selected) {
  try {
    RegisterSharing(s, selected);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kPasswordTitle);
  }
}

bool OldPasswordGood(ProgramState& s, const UserLine& user) {
  const std::optional<std::string> old = AskMasked(s, "Enter your old password now", "Verify Old Password");
  // Closing the prompt without an answer counts as a wrong password.
  return old && CheckEncrypted(user.password, *old, user.status) == PasswordCheck::Match;
}

}  // namespace

PasswordChangeEnd ChangePassword(ProgramState& s, const PasswordChangeEntry& entry) {
  // Blanks at either end do not count towards the length, so "  abc  " counts as 3. The digest is
  // still made from the password as typed.
  if (Trim(entry.password).size() < kShortestPassword) {
    Tell(s, "Please use a minimum of 5 characters when choosing your password.", ui::MsgIcon::Exclamation, kPasswordTitle);
    return PasswordChangeEnd::TooShort;
  }
  if (entry.password != entry.repeat) {
    Tell(s, "Please try again. Make sure that you enter your password exactly the same both times.",
         ui::MsgIcon::Exclamation, kPasswordTitle);
    return PasswordChangeEnd::Different;
  }
  SharingValues& sh = s.core.sharing;
  try {
    TableSeal seal;
    std::vector<UserLine> users = TakeAndRead(s, &seal);
    // Given back at once, since the prompt for the old password can stay open for as long as the
    // user likes.
    GiveBackUserTable(s, sh.SharedFolder());
    std::optional<std::size_t> line = FindUserLine(users, entry.typedName);
    if (!line) {
      Tell(s, "Unknown user. Password not changed. Please correct your name and try again.");
      EndProgram("unknown user at a password change", 0);
    }
    // A copy, not a reference: users is filled anew below, and the old values are needed for the
    // comparison.
    const UserLine seen = users[*line];
    if (const std::string why = SealRefusal(seal, seen); !why.empty()) {
      Tell(s, why, ui::MsgIcon::Exclamation, kPasswordTitle);
      return PasswordChangeEnd::Refused;
    }
    if (seen.HasPassword() && !OldPasswordGood(s, seen)) {
      Tell(s, "The old password is not correct. Please try again.", ui::MsgIcon::Exclamation, kPasswordTitle);
      PostRequest(s, "LOG", seen.userId, "Failed attempt to change password");
      RegisterSharingTold(s, entry.selected);
      return PasswordChangeEnd::OldWrong;
    }
    // Worked out before the table is taken again, which keeps the second hold short.
    const std::string digest = Encrypted(entry.password, seen.status);
    users = TakeAndRead(s);
    // The line is looked up afresh, as lines may have moved. The status must match as well as the
    // password because the digest was made with it: a user moved to another status meanwhile would
    // get one that no longer fits.
    line = FindUserLine(users, entry.typedName);
    if (!line || users[*line].password != seen.password || users[*line].status != seen.status) {
      GiveBackUserTable(s, sh.SharedFolder());
      Tell(s, "Your user line was changed at another computer just now. Please try again.", ui::MsgIcon::Exclamation,
           kPasswordTitle);
      return PasswordChangeEnd::OldWrong;
    }
    users[*line].password = digest;
    try {
      // No give-back follows on success, because the rewrite hands the table back itself.
      RewriteUserTable(s, sh.SharedFolder(), users);
    } catch (const FileError&) {
      // The hold holds the old table again (or, where only its hand-back
      // failed, the new one): either goes back for the other stations.
      if (s.fs.FileExists(sh.SharedFolder() + kUserTableHeld)) GiveBackUserTable(s, sh.SharedFolder());
      throw;
    }
  } catch (const FileError& e) {
    TellTableAccessFailed(s, e);
    return PasswordChangeEnd::Failed;
  }
  // Reached only once the table holds the new password, so a failure here still ends in Changed.
  RegisterSharingTold(s, entry.selected);
  return PasswordChangeEnd::Changed;
}

void RegisterSharing(ProgramState& s, StationRole selected) {
  // Writes the role's register word; a completed log-on later replaces the file with its log-on
  // word.
  ReplaceLines(s.fs, "sharing.txt", {std::string(WordsOf(selected).registerWord), s.core.sharing.SharedFolder()});
}

}  // namespace kvt
