/*
 * Builds lines of fixed-width zones and the number texts that go in them. A double is first
 * rounded to its decimal digits and exponent, and the exponent then picks E form, whole part or
 * bare fraction.
 */
#include "platform/fs/PrintZones.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kvt {
namespace {

constexpr std::size_t kZoneWidth = 14;
constexpr int kSignificantDigits = 15;

}  // namespace

ZoneLine& ZoneLine::Zone(const std::string& item) {
  // An empty first item still counts: started_ is set, so the next one pads 0 characters to 14.
  if (started_) text_.resize((text_.size() / kZoneWidth + 1) * kZoneWidth, ' ');
  started_ = true;
  text_ += item;
  return *this;
}

ZoneLine& ZoneLine::Join(const std::string& item) {
  started_ = true;
  text_ += item;
  return *this;
}

std::string NumberText(long value) {
  return value < 0 ? std::to_string(value) : ' ' + std::to_string(value);
}

std::string NumberText(double value) {
  if (value == 0) return " 0";  // -0 too
  const std::string sign = value < 0 ? "-" : " ";
  if (!std::isfinite(value)) return sign + (std::isnan(value) ? "NaN" : "Inf");
  // d.dddddddddddddde[+-]x: the digits rounded to 15 places, then laid out.
  char buffer[64];
  // Rounding comes before the exponent is read, so 999999999999999.9 becomes 1.00000000000000e+15
  // and takes the E form.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string scientific(buffer, result.ptr);
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = sign;
  if (exponent >= kSignificantDigits || exponent < -4) {
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += '.' + digits.substr(1);
    const std::string power = std::to_string(std::abs(exponent));
    text += exponent < 0 ? "E-" : "E+";
    text += (power.size() < 2 ? "0" : "") + power;
  } else if (exponent >= 0) {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    // Puts back zeros stripped above: 1200 has digits 12 and exponent 3, so it is filled to 4.
    if (digits.size() < whole) digits.resize(whole, '0');
    text += digits.substr(0, whole);
    if (digits.size() > whole) text += '.' + digits.substr(whole);
  } else {
    // 0.05 has exponent -2: one zero, then 5, giving .05.
    text += '.' + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return text;
}

}  // namespace kvt
