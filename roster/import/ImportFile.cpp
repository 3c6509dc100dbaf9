/*
 * Turns an import file into lines of trimmed values. The bytes are read up to a size limit, split
 * by the shared reader for outside CSV, and a heading row at the top is dropped. Records that do
 * not read stay in the list with their end state, so that the import can report them by line
 * number.
 */
#include "roster/import/ImportFile.h"

#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"

namespace kvt::roster {

// A line that failed to read is not blank even with no values, or it would be passed over instead
// of reported.
bool ImportLine::Blank() const {
  if (end != CsvLineEnd::Read) return false;
  for (const std::string& v : values)
    if (!v.empty()) return false;
  return true;
}

ImportFile SplitImportFile(const std::string& bytes) {
  ImportFile file;
  OutsideCsv read = ReadOutsideCsv(bytes);
  file.separator = read.separator;
  file.lines.reserve(read.records.size());
  for (std::size_t k = 0; k < read.records.size(); ++k) {
    OutsideRecord& record = read.records[k];
    ImportLine line{record.line, record.lines, record.end, {}, {record.faults.begin(), record.faults.end()}};
    line.values.reserve(record.values.size());
    for (const std::string_view v : record.values) line.values.push_back(Trim(v));
    // Only the first record can be a heading; the same words further down stay as data.
    if (k == 0 && line.end == CsvLineEnd::Read && IsHeadingLine(line.values)) {
      file.headingLine = line.number;
      continue;
    }
    file.lines.push_back(std::move(line));
  }
  return file;
}

bool IsHeadingLine(const std::vector<std::string>& values) {
  return IsCsvHeadingRow(
      values, {"id",        "studentid",   "studentnumber", "studentno",  "stuid",     "idnumber", "lastname",
               "surname",   "lname",       "firstname",     "givenname",  "fname",     "name",     "phone",
               "phonenumber", "telephone", "grade",         "gradelevel", "roll",      "homeroom", "advisor",
               "advisory",  "ethnic",      "ethnicity",     "ethniccode", "race",      "sex",      "gender",
               "flag",      "flagcode"});
}

ImportFile ReadImportFile(const FileSystem& fs, const std::string& path) {
  try {
    return SplitImportFile(ReadBounded(fs, path, kOutsideTextLimit));
  } catch (const FileError& e) {
    // Only the size limit becomes a flag; other file errors go on to the caller.
    if (e.Number() != ErrFileTooLarge) throw;
    ImportFile refused;
    refused.tooLarge = true;
    return refused;
  }
}

}  // namespace kvt::roster
