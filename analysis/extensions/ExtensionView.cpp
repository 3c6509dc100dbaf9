/*
 * Reads single records of extend.dat for display and follows the links between them. LinkIn gives
 * the next record number, ExtensionRecordAt fetches that record, and ChainTrace remembers what was
 * shown, so a chain that loops ends with LoopNotice.
 */
#include "analysis/extensions/ExtensionView.h"

#include <algorithm>

#include "data/HistoryEntry.h"
#include "platform/fs/FieldInput.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kGroupWidth = 8, kGroups = 16;

}  // namespace

std::string InGroups(std::string_view record) {
  std::string out;
  for (std::size_t g = 0; g < kGroups && g * kGroupWidth < record.size(); ++g)
    out += std::string(record.substr(g * kGroupWidth, kGroupWidth)) + " ";
  return out;
}

std::optional<std::uint32_t> LinkIn(std::string_view text) {
  const std::size_t at = text.find("EXTE");
  if (at == std::string_view::npos) return std::nullopt;
  const auto n = HistoryEntry(text.substr(at, HistoryEntry::kWidth)).LinkNumber();
  if (!n || *n == 0) return std::nullopt;
  return n;
}

std::optional<std::string> ExtensionRecordAt(ProgramState& s, std::uint32_t n) {
  if (n < 1 || n > s.core.extendFile.RecordCount()) return std::nullopt;
  return s.core.extendFile.Read(n);
}

// Without a record 1 the value falls back to 1, then is held to the record count, so an empty file
// gives 0. Values below 1 are caught before the cast, since a negative double has no defined
// unsigned value.
std::uint32_t LastExtensionRecord(ProgramState& s) {
  const std::uint32_t count = s.core.extendFile.RecordCount();
  const auto header = ExtensionRecordAt(s, 1);
  const double last = header ? Val(*header) : 1;
  return last < 1 ? 1 : static_cast<std::uint32_t>(std::min<double>(last, count));
}

// A repeated number is not added, so Shown() holds no record twice.
bool ChainTrace::Step(std::uint32_t n) {
  if (std::find(shown_.begin(), shown_.end(), n) != shown_.end()) return false;
  shown_.push_back(n);
  return true;
}

std::string LoopNotice(std::uint32_t n) {
  return "This chain loops back to record " + std::to_string(n) + ": the records shown are all it holds.";
}

}  // namespace kvt
