/*
 * Shows one kind of student group at a time and opens the member list for the group picked. Each
 * option button leads to Choose, which records the kind in view_, resets the buttons and fills
 * ListFlags; a click in the list then enables viewing, and ViewGroup turns the state of the window
 * into a GroupChoice for the member list. Saved custom groups go another way, through their stored
 * rules. Flags, staff codes and ethnic codes can also be changed here. The flag and threshold
 * views hold the program's timers, tracked in timersPaused_, and skipClick_ keeps the window's own
 * list changes from acting as clicks.
 */
#include "groups/windows/frmFlags.h"

#include <memory>

#include "core/lookup/StaffLookup.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/StaffCodeAdd.h"
#include "core/settings/StationRole.h"
#include "core/standing/Level.h"
#include "core/windows/WindowNames.h"
#include "groups/CustomGroups.h"
#include "groups/FlagChanges.h"
#include "groups/FlagFile.h"
#include "groups/GroupLists.h"
#include "groups/windows/FlagsTexts.h"
#include "groups/windows/frmDefineGroups.h"
#include "groups/windows/frmListMembers.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr auto kListBack = ui::Rgb(255, 255, 255);
constexpr auto kListFore = ui::Rgb(0x40, 0, 0x40);
constexpr auto kTeal = ui::Rgb(0, 0x80, 0x80);
// The help label runs from 5520 down to 8020, so it fits only in the taller window; the shorter
// one is used while help is off.
constexpr int kHeightWithHelp = 8660;
constexpr int kHeightWithoutHelp = 6250;

}  // namespace

frmFlags::frmFlags(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption(kFlagsCaption);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  Move(0, 0, 6765, 5715);
  Frame1.Move(120, 120, 3300, 2880);
  ListFlags.Move(120, 300, 3060, 2460);
  // The list sorts itself, so a line's position must be read back from the list and not taken from
  // the order in which items were added.
  ListFlags.SetSorted(true);
  ListFlags.SetFontName("Courier New");
  ListFlags.SetFontSize(9.75);
  cmdView.SetCaption("View Group");
  cmdView.Move(120, 3120, 3300, 375);
  cmdViewWholeSchool.SetCaption("View Whole School");
  cmdViewWholeSchool.Move(120, 3540, 3300, 375);
  cmdDefineGroup.SetCaption("Define a New Group");
  cmdDefineGroup.Move(120, 3540, 3300, 375);
  cmdAddFlag.SetCaption("Add Staff");
  cmdAddFlag.Move(120, 3960, 3300, 375);
  cmdRemove.SetCaption("Remove Flag");
  cmdRemove.Move(120, 3540, 3300, 375);  // where View Whole School stood: the flag view takes it off
  fraSelect.SetCaption("Select:");
  fraSelect.Move(3540, 120, 3000, 3240);
  // Twelve options at steps of 240 put the last one at 270 + 11 * 240 = 2910; it ends at 3150,
  // just inside the frame's height of 3240. Another option would need a taller frame.
  int top = 270;
  const std::pair<ui::OptionButton*, const char*> options[] = {
      {&optRoll, "Roll"},           {&optAllRoll, "All Rolls"},         {&optAdv, "Advisor"},
      {&optAllAdv, "All Advisors"}, {&optGrade, "Grade Level"},         {&optFlags, "Flag Register"},
      {&optEthnic, "Ethnic Code"},  {&optCons, "Status"},               {&optAssigned, "Assigned Cons."},
      {&optQX, "Quorin Level"},     {&optDefinedGroups, "Defined Groups"}, {&optThresholds, "Thresholds"}};
  for (const auto& [option, caption] : options) {
    option->SetCaption(caption);
    option->Move(150, top, 2700, 240);
    top += 240;
  }
  fraComplement.SetCaption("Show Complement");
  fraComplement.Move(3540, 3420, 3000, 915);
  chkShowComplement.SetCaption("Complement");
  chkShowComplement.Move(150, 300, 1400, 255);
  cmdWhat.SetCaption("What is this?");
  cmdWhat.Move(1560, 270, 1320, 375);
  chkHelp.SetCaption("Help");
  chkHelp.Move(120, 4500, 855, 255);
  cmdConsolodate.SetCaption("Consolodate Ethnic Codes");
  cmdConsolodate.Move(1080, 4440, 2580, 375);
  Command1.SetCaption("Close");
  Command1.Move(5280, 4440, 1260, 375);
  Command1.SetCancel(true);
  warning.Move(120, 4860, 6420, 375);
  warning.SetForeColor(ui::Rgb(255, 0, 0));
  warning.SetWordWrap(true);
  help.Move(120, 5520, 6420, 2500);
  help.SetBackColor(ui::Rgb(255, 255, 192));
  help.SetBorderStyle(1);
  help.SetWordWrap(true);
  help.SetVisible(false);
  Wire();
}

