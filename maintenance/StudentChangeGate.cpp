/*
 * Lets a tool change students only where KnowsEveryStudent holds; a false return means the user
 * has already been told why.
 */
#include "maintenance/StudentChangeGate.h"

#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"

namespace kvt {

bool MayChangeEveryStudent(ProgramState& s, const std::string& title) {
  if (KnowsEveryStudent(s)) return true;
  Tell(s, "Only the Publisher, or a computer that does not share its data, can do this.", ui::MsgIcon::Exclamation,
       title);
  return false;
}

}  // namespace kvt
