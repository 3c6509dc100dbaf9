// extend.dat and its mirror RX.dat may hold anything: the check never
// crashes, never changes a record without foreign text, and leaves RX.dat
// either gone (rebuilt next start) or matching every clean record.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/ExtensionRecord.h"
#include "core/records/VerifyExtensions.h"
#include "fuzz/FuzzFolder.h"
#include "platform/fs/FieldInput.h"

namespace {

std::string RecordAt(const std::string& bytes, std::size_t n) {
  const std::size_t at = (n - 1) * kvt::ExtensionRecord::kLength;
  if (at >= bytes.size()) return std::string(kvt::ExtensionRecord::kLength, '\0');
  std::string r = bytes.substr(at, kvt::ExtensionRecord::kLength);
  r.resize(kvt::ExtensionRecord::kLength, '\0');
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Byte 0: the answer to repair questions; byte 1: where RX.dat begins.
  const kvt::ui::MsgResult answers[] = {kvt::ui::MsgResult::Yes, kvt::ui::MsgResult::No, kvt::ui::MsgResult::Cancel};
  const kvt::ui::MsgResult answer = answers[data[0] % 3];
  const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t cut = std::min<std::size_t>(rest.size(), std::size_t{data[1]} * 8);
  const std::string extend = rest.substr(0, cut);
  const std::string mirror = rest.substr(cut);

  kvt::test::TestState t(kvt::fuzz::FreshFolder());
  kvt::fuzz::QuietUser(t);
  t.Write("extend.dat", extend);
  if (data[1] & 1) t.Write("RX.dat", mirror);
  t.host().SetMessageResponder([&](const kvt::ui::MessageRequest& q) -> std::optional<kvt::ui::MsgResult> {
    // A box with OK only takes OK; the questions take the input's answer.
    if (q.buttons == kvt::ui::MsgButtons::OK) return kvt::ui::MsgResult::OK;
    const auto offered = kvt::ui::ButtonsOf(q.buttons);
    return std::find(offered.begin(), offered.end(), answer) != offered.end() ? answer : offered.back();
  });
  t.OpenDataFiles();
  kvt::fuzz::Ends([&] { kvt::VerifyExtensions(t.s()); });
  t.s().core.studentFile.Close();
  t.s().core.extendFile.Close();

  const std::string after = t.Read("extend.dat");
  if (after.size() < extend.size()) kvt::fuzz::Fail();
  const std::size_t records = (extend.size() + kvt::ExtensionRecord::kLength - 1) / kvt::ExtensionRecord::kLength;
  for (std::size_t n = 1; n <= records; ++n) {
    if (!kvt::HoldsForeignText(RecordAt(extend, n)) && RecordAt(after, n) != RecordAt(extend, n)) kvt::fuzz::Fail();
  }
  if (!t.Exists("RX.dat") || answer == kvt::ui::MsgResult::Cancel) return 0;
  const double header = kvt::Val(RecordAt(extend, 1));
  const std::size_t checked = header >= 1 ? std::min<std::size_t>(records, static_cast<std::size_t>(std::min(header, 1e9))) : 0;
  const std::string rx = t.Read("RX.dat");
  for (std::size_t n = 1; n <= checked; ++n) {
    if (!kvt::HoldsForeignText(RecordAt(after, n)) && RecordAt(rx, n) != RecordAt(after, n)) kvt::fuzz::Fail();
  }
  return 0;
}
