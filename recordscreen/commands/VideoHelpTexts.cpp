/*
 * Finds the help text for the control or grid column under the pointer. VideoHelpText looks the
 * control's name up in the FixedHelp table first, then in a short list of names whose text
 * FieldHelp builds from the caller's facts; a name in neither gives nullopt. GridHelpText stands
 * apart: it picks the column from x and needs only the day count besides. Apart from constant
 * tables, nothing is kept between calls.
 */
#include "recordscreen/commands/VideoHelpTexts.h"

#include <map>

#include "platform/text/ByteText.h"

namespace kvt {
namespace {

const std::string kQuote = "\"";
// The mark as a single byte, as in the Windows Western code page; in UTF-8 it would take two. The
// escape keeps it independent of the source file's encoding.
const char kCountedMark[] = "\xBB";

// The caption is compared whole and by case: "free" and "Withdrawn" have their own texts, and
// anything else, "Free" or an empty caption included, gets the general text at the end.
std::string HelpOfStatus(const VideoHelpFacts& f) {
  if (f.status == "free") {
    return "This student has a clear rollover window.  The next infraction will result"
           " in your lowest stage of consequence:" +
           f.stageOneTitle + ".";
  }
  if (f.status == "Withdrawn") {
    return "This student has been marked as " + kQuote + "withdrawn" + kQuote + " (Note the W in the flag register." +
           " You may still print reports for this student, but detention or reward slips will not be printed." +
           " This student will not appear on printed lists.";
  }
  return "This is the student's current status.  If a check appears below, a slip assigning the student"
         " to this consequence will be printed.";
}

std::string HelpOfDemerits(const VideoHelpFacts& f) {
  std::string text = "This is the number of demerits currently counted within this child's 14 day rollover window.";
  // The note appears for a stored count of 99 alone; Trim lets a count padded with blanks match
  // too.
  if (Trim(f.storedDemerits) == "99") {
    text += " Note: this program will not display more than 99 demerits per child, however all"
            " demerits are still part of the student's record.";
  }
  text += " --- ";
  text += f.showTotalDemerits ? "The number in brackets is the total demerits earned."
                              : "To show total demerits, check item 2 in Site Editor Option #3";
  return text;
}

// Shared by the Advisor and roll texts. The caption must be exactly "none"; an empty one adds
// nothing. The leading space lets the result follow a finished sentence directly.
std::string NoAdvisorSuffix(const std::string& caption) {
  return caption == "none" ? " No advisor is specified for this student." : "";
}

std::string FieldHelp(const VideoHelpFacts& f, const std::string& control) {
  if (control == "Phone") {
    // The std::string is needed because the conditional yields a plain char pointer, and two of
    // those cannot be added. A capital U anywhere in the phone caption marks the number as
    // unlisted; a small u does not.
    return std::string("Home Phone number.") +
           (f.phone.find('U') != std::string::npos ? " This is an unlisted number." : "");
  }
  if (control == "Advisor") return "This field is often used for the student's advisor's code." + NoAdvisorSuffix(f.advisor);
  if (control == "roll") {
    return "This the student's roll or home room code.  It is the code for the staff member that hands out " + kQuote +
           "report to detetion" + kQuote + " slips." + NoAdvisorSuffix(f.roll);
  }
  if (control == "QuorinLevel") return "This the student's " + f.levelWord + " as calculated for today's date.";
  if (control == "DayBack") {
    // A student already on level One has no date to return on, so the text is empty. That still
    // differs from nullopt: VideoHelpText hands back a present but blank text here, and no text
    // for an unknown control. "One" may stand anywhere in the caption, so "Quorin Level One"
    // matches.
    if (f.quorinLevel.find("One") != std::string::npos) return "";
    return "If no new entries are made, this student will be back on " + f.levelWord + " One on this date.";
  }
  if (control == "numDemerits") return HelpOfDemerits(f);
  if (control == "status") return HelpOfStatus(f);
  if (control == "chkowesNonProg") {
    return "If a checkmark appears here, this student has been assigned a non-progressive"
           " detention for an infraction of less than 3 demerits.  These infractions will always"
           " result in your lowest stage of consequence:" +
           f.stageOneTitle + " and will be marked with an " + kQuote + "@" + kQuote + " in the " + kQuote + "cons" +
           kQuote + " column above. Non-progressive infractions only remain current for " +
           std::to_string(f.nonProgDays) + " days.";
  }
  // Reached only by a name that kComputed lists and no branch above handles; each name there now
  // has its branch.
  return {};
}

// Built once, at the first call, and handed out by reference after that. A text that depends on
// the facts belongs in FieldHelp, as this table does not change once built.
const std::map<std::string, std::string>& FixedHelp() {
  static const std::map<std::string, std::string> texts = {
      {"frmVideo", "Move pointer over data item to view help."},
      {"Frame1", "Move pointer over data item to view help."},
      {"cmdDone", "Close this window."},
      {"Command6", "Click here to switch to another student's record."},
      {"Command7", "Click here to view the 14 day rollover window as a calendar."},
      {"Command2", "Click here to edit or delete events in the student record."},
      {"Command5",
       "Click here to edit the data in the upper frame of this record. You will also find a button here to remove "
       "this record."},
      {"Command4", "Use this button to record any special contact that has been made with this student's family."},
      {"Command3",
       "Use this button to mark that the student has served a specific consequence. This should probably only be "
       "used with major consequences.  You can assume that regular detentions have been served if no" +
           kQuote + "Failure to Report to detention assigned" + kQuote + " entry is made the next day."},
      {"Command1",
       "Use this button to directly assign a student to a specific consequence. These Administrative Assignments "
       "are usually used for significant discipline situations where major action is taken."},
      {"cmdReports",
       "Print full report, short report containing only current roll over window, or specify beginning and ending "
       "dates."},
      {"cmdQuickReport", "Print this student's full report."},
      {"grade", "This is the student's grade level."},
      {"ethnic", "This is a one or two character ethnic code."},
      {"flags",
       "This flag register identifies the groups that this student is a member of.  The first or last character "
       "may indicate the student's gender"},
      {"StuNumber",
       "This optional field may contain a student id number or any other data you choose up to 8 characters. If "
       "you are viewing archived data it may contain the phone number."},
      {"DataCollectedDate",
       "This is the date when student was added to this year's data base.  If you have zeroed out student records "
       "since adding this student, then it was on this date."},
      {"chkowes",
       "If a check appears here, your computer will print a " + kQuote + "report to detention" + kQuote +
           " slip for this student the next time you print the slips.  If a box here is not checked, the slip will "
           "not be printed. When you credit yesterday's detentions, these check marks are cleared from all records."},
  };
  return texts;
}

}  // namespace

std::optional<std::string> VideoHelpText(const VideoHelpFacts& facts, const std::string& control) {
  const auto& fixed = FixedHelp();
  // The table goes first, so a control named in both places would get its fixed text and not reach
  // FieldHelp.
  if (const auto it = fixed.find(control); it != fixed.end()) return it->second;
  // Keep this list in step with FieldHelp: a branch added there is not reached until its name
  // stands here too.
  static const char* const kComputed[] = {"Phone",       "Advisor", "roll",  "QuorinLevel",
                                          "DayBack",     "numDemerits", "status", "chkowesNonProg"};
  for (const char* name : kComputed) {
    if (control == name) return FieldHelp(facts, control);
  }
  return std::nullopt;
}

std::string GridHelpText(int x, long nonProgDays) {
  const std::string days = std::to_string(nonProgDays);
  // This tail and the next start with a space, so they can be appended after a column text's full
  // stop. With nonProgDays 7 it speaks of "some 7 day items".
  const std::string h14 =
      " Highlighted rows are within the 14 day rollover window, but some " + days + " day items may no longer be current.";
  const std::string cur = " Current rows are marked with the  " + kQuote + kCountedMark + kQuote + " symbol.";
  // Both ends are excluded: 824 lies in the date column and 826 in the staff column, while 825 is
  // in neither and falls through to the last text. The ranges do not overlap, so the order of the
  // tests does not change the answer.
  const auto inside = [x](int from, int to) { return x > from && x < to; };
  if (inside(180, 825)) {
    return "Date of Entry.  If date cell is empty, this item is part of a multiple line entry. Use the date printed "
           "in the cell above." +
           h14 + cur;
  }
  if (inside(825, 1440)) {
    return "The code of the staff member associated with this entry. An empty cell indicates that the staff member "
           "has marked more than one item on the infraction slip.  Use the code that appears in the cell above.";
  }
  if (inside(1440, 2640)) {
    return "This indicates what type of entry was made. An empty cell indicates that multiple items were checked on "
           "the infraction slip and that this row is additional information about the event listed above.  The "
           "computer treats this as a single event, no extra demerits or consequences have been assigned." +
           h14 + cur;
  }
  if (inside(2640, 3150)) {
    return "Used only for infractions. A dot appears for all other entries.  This number indicates the stage of "
           "consequence assigned for this infraction.  Parenthesis indicate more than one infraction was entered on "
           "this date, this stage was not assigned.  The symbol: " +
           kQuote + "@" + kQuote +
           " indicates a non-progressive detention because infraction was less than 3 demerits and lowest "
           "consequece was assigned. If a non-prog. and a regular infraction are entered on the same day (or two "
           "non-progs.) the consequence is served concurrently.";
  }
  if (inside(3150, 3570)) return "This was the code letter used to enter this item.";
  if (inside(3570, 7620)) {
    return "Discription of the entry made. For administrative direct assignments, this includes the consequence "
           "assigned.";
  }
  if (inside(7620, 8265)) {
    return "This is the number of demerits assigned with this entry, if any.  Only demerits currently active within "
           "14 day window will be shown. These are the demerits that still count against the student." +
           h14 + cur;
  }
  if (inside(8265, 8700)) {
    return "Click the note pad icon in this collumn to enter and edit comments about any event";
  }
  // What is left comes here: x up to 180, x from 8700 on, and the exact borders between columns.
  return "Items currently counted in the 14 day rollover window are marked here with the symbol: " + kQuote +
         kCountedMark + kQuote + " Highlighted rows are within the same window, but some " + days +
         " day items may no longer be current.";
}

}  // namespace kvt
