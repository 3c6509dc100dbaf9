#pragma once
// The student's photo through the photo link file: one line a photo, the
// student number and the photo's file name in PhotoFolder first.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// A photo named by the link file, as a path inside PhotoFolder.
struct LinkedPhoto {
  std::string fileName;  // as the link file gives it
  std::string path;      // PhotoFolder + "\" + fileName
};

// The photo of the student whose number the screen shows: the first link
// line whose number (leading zeros aside; a blank number reads "xxx")
// equals it decides. A name that holds a separator or ":", or names a
// folder (".", ".."), or a
// photo file that is missing, gives nothing.
std::optional<LinkedPhoto> FindLinkedPhoto(ProgramState& s, const std::string& shownNumber);

// Fields of the link file's lines, fieldsPerLine at a time (at least 2).
std::vector<std::vector<std::string>> LinkRecords(const std::vector<std::string>& lines, long fieldsPerLine);

}  // namespace kvt
