/*
 * Checks a program copy against a detached signature and a public key, and swaps a verified copy
 * in for its program. An install runs in a fixed order: finish or drop an older journal, verify,
 * write the journal, move the program, move the signature, remove the journal. FinishSignedInstall
 * picks up from whatever files a cut left behind and verifies again before it moves anything. Both
 * paths share VerdictOf for the decision and PutPairInPlace for the moves. The key functions at
 * the end work on byte strings only and touch no files.
 */
#include "platform/sign/ProgramSignature.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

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
    // A file that vanishes or fails after the existence test ends up here too, so callers meet an
    // empty text instead of an exception.
    return "";
  }
}

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The signature's path is a parameter of its own because a cut install leaves the new program
// under target while its signature still has the copy's name.
SignatureVerdict VerdictOf(const FileSystem& fs, const std::string& program, const std::string& signatureFile,
                           const std::string& keyFile) {
  StartSodium();
  // A link counts as no copy, even when the file it points to exists.
  if (!fs.FileExists(program) || fs.IsLink(program)) return SignatureVerdict::NoCopy;
  const std::string signature = BytesOrNothing(fs, signatureFile);
  // Signature and key are tested by length before the program, the largest of the files, is read.
  if (signature.size() != crypto_sign_BYTES) return SignatureVerdict::NoSignature;
  const std::string key = BytesOrNothing(fs, keyFile);
  if (key.size() != crypto_sign_PUBLICKEYBYTES) return SignatureVerdict::NoKey;
  const std::string bytes = BytesOrNothing(fs, program);
  return VerifyBytes(bytes, signature, key) ? SignatureVerdict::Verified : SignatureVerdict::Mismatch;
}

// The folder part with its separator ("" for a bare name).
std::string FolderOf(const std::string& path) {
  // Either separator counts: "bin/app.new" gives "bin/", "app.new" gives "".
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

// The copy the journal of target's install names ("" for none).
std::string JournalName(const FileSystem& fs, const std::string& target) {
  const std::string journal = InstallJournalOf(target);
  if (!fs.FileExists(journal)) return "";
  const std::vector<std::string> lines = ReadLines(fs, journal);
  return lines.empty() ? "" : lines.front();
}

// The program first, so a copy whose program went in is known by its
// signature alone; the journal last.
void PutPairInPlace(FileSystem& fs, const std::string& copy, const std::string& target) {
  // Each move is skipped when its source is gone, so the same call serves a fresh install and one
  // cut after the first move.
  if (fs.FileExists(copy)) MoveIntoPlace(fs, copy, target);
  if (fs.FileExists(SignatureFileOf(copy))) MoveIntoPlace(fs, SignatureFileOf(copy), SignatureFileOf(target));
  fs.Kill(InstallJournalOf(target));
}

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
  return VerdictOf(fs, programCopy, SignatureFileOf(programCopy), keyFile);
}

std::string InstallJournalOf(const std::string& target) { return target + ".redo"; }

SignatureVerdict InstallSignedCopy(FileSystem& fs, const std::string& programCopy, const std::string& target,
                                   const std::string& keyFile) {
  // The folders are compared as text, so "./bin/" and "bin/" count as different and throw.
  if (FolderOf(programCopy) != FolderOf(target))
    throw std::invalid_argument("a program copy is installed from beside its program: " + programCopy);
  const std::string name = programCopy.substr(FolderOf(programCopy).size());
  // A journal naming this very copy, still whole, is this install's to redo.
  if (JournalName(fs, target) != name || !fs.FileExists(programCopy)) FinishSignedInstall(fs, target, keyFile);
  // Checked after any older install was finished, because that may have moved files under these
  // same names.
  const SignatureVerdict verdict = CheckProgramSignature(fs, programCopy, keyFile);
  if (verdict != SignatureVerdict::Verified) return verdict;
  // Written only once the copy has verified and before the first move, so a cut between the moves
  // leaves a journal to follow.
  ReplaceLines(fs, InstallJournalOf(target), {name});
  PutPairInPlace(fs, programCopy, target);
  return verdict;
}

bool FinishSignedInstall(FileSystem& fs, const std::string& target, const std::string& keyFile) {
  const std::string journal = InstallJournalOf(target);
  if (!fs.FileExists(journal)) return false;
  const std::string name = JournalName(fs, target);
  // A name only: the journal never moves a file from elsewhere.
  if (!name.empty() && name.find_first_of("\\/") == std::string::npos) {
    const std::string copy = FolderOf(target) + name;
    // Say app.new was going over app. If app.new is still there, it must verify with app.new.sig.
    // If it is gone, app should already be the new program, so app is checked against app.new.sig.
    // If that signature has moved as well, the check fails and only the journal is left to remove.
    const bool fits = fs.FileExists(copy)
                          ? CheckProgramSignature(fs, copy, keyFile) == SignatureVerdict::Verified
                          : VerdictOf(fs, target, SignatureFileOf(copy), keyFile) == SignatureVerdict::Verified;
    if (fits) {
      PutPairInPlace(fs, copy, target);
      return true;
    }
  }
  // An empty, foreign or no longer verifying entry is dropped without moving a file; the answer is
  // still true, since there was a journal.
  fs.Kill(journal);
  return true;
}

SigningKeys MakeSigningKeys() {
  StartSodium();
  // The strings hold raw bytes, zeros included, so their size counts and never a terminator.
  SigningKeys keys{std::string(crypto_sign_PUBLICKEYBYTES, '\0'), std::string(crypto_sign_SECRETKEYBYTES, '\0')};
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                      reinterpret_cast<unsigned char*>(keys.secretKey.data()));
  return keys;
}

std::string SignBytes(const std::string& bytes, const std::string& secretKey) {
  StartSodium();
  // Only the length is tested; any 64 bytes are taken as a key.
  if (secretKey.size() != crypto_sign_SECRETKEYBYTES) return "";
  std::string signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(bytes), bytes.size(),
                       Bytes(secretKey));
  return signature;
}

bool VerifyBytes(const std::string& bytes, const std::string& signature, const std::string& publicKey) {
  StartSodium();
  // libsodium reads fixed lengths from both pointers, so a shorter text would be read past its
  // end.
  if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
  return crypto_sign_verify_detached(Bytes(signature), Bytes(bytes), bytes.size(), Bytes(publicKey)) == 0;
}

std::string PublicKeyOf(const std::string& secretKey) {
  StartSodium();
  if (secretKey.size() != crypto_sign_SECRETKEYBYTES) return "";
  std::string publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
  // No derivation is needed: libsodium's 64-byte Ed25519 secret key carries the public key in its
  // second half.
  crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(publicKey.data()), Bytes(secretKey));
  return publicKey;
}

}  // namespace kvt
