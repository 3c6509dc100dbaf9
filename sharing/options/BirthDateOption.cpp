/*
 * Switches the phone field between phone number and date of birth, in memory first and then
 * through marker files that count by their presence. Several stations may switch at once, so the
 * helpers judge a failed step by its result: if the wanted name is there, the failure is passed
 * over.
 */
#include "sharing/options/BirthDateOption.h"

#include <string>

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// from becomes to in the shared folder; another station may have done it
// at the same moment, or left both names.
void RenameShared(ProgramState& s, const std::string& from, const std::string& to) {
  // With the target already there, a rename could fail or clash, so only the old name is removed.
  if (s.fs.FileExists(to)) {
    if (s.fs.FileExists(from)) s.fs.Kill(from);
    return;
  }
  try {
    s.fs.Rename(from, to);
  } catch (const FileError&) {
    // The rename also fails when another station has just done it; the target's presence tells
    // that from a real failure.
    if (!s.fs.FileExists(to)) throw;
  }
}

// Another station may put the same marker at the same moment.
void PutEmptyUnlessThere(ProgramState& s, const std::string& path) {
  try {
    if (!s.fs.FileExists(path)) CreateWholeUnlessThere(s.fs, path, "", ".tmp");
  } catch (const FileError&) {
    if (!s.fs.FileExists(path)) throw;
  }
}

// The first FileError ends the whole step, so what follows it inside the step is not tried. Other
// exceptions pass through.
template <typename Step>
void TellingFailure(ProgramState& s, Step step) {
  try {
    step();
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Birth Date Option");
  }
}

}  // namespace

void StartUsingDOB(ProgramState& s) {
  const std::string& shared = s.core.sharing.SharedFolder();
  s.core.BirthDateInPhone = true;
  s.core.PhoneWord = "D.O.B";
  s.core.LongPhoneWord = "Date of Birth";
  TellingFailure(s, [&] {
    if (!shared.empty()) {
      if (s.fs.FileExists(shared + "dob.off")) {
        RenameShared(s, shared + "dob.off", shared + "dob.dat");
      } else {
        PutEmptyUnlessThere(s, shared + "dob.dat");
      }
    }
    PutEmptyUnlessThere(s, "dob.dat");
  });
}

void StopUsingDOB(ProgramState& s) {
  const std::string& shared = s.core.sharing.SharedFolder();
  s.core.BirthDateInPhone = false;
  s.core.PhoneWord = "Phone";
  s.core.LongPhoneWord = "Student Phone Number";
  TellingFailure(s, [&] {
    RemoveUnlessGone(s.fs, "dob.dat");
    // Without a shared dob.dat there is nothing to switch off, and no dob.off is made.
    if (!shared.empty() && s.fs.FileExists(shared + "dob.dat")) RenameShared(s, shared + "dob.dat", shared + "dob.off");
  });
}

}  // namespace kvt
