/*
 * Picks the help text for a control by comparing its name with fixed strings, from top to bottom,
 * and returns at the first match. The window matters twice: it selects the phone text, and it ends
 * the search early for the add window.
 */
#include "roster/RosterHelp.h"

namespace kvt {

std::string RosterHelpText(RosterWindow window, const std::string& control, const std::string& gradeCodes) {
  const bool add = window == RosterWindow::AddStudent;
  if (control == "Frame1") return "Move pointer over data item to view help";
  if (control == "StuName") return "Current version will allow only one space in a name.";
  if (control == "StuPhone")
    return add ? "Current version now allows for up to 14 characters in this field"
               : "Current version allows for only 8 characters in this field";
  if (control == "StuRoll") return "This is the primary staff code.  Slips will be sorted and printed by this.";
  if (control == "StuAdv") return "This is a secondary staff code.";
  // The only text that depends on gradeCodes, which the caller supplies.
  if (control == "StuGrade")
    return "A warning will occur if the grade is not within your school's grade span:" + gradeCodes;
  if (control == "StuEthnic")
    return "Change the enthnic code here.  This code may be no more than two characters. ?? means no code has been "
           "set.";
  if (control == "StuFlags")
    return "Add and Delete items from the flag register by double clicking them in the list to the right.";
  if (control == "ListFlags") return "Double Click any item here to add or delete it in the flag register.";
  // The comparison is case-sensitive, so both spellings of the control's name are listed.
  if (control == "textStuNum" || control == "TextStuNum")
    return "This field is optional and may be used for a student number or id.";
  if (control == "textDate")
    return std::string("This date was set the day that this student was added to the ") +
           "KVT data base.  You can change it here.";
  // The names below are answered for the edit window only; the add window gets an empty text for
  // them. A text meant for both windows has to stand above this line.
  if (add) return "";
  if (control == "Command3")
    return "If you would like to skip certain stages of consequence for this student only. Click here.";
  if (control == "cmdDeleteRecord")
    return std::string("You will be required to enter a verification code") +
           " correctly in order to completely remove this record.  You may want to mark the" +
           " the student as WITHDRAWN (see flags above) instead.";
  // An unknown name is no error; it gives an empty text.
  return "";
}

}  // namespace kvt
