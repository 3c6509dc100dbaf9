#pragma once
// The check the record screen makes on a student's note folder before it
// lists the history: left-over drafts go, over-long names are cut back to
// 12 characters, and the names are listed for the grid's note pictures.

#include <set>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

enum class NoteFolderResult {
  Listed,
  NameClash,  // a cut name was taken: fixed, the user is to show the student again
  Failed,     // another file error: told to the user
};

struct NoteFolderCheck {
  NoteFolderResult result = NoteFolderResult::Listed;
  std::vector<std::string> names;  // the folder's files after the check, in folder order
};

// A draft (".tmp") is deleted unless it was written today or an open entry
// window holds it (heldDrafts: full paths); its print-option marker goes
// and stays with it. Names ending ".next", ".current" or ".always" (the
// markers) are never cut.
NoteFolderCheck CheckNoteFolder(ProgramState& s, const std::string& folder, const std::set<std::string>& heldDrafts);

// The first listed name that holds the key.
bool ListedNoteHolds(const std::vector<std::string>& names, const std::string& key);

}  // namespace kvt
