/*
 * Turns the stage titles, the contact-home list and the control names of the print task manager
 * into the text its window shows, and keeps the ticks of the grade boxes on disk. ContactHomeCount
 * supplies the number that ContactHomeCaption puts into words. ReadGradeBoxes and WriteGradeBoxes
 * share one file and one format, so a change to either has to be made in both. Apart from the help
 * table nothing is held between calls.
 */
#include "printing/taskmanager/TaskManagerTexts.h"

#include <map>

#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kGradeBoxFile = "Pelk.txt";
constexpr const char* kContactsHelp =
    "Check this box to include reports requesting that staff call parents. If it has been a long time since you have"
    " printed these, it would be better to clear the list and print tomorrow.";
// Starts with a space because it is joined to a sentence that ends in "during the day,".
constexpr const char* kBatchHelpTail =
    " you can uncheck boxes for the stages of consequence you want to skip at this time. Also use this"
    " feature to print slips sorted for different teachers because you want to hand them out during different periods"
    "\r\n\r\nNote: DO NOT clear the slips between printing the separate batches!";

}  // namespace

// Adds the title a letter at a time and measures before each one, so the caption stops at the
// first length that reaches the limit. At an even 150 twips a character, "#3 - " takes 750 and 12
// letters of a longer title follow, 17 characters for 2550. The dots are added after the measuring
// and come on top of that width.
std::string StageCaption(int stage, const std::string& title, const std::function<double(const std::string&)>& width,
                         bool withEllipsis) {
  std::string caption = "#" + std::to_string(stage) + " - ";
  for (std::size_t i = 0; i < title.size(); ++i) {
    if (width(caption) >= kStageCaptionWidth) return withEllipsis ? caption + "..." : caption;
    caption += title[i];
  }
  return caption;
}

// Counts reads, not contents: six items give 5, while one item or none gives 0, so the result does
// not drop below zero.
long ContactHomeCount(ProgramState& s) {
  if (!s.fs.FileExists("callhome.dat")) return 0;
  FieldReader items(ReadLines(s.fs, "callhome.dat"));
  long n = 0;
  while (!items.AtEnd()) {
    items.NextText();
    ++n;
  }
  return n > 0 ? n - 1 : 0;
}

std::string ContactHomeCaption(long count) {
  if (count <= 0) return "No requests in list";
  return "Approximately " + std::to_string(count) + " requests in list.";
}

// The table is built on the first call and kept. Its keys have to equal the names the controls are
// added under, since the window looks texts up by Name(); a name that is not listed gives an empty
// string, which blanks the help line.
std::string TaskManagerHelpText(const std::string& control) {
  static const std::map<std::string, std::string> kHelp = {
      {"frmTaskManager", "Move your pointer over an object on this window to view help."},
      {"Command2", "Click Cancel, close the window, or press [Esc] to exit without printing."},
      {"chkSlips", "Check this frame to include slips telling students which consequence they must report to."},
      {"Frame3", "Check this frame to include slips telling students which consequence they must report to."},
      {"chkAttendance", "Check this frame to include attendance check lists. The number to be printed is shown here."},
      {"Frame4", "Check this frame to include attendance check lists. The number to be printed is shown here."},
      {"Command1",
       "First mark the frames above. Then click here and your marked tasks will be printed in top to bottom order."},
      {"Frame5",
       "Click the white dot in the lower left corner of a colored box to edit text and/or dates for any consequence."},
      {"optByRoll",
       "Normally slips are sorted and printed by the roll teacher's staff code. If your school uses an alternating "
       "day schedule, change these options to use the second staff code."},
      {"Option2",
       "Normally slips are sorted and printed by the roll teacher's staff code. If your school uses an alternating "
       "day schedule, change these options to use the second staff code."},
      {"Label2",
       "If the number of requests in the lists is very large, it is recommended that you click here to clear"
       " the outdated ones and print tomorrow when fresh entries are added."},
      {"Label1",
       "Select the number of attendance lists you require here (maximum 12.) To permanently change this value, go "
       "to the Site Data Editor from Utilities and click the tab for Options #1"},
      {"NumLists",
       "Select the number of attendance lists you require here (maximum 12.) To permanently change this value, go "
       "to the Site Data Editor from Utilities and click the tab for Options #1"},
      {"chkCallHome", kContactsHelp},
      {"Frame2", kContactsHelp},
      {"optContactsYes",
       "If the number shown here is very large, it may be that you have not printed these requests in a long time. "
       "Most of the requests will be outdated. Click the next option to clear this list and then print the requests "
       "tomorrow."},
      {"optContactClear",
       "If the number shown here is very large, it may be that you have not printed these requests in a long time. "
       "Most of the requests will be outdated. Click the next option to clear this list and then print the requests "
       "tomorrow."},
      {"Frame1",
       "Check this frame to include 30 day reports for students assigned to the marked consequences. To permanently "
       "change these marks, click on Site Data Editor from Utilities and then click the Consequences tab."},
      {"Frame7",
       std::string("If you would like to print slips and lists for different grade levels at different times during "
                   "the day, you can uncheck boxes for the grade levels you want to skip at this time. Also use this"
                   " feature to print slips sorted for different teachers because you want to hand them out during "
                   "different periods\r\n\r\nNote: DO NOT clear the slips between printing the separate batches!")},
      {"Frame6", std::string("If you would like to print slips and lists for different consequences at different "
                             "times during the day,") +
                     kBatchHelpTail},
  };
  const auto found = kHelp.find(control);
  return found == kHelp.end() ? std::string() : found->second;
}

std::vector<int> ReadGradeBoxes(ProgramState& s) {
  std::vector<int> values;
  if (!s.fs.FileExists(kGradeBoxFile)) return values;
  for (const std::string& line : ReadLines(s.fs, kGradeBoxFile)) {
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() != 1 || (fields[0] != "0" && fields[0] != "1")) break;
    values.push_back(fields[0] == "1" ? 1 : 0);
    // The caller uses each position plus one as a box number, so a fourteenth value would point
    // past the last box.
    if (values.size() == 13) break;
  }
  return values;
}

// Values go out unchecked; anything but 0 or 1 would end the next ReadGradeBoxes at that line.
void WriteGradeBoxes(ProgramState& s, const std::vector<int>& values) {
  std::vector<std::string> lines;
  for (const int v : values) lines.push_back(std::to_string(v));
  ReplaceLines(s.fs, kGradeBoxFile, lines);
}

}  // namespace kvt
