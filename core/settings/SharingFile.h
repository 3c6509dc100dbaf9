#pragma once
// sharing.txt of a data folder: the station's role word and the shared
// folder. Its writers differ (one line "<word>,<folder>\" from the set-up
// window, two lines from the log-on and the password change), so fields
// are read with comma-or-line separation and both forms read alike. The
// one reader of the file for every part of the program.

#include <optional>
#include <string>
#include <vector>

#include "platform/text/TrailingBackslash.h"

namespace kvt {

struct ProgramState;

struct SharingFile {
  std::string roleWord;  // field 1 as written: "Publish", "edit", ...
  std::string folder;    // field 2 as written, with or without "\"
  // SharingPath: the folder with one trailing backslash, "" when none.
  std::string SharingPath() const;
};

SharingFile ParseSharingFile(const std::vector<std::string>& lines);

// The file at path (the data folder's sharing.txt unless told), nothing
// when it is missing.
std::optional<SharingFile> ReadSharingFile(ProgramState& s, const std::string& path = "sharing.txt");

// A sharing.txt whose first field is empty means a station that does not
// share: the file goes and the master log gets "sharing.txt was empty " +
// how ("and deleted by sub OpenFiles"). True when it went.
bool DropEmptySharingFile(ProgramState& s, const std::string& how, const std::string& path = "sharing.txt");

}  // namespace kvt
