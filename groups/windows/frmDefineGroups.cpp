/*
 * Builds a custom group from a list of rule texts and can sample, save, delete or view it. Choose
 * fills the left list from one source, AppendRule turns the selected item into a line of
 * GroupRules, and the other actions read those lines back through Rules, so that list box is the
 * one place where the working rules live. Clicking a saved group loads its rules into the same
 * box. A successful save is remembered by name and rules, which ListTitle uses when the group is
 * viewed.
 */
#include "groups/windows/frmDefineGroups.h"

#include <utility>

#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "groups/FlagFile.h"
#include "groups/GroupLists.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmListMembers.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kCaption = "Define a Custom Group";
constexpr const char* kSaveTitle = "Save Custom Group Definition";

}  // namespace

frmDefineGroups::frmDefineGroups(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption(kCaption);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Place();
  Wire();
}

void frmDefineGroups::Place() {
  Move(0, 0, 11070, 5745);
  Frame1.Move(120, 120, 3600, 4935);
  ListFlags.Move(120, 300, 3360, 4500);
  // Sorting can place an item elsewhere than where it was added, so the code works with the
  // selected text and does not match positions to the source's own order.
  ListFlags.SetSorted(true);
  ListFlags.SetFontName("Courier New");
  ListFlags.SetFontSize(9.75);
  fraSelect.SetCaption("Select:");
  fraSelect.Move(3840, 120, 2520, 2730);
  // Nine options in steps of 270 start at 270, so the last one sits at 2430 and ends at 2685, just
  // inside the frame's height of 2730. A tenth would need a taller frame.
  int top = 270;
  const std::pair<ui::OptionButton*, const char*> options[] = {
      {&optRoll, "Roll"},         {&optAdv, "Advisor"},          {&optGrade, "Grade Level"},
      {&optFlags, "Flag Register"}, {&optEthnic, "Ethnic Code"},  {&optCons, "Status"},
      {&optAssigned, "Assigned Cons."}, {&optQX, "Quorin Level"}, {&optDefinedGroups, "Defined Groups"}};
  for (const auto& [option, caption] : options) {
    option->SetCaption(caption);
    option->Move(150, top, 2250, 255);
    top += 270;
  }
  // These sources have no rule that matches anyone yet.
  for (ui::OptionButton* gray : {&optFlags, &optEthnic, &optCons, &optAssigned}) gray->SetEnabled(false);
  lblGray.SetCaption("Options in gray are not yet available. Please call " + s_.install.supportPhone +
                     " to ask for them.");
  lblGray.Move(3840, 2910, 2520, 855);
  lblGray.SetWordWrap(true);
  cmdAddGroup.SetCaption("Add Selected Group");
  cmdAddGroup.Move(3840, 3840, 2520, 375);
  cmdLimitGroup.SetCaption("Limit to Selected Group");
  cmdLimitGroup.Move(3840, 4260, 2520, 375);
  cmdExcludeGroup.SetCaption("Exclude Selected Group");
  cmdExcludeGroup.Move(3840, 4680, 2520, 375);
  // Gray until an item is clicked; SourceClicked turns them on.
  for (ui::CommandButton* verb : {&cmdAddGroup, &cmdLimitGroup, &cmdExcludeGroup}) verb->SetEnabled(false);
  fraRules.SetCaption("Group Rules:");
  fraRules.Move(6480, 120, 4440, 2160);
  GroupRules.Move(120, 300, 4200, 1740);
  cmdMoveUp.SetCaption("Move Rule Up");
  cmdMoveUp.Move(6480, 2340, 1440, 375);
  cmdMoveRuleDown.SetCaption("Move Rule Down");
  cmdMoveRuleDown.Move(7980, 2340, 1440, 375);
  cmdRemoveRule.SetCaption("Remove Rule");
  cmdRemoveRule.Move(9480, 2340, 1440, 375);
  cmdDeleteDefinition.SetCaption("Delete Definition");
  cmdDeleteDefinition.Move(6480, 2760, 1440, 375);
  lblSample.SetCaption("Members found:");
  lblSample.Move(7980, 2820, 1440, 255);
  NumberInGroup.SetCaption("0");
  NumberInGroup.Move(9480, 2820, 1440, 255);
  GroupSample.Move(6480, 3180, 2400, 1875);
  cmdSampleGroup.SetCaption("Sample Defined Group");
  cmdSampleGroup.Move(9000, 3180, 1920, 495);
  cmdSaveDefinition.SetCaption("Save Group Definition");
  cmdSaveDefinition.Move(9000, 3720, 1920, 495);
  cmdViewDefinedGroup.SetCaption("View Defined Group");
  cmdViewDefinedGroup.Move(9000, 4260, 1920, 495);
  HideRuleButtons();
  cmdDeleteDefinition.SetVisible(false);
}