void frmFlags::Wire() {
  OnLoad = [this] {
    const ui::Form* main = ExistingWindow(s_, kMainWindowName);
    // Placed relative to the main window when there is one, but never above the screen's top edge:
    // a main window at 1200 gives 400, one at 500 gives 0.
    if (main) Move(main->Left() + 250, std::max(0, main->Top() - 800));
    if (s_.core.sharing.ModSetActive) optGrade.SetCaption(s_.core.GradesWord);
    optQX.SetCaption(s_.core.LevelWord);
    optThresholds.SetVisible(ThresholdMarksOn(s_));
    cmdAddFlag.SetVisible(!IsStaffStation(s_.core.sharing));
    cmdConsolodate.SetVisible(false);
    cmdDefineGroup.SetVisible(false);
    cmdRemove.SetVisible(false);
    warning.SetCaption("");
    optRoll.SetValue(true);
    // Called outright, so the first view is filled without depending on the option's click. It
    // comes last because it sets again some of the buttons prepared above.
    Choose(View::Roll);
  };
  OnUnload = [this](int&) {
    // The window may be closed from a view that holds the timers, so they have to be released here
    // too.
    ResumeTimers();
    StartWebTimer(s_);
  };
  // Pairs each option with its view. A new view needs a line here, a place in the layout table and
  // a case in both Choose and Choice.
  const std::pair<ui::OptionButton*, View> views[] = {
      {&optRoll, View::Roll},         {&optAllRoll, View::AllRolls},      {&optAdv, View::Advisor},
      {&optAllAdv, View::AllAdvisors}, {&optGrade, View::Grade},          {&optFlags, View::Flags},
      {&optEthnic, View::Ethnic},     {&optCons, View::Status},           {&optAssigned, View::Assigned},
      {&optQX, View::Level},          {&optDefinedGroups, View::Defined}, {&optThresholds, View::Thresholds}};
  // The view is copied into the handler, because this table is gone by the time anyone clicks.
  for (const auto& [option, view] : views) option->OnClick = [this, v = view] { Choose(v); };
  ListFlags.OnClick = [this] { ListClicked(); };
  ListFlags.OnDblClick = [this] { ViewGroup(); };
  ListFlags.OnMouseMove = [this](int, int, int, int) {
    if (view_ == View::Flags) ShowHelp(kListHelp);
  };
  cmdView.OnClick = [this] { ViewGroup(); };
  cmdView.OnMouseMove = [this](int, int, int, int) { ShowHelp(ViewGroupHelp(Selected())); };
  cmdViewWholeSchool.OnClick = [this] { ViewWholeSchool(); };
  cmdViewWholeSchool.OnMouseMove = [this](int, int, int, int) { ShowHelp(kWholeSchoolHelp); };
  cmdDefineGroup.OnClick = [this] { ShowDefineGroups(s_); };
  cmdAddFlag.OnClick = [this] { AddPressed(); };
  cmdAddFlag.OnMouseMove = [this](int, int, int, int) { ShowHelp(kAddHelp); };
  cmdRemove.OnClick = [this] { RemoveFlag(); };
  cmdRemove.OnMouseMove = [this](int, int, int, int) { ShowHelp(RemoveFlagHelp(Selected())); };
  cmdConsolodate.OnClick = [this] { Consolidate(); };
  cmdWhat.OnClick = [this] { Tell(s_, kWhatIsThis, ui::MsgIcon::Question, "What is this?"); };
  optRoll.OnMouseMove = [this](int, int, int, int) {
    if (chkHelp.Value() == ui::kChecked) ShowHelp(kRollHelp);
  };
  optAdv.OnMouseMove = [this](int, int, int, int) {
    if (chkHelp.Value() == ui::kChecked) ShowHelp(kAdvisorHelp);
  };
  optFlags.OnMouseMove = [this](int, int, int, int) {
    if (chkHelp.Value() == ui::kChecked) ShowHelp(kFlagRegisterHelp);
  };
  chkHelp.OnClick = [this] {
    const bool on = chkHelp.Value() == ui::kChecked;
    help.SetVisible(on);
    SetHeight(on ? kHeightWithHelp : kHeightWithoutHelp);
  };
  Command1.OnClick = [this] { Unload(); };
}

