/*
 * Walks the rows of an open member list and puts one flag letter into the students' registers.
 * OpenFor ties the window to a list and must come first; FlagChosen then opens the options, and
 * StartFlagging fixes the flag, the row count and the column before KeepRolling goes row by row.
 * When a prompt is wanted, KeepRolling returns with the student in walked_ and the buttons shown,
 * and cmdAdd and cmdSkip re-enter it through Skip. So position_, count_, column_ and walked_ carry
 * the walk from one click to the next.
 */
#include "groups/windows/frmAutoFlag.h"

#include <algorithm>

#include "core/lookup/GradeText.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "groups/AutoFlag.h"
#include "groups/FlagChanges.h"
#include "groups/FlagFile.h"
#include "groups/MemberChanges.h"
#include "groups/windows/FlagsTexts.h"
#include "groups/windows/frmListMembers.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kOpenHeight = 5160;
// The options frame runs from 4320 to 8160, so this height has room for all of it.
constexpr int kChosenHeight = 8715;

// A key with no staff code is shown between exclamation marks, so key 123 reads "!123!" instead of
// leaving a blank.
std::string StaffShown(const ProgramState& s, const std::string& key) {
  const std::optional<std::string> code = StaffCodeOfKey(s.core.StaffTable, key);
  return code ? RTrim(*code) : "!" + key + "!";
}

}  // namespace

frmAutoFlag::frmAutoFlag(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Automatically Flag Group ");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Place();
  Wire();
}

void frmAutoFlag::Place() {
  Move(0, 0, 6120, kOpenHeight);
  GroupTitle.Move(120, 120, 5760, 315);
  GroupTitle.SetFontBold(true);
  warning.Move(120, 420, 5760, 435);
  warning.SetForeColor(ui::Rgb(255, 0, 0));
  warning.SetWordWrap(true);
  Frame2.SetCaption("Select the Group Flag");
  Frame2.Move(120, 840, 5760, 2880);
  ListFlags.Move(120, 300, 5520, 2460);
  ListFlags.SetFontName("Courier New");
  ListFlags.SetFontSize(9.75);
  PromptFrame.SetCaption("Flagging in Progress");
  PromptFrame.Move(120, 240, 5520, 2520);
  PromptFrame.SetVisible(false);
  Shape1.Move(120, 270, 5280, 960);
  Student.Move(240, 330, 5040, 255);
  Student.SetFontBold(true);
  ID.Move(240, 630, 2400, 255);
  GradeLevel.Move(2760, 630, 2520, 255);
  Roll.Move(240, 930, 5040, 255);
  ProgressBar1.Move(120, 1320, 5280, 255);
  Label5.SetCaption("Flagging has been successfully completed");
  Label5.Move(120, 1650, 5280, 255);
  Label5.SetVisible(false);
  cmdAdd.SetCaption("Add to Group");
  cmdAdd.Move(120, 1980, 1260, 375);
  cmdSkip.SetCaption("Skip");
  cmdSkip.Move(1440, 1980, 1260, 375);
  cmdView.SetCaption("View Record");
  cmdView.Move(2760, 1980, 1260, 375);
  cmdStop.SetCaption("Stop Flagging");
  cmdStop.Move(4080, 1980, 1320, 375);
  cmdFlags.SetCaption("Start Flagging Group");
  cmdFlags.Move(120, 3840, 2640, 375);
  cmdFlags.SetEnabled(false);
  cmdUnFlag.SetCaption("Unflag Group");
  cmdUnFlag.Move(2880, 3840, 1500, 375);
  cmdUnFlag.SetVisible(false);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.Move(4500, 3840, 1380, 375);
  cmdCancel.SetCancel(true);
  fraOptions.Move(120, 4320, 5760, 3840);
  fraOptions.SetVisible(false);  // below the window's first height, until a flag is chosen
  optNoPrompt.SetCaption("Add Flags with No Prompting ...");
  optNoPrompt.Move(120, 300, 5400, 255);
  // The starting choice. KeepRolling never tests it: with neither of the other two options set, it
  // adds the flag without asking.
  optNoPrompt.SetValue(true);
  lblNoPrompt.SetCaption("All members of the group will be flagged without your intervention");
  lblNoPrompt.Move(420, 570, 5220, 435);
  lblNoPrompt.SetWordWrap(true);
  optAllPrompts.SetCaption("Add Flags with Full Prompting ...");
  optAllPrompts.Move(120, 1080, 5400, 255);
  lblAllPrompts.SetCaption("You will be given the choice to add or not add the flag for each member of the group.");
  lblAllPrompts.Move(420, 1350, 5220, 435);
  lblAllPrompts.SetWordWrap(true);
  optSmartFlagging.SetCaption("Smart Flagging ...");
  optSmartFlagging.Move(120, 1860, 5400, 255);
  lblSmartStart.SetCaption("Flags will");
  lblSmartStart.Move(420, 2160, 780, 255);
  Label4.SetCaption("ONLY");
  Label4.Move(1200, 2160, 540, 255);
  Label4.SetFontBold(true);
  lblSmartMiddle.SetCaption("be added to records with entries made in the last");
  lblSmartMiddle.Move(1740, 2160, 3840, 255);
  SmartyPants.SetCaption("14");
  SmartyPants.Move(420, 2460, 420, 255);
  SmartyPants.SetFontBold(true);
  lblSmartEnd.SetCaption("days.");
  lblSmartEnd.Move(840, 2460, 600, 255);
  cmdAddDay.SetCaption("+");
  cmdAddDay.Move(1560, 2400, 375, 375);
  cmdSubDay.SetCaption("-");
  cmdSubDay.Move(2000, 2400, 375, 375);
  chkSmartPrompt.SetCaption("with prompting");
  chkSmartPrompt.Move(420, 2880, 2040, 255);
  chkReverseRule.SetCaption("reverse rule");
  chkReverseRule.Move(2640, 2880, 2040, 255);
  // FlagChosen enables this same set, so a new option control belongs in both lists or it stays
  // gray.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&optNoPrompt, &optAllPrompts, &optSmartFlagging, &cmdAddDay,
                                                            &cmdSubDay, &chkSmartPrompt, &chkReverseRule})
    c->SetEnabled(false);
}

