/*
 * Builds the signed text of the user table and reads it back into a state, the sealed lines and a
 * stamp. Reading goes from the key file to the bounded seal file, then the signature, and only
 * then to the fields, so nothing unsigned is parsed. Read failures come back as states, while
 * writing lets a FileError through. CoverOf then compares a line of the live table with the sealed
 * lines.
 */
#include "core/usertable/TableSeal.h"

#include <optional>

#include "core/settings/SharingFile.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/PasswordHash.h"
#include "platform/sign/ProgramSignature.h"
#include "platform/text/CsvRead.h"

namespace kvt {
namespace {

// Ed25519's signature length.
constexpr std::size_t kSignatureBytes = 64;
// A public key's file, and room to spare.
constexpr std::size_t kMostKeyBytes = 64;
// A count of signings fits many times over.
constexpr std::size_t kMostNumberDigits = 18;

// Stamp number 0 writes no number line, so the signed text is then the heading and the user lines
// alone. Fields go in unescaped, so a comma in one would break the three-field check on reading.
std::string SignedPart(const std::vector<SealedLine>& lines, const SealStamp& stamp) {
  std::string text = std::string(kTableSealHeading) + "\r\n";
  if (stamp.number != 0) text += std::string(kSealNumberField) + "," + std::to_string(stamp.number) + "," + stamp.signedOn + "\r\n";
  for (const SealedLine& line : lines) text += line.userId + "," + line.status + "," + line.pendingMark + "\r\n";
  return text;
}

std::optional<std::uint64_t> SealNumberOf(const std::string& text) {
  if (text.empty() || text.size() > kMostNumberDigits || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::uint64_t number = std::stoull(text);
  // Zero is the number of a seal without the line, so a written 0 is refused rather than read as
  // one.
  if (number == 0) return std::nullopt;
  return number;
}

}  // namespace

bool AwaitsFirstPassword(const UserLine& line) {
  return !line.HasPassword() || IsTemporaryPasswordHash(line.password);
}

std::string PendingMark(const UserLine& line) { return AwaitsFirstPassword(line) ? TokenDigest(line.password) : ""; }

std::string TableSealText(const std::vector<SealedLine>& lines, const SealStamp& stamp, const std::string& secretKey) {
  const std::string part = SignedPart(lines, stamp);
  return part + Base64Text(SignBytes(part, secretKey)) + "\r\n";
}

TableSeal ReadTableSealText(const std::string& bytes, const std::string& publicKey) {
  if (bytes.empty()) return {};
  const TableSeal damaged{SealState::Damaged, {}, {}, ""};
  if (bytes.size() > kUserTableLimit || !bytes.ends_with("\r\n")) return damaged;
  // The signature is the last line; what it signs is everything before.
  const std::size_t cut = bytes.rfind("\r\n", bytes.size() - 3);
  if (cut == std::string::npos) return damaged;
  const std::string part = bytes.substr(0, cut + 2);
  // In 100 bytes with cut at 40, part is bytes 0 to 41 and the signature text the 56 bytes from
  // 42, without the closing CR LF.
  const std::optional<std::string> signature = BytesOfBase64(std::string_view(bytes).substr(cut + 2, bytes.size() - cut - 4), kSignatureBytes);
  if (!signature || !VerifyBytes(part, *signature, publicKey)) return damaged;
  std::vector<std::string> lines = SplitLines(part);
  if (lines.empty() || lines.front() != kTableSealHeading) return damaged;
  TableSeal seal{SealState::Good, {}, {}, ""};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const CsvLine read = ReadCsvLine(lines[i], ',');
    if (read.end != CsvLineEnd::Read || read.fields.size() != 3) return damaged;
    if (read.fields[0] != kSealNumberField) {
      seal.lines.push_back({read.fields[0], read.fields[1], read.fields[2]});
      continue;
    }
    // One number, right after the heading.
    const std::optional<std::uint64_t> number = SealNumberOf(read.fields[1]);
    // A number line further down, or a second one, damages the whole seal though its signature
    // holds.
    if (i != 1 || !number) return damaged;
    seal.stamp = {*number, read.fields[2]};
  }
  return seal;
}

std::string TableKeyOf(const FileSystem& fs, const std::string& keyFile) {
  try {
    return ReadBoundedIfThere(fs, keyFile, kMostKeyBytes);
  } catch (const FileError&) {
    // An unreadable key file ends as an empty key, which ReadTableSealWithKey turns into NoKey.
    return "";
  }
}

TableSeal ReadTableSeal(const FileSystem& fs, const std::string& sharedFolder, const std::string& keyFile) {
  return ReadTableSealWithKey(fs, sharedFolder, TableKeyOf(fs, keyFile));
}

TableSeal ReadTableSealWithKey(const FileSystem& fs, const std::string& sharedFolder, const std::string& publicKey) {
  if (publicKey.empty()) return {SealState::NoKey, {}, {}, ""};
  const std::string path = WithBackslash(sharedFolder) + kTableSealFile;
  try {
    return ReadTableSealText(ReadBoundedIfThere(fs, path, kUserTableLimit), publicKey);
  } catch (const FileError& e) {
    if (e.Number() != ErrFileTooLarge && e.Number() != ErrNotPlainFile && e.Number() != ErrLinkRefused) {
      return {};  // taken away between the look and the read: as none
    }
    return {SealState::Unreadable, {}, {}, path + ": " + e.what()};
  }
}

void WriteTableSeal(FileSystem& fs, const std::string& sharedFolder, const std::vector<SealedLine>& lines,
                    const SealStamp& stamp, const std::string& secretKey) {
  ReplaceFile(fs, WithBackslash(sharedFolder) + kTableSealFile, TableSealText(lines, stamp, secretKey));
}

// User IDs and statuses are compared exactly, letter case included. The search goes on past a
// mismatch, since a user ID may be sealed on several lines and one full match is enough.
LineCover CoverOf(const std::vector<SealedLine>& sealed, const UserLine& line) {
  bool userSealed = false, statusSealed = false;
  const std::string mark = AwaitsFirstPassword(line) ? PendingMark(line) : "";
  for (const SealedLine& s : sealed) {
    if (s.userId != line.userId) continue;
    userSealed = true;
    if (s.status != line.status) continue;
    statusSealed = true;
    // Once the user has a password of their own the mark is empty, and user ID with status
    // suffices. While one is pending, field 3 must still digest to the sealed mark, so a one-time
    // password put in later gives NotPending.
    if (mark.empty() || s.pendingMark == mark) return LineCover::Covered;
  }
  if (!userSealed) return LineCover::UserNotSealed;
  return statusSealed ? LineCover::NotPending : LineCover::StatusNotSealed;
}

}  // namespace kvt
