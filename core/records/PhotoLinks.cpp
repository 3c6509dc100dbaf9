/*
 * Turns photo links into text lines and back, and finds, adds, voids, merges and checks them. The
 * functions work on whole lines in file order, and that order matters: a lookup stops at the first
 * line matching the student, so a new link goes in front. LinkPhotoTo runs the full change: read
 * the lines, build the new list, replace the file, then share, with the lines read at the start as
 * the state before. A name read from a line becomes a path only through PhotoPathFor, which
 * refuses one that is not bare.
 */
#include "core/records/PhotoLinks.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/settings/PhotoSettings.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/ui/UiError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/text/PlainFileName.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// "00120" gives "120"; an ID of zeros alone gives an empty string, which callers treat as no
// student.
std::string WithoutLeadingZeros(const std::string& id) {
  const std::size_t first = id.find_first_not_of('0');
  return first == std::string::npos ? std::string() : id.substr(first);
}

std::string FirstField(const std::string& line) {
  const std::vector<std::string> fields = LinkFields(line);
  return fields.empty() ? std::string() : fields.front();
}

// "~" in front of the line's ID, the rest of the line as it was.
std::string Voided(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return line;
  std::string out = line;
  // The mark goes inside an opening quote, so "123" in quotes becomes "~123" in quotes and the
  // field read back begins with "~".
  out.insert(out[start] == '"' ? start + 1 : start, "~");
  return out;
}

// The student a line belongs to, voided or not.
std::string StudentKey(const std::string& line) {
  std::string id = Trim(FirstField(line));
  // With nothing but "~" in the field, or nothing at all, the search gives npos and erase empties
  // the string.
  id.erase(0, id.find_first_not_of('~'));
  return WithoutLeadingZeros(Trim(id));
}

// Each student's lines stay in file order, so comparing two of these lists also notices a changed
// order.
std::map<std::string, std::vector<std::string>> LinesByStudent(const std::vector<std::string>& lines) {
  std::map<std::string, std::vector<std::string>> out;
  for (const std::string& line : lines) out[StudentKey(line)].push_back(line);
  return out;
}

}  // namespace

std::vector<std::string> LinkFields(const std::string& line) { return SplitFields(line); }

std::string PhotoFolderPath(const ProgramState& s) {
  // Every trailing slash goes, not just one: "C:\" becomes "C:", and PhotoPathFor puts a single
  // separator back.
  std::string folder = s.core.kvt.PhotoFolder;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

bool IsBarePhotoName(const std::string& name) {
  // Names made of dots alone, such as "..", would name a folder, and blanks at either end are
  // refused too.
  return IsPlainFileName(name) && name.find_first_not_of('.') != std::string::npos && Trim(name) == name;
}

std::optional<std::string> PhotoPathFor(const ProgramState& s, const std::string& name) {
  if (!IsBarePhotoName(name)) return std::nullopt;
  return PhotoFolderPath(s) + "\\" + name;
}

std::optional<std::string> ExistingPhoto(const ProgramState& s, const std::string& name) {
  const std::optional<std::string> path = PhotoPathFor(s, name);
  if (!path || s.fs.IsLink(*path) || !s.fs.FileExists(*path)) return std::nullopt;
  return path;
}

bool LinkIdMatches(const std::string& linkId, const std::string& studentId) {
  const std::string link = Trim(linkId);
  if (link.empty() || link.front() == '~') return false;
  // The record's ID loses its trailing blanks first. "0123" in the file matches "123" on record,
  // but an ID of zeros alone is empty here and matches no line.
  const std::string wanted = WithoutLeadingZeros(RTrim(studentId));
  return !wanted.empty() && WithoutLeadingZeros(link) == wanted;
}

std::string LinkFieldText(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (c != ',' && c != '"') out += c;
  return out;
}

std::string LinkLineText(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? ",\"" : "\"") + LinkFieldText(fields[i]) + "\"";
  return line;
}

std::string NewLinkLine(const StudentRecord& student, const std::string& photoName, long fieldsPerLine) {
  const std::string name = RTrim(student.Name());
  const std::size_t blank = name.find(' ');
  std::vector<std::string> fields = {RTrim(student.StudentID()), photoName};
  // The name is split at its first blank: "Smith John Paul" gives "Smith" and "John Paul". A name
  // without a blank goes whole into the fourth field and leaves the fifth empty.
  if (fieldsPerLine > 2) fields.emplace_back(1, student.GradeCode());
  if (fieldsPerLine > 3) fields.push_back(name.substr(0, blank));
  if (fieldsPerLine > 4) fields.push_back(blank == std::string::npos ? std::string() : name.substr(blank + 1));
  return LinkLineText(fields);
}

std::vector<std::string> WithNewLink(const std::vector<std::string>& lines, const std::string& newLine,
                                     const std::string& voidId, const std::string& dropId) {
  std::vector<std::string> out = {newLine};
  const std::string voiding = RTrim(voidId), dropping = RTrim(dropId);
  for (std::string line : lines) {
    // A line voided earlier starts with "~", so it no longer equals the ID and gets no second
    // mark.
    if (!voiding.empty() && FirstField(line) == voiding) line = Voided(line);
    if (!dropping.empty() && FirstField(line) == dropping) continue;
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> WithoutPhoto(const std::vector<std::string>& lines, const std::string& photoName) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    const std::vector<std::string> fields = LinkFields(line);
    if (fields.size() > 1 && fields[1] == photoName) continue;
    out.push_back(line);
  }
  return out;
}

