#pragma once
// The files a posted line leaves beside the student record: the line in
// the student's time-and-location file, the final name of the line's note,
// and the Editor's list of records it changed.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr const char* kMyWorkFile = "MyWork.txt";

// The StudentID field without its blanks.
std::string TrimmedStudentId(const StudentRecord& record);

// The student's TnLFile: SharingPath + TnLFolder + trimmed ID + ".txt".
std::string TnLFilePath(ProgramState& s, const std::string& trimmedId);

// HandleTnL: entry TAB time TAB location goes in front of the student's
// TnLFile (the folder made when missing). A student without an ID is told
// why nothing is stored; false then.
bool HandleTnL(ProgramState& s, const StudentRecord& record, const std::string& entry, const std::string& time,
               const std::string& location);

// The note's name for an entry: ":" as "~", a third character "<", ">",
// "=" as "W", "X", "Y".
std::string NoteNameOf(const std::string& entry);

// The draft of the slip (noteIndex into noteStack) becomes the entry's
// note beside it, its extension chosen by the print-option markers, which
// are deleted. Nothing when there is no draft, the draft is gone, or its
// path does not hold the student's ID. The final path, or "".
std::string NameLineNote(ProgramState& s, const std::vector<std::string>& noteStack, int noteIndex,
                         const std::string& trimmedId, const std::string& entry);

}  // namespace kvt
