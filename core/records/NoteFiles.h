#pragma once
// The note files of students: where they live, how they are named, saving
// a note, a draft and an alert hold, and what the record screen checks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct ProgramState;

enum class PrintOption { Never, Next, WhileCurrent, Always };

// ".txt", ".nxt", ".cxt", ".axt".
std::string PrintExtension(PrintOption option);
// The option a note file's name gives by its last three letters.
PrintOption PrintOptionOfName(std::string_view fileName);

// SharingPath + "Notes" + KVTDIR in capitals + "\" (relative to the data
// folder while the station works alone).
std::string NotesRoot(const ProgramState& s);
// The root + the ID as a path component + "\"; nothing for a student
// without a usable ID (a refused one is told to the user).
std::optional<std::string> StudentNoteFolder(ProgramState& s, std::string_view studentId);

// The name of the first file of folder matching name + ".?xt"; nothing
// when there is none.
std::optional<std::string> FindNoteFile(const ProgramState& s, const std::string& folder, const std::string& name);

// One note the notes window saves. folder: the student note folder (or
// the private folder for a private note); name: the entry's note key,
// "General", "Alert" or the private note's name.
struct NoteToSave {
  std::string folder;
  std::string name;
  PrintOption option = PrintOption::Never;
  std::string text;
  std::string studentId;     // trimmed, for the change request
  bool isPrivate = false;
  bool subscriber = false;   // the main window shows the subscriber notice
};
// Saves (or, for a blank text, removes) the note and posts the change
// request; the saved path, or nothing when no file was written or kept.
std::optional<std::string> SaveNote(ProgramState& s, const NoteToSave& note);

// A draft note of an entry line: the path of the draft written, or
// "cancel" for a blank text.
std::string SaveNoteDraft(ProgramState& s, const std::string& folder, const std::string& studentId,
                          PrintOption option, const std::string& text);

// "Don't Show This Alert": the alert kept as held.dat, this station and
// user added to HoldList.dat.
void HoldAlert(ProgramState& s, const std::string& folder);
// Whether HoldList.dat of the folder names this station and user.
bool AlertHeldHere(const ProgramState& s, const std::string& folder);
// Whether the shared alert is to open by itself for the student.
bool AlertWaits(ProgramState& s, std::string_view studentId);

}  // namespace kvt
