#pragma once
// What the network administration program works with from its start to
// "Done": its companion state, the folders it found, the working copy of
// the user table and how one-time passwords are made.

#include <functional>
#include <string>

#include "keyward/SharedTable.h"
#include "keyward/UserRows.h"
#include "platform/sign/SecretKeySeal.h"

namespace kvt {

struct CompanionState;

struct KeywardSession {
  explicit KeywardSession(CompanionState& state);

  CompanionState& s;
  std::string dataFolder;    // as KVTpath.txt names it
  std::string sharedFolder;  // field 2 of sharing.txt
  UserRows rows;
  OneTimePasswords passwords = RandomOneTimePasswords();
  // A second between looks at a table another station holds.
  std::function<void()> waitForHolder;
  // The access key as typed, kept only to open the signing key.
  std::string accessKey;
  PasswordHashCost keySealCost = kSecretKeySealCost;
  std::string signingKey;  // the secret key, once opened

  SharedTable Table() const;

 private:
  std::string workName_;
};

}  // namespace kvt
