#pragma once
// What frmMultiDir shows for the lines of MultiDir.txt: one place a line
// (at most six), a button for each line holding "#" (caption before the
// first "#", folder after it), "Cancel" in the place after the last line,
// and the window's height.

#include <string>
#include <vector>

namespace kvt {

inline constexpr int kMultiDirPlaces = 6;
inline constexpr const char* kMultiDirCancel = "Cancel";

struct MultiDirPlace {
  bool button = false;  // false: a line without "#", its row left empty
  std::string caption;
  std::string folder;
};

struct MultiDirLayout {
  std::vector<MultiDirPlace> places;  // the lines read, at most six
  int cancelIndex = 0;                // the LaunchDir that reads "Cancel"
  int heightTwips = 0;
};

MultiDirLayout LayOutMultiDir(const std::vector<std::string>& lines);

// The tops of LaunchDir(0) to LaunchDir(7), in twips.
inline constexpr int kLaunchDirTops[] = {240, 720, 1200, 1680, 2160, 2685, 3180, 3645};

}  // namespace kvt
