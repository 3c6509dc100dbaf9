#pragma once
// Files every station of a shared data set reaches in the shared folder;
// on a station that works alone SharingPath is empty and they sit in the
// data folder.

#include <string>

namespace kvt {

struct ProgramState;

// SharingPath + "Confirmations\": the confirmation-slip queue folder.
std::string ConfirmationsFolder(const ProgramState& s);

}  // namespace kvt
