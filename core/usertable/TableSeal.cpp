#include "core/usertable/TableSeal.h"

#include <optional>

#include "core/settings/SharingFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/PasswordHash.h"
#include "platform/sign/ProgramSignature.h"
#include "platform/text/CsvRead.h"

namespace kvt {
namespace {

// A school's users fit many times over; a larger file is no seal.
constexpr std::uintmax_t kMostSealBytes = 1024 * 1024;
// Ed25519's signature length.
constexpr std::size_t kSignatureBytes = 64;

std::string SignedPart(const std::vector<SealedLine>& lines) {
  std::string text = std::string(kTableSealHeading) + "\r\n";
  for (const SealedLine& line : lines) text += line.userId + "," + line.status + "," + line.pendingMark + "\r\n";
  return text;
}

std::string BytesOrNothing(const FileSystem& fs, const std::string& path, std::uintmax_t most) {
  try {
    if (!fs.FileExists(path) || fs.IsLink(path) || fs.FileLen(path) > most) return "";
    return ReadAll(fs, path);
  } catch (const FileError&) {
    return "";
  }
}

}  // namespace

bool AwaitsFirstPassword(const UserLine& line) {
  return !line.HasPassword() || IsTemporaryPasswordHash(line.password);
}

std::string PendingMark(const UserLine& line) { return AwaitsFirstPassword(line) ? TokenDigest(line.password) : ""; }

std::string TableSealText(const std::vector<SealedLine>& lines, const std::string& secretKey) {
  const std::string part = SignedPart(lines);
  return part + Base64Text(SignBytes(part, secretKey)) + "\r\n";
}

TableSeal ReadTableSealText(const std::string& bytes, const std::string& publicKey) {
  if (bytes.empty()) return {};
  const TableSeal damaged{SealState::Damaged, {}};
  if (bytes.size() > kMostSealBytes || !bytes.ends_with("\r\n")) return damaged;
  // The signature is the last line; what it signs is everything before.
  const std::size_t cut = bytes.rfind("\r\n", bytes.size() - 3);
  if (cut == std::string::npos) return damaged;
  const std::string part = bytes.substr(0, cut + 2);
  const std::optional<std::string> signature = BytesOfBase64(std::string_view(bytes).substr(cut + 2, bytes.size() - cut - 4), kSignatureBytes);
  if (!signature || !VerifyBytes(part, *signature, publicKey)) return damaged;
  std::vector<std::string> lines = SplitLines(part);
  if (lines.empty() || lines.front() != kTableSealHeading) return damaged;
  TableSeal seal{SealState::Good, {}};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const CsvLine read = ReadCsvLine(lines[i], ',');
    if (read.end != CsvLineEnd::Read || read.fields.size() != 3) return damaged;
    seal.lines.push_back({read.fields[0], read.fields[1], read.fields[2]});
  }
  return seal;
}

TableSeal ReadTableSeal(const FileSystem& fs, const std::string& sharedFolder, const std::string& keyFile) {
  const std::string publicKey = BytesOrNothing(fs, keyFile, 64);
  return ReadTableSealWithKey(fs, sharedFolder, publicKey);
}

TableSeal ReadTableSealWithKey(const FileSystem& fs, const std::string& sharedFolder, const std::string& publicKey) {
  if (publicKey.empty()) return {SealState::NoKey, {}};
  const std::string bytes = BytesOrNothing(fs, WithBackslash(sharedFolder) + kTableSealFile, kMostSealBytes + 1);
  return ReadTableSealText(bytes, publicKey);
}

void WriteTableSeal(FileSystem& fs, const std::string& sharedFolder, const std::vector<SealedLine>& lines,
                    const std::string& secretKey) {
  ReplaceFile(fs, WithBackslash(sharedFolder) + kTableSealFile, TableSealText(lines, secretKey));
}

LineCover CoverOf(const std::vector<SealedLine>& sealed, const UserLine& line) {
  bool userSealed = false, statusSealed = false;
  const std::string mark = AwaitsFirstPassword(line) ? PendingMark(line) : "";
  for (const SealedLine& s : sealed) {
    if (s.userId != line.userId) continue;
    userSealed = true;
    if (s.status != line.status) continue;
    statusSealed = true;
    if (mark.empty() || s.pendingMark == mark) return LineCover::Covered;
  }
  if (!userSealed) return LineCover::UserNotSealed;
  return statusSealed ? LineCover::NotPending : LineCover::StatusNotSealed;
}

}  // namespace kvt
