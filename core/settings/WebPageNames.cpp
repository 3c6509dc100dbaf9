/*
 * Judges by name alone, in any case of letters: the extension picks the rule, then the stem must
 * fit one of the header's name forms.
 */
#include "core/settings/WebPageNames.h"

#include <algorithm>

namespace kvt {

bool IsWrittenPageFile(const std::string& fileName) {
  const std::string lower = AsciiLower(fileName);
  const auto stemOf = [&](std::size_t extension) { return fileName.substr(0, fileName.size() - extension); };
  if (lower.ends_with(".web")) return IsLevelPageName(stemOf(4));
  if (!lower.ends_with(".htm")) return false;
  const std::string stem = stemOf(4);
  if (std::any_of(kHomePages.begin(), kHomePages.end(),
                  [&](const char* page) { return AsciiLower(page) == AsciiLower(stem); }))
    return true;
  // 7 is the length of "kvthtml": "KVThtmlQX2L.htm" leaves "QX2L".
  if (AsciiLower(stem).starts_with("kvthtml") && IsLevelPageName(stem.substr(7))) return true;
  // IsGradePageName requires five characters, so it must run before stem[4] is read.
  return IsGradePageName(stem) && IsPageGradeCode(stem[4]);
}

}  // namespace kvt