void frmAutoFlag::Wire() {
  ListFlags.OnClick = [this] { FlagChosen(); };
  // Touching a detail of smart flagging also selects that option, so the setting is not left
  // without effect under another choice.
  chkSmartPrompt.OnClick = [this] { ChooseSmart(); };
  chkReverseRule.OnClick = [this] {
    Label4.SetCaption(chkReverseRule.Value() == ui::kChecked ? "NOT" : "ONLY");
    ChooseSmart();
  };
  cmdAddDay.OnClick = [this] {
    SmartyPants.SetCaption(std::to_string(Days() + 1));
    ChooseSmart();
  };
  cmdSubDay.OnClick = [this] {
    // The count stops at 1: from 2 the button gives 1, and from 1 it changes nothing.
    if (Days() > 1) SmartyPants.SetCaption(std::to_string(Days() - 1));
    ChooseSmart();
  };
  cmdFlags.OnClick = [this] { StartFlagging(); };
  // The walk goes on even when the add failed, since AddTheFlag has already told the user why.
  cmdAdd.OnClick = [this] {
    AddTheFlag();
    Skip();
  };
  cmdSkip.OnClick = [this] { Skip(); };
  cmdView.OnClick = [this] {
    // Reads the record again by its number, so the record screen gets the student as now on file
    // and not the copy taken when the walk stopped. Number 0 means no member has been reached yet.
    if (walked_.recordNo != 0) OpenWindow(s_, s_.ports.recordScreen.video, ReadStudent(s_, walked_.recordNo));
  };
  cmdStop.OnClick = [this] { Unload(); };
  cmdCancel.OnClick = [this] { Unload(); };
  cmdUnFlag.OnClick = [this] { UnflagGroup(); };
}

// The caption itself is the store for the number of days; there is no separate field to keep in
// step.
int frmAutoFlag::Days() const { return static_cast<int>(Val(SmartyPants.Caption())); }

