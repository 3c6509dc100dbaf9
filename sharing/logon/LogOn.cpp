/*
 * Takes a typed name and password through to a station that is signed on in the shared folder. The
 * table is read under its lock and given back at once, and the checks on name, seal and password
 * all work on that copy. After them the role is settled, first by the user's status and then by
 * whether the Publisher seat is free, and a marker file shows the other stations the result. Only
 * then is sharing.txt rewritten, so a refusal or a stop leaves the old one standing. NetUserID in
 * the sharing values is set midway and names the markers in every later step.
 */
#include "sharing/logon/LogOn.h"

#include <vector>

#include "core/lookup/StationName.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/ProgramFiles.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharingFile.h"
#include "core/usertable/Encrypted.h"
#include "core/usertable/UserTableLock.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "sharing/logon/LogOnProfile.h"
#include "sharing/logon/PreLog.h"
#include "sharing/logon/PublisherDataCheck.h"
#include "sharing/logon/SealCheck.h"
#include "sharing/restart/KeywardSwap.h"
#include "sharing/seat/SeatClaim.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kLogOnTitle = "KVT Sharing Setup";
const std::string kBreak = "\r\n";

// The empty outcome returned here carries the default end, Refused, which keeps the window open
// for another try.
LogOnOutcome Refuse(ProgramState& s, const std::string& text, ui::MsgIcon icon = ui::MsgIcon::Exclamation,
                    const std::string& title = kLogOnTitle) {
  Trace(s, "cmdLogOn is bailing out:");
  Trace(s, text);
  Tell(s, text, icon, title);
  return {};
}

struct SealedTable {
  std::vector<UserLine> users;
  TableSeal seal;
};

// The table and its seal read under the table's lock, the lock given back
// whatever happens.
SealedTable ReadUserTable(ProgramState& s, const std::string& typed) {
  Trace(s, "cmdLogOn is Calling sub TestCntrlHLd");
  // A station that has left sharing ends here, before any read and without giving a table back.
  if (TestCntrlHld(s, s.core.sharing.SharedFolder()) == TableLock::LeftSharing) {
    EndForRelaunch(s, "left sharing at log-on");
  }
  Trace(s, "Returning to cmdLogOn from TestCntrlHld file is now .hld");
  Trace(s, "Opening the control file, searching for: " + typed);
  SealedTable table;
  // The hold must end on both paths, or the other stations would keep finding the table taken. The
  // error itself travels on to the caller.
  try {
    table.users = ReadHeldUserTable(s, s.core.sharing.SharedFolder());
    table.seal = ReadStationSeal(s);
  } catch (const FileError&) {
    GiveBackUserTable(s, s.core.sharing.SharedFolder());
    throw;
  }
  GiveBackUserTable(s, s.core.sharing.SharedFolder());
  Trace(s, "  putting the .csv back on file name");
  return table;
}

void TraceLines(ProgramState& s, const std::vector<UserLine>& users, std::size_t match) {
  for (std::size_t i = 0; i < users.size() && i <= match; ++i) {
    Trace(s, "");
    Trace(s, users[i].userId + " " + users[i].status + (i == match ? " <<-- our user's ID" : ""));
  }
}

LogOnOutcome FirstTimePath(ProgramState& s, const UserLine& user) {
  Trace(s, "First time user needs to set password.");
  LogOnOutcome out;
  out.end = LogOnEnd::SetPassword;
  out.tableRole = RoleOfStatus(user.status);
  // An unknown status word gives no role to preselect. The outcome still says SetPassword, with
  // statusBroken set so that the window can tell the two cases apart.
  if (!out.tableRole) {
    Trace(s, "cmdLogOn thinks something is wrong and is throwing this back.");
    Tell(s,
         "Your network sharing file contains an error. Please notifiy your KVT sharing manager or refer to your KVT "
         "sharing documentation.",
         ui::MsgIcon::Exclamation, "KVT Sharing Error - " + user.status);
    out.statusBroken = true;
    return out;
  }
  Tell(s,
       "Welcome to KVT Sharing. You need to set up your password." + kBreak + kBreak +
           "Click 'OK' here and then enter your password twice on the Log On window.",
       ui::MsgIcon::Question, kLogOnTitle);
  const std::optional<LogOnProfile> profile = ReadLogOnProfile(s);
  // A profile naming this same user, in whatever case, is removed. The next full log-on then finds
  // none and makes it again from the table's own ID and status.
  if (profile && AsciiLower(profile->userId) == AsciiLower(user.userId)) s.fs.Kill(ProfilePath(s));
  Trace(s, "cmdLogOn is bailing out search on this text");
  return out;
}

