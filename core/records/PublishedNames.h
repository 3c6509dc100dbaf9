#pragma once
// The published student file of the shared folder carries the day code and
// number of its publication: "maindata.BC7.kvt21". Several may lie there
// for a moment while a publication is put in place.

#include <string>
#include <vector>

namespace kvt {

// The order of publications: by day code, then by number. A sequence
// that is no day code and number ("0", "", "BCx") is older than any.
struct PublicationStamp {
  int day = -1;
  long number = -1;
  auto operator<=>(const PublicationStamp&) const = default;
};
// "BM3" -> day BM, number 3.
PublicationStamp PublicationStampOf(const std::string& sequence);

// "BC7" of "maindata.BC7.kvt21" for kvtDir "kvt21"; "" when the name is
// not a published student file of that year.
std::string PublishedMiddle(const std::string& name, const std::string& kvtDir);

// The newest of the published student files "maindata.<day code><n>.<kvtDir>"
// among names: the one pubseq.dat's line 1 names when it is there, else the
// highest day code and then number. "" when none matches.
std::string NewestPublishedStudentFile(const std::vector<std::string>& names, const std::string& publishedSequence,
                                       const std::string& kvtDir);

}  // namespace kvt
