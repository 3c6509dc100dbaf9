#pragma once
// Finding this year's student among last year's records: the small cache
// of earlier finds, then the ID, then the name. Plain functions over the
// bytes of last year's student file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

class StudentRecord;

enum class LastYearFoundBy { Nothing, Cache, Id, Name };

struct LastYearMatch {
  LastYearFoundBy by = LastYearFoundBy::Nothing;
  std::uint32_t recordNo = 0;  // in last year's file
};

// The record found for this year's student in last year's file (its
// bytes, whole records). A cached number is taken when the record there
// still is this student (same stored ID or same stored name), so a file
// re-sorted since cannot show someone else. Then the first record of the
// same stored ID; a blank ID skips that step (it would take the first
// blank ID of last year). Then the first record of the same stored name.
LastYearMatch FindLastYearMatch(std::string_view lastYearFile, const StudentRecord& thisYear,
                                std::optional<std::uint32_t> cached);

// "QuickArchive\<ID>.dat" inside folder, or nothing for an ID that cannot
// name one file there (a blank ID among them).
std::optional<std::string> QuickArchiveFile(const std::string& folder, std::string_view studentId);

// The notices of the lookup.
std::string LastYearNotFoundNotice();
std::string NameMatchNotice(const StudentRecord& thisYear, const StudentRecord& match);

inline constexpr const char* kConfirmMatchQuestion = "Was this the archived record you were looking for?";
inline constexpr const char* kConfirmMatchTitle = "Did we find the right one?";

}  // namespace kvt
