#include "core/settings/StaffKeyRule.h"

#include <algorithm>
#include <string_view>

#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr std::string_view kStaffSequence = "0123456789abcdefghijklmnopqrstuvwxyz";

// The sequence character after a key's second character; one that is not
// in the sequence counts as "9". After "z" the sequence stays at "z".
char NextSequenceCharacter(char current) {
  std::size_t at = kStaffSequence.find(current);
  if (at == std::string_view::npos) at = kStaffSequence.find('9');
  return at + 1 < kStaffSequence.size() ? kStaffSequence[at + 1] : 'z';
}

bool StaffKeyTaken(const StaffRows& rows, const std::string& key) {
  return std::any_of(rows.begin(), rows.end(), [&](const StaffRow& r) { return r.key == key; });
}

// The rule's key, or the first free one from there on through the
// sequence (then from its start).
std::optional<std::string> FreeStaffKey(const StaffRows& rows, char letter, char wanted) {
  const std::size_t from = kStaffSequence.find(wanted);
  for (std::size_t n = 0; n < kStaffSequence.size(); ++n) {
    const std::string key{letter, kStaffSequence[(from + n) % kStaffSequence.size()]};
    if (!StaffKeyTaken(rows, key)) return key;
  }
  return std::nullopt;
}

}  // namespace

std::string NewStaffCode(const std::string& typed) { return AsciiLower((typed + "   ").substr(0, 4)); }

std::optional<std::string> AddStaffRow(StaffRows& rows, const std::string& typed) {
  if (typed.empty() || typed[0] == ' ') return std::nullopt;
  const std::string code = NewStaffCode(typed);
  const auto end = std::find_if(rows.begin(), rows.end(), [](const StaffRow& r) { return r.key == kStaffEndKey; });
  if (end == rows.end()) return std::nullopt;
  // Going up from the end row, the new row goes below the first row whose
  // key sorts before the code; row 1 when none does.
  std::size_t place = 0;
  for (std::size_t i = static_cast<std::size_t>(end - rows.begin()); i-- > 0;) {
    if (rows[i].key < code) {
      place = i + 1;
      break;
    }
  }
  const char letter = code[0];
  char wanted = '0';
  if (place == 0) {
    wanted = '1';
  } else if (rows[place - 1].key.size() == 2 && rows[place - 1].key[0] == letter) {
    wanted = NextSequenceCharacter(rows[place - 1].key[1]);
  }
  const std::optional<std::string> key = FreeStaffKey(rows, letter, wanted);
  if (!key) return std::nullopt;
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), StaffRow{*key, code});
  return key;
}

}  // namespace kvt
