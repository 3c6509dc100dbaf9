/*
 * Turns the state of the user table's signature into the sentence shown to the user, with ""
 * meaning no objection. ReadStationSeal gets the state, SealFault words a fault of the whole seal,
 * and SealRefusal adds the check of a single user's line. Callers test for the empty string, so
 * each refusal must return some text.
 */
#include "sharing/logon/SealCheck.h"

#include "core/usertable/SealNumber.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Starts with a space because it is joined straight after a full stop.
const std::string kAskManager = " Please ask your KVT sharing manager to open KVT Network Admin and click Done.";

}  // namespace

TableSeal ReadStationSeal(ProgramState& s) {
  // The key is read once and passed to both calls, so the seal is verified and compared with the
  // last one seen under the same key.
  const std::string publicKey = TableKeyOf(s.fs, s.BasePath() + kTableKeyFile);
  return CheckedAgainstSeen(s.fs, s.BasePath() + kSealSeenFile, publicKey,
                            ReadTableSealWithKey(s.fs, s.core.sharing.SharedFolder(), publicKey));
}

std::string SealFault(const TableSeal& seal) {
  switch (seal.state) {
    case SealState::NoKey:
      return std::string("This computer has no key to check the table of network users (") + kTableKeyFile +
             " beside the programs)";
    case SealState::NoSeal:
      return "The table of network users has not been signed by KVT Network Admin";
    case SealState::Damaged:
      return "The signature of the table of network users does not match it";
    case SealState::Unreadable:
      return "The signature of the table of network users cannot be read (" + seal.why + ")";
    case SealState::Older:
      return "The table of network users was put back from an older copy: " + seal.why;
    case SealState::Good:
      break;
  }
  return "";
}

std::string SealRefusal(const TableSeal& seal, const UserLine& line) {
  // A missing key is a matter of this computer, so the user is told to have it installed; signing
  // the table again would not help.
  if (seal.state == SealState::NoKey) {
    return SealFault(seal) + ", so no one can log on here. Please ask your KVT sharing manager to install it.";
  }
  // The seal as a whole comes before the line: the lines of a seal that is not Good must not
  // decide about a user.
  if (seal.state != SealState::Good) return SealFault(seal) + ", so no one can log on." + kAskManager;
  switch (CoverOf(seal.lines, line)) {
    case LineCover::Covered:
      return "";
    case LineCover::UserNotSealed:
      return "The user " + line.userId +
             " was not added by KVT Network Admin, so it cannot log on. Please ask your KVT sharing manager.";
    case LineCover::StatusNotSealed:
      return "The status \"" + line.status + "\" of " + line.userId +
             " was not set by KVT Network Admin, so it cannot log on. Please ask your KVT sharing manager.";
    case LineCover::NotPending:
      return "The password of " + line.userId +
             " was cleared outside KVT Network Admin, so no first password can be set. Please ask your KVT sharing "
             "manager for a one-time password.";
  }
  return "";
}

}  // namespace kvt
