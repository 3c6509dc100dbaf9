/*
 * Converts property names and values between text and typed form. It matches names, splits indexed
 * names such as "List(2)", and reads and prints values. The parsers ignore outer blanks, must use
 * up the whole text, and return no value instead of throwing.
 */
#include "platform/ui/PropertyNames.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/fs/FileSystem.h"
#include "platform/text/ByteText.h"

namespace kvt::ui {
namespace {

std::string_view Trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

}  // namespace

bool Is(std::string_view name, std::string_view property) {
  return NamesEqual(std::string(name), std::string(property));
}

std::string LowerAscii(std::string text) { return AsciiLower(text); }

// "List(3, 4)" asked for "List" gives {3, 4}. Empty brackets or a trailing comma give no value,
// since each part must be a number.
std::optional<std::vector<int>> IndexesOf(std::string_view name, std::string_view property) {
  const auto open = name.find('(');
  if (open == std::string_view::npos || name.back() != ')') return std::nullopt;
  if (!Is(Trim(name.substr(0, open)), property)) return std::nullopt;
  std::vector<int> indexes;
  // Drops both brackets: "List(12)" has size 8 and its bracket at 4, which leaves 8 - 4 - 2 = 2
  // characters.
  std::string_view rest = name.substr(open + 1, name.size() - open - 2);
  while (true) {
    const auto comma = rest.find(',');
    const auto n = ParseIntText(rest.substr(0, comma));
    if (!n) return std::nullopt;
    indexes.push_back(*n);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return indexes;
}

std::string NumberText(double v) {
  // Whole numbers avoid %g, which would print 1234567 as 1.23457e+06. The bound also keeps the
  // cast within long long, and infinity fails it.
  if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

std::optional<bool> ParseBoolText(std::string_view text) {
  text = Trim(text);
  for (auto t : {"true", "1", "-1", "yes", "on", "checked"})
    if (Is(text, t)) return true;
  for (auto f : {"false", "0", "no", "off", "unchecked"})
    if (Is(text, f)) return false;
  return std::nullopt;
}

std::optional<int> ParseIntText(std::string_view text) {
  text = Trim(text);
  int v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end test rejects "12x". A number too large for int sets the error, and from_chars takes no
  // leading plus sign, so "+5" gives no value.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::optional<double> ParseNumberText(std::string_view text) {
  text = Trim(text);
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

}  // namespace kvt::ui
