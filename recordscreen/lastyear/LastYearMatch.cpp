/*
 * Searches the bytes of last year's student file for this year's student, and builds the cache
 * path and the notices that go with the search. The bytes are treated as a row of records of equal
 * length numbered from 1, with 0 standing for no record. A cached number is tried first, then the
 * ID, then the name; the first hit decides, and the result says which step made it.
 */
#include "recordscreen/lastyear/LastYearMatch.h"

#include "core/lookup/StudentIdPath.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// Rounds up, so a shorter piece at the end counts as a record: two full records and one byte give
// 3, an empty file gives 0.
std::uint32_t LastYearRecordCount(std::string_view file) {
  return static_cast<std::uint32_t>((file.size() + StudentRecord::kLength - 1) / StudentRecord::kLength);
}

// k must lie between 1 and the record count; record 1 starts at byte 0.
StudentRecord LastYearRecordAt(std::string_view file, std::uint32_t k) {
  return StudentRecord(file.substr(static_cast<std::size_t>(k - 1) * StudentRecord::kLength, StudentRecord::kLength));
}

bool HasNoStudentId(const StudentRecord& r) { return Trim(r.StudentID()).empty(); }

template <typename Same>
std::uint32_t FirstLastYearRecord(std::string_view file, Same same) {
  const std::uint32_t n = LastYearRecordCount(file);
  for (std::uint32_t k = 1; k <= n; ++k) {
    if (same(LastYearRecordAt(file, k))) return k;
  }
  return 0;
}

}  // namespace

LastYearMatch FindLastYearMatch(std::string_view lastYearFile, const StudentRecord& thisYear,
                                std::optional<std::uint32_t> cached) {
  const std::string id = thisYear.StudentID();
  const std::string name = thisYear.Name();
  const bool blankId = HasNoStudentId(thisYear);
  if (cached && *cached >= 1 && *cached <= LastYearRecordCount(lastYearFile)) {
    const StudentRecord there = LastYearRecordAt(lastYearFile, *cached);
    // Two blank IDs would compare equal, so a blank one proves nothing here and only the name can
    // confirm the cached record.
    if ((!blankId && there.StudentID() == id) || there.Name() == name) return {LastYearFoundBy::Cache, *cached};
  }
  if (!blankId) {
    if (const std::uint32_t k =
            FirstLastYearRecord(lastYearFile, [&](const StudentRecord& r) { return r.StudentID() == id; })) {
      return {LastYearFoundBy::Id, k};
    }
  }
  if (const std::uint32_t k =
          FirstLastYearRecord(lastYearFile, [&](const StudentRecord& r) { return r.Name() == name; })) {
    return {LastYearFoundBy::Name, k};
  }
  return {};
}

std::optional<std::string> QuickArchiveFile(const std::string& folder, std::string_view studentId) {
  const auto component = StudentIdPathComponent(studentId);
  if (!component) return std::nullopt;
  std::string path = folder;
  // An empty folder gets no backslash, which leaves the path relative to the current folder.
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + "QuickArchive\\" + *component + ".dat";
}

std::string LastYearNotFoundNotice() {
  return "Data was not found on this student for last year.\r\r"
         "You might try the 'Archive Assitant' in 'Utilities'\r\r"
         "If you find the record there, edit the student ID number to match the one in this year's record.";
}

std::string NameMatchNotice(const StudentRecord& thisYear, const StudentRecord& match) {
  const char* phones = thisYear.Phone() != match.Phone() ? "These students have different phone numbers."
                                                         : "Both students have the same phone number.";
  return std::string("We have found a student with the same name but with a different ID number.\r") + phones +
         "\r\rClick 'OK' to view the record and make sure this is indeed the student you want.";
}

}  // namespace kvt
