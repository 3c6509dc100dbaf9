/*
 * Runs the page on which staff codes are listed, added, marked exempt, reassigned and removed.
 * Control states carry the progress of a task: a visible guide means a list click picks the target
 * instead of the source, a filled newStaff means the next Reassign click carries the work out, and
 * a visible cmdCancelRemove means the source is to be deleted afterwards. Removal therefore runs
 * through the same path as reassignment, and the entries move before the code's line goes. After a
 * code is added, marked or removed, the list is read from disk again.
 */
#include "siteeditor/staff/StaffCodesPage.h"

#include "core/lookup/StaffLookup.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/settings/StaffCodeAdd.h"
#include "core/settings/StaffFile.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "siteeditor/staff/StaffCodes.h"
#include "siteeditor/staff/StaffReassign.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kStaffSureTitle = "ARE YOU SURE?";
constexpr Color kStaffGuideYellow = ui::Rgb(255, 255, 192);

constexpr const char* kStaffWarningText =
    "This will change discipline entries as well \r\nas roll and advisor codes. Do not use this \r\nroutine to simply "
    "change roll room or \r\nadvisor groups.";
constexpr const char* kStaffHelpText =
    "Please note: Do not use this window to reassign roll room or advisor\r\n"
    "groups. This page edits the staff codes you already have.\r\n"
    "When one staff member has several codes, reassign the entries of the\r\n"
    "extra codes to the right one and remove the extras.\r\n"
    "When a staff member's name changes, add the new code and reassign\r\n"
    "the entries of the old one to it here.";
constexpr const char* kStaffListHelp =
    "Select codes in this list by clicking on them.  The exempt check box at the left will not be active unless a "
    "code is highlighted here.";
constexpr const char* kStaffRemoveHelp =
    "Click here to assign all entries made using one staff code to another and then delete the first staff code.";
constexpr const char* kCancelReassignHelp = "Click here quit or start over";
constexpr const char* kStaffAddHelp =
    "You may add new staff codes here if you wish, but the software will accept and add new codes wherever they are "
    "entered. Codes are cut to four letters and lower-cased, and only letters are accepted.";
constexpr const char* kStaffCountHelp =
    "The current number of staff codes in your list is displayed here. The list has no fixed limit; keep it short by "
    "deleting codes you no longer need and extra codes of one staff member.";
constexpr const char* kStaffExemptHelp =
    "If the callhome feature is activiated (see options #1) staff codes marked with an asterisk will generate no "
    "contact-home requests. Code \"offi*\" is normally marked exempt. The box puts the mark on the selected code or "
    "takes it off; the Options #1 help tells more.";
constexpr const char* kExemptDisabledHelp = " Highlight a code in the list first.";

}  // namespace

// page has to be the first member: members are built in declaration order and each control is made
// by page.Add. The handlers set in Wire and WireHelp hold this, so the object must stay at its
// address as long as the controls can call them.
StaffCodesPage::StaffCodesPage(frmSiteEditor& editor, ProgramState& s)
    : page(editor.frame(8)),
      staffList(page.Add<ui::ListBox>("staffList")),
      staffCount(page.Add<ui::Label>("staffCount")),
      Command5(page.Add<ui::CommandButton>("Command5")),
      cmdRemoveStaff(page.Add<ui::CommandButton>("cmdRemoveStaff")),
      cmdReassign(page.Add<ui::CommandButton>("cmdReassign")),
      cmdCancelRemove(page.Add<ui::CommandButton>("cmdCancelRemove")),
      cmdCancelReassign(page.Add<ui::CommandButton>("cmdCancelReassign")),
      chkExempt(page.Add<ui::CheckBox>("chkExempt")),
      Label37(page.Add<ui::Label>("Label37")),
      Label38(page.Add<ui::Label>("Label38")),
      Prompt(page.Add<ui::Label>("Prompt")),
      oldStaff(page.Add<ui::Label>("oldStaff")),
      newStaff(page.Add<ui::Label>("newStaff")),
      guide(page.Add<ui::TextBox>("guide")),
      Warning(page.Add<ui::TextBox>("Warning")),
      StaffWarning(page.Add<ui::TextBox>("StaffWarning")),
      Bar(page.Add<ui::ProgressBar>("Bar")),
      chkHelp(page.Add<ui::CheckBox>("chkHelp")),
      help(page.Add<ui::TextBox>("help")),
      editor_(editor),
      s_(s) {
  Layout();
  Wire();
  WireHelp();
}

