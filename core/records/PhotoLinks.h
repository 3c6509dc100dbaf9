#pragma once
// The photo link file: one CR LF line a photo, the fields "ID","file" and,
// as far as the photo source gave them, "grade","last","first". It comes
// from outside (a photographer's disc, the shared copy), so a photo name
// is only ever used as one bare name inside PhotoFolder, and the file is
// rewritten whole (ReplaceLines), never deleted first.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Picture.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

// The fields of one line, quotes removed (no escaping: a field never holds
// a comma or a quote).
std::vector<std::string> LinkFields(const std::string& line);

// PhotoFolder without its trailing "\".
std::string PhotoFolderPath(const ProgramState& s);

// A photo name that can only name a file directly inside the photo folder.
bool IsBarePhotoName(const std::string& name);
// PhotoFolder + name; nothing for a name that is not bare.
std::optional<std::string> PhotoPathFor(const ProgramState& s, const std::string& name);
// The photo's path when the name is bare and the file is there (a link in
// its place is no photo).
std::optional<std::string> ExistingPhoto(const ProgramState& s, const std::string& name);

// Leading "0"s carry no meaning; an empty ID or one with "~" matches nobody.
bool LinkIdMatches(const std::string& linkId, const std::string& studentId);

// A field as the file can hold it: commas and double quotes taken out.
std::string LinkFieldText(const std::string& text);
// Fields quoted and joined by commas.
std::string LinkLineText(const std::vector<std::string>& fields);
// The line linking this student to a photo, with as many fields as the
// file's lines have.
std::string NewLinkLine(const StudentRecord& student, const std::string& photoName, long fieldsPerLine);

// The file's lines with newLine first; each old line of voidId gets "~"
// in front of its ID, then each line of dropId is left out (tested after
// voiding, so a student given a photo keeps its old lines, voided). An
// empty ID voids or drops nothing.
std::vector<std::string> WithNewLink(const std::vector<std::string>& lines, const std::string& newLine,
                                     const std::string& voidId, const std::string& dropId);
// The lines without those of this photo.
std::vector<std::string> WithoutPhoto(const std::vector<std::string>& lines, const std::string& photoName);

// The shared copy with this station's change (before to after) put in:
// each student whose lines the change touched (an ID, voided or not,
// leading "0"s aside) has this station's lines, first; every other student
// keeps the shared copy's, as another station may have changed them since.
std::vector<std::string> MergedLinkLines(const std::vector<std::string>& before, const std::vector<std::string>& after,
                                         const std::vector<std::string>& shared);

// What is wrong with a link file taken from elsewhere (field counts that
// differ or are outside 2 to 5, a photo name that is not bare); empty when
// it can be adopted.
std::string LinkFileFault(const std::vector<std::string>& lines);

// The link file's lines (none when it is missing).
std::vector<std::string> ReadLinkLines(ProgramState& s);
// The link file replaced whole; FileError when it could not be.
void ReplaceLinkFile(ProgramState& s, const std::vector<std::string>& lines);

// The photo linked to the student: its line first, the student's earlier
// links voided, dropId's lines left out, the file replaced and shared
// (SharePhotoChanges). A student without an ID gets no line (it would
// link the photo to nobody). Each failure is told under this title; false
// when nothing was linked.
bool LinkPhotoTo(ProgramState& s, const StudentRecord& student, const std::string& photoName,
                 const std::string& dropId, const std::string& title);

// A photo named by the link file.
struct LinkedPhoto {
  std::string fileName;  // as the link file gives it
  std::string path;      // inside PhotoFolder
};
// The student's photo: the first line that matches the ID decides; a
// missing file or a name that is not bare gives nothing.
std::optional<LinkedPhoto> FindLinkedPhoto(ProgramState& s, const std::string& studentId);

// The picture of a photo path; none when the file is missing or is no
// picture the loader reads.
ui::Picture PhotoPicture(const ProgramState& s, const std::string& path);

}  // namespace kvt
