#pragma once
// What the extension viewer shows of extend.dat: a record cut into its
// sixteen 8-character groups, the link inside a text, and a trace along a
// chain that stops where the chain comes back to a record already shown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct ProgramState;

// The 128 characters in 16 groups of 8, each followed by one blank.
std::string InGroups(std::string_view record);
// The number in the 4 characters behind the first "EXTE"; nothing when
// there is no link, it is not four digits, or it names record 0.
std::optional<std::uint32_t> LinkIn(std::string_view text);
// Record n of extend.dat; nothing outside 1 .. the file's records.
std::optional<std::string> ExtensionRecordAt(ProgramState& s, std::uint32_t n);
// The last record in use, as record 1 holds it, kept inside the file.
std::uint32_t LastExtensionRecord(ProgramState& s);

// The records a trace has shown since it started from a student's link.
class ChainTrace {
 public:
  void Start(std::uint32_t n) { shown_ = {n}; }
  // False when n was already shown: the chain loops back there.
  bool Step(std::uint32_t n);
  const std::vector<std::uint32_t>& Shown() const { return shown_; }

 private:
  std::vector<std::uint32_t> shown_;
};
std::string LoopNotice(std::uint32_t n);

}  // namespace kvt
