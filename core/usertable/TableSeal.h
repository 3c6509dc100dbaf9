#pragma once
// The user table's seal: what only the network administrator may set, each
// line's user ID, status and the mark that a first password is pending,
// signed by KVTKeyward with Ed25519 (platform/sign/ProgramSignature.h) and
// kept beside cntrl.csv, whose own format stays. Every station checks a
// line against it before a log-on uses the line. The digests a station
// writes at a password change are the station's and are not signed.
//
// cntrl.sig, CR LF lines: the heading, then one "<user ID>,<status>,<mark>"
// a sealed line (mark: "" when no first password is pending, else the
// digest of field 3 as KVTKeyward left it, so the mark ends once the user
// has chosen a password), then the signature of the lines above in
// base64. The public key is users.key beside the programs; the secret key
// is cntrl.key in the shared folder, sealed behind KVTKeyward's access key
// (platform/sign/SecretKeySeal.h).

#include <string>
#include <vector>

#include "core/usertable/UserTable.h"

namespace kvt {

class FileSystem;

inline constexpr const char* kTableSealFile = "cntrl.sig";
inline constexpr const char* kTableSigningKeyFile = "cntrl.key";
inline constexpr const char* kTableKeyFile = "users.key";
inline constexpr const char* kTableSealHeading = "KVT user table seal 1";

struct SealedLine {
  std::string userId, status, pendingMark;
};

// The line waits for its first password: none set (field 3 is the code)
// or a one-time password of the administrator's.
bool AwaitsFirstPassword(const UserLine& line);
// What the seal holds for a line whose first password is pending.
std::string PendingMark(const UserLine& line);

std::string TableSealText(const std::vector<SealedLine>& lines, const std::string& secretKey);

enum class SealState { Good, NoSeal, NoKey, Damaged };
struct TableSeal {
  SealState state = SealState::NoSeal;
  std::vector<SealedLine> lines;  // only when Good
};
// The seal's bytes checked against the public key; bounded and refused
// whole when any of it does not read.
TableSeal ReadTableSealText(const std::string& bytes, const std::string& publicKey);
// cntrl.sig of the shared folder and the key file; a missing or
// unreadable file is told by the state, never thrown.
TableSeal ReadTableSeal(const FileSystem& fs, const std::string& sharedFolder, const std::string& keyFile);
// The same, checked against a public key in hand.
TableSeal ReadTableSealWithKey(const FileSystem& fs, const std::string& sharedFolder, const std::string& publicKey);
// cntrl.sig of the shared folder written whole.
void WriteTableSeal(FileSystem& fs, const std::string& sharedFolder, const std::vector<SealedLine>& lines,
                    const std::string& secretKey);

enum class LineCover {
  Covered,
  UserNotSealed,    // no sealed line of this user ID
  StatusNotSealed,  // the user is sealed with another status
  NotPending,       // awaits a first password the seal does not mark pending
};
LineCover CoverOf(const std::vector<SealedLine>& sealed, const UserLine& line);

}  // namespace kvt
