#pragma once
// What the user is told an edit of the history editor saved, when a step
// after its write failed.

#include <string>
#include <utility>

#include "platform/fs/FileError.h"

namespace kvt {

// An edit that reached the disk, after which a step that goes with it
// failed (the re-sort of a re-date, the time-and-location line, the
// request to the Publisher, Done's own tidying): what was saved and what
// was not, for the user.
class EditSavedButUnfinished : public FileError {
 public:
  EditSavedButUnfinished(const FileError& e, std::string saved, std::string unfinished)
      : FileError(e), saved_(std::move(saved)), unfinished_(std::move(unfinished)) {}
  const std::string& Saved() const { return saved_; }
  const std::string& Unfinished() const { return unfinished_; }

 private:
  std::string saved_, unfinished_;
};

// A step that follows a saved edit: its failure says what was saved.
template <typename Step>
void AfterSaved(const std::string& saved, const std::string& unfinished, Step step) {
  try {
    step();
  } catch (const EditSavedButUnfinished&) {
    throw;
  } catch (const FileError& e) {
    throw EditSavedButUnfinished(e, saved, unfinished);
  }
}

}  // namespace kvt