void StaffCodesPage::Layout() {
  Label38.SetCaption("Selected code:");
  Label38.Move(240, 360, 1560, 315);
  Prompt.SetFontSize(12);
  Prompt.SetFontBold(true);
  Prompt.Move(1860, 330, 1200, 345);
  chkExempt.SetCaption("Exempt");
  chkExempt.Move(3240, 360, 1080, 315);
  // Off until ListClicked has put a code in Prompt, since the handlers work on that caption.
  chkExempt.SetEnabled(false);
  Label37.SetCaption("* call home exempt");
  Label37.Move(4380, 360, 2160, 315);
  Command5.SetCaption("Add New Code");
  Command5.Move(240, 840, 1800, 375);
  cmdRemoveStaff.SetCaption("Remove");
  cmdRemoveStaff.Move(2160, 840, 1440, 375);
  cmdRemoveStaff.SetEnabled(false);
  cmdReassign.SetCaption("Reassign");
  cmdReassign.Move(3720, 840, 1440, 375);
  cmdReassign.SetEnabled(false);
  for (ui::CommandButton* cancel : {&cmdCancelRemove, &cmdCancelReassign}) {
    // Both cancel buttons lie on the same spot and start hidden; RemoveClicked or StartReassign
    // brings up the one for its task.
    cancel->Move(5280, 840, 1800, 375);
    cancel->SetVisible(false);
  }
  cmdCancelRemove.SetCaption("Cancel Remove");
  cmdCancelReassign.SetCaption("Cancel Reassign");
  for (ui::Label* who : {&oldStaff, &newStaff}) {
    who->SetFontSize(12);
    who->SetFontBold(true);
    who->SetVisible(false);
  }
  oldStaff.Move(240, 1380, 1560, 345);
  newStaff.Move(1860, 1380, 1560, 345);
  for (ui::TextBox* box : {&guide, &Warning}) {
    box->SetMultiLine(true);
    box->SetLocked(true);
    box->SetBackColor(kStaffGuideYellow);
    box->Move(240, 1860, 7800, 660);
    box->SetVisible(false);
  }
  StaffWarning.SetMultiLine(true);
  StaffWarning.SetLocked(true);
  StaffWarning.SetForeColor(ui::Rgb(192, 0, 0));
  StaffWarning.SetText(kStaffWarningText);
  StaffWarning.Move(240, 2640, 7800, 1140);
  StaffWarning.SetVisible(false);
  Bar.Move(240, 3900, 7800, 300);
  Bar.SetVisible(false);
  chkHelp.SetCaption("help");
  chkHelp.Move(240, 4320, 960, 285);
  help.SetMultiLine(true);
  help.SetLocked(true);
  help.SetText(kStaffHelpText);
  help.Move(1320, 4320, 6720, 1260);
  help.SetVisible(false);
  staffList.SetFontName("Courier New");
  staffList.Move(8400, 360, 2760, 4680);
  staffCount.Move(8400, 5100, 2760, 285);
}

void StaffCodesPage::Wire() {
  staffList.OnClick = [this] { ListClicked(); };
  Command5.OnClick = [this] { AddClicked(); };
  // Bound to the mouse release, not to a change of value: ListClicked and the failure path of
  // ExemptReleased call SetValue just to show a state, and that must not rewrite the file.
  chkExempt.OnMouseUp = [this](int, int, int, int) { ExemptReleased(); };
  cmdRemoveStaff.OnClick = [this] { RemoveClicked(); };
  cmdReassign.OnClick = [this] { ReassignClicked(); };
  cmdCancelRemove.OnClick = [this] { CancelClicked(false); };
  cmdCancelReassign.OnClick = [this] { CancelClicked(true); };
  chkHelp.OnClick = [this] { help.SetVisible(chkHelp.Value() == ui::kChecked); };
}

