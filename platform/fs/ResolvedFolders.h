#pragma once
// The native folders that spelled folder paths were resolved to, kept in
// memory for the process beside the folder listings (FolderListings.h), so
// a name in a folder already found costs one look at that folder instead
// of a look at every component from the drive's root. The cache is kept
// true:
//  - every change this program makes through platform/fs (OwnChange) drops
//    the folders at or below the changed entry, under any letter case;
//  - a kept folder is looked at (it must still be a folder) at each use, so
//    a folder removed or renamed by anyone else is walked to afresh; a name
//    found inside it at that use is that look (the system reached it
//    through the folder);
//  - ForgetFolderListings drops them all, at every opening of the data files.
// What can go unseen until then: someone else making a second folder whose
// name differs only in letter case from one reached here under that case.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace kvt {

// The native folder root/parts was resolved to, if kept and still a folder.
std::optional<std::filesystem::path> ResolvedFolder(const std::filesystem::path& root,
                                                    std::span<const std::string> parts);
// The same without the look at the folder, for a caller that looks at
// an entry inside it and takes that look for the folder's.
std::optional<std::filesystem::path> KeptResolvedFolder(const std::filesystem::path& root,
                                                        std::span<const std::string> parts);
void KeepResolvedFolder(const std::filesystem::path& root, std::span<const std::string> parts,
                        const std::filesystem::path& native);
// entry was created, changed, renamed or removed: no kept folder at or
// below it (in any letter case) is trusted any longer.
void ForgetResolvedFoldersAt(const std::filesystem::path& entry);
void ForgetResolvedFolders();
// How many folder paths were walked component by component in this process.
std::size_t FolderPathWalks();
void CountFolderPathWalk();

}  // namespace kvt
