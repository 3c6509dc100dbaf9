#pragma once
// The key pair that signs the user table. Its secret half is cntrl.key in
// the shared folder, sealed behind the access key (so this program at any
// station can sign, and nothing else can); the public half is users.key
// beside the programs of every station, which only checks.
//
// The first run with the access key makes the pair: cntrl.key first, then
// users.key here. A cntrl.key that opens with the access key puts its
// public half beside this program when that is missing or another (how a
// further station, or one cut short, gets it); one that is missing while
// this computer has a users.key, or that does not open, is replaced with a
// new pair only when the administrator agrees, as every station then needs
// the new users.key.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sign/PasswordHash.h"

namespace kvt {

class FileSystem;

struct SigningKeyPlaces {
  FileSystem& fs;
  std::string sharedFolder;
  std::string keyFile;  // users.key beside the programs
  PasswordHashCost cost;
};

struct SigningKey {
  std::optional<std::string> secretKey;  // none: the administrator declined a new pair
  std::string notice;                    // to be told ("" for nothing)
};

// `askNewPair` is asked the question given and answers yes or no.
// FileError when a key file cannot be written.
SigningKey OpenSigningKey(const SigningKeyPlaces& places, std::string_view accessKey,
                          const std::function<bool(const std::string&)>& askNewPair);

}  // namespace kvt
