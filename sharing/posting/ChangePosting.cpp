/*
 * Posts an edited student field as a request to the Publisher and warns the user when a change
 * cannot go out. A file error while posting ends in a message, not in the caller.
 */
#include "sharing/posting/ChangePosting.h"

#include "core/services/ChangeRequests.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {

void PostBioChange(ProgramState& s, const std::string& letter, std::string& value) {
  const std::string key = RequestStudentText(s.core.CurrentRecord);
  // With blanks only, no other character is found, so the whole value is erased. This runs on
  // every station, before the sending check.
  value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size() : value.find_first_not_of(' '));
  if (!SendsStudentChanges(s.core.sharing)) return;
  s.core.CurrentRecord.SetChangeMark('X');
  try {
    PostRequest(s, "BIO", s.core.sharing.NetUserID, letter + key + value);
  } catch (const FileError& e) {
    Tell(s, "The change could not be sent to the Publisher. " + FileErrorMessage(s, e), ui::MsgIcon::Exclamation,
         "Network Sharing");
  }
}

void WarnPrivileges(ProgramState& s) {
  Tell(s,
       "You have attempted to make a change or entry that exceeds the privileges of user status:" +
           s.core.sharing.NetUserStatus + "This entry will not be sent through the network.",
       ui::MsgIcon::Exclamation, "Network Sharing");
}

}  // namespace kvt
