/*
 * Builds the shown and typed forms of a student's name by working on the first blank or first
 * comma of the text. WriteCommaForm does the comma work, AppendCommaForm gives it room inside a
 * growing string, and CommaForm starts that string empty. The functions taking ProgramState
 * rewrite the StudentName register in place.
 */
#include "core/lookup/StudentNames.h"

#include <algorithm>

#include "core/lookup/NameForms.h"
#include "core/services/Text.h"
#include "platform/ui/PropertyNames.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {


}  // namespace

std::string CapitalizedName(std::string_view text) {
  if (text.empty() || text.front() == ' ') return std::string(text);
  // The early return leaves a first character that is not a blank, so name[0] still exists after
  // the trim.
  std::string name = RTrim(text);
  name[0] = AsciiUpper(name[0]);
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos && blank + 1 < name.size()) name[blank + 1] = AsciiUpper(name[blank + 1]);
  return name;
}

void CapitalizeName(ProgramState& s) { s.core.registers.StudentName = CapitalizedName(s.core.registers.StudentName); }

std::string CommaForm(std::string_view name) {
  std::string text;
  AppendCommaForm(text, name);
  return text;
}

void AppendCommaForm(std::string& into, std::string_view name) {
  const std::size_t at = into.size();
  // The comma adds at most one byte; the second resize drops what was not used. Growing into may
  // move its buffer, so name must not view it.
  into.resize(at + name.size() + 1);
  into.resize(static_cast<std::size_t>(WriteCommaForm(into.data() + at, name) - into.data()));
}

char* WriteCommaForm(char* out, std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // After the trim, a blank found here has a part behind it. It is copied with the tail, so "Smith
  // John" gives "Smith, John"; a single word gets no comma.
  const std::size_t blank = name.find(' ');
  if (blank == std::string_view::npos) return std::copy(name.begin(), name.end(), out);
  out = std::copy_n(name.begin(), blank, out);
  *out++ = ',';
  return std::copy(name.begin() + static_cast<std::ptrdiff_t>(blank), name.end(), out);
}

void NameLastComma(ProgramState& s) { s.core.registers.StudentName = CommaForm(s.core.registers.StudentName); }

std::string WithoutFirstComma(std::string_view text) {
  std::string out(text);
  const std::size_t comma = out.find(',');
  if (comma != std::string::npos) out.erase(comma, 1);
  return out;
}

std::string EntryForm(std::string_view studentId, std::string_view storedName) {
  return "[" + RTrim(studentId) + "] " + SwappedNameOrder(storedName);
}

// Compared in place: a search compares a name with each record it lands
// near, and two lowered copies were most of that.
bool SameStudentName(std::string_view a, std::string_view b) {
  const auto trimmed = [](std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
  };
  a = trimmed(a);
  b = trimmed(b);
  // Lengths count only after the trim: "Smith John  " matches "smith john", while a doubled inner
  // blank does not.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace kvt
