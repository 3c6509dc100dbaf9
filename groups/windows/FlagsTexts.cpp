/*
 * Holds the help texts for the flags window: fixed ones as constants, and two built around the
 * list item they speak of. The functions only compose sentences; they neither look up a group nor
 * change a flag.
 */
#include "groups/windows/FlagsTexts.h"

namespace kvt {

const char* const kAddHelp = "Click this button to add a new group flag.";
const char* const kWholeSchoolHelp = "Click here to view a list of the whole school.";
// Each "\r\r" leaves an empty line between paragraphs.
const char* const kListHelp =
    "These flags are currently registered by KVT.  Even though a flag may be listed here, the group might be "
    "empty and have no members. It is also possible, however not very useful, to have flags in student records "
    "that are not registered here.\r\rClick on any item in this lists remove the flag.\r\rDouble Click an item to "
    "view the members of the group and add or remove members.";
const char* const kRollHelp =
    "Click here to access roll room lists. You will see a list of all staff members currently active in KVT.  "
    "Double click the staff code to view the students in that roll.  Some staff members will not have any students.";
// Differs from kRollHelp only in its first sentence, so an edit to the rest has to be made in
// both.
const char* const kAdvisorHelp =
    "Click here to access advisor lists. You will see a list of all staff members currently active in KVT.  "
    "Double click the staff code to view the students in that roll.  Some staff members will not have any students.";
// RemoveFlagHelp has its own answers for ?, W and !, so a change to what is said of those flags
// here concerns it too. The other flags named here, F, M and O, get its general sentence.
const char* const kFlagRegisterHelp =
    "Flags allow you to identify groups of students. You can print lists and reports quickly for all members of a "
    "group. A flag is a single character that will be placed in the flag register of each member of the group. The "
    "number of different flags is limited only by the number of characters your computer will allow you to type "
    "(upper and lower case versions of the same letter may represent different groups).  Any student may be a "
    "member of up to six different groups.  Gender flags: F and M may already be set. Do not use the capital W, the "
    "? or the ! for your own flags. The W flag is reserved for Withdrawn students. The O flag is reserved for "
    "students who are currently off track. An empty flag register contains a ?.  You can use the ? flag whenever "
    "you want to print lists or reports on all students. The ! is a special flag that identifies students who are "
    "on short 7 day windows.  These are usually special ed or 504 students.";

std::string ViewGroupHelp(const std::string& item) {
  // The item is put between the quotes unchanged, so an empty one shows as a bare pair of quotes.
  return "Click here to view the group: \"" + item +
         "\" or double click the item in the list. You must view the group in order to print lists and reports and "
         "add or remove members.";
}

std::string RemoveFlagHelp(const std::string& item) {
  // Only the first character decides, and case counts: an item starting with "W" gets the warning,
  // one starting with "w" does not. The blank for an empty item matches none of the three tests,
  // so it falls through to the general sentence.
  const char letter = item.empty() ? ' ' : item[0];
  if (letter == '?')
    return "Attempting to remove all students with the \"?\" flag will not work. Try End of Semester Utilities.";
  if (letter == 'W')
    return "The \"W\" is used to flag withdrawn students and probably should not be deleted.";
  if (letter == '!')
    return "The \"!\" is used to flag withdrawn students or short rollover windows and probably should not be "
           "deleted.";
  return "Click here to remove names from group: \"" + item + "\" and delete this flag.";
}

}  // namespace kvt
