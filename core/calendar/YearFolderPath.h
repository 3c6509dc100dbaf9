#pragma once
// Folders beside this year's folder, found by whole path components: a
// parent whose name holds the year text ("d:\kvt2021\kvt21",
// "d:\kvt21\kvt21") is never mistaken for the year folder.

#include <optional>
#include <string>

namespace kvt {

// The path with its last component (the year folder kvtDir, compared
// without regard to case) replaced by name; nothing when the last
// component is not kvtDir. "c:\kvt\kvt21", "kvt21", "OLDkvt21" ->
// "c:\kvt\OLDkvt21".
std::optional<std::string> BesideYearFolder(const std::string& path, const std::string& kvtDir,
                                            const std::string& name);

// The folder up to and including its last separator ("c:\kvt\" for
// "c:\kvt\kvt21"); "" when the path has none.
std::string ParentOf(const std::string& path);

}  // namespace kvt
