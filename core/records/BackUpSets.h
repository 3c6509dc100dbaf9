#pragma once
// The seven weekday back-up sets of the data folder ("0-Sunday" ...
// "6-Saturday"), found by their markers "<set>.<DayCode>": the day code
// is the day the set was made.

#include <array>
#include <string>
#include <vector>

namespace kvt {

class FileSystem;

// The suffix of a set file while it is being written: a set's files are
// copied under it and moved into place once every copy is whole.
inline constexpr const char* kSetWorkSuffix = ".part";

inline constexpr std::array<const char*, 7> kBackUpSetNames{
    "0-Sunday", "1-Monday", "2-Tuesday", "3-Wednesday", "4-Thursday", "5-Friday", "6-Saturday"};

struct BackUpSet {
  std::string name;     // "3-Wednesday"
  std::string dayCode;  // the last two characters of the marker's name
  std::string File(const std::string& suffix) const { return name + suffix; }  // "Maindata.bkp"
};

// The sets that have a marker (the first file matching "<set>.*"), in
// weekday order.
std::vector<BackUpSet> ListBackUpSets(const FileSystem& fs);

// The sets worth reading for a record deleted on dayCode, best first:
// the set made that day, then the later ones (oldest first), then the
// earlier ones (newest first). Sets without a date ("AA") are left out.
std::vector<BackUpSet> SetsForDeletionDay(const FileSystem& fs, const std::string& dayCode);

}  // namespace kvt
