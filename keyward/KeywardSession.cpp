#include "keyward/KeywardSession.h"

#include <chrono>
#include <thread>

#include "core/usertable/SealNumber.h"
#include "platform/fs/FileSystem.h"
#include "platform/sign/PasswordHash.h"
#include "state/CompanionState.h"

namespace kvt {

KeywardSession::KeywardSession(CompanionState& state)
    : s(state),
      waitForHolder([] { std::this_thread::sleep_for(std::chrono::seconds(1)); }),
      workName_(NewOneTimePassword()) {}

SharedTable KeywardSession::Table() const {
  // No station name is known here: the work file of a first table gets a
  // random name, so two administrators never write the same one.
  return {s.fs, sharedFolder, "keyward-" + workName_, waitForHolder, signingKey, SealDateText(s.clock->Now()),
          s.BasePath() + kSealSeenFile};
}

}  // namespace kvt