void StaffCodesPage::WireHelp() {
  // Takes a function, not a string, so that the text is worked out at each mouse move;
  // ReassignHelp and the exempt text depend on what is visible or enabled at that moment.
  const auto on = [this](ui::Control& c, std::function<std::string()> text) {
    c.OnMouseMove = [this, text = std::move(text)](int, int, int, int) { ShowHelp(text()); };
  };
  on(staffList, [] { return std::string(kStaffListHelp); });
  on(cmdRemoveStaff, [] { return std::string(kStaffRemoveHelp); });
  on(cmdReassign, [this] { return ReassignHelp(); });
  on(cmdCancelReassign, [] { return std::string(kCancelReassignHelp); });
  on(Command5, [] { return std::string(kStaffAddHelp); });
  on(staffCount, [] { return std::string(kStaffCountHelp); });
  for (ui::Control* exempt : {static_cast<ui::Control*>(&Label37), static_cast<ui::Control*>(&Label38)}) {
    on(*exempt, [this] { return std::string(kStaffExemptHelp) + (chkExempt.Enabled() ? "" : kExemptDisabledHelp); });
  }
}

void StaffCodesPage::ShowHelp(const std::string& text) {
  if (chkHelp.Value() == ui::kChecked) help.SetText(text);
}

std::string StaffCodesPage::ReassignHelp() const {
  if (cmdCancelReassign.Visible()) {
    if (!newStaff.Caption().empty() && newStaff.Caption() != "?")
      return "Now click here again to switch all occurances of " + Prompt.Caption() + " to " + newStaff.Caption() +
             ".";
    return "Click here again after you have selected a second staff code to reassign all entries belonging to the "
           "first.";
  }
  if (cmdCancelRemove.Visible())
    return "Click here again after you have selected a staff code that can assume any entries that have been "
           "previously recorded by " +
           Prompt.Caption() + ".";
  return "Click here to change all occurances of one staff code to another.";
}

void StaffCodesPage::Load() {
  page.SetVisible(true);
  editor_.SetCaption("KVT Site Data Editor - Edit Staff Codes");
  s_.siteEditor.SiteEditorDirty = false;
  FillList();
}

void StaffCodesPage::FillList() {
  staffList.Clear();
  // Read from the file rather than the table in memory, so the list shows the stored order and
  // stars.
  for (const std::string& item : StaffListItems(ReadLines(s_.fs, kStaffFile))) staffList.AddItem(item);
  staffCount.SetCaption(std::to_string(staffList.ListCount()));
}

void StaffCodesPage::BuildStaffList() {
  FillList();
  // The caption may name a code that has just been changed or deleted; emptied, it makes
  // ExemptReleased do nothing until a code is picked again.
  Prompt.SetCaption("");
}

void StaffCodesPage::SelectItem(const std::string& item) {
  for (int k = 0; k < staffList.ListCount(); ++k) {
    // The whole item must match, star included; with no match the selection stays as it was.
    if (staffList.List(k) == item) {
      staffList.SetListIndex(k);
      return;
    }
  }
}

// Prompt holds the item as listed; the star has to go before the code is compared or looked up, so
// "offi*" becomes "offi".
std::string StaffCodesPage::Source() const { return StaffCodeOfItem(Prompt.Caption()); }

void StaffCodesPage::ListClicked() {
  Warning.SetVisible(false);
  const std::string item = staffList.Text();
  // While the guide shows, the source in Prompt must not move, so the click fills only the target.
  if (guide.Visible()) {
    newStaff.SetCaption(item);
    return;
  }
  Prompt.SetCaption(item);
  cmdRemoveStaff.SetEnabled(true);
  cmdReassign.SetEnabled(true);
  chkExempt.SetEnabled(true);
  chkExempt.SetValue(Contains(item, "*") ? ui::kChecked : ui::kUnchecked);
}

