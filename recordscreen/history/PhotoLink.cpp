/*
 * Looks up a student's photo by number in the link file, which is read anew on each call. The
 * number shown and the number in the file both lose trailing blanks and leading zeros and are then
 * compared as text. The first match settles the result, even when its photo cannot be used.
 */
#include "recordscreen/history/PhotoLink.h"

#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// "0070" gives "70"; a number of zeros alone gives an empty string.
std::string WithoutLeadingZeros(std::string number) {
  const std::size_t first = number.find_first_not_of('0');
  return first == std::string::npos ? std::string() : number.substr(first);
}

std::string LinkNumber(std::string number) {
  number = RTrim(number);
  // Otherwise a blank number in the file would equal a blank number on the screen.
  if (number.empty()) number = "xxx";
  return WithoutLeadingZeros(number);
}

// A name that stays inside the photo folder.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // The cast keeps letters above 127 from counting as control characters where char is signed.
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

}  // namespace

std::vector<std::vector<std::string>> LinkRecords(const std::vector<std::string>& lines, long fieldsPerLine) {
  // FindLinkedPhoto reads record[0] and record[1] unchecked, so a record must have at least two
  // fields.
  const std::size_t per = fieldsPerLine < 2 ? 2 : static_cast<std::size_t>(fieldsPerLine);
  std::vector<std::vector<std::string>> records;
  FieldReader fields(lines);
  while (!fields.AtEnd()) {
    std::vector<std::string> record;
    for (std::size_t i = 0; i < per; ++i) record.push_back(fields.NextText());
    records.push_back(std::move(record));
  }
  return records;
}

std::optional<LinkedPhoto> FindLinkedPhoto(ProgramState& s, const std::string& shownNumber) {
  const KvtSettings& k = s.core.kvt;
  if (k.PhotoLinkFile.empty() || !s.fs.FileExists(k.PhotoLinkFile)) return std::nullopt;
  const std::string wanted = WithoutLeadingZeros(RTrim(shownNumber));
  for (const auto& record : LinkRecords(ReadLines(s.fs, k.PhotoLinkFile), k.PhotoLinkFields)) {
    if (LinkNumber(record[0]) != wanted) continue;
    const std::string& name = record[1];
    if (!IsPlainFileName(name)) return std::nullopt;
    // Trailing separators go, so exactly one stands before the name.
    std::string folder = k.PhotoFolder;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    const std::string path = folder + "\\" + name;
    if (!s.fs.FileExists(path)) return std::nullopt;
    return LinkedPhoto{name, path};
  }
  return std::nullopt;
}

}  // namespace kvt