// Moving the mouse over a control that calls this counts as activity, even while the help label
// itself is hidden.
void frmFlags::ShowHelp(const std::string& text) {
  StampLastActivity(s_);
  help.SetCaption(text);
}

// timersPaused_ records that this window stopped the timers, so ResumeTimers starts them only when
// there is something to undo.
void frmFlags::PauseTimers() {
  StopTimers(s_);
  timersPaused_ = true;
}

void frmFlags::ResumeTimers() {
  if (!timersPaused_) return;
  // Cleared before the restart, so a second call, such as the one on unload, does nothing.
  timersPaused_ = false;
  StartNetworking(s_);
}

// Back to the state with nothing picked. The colours are reset as well, because the views of all
// rolls and all advisors paint the list teal.
void frmFlags::GrayButtons() {
  cmdRemove.SetVisible(false);
  cmdView.SetEnabled(false);
  cmdAddFlag.SetEnabled(true);
  ListFlags.SetBackColor(kListBack);
  ListFlags.SetForeColor(kListFore);
}

void frmFlags::FillList(const std::vector<std::string>& items) {
  // Clearing and adding must not reach ListClicked as if the user had picked a line.
  skipClick_ = true;
  ListFlags.Clear();
  for (const std::string& item : items) ListFlags.AddItem(item);
  skipClick_ = false;
}

void frmFlags::Choose(View view) {
  view_ = view;
  // Must come before the switch: it enables the add button and disables View Group, and the cases
  // below then set their own exceptions.
  GrayButtons();
  cmdConsolodate.SetVisible(false);
  cmdDefineGroup.SetVisible(false);
  warning.SetCaption("");
  const bool staffStation = IsStaffStation(s_.core.sharing);
  // These two views hold the timers for as long as they are shown; choosing any other view
  // releases them.
  const bool pausing = view == View::Flags || view == View::Thresholds;
  if (pausing) {
    PauseTimers();
    cmdViewWholeSchool.SetVisible(false);
  } else {
    ResumeTimers();
  }
  const CoreState& c = s_.core;
  // Sets the add button for a view. On a staff station it stays hidden whatever the view asks for.
  const auto addButton = [&](const char* caption, bool shown, bool enabled) {
    cmdAddFlag.SetCaption(caption);
    cmdAddFlag.SetVisible(shown && !staffStation);
    cmdAddFlag.SetEnabled(enabled);
  };
  try {
    switch (view) {
      case View::Roll:
      case View::Advisor:
        Frame1.SetCaption("Current Staff");
        addButton("Add Staff", true, true);
        FillList(StaffCodeItems(c.StaffTable));
        break;
      case View::AllRolls:
      case View::AllAdvisors:
        Frame1.SetCaption(view == View::AllRolls ? "All Roll Groups" : "All Advisor Groups");
        addButton("Add Staff", false, true);
        FillList(StaffCodeItems(c.StaffTable));
        // These views take in every group listed, so nothing needs to be picked and View Group is
        // open at once. The teal list marks that difference.
        cmdView.SetEnabled(true);
        ListFlags.SetBackColor(kTeal);
        ListFlags.SetForeColor(ui::Rgb(255, 255, 255));
        break;
      case View::Grade:
        Frame1.SetCaption(c.sharing.ModSetActive ? c.GradesWord : "Grade Levels");
        addButton("Add", false, true);
        FillList(GradeItems(s_));
        break;
      case View::Flags:
        Frame1.SetCaption("Current Flags");
        addButton("Add Flag", true, true);
        FillList(ShownFlagList(ReadFlagLines(s_)));
        break;
      case View::Ethnic:
        Frame1.SetCaption("Current Ethnic Codes");
        // Adding a code adds nothing: a code exists by being in a record.
        addButton("Add Code", false, true);
        FillList(EthnicCodeItems(s_));
        break;
      case View::Status:
        Frame1.SetCaption("Stages of Consequence");
        // Shown but disabled: this kind of group is listed here and not added to.
        addButton("Add", true, false);
        FillList(StageItems(c.site));
        break;
      case View::Assigned:
        Frame1.SetCaption("Assigned a Consequence");
        addButton("Add", true, false);
        FillList(AssignedItems(c.site));
        break;
      case View::Level:
        Frame1.SetCaption(c.LevelWord + "s");
        addButton("Add", true, false);
        FillList(LevelItems(c.site));
        break;
      case View::Defined:
        Frame1.SetCaption("Saved Custom Defined Groups:");
        addButton("Add", false, true);
        cmdDefineGroup.SetVisible(true);
        FillList(DefinedGroupItems(s_));
        break;
      case View::Thresholds:
        Frame1.SetCaption("Quorin Level Thresholds");
        addButton("Add", false, true);
        FillList(ThresholdItems());
        break;
    }
  } catch (const FileError& e) {
    // The items are read before FillList clears anything, so after a failed read the previous
    // view's lines would still stand under the new caption, and one could be picked as the wrong
    // kind of group.
    FillList({});
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Critical, kFlagsCaption);
  }
  // Comes after the switch because the warning was blanked at the start of this method.
  if (view == View::Ethnic) SayLocalOnly("Putting the ethnic codes in upper case");
}