// The Publisher seat, looked at and taken under the claim lock: another
// user's makes this station an Editor; this user's own held at another
// computer ends the program. The user is told after the lock is given back.
StationRole ClaimPublisherSeat(ProgramState& s) {
  SharingValues& sh = s.core.sharing;
  std::string other, elsewhere;
  // The lambda only looks, takes the seat or notes why not in the two strings. Messages wait until
  // it has returned, as an open message box would keep the claim lock from other stations.
  WithSeatClaim(s, [&] {
    if (MarkerExists(s, "tempPub", MarkerKind::Seat)) RemoveMarker(s, "tempPub", MarkerKind::Seat);
    other = SeatOfAnotherStation(s, {sh.NetUserID, "tempPub"});
    if (!other.empty()) return;
    const std::string host = GetHostName(s);
    std::string mine = MarkerHost(s, MarkerFile(sh.NetUserID, MarkerKind::Seat));
    // A seat marker without a usable computer name is taken as this computer's own, so it does not
    // shut the user out.
    if (mine.empty() || mine == "Unknown") mine = host;
    // Trailing blanks do not count, and an empty own host name skips the test, since nothing could
    // then be told from the difference.
    if (!host.empty() && RTrim(mine) != RTrim(host)) {
      elsewhere = mine;
      return;
    }
    // The active marker goes before the seat is put, so the station does not show under both kinds
    // at once.
    RemoveMarker(s, sh.NetUserID, MarkerKind::Active);
    PutMarker(s, sh.NetUserID, MarkerKind::Seat);
  });
  if (!other.empty()) {
    const std::string text = MarkerStation(other) + " is already signed on as the Publisher. You are being downgraded " +
                             kBreak + "to Editor status. Click on Utilities to bump this Publisher off.";
    Trace(s, "MsgBox:" + text);
    Tell(s, text, ui::MsgIcon::Exclamation, "Network Sharing");
    Trace(s, "User knocked down to Editor");
    CreateWholeUnlessThere(s.fs, "bumper.txt", "", ".tmp");
    Trace(s, "bumper.txt file has been planted to turn on pub publisher button");
    return StationRole::Editor;
  }
  if (!elsewhere.empty()) {
    Tell(s,
         "It appears that someone is using your userID at another" + kBreak +
             "computer and is currently signed on as a publisher. " + kBreak + kBreak + elsewhere +
             " is the computer's HostName." + kBreak + kBreak + "You will need to have the program at that computer closed " +
             kBreak + "before you can work here as a publisher.",
         ui::MsgIcon::Exclamation, "Network Sharing");
    // The log is copied before EndProgram, because nothing after that call runs.
    RunStep(s, s.ports.maintenance.copyStartUpLog);
    Trace(s, "Program will end now.");
    EndProgram("publisher signed on at another computer", 0);
  }
  return StationRole::Publisher;
}

// "Are you signed on twice?": false when the user stops here.
bool NotSignedOnTwice(ProgramState& s) {
  SharingValues& sh = s.core.sharing;
  const std::string marker = MarkerFile(sh.NetUserID, MarkerKind::Active);
  if (!s.fs.FileExists(sh.SharedFolder() + marker)) return true;
  std::string other = RTrim(MarkerHost(s, marker));
  std::string host = RTrim(GetHostName(s));
  // If this computer's name is unknown, the marker's is adopted and also kept in HostName. With
  // host "Unknown" and marker "LAB3" both become "LAB3", and no question is asked.
  if (host == "Unknown") {
    sh.HostName = other;
    host = other;
  }
  // The same the other way round: an unknown name in the marker counts as this computer. An empty
  // name differs from a known host, so the user is asked, with the wording that names no computer.
  if (other == "Unknown") other = host;
  if (other == host) return true;
  const std::string where = other.empty() ? "at another computer." : "at a computer named: " + other + ".";
  const std::string prompt = "Someone using the name " + sh.NetUserID + " may still be signed on" + kBreak + where +
                             kBreak + kBreak + "Or, perhaps, the program did not shut down properly at that machine." +
                             kBreak + kBreak + "Are you sure you would like to continue logging on here at this time?";
  return Ask(s, prompt, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "Are you signed on twice?") ==
         ui::MsgResult::Yes;
}

