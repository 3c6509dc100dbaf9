#pragma once
// Print-zone lines of the logs: items at columns 1, 15, 29, ... in zones
// 14 characters wide. The next zone starts after the text so far, so an item
// that fills or overflows its zone moves the next one on to the zone after
// ("12345678901234" then "x": x at column 29).

#include <concepts>
#include <limits>
#include <string>
#include <type_traits>

namespace kvt {

// Number to text as the original prints it: a leading blank for the sign of
// a non-negative number (5 -> " 5", -5 -> "-5", 2.5 -> " 2.5"), at most 15
// significant digits, no leading zero before the point (0.5 -> " .5"), and
// the E form from 1E+15 up and below 1E-04 (" 1E+15", " 1.5E-07").
std::string NumberText(double value);
std::string NumberText(long value);
// Every other integer type; bool is left out on purpose.
template <std::integral T>
  requires(!std::same_as<T, long> && !std::same_as<T, bool>)
std::string NumberText(T value) {
  if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(long)) {
    if (value > static_cast<T>(std::numeric_limits<long>::max())) return NumberText(static_cast<double>(value));
  }
  return NumberText(static_cast<long>(value));
}

// Str$ form: the same leading blank, used when numbers are concatenated.
template <typename T>
std::string Str(T value) {
  return NumberText(value);
}

class ZoneLine {
 public:
  ZoneLine& Zone(const std::string& item);   // item starting at the next zone
  ZoneLine& Join(const std::string& item);   // item joined directly
  // A printed number: NumberText followed by one blank, as Print writes it.
  template <typename T>
  ZoneLine& ZoneNumber(T value) {
    return Zone(NumberText(value) + ' ');
  }
  template <typename T>
  ZoneLine& JoinNumber(T value) {
    return Join(NumberText(value) + ' ');
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  bool started_ = false;
};

}  // namespace kvt
