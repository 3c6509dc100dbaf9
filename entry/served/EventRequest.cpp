/*
 * Applies one role test to both the record's mark and the request, so the two agree on which
 * stations send.
 */
#include "entry/served/EventRequest.h"

#include "data/StudentRecord.h"
#include "core/services/ChangeRequests.h"
#include "core/settings/StationRole.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

bool SendsEventRequests(const SharingValues& sharing) {
  const std::string role = RoleOf(sharing);
  return role == "edi" || role == "con";
}

void MarkSentChange(ProgramState& s, StudentRecord& record) {
  if (SendsEventRequests(s.core.sharing)) record.SetChangeMark('X');
}

void PostEventRequest(ProgramState& s, const StudentRecord& student, const HistoryEntry& entry) {
  if (!SendsEventRequests(s.core.sharing)) return;
  // The student's text follows the entry's text directly, with no separator put in here.
  PostRequest(s, "EVE", s.core.sharing.NetUserID, std::string(entry.Text()) + RequestStudentText(student));
}

}  // namespace kvt
