#pragma once
// The notes a student report prints under their entries: which note goes
// with an entry, whether its extension lets it print and what it is
// renamed to, and the text broken into the lines of the page.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

struct NoteDecision {
  bool print = false;
  std::optional<std::string> renameTo;  // the new extension, when it changes
};

// By the note's extension (case ignored): "txt" only with
// AlwaysPrintComments.txt; "nxt" prints once and becomes "txt"; "cxt"
// prints while its entry is bold and becomes "txt" (unprinted) once it
// is not; any other extension prints.
NoteDecision DecideNote(const std::string& extension, bool alwaysPrint, bool entryBold);

// The note of an entry: the first name of the list that holds the entry's
// note key.
std::optional<std::string> NoteNameOfEntry(const std::vector<std::string>& names, const std::string& entryText);

// The file's lines joined into one text; lines meet at one blank, so the
// last word of a line and the first of the next stay two words.
std::string JoinNoteLines(const std::vector<std::string>& lines);

// The text broken into at most maxLines lines no wider than width: each
// line breaks before the word that would pass it, a word wider than a
// whole line is broken where it reaches the edge, and a last line that
// leaves text unprinted ends with "...".
std::vector<std::string> WrapNoteText(const std::string& text, double width,
                                      const std::function<double(const std::string&)>& measure,
                                      std::size_t maxLines);

}  // namespace kvt
