/*
 * Keeps the highest seal number verified on this computer in a one-line marker and measures each
 * good seal against it. CheckedAgainstSeen reads the marker, then refuses the seal, passes it or
 * moves the marker up. NextSealNumber takes the same stamp, so a new signing lands above both
 * numbers.
 */
#include "core/usertable/SealNumber.h"

#include <algorithm>
#include <cstdio>

#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/PasswordHash.h"
#include "platform/text/CsvRead.h"

namespace kvt {
namespace {

std::string SeenLine(const SealStamp& stamp, const std::string& publicKey) {
  return std::to_string(stamp.number) + "," + stamp.signedOn + "," + Base64Text(publicKey) + "\r\n";
}

std::string Signing(const SealStamp& stamp) {
  return "number " + std::to_string(stamp.number) + (stamp.signedOn.empty() ? "" : ", signed " + stamp.signedOn);
}

}  // namespace

std::optional<SealStamp> SeenSealStamp(const FileSystem& fs, const std::string& seenFile, const std::string& publicKey) {
  std::vector<std::string> lines;
  try {
    lines = SplitLines(ReadBoundedIfThere(fs, seenFile, kSmallMarkerLimit));
  } catch (const FileError&) {
    return std::nullopt;
  }
  if (lines.empty()) return std::nullopt;
  const CsvLine read = ReadCsvLine(lines[0], ',');
  if (read.end != CsvLineEnd::Read || read.fields.size() != 3 || read.fields[2] != Base64Text(publicKey)) return std::nullopt;
  const std::string& number = read.fields[0];
  // Eighteen digits stay below the 64-bit limit, so stoull cannot overflow or throw here.
  if (number.empty() || number.size() > 18 || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return SealStamp{std::stoull(number), read.fields[1]};
}

TableSeal CheckedAgainstSeen(FileSystem& fs, const std::string& seenFile, const std::string& publicKey, TableSeal seal) {
  if (seal.state != SealState::Good) return seal;
  const std::optional<SealStamp> seen = SeenSealStamp(fs, seenFile, publicKey);
  // With 8 seen, 7 is refused and loses its lines, 8 passes without a write, and 9 is stored
  // before it is returned.
  if (seen && seal.stamp.number < seen->number) {
    seal.state = SealState::Older;
    seal.why = std::string(kTableSealFile) + " is an older signing of the table of network users (" +
               Signing(seal.stamp) + ") than this computer has already seen (" + Signing(*seen) + ")";
    seal.lines.clear();
    return seal;
  }
  // A FileError from this write reaches the caller, so a newer seal is not accepted while the
  // marker stays behind.
  if (!seen || seal.stamp.number > seen->number) ReplaceFile(fs, seenFile, SeenLine(seal.stamp, publicKey));
  return seal;
}

std::uint64_t NextSealNumber(const TableSeal& current, const std::optional<SealStamp>& seen) {
  // With 8 seen and a current seal of 5 the next is 9; with neither it is 1. A damaged seal's
  // number is left out, so the marker alone decides.
  std::uint64_t last = seen ? seen->number : 0;
  if (current.state == SealState::Good || current.state == SealState::Older) last = std::max(last, current.stamp.number);
  return last + 1;
}

}  // namespace kvt

namespace kvt {

std::string SealDateText(const DateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", when.date.year, when.date.month, when.date.day,
                when.hour, when.minute, when.second);
  return text;
}

}  // namespace kvt
