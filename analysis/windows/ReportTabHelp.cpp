/*
 * Puts together the help texts that depend on the state of the controls; the callers pass that
 * state as flags, and no control is touched here.
 */
#include "analysis/windows/ReportTabHelp.h"

namespace kvt {

// The empty job list is tested first, so it is the one reported when both conditions are unmet.
std::string PrintReportHelp(bool jobListEmpty, bool anyIncludeBox) {
  if (jobListEmpty) return "You must first add one or more staff codes to the job list on the left.";
  if (!anyIncludeBox) return "At least one item in the include group must be checked.";
  return "Click here to print the staff report. ";
}

std::string XrefHelp(bool enabled) {
  std::string text =
      "Cross Reference Report.  When you check this box, the list at the right changes from"
      " staff to students.  You may then select a student name and print a report showing"
      " only entries made on that student by the chosen staff member(s).  Note that the"
      " tally sheet check defaults to off when you choose this item, but you can turn it"
      " back on.";
  if (!enabled) text += " Note: XREF is currently disabled because you have no staff codes in the left hand list.";
  return text;
}

}  // namespace kvt
