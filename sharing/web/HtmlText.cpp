/*
 * Makes raw text fit to stand in a page and makes a finished page declare Windows-1252. The two
 * encoders each build a new string byte by byte and share no state. Windows1252Declared first lets
 * DeclareInMeta rewrite the charsets on each line; only when no line names one does FirstTag look
 * for a place to insert the declaration. Tags are matched on a lower-case copy, whose positions
 * also hold in the line itself.
 */
#include "sharing/web/HtmlText.h"

#include <optional>

#include "platform/text/ByteText.h"

namespace kvt {
namespace {

bool IsNameEnd(char c) { return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the tag <name ...> of line ends (after its ">"), when it starts there.
std::optional<std::size_t> AfterTag(const std::string& lower, std::size_t at, std::string_view name) {
  if (lower.compare(at, name.size() + 1, "<" + std::string(name)) != 0) return std::nullopt;
  const std::size_t next = at + name.size() + 1;
  // Without this test a header tag would pass for a head tag, since both begin with the same
  // letters.
  if (next < lower.size() && !IsNameEnd(lower[next])) return std::nullopt;
  const std::size_t close = lower.find('>', next);
  if (close == std::string::npos) return std::nullopt;
  return close + 1;
}

// Each charset a meta tag of the line names set to windows-1252; true when it named one.
bool DeclareInMeta(std::string& line) {
  bool named = false;
  std::string lower = AsciiLower(line);
  for (std::size_t at = lower.find("<meta"); at != std::string::npos; at = lower.find("<meta", at + 1)) {
    const std::optional<std::size_t> end = AfterTag(lower, at, "meta");
    if (!end) continue;
    const std::size_t charset = lower.find("charset", at);
    if (charset == std::string::npos || charset >= *end) continue;
    std::size_t value = charset + 7;
    while (value < *end && lower[value] == ' ') ++value;
    if (value >= *end || lower[value] != '=') continue;
    ++value;
    while (value < *end && lower[value] == ' ') ++value;
    const bool quoted = value < *end && (lower[value] == '"' || lower[value] == '\'');
    if (quoted) ++value;
    std::size_t stop = value;
    // Stops at the latest on the tag's closing bracket, at *end - 1, so an unquoted utf-8 is
    // replaced and the bracket stays.
    while (stop < *end - 1 && lower[stop] != '"' && lower[stop] != '\'' && lower[stop] != ';' && lower[stop] != ' ' &&
           lower[stop] != '/')
      ++stop;
    line.replace(value, stop - value, "windows-1252");
    // The replacement may change the line's length, so the copy is made again before the search
    // goes on; positions in the old copy would no longer fit.
    lower = AsciiLower(line);
    named = true;
  }
  return named;
}

// The line and the place after the first tag of one of the names, in the order given.
std::optional<std::pair<std::size_t, std::size_t>> FirstTag(const std::vector<std::string>& lines,
                                                            std::string_view name) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string lower = AsciiLower(lines[k]);
    for (std::size_t at = lower.find('<'); at != std::string::npos; at = lower.find('<', at + 1))
      if (const std::optional<std::size_t> end = AfterTag(lower, at, name)) return std::pair{k, *end};
  }
  return std::nullopt;
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the ampersand of a reference just written is not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string LinkEncoded(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    // Unsigned, because a plain char may be negative and would index kHex out of range: byte 0xE9
    // gives 14 and 9, written as %E9.
    const auto b = static_cast<unsigned char>(c);
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                       b == '.' || b == '_' || b == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

std::vector<std::string> Windows1252Declared(std::vector<std::string> lines) {
  bool named = false;
  // The call stands before the || so that lines after the first match are rewritten too.
  for (std::string& line : lines) named = DeclareInMeta(line) || named;
  if (named) return lines;
  for (const std::string_view name : {"head", "html", "!doctype"}) {
    if (const auto at = FirstTag(lines, name)) {
      lines[at->first].insert(at->second, kCharsetMeta);
      return lines;
    }
  }
  lines.insert(lines.begin(), kCharsetMeta);
  return lines;
}

}  // namespace kvt
