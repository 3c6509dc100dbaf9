/*
 * Reads date texts into dates and writes dates and times back as text. Parse has Scan split the
 * text into numbers and words, then picks the numeric or the month-name reading by where a word
 * stands; both end in Checked, so an impossible date is refused and not rolled over. Reading and
 * TwoDigitDate follow the order setting, while ShortDate follows the pattern alone. The two
 * settings must therefore agree for a written short date to be read back correctly, and
 * ShortDatePatternOrder tells which order a pattern needs.
 */
#include <cctype>
#include <string_view>
#include <vector>

#include "platform/clock/Date.h"

namespace kvt {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return IsBlank(c) || c == '/' || c == '-' || c == '.' || c == ','; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A word token as a month, 0 when it is none.
int MonthOfName(std::string_view word) {
  // Only the two exact forms match, in any case: "AUG" and "august" give 8, "Sept" gives 0.
  for (int m = 1; m <= 12; ++m)
    if (SameLetters(word, MonthAbbrev(m)) || SameLetters(word, MonthName(m))) return m;
  return 0;
}

struct Token {
  bool number = false;
  std::string text;
  // Call this only on a number whose length was checked, as IsDayOrMonth and IsYear do: Scan takes
  // digit runs of any length, and a long one would overflow the int.
  int Value() const {
    int v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return v;
  }
};

// The separator between two tokens: '/', '-', '.', ' ' for a blank run, or
// 0 for anything else (a mixture, a comma).
char SeparatorKind(std::string_view run) {
  // An empty run must not count as blank, since the loop below would leave it true.
  bool allBlank = !run.empty();
  for (char c : run) allBlank = allBlank && IsBlank(c);
  if (allBlank) return ' ';
  if (run.size() == 1 && (run[0] == '/' || run[0] == '-' || run[0] == '.')) return run[0];
  return 0;
}

// After a successful Scan there is one separator fewer than tokens.
struct Scanned {
  std::vector<Token> tokens;
  std::vector<std::string> separators;  // separators[i] follows tokens[i]
};

// Splits into numbers and words divided by separator runs; false for any
// other character or a separator at either end.
bool Scan(std::string_view text, Scanned& out) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::size_t i = 0;
  // Each turn takes one token and the separator run behind it. Digits and letters that touch, as
  // in "Aug15", fail because no separator lies between them.
  while (i < text.size()) {
    const std::size_t start = i;
    if (IsDigit(text[i])) {
      while (i < text.size() && IsDigit(text[i])) ++i;
      out.tokens.push_back({true, std::string(text.substr(start, i - start))});
    } else if (IsLetter(text[i])) {
      while (i < text.size() && IsLetter(text[i])) ++i;
      out.tokens.push_back({false, std::string(text.substr(start, i - start))});
    } else {
      // A separator at the start of the text ends here too, being neither digit nor letter.
      return false;
    }
    if (i == text.size()) break;
    const std::size_t sepStart = i;
    while (i < text.size() && IsSeparator(text[i])) ++i;
    // The second test refuses a text that ends in a separator, such as "Aug 15."; outer blanks
    // were trimmed before.
    if (i == sepStart || i == text.size()) return false;
    out.separators.emplace_back(text.substr(sepStart, i - sepStart));
  }
  return !out.tokens.empty();
}

bool IsDayOrMonth(const Token& t) { return t.number && t.text.size() <= 2; }
// Three digits are no year, so "8/15/021" is refused.
bool IsYear(const Token& t) { return t.number && (t.text.size() <= 2 || t.text.size() == 4); }

int FullYear(const Token& t) {
  const int v = t.Value();
  if (t.text.size() == 4) return v;
  return v < 30 ? 2000 + v : 1900 + v;
}

std::optional<Date> Checked(Date d) {
  if (!IsValidDate(d)) return std::nullopt;
  return d;
}

std::optional<Date> ParseNumeric(const Scanned& s, DateOrder order, int defaultYear) {
  // Parse has made sure of at least two tokens, so the first separator exists.
  const char kind = SeparatorKind(s.separators[0]);
  if (kind == 0) return std::nullopt;
  for (const std::string& sep : s.separators)
    if (SeparatorKind(sep) != kind) return std::nullopt;
  const auto& t = s.tokens;
  // Four digits in front mean year, month, day whatever the system order, and with any of the
  // accepted separators. With only two tokens, "2021-08" goes on to the next test and fails there.
  if (t.size() == 3 && t[0].text.size() == 4) {
    if (!IsDayOrMonth(t[1]) || !IsDayOrMonth(t[2])) return std::nullopt;
    return Checked({t[0].Value(), t[1].Value(), t[2].Value()});
  }
  if (!IsDayOrMonth(t[0]) || !IsDayOrMonth(t[1])) return std::nullopt;
  int year = defaultYear;
  if (t.size() == 3) {
    if (!IsYear(t[2])) return std::nullopt;
    year = FullYear(t[2]);
  }
  const bool monthFirst = order == DateOrder::MonthFirst;
  // Nothing is swapped when the order does not fit: "13/1/2021" month first gives month 13, which
  // Checked refuses.
  const int month = (monthFirst ? t[0] : t[1]).Value();
  const int day = (monthFirst ? t[1] : t[0]).Value();
  return Checked({year, month, day});
}