// Speaks only on a station that has a sharing status and is not the publisher. Elsewhere the
// warning line is left as it was.
void frmFlags::SayLocalOnly(const std::string& what) {
  const SharingValues& sharing = s_.core.sharing;
  if (sharing.NetUserStatus.empty() || IsPublisherStation(sharing)) return;
  warning.SetCaption(what + kLocalOnly);
}

// An empty string means nothing is selected; the callers test for that before acting.
std::string frmFlags::Selected() const { return ListFlags.ListIndex() < 0 ? "" : ListFlags.Text(); }

std::vector<std::string> frmFlags::Items() const {
  std::vector<std::string> items;
  for (int k = 0; k < ListFlags.ListCount(); ++k) items.push_back(ListFlags.List(k));
  return items;
}

void frmFlags::ListClicked() {
  // The window's own changes and clicks that select nothing end here.
  if (skipClick_ || ListFlags.ListIndex() < 0) return;
  if (view_ == View::Ethnic) cmdConsolodate.SetVisible(true);
  cmdView.SetEnabled(true);
  const std::string item = Selected();
  // A line beginning with "!" or "?" does not bring up the remove button.
  if (view_ == View::Flags && !item.starts_with("!") && !item.starts_with("?")) cmdRemove.SetVisible(true);
  if (view_ == View::Assigned && !item.empty()) {
    const int at = ListFlags.ListIndex();
    std::string marked = item;
    // The first character is the mark column, so it is overwritten and the text keeps its length:
    // " Detention" becomes "+Detention", and a second click turns it back.
    marked[0] = marked[0] == '+' ? ' ' : '+';
    // Rewriting the line must not count as another click, which would undo the mark just made.
    skipClick_ = true;
    ListFlags.SetList(at, marked);  // in place: a sorted insert would move a marked item
    skipClick_ = false;
    cmdView.SetFocus();
  }
}

// Gathers what the member list needs from the window as it stands now, so it has to be called
// before the list or the view changes.
GroupChoice frmFlags::Choice() const {
  GroupChoice choice;
  choice.item = Selected();
  choice.itemPosition = ListFlags.ListIndex();
  choice.complement = chkShowComplement.Value() == ui::kChecked;
  switch (view_) {
    case View::Roll: choice.kind = GroupKind::Roll; break;
    case View::AllRolls: choice.kind = GroupKind::AllRolls; break;
    case View::Advisor: choice.kind = GroupKind::Advisor; break;
    case View::AllAdvisors: choice.kind = GroupKind::AllAdvisors; break;
    case View::Grade: choice.kind = GroupKind::Grade; break;
    case View::Flags: choice.kind = GroupKind::Flag; break;
    case View::Ethnic: choice.kind = GroupKind::Ethnic; break;
    case View::Status: choice.kind = GroupKind::Status; break;
    case View::Assigned: choice.kind = GroupKind::Assigned; break;
    case View::Level: choice.kind = GroupKind::Level; break;
    case View::Defined:
    case View::Thresholds: choice.kind = GroupKind::Sampled; break;
  }
  // These kinds depend on the whole list and not on one line. For the assigned consequences, the
  // "+" marks on the items tell which ones were picked.
  if (view_ == View::AllRolls || view_ == View::AllAdvisors || view_ == View::Assigned) choice.items = Items();
  return choice;
}