// Example: this station changed 12 from a.jpg to b.jpg, while the shared copy has a new photo for
// 15. Only 12 is touched, so the result is 12 with b.jpg, then the shared line for 15.
std::vector<std::string> MergedLinkLines(const std::vector<std::string>& before, const std::vector<std::string>& after,
                                         const std::vector<std::string>& shared) {
  const auto was = LinesByStudent(before), now = LinesByStudent(after);
  std::set<std::string> touched;
  for (const auto* side : {&was, &now})
    for (const auto& entry : *side) {
      const auto a = was.find(entry.first), b = now.find(entry.first);
      const bool same = a != was.end() && b != now.end() && a->second == b->second;
      // A student missing from one side counts as touched, so one whose lines were all removed
      // here loses the shared lines too. Lines without a usable ID are never touched and come from
      // the shared copy alone.
      if (!entry.first.empty() && !same) touched.insert(entry.first);
    }
  std::vector<std::string> out;
  for (const std::string& line : after)
    if (touched.count(StudentKey(line))) out.push_back(line);
  for (const std::string& line : shared)
    if (!touched.count(StudentKey(line))) out.push_back(line);
  return out;
}

std::string LinkFileFault(const std::vector<std::string>& lines) {
  std::size_t count = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (Trim(lines[n]).empty()) continue;
    const std::string where = "line " + std::to_string(n + 1);
    const std::size_t commas = static_cast<std::size_t>(std::count(lines[n].begin(), lines[n].end(), ','));
    // The first line that is not blank sets the field count for the rest. Commas are counted raw,
    // even between quotes, as a field may not hold one. Blank lines are skipped but still counted
    // in the reported line number.
    if (count == 0) count = commas + 1;
    if (count < 2 || count > 5) return where + " has " + std::to_string(commas + 1) + " fields";
    if (commas + 1 != count) return where + " has " + std::to_string(commas + 1) + " fields, not " + std::to_string(count);
    const std::vector<std::string> fields = LinkFields(lines[n]);
    if (fields.size() < 2 || !IsBarePhotoName(fields[1])) return where + " names no plain photo file";
  }
  return {};
}

std::vector<std::string> ReadLinkLines(ProgramState& s) {
  const std::string& path = s.core.kvt.PhotoLinkFile;
  if (path.empty() || !s.fs.FileExists(path)) return {};
  return ReadLines(s.fs, path);
}

void ReplaceLinkFile(ProgramState& s, const std::vector<std::string>& lines) {
  ReplaceLines(s.fs, s.core.kvt.PhotoLinkFile, lines);
}

bool LinkPhotoTo(ProgramState& s, const StudentRecord& student, const std::string& photoName,
                 const std::string& dropId, const std::string& title) {
  const std::string id = RTrim(student.StudentID());
  if (id.empty()) {
    Tell(s, RTrim(student.Name()) + " has no ID number, so no photo can be linked to this record. Give the student an ID number first.",
         ui::MsgIcon::Exclamation, title);
    return false;
  }
  // Kept outside the first try because sharing needs the lines from before the change, after the
  // file has been replaced.
  std::vector<std::string> before;
  try {
    // Reading inside the try means a failed read ends here, before the file could be rewritten
    // from an incomplete list.
    before = ReadLinkLines(s);
    ReplaceLinkFile(s, WithNewLink(before, NewLinkLine(student, photoName, s.core.kvt.PhotoLinkFields), id, dropId));
  } catch (const FileError& e) {
    Tell(s, "The photo was not linked. " + FileErrorMessage(s, e), ui::MsgIcon::Critical, title);
    return false;
  }
  // A try of its own: the link already stands in this station's file, so a failure to share is
  // told but the result stays true.
  try {
    SharePhotoChanges(s, before);
  } catch (const FileError& e) {
    Tell(s, "The photo was linked on this station but the link could not be shared. " + FileErrorMessage(s, e),
         ui::MsgIcon::Exclamation, title);
  }
  return true;
}

std::optional<LinkedPhoto> FindLinkedPhoto(ProgramState& s, const std::string& studentId) {
  for (const std::string& line : ReadLinkLines(s)) {
    const std::vector<std::string> fields = LinkFields(line);
    // The empty test must come first, as fields[0] is read next. Voided lines fail the match and
    // the search goes on.
    if (fields.empty() || !LinkIdMatches(fields[0], studentId)) continue;
    const std::string name = fields.size() > 1 ? fields[1] : std::string();
    const std::optional<std::string> path = ExistingPhoto(s, name);
    if (!path) return std::nullopt;
    return LinkedPhoto{name, *path};
  }
  return std::nullopt;
}

ui::Picture PhotoPicture(const ProgramState& s, const std::string& path) {
  if (path.empty()) return {};
  try {
    return ui::LoadPicture(s.fs.Resolve(path));
  } catch (const FileError&) {
    // A photo that cannot be read shows as none.
  } catch (const ui::UiError&) {
    // So does a file that is no picture.
  }
  return {};
}

}  // namespace kvt
