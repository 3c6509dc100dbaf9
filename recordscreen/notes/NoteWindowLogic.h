#pragma once
// What the notes window shows and saves: which note a request names (a
// history row, the general note, the alert, the private note), where its
// file is, the title line, and the note to save when the window closes.

#include <optional>
#include <string>
#include <vector>

#include "core/records/NoteFiles.h"

namespace kvt {

struct ProgramState;

enum class NoteKind { Shared, Private, Alert };

inline constexpr const char* kPrivateFolder = "Private";
inline constexpr const char* kNoteWindowSettings = "Private\\settings";

struct NoteRequest {
  int workValue = 0;        // a history row (1 and up) or 0
  NoteKind kind = NoteKind::Shared;
  std::string title;        // the title line as it stands ("New Private Note:" after a Private click)
  std::string studentId;    // trimmed, not empty
  bool sharing = false;     // SharingPath is not empty
  std::string rowKey;       // a row's note key
  std::string rowTitle;     // a row's date, staff, type and description, each with a blank after it
};

struct NoteLookup {
  int workValue = 0;
  NoteKind kind = NoteKind::Shared;
  std::string title;
  std::string notePath;     // without extension
  bool restoreOffered = false;  // notePath + ".del" exists (not for a row)
};

// FillThisForm's search, without the restore question.
NoteLookup LookUpNote(const ProgramState& s, const NoteRequest& request);

// The note's text (without the line end saving adds) and print option; "Never" and
// nothing when there is no file. A row's note prints always while the
// marker AlwaysPrintComments.txt is in the data folder.
struct LoadedNote {
  std::string text;
  PrintOption option = PrintOption::Never;
};
LoadedNote LoadNote(const ProgramState& s, const std::string& notePath, bool historyRow);

// Yes on the restore question: the ".del" file becomes the ".txt" note.
void RestoreDeletedNote(ProgramState& s, const std::string& notePath);

// The note a closing window saves (not a draft).
NoteToSave NoteToSaveOnClose(const ProgramState& s, NoteKind kind, const std::string& title,
                             const std::string& rowKey, const std::string& studentId);

// The window's place: top, left, height and width in twips.
struct WindowPlace {
  int top = 0, left = 0, height = 0, width = 0;
};
std::optional<WindowPlace> ReadNoteWindowPlace(const ProgramState& s);
// Written only for a window below the screen's top edge and over 1000
// twips high; the private folder is made when missing.
void WriteNoteWindowPlace(ProgramState& s, const WindowPlace& place);
// A place larger than 80 percent of the screen in height or width takes
// 80 percent of both, centred.
WindowPlace FitOnScreen(WindowPlace place, int screenWidth, int screenHeight);

}  // namespace kvt