void frmFlags::ViewGroup() {
  // Saved groups are handled first because they are found by their rules and need no GroupChoice.
  if (view_ == View::Defined) return ViewDefinedGroup();
  if (IsStaffStation(s_.core.sharing)) return Tell(s_, kStaffStationNoList, ui::MsgIcon::Information, kFlagsCaption);
  const bool allGroups = view_ == View::AllRolls || view_ == View::AllAdvisors || view_ == View::Assigned;
  // Views that cover the whole list go on without a selection; the others need a line.
  if (!allGroups && ListFlags.ListIndex() < 0) return;
  ShowListMembersFor(s_, Choice());
  // Unless that step answers true, the window stays open for the next group; false is the answer
  // used when there is none.
  if (RunStepOr(s_, s_.ports.analysis.dataAnalysisShown, false)) Unload();
}

void frmFlags::ViewDefinedGroup() {
  const std::string name = Selected();
  if (name.empty()) return;
  const std::optional<std::vector<std::string>> rules = ReadDefinition(s_, name);
  // A definition that cannot be read is told to the user, and no list is opened; an unreadable
  // group is not shown as an empty one.
  if (!rules) return Tell(s_, DefinitionUnreadableText(name), ui::MsgIcon::Critical, kFlagsCaption);
  ViewCustomGroup(s_, *rules, name);
}

void frmFlags::ViewWholeSchool() {
  // Switching to the flag view rests on the option's click handler, which runs Choose and fills
  // the list searched below.
  optFlags.SetValue(true);
  int whole = -1;
  for (int k = 0; k < ListFlags.ListCount() && whole < 0; ++k)
    if (ListFlags.List(k).starts_with("?")) whole = k;
  if (whole < 0) {
    ListFlags.AddItem("?-Whole School");
    // The sorted list decides where the new line lands, so it is looked up again instead of being
    // taken as the last one. The line goes into the list box; nothing is written to the flag file
    // here.
    for (int k = 0; k < ListFlags.ListCount() && whole < 0; ++k)
      if (ListFlags.List(k).starts_with("?")) whole = k;
  }
  ListFlags.SetListIndex(whole);
  ViewGroup();
}

void frmFlags::ViewSingleFlag(const std::string& item) {
  optFlags.SetValue(true);
  // The list is cut down to this one flag, so index 0 is certain to be the wanted line.
  FillList({item});
  ListFlags.SetListIndex(0);
  Show();
  ViewGroup();
}

void frmFlags::AddPressed() {
  // The timers stand still while the questions are open. The early returns of AddFlag and
  // NewStaffMember come back here, so neither has to restart them.
  StopTimers(s_);
  if (view_ == View::Flags) AddFlag();
  if (view_ == View::Roll || view_ == View::Advisor) NewStaffMember();
  // The timers start again even in the flag view, so the pause is forgotten; otherwise leaving the
  // view would start them a second time.
  timersPaused_ = false;
  StartNetworking(s_);
}

