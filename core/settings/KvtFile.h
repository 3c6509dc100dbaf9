#pragma once
// Reading the 26 setting lines of kvt.dat into the configuration. The
// loader reads every line into one working line, which the reader leaves
// as it is at the end of the file: a missing line repeats the last one.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/KvtSettings.h"
#include "core/settings/SettingsLine.h"

namespace kvt {

inline constexpr std::size_t kKvtSettingLines = 26;
inline constexpr std::size_t kKvtPostalCodeLine = 17;
inline constexpr const char* kNoZipCode = "No Zip Code";

// The nine contact kinds that line 3 "xxx" (or any line 3 holding "main")
// stands for.
const std::array<std::string, 9>& DefaultContactKinds();

// Bits 1 to 7 set for each digit "1" to "7" anywhere in the text.
int StageDigitBits(std::string_view text);

class KvtLineReader {
 public:
  explicit KvtLineReader(std::vector<std::string> lines) : reader_(std::move(lines)) {}
  // The next setting line (the working line).
  const std::string& Next();
  void Skip(std::size_t count);
  const std::vector<std::string>& Lines() const { return reader_.Lines(); }

 private:
  SettingsLineReader reader_;
  std::string work_;
};

// Lines 1 to 14: the school's name, the option letters, the contact kinds,
// the print preset and the photo paths. Photos turns off first and on only
// for the preset "photos"; the photo folder gets its trailing "\".
void ReadKvtHead(KvtLineReader& lines, std::string& school, KvtSettings& settings);

// Lines 15 to 26. Returns false when the postal-code line is missing (the
// reader took the "yes" or "no" of line 18 for line 17).
bool ReadKvtTail(KvtLineReader& lines, KvtSettings& settings);

// kvt.dat with its missing postal-code line put back: the blank line the
// reader passed over just before the line it took for 17 becomes "No Zip
// Code", or when there is none the line is inserted there; either way line
// 17 reads "No Zip Code" afterwards and every other line as before.
std::vector<std::string> WithPostalCodeLine(std::vector<std::string> lines);

// The print preset word of line 12: "photos" turns photos on, every other
// word sets the slip font size.
void ApplyPrintPreset(const std::string& word, KvtSettings& settings);

}  // namespace kvt
