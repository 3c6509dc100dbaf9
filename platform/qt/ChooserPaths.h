#pragma once
// What a file chooser needs of the program's ways: its filter text as
// name filters, and the chosen native path in the program's form.

#include <filesystem>
#include <string>
#include <vector>

namespace kvt {
class FileSystem;
}

namespace kvt::qt {

// "Text files (*.txt)|*.txt|All files|*.*" as name filters
// ("Text files (*.txt) (*.txt)", "All files (*)"): the patterns of each in
// parentheses at its end, "*.*" as "*" (every name, dot or not).
std::vector<std::string> NameFilters(const std::string& filter);
// A native path in the program's form ("c:\kvt\x.txt") when it lies below a
// drive of the table (the deepest root wins); else the native path.
std::string ProgramPathOf(const FileSystem& fs, const std::filesystem::path& native);

}  // namespace kvt::qt
