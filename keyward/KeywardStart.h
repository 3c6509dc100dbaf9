#pragma once
// Where the network administration program finds its data: KVTpath.txt of
// the program folder (read as the main program reads it, redirect
// included, never made here), optionally MultiDir.txt's chooser, then
// sharing.txt and kvt.dat of the folder chosen.

#include <optional>
#include <string>

namespace kvt {

class FileSystem;
namespace ui {
class Host;
}

inline constexpr const char* kKeywardBoxTitle = "KVT NET ADMIN";
inline constexpr const char* kInstallFirst = "You must first install The Quorin Level System";
inline constexpr const char* kRunMainProgramFirst = "You must first install and run the main KVT program.";

// The box of a start that finds no installation; the program ends.
[[noreturn]] void EndNotInstalled(ui::Host& host);

// Line 1 of KVTpath.txt in the program folder (basePath ends in a
// separator). FileError when the pointer, or the file it redirects to,
// is missing.
std::string PointedDataFolder(FileSystem& fs, const std::string& basePath);

// What the key window shows of the current folder.
struct KeyWindowFacts {
  std::optional<std::string> school;        // kvt.dat line 1 without the Full Networking mark
  std::optional<std::string> sharedFolder;  // sharing.txt field 2
  bool multiDir = false;                    // MultiDir.txt is here
};
KeyWindowFacts ReadKeyWindowFacts(FileSystem& fs, const std::string& fullNetworkingMark);

// The box of a data folder without sharing.txt; where: the folder on this
// computer (FolderOnThisComputer, core/services/NativeFolder.h).
std::string SharingMissingTitle(const std::string& dataFolder);
std::string SharingMissingText(const std::string& dataFolder, const std::string& where);

}  // namespace kvt
