/*
 * Supplies the help sentences shown for the control under the pointer. Each of the two public
 * functions first handles the texts that depend on its arguments, then looks the control's name up
 * in its own fixed table through TextOf. The functions touch no window and keep no state but those
 * tables, so the caller decides when to ask and where to show the answer. A name found nowhere
 * gives an empty string.
 */
#include "maintenance/windows/UtilitiesTexts.h"

#include <map>

namespace kvt {
namespace {

// Uses find because a missing name is an ordinary case, not an error. The text is returned as a
// copy, so the caller can change or keep it without touching the table.
std::string TextOf(const std::map<std::string, std::string>& texts, const std::string& control) {
  const auto found = texts.find(control);
  return found == texts.end() ? "" : found->second;
}

}  // namespace

// Names must match the control's name exactly, including case: "cmdBackUp" has a text, "cmdBackup"
// gives an empty string. The window and its frame share the resting text, so asking for either
// brings back the general hint after a button's help.
std::string UtilitiesHelpText(const std::string& control, bool dateShiftOn, const std::string& supportPhone) {
  // Built once, on the first call, and kept for the program's life. Only texts that never vary
  // belong here: one made from dateShiftOn or supportPhone would stay frozen at the first call's
  // value. Each name may stand here once, since a map keeps a single entry per key and drops a
  // second one without an error.
  static const std::map<std::string, std::string> texts = {
      {"frmUtilities", kUtilitiesRestingHelp},
      {"Frame1", kUtilitiesRestingHelp},
      {"cmdDocs", "Access the KVT User Guide OnLine."},
      {"cmdRestore", "Restore some or all of your data files."},
      {"cmdBackUp", "Back up your data onto a floppy disk, USB Drive or Network Drive."},
      {"cmdForceDownload", "Force KVT to take a fresh copy of the data from your network server."},
      {"cmdEndSemester",
       "Flip Roll Room and Advisor Groups, Swap two Roll Room Groups, Swap two Advisor Groups, Set a Restart "
       "Marker, etc."},
      {"cmdBumpPub",
       "Use this to delete the flag that tells another person is publisher. Use this only when you know that the "
       "person is not still running KVT."},
      {"Command12",
       "Click here to customize KVT for your school.  You will be able to edit an extensive collection"
       " of site specific data.  You will also find Edit Staff Codes here."},
      {"cmdUpdate",
       "When you click this button, KVT will shut down and your computer will open up a web page"
       " on The Quorin Level web site where you can download and install the latest version"
       " of this software."},
      {"cmdDR",
       "Sometimes it is necessary to repair files, especially if there has been a power interuption"
       " to your computer. If you can only find one student in your data base look here to recover"
       " the missing records."},
      {"cmdArchives",
       "The archive assistant will check your computer for KVT data from previous school years."
       " If it finds any, it will add the year to a list of choices. You can select an"
       " archive and view that data. When you close the program, and re-launch you"
       " be back at the current year's data."},
      {"Command2",
       "If the end of file marker gets lost, blank names may appear in your data base."
       " These can slow the computer down and use excessive space on your hard drive."
       " Click here to search for blank names and remove them."},
      {"cmdSetJ",
       "If the end of file marker is missing, KVT may think you have only one student in the data base."
       " Click here to reset the end of file marker and then relaunch the program. This should restore"
       " access to all of your records if the marker has been dropped or overwritten."},
      {"cmdExtensionLinking",
       "If a student's record suddenly appears to be much shorter than you expect, it may be because"
       " a link to extended data has been dropped. Click here to search for dropped links and restore them."},
      {"jLabel",
       "This number should be the actual number of student records in you KVT data base."
       " The number below this should always be slightly higher.  If this number is only 1,"
       " you should attempt to reset the end of file marker."},
      {"eofLabel",
       "This number is related to the actual size of your data file. Deleting a student record"
       " does not reduce the length of that file.  The difference between this number and the one"
       " above is related to the number of students you have deleted.  If this number is excessive,"
       " your program may be slow to start. You should remove extra markers."},
      {"zzzLabel",
       "There should always be a few markers.  They will be used whenever you add a new student."
       " The program should create a new marker if one is needed. If you have no markers, click"
       " Reset end of file marker."},
  };
  // Chosen anew on each call, because the same picture does opposite things: with the shift on the
  // text offers to turn it off, with the shift off it offers to pick a date.
  if (control == "crystalBall") {
    return dateShiftOn ? "Click the Crystal Ball to turn data date shift off"
                       : "Click the Crystal Ball to pick a date to view Quorin Level and/or Status calculated with a "
                         "future date.";
  }
  // Joined on each call so that a changed phone number shows at once. The pieces around it carry
  // their own spaces: "extension 12" reads "contacting us at extension 12 first."
  if (control == "Command8") {
    return "Click here to set the path to your shared data folder."
           " This is only used by schools that network KVT and view data on more than one computer."
           " It is not recommended that you make changes with out contacting us at " +
           supportPhone + " first.";
  }
  // Reached only by names not handled above, so an entry for "crystalBall" or "Command8" in the
  // table would never be used.
  return TextOf(texts, control);
}

// Keeps a table apart from the main window's, so a name is known only to the function for its own
// panel: "cmdFlip" has a text here, while "cmdDocs" gives an empty string.
std::string EndOfTermHelpText(const std::string& control, const std::string& levelWord) {
  // Like the other table, built on the first call only; a text that needs levelWord has to stay
  // outside it.
  static const std::map<std::string, std::string> texts = {
      {"cmdSwapAdvis", "Click here to switch a group of students between two advisors."},
      {"cmdSwapRoll", "Click here to switch two classrooms of students from one teacher to the other."},
      {"cmdZeroOut",
       "If you ever want to zero out, that is clear, all the entries in all student records, click here."
       " This wipes the slate clean for every student in your school. You will need your verification code."
       " It is highly recommended that you back up your current data onto a floppy disk first."},
      {"Command4",
       "Each record includes a date indicating when you started collecting data for the student."
       " For most students this is the day your data was prepared; for students added later it is the day they"
       " were added. This changes the date for every student. To change it for one or two students, use Edit"
       " Biographic on the student record screen."},
      {"cmdFlip",
       "Click here to swap the two staff codes associated with each student record.  The current Roll Room Code will"
       " become the Advisor Code and vice versa.  This routine will be useful if you send detention slips to an"
       " alternate classroom, or to another room on alternating days."},
  };
  // Handled before the lookup because levelWord begins its last sentence. The word is passed
  // without a trailing space, since the next piece starts with one: "Gold" gives "Gold All Stars
  // will NOT be affected."
  if (control == "cmdFreshAll") {
    return "If you choose to give everyone a Fresh Start, the status of all students in your school will be set to FREE"
           " and the progression of detentions will start again from the beginning. Students who are currently at "
           "\"free status\" will not be affected. " +
           levelWord + " All Stars will NOT be affected.";
  }
  return TextOf(texts, control);
}

}  // namespace kvt
