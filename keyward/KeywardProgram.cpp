/*
 * Registers the two windows with one session and shows the main one. StartKeyward finds that
 * window through the forms of the session's own state, so PrepareKeyward has to run before it.
 */
#include "keyward/KeywardProgram.h"

#include "keyward/KeywardStart.h"
#include "keyward/windows/frmKVTkeyward.h"
#include "keyward/windows/frmKeywardAccessKey.h"
#include "state/CompanionState.h"

namespace kvt {

std::unique_ptr<KeywardSession> PrepareKeyward(CompanionState& s) {
  auto session = std::make_unique<KeywardSession>(s);
  s.forms->Register<frmKVTkeyward, KeywardSession>(frmKVTkeyward::kName, *session);
  s.forms->Register<frmKeywardAccessKey, KeywardSession>(frmKeywardAccessKey::kName, *session);
  TellUnconfirmedSavesAfterEachAction(s, kKeywardBoxTitle);
  return session;
}

void StartKeyward(KeywardSession& session) { session.s.forms->Get<frmKVTkeyward>().Show(); }

}  // namespace kvt