void frmDefineGroups::Wire() {
  OnLoad = [this] {
    // The window's middle is put a third of the way down the screen. With a screen height of 11520
    // the top is 3840 - 2872 = 968; with 7200 it would be -472, so 0 is used.
    Move((ScreenWidth() - Width()) / 2, std::max(0, ScreenHeight() / 3 - Height() / 2));
    // Replaces the caption given in Place, so the option shows the wording held in the program's
    // state.
    optQX.SetCaption(s_.core.LevelWord);
    addRuleMade_ = false;
    optDefinedGroups.SetValue(true);
    // Fills the list directly, so the first view does not depend on the option raising a click.
    Choose(Source::Defined);
  };
  const std::pair<ui::OptionButton*, Source> sources[] = {
      {&optRoll, Source::Roll},       {&optAdv, Source::Advisor},          {&optGrade, Source::Grade},
      {&optFlags, Source::Flags},     {&optEthnic, Source::Ethnic},        {&optCons, Source::Status},
      {&optAssigned, Source::Assigned}, {&optQX, Source::Level},           {&optDefinedGroups, Source::Defined}};
  // The target is copied under a new name because a structured binding cannot be captured by
  // itself before C++20.
  for (const auto& [option, source] : sources) option->OnClick = [this, to = source] { Choose(to); };
  ListFlags.OnClick = [this] { SourceClicked(); };
  cmdAddGroup.OnClick = [this] { AppendRule(RuleVerb::Add); };
  cmdLimitGroup.OnClick = [this] { AppendRule(RuleVerb::Limit); };
  cmdExcludeGroup.OnClick = [this] { AppendRule(RuleVerb::Exclude); };
  GroupRules.OnClick = [this] { ShowRuleButtons(); };
  cmdMoveUp.OnClick = [this] { MoveRule(-1); };
  cmdMoveRuleDown.OnClick = [this] { MoveRule(1); };
  cmdRemoveRule.OnClick = [this] { RemoveRule(); };
  cmdDeleteDefinition.OnClick = [this] { DeleteDefinitionAsked(); };
  cmdSaveDefinition.OnClick = [this] { SaveDefinitionAsked(); };
  cmdSampleGroup.OnClick = [this] { SampleGroup(); };
  cmdViewDefinedGroup.OnClick = [this] { ViewDefinedGroup(); };
}

// Drops the rule selection together with the buttons that act on it, so no button is left without
// a rule to work on. It hides Delete Definition too, so a caller that wants that button must show
// it afterwards.
void frmDefineGroups::HideRuleButtons() {
  GroupRules.SetListIndex(-1);
  for (ui::CommandButton* b : {&cmdMoveUp, &cmdMoveRuleDown, &cmdRemoveRule, &cmdDeleteDefinition}) b->SetVisible(false);
}

void frmDefineGroups::ShowRuleButtons() {
  // Clearing the selection can arrive here as a click as well; with no rule selected nothing is
  // shown.
  if (GroupRules.ListIndex() < 0) return;
  // Delete Definition is not among these, as it belongs to a selected saved group and not to a
  // selected rule.
  for (ui::CommandButton* b : {&cmdMoveUp, &cmdMoveRuleDown, &cmdRemoveRule}) b->SetVisible(true);
}

// Changes the source and refills the left list, leaving the rules already made untouched, so one
// group can mix rules from several sources.
void frmDefineGroups::Choose(Source source) {
  source_ = source;
  ListFlags.Clear();
  HideRuleButtons();
  const CoreState& c = s_.core;
  std::vector<std::string> items;
  std::string caption;
  try {
    switch (source) {
      case Source::Roll:
        // Each case sets the caption before it reads its items. If the read fails, the frame still
        // names the source and the list stays empty.
        caption = "Select a roll to create a rule:";
        items = StaffCodeItems(c.StaffTable);
        break;
      case Source::Advisor:
        caption = "Select an advisor to create a rule:";
        items = StaffCodeItems(c.StaffTable);
        break;
      case Source::Grade:
        caption = "Select a grade to create a rule:";
        items = GradeTextItems(s_);
        break;
      case Source::Level:
        caption = "Select an QX to create a rule:";
        items = LevelItems(c.site);
        break;
      case Source::Status:
        caption = "Select a status to create a rule:";
        items = StageItems(c.site);
        break;
      case Source::Assigned:
        caption = "Select a consequence to create a rule:";
        items = AssignedItems(c.site);
        break;
      case Source::Ethnic:
        caption = "Select an ethnicity to create a rule:";
        items = EthnicCodeItems(s_);
        break;
      case Source::Flags:
        caption = "Select a flag to create a rule:";
        items = ShownFlagList(ReadFlagLines(s_));
        break;
      case Source::Defined:
        caption = "Saved Custom Defined Groups:";
        items = DefinedGroupItems(s_);
        break;
    }
  } catch (const FileError& e) {
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Critical, kCaption);
  }
  Frame1.SetCaption(caption);
  for (const std::string& item : items) ListFlags.AddItem(item);
}

