#pragma once
// Whose data the run works on: this school year's, an archive folder's, or
// last year's while the record screen shows it. One value, set where the
// folder is entered; the texts shown for it are made from it here, so no
// code reads a year back out of a label.

#include <string>

namespace kvt {

enum class DataYearKind { Current, Archive, LastYear };

struct DataYear {
  DataYearKind kind = DataYearKind::Current;
  // The first calendar year of the school year whose data is open; 0 for
  // this year's data and for an archive whose folder's name gave no year.
  int firstYear = 0;

  bool IsCurrent() const { return kind == DataYearKind::Current; }
  bool operator==(const DataYear&) const = default;
};

inline DataYear CurrentData() { return {}; }
inline DataYear ArchivedData(int firstYear) { return {DataYearKind::Archive, firstYear}; }
inline DataYear LastYearData(int schoolYear) { return {DataYearKind::LastYear, schoolYear - 1}; }

// A year's folder: "kvt" and the last two digits of its first calendar
// year, leading zero kept ("kvt21", "kvt09"), so two years' folder names
// always have the same length.
inline std::string KvtDirName(int firstYear) {
  const int yy = ((firstYear % 100) + 100) % 100;
  return std::string("kvt") + static_cast<char>('0' + yy / 10) + static_cast<char>('0' + yy % 10);
}

// "2020-2021" for 2020.
inline std::string SchoolYearText(int firstYear) {
  return std::to_string(firstYear) + "-" + std::to_string(firstYear + 1);
}

inline constexpr const char* kBareArchiveLabel = "Archived Data";

// The words shown for the data: "Archived Data 2019-2020", the bare
// "Archived Data", last year's "2020-2021"; "current" names this year's
// data in the start-up trace only.
inline std::string DataYearLabel(const DataYear& year) {
  switch (year.kind) {
    case DataYearKind::Current: return "current";
    case DataYearKind::Archive:
      return year.firstYear == 0 ? std::string(kBareArchiveLabel)
                                 : std::string(kBareArchiveLabel) + " " + SchoolYearText(year.firstYear);
    case DataYearKind::LastYear: return SchoolYearText(year.firstYear);
  }
  return "current";
}

// The main window's archive banner for the data.
inline std::string ArchiveNoticeText(const DataYear& year) {
  return "[" + DataYearLabel(year) + "]\rclose this program and relaunch KVT to return to your current data";
}

}  // namespace kvt