void TellPendingRequests(ProgramState& s) {
  const SharingValues& sh = s.core.sharing;
  // The request file carries the user ID, so only this user's own waiting changes bring up the
  // message.
  if (!s.fs.FileExists(sh.SharedFolder() + sh.NetUserID + ".req")) return;
  std::string last = MarkerStation(FirstMarker(s, MarkerKind::LastPublisher));
  // The station name is put at the head of a sentence, so "smith" becomes "Smith". The empty case
  // is caught first because last[0] needs a character.
  last = last.empty() ? "The last publisher" : std::string(1, AsciiUpper(last[0])) + last.substr(1);
  Tell(s, last + " is still not signed on as publisher." + kBreak + "Additions and changes that you have made to" +
              kBreak + "some student records the last time you ran KVT will " + kBreak +
              "not appear until a publisher logs on." + kBreak + kBreak + "Make sure you DO NOT repeat these changes." +
              kBreak + "To do so will result in duplicate entries when the " + kBreak + "publisher logs on again.");
}

}  // namespace

// True when the text has no small letters, so "ABC12" gives the hint and "Abc12" does not. A
// password of digits alone, such as "12345", gives it as well.
bool LooksLikeCapsLock(const std::string& password) { return AsciiUpper(password) == password; }

LogOnOutcome LogOn(ProgramState& s, const LogOnEntry& entry) {
  SharingValues& sh = s.core.sharing;
  Trace(s, "User has clicked cmdLogOn at " + NowText(s));
  const std::string& typed = entry.typedName;
  // The name is checked before the table is touched, so an empty or unusable one does not make
  // other stations wait for the lock.
  if (typed.empty()) return Refuse(s, "Please enter your user ID" + std::string(22, ' '), ui::MsgIcon::Question, "KVT Sharing");
  if (const char c = RefusedNameCharacter(typed)) {
    return Refuse(s, std::string("The User ID may not contain the character: ") + c, ui::MsgIcon::Question, "KVT Sharing");
  }
  const SealedTable table = ReadUserTable(s, typed);
  const std::vector<UserLine>& users = table.users;
  const LogOnMatch match = FindLogOnLine(users, typed);
  if (!match.line) {
    Trace(s, "UserID was not found");
    // A code that several users share picks no line; the user is told to use the ID, which is not
    // the same as being unknown.
    if (match.sharedCode) {
      return Refuse(s, "Several users share that code. Please log on with your user ID.");
    }
    return Refuse(s, "That UserID was not found. Please try again.");
  }
  TraceLines(s, users, *match.line);
  const UserLine& user = users[*match.line];
  // The user ID names this station's files in the shared folder.
  if (!IsValidStationName(user.userId)) return Refuse(s, StationNameRefusal(user.userId));
  if (const std::string why = SealRefusal(table.seal, user); !why.empty()) return Refuse(s, why);
  // Setting a first password takes the user ID itself. A code is enough only for a user who
  // already has a password to prove.
  if (!user.HasPassword() && match.byCode) {
    return Refuse(s, "Please enter your user ID (not your code) to set up your password.");
  }
  sh.NetUserID = user.userId;
  sh.NetUserStatus = user.status;
  if (!user.HasPassword()) return FirstTimePath(s, user);
  Trace(s, "cmdLogOn is calling function Encrypted");
  // An automatic log-on is decided by the token alone and the password field is not looked at.
  // Otherwise the status goes into the check, because ChangePassword makes the digest from
  // password and status together.
  const PasswordCheck check = entry.automatic ? (entry.tokenGood ? PasswordCheck::Match : PasswordCheck::NoMatch)
                                              : CheckEncrypted(user.password, entry.password, user.status);
  Trace(s, "Returning from function Encryped");
  // Told apart from a wrong password, since typing it again could not help here.
  if (check == PasswordCheck::NotAHash) {
    return Refuse(s, "This password cannot be checked by this program. Please ask your KVT sharing manager for a new "
                     "password.");
  }
  if (check == PasswordCheck::NoMatch) {
    if (entry.automatic) return Refuse(s, "The automatic log-on has expired. Please log on again.");
    const bool caps = LooksLikeCapsLock(entry.password);
    return Refuse(s, std::string("This password is incorrect. Please try again.") +
                         (caps ? " [Perhaps you have CAPS LOCK on.]" : ""));
  }
  // This leaves before any marker, profile or sharing.txt is written: the user is not signed on
  // until a password of their own is set. An automatic log-on passes by.
  if (IsTemporaryPasswordHash(user.password) && !entry.automatic) {
    Tell(s, "Your password was set by your KVT sharing manager for this log-on only. Please choose your own password "
            "now and enter it twice.",
         ui::MsgIcon::Exclamation, kLogOnTitle);
    return {LogOnEnd::SetPassword, RoleOfStatus(user.status), false};
  }
  // Without a profile one is made from the table's ID and status, whatever was typed. The "Set as
  // default" tick counts only when a profile is already there.
  if (!s.fs.FileExists(ProfilePath(s))) {
    CreateLogOnProfile(s, user.userId, user.status);
    Trace(s, "We just created the KVTProfile file");
  } else if (entry.setAsDefault) {
    Trace(s, "User has checked the reset profile box");
    ResetLogOnProfile(s, typed, entry.asked);
  }
  const int level = PrivilegeOfStatus(user.status);
  // The order of the two operands matters: for other levels the update test is not run at all.
  if (level == 1 && TestForUpdatedKeyward(s)) Trace(s, "KVTKeyward was just been updated or installed.");
  Trace(s, "BestBoy=" + std::to_string(level));
  // The role can drop twice: first to what the status allows, then to Editor if another user holds
  // the seat. The marker kind is therefore worked out only after both.
  StationRole role = LoweredRole(entry.asked, level);
  if (role == StationRole::Publisher) role = ClaimPublisherSeat(s);
  const MarkerKind marker = role == StationRole::Publisher ? MarkerKind::Seat : MarkerKind::Active;
  // A station that is not Publisher must not leave a seat marker of its own from an earlier run,
  // or others would see the seat as taken.
  if (marker == MarkerKind::Active) RemoveMarker(s, sh.NetUserID, MarkerKind::Seat);
  Trace(s, "We are " + std::string(WordsOf(role).logOnWord));
  GetHostName(s);
  RemoveMarker(s, sh.NetUserID, MarkerKind::Tickle);
  // A Publisher's marker was already put under the claim lock. For the others the question has to
  // come before PutMarker, which would otherwise supply the very marker being looked for.
  if (marker == MarkerKind::Active) {
    if (!NotSignedOnTwice(s)) return {LogOnEnd::Stopped, std::nullopt, false};
    PutMarker(s, sh.NetUserID, marker);
  }
  Trace(s, "The UserTag = " + MarkerFile(sh.NetUserID, marker));
  // SharedFolder() ends in a separator, as file names are joined straight on to it; the path is
  // kept without it, "P:\KVT\" becoming "P:\KVT".
  sh.SharedPath = sh.SharedFolder().substr(0, sh.SharedFolder().size() - 1);
  const std::string verb(WordsOf(role).logOnWord);
  ReplaceLines(s.fs, "sharing.txt", {verb, sh.SharedPath});
  // From here the status holds the role's log-on word, no longer the status read from the table.
  sh.NetUserStatus = verb;
  if (role == StationRole::Publisher) {
    PublisherDataCheck(s, entry.skipNetData);
  } else {
    TellPendingRequests(s);
  }
  // This call does not return, so Done is reached only without a new working directory.
  if (entry.newWorkingDirectory) RestartInNewWorkingDirectory(s, typed, role);
  return {LogOnEnd::Done, std::nullopt, false};
}

