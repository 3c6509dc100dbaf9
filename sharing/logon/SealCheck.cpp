#include "sharing/logon/SealCheck.h"

#include "state/ProgramState.h"

namespace kvt {
namespace {

const std::string kAskManager = " Please ask your KVT sharing manager to open KVT Network Admin and click Done.";

}  // namespace

TableSeal ReadStationSeal(ProgramState& s) {
  return ReadTableSeal(s.fs, s.core.sharing.SharingPath, s.BasePath() + kTableKeyFile);
}

std::string SealRefusal(const TableSeal& seal, const UserLine& line) {
  switch (seal.state) {
    case SealState::NoKey:
      return std::string("This computer has no key to check the table of network users (") + kTableKeyFile +
             " beside the programs), so no one can log on here. Please ask your KVT sharing manager to install it.";
    case SealState::NoSeal:
      return "The table of network users has not been signed by KVT Network Admin, so no one can log on." + kAskManager;
    case SealState::Damaged:
      return "The signature of the table of network users does not match it, so no one can log on." + kAskManager;
    case SealState::Good:
      break;
  }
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
