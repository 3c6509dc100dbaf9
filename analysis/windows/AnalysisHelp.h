/*
 * Supplies the wording for help mode: fixed texts are constants, and the two that depend on the
 * moment are functions returning a new string.
 */
#pragma once
// The help texts of the analysis window, shown in help mode as the pointer
// moves over a control.

#include <string>

namespace kvt {

// Declared only, since a reference needs no full type; the source file includes the definition.
struct ProgramState;

// Adjacent literals join with nothing between them, so a blank at a break must stand inside one of
// the pieces.
inline constexpr const char* kRangeHelp =
    "Use this controls in this box to set starting and ending dates you want the computer to  use when gathering data."
    " Note: the days box displays the number of calendar days between the two dates, not the number of school days.";
inline constexpr const char* kFromHelp =
    "The computer will scan your data base and enter the earliest date that any student "
    "record was created here.  You can enter your own date if you wish.  Note: dates "
    "may be entered in any valid format. Examples: 11-04, 11-4, Nov. 4";
inline constexpr const char* kGradeIncludesHelp =
    "Use these check boxes to determine which grade or grades you want included in your report.";
inline constexpr const char* kListHelp =
    "Click once on any name here and you can view the rank order of that student at the bottom left corner of this list."
    " Double click on any name to open that student's record.";
inline constexpr const char* kPrintListHelp = "Click here to print a copy of the list in the window above.";
inline constexpr const char* kDefaultsHelp = "Click here to quickly reset all the controls on this window.";
inline constexpr const char* kShowAwardHelp = "Click here to view your Bravo Point options.";
inline constexpr const char* kAwardFrameHelp =
    "If you would like to award bonus Bravo Points to students you can set the parameters here. "
    " Choose between 1 and 5 points. Select the minimum number of demerits a student must have and the date for your "
    "entries. Then click View Bonus List.";

// The caller passes the list's present state, so the text must be asked for again after the list
// changes.
std::string ViewListHelp(bool listEmpty);
std::string TabStripHelp(const ProgramState& s);

}  // namespace kvt
