/*
 * Turns text lines into button rows and a window height without touching a window; lines past the
 * sixth are ignored.
 */
#include "core/windows/MultiDirLayout.h"

#include <algorithm>

namespace kvt {

MultiDirLayout LayOutMultiDir(const std::vector<std::string>& lines) {
  MultiDirLayout layout;
  const std::size_t read = std::min<std::size_t>(lines.size(), kMultiDirPlaces);
  for (std::size_t i = 0; i < read; ++i) {
    MultiDirPlace place;
    const std::size_t hash = lines[i].find('#');
    if (hash != std::string::npos) {
      place.button = true;
      place.caption = lines[i].substr(0, hash);
      place.folder = lines[i].substr(hash + 1);
    }
    layout.places.push_back(place);
  }
  layout.cancelIndex = static_cast<int>(read);
  // Three lines give 2800 twips; no lines give 1300, with Cancel in place 0.
  layout.heightTwips = 500 * static_cast<int>(read) + 1300;
  return layout;
}

}  // namespace kvt
