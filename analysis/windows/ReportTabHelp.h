#pragma once
// The help texts of the staff member report tab and the event tab, shown
// in help mode as the pointer moves over their controls.

#include <string>

namespace kvt {

inline constexpr const char* kClearAllHelp = "Click here to clear all staff codes from the print job list. ";
inline constexpr const char* kJobListHelp =
    "Reports will be printed for staff moved to this list by double clicking at the right. "
    "Move unwanted codes back to the other list by double clicking them here.";
inline constexpr const char* kStaffListHelp =
    "Double click staff codes to move them to the print job list at the left.  No "
    "report will be printed for staff left in this list.";
inline constexpr const char* kXrefStudentsHelp =
    "Select a student name.  The Cross Reference Report will show only entries made by"
    " staff members listed at the left on this selected student.  Double click any"
    " student name to view his/her record.";
inline constexpr const char* kAddAllHelp =
    "Click here to move all staff codes to the print job list then "
    "remove unwanted codes by double clicking them. Each report may be several pages."
    " Split up the job into small groups of 10 or 12."
    " If the job takes too long, turn the printer off and"
    " cancel printing.  Your print queue may contain"
    " many pages that can be cancelled by opening your current printer in your devices menu.";
inline constexpr const char* kEventCountsHelp =
    "This represents the number of events recorded, not the number of items checked. If more than one item"
    " was checked on a slip, only the most significant item has been counted. The totals you see here"
    " might not be the same as those calculated on the staff member report.";

// "Print Report": what stands in the way of a print, else what it does.
std::string PrintReportHelp(bool jobListEmpty, bool anyIncludeBox);
// The XREF box, with the note while it is disabled.
std::string XrefHelp(bool enabled);

}  // namespace kvt
