#pragma once
// The data folder's files as the utilities' tools name them, and the line
// break of their messages.

namespace kvt {

inline constexpr const char* kStudentFileName = "maindata.dat";
inline constexpr const char* kExtensionFileName = "extend.dat";
// A rebuilt student file, taken over at the next opening.
inline constexpr const char* kRepairedFileName = "fixdata.dat";
inline constexpr const char* kMessageBreak = "\r\n";

}  // namespace kvt
