#pragma once
// The grid's note picture: a small bitmap the program keeps in its folder
// (written the first time it is needed).

#include <filesystem>

namespace kvt {

struct ProgramState;

inline constexpr const char* kNoteIconFile = "KvtNote.bmp";

// The picture's native path; written when missing.
std::filesystem::path NoteIconPath(ProgramState& s);

}  // namespace kvt
