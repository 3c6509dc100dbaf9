#include "startup/MainHelp.h"

#include "core/windows/WindowNames.h"

namespace kvt {

namespace {

const std::string kTwoLineEnds = "\r\r";

}  // namespace

std::string MainHelpText(const std::string& control, const std::string& levelWord, const std::string& makerWebAddress) {
  if (control == "cmdReport") {
    return std::string("Click here to enter a student name and access his or her record.  This is a good starting place.") +
           " Many more options appear on the window with the student's record.  When you enter a student's name" +
           " always type the first name first, capital letters are not required.";
  }
  if (control == "Command11") {
    return std::string("Each student record includes a flag") +
           " register that allows you to create groups of students for many purposes.  Once a" +
           " group has been created, it is easy to print lists and all the reports for a group.";
  }
  if (control == "Command10") {
    return std::string("Click here when you want to add a new student to your data base.  If you want to delete") +
           " a student click on: Student Record and then Edit Biographical";
  }
  if (control == "Command6") {
    return std::string("Clicking here will clear the flag that tells the computer to print slips for kids who") +
           " must report to detention.  You should only clear slips when you are satisfied" +
           " that you would not need to reprint the slips that were printed last. If you enter" +
           " some infractions, clear the slips, and then enter more infractions, when you" +
           " print you will only get slips for the last infractions entered.  Slips will not be printed" +
           " for the first batch.  If you forget to clear slips you will get yesterday's slips" +
           " printed again with today's. It is recommended that you clear slips only once a day" +
           " when you first start up KVT. " + kTwoLineEnds + "Note: this item used to be named: Credit Detentions";
  }
  if (control == "TimeOuts") {
    return std::string("TimeOuts or Minor Infractions are entered the same as regular infractions.  Many schools") +
           " do not use this feature.  The difference between the two is that a consequence is not" +
           " assigned to students when this entry is made.  However, your computer can be set up to" +
           " assign a consequence when more than one Time Out has been entered.  This feature may be" +
           " something to add after your staff and students have become used to KVT";
  }
  if (control == "Infractions") return "Click here to enter the slips that teachers have brought in during the day.";
  if (control == "Command3") {
    return "Click here when you are ready to print the slips that tell students to report for their assigned consequences.";
  }
  if (control == "Command4") {
    return "Click here to print lists of those students who are assigned to various consequences.  The lists can be used for attendance.";
  }
  if (control == "Command7") {
    return std::string("Auto 30 reports are reports for students who have been assigned your higher stages of consequence.") +
           " This feature allows you to print reports daily on many kids with a single click of the mouse." +
           " If you have credited your detentions and not entered new infractions, no reports will be printed." +
           " We can edit your site specific data files to determine which consequences will trigger these reports.";
  }
  if (control == "Command9") {
    return std::string("You program can be configured to watch for reocurring problems between the same teacher") +
           " and student.  Click here to print reports for those teachers and a list of teachers" +
           " and students who have been flagged by this routine.";
  }
  if (control == "Command5") {
    return "Clicking here will display a table of the number of kids on each " + levelWord + ".  If you" +
           " want, you will be able to print the table and/or " + levelWord + " lists.";
  }
  if (control == "cmdSlipMaker") {
    return "Create your own award slips with this easy to use slip editor.  Then print them for any group by " +
           levelWord + ".";
  }
  if (control == "Command13") return "Use this button to access many data analysis routines.";
  if (control == "cmdUtilities") return "Use this to access Site Editor, Working Directory, BackUp/Restore, and Dr. KVT";
  if (control == "cmdGuide") {
    return std::string("If your computer has Microsoft Word and The Operator's Guide to KVT has been installed. Click here to load and view the manual.") +
           kTwoLineEnds + "If the guide does not appear. Check to see if Word is minimized on your task bar.";
  }
  if (control == "Label2") {
    return std::string("The data you are accessing is an archive of a previous school year.") +
           " The buttons you normally see here are disabled. You can look up records and print" +
           " reports. Please note, those reports will show today's date with today's year." + kTwoLineEnds +
           "Your software looks at the name of the directory where the" +
           " data is stored to determine when to treat data as an archive. The last two characters" +
           " of the directory name need to be the last two digits of the current school year (September date)." +
           " If you have multiple installations and want the computer to recognize this as current data, add" +
           " these digits to the end of the directory names. For example, if you have directories called" +
           " Upper and Lower, change them to Upper03 and Lower03 for the current 2003-2004 school year. ";
  }
  if (control == kMainWindowName) {
    return std::string("Make use of the ") + "\"help\"" + " check boxes that you will find throughout" +
           " KVT.  Experiment by moving the pointer over all the objects.  You will discover extra features" +
           " that might not otherwise be obvious." + kTwoLineEnds + "Also check out: " + makerWebAddress +
           " on the web for more information.";
  }
  return "";
}

}  // namespace kvt