void frmDefineGroups::SourceClicked() {
  if (ListFlags.ListIndex() < 0) return;
  // Must come before the saved group is loaded, because it would hide the Delete Definition button
  // shown further down.
  HideRuleButtons();
  if (source_ == Source::Defined) {
    const std::optional<std::vector<std::string>> rules = ReadDefinition(s_, ListFlags.Text());
    if (!rules) {
      // A definition that cannot be read leaves the present rules as they were.
      Tell(s_, "That definition is no longer valid", ui::MsgIcon::Exclamation, kCaption);
    } else {
      // The saved rules take the place of those in the box; they are not added to them.
      GroupRules.Clear();
      for (const std::string& rule : *rules) GroupRules.AddItem(rule);
      cmdDeleteDefinition.SetVisible(true);
    }
  }
  cmdAddGroup.SetEnabled(true);
  // Limit and Exclude wait until Add has been used since the window loaded. The mark is read at a
  // click in the left list, so they open at the next click there and not at the moment Add is
  // pressed.
  cmdExcludeGroup.SetEnabled(addRuleMade_);
  cmdLimitGroup.SetEnabled(addRuleMade_);
}

void frmDefineGroups::AppendRule(RuleVerb verb) {
  // The verb buttons stay enabled when the source changes and the list is refilled, so a press can
  // come with nothing selected; the empty text then keeps a rule from being added.
  const std::string item = ListFlags.ListIndex() < 0 ? "" : ListFlags.Text();
  // Saved groups have no rule field, so with that source showing no pair matches and GroupRules
  // stays as it is.
  const std::pair<Source, RuleField> fields[] = {
      {Source::Roll, RuleField::Roll},       {Source::Advisor, RuleField::Advisor}, {Source::Grade, RuleField::Grade},
      {Source::Level, RuleField::Level},     {Source::Flags, RuleField::Flag},      {Source::Ethnic, RuleField::Ethnic},
      {Source::Status, RuleField::Status},   {Source::Assigned, RuleField::Assigned}};
  for (const auto& [source, field] : fields)
    if (source == source_ && !item.empty()) GroupRules.AddItem(GroupRuleText(verb, field, item));
  if (verb == RuleVerb::Add) addRuleMade_ = true;
}

// Returns the rules from top to bottom, the order in which they are saved and sampled.
std::vector<std::string> frmDefineGroups::Rules() const {
  std::vector<std::string> rules;
  for (int k = 0; k < GroupRules.ListCount(); ++k) rules.push_back(GroupRules.List(k));
  return rules;
}

void frmDefineGroups::MoveRule(int by) {
  const int at = GroupRules.ListIndex();
  const int to = at + by;
  // Both ends are checked, and the missing selection on its own: with nothing selected, moving
  // down gives -1 + 1 = 0, which would pass as a valid row.
  if (at < 0 || to < 0 || to >= GroupRules.ListCount()) return;
  // A swap with the neighbour: rule 2 moved by -1 lands in row 1 and the old rule 1 goes to row 2.
  const std::string moving = GroupRules.List(at);
  GroupRules.SetList(at, GroupRules.List(to));
  GroupRules.SetList(to, moving);
  // The selection follows the rule, so repeated presses carry the same one further.
  GroupRules.SetListIndex(to);
}

void frmDefineGroups::RemoveRule() {
  const int at = GroupRules.ListIndex();
  if (at < 0) return;
  GroupRules.RemoveItem(at);
  HideRuleButtons();
}

