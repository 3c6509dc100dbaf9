#include "roster/import/ImportFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"

namespace kvt::roster {

bool ImportLine::Blank() const {
  if (end != CsvLineEnd::Read) return false;
  for (const std::string& v : values)
    if (!v.empty()) return false;
  return true;
}

ImportFile SplitImportFile(const std::string& bytes) {
  ImportFile file;
  const std::vector<std::string> lines = SplitLines(bytes);
  if (!lines.empty()) file.separator = CsvSeparatorOf(lines.front());
  file.lines.reserve(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    CsvLine read = ReadCsvLine(lines[k], file.separator);
    ImportLine line{k + 1, read.end, std::move(read.fields)};
    for (std::string& v : line.values) v = Trim(v);
    file.lines.push_back(std::move(line));
  }
  return file;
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