void StaffCodesPage::AddClicked() {
  const std::optional<std::string> answer =
      AskText(s_,
              "Staff codes may contain only letters of the alphabet. The code can be no more than 4 letters long.",
              "Enter New Staff Code");
  if (!answer || answer->empty()) return;
  // The text is checked whole and cut afterwards: "Johnson" is checked as "johnson" and then added
  // as "john".
  const std::string typed = AsciiLower(*answer);
  if (!IsStaffCodeText(typed)) {
    Tell(s_, *answer + " contains an illegal character, please use only letters of the alphabet.", ui::MsgIcon::None,
         "Please try again.");
    return;
  }
  // The prompt says four letters: a longer code is cut, not refused.
  const std::string code = typed.substr(0, kStaffCodeMostCharacters);
  try {
    const StaffAdd added = AddStaffCode(s_, code);
    if (added.end == StaffAddEnd::AlreadyListed) {
      Tell(s_, *answer + " is already in your list of staff codes.", ui::MsgIcon::None, "PLEASE NOTE:");
      return;
    }
    if (added.end == StaffAddEnd::NoKeyLeft) {
      Tell(s_,
           "No staff code beginning with \"" + code.substr(0, 1) +
               "\" can be added: every key of that letter is taken. Remove a code you no longer use first.",
           ui::MsgIcon::Exclamation, "PLEASE NOTE:");
      return;
    }
    if (added.end != StaffAddEnd::Added) return;
    BuildStaffList();
    // Listed items have lost their blanks at the end, so a padded code would find no match.
    SelectItem(RTrim(added.code));
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Enter New Staff Code");
  }
}

void StaffCodesPage::ExemptReleased() {
  const std::string item = Prompt.Caption();
  if (item.empty()) return;
  // The new state comes from the star in the caption, not from the box: "smit" is written as
  // "smit*", "smit*" as "smit".
  const std::string changed = ExemptToggled(item);
  try {
    RewriteStaffItem(s_, item, changed);
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Exempt");
    // The write failed, so the box goes back to what the item's star says.
    chkExempt.SetValue(Contains(item, "*") ? ui::kChecked : ui::kUnchecked);
    return;
  }
  BuildStaffList();
  SelectItem(changed);
}

// Only prepares the removal; no file is written here. The "?" put in newStaff sends the next
// Reassign click to ConfirmReassign, which moves the entries and then, because cmdCancelRemove is
// visible, offers to delete the code.
void StaffCodesPage::RemoveClicked() {
  chkExempt.SetEnabled(false);
  cmdCancelRemove.SetVisible(true);
  const std::string source = Source();
  if (IsSpecialStaffCode(source)) {
    Warning.SetText("\"" + source + "\" has special meaning to the KVT software. It cannot be deleted.");
    cmdRemoveStaff.SetEnabled(false);
    Warning.SetVisible(true);
    editor_.host().Beep();
    return;
  }
  guide.SetText("Assign " + source + "'s entries to who? Select a staff code at the right and click \"Reassign.\"");
  // Shown before the loop below selects an item, so a click raised by that selection would set the
  // target and not replace the source.
  guide.SetVisible(true);
  newStaff.SetCaption("?");
  for (int k = 0; k < staffList.ListCount(); ++k) {
    if (StaffCodeOfItem(staffList.List(k)) == "rmvd") staffList.SetListIndex(k);
  }
  oldStaff.SetCaption(source + "->");
  oldStaff.SetVisible(true);
  newStaff.SetVisible(true);
}

void StaffCodesPage::ReassignClicked() {
  // The target caption serves as the record of the step: empty means not begun, "?" or a code
  // means this is the second click.
  if (newStaff.Caption().empty()) {
    StartReassign();
  } else {
    ConfirmReassign();
  }
}

void StaffCodesPage::StartReassign() {
  cmdCancelReassign.SetVisible(true);
  StaffWarning.SetVisible(true);
  if (help.Visible()) chkHelp.SetValue(ui::kUnchecked);
  const std::string source = Source();
  guide.SetText("Reassign " + source +
                "'s entries to who? Select a staff code at the right and click \"Reassign\" again.");
  guide.SetVisible(true);
  oldStaff.SetCaption(source + "->");
  newStaff.SetCaption("?");
  oldStaff.SetVisible(true);
  newStaff.SetVisible(true);
}

