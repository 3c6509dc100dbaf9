#include "siteeditor/options2/DateToBeServed.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void TellFailure(ProgramState& s, const FileError& e) {
  Tell(s, FileErrorMessage(s, e) + " The Date-To-Be-Served option was not changed.", ui::MsgIcon::Exclamation,
       "Site Editor");
}

}  // namespace

std::vector<std::string> EmptyServeDateLines() { return std::vector<std::string>(7, "X,\"\""); }

bool DateToBeServedOn(ProgramState& s) { return s.fs.FileExists(kDtbsOn); }

std::string SharedDtbsName(const ProgramState& s) {
  return s.core.sharing.SharedFolder() + "dtbs." + YearFolderName(s);
}

bool SwitchDateToBeServedOn(ProgramState& s) {
  try {
    // A copy taken down from the shared folder meanwhile is kept as it is.
    if (DateToBeServedOn(s)) return true;
    if (s.fs.FileExists(kDtbsKept)) {
      MoveIntoPlace(s.fs, kDtbsKept, kDtbsOn);
    } else {
      ReplaceLines(s.fs, kDtbsOn, EmptyServeDateLines());
    }
  } catch (const FileError& e) {
    TellFailure(s, e);
  }
  return DateToBeServedOn(s);
}

bool SwitchDateToBeServedOff(ProgramState& s) {
  try {
    // The shared copy goes first: a step cut short then leaves the option
    // on here with nothing published for it, which the next publish mends.
    if (!s.core.sharing.SharedFolder().empty()) {
      const std::string shared = SharedDtbsName(s);
      try {
        if (s.fs.FileExists(shared)) s.fs.Kill(shared);
      } catch (const FileError& e) {
        if (e.Number() != ErrFileNotFound) throw;  // another station took it first
      }
    }
    // One rename over the kept copy: dtbs.old is the old or the new one.
    if (DateToBeServedOn(s)) MoveIntoPlace(s.fs, kDtbsOn, kDtbsKept);
  } catch (const FileError& e) {
    TellFailure(s, e);
  }
  return DateToBeServedOn(s);
}

}  // namespace kvt
