#pragma once
// SharedFolderDir.txt: the shared folder's listing for the start-up log,
// written in-process in the "dir" layout. Nothing in the shared folder is
// ever run: a sharing.bat found there is left alone and noted.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kSharedListingFile = "SharedFolderDir.txt";

void WriteSharedListing(ProgramState& s);

// The start-up log's lines of the listing, or the line that it was not
// ready to be read.
std::vector<std::string> SharedListingLines(ProgramState& s, const std::string& sharedFolder);

}  // namespace kvt
