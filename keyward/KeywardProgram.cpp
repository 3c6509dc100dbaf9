#include "keyward/KeywardProgram.h"

#include "keyward/KeywardStart.h"
#include "keyward/windows/frmKVTkeyward.h"
#include "keyward/windows/frmKeywardAccessKey.h"
#include "platform/fs/UnconfirmedSaves.h"
#include "state/CompanionState.h"

namespace kvt {

std::unique_ptr<KeywardSession> PrepareKeyward(CompanionState& s) {
  auto session = std::make_unique<KeywardSession>(s);
  s.forms->Register<frmKVTkeyward, KeywardSession>(frmKVTkeyward::kName, *session);
  s.forms->Register<frmKeywardAccessKey, KeywardSession>(frmKeywardAccessKey::kName, *session);
  s.host->SetAfterUserAction([&s] { TellUnconfirmedSaves(s); });
  return session;
}

void TellUnconfirmedSaves(CompanionState& s) {
  // Taken before the box: an action the box lets run tells only its own.
  const std::vector<UnconfirmedSave> saves = s.fs.TakeUnconfirmedSaves();
  if (saves.empty()) return;
  ui::MsgBox(*s.host, UnconfirmedSavesText(s.fs, saves), ui::MsgButtons::OK, ui::MsgIcon::Exclamation, kKeywardBoxTitle);
}

void StartKeyward(KeywardSession& session) { session.s.forms->Get<frmKVTkeyward>().Show(); }

}  // namespace kvt
