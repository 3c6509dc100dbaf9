#pragma once
// Program copies are installed or run only when their Ed25519 detached
// signature verifies against the public key that the installation put
// beside the programs. The release step signs each copy with the maker's
// secret key (tools/sign-program), which never leaves that step.
//
// Files: the signature of `<copy>` is `<copy>.sig` (64 bytes); the public
// key is kProgramKeyFile in the program folder (32 bytes); `<program>.redo`
// stands beside a program only while an install of it is unfinished.

#include <string>

#include "platform/fs/FileSystem.h"

namespace kvt {

inline constexpr const char* kProgramKeyFile = "programs.key";

enum class SignatureVerdict {
  Verified,
  NoCopy,       // the program copy is not there
  NoSignature,  // <copy>.sig missing or not a signature's length
  NoKey,        // the public key missing or not a key's length
  Mismatch,     // signed by another key, or the bytes were changed
};

std::string SignatureFileOf(const std::string& programCopy);
// For the master log: "the signature does not match", ...
std::string SignatureVerdictText(SignatureVerdict verdict);

SignatureVerdict CheckProgramSignature(const FileSystem& fs, const std::string& programCopy,
                                       const std::string& keyFile);

// The copy put in place of target and its signature beside it, only when
// the check passes; otherwise nothing is touched. The copy lies beside
// target. The two renames go together: the journal of the install names
// the copy first, so a cut between them is finished forward, and target
// never keeps the signature of another program for long.
SignatureVerdict InstallSignedCopy(FileSystem& fs, const std::string& programCopy, const std::string& target,
                                   const std::string& keyFile);

// `<target>.redo` beside target: one line, the name of the copy being put
// in (its signature is that name + ".sig").
std::string InstallJournalOf(const std::string& target);

// An install of target cut short finished: what of the journal's pair is
// still there goes over target and target.sig, only where it still
// verifies (the work names may hold another download since), and the
// journal goes. True when there was one. Each install starts with it; the
// updater and the start of the main program call it for what they run.
bool FinishSignedInstall(FileSystem& fs, const std::string& target, const std::string& keyFile);

// The release side, and tests that make their own key pair.
struct SigningKeys {
  std::string publicKey;  // 32 bytes
  std::string secretKey;  // 64 bytes
};
SigningKeys MakeSigningKeys();
// The detached signature (64 bytes) of bytes; "" when the key is not one.
std::string SignBytes(const std::string& bytes, const std::string& secretKey);
// False also when the signature or the key is not of its length.
bool VerifyBytes(const std::string& bytes, const std::string& signature, const std::string& publicKey);
// The public half of a secret key; "" when the key is not one.
std::string PublicKeyOf(const std::string& secretKey);

}  // namespace kvt