// The list is kept by pointer and read again during the walk and after unflagging, so it has to
// outlive its use here. flagGroup must be true only when the list's caption begins with the flag's
// letter, because UnflagGroup takes the letter from there.
void frmAutoFlag::OpenFor(frmListMembers& list, bool flagGroup) {
  list_ = &list;
  if (!Loaded()) Load();
  SetHeight(kOpenHeight);
  // Starts at the middle of the list's width and is centred on its height, but never above the
  // screen. A list at top 3000 with height 4160 puts this window of 5160 at 3000 - 500 = 2500; at
  // top 300 the result would be -200, so 0 is used.
  Move(list.Left() + list.Width() / 2, std::max(0, list.Top() - (Height() - list.Height()) / 2));
  GroupTitle.SetCaption(list.Caption());
  cmdUnFlag.SetVisible(flagGroup);
  const SharingValues& sharing = s_.core.sharing;
  // No warning when NetUserStatus is empty or this is the Publisher's own station, the two cases
  // where the sentence about not sending would not apply.
  warning.SetCaption(sharing.NetUserStatus.empty() || IsPublisherStation(sharing) ? "" : std::string("Flagging") + kLocalOnly);
  ListFlags.Clear();
  try {
    for (const std::string& line : ShownFlagList(ReadFlagLines(s_))) ListFlags.AddItem(line);
  } catch (const FileError& e) {
    // After a failed read the list stays empty but the window still opens, as Unflag Group does
    // not need the list.
    Tell(s_, FileErrorMessage(s_, e), ui::MsgIcon::Critical, Caption());
  }
  Show();
}

void frmAutoFlag::FlagChosen() {
  if (ListFlags.ListIndex() < 0) return;
  cmdFlags.SetEnabled(true);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&optNoPrompt, &optAllPrompts, &optSmartFlagging, &cmdAddDay,
                                                            &cmdSubDay, &chkSmartPrompt, &chkReverseRule})
    c->SetEnabled(true);
  SetHeight(kChosenHeight);
  fraOptions.SetVisible(true);
}

void frmAutoFlag::ChooseSmart() { optSmartFlagging.SetValue(true); }

void frmAutoFlag::StartFlagging() {
  if (!list_ || ListFlags.ListIndex() < 0) return;
  PromptFrame.SetVisible(true);
  ListFlags.SetVisible(false);
  fraOptions.SetVisible(false);
  cmdFlags.SetEnabled(false);
  cmdUnFlag.SetEnabled(false);
  // The options are hidden now, so the window shrinks to 4320 + 600 = 4920.
  SetHeight(fraOptions.Top() + 600);
  // The letter is the first character of the chosen line; the rest of the line is only for the
  // reader.
  flag_ = ListFlags.Text().empty() ? ' ' : ListFlags.Text()[0];
  cmdStop.SetCancel(true);
  count_ = static_cast<int>(list_->Count());
  ProgressBar1.SetMin(0);
  // At least 1, so that an empty list still gives the bar a range. DoneWithThis fills the bar with
  // the same expression.
  ProgressBar1.SetMax(std::max(1, count_));
  // Column 3 is the preferred way to identify a member. If it is blank in the first row, column 1
  // is used instead, and the choice holds for the whole walk.
  column_ = Trim(list_->gridMembers.Cell(1, 3)).empty() ? 1 : 3;
  position_ = 0;
  // True means the walk waits at a prompt and the buttons carry it on. False means it ran to the
  // end in this one call, so the closing message belongs here.
  if (KeepRolling()) return;
  Tell(s_, "Your group has been flagged.", ui::MsgIcon::Information, Caption());
  Unload();
}

// Goes on from position_ until a member needs a question or the rows run out. Row numbers start at
// 1 and position_ is raised before the read, so it always names the row in hand. The grid is read
// live at each step while count_ and column_ stay fixed, so the list's rows must not be rearranged
// during a prompted walk.
bool frmAutoFlag::KeepRolling() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&ID, &GradeLevel, &Roll, &cmdSkip, &cmdAdd, &cmdView})
    c->SetVisible(false);
  const bool smart = optSmartFlagging.Value();
  const bool reversed = chkReverseRule.Value() == ui::kChecked;
  const bool smartPrompt = chkSmartPrompt.Value() == ui::kChecked;
  for (;;) {
    // Also ends an empty list at once: with count_ 0 the test 0 >= 0 holds before any row is read.
    if (position_ >= count_ || !list_) {
      DoneWithThis();
      return false;
    }
    ++position_;
    ProgressBar1.SetValue(position_);
    const std::string cell = Trim(list_->gridMembers.Cell(position_, column_));
    // The column decides which half of ListedStudent is filled; the other half stays empty.
    const ListedStudent member = column_ == 3 ? ListedStudent{"", cell} : ListedStudent{cell, ""};
    std::optional<StudentOnFile> found = FindListedStudent(s_, member);
    if (!found) {
      // Never the record read last: a member not found is passed over.
      Tell(s_, cell + " could not be found. This member was skipped.", ui::MsgIcon::Exclamation, Caption());
      continue;
    }
    walked_ = std::move(*found);
    Student.SetCaption(CommaForm(SwappedNameOrder(walked_.record.Name())));
    bool ask = false;
    if (optAllPrompts.Value()) {
      ask = true;
    } else if (smart) {
      // A record that does not qualify is passed over without a message and before any prompt, so
      // with prompting on the user is asked only about those that do.
      if (!SmartFlagQualifies(walked_.record.History(), s_.core.dj, Days(), reversed)) continue;
      ask = smartPrompt;
    }
    if (ask) {
      ShowStopped();
      return true;
    }
    AddTheFlag();
  }
}

