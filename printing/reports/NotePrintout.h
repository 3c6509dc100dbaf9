#pragma once
// A student's note on paper: the report heading with the note's title
// line as its kind, then the text word-wrapped to the page.

#include <functional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
struct StudentOnFile;

// The text's printed lines: a new line at each CR (LF dropped), each line
// broken at blanks to the width; a word wider than the width is broken
// where it reaches the edge.
std::vector<std::string> NotePrintLines(const std::string& text, double width,
                                        const std::function<double(const std::string&)>& measure);

// Prints the student's heading and the note as one document; the student
// is written when the heading's level changed its marks.
// False when it did not print (core/services/PrintJob.h).
bool PrintNoteText(ProgramState& s, StudentOnFile student, const std::string& title, const std::string& text);

}  // namespace kvt