// Repeats the question after a refused name or a failed write, offering the last name typed so
// that it can be corrected. Cancel and an empty name both end it with nothing saved.
void frmDefineGroups::SaveDefinitionAsked() {
  std::string offered = "Defined Group";
  for (;;) {
    const std::string name = AskText(s_, "Enter a Name for your Definition", kSaveTitle, offered).value_or("");
    if (name.empty()) return;
    offered = name;
    if (const std::optional<std::string> refused = DefinitionNameRefusal(name)) {
      Tell(s_, *refused, ui::MsgIcon::Exclamation, kSaveTitle);
      continue;
    }
    try {
      SaveDefinition(s_, name, Rules());
      // Set only after the write succeeded. The pair lets ListTitle tell whether the rules on
      // screen are still those saved under this name.
      savedName_ = name;
      savedRules_ = Rules();
    } catch (const FileError& e) {
      Tell(s_, "[" + FileErrorMessage(s_, e) + "]\rPlease try that again", ui::MsgIcon::Critical, kSaveTitle);
      continue;
    }
    // The other window is given the new name only if it is already loaded.
    if (auto* groups = ExistingWindow<frmFlags>(s_); groups && groups->Loaded()) groups->ListFlags.AddItem(name);
    // Refills the list so the new name shows at once. With another source showing, that list and
    // its selection are left alone.
    if (source_ == Source::Defined) Choose(Source::Defined);
    return;
  }
}

void frmDefineGroups::DeleteDefinitionAsked() {
  // Only a selected saved group can be deleted; the same text under another source would be an
  // ordinary item.
  if (source_ != Source::Defined || ListFlags.ListIndex() < 0) return;
  const std::string name = ListFlags.Text();
  if (Ask(s_, "Are you sure you want to delete this defined group?", ui::MsgButtons::YesNo, ui::MsgIcon::Question,
          name) != ui::MsgResult::Yes)
    return;
  try {
    DeleteDefinition(s_, name);
  } catch (const FileError& e) {
    Tell(s_, "The definition was not deleted. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kCaption);
    return;
  }
  // Reached only after the file change succeeded; on an error the rules and the name stay in view.
  GroupRules.Clear();
  ListFlags.RemoveItem(ListFlags.ListIndex());
  HideRuleButtons();
}

void frmDefineGroups::SampleGroup() {
  // Holds the timers until the function ends, including the early return after an error.
  const TimersPaused paused(s_);
  // The old sample goes first, so a failed run shows an empty list and 0, not figures from earlier
  // rules.
  GroupSample.Clear();
  NumberInGroup.SetCaption("0");
  SampledGroup group;
  try {
    group = SampleCustomGroup(s_, Rules());
  } catch (const FileError& e) {
    Tell(s_, "The group was not sampled. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kCaption);
    return;
  }
  for (const std::string& name : group.names) GroupSample.AddItem(name);
  // The number is taken from the group's own count and not from the length of the names list.
  NumberInGroup.SetCaption(std::to_string(group.numberInGroup));
  HideRuleButtons();
}

// Picks the title in order: the selected saved group, then the last saved name while the rules
// still equal those saved, then whatever item is selected, which may be none. After saving two
// rules as "Choir", adding a third makes the lists differ, so "Choir" is no longer used.
std::string frmDefineGroups::ListTitle() const {
  const std::string selected = ListFlags.ListIndex() < 0 ? "" : ListFlags.Text();
  if (source_ == Source::Defined && !selected.empty()) return selected;
  if (!savedName_.empty() && Rules() == savedRules_) return savedName_;
  return selected;
}

void frmDefineGroups::ViewDefinedGroup() {
  // Title and rules are copied before Unload, since both are read from this window's controls.
  const std::string title = ListTitle();
  const std::vector<std::string> rules = Rules();
  Unload();
  ViewCustomGroup(s_, rules, title);
}

// Samples the rules and opens the member list on the records found. Returns false after a file
// error, which has then been told and no list opened; a group with no members still counts as
// success.
bool ViewCustomGroup(ProgramState& s, const std::vector<std::string>& rules, const std::string& title) {
  GroupChoice choice;
  choice.kind = GroupKind::Sampled;
  choice.item = title;
  {
    // The inner block ends the pause before the member list opens, so the timers are not held
    // while that window is being shown.
    const TimersPaused paused(s);
    try {
      choice.customMembers = SampleCustomGroup(s, rules).records;
    } catch (const FileError& e) {
      Tell(s, "The group was not sampled. " + FileErrorMessage(s, e), ui::MsgIcon::Critical, kCaption);
      return false;
    }
  }
  ShowListMembersFor(s, choice);
  return true;
}

void ShowDefineGroups(ProgramState& s) {
  auto* window = WindowToOpen<frmDefineGroups>(s);
  // With no window to use, the request ends without a message from here.
  if (!window) return;
  window->ShowModal();
}

}  // namespace kvt