void frmAutoFlag::ShowStopped() {
  const StudentRecord& r = walked_.record;
  ID.SetCaption(r.StudentID());
  std::string grade = GradeTextOf(s_, std::string(1, r.GradeCode()));
  // Only a grade that reads as a number gets the word: "9" becomes "9 Grade", while "K" stays as
  // it is.
  if (Val(grade) > 0) grade += " Grade";
  GradeLevel.SetCaption(grade);
  Roll.SetCaption(StaffShown(s_, r.RollKey()) + " / " + StaffShown(s_, r.AdvisorKey()));
  for (ui::Control* c : std::initializer_list<ui::Control*>{&ID, &GradeLevel, &Roll, &cmdSkip, &cmdAdd, &cmdView})
    c->SetVisible(true);
}

// Serves both the unprompted walk and the Add button, working on whichever member walked_ holds. A
// file error is told and ends only this one add, not the walk.
void frmAutoFlag::AddTheFlag() {
  if (walked_.recordNo == 0) return;
  FlagAddEnd end = FlagAddEnd::AlreadyHeld;
  try {
    // Read afresh: the record screen may have changed the student meanwhile.
    walked_ = ReadStudent(s_, walked_.recordNo);
    end = AddFlagTo(s_, walked_, flag_);
  } catch (const FileError& e) {
    Tell(s_, "The flag was not added. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, Caption());
    return;
  }
  // Only a full register is reported; a flag that was added or already held passes in silence.
  if (end == FlagAddEnd::RegisterFull)
    Tell(s_, FullRegisterText(walked_.record.Name()), ui::MsgIcon::Exclamation, Caption());
}

void frmAutoFlag::Skip() {
  // With 3 members, a click at position 3 finishes here; at position 2 the walk goes on to row 3.
  if (position_ >= count_) return DoneWithThis();
  KeepRolling();
}

// Leaves the window open with cmdStop as its close button. After an unprompted run StartFlagging
// unloads it; after a prompted one the user does.
void frmAutoFlag::DoneWithThis() {
  cmdStop.SetCaption("Close Window");
  Label5.SetVisible(true);
  ProgressBar1.SetValue(std::max(1, count_));
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdSkip, &cmdAdd, &cmdView, &Student, &ID, &GradeLevel,
                                                            &Roll, &Shape1})
    c->SetVisible(false);
}

void frmAutoFlag::UnflagGroup() {
  const std::string title = GroupTitle.Caption();
  if (Ask(s_, "Are you sure you would like to remove all students from this group?", ui::MsgButtons::YesNo,
          ui::MsgIcon::Question, "Unflag " + title) != ui::MsgResult::Yes)
    return;
  // The group's title begins with its flag letter, and that letter is what gets removed from the
  // records.
  const char letter = title.empty() ? ' ' : title[0];
  std::size_t removed = 0;
  try {
    removed = RemoveFlagMembers(s_, letter);
  } catch (const FileError& e) {
    Tell(s_, "No flag was removed. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, "Unflag " + title);
    return;
  }
  Tell(s_, std::to_string(removed) + " Students have been removed from " + title, ui::MsgIcon::Information,
       "Unflag " + title);
  // The pointer is taken before Unload so that the refresh needs nothing from this window. The
  // list is rebuilt only if it is still loaded, since its members have just lost the flag.
  frmListMembers* list = list_;
  Unload();
  if (list && list->Loaded()) list->Rebuild();
}

}  // namespace kvt
