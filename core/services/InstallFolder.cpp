/*
 * Compares the program's base folder with kDefaultInstallFolder as resolved native paths, so
 * different spellings of one folder can match.
 */
#include "core/services/InstallFolder.h"

#include <string>

#include "core/services/ProgramFiles.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string WithoutSeparators(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

}  // namespace

bool RunsFromInstallFolder(ProgramState& s) {
  try {
    // Trailing separators go first because lexically_normal keeps one, and "kvt/" would not equal
    // "kvt".
    return s.fs.Resolve(WithoutSeparators(s.BasePath())).lexically_normal() ==
           s.fs.Resolve(WithoutSeparators(kDefaultInstallFolder)).lexically_normal();
  } catch (const FileError&) {
    return false;  // a drive table without c: has no install folder
  }
}

}  // namespace kvt
