// The user table and its seal come from the shared folder: cntrl.csv,
// cntrl.sig and the seal's number must never crash their readers, a seal
// KVTKeyward signs must read back line for line with its number, no bytes
// read as a good seal without the key, and a poster may ask only what both
// cntrl.csv and the seal allow.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/usertable/TableSeal.h"
#include "core/usertable/UserTable.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/ProgramSignature.h"
#include "platform/text/CsvRead.h"
#include "sharing/requests/RequestSenders.h"

namespace {

const kvt::SigningKeys& Keys() {
  static const kvt::SigningKeys keys = kvt::MakeSigningKeys();
  return keys;
}

// A line KVTKeyward could sign: its three fields read back as written.
bool Signable(const kvt::SealedLine& line) {
  if (line.userId == kvt::kSealNumberField) return false;
  const kvt::CsvLine read = kvt::ReadCsvLine(line.userId + "," + line.status + "," + line.pendingMark, ',');
  return read.end == kvt::CsvLineEnd::Read && read.fields == std::vector<std::string>{line.userId, line.status, line.pendingMark};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Before the first NUL cntrl.csv, after it cntrl.sig as found.
  const std::size_t split = bytes.find('\0');
  const std::vector<std::string> table = kvt::SplitLines(bytes.substr(0, split));
  const std::string found = split == std::string::npos ? std::string() : bytes.substr(split + 1);

  const kvt::TableSeal planted = kvt::ReadTableSealText(found, Keys().publicKey);
  if (planted.state == kvt::SealState::Good) __builtin_trap();  // no seal without the key

  std::vector<kvt::SealedLine> sealed;
  for (const kvt::UserLine& user : kvt::ParseUserTable(table)) {
    const kvt::SealedLine line{user.userId, user.status, ""};
    if (Signable(line)) sealed.push_back(line);
  }
  const kvt::SealStamp stamp{size, "2021-09-15 08:00:00"};
  const kvt::TableSeal read = kvt::ReadTableSealText(kvt::TableSealText(sealed, stamp, Keys().secretKey), Keys().publicKey);
  if (read.state != kvt::SealState::Good || read.stamp.number != size) __builtin_trap();
  if (read.lines.size() != sealed.size()) __builtin_trap();
  for (std::size_t k = 0; k < sealed.size(); ++k) {
    if (read.lines[k].userId != sealed[k].userId || read.lines[k].status != sealed[k].status) __builtin_trap();
  }

  // Half the table signed: a line of the other half asks for nothing.
  const std::vector<kvt::SealedLine> half(sealed.begin(), sealed.begin() + static_cast<std::ptrdiff_t>(sealed.size() / 2));
  const kvt::UserStatuses posters = kvt::UserStatusesOf(table, half);
  for (const auto& [id, poster] : posters) {
    for (const char* kind : {"EVE", "LOG", "FLG"}) {
      kvt::RequestLine line;
      line.kind = kind;
      line.station = id;
      if (kvt::SenderRefusal(posters, id, line)) continue;
      bool signedMay = false;
      for (const std::string& status : poster.signedStatuses) signedMay = signedMay || kvt::StatusMaySend(status, kind);
      if (!kvt::StatusMaySend(poster.table, kind) || !signedMay) __builtin_trap();
    }
  }
  return 0;
}