void EndForRelaunch(ProgramState& s, const std::string& why) {
  Tell(s, "Now please relaunch your program");
  EndProgram(why, 0);
}

void RestartInNewWorkingDirectory(ProgramState& s, const std::string& typedName, StationRole role) {
  // The data files are closed before the hand-over. The marker, the copied files and PreLog.txt
  // must all be in place before the launcher starts, because the new run begins from them. If the
  // launcher fails, the user is told and this program ends all the same.
  s.core.studentFile.Close();
  s.core.extendFile.Close();
  CreateWholeUnlessThere(s.fs, s.BasePath() + "FreshWorking", "", ".tmp");
  CopyWhole(s.fs, "sharing.txt", s.BasePath() + "sharing.txt");
  if (s.fs.FileExists("myID.txt")) CopyWhole(s.fs, "myID.txt", s.BasePath() + "myId.txt");
  AppendMasterLogLine(s, NowText(s) + " - User has clicked chkRefreshWorkingDirectory on Log In window.");
  WritePreLog(s, typedName, role);
  CloseStartUpLog(s);
  const std::string launcher = (s.programFolder / std::string(kLauncherProgramFile)).string();
  if (!s.shell->StartProgram({launcher})) {
    Tell(s, "KVT could not start " + launcher + ". Please start KVT again yourself.", ui::MsgIcon::Exclamation,
         "Restart");
  }
  EndProgram("new working directory", 0);
}

}  // namespace kvt
