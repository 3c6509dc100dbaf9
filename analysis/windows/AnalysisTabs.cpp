/*
 * Overwrites a word inside a caption without changing the caption's length.
 */
#include "analysis/windows/AnalysisTabs.h"

#include <string>

namespace kvt {

std::string CaptionWithWord(const std::string& caption, const std::string& word, const std::string& replacement) {
  const std::size_t at = caption.find(word);
  if (at == std::string::npos) return caption;
  std::string out = caption;
  // For "Rank Order by Demerits" and "Demerit", room is 8: "Bravo Points" is cut to "Bravo Po",
  // and "Bravo" gets three blanks.
  const std::size_t room = caption.size() - at;
  std::string over = replacement.substr(0, room);
  over.resize(room, ' ');
  out.replace(at, room, over);
  return out;
}

}  // namespace kvt
