#include "roster/import/ImportFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/Utf8Text.h"

namespace kvt::roster {

bool ImportLine::Blank() const {
  if (end != CsvLineEnd::Read) return false;
  for (const std::string& v : values)
    if (!v.empty()) return false;
  return true;
}

ImportFile SplitImportFile(const std::string& bytes) {
  ImportFile file;
  std::string_view text = bytes;
  const bool marked = text.starts_with(kUtf8ByteOrderMark);
  if (marked) text.remove_prefix(kUtf8ByteOrderMark.size());
  const bool utf8 = marked || (HasHighBytes(text) && IsUtf8Text(text));
  const std::vector<std::string> lines = SplitLines(std::string(text));
  if (!lines.empty()) file.separator = CsvSeparatorOf(lines.front());
  file.lines.reserve(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    CsvLine read = ReadCsvLine(lines[k], file.separator);
    ImportLine line{k + 1, read.end, std::move(read.fields), {}};
    for (std::size_t col = 0; col < line.values.size(); ++col) {
      std::string& v = line.values[col];
      v = Trim(v);
      if (!utf8 || !HasHighBytes(v)) continue;
      if (std::optional<std::string> converted = Cp1252FromUtf8(v)) {
        v = std::move(*converted);
      } else {
        line.unconverted.push_back(col);
      }
    }
    if (k == 0 && line.end == CsvLineEnd::Read && IsHeadingLine(line.values)) {
      file.headingLine = line.number;
      continue;
    }
    file.lines.push_back(std::move(line));
  }
  return file;
}

bool IsHeadingLine(const std::vector<std::string>& values) {
  static constexpr std::string_view kHeadings[] = {
      "id",        "studentid", "studentnumber", "studentno",  "stuid",     "idnumber",    "lastname",
      "surname",   "lname",     "firstname",     "givenname",  "fname",     "name",        "phone",
      "phonenumber", "telephone", "grade",       "gradelevel", "roll",      "homeroom",    "advisor",
      "advisory",  "ethnic",    "ethnicity",     "ethniccode", "race",      "sex",         "gender",
      "flag",      "flagcode"};
  std::size_t named = 0;
  for (const std::string& v : values) {
    std::string letters;
    for (const char c : v) {
      if (c >= '0' && c <= '9') return false;
      if (IsAsciiLetter(c)) letters += AsciiLower(c);
    }
    for (const std::string_view heading : kHeadings)
      if (letters == heading) ++named;
  }
  return named >= 2;  // one could be a student's name ("Roll", "Grade")
}

ImportFile ReadImportFile(const FileSystem& fs, const std::string& path) {
  if (fs.FileExists(path) && fs.FileLen(path) > kImportFileMostBytes) {
    ImportFile refused;
    refused.tooLarge = true;
    return refused;
  }
  return SplitImportFile(ReadAll(fs, path));
}

}  // namespace kvt::roster
