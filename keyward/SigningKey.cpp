/*
 * Opens the secret key that signs the user table, or makes a new pair, and brings the public key
 * beside this program into step with it. OpenSigningKey takes one of three ways: a sealed key that
 * opens is used; one that does not open, or is missing although a public key is here, is replaced
 * after a yes; with neither file, a first pair is made without asking.
 */
#include "keyward/SigningKey.h"

#include "core/settings/SharingFile.h"
#include "core/usertable/TableSeal.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/ProgramSignature.h"
#include "platform/sign/SecretKeySeal.h"

namespace kvt {
namespace {

// A sealed key is some hundred bytes; anything much larger is none.
constexpr std::uintmax_t kMostSealedKeyBytes = 4096;

std::string SealedKeyPath(const SigningKeyPlaces& p) { return WithBackslash(p.sharedFolder) + kTableSigningKeyFile; }

std::optional<std::string> SealedKeyIfThere(const SigningKeyPlaces& p) {
  const std::string path = SealedKeyPath(p);
  if (!p.fs.FileExists(path) || p.fs.IsLink(path)) return std::nullopt;
  // The empty text still counts as a key that is there, so OpenSigningKey does not take an
  // oversized file for a missing one and start a first pair.
  if (p.fs.FileLen(path) > kMostSealedKeyBytes) return std::string();
  return ReadBounded(p.fs, path, kMostSealedKeyBytes);
}

std::string InstallNotice(const SigningKeyPlaces& p) {
  return "Copy " + p.keyFile + " beside the KVT programs of every station: a station without it logs no one on.";
}

// The public half put beside this program unless it stands there already.
std::string InstallPublicKey(const SigningKeyPlaces& p, const std::string& secretKey) {
  const std::string publicKey = PublicKeyOf(secretKey);
  // The ordinary start ends here with nothing to tell. A missing or different file is written
  // anew, and the notice then asks for it to be copied to the stations.
  if (FileHolds(p.fs, p.keyFile, publicKey)) return "";
  ReplaceFile(p.fs, p.keyFile, publicKey);
  return std::string("The key that checks the user table was installed beside this program. ") + InstallNotice(p);
}

// `first` decides whether a sealed key already in the folder may be overwritten. A first pair
// gives way to it and comes back without a secret; a replacement, agreed to beforehand, overwrites
// it.
SigningKey NewPair(const SigningKeyPlaces& p, std::string_view accessKey, bool first) {
  const SigningKeys keys = MakeSigningKeys();
  const std::string sealed = SealSecretKey(keys.secretKey, accessKey, p.cost);
  if (first) {
    // Another administrator's first run at the same moment wins.
    if (!CreateWholeUnlessThere(p.fs, SealedKeyPath(p), sealed, ".new")) return {};
  } else {
    ReplaceFile(p.fs, SealedKeyPath(p), sealed);
  }
  // Written after the sealed key: if that write fails, the old public key stays, and no public key
  // is left here whose secret was never stored.
  ReplaceFile(p.fs, p.keyFile, keys.publicKey);
  return {keys.secretKey, std::string("A new key pair for signing the user table was made. ") + InstallNotice(p)};
}

}  // namespace

SigningKey OpenSigningKey(const SigningKeyPlaces& p, std::string_view accessKey,
                          const std::function<bool(const std::string&)>& askNewPair) {
  const std::optional<std::string> sealed = SealedKeyIfThere(p);
  if (sealed) {
    if (const std::optional<std::string> secret = OpenSealedSecretKey(*sealed, accessKey)) {
      return {secret, InstallPublicKey(p, *secret)};
    }
    const std::string question = std::string("The key that signs the user table (") + kTableSigningKeyFile +
                                 " in the shared folder) does not open with this access key. Make a new key pair? "
                                 "Every station then needs the new " + kTableKeyFile + ".";
    if (!askNewPair(question)) return {};
    return NewPair(p, accessKey, false);
  }
  // A public key here shows that a pair was already in use, so the loss of its secret half is put
  // to the administrator and not mended silently.
  if (p.fs.FileExists(p.keyFile)) {
    const std::string question = std::string("The key that signs the user table (") + kTableSigningKeyFile +
                                 ") is missing from the shared folder. Make a new key pair? Every station then needs "
                                 "the new " + kTableKeyFile + ".";
    if (!askNewPair(question)) return {};
    return NewPair(p, accessKey, false);
  }
  SigningKey made = NewPair(p, accessKey, true);
  // Made at another computer meanwhile: opened as any other.
  if (!made.secretKey) return OpenSigningKey(p, accessKey, askNewPair);
  return made;
}

}  // namespace kvt
