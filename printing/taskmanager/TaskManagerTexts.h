#pragma once
// The texts of the print task manager: stage captions, the contact-home
// count, the help lines, and the messages of a print run.

#include <functional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr double kStageCaptionWidth = 2550;  // twips

// "#" + stage + " - " + as much of the title as fits the width; cut: "...".
// width measures a caption in the window's font. withEllipsis false gives
// the cut caption without the "...".
std::string StageCaption(int stage, const std::string& title, const std::function<double(const std::string&)>& width,
                         bool withEllipsis);

// The items of callhome.dat less its end line; no file counts 0.
long ContactHomeCount(ProgramState& s);
// "Approximately 5 requests in list." or "No requests in list".
std::string ContactHomeCaption(long count);

// The help line of a control (or "frmTaskManager" for the window).
std::string TaskManagerHelpText(const std::string& control);

// Pelk.txt: the 13 grade boxes, "0" or "1" a line.
std::vector<int> ReadGradeBoxes(ProgramState& s);  // as many as could be read
void WriteGradeBoxes(ProgramState& s, const std::vector<int>& values);

inline constexpr const char* kBatchWarning =
    "If you are going to print your slips in two or more batches,\r"
    "it is not recommended that you enter any more infractions between printing.\r"
    "If you do so, stages of consequence will change and some students might not\r"
    "receive a slip at all.";
inline constexpr const char* kNoDetentions = "No students owe detentions.  We are checking for lists to print";

}  // namespace kvt
