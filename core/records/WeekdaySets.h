#pragma once
// The seven weekday back-up sets of the data folder ("0-Sunday" ..
// "6-Saturday"), made by the daily back-up and read back by the roll-back,
// the lost-record search, the deleted-student restore and the data-file
// check. A set is found by its marker "<set>.<DayCode>", the day code being
// the day the set was made; its files are the set name joined to a suffix.

#include <optional>
#include <string>
#include <vector>

#include "platform/clock/Date.h"

namespace kvt {

class FileSystem;

// The data file and the suffix of its copy in a set ("maindata.dat",
// "Maindata.bkp"), in the order the back-up makes them.
struct SetMember {
  const char* dataFile;
  const char* suffix;
};
const std::vector<SetMember>& WeekdaySetMembers();

// The suffix of a set file while it is being written: a set's files are
// copied under it and moved into place once every copy is whole.
inline constexpr const char* kSetWorkSuffix = ".part";

inline constexpr const char* kSetStudentFile = "Maindata.bkp";
inline constexpr const char* kSetExtendFile = "Extend.bkp";
inline constexpr const char* kSetStaffFile = "Teacher.bkp";
inline constexpr const char* kSetKvtFile = "KVT.bkp";
inline constexpr const char* kSetSiteFile = "Site.bkp";

// "0-Sunday" for a Sunday .. "6-Saturday".
std::string WeekdaySetName(const Date& day);
// All seven names, Sunday first.
std::vector<std::string> WeekdaySetNames();

// The set's marker in the current folder: the first file matching
// "<set>.*" in name order; nothing when the set has none.
std::optional<std::string> FindSetMarker(const FileSystem& fs, const std::string& set);
// The day code a marker names (its last two characters); "AA", lower than
// every day code, for no marker.
std::string MarkerDayCode(const std::optional<std::string>& marker);

// The copy of one data file in a set: "1-MondayTeacher.bkp".
std::string SetFileName(const std::string& set, const SetMember& member);

struct BackUpSet {
  std::string name;     // "3-Wednesday"
  std::string dayCode;  // the last two characters of the marker's name
  std::string marker;   // "3-Wednesday.CD"
  std::string File(const std::string& suffix) const { return name + suffix; }  // "Maindata.bkp"
};

// The sets that have a marker, in weekday order.
std::vector<BackUpSet> ListBackUpSets(const FileSystem& fs);

// The sets worth reading for a record deleted on dayCode, best first:
// the set made that day, then the later ones (oldest first), then the
// earlier ones (newest first). Sets without a date ("AA") are left out.
std::vector<BackUpSet> SetsForDeletionDay(const FileSystem& fs, const std::string& dayCode);

}  // namespace kvt
