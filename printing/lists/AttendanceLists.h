#pragma once
// The attendance lists: one roll sheet a consequence of the students who
// owe it today, with boxes for present, absent or excused, and no-show;
// printed in as many copies as asked (12 at most; copy 2 is for the
// person in charge of discipline), the first copy also handed to the web
// renderer as the page "detention".

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr int kMostListCopies = 12;
inline constexpr const char* kNoOneOnList = "No one on list today.";

// A grade box of the print task manager that is shown.
struct GradeBoxChoice {
  std::string caption;
  bool ticked = true;
};

struct AttendanceOptions {
  bool byRoll = true;                    // "A-Day - by Roll", else "B-Day - by Advisor"
  std::vector<GradeBoxChoice> gradeBoxes;  // the shown boxes, from box 1
};

// PrintDetentionLists: temp1.tmp built from list.dat and printed; the web
// page written with the first copy when WebPath is set and the renderer
// writes it. The record buffer is left alone.
// False when it did not print (core/services/PrintJob.h).
bool PrintDetentionLists(ProgramState& s, const AttendanceOptions& options);

// The label of a partial list (the ticked boxes' captions joined by
// " - "); empty when every shown box is ticked.
std::string PartialListLabel(const std::vector<GradeBoxChoice>& boxes);
// After the page is written in the web folder: dated list pages of other
// days go, and a partial list's page takes its dated name
// (label + "-detention." + dayCode + ".htm").
void FileDetentionPage(ProgramState& s, const std::string& webFolder, const std::string& label,
                       const std::string& dayCode);

}  // namespace kvt