void frmFlags::AddFlag() {
  const std::string letter = AskText(s_, "Enter a single character (case sensitive) for the flag", kAddFlagTitle).value_or("");
  if (letter.empty()) return;
  const std::string name = AskText(s_, "Enter the name for your new group:" + letter, kAddFlagTitle).value_or("");
  if (name.empty()) return;
  // The form of a flag line: letter "B" and name "Band" give "B-Band".
  const std::string line = letter + "-" + name;
  // A letter already in use is allowed, but only after a second question. The letters are compared
  // with the lines now in the list.
  if (FlagLetterRegistered(Items(), letter[0]) &&
      Ask(s_, "The flag " + letter.substr(0, 1) + " is already registered. Add it again?", ui::MsgButtons::YesNo,
          ui::MsgIcon::Exclamation, kAddFlagTitle) != ui::MsgResult::Yes)
    return;
  if (Ask(s_, line + " ... Is this correct?", ui::MsgButtons::OKCancel, ui::MsgIcon::None, kAddFlagTitle) !=
      ui::MsgResult::OK) {
    host().Beep();
    return;
  }
  try {
    FillList(AddFlagLine(s_, Items(), line));
  } catch (const FileError& e) {
    // After a failure the list is read back from the file, so the window shows what is really
    // stored and not what was asked for.
    FillList(ShownFlagList(ReadFlagLines(s_)));
    Tell(s_, "The flag may not have been added. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kAddFlagTitle);
    return;
  }
  // Selected by its text, because the sorted list decides the position.
  ListFlags.SetText(line);
}

void frmFlags::RemoveFlag() {
  const std::string line = Selected();
  if (line.empty()) return;
  const std::string letter(1, FlagLetterOf(line));
  const std::string description = FlagDescriptionOf(line);
  if (Ask(s_, "Are you sure you want to remove flag " + letter + " for \"" + description + "\"?",
          ui::MsgButtons::OKCancel, ui::MsgIcon::Exclamation, "Warning ...") != ui::MsgResult::OK)
    return;
  // Stopped only after the first question is confirmed, so the returns above have no timers to
  // restart.
  StopTimers(s_);
  const ui::MsgResult members =
      Ask(s_,
          "Would you also like to remove the members from \"" + description + "\"? Note: Click\"No\" to leave the " +
              letter + " flag in the their records to be used later.",
          ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, "Warning ...");
  try {
    // Only Yes touches the student records. That step comes before the flag line is taken out, so
    // if it fails with a file error the flag is still registered and can be removed again.
    if (members == ui::MsgResult::Yes) {
      RemoveFlagMembers(s_, letter[0]);
      SayLocalOnly("Taking the flag out of the records");
    }
    FillList(RemoveFlagLine(s_, Items(), line));
  } catch (const FileError& e) {
    FillList(ShownFlagList(ReadFlagLines(s_)));
    Tell(s_, "The flag may not have been removed. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, "Warning ...");
  }
  // The refilled list has no selection, so the buttons that act on one are taken away until the
  // next click.
  cmdRemove.SetVisible(false);
  cmdView.SetEnabled(false);
  timersPaused_ = false;
  StartNetworking(s_);
}

void frmFlags::NewStaffMember() {
  const std::string typed =
      AskText(s_, "Staff codes may contain only letters of the alphabet. The code can be no more than 4 letters long.",
              "Enter New Staff Code")
          .value_or("");
  if (typed.empty()) return;
  // Checked before anything is stored. The lower-case copy serves the test only; AddStaffCode gets
  // the text as typed.
  if (!IsStaffCodeText(AsciiLower(typed))) {
    Tell(s_, typed + " contains an illegal character, please use only letters of the alphabet.", ui::MsgIcon::None,
         "Please try again.");
    return;
  }
  StaffAdd added;
  try {
    added = AddStaffCode(s_, typed);
    // Shared only when the code was really added. Sharing may fail after the add has succeeded,
    // which is why the message below says "may not have been added".
    if (added.end == StaffAddEnd::Added) ShareStaffCode(s_, added.code);
  } catch (const FileError& e) {
    Tell(s_, "The staff code may not have been added. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         "Enter New Staff Code");
    return;
  }
  // Every refusal returns with its own message, so only an added code reaches the refill below.
  switch (added.end) {
    case StaffAddEnd::AlreadyListed:
      return Tell(s_, typed + " is already in your list of staff codes.", ui::MsgIcon::None, "PLEASE NOTE:");
    case StaffAddEnd::TooLong:
      return Tell(s_, StaffCodeTooLongText(typed), ui::MsgIcon::None, "Please try again.");
    case StaffAddEnd::NoKeyLeft:
      return Tell(s_, "No staff code beginning with " + typed.substr(0, 1) + " can be added: every key of that letter is in use.",
                  ui::MsgIcon::None, "PLEASE NOTE:");
    case StaffAddEnd::Empty:
    case StaffAddEnd::NotLettersAndDigits:
      return Tell(s_, typed + " contains an illegal character, please use only letters of the alphabet.",
                  ui::MsgIcon::None, "Please try again.");
    case StaffAddEnd::Added: break;
  }
  FillList(StaffCodeItems(s_.core.StaffTable));
  // Uses the code handed back by the add and not the typed text, since the list shows codes as
  // they are stored.
  ListFlags.SetText(added.code);
}

void frmFlags::Consolidate() {
  const std::string into = Selected();
  if (into.empty()) return;
  const std::string answer =
      AskText(s_, "Enter the code you want to consolodate into the " + into + " ethnic group.", "Merging Ethinc Codes")
          .value_or("");
  if (answer.empty()) return;
  // The list is emptied before the merge, so no code that is about to disappear can be picked. The
  // target is already held in into. After a failure the list stays empty until a view is chosen
  // again.
  FillList({});
  GrayButtons();
  try {
    ConsolidateEthnicCodes(s_, into, answer);
    FillList(EthnicCodeItems(s_));
  } catch (const FileError& e) {
    Tell(s_, "The ethnic codes may not have been merged. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         "Merging Ethinc Codes");
  }
  SayLocalOnly("Merging the ethnic codes");
}

void ShowFlags(ProgramState& s) {
  auto* window = WindowToOpen<frmFlags>(s);
  // No window to open means nothing to show, and the call ends quietly.
  if (!window) return;
  window->Show();
}

}  // namespace kvt
