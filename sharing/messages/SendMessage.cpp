#include "sharing/messages/SendMessage.h"

#include <chrono>
#include <thread>

#include "core/lookup/StationName.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kTitle = "KVT Instant Messaging";

// A network folder may go on naming a file the addressee has just claimed
// away for as long as it caches its listing (about a second), and the
// append then finds no file; once the name lapses the line starts a new one.
void AppendAfterAClaim(ProgramState& s, const std::string& file, const std::string& line) {
  for (int attempt = 1;; ++attempt) {
    try {
      AppendLine(s.fs, file, line);
      return;
    } catch (const FileError& e) {
      if (e.Number() != ErrFileNotFound || attempt == 30) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

std::string MessageFileFor(const std::string& sharedFolder, const std::string& to, const std::string& from) {
  return sharedFolder + to + "." + from + ".txt";
}

std::string MessageLine(const std::string& from, const std::string& text) { return from + ": " + text; }

MessageSent SendInstantMessage(ProgramState& s, const std::string& to, const std::string& text) {
  const SharingValues& sharing = s.core.sharing;
  if (sharing.SharedFolder().empty()) {
    Tell(s, "This station is not sharing: no message can be sent.", ui::MsgIcon::Exclamation, kTitle);
    return MessageSent::NotShared;
  }
  if (!IsValidStationName(sharing.NetUserID)) {
    Tell(s, "No user is logged on here under a name a message can be sent from.", ui::MsgIcon::Exclamation, kTitle);
    return MessageSent::BadSender;
  }
  if (!IsValidStationName(to)) {
    Tell(s, StationNameRefusal(to), ui::MsgIcon::Exclamation, kTitle);
    return MessageSent::BadAddressee;
  }
  const std::string file = MessageFileFor(sharing.SharedFolder(), to, sharing.NetUserID);
  try {
    AppendAfterAClaim(s, file, MessageLine(sharing.NetUserID, text));
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kTitle);
    return MessageSent::WriteFailed;
  }
  return MessageSent::Sent;
}

}  // namespace kvt