// "Aug 8, 2021", "8-Aug-2021", "Aug 15", "15 Aug": one month name, first or
// second, then the day and an optional year.
std::optional<Date> ParseWithMonthName(const Scanned& s, int defaultYear) {
  const auto& t = s.tokens;
  // Parse calls this only with exactly one word, standing among the first two tokens, so the other
  // of the two is the day's number. Separators are not compared here, which lets "Aug 8, 2021" mix
  // a blank and a comma.
  const std::size_t monthAt = t[0].number ? 1 : 0;
  const int month = MonthOfName(t[monthAt].text);
  const Token& day = t[1 - monthAt];
  if (month == 0 || !IsDayOrMonth(day)) return std::nullopt;
  int year = defaultYear;
  if (t.size() == 3) {
    if (!IsYear(t[2])) return std::nullopt;
    year = FullYear(t[2]);
  }
  return Checked({year, month, day.Value()});
}

std::string Padded(int value, std::size_t width) {
  std::string s = std::to_string(value);
  // Only fills up, never cuts: a value wider than width is written whole.
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

struct PatternPart {
  char letter;  // 'd', 'm', 'y' or 0 for a literal character
  std::size_t length;
  char literal;
};

// A run of the same letter becomes one part with its length, any other character a part of its
// own: "m/d/yyyy" gives m of 1, "/", d of 1, "/", y of 4.
std::vector<PatternPart> SplitPattern(const std::string& pattern) {
  std::vector<PatternPart> parts;
  for (std::size_t i = 0; i < pattern.size();) {
    const char l = Lower(pattern[i]);
    if (l == 'd' || l == 'm' || l == 'y') {
      std::size_t n = 0;
      while (i < pattern.size() && Lower(pattern[i]) == l) ++i, ++n;
      parts.push_back({l, n, 0});
    } else {
      parts.push_back({0, 1, pattern[i]});
      ++i;
    }
  }
  return parts;
}

}  // namespace

std::optional<DateOrder> ShortDatePatternOrder(const std::string& pattern) {
  const std::vector<PatternPart> p = SplitPattern(pattern);
  // Three date parts and two equal single separators make exactly five; the size is tested first
  // because the indexes after it rely on it.
  if (p.size() != 5 || p[1].letter != 0 || p[3].letter != 0 || p[1].literal != p[3].literal)
    return std::nullopt;
  const char sep = p[1].literal;
  if (sep != '/' && sep != '-' && sep != '.' && sep != ' ') return std::nullopt;
  auto fits = [](const PatternPart& part, char letter) {
    if (part.letter != letter) return false;
    return letter == 'y' ? (part.length == 2 || part.length == 4) : part.length <= 2;
  };
  if (fits(p[0], 'm') && fits(p[2], 'd') && fits(p[4], 'y')) return DateOrder::MonthFirst;
  if (fits(p[0], 'd') && fits(p[2], 'm') && fits(p[4], 'y')) return DateOrder::DayFirst;
  // Year-first texts are read the same under either order. MonthFirst is returned because the
  // month stands before the day, which then also suits texts without a year. A two-digit year in
  // front is refused, as ParseNumeric would not take it for a year.
  if (fits(p[0], 'y') && p[0].length == 4 && fits(p[2], 'm') && fits(p[4], 'd'))
    return DateOrder::MonthFirst;
  return std::nullopt;
}

std::optional<Date> DateFormat::Parse(const std::string& text, int defaultYear) const {
  Scanned s;
  if (!Scan(text, s) || s.tokens.size() < 2 || s.tokens.size() > 3) return std::nullopt;
  std::size_t words = 0;
  for (const Token& t : s.tokens) words += t.number ? 0 : 1;
  if (words == 0) return ParseNumeric(s, s_.order, defaultYear);
  // The month name comes first or second, never after the year.
  if (words == 1 && (!s.tokens[0].number || !s.tokens[1].number))
    return ParseWithMonthName(s, defaultYear);
  // Two or more words, or a single word in third place as in "8 15 Aug", are no date.
  return std::nullopt;
}

std::string DateFormat::ShortDate(const Date& d) const {
  if (!d.IsSet()) return "";
  std::string out;
  for (const PatternPart& part : SplitPattern(s_.shortDate)) {
    switch (part.letter) {
      // Two letters or more give two digits, so "dddd" does not write a weekday name.
      case 'd': out += Padded(d.day, part.length >= 2 ? 2 : 1); break;
      case 'm': out += Padded(d.month, part.length >= 2 ? 2 : 1); break;
      // One or two letters write 2005 as "05", longer runs as "2005".
      case 'y': out += part.length <= 2 ? Padded(d.year % 100, 2) : Padded(d.year, 4); break;
      default: out += part.literal; break;
    }
  }
  return out;
}

std::string DateFormat::TwoDigitDate(const Date& d, char sep, bool fourDigitYear) const {
  if (!d.IsSet()) return "";
  const std::string month = Padded(d.month, 2), day = Padded(d.day, 2);
  const std::string year = fourDigitYear ? Padded(d.year, 4) : Padded(d.year % 100, 2);
  const bool monthFirst = s_.order == DateOrder::MonthFirst;
  return (monthFirst ? month : day) + sep + (monthFirst ? day : month) + sep + year;
}

std::string DateFormat::LongTime(int hour, int minute, int second) const {
  const std::string rest = ":" + Padded(minute, 2) + ":" + Padded(second, 2);
  if (!s_.twelveHour) return Padded(hour, 2) + rest;
  // Hours 0 and 12 both show as 12, told apart by AM and PM; 13 becomes 1. The hour is left
  // unpadded here, unlike in MediumTime.
  const int h12 = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(h12) + rest + (hour < 12 ? " AM" : " PM");
}

std::string DateFormat::MediumTime(int hour, int minute) {
  const int h12 = hour % 12 == 0 ? 12 : hour % 12;
  // 21:05 becomes "09:05 PM" and 0:05 becomes "12:05 AM", whatever twelveHour says, since a static
  // method has no settings to ask.
  return Padded(h12, 2) + ":" + Padded(minute, 2) + (hour < 12 ? " AM" : " PM");
}

}  // namespace kvt
