#pragma once
// The user table's seal: what only the network administrator may set, each
// line's user ID, status and the mark that a first password is pending,
// signed by KVTKeyward with Ed25519 (platform/sign/ProgramSignature.h) and
// kept beside cntrl.csv, whose own format stays. Every station checks a
// line against it before a log-on uses the line. The digests a station
// writes at a password change are the station's and are not signed.
//
// cntrl.sig, CR LF lines: the heading, the seal's number line
// "*number,<number>,<signed on>", then one "<user ID>,<status>,<mark>"
// a sealed line (mark: "" when no first password is pending, else the
// digest of field 3 as KVTKeyward left it, so the mark ends once the user
// has chosen a password), then the signature of the lines above in
// base64. The public key is users.key beside the programs; the secret key
// is cntrl.key in the shared folder, sealed behind KVTKeyward's access key
// (platform/sign/SecretKeySeal.h).
//
// The number only goes up from one signing to the next, so an older table
// put back byte for byte is told from the newest (SealNumber.h). Its line
// begins with a character no user ID may hold: a station of an earlier
// version reads it as a sealed user nobody can be. A seal without it
// (signed before seals were numbered) is number 0.

#include <cstdint>
#include <string>
#include <vector>

#include "core/usertable/UserTable.h"

namespace kvt {

class FileSystem;

inline constexpr const char* kTableSealFile = "cntrl.sig";
inline constexpr const char* kTableSigningKeyFile = "cntrl.key";
inline constexpr const char* kTableKeyFile = "users.key";
inline constexpr const char* kTableSealHeading = "KVT user table seal 1";
inline constexpr const char* kSealNumberField = "*number";

struct SealedLine {
  std::string userId, status, pendingMark;
};

// The line waits for its first password: none set (field 3 is the code)
// or a one-time password of the administrator's.
bool AwaitsFirstPassword(const UserLine& line);
// What the seal holds for a line whose first password is pending.
std::string PendingMark(const UserLine& line);

// Which signing of the table: number 0 writes no number line (the form
// of a seal signed before numbers).
struct SealStamp {
  std::uint64_t number = 0;
  std::string signedOn;  // "yyyy-mm-dd hh:mm:ss", the signing computer's clock
};

std::string TableSealText(const std::vector<SealedLine>& lines, const SealStamp& stamp, const std::string& secretKey);

enum class SealState {
  Good,
  NoSeal,
  NoKey,
  Damaged,
  Unreadable,  // cntrl.sig is no plain file or too large: refused, named in why
  Older,       // good, but older than one this computer verified (SealNumber.h)
};
struct TableSeal {
  SealState state = SealState::NoSeal;
  std::vector<SealedLine> lines;  // only when Good
  SealStamp stamp;                // Good and Older
  std::string why;                // Unreadable and Older: for the user, naming the file
};
// The seal's bytes checked against the public key; bounded and refused
// whole when any of it does not read.
TableSeal ReadTableSealText(const std::string& bytes, const std::string& publicKey);
// The public key of a key file (users.key); "" when missing or not one.
std::string TableKeyOf(const FileSystem& fs, const std::string& keyFile);
// cntrl.sig of the shared folder and the key file; a missing or
// unreadable file is told by the state, never thrown (a FIFO or a file
// too large is Unreadable, named; one taken away meanwhile is NoSeal).
TableSeal ReadTableSeal(const FileSystem& fs, const std::string& sharedFolder, const std::string& keyFile);
// The same, checked against a public key in hand.
TableSeal ReadTableSealWithKey(const FileSystem& fs, const std::string& sharedFolder, const std::string& publicKey);
// cntrl.sig of the shared folder written whole.
void WriteTableSeal(FileSystem& fs, const std::string& sharedFolder, const std::vector<SealedLine>& lines,
                    const SealStamp& stamp, const std::string& secretKey);

enum class LineCover {
  Covered,
  UserNotSealed,    // no sealed line of this user ID
  StatusNotSealed,  // the user is sealed with another status
  NotPending,       // awaits a first password the seal does not mark pending
};
LineCover CoverOf(const std::vector<SealedLine>& sealed, const UserLine& line);

}  // namespace kvt