void StaffCodesPage::ConfirmReassign() {
  const std::string source = Source();
  const std::string target = StaffCodeOfItem(newStaff.Caption());
  const ui::MsgResult answer = Ask(s_, "Change all of " + Prompt.Caption() + "'s entries to " + newStaff.Caption(),
                                   ui::MsgButtons::OKCancel, ui::MsgIcon::None, kStaffSureTitle);
  if (answer != ui::MsgResult::OK) {
    EndReassign();
    return;
  }
  // The keys are looked up in the table in memory, which has to be there first; student records
  // hold keys, not codes.
  EnsureStaffTableLoaded(s_);
  const std::optional<std::string> oldKey = StaffKeyOfCode(s_.core.StaffTable, source);
  const std::optional<std::string> newKey = StaffKeyOfCode(s_.core.StaffTable, target);
  // Equal codes are turned down too: nothing would move, yet the removal step could still delete
  // the code.
  if (!oldKey || !newKey || source == target) {
    // "?" or a code gone since: nothing is changed, the user picks again.
    Tell(s_, "Select the staff code that takes over " + source + "'s entries in the list, then click Reassign.",
         ui::MsgIcon::Exclamation, kStaffSureTitle);
    return;
  }
  Bar.SetVisible(true);
  // The callback gets a count for the student records and then another for the extension records,
  // so the bar's maximum is set anew when the total changes; a total of 0 is ignored.
  const StaffReassignment done = ReassignStaffKey(s_, *oldKey, *newKey, [this](std::uint32_t n, std::uint32_t of) {
    if (of == 0) return;
    if (Bar.Max() != of) Bar.SetMax(of);
    Bar.SetValue(n);
  });
  Bar.SetVisible(false);
  if (!done.Done()) {
    // Everything stays as it was, so Reassign finishes the work.
    Tell(s_, ReassignStoppedText(done), ui::MsgIcon::Exclamation, "Reassign");
    return;
  }
  // The order of the conditions matters: only a removal asks, only OK deletes, and only a failed
  // delete returns early, leaving the guide and target up for another try. Declining goes on to
  // the tidying below; the entries stay with the new code.
  if (cmdCancelRemove.Visible() &&
      Ask(s_, "Remove staff code: " + source, ui::MsgButtons::OKCancel, ui::MsgIcon::None, kStaffSureTitle) ==
          ui::MsgResult::OK &&
      !RemoveSource(source, *oldKey))
    return;
  oldStaff.SetVisible(false);
  newStaff.SetVisible(false);
  // Emptying the target and hiding the guide sets both flags back: list clicks pick a source again
  // and Reassign starts from its first step.
  newStaff.SetCaption("");
  guide.SetVisible(false);
  EndReassign();
}

// Runs once the entries have moved. Both key and code are passed on because a key can be shared by
// codes that have to stay. False makes ConfirmReassign leave its controls as they are.
bool StaffCodesPage::RemoveSource(const std::string& source, const std::string& key) {
  try {
    RemoveStaffLine(s_, key, source);
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e) + "\r\n\r\nThe entries were reassigned; " + source + " is still listed.",
         ui::MsgIcon::Exclamation, "Remove");
    return false;
  }
  BuildStaffList();
  return true;
}

void StaffCodesPage::EndReassign() {
  Bar.SetVisible(false);
  cmdCancelRemove.SetVisible(false);
  cmdRemoveStaff.SetEnabled(false);
  StaffWarning.SetVisible(false);
}

// Puts the controls back to no source and no target, and undoes nothing on disk: entries already
// moved by a stopped run stay moved.
void StaffCodesPage::CancelClicked(bool reassign) {
  // Comes before the captions are emptied, so that a click raised by the change of selection
  // cannot leave text in them.
  staffList.SetListIndex(-1);
  newStaff.SetCaption("");
  Prompt.SetCaption("");
  guide.SetVisible(false);
  oldStaff.SetVisible(false);
  newStaff.SetVisible(false);
  (reassign ? cmdCancelReassign : cmdCancelRemove).SetVisible(false);
  cmdRemoveStaff.SetEnabled(false);
  cmdReassign.SetEnabled(false);
  if (reassign) StaffWarning.SetVisible(false);
}

}  // namespace kvt
