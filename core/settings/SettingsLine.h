#pragma once
// The one line rule of kvt.dat and site.dat. The reader passes over
// comment lines: empty lines and lines whose first character is "#" or
// sorts before it (control characters, blank, "!", double quote). Setting
// line n is the n-th line the reader accepts; every writer finds it with
// SettingLinePositions and writes only values made safe by
// SafeSettingValue, so a file read back gives what was written.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvt {

// A line the reader passes over when it meets it after another one it
// passed over (the first line read has its leading blanks removed first).
bool IsPassedOverLine(std::string_view line);

// ReadSiteLine over the physical lines of a file the caller has read.
class SettingsLineReader {
 public:
  explicit SettingsLineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // The next setting line into value, trailing blanks removed. When no
  // setting line is left, value keeps its text (trailing blanks removed)
  // and HitEnd() turns true; comment lines at the end of a file count as
  // its end.
  void ReadSiteLine(std::string& value);
  bool HitEnd() const { return hitEnd_; }
  // Physical index (from 0) of the line the last successful read took.
  std::size_t LastIndex() const { return last_; }
  // Physical index of the next line to be looked at.
  std::size_t NextIndex() const { return next_; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::size_t last_ = 0;
  bool hitEnd_ = false;
};

// Physical indexes (from 0) of the setting lines, in order: element n - 1
// is where setting line n stands.
std::vector<std::size_t> SettingLinePositions(const std::vector<std::string>& lines);

// A value the reader reads back unchanged: line breaks become blanks,
// surrounding blanks and leading characters the reader would pass over are
// removed; what is left empty becomes fallback (itself made safe, "xxx"
// when that is empty too).
std::string SafeSettingValue(std::string_view value, std::string_view fallback = "xxx");

// Sets setting line n (from 1) to the safe form of value. A file with
// fewer setting lines is first extended with copies of its last one, which
// is what the reader gave for each missing line ("xxx" for an empty file).
void SetSettingLine(std::vector<std::string>& lines, std::size_t n, std::string_view value);

}  // namespace kvt
