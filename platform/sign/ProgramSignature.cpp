#include "platform/sign/ProgramSignature.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"

namespace kvt {
namespace {

void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("the signature library could not start");
}

// The whole file, or "" when it is missing or unreadable.
std::string BytesOrNothing(const FileSystem& fs, const std::string& path) {
  try {
    return fs.FileExists(path) ? ReadAll(fs, path) : "";
  } catch (const FileError&) {
    return "";
  }
}

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::string SignatureFileOf(const std::string& programCopy) { return programCopy + ".sig"; }

std::string SignatureVerdictText(SignatureVerdict verdict) {
  switch (verdict) {
    case SignatureVerdict::Verified: return "the signature verifies";
    case SignatureVerdict::NoCopy: return "the program copy is missing";
    case SignatureVerdict::NoSignature: return "it has no signature";
    case SignatureVerdict::NoKey: return "the program folder holds no signature key";
    case SignatureVerdict::Mismatch: return "the signature does not match";
  }
  return "";
}

SignatureVerdict CheckProgramSignature(const FileSystem& fs, const std::string& programCopy,
                                       const std::string& keyFile) {
  StartSodium();
  if (!fs.FileExists(programCopy) || fs.IsLink(programCopy)) return SignatureVerdict::NoCopy;
  const std::string signature = BytesOrNothing(fs, SignatureFileOf(programCopy));
  if (signature.size() != crypto_sign_BYTES) return SignatureVerdict::NoSignature;
  const std::string key = BytesOrNothing(fs, keyFile);
  if (key.size() != crypto_sign_PUBLICKEYBYTES) return SignatureVerdict::NoKey;
  const std::string program = BytesOrNothing(fs, programCopy);
  return crypto_sign_verify_detached(Bytes(signature), Bytes(program), program.size(), Bytes(key)) == 0
             ? SignatureVerdict::Verified
             : SignatureVerdict::Mismatch;
}

SignatureVerdict InstallSignedCopy(FileSystem& fs, const std::string& programCopy, const std::string& target,
                                   const std::string& keyFile) {
  const SignatureVerdict verdict = CheckProgramSignature(fs, programCopy, keyFile);
  if (verdict != SignatureVerdict::Verified) return verdict;
  MoveIntoPlace(fs, programCopy, target);
  MoveIntoPlace(fs, SignatureFileOf(programCopy), SignatureFileOf(target));
  return verdict;
}

SigningKeys MakeSigningKeys() {
  StartSodium();
  SigningKeys keys{std::string(crypto_sign_PUBLICKEYBYTES, '\0'), std::string(crypto_sign_SECRETKEYBYTES, '\0')};
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                      reinterpret_cast<unsigned char*>(keys.secretKey.data()));
  return keys;
}

std::string SignBytes(const std::string& bytes, const std::string& secretKey) {
  StartSodium();
  if (secretKey.size() != crypto_sign_SECRETKEYBYTES) return "";
  std::string signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(bytes), bytes.size(),
                       Bytes(secretKey));
  return signature;
}

}  // namespace kvt
