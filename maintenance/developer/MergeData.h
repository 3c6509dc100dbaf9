#pragma once
// MergeData: one record carried between two installations on a transfer
// medium, a folder the user names (drive a: by default). Which way it goes
// depends on what the folder holds: tarvik (an extension record) or
// merge.tmp (a student) is taken in and removed; with neither, a student
// is written out as merge.tmp.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

inline constexpr const char* kStudentTransferFile = "merge.tmp";
inline constexpr const char* kExtensionTransferFile = "tarvik";

// The extension record tarvik's first line makes: its 126 characters, then
// CR LF as every record of extend.dat ends.
std::string ExtensionFromTransfer(std::string_view tarvik);

// The folder as typed, with its closing "\".
std::string TransferFolder(const std::string& typed);

void MergeData(ProgramState& s);

}  // namespace kvt
