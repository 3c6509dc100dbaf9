/*
 * Numbers a station's requests and converts the tags to and from their text line. TakeRequestTag
 * reads the last tag from the counter file, moves past it, writes the new one back and only then
 * returns it, so a failed write hands out no number. Reading either form goes through the same
 * checks on name and number.
 */
#include "core/services/RequestTags.h"

#include <algorithm>
#include <cctype>

#include "platform/clock/Date.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kMaxCounterLength = 40;

// Letters, digits and "-" only: a comma would split the request line's fields and a tab the
// counter file's.
bool IsCounterName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxCounterLength &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
         });
}

std::optional<std::uint64_t> Number(const std::string& text) {
  // Nineteen digits at most, since 9999999999999999999 still fits 64 unsigned bits; stoull can
  // therefore neither overflow nor meet a sign or blank.
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoull(text);
}

std::uint64_t ClockMilliseconds(const ProgramState& s) {
  const DateTime now = s.clock->Now();
  // A negative day serial is held at 0, because converting it to unsigned would wrap to a huge
  // number.
  const long days = std::max(0L, DaySerial(now.date));
  const std::uint64_t seconds =
      static_cast<std::uint64_t>(days) * 86400 + static_cast<std::uint64_t>(now.hour * 3600 + now.minute * 60 + now.second);
  return seconds * 1000;
}

// At most 16 letters or digits of the host, "-" and the seconds, which stays within
// kMaxCounterLength; a host with none becomes "station".
std::string NewCounterName(const ProgramState& s) {
  std::string name;
  for (char c : AsciiLower(s.core.sharing.HostName))
    if (std::isalnum(static_cast<unsigned char>(c)) && name.size() < 16) name += c;
  if (name.empty()) name = "station";
  return name + "-" + std::to_string(ClockMilliseconds(s) / 1000);
}

}  // namespace

std::string RequestTagText(const RequestTag& tag) {
  return std::string(kRequestTagKind) + "," + tag.counter + "," + std::to_string(tag.number);
}

std::optional<RequestTag> ParseRequestTag(const std::string& line) {
  const std::vector<std::string> fields = SplitFields(line);
  if (fields.size() != 3 || fields[0] != kRequestTagKind || !IsCounterName(fields[1])) return std::nullopt;
  const std::optional<std::uint64_t> number = Number(fields[2]);
  if (!number) return std::nullopt;
  return RequestTag{fields[1], *number};
}

RequestTag TakeRequestTag(ProgramState& s) {
  RequestTag tag;
  const std::vector<std::string> lines = SplitLines(ReadBoundedIfThere(s.fs, kRequestCounterFile, kSmallMarkerLimit));
  if (!lines.empty()) {
    const std::size_t tab = lines[0].find('\t');
    const std::string counter = lines[0].substr(0, tab);
    const std::optional<std::uint64_t> last =
        tab == std::string::npos ? std::nullopt : Number(lines[0].substr(tab + 1));
    // A damaged counter starts a numbering of its own rather than guess.
    if (IsCounterName(counter) && last) tag = {counter, *last};
  }
  if (tag.counter.empty()) tag.counter = NewCounterName(s);
  // The clock moves in steps of 1000, so tags within one second differ by the + 1. With 5000 last,
  // a clock at 4000 gives 5001 and a clock at 9000 gives 9000.
  tag.number = std::max(tag.number + 1, ClockMilliseconds(s));
  ReplaceFile(s.fs, kRequestCounterFile, tag.counter + "\t" + std::to_string(tag.number) + "\r\n");
  return tag;
}

}  // namespace kvt
