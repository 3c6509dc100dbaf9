#pragma once
// The lines of the analysis lists: a count right-aligned in a fixed width,
// then the text that breaks ties; the name begins at character 6 of a rank
// line. The later reports build their lines from the same pieces.

#include <string>
#include <string_view>

namespace kvt {

inline constexpr std::size_t kRankNameAt = 5;  // 0-based: character 6 of a rank line

// A count as the lists write it: a blank before a number that is not
// negative, "-" before one that is.
std::string CountText(long count);
// CountText padded on the left with blanks to width; a longer text keeps
// its last width characters.
std::string RightAligned(long count, std::size_t width);
// The four-character count field of the lists and sheets; a count that
// needs more room widens it rather than lose its leading digits.
std::string WideCountField(long count);

// One rank line: the total in four characters, a blank, then the first 19
// characters of the stored name, last name first with a comma.
std::string RankListItem(long total, std::string_view storedName);
// The same line written into a buffer of kRankItemRoom characters; its length.
inline constexpr std::size_t kRankItemRoom = 4 + 1 + 19 + 1;
std::size_t WriteRankListItem(char* line, long total, std::string_view storedName);
// The total at the head of a line (characters 1 to 5); 0 when none.
long ItemTotal(std::string_view item);
// The name of a line, from character 6.
std::string ItemName(std::string_view item);

}  // namespace kvt
