#pragma once
// The four programs' files in the program folder, as this platform names
// them (no ".exe"). The build makes its programs under these names, and the
// start-up, the update check, the launcher and the updater find and start
// one another by them.

#include <array>
#include <string_view>

namespace kvt {

inline constexpr std::string_view kMainProgramFile = "KVT";
inline constexpr std::string_view kKeywardProgramFile = "KVTKeyward";
inline constexpr std::string_view kUpdaterProgramFile = "KvtUpdate";
inline constexpr std::string_view kLauncherProgramFile = "KVTkb";

// The updater's marker, beside the updater in the program folder: it
// looks there, not in its current folder.
inline constexpr const char* kUpdaterMarker = "KvtUpdate.txt";
// Beside it, left by the main program's close-down: the data folder (line
// 1), and the marker that has the updater push this program to the others.
inline constexpr const char* kUpdaterPathFile = "KvtPath";
inline constexpr const char* kUpdaterPushMarker = "KvtPush.txt";
// The program copy the stations exchange in the shared folder, its
// signature beside it as "newkvt.sig".
inline constexpr const char* kSharedProgramCopy = "newkvt";

// Where the installer puts the programs, on the drive table.
inline constexpr const char* kDefaultInstallFolder = "c:\\Program Files\\Quorin Level System\\";

// The program's version date, month first on every system (pubseq.dat's
// line 2, the main window's caption).
inline constexpr const char* kVersionDate = "08-09-21";

// The ending of a program copy's name (kvt21.08-09-21.exe): the copies
// keep the spelling the other stations and the year's clean-up look for,
// whatever the program file itself is called here.
inline constexpr const char* kProgramCopyEnding = ".exe";

inline constexpr std::array<std::string_view, 4> kProgramFiles = {kMainProgramFile, kKeywardProgramFile,
                                                                  kUpdaterProgramFile, kLauncherProgramFile};

}  // namespace kvt
