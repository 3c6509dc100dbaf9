#include "core/services/UnconfirmedSavesTold.h"

#include <string>
#include <vector>

#include "core/services/UserTalk.h"
#include "platform/fs/UnconfirmedSaves.h"
#include "state/ProgramState.h"

namespace kvt {

void TellUnconfirmedSaves(ProgramState& s) {
  // Taken before the box: an action the box lets run tells only its own.
  const std::vector<UnconfirmedSave> saves = s.fs.TakeUnconfirmedSaves();
  if (saves.empty() || !s.host) return;
  Tell(s, UnconfirmedSavesText(s.fs, saves), ui::MsgIcon::Exclamation);
}

void TellUnconfirmedSavesAfterEachAction(ProgramState& s) {
  s.host->SetAfterUserAction([&s] { TellUnconfirmedSaves(s); });
}

}  // namespace kvt
