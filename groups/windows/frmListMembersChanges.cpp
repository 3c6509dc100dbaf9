// The member list's buttons that change who belongs to the group: adding,
// Auto Fill, removing, the withdrawn records, automatic flagging, and the
// close with its threshold question and its hidden delete.

#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "core/windows/WaitWindow.h"
#include "groups/FlagChanges.h"
#include "groups/windows/FlagsTexts.h"
#include "groups/windows/frmAutoFlag.h"
#include "groups/windows/frmListMembers.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Changes who belongs to the listed group and closes the window. The handlers act on choice_ and
// the grid that SetGrid filled; each successful add, fill or removal writes through the group
// routines and then calls Rebuild, so the rows, count and buttons come from the files again. File
// errors are caught here and told to the user. Close leads through OnUnload, which may first clear
// threshold marks and then starts networking again, while Shift or Alt on Close goes to the
// deletion of the listed records.
constexpr const char* kAddMembers = "Add Members";
constexpr const char* kAutoFill = "Auto Fill";
constexpr const char* kPublisherOnly = "Please quit KVT and log back on as a 'Publisher' to do this.";


// True on a station that has a sharing status but is not a publisher. An empty status gives false,
// so no warning appears there.
bool LocalOnly(const SharingValues& sharing) {
  return !sharing.NetUserStatus.empty() && !IsPublisherStation(sharing);
}

}  // namespace

void frmListMembers::PlaceChangeButtons() {
  Command1.SetCaption(kAddMembers);
  Command1.Move(120, 6120, 1560, 375);
  cmdRemove.Move(1800, 6120, 1320, 375);
  cmdRemoveAll.SetCaption("All");
  cmdRemoveAll.Move(3180, 6120, 600, 375);
  cmdRemoveWithdawn.SetCaption("Remove  Withdrawn Records");
  cmdRemoveWithdawn.Move(3900, 6120, 2520, 375);
  cmdAutoFlag.SetCaption("Auto Flag this Group");
  cmdAutoFlag.Move(6540, 6120, 2040, 375);
  Command4.SetCaption("Close");
  Command4.Move(9840, 6120, 1260, 375);
  warning.Move(120, 6540, 10980, 255);
  warning.SetForeColor(ui::Rgb(255, 0, 0));
  warning.SetWordWrap(true);
}

void frmListMembers::WireChanges() {
  // Mouse release is used rather than a click because it carries the Shift and Alt state that
  // selects Auto Fill.
  Command1.OnMouseUp = [this](int, int shift, int, int) { AddMembersReleased(shift); };
  cmdRemove.OnClick = [this] { RemoveSelected(); };
  cmdRemoveAll.OnClick = [this] { RemoveAll(); };
  cmdRemoveWithdawn.OnClick = [this] { RemoveWithdrawn(); };
  cmdAutoFlag.OnClick = [this] { AutoFlagGroup(); };
  Command4.OnMouseUp = [this](int, int shift, int, int) { CloseReleased(shift); };
  // Esc closes the list as Close does; Close itself acts on its release
  // (Shift or Alt there is another routine), so it is no Cancel button.
  SetKeyPreview(true);
  // Only Esc without modifiers counts, and it passes 0 on, so the keyboard cannot reach the delete
  // routine this way. Setting code to 0 uses up the key.
  OnKeyDown = [this](int& code, int shift) {
    if (code != ui::key::Escape || shift != 0) return;
    code = 0;
    CloseReleased(0);
  };
  // The threshold question comes first because it reads the grid and the caption. The auto-flag
  // window was opened on this list, so it goes with it. The handler ignores its argument, so
  // nothing here stops the close.
  OnUnload = [this](int&) {
    ClearThresholdsOnUnload();
    if (auto* autoFlag = ExistingWindow<frmAutoFlag>(s_); autoFlag && autoFlag->Loaded()) autoFlag->Unload();
    RunStep(s_, s_.ports.sharing.checkForRequests);
    StartNetworking(s_);
  };
}

void frmListMembers::ShowRemoveFor(const std::string& shownName) {
  // Takes what follows the first comma and space: in "Smith, Ann" the comma is at 5 and the text
  // from 7 on is "Ann". Without a comma, as for a blank row, the button is disabled and keeps its
  // last caption.
  const std::size_t comma = shownName.find(", ");
  if (comma != std::string::npos) cmdRemove.SetCaption(shownName.substr(comma + 2));
  cmdRemove.SetEnabled(comma != std::string::npos);
}

void frmListMembers::ShowChangeButtons() {
  const bool add = OffersAdd(choice_) && !IsStaffStation(s_.core.sharing);
  const bool remove = OffersRemove(choice_);
  Command1.SetVisible(add);
  Command1.SetEnabled(true);
  cmdRemove.SetVisible(remove);
  cmdRemoveAll.SetVisible(remove);
  Label6.SetVisible(remove);
  // ShowRows has just made row 1 the current row, so the button names the student that
  // RemoveSelected would take.
  ShowRemoveFor(count_ > 0 ? gridMembers.Cell(1, 1) : "");
  cmdRemoveWithdawn.SetVisible(choice_.kind == GroupKind::Flag && choice_.item.starts_with("W"));
}

std::vector<ListedStudent> frmListMembers::ListedRows() const {
  std::vector<ListedStudent> rows;
  // Stops at the first blank name, so the spare rows below the members are left out and an empty
  // group gives an empty vector.
  for (int row = 1; row < gridMembers.Rows() && !gridMembers.Cell(row, 1).empty(); ++row)
    rows.push_back({gridMembers.Cell(row, 1), gridMembers.Cell(row, 3)});
  return rows;
}

void frmListMembers::AddMembersReleased(int shift) {
  const TimersPaused paused(s_);
  // The button's caption doubles as the mode: once AutoFill has set it to "Auto Fill", a plain
  // press fills again without Shift or Alt.
  const bool asked = (shift & (ui::kShiftMask | ui::kAltMask)) != 0 || Command1.Caption() == kAutoFill;
  if (asked && MemberListKindOf(choice_) == MemberListKind::Advisor && MayFillAdvisorGroup(s_.core.sharing))
    return AutoFill();
  Command1.SetEnabled(false);
  // Asks for one student after another until the user cancels; the work is all in the condition.
  while (AddToList()) {
  }
  Command1.SetEnabled(true);
}

// True means ask again, and it is also returned after a student not found, a refusal or a file
// error, so one bad entry does not end a run of additions.
bool frmListMembers::AddToList() {
  CoreState& c = s_.core;
  c.LastSearchedName.clear();
  std::string title = "Enter student name for group " + Caption();
  AskForStudent(s_, title);
  if (c.registers.AskAnswer == kNoStudent) return false;
  if (c.CurrentRecordNo == 0) {
    Tell(s_, "That student could not be found. Nobody was added.", ui::MsgIcon::Exclamation, Caption());
    return true;
  }
  // The look-up leaves the student it found in the record buffer.
  StudentOnFile student = ShownStudent(s_);
  // Yes sets the first, No the second, and a student who is not withdrawn sets neither. Cancel
  // adds nobody and returns to the prompt.
  bool clearWithdrawn = false;
  bool keptWithdrawn = false;
  if (HoldsChar(student.record.FlagRegister(), 'W')) {
    const ui::MsgResult answer = Ask(s_, c.registers.StudentName + " is marked: WITHDRAWN.  Shall we change that now?",
                                     ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, "WARNING...");
    if (answer == ui::MsgResult::Cancel) return true;
    clearWithdrawn = answer == ui::MsgResult::Yes;
    keptWithdrawn = !clearWithdrawn;
  }
  const std::string storedName = student.record.Name();
  AddEnd end = AddEnd::AlreadyMember;
  try {
    end = AddToGroup(s_, student, choice_, clearWithdrawn);
  } catch (const FileError& e) {
    Tell(s_, "The student was not added. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, Caption());
    return true;
  }
  if (end == AddEnd::AlreadyMember) return true;
  if (end == AddEnd::UnknownStaff) {
    Tell(s_, choice_.item + " is not in your list of staff codes. Nobody was added.", ui::MsgIcon::Exclamation, Caption());
    return true;
  }
  Rebuild();
  // A student left withdrawn may be missing from the rebuilt list when withdrawn students are not
  // included, so the selection goes to the top instead.
  if (keptWithdrawn) {
    gridMembers.SetRow(1);
  } else {
    SelectStudentRow(storedName);
  }
  return true;
}

void frmListMembers::SelectStudentRow(const std::string& storedName) {
  // The grid shows names in comma form, so the stored name is converted before the exact
  // comparison. If no row matches, the row set by the rebuild stays current.
  const std::string wanted = CommaForm(storedName);
  for (int row = 1; row < gridMembers.Rows(); ++row) {
    if (gridMembers.Cell(row, 1) != wanted) continue;
    gridMembers.SetRow(row);
    gridMembers.SetSelStartCol(0);
    gridMembers.SetSelEndCol(8);
    ShowRemoveFor(wanted);
    return;
  }
}

void frmListMembers::AutoFill() {
  Command1.SetCaption(kAutoFill);
  Command1.SetDefault(true);
  CoreState& c = s_.core;
  // The staff code is the part of the item before any '*': "ab*x" gives "ab". Without a '*', find
  // returns npos and substr keeps the whole item.
  const std::optional<std::string> advisorKey = StaffKeyOfCode(c.StaffTable, choice_.item.substr(0, choice_.item.find('*')));
  if (!advisorKey) return;
  // Cancel and a blank answer both end up as an empty string, and both leave quietly.
  const std::string answer =
      Trim(AskText(s_, "Fill this advisor's group with all the members of which roll?", kAutoFill).value_or(""));
  if (answer.empty()) return;
  const std::optional<std::string> rollKey = StaffKeyOfCode(c.StaffTable, AsciiLower(answer));
  if (!rollKey) {
    Tell(s_, answer + " is not in your list of staff codes. Nobody was added.", ui::MsgIcon::Exclamation, kAutoFill);
    return;
  }
  try {
    // Lives only inside the try block, so the wait window is gone before an error is told or the
    // list is rebuilt.
    const WaitWindow wait(s_, "Adding all the students from " + answer + "'s roll to this group.", c.StudentCount);
    FillAdvisorFromRoll(s_, *rollKey, *advisorKey);
  } catch (const FileError& e) {
    Tell(s_, "Nobody was added. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kAutoFill);
    return;
  }
  Rebuild();
}

void frmListMembers::RemoveSelected() {
  if (!OffersRemove(choice_)) return;
  const TimersPaused paused(s_);
  const int row = gridMembers.Row();
  if (row < 1 || gridMembers.Cell(row, 1).empty()) return;
  // The row is looked up again by name and ID, because the grid holds only text and the removal
  // needs the student's record.
  std::optional<StudentOnFile> student = FindListedStudent(s_, {gridMembers.Cell(row, 1), gridMembers.Cell(row, 3)});
  if (!student) {
    Tell(s_, gridMembers.Cell(row, 1) + " could not be found. Nobody was removed.", ui::MsgIcon::Exclamation, Caption());
    return;
  }
  try {
    // The flag is the first character of the item, so the item must not be empty here; the
    // OffersRemove test above comes before any use of it.
    RemoveFlagFrom(s_, *student, choice_.item[0]);
  } catch (const FileError& e) {
    Tell(s_, "The student was not removed. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, Caption());
    return;
  }
  Rebuild();
  if (LocalOnly(s_.core.sharing)) warning.SetCaption(std::string("Removing a member") + kLocalOnly);
}

void frmListMembers::RemoveAll() {
  if (!OffersRemove(choice_)) return;
  const TimersPaused paused(s_);
  if (Ask(s_, "Remove all " + std::to_string(count_) + " members of group \"" + Caption() + "\" ... Is this correct?",
          ui::MsgButtons::OKCancel, ui::MsgIcon::Exclamation, "WARNING...") != ui::MsgResult::OK)
    return;
  try {
    // Works from the flag letter, not from the rows shown; the count in the question is that of
    // the grid.
    RemoveFlagMembers(s_, choice_.item[0]);
  } catch (const FileError& e) {
    Tell(s_, "Nobody was removed. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, Caption());
    return;
  }
  Rebuild();
  if (LocalOnly(s_.core.sharing)) warning.SetCaption(std::string("Removing the members") + kLocalOnly);
}

void frmListMembers::RemoveWithdrawn() {
  if (!KnowsEveryStudent(s_)) return Tell(s_, kPublisherOnly, ui::MsgIcon::Exclamation, Caption());
  OpenWindow(s_, s_.ports.maintenance.showRemoveWithdrawn);
}

void frmListMembers::AutoFlagGroup() {
  if (count_ == 0) return Tell(s_, "There are no students in this group", ui::MsgIcon::Information, Caption());
  auto* window = WindowToOpen<frmAutoFlag>(s_);
  if (window) window->OpenFor(*this, choice_.kind == GroupKind::Flag);
}

void frmListMembers::CloseReleased(int shift) {
  // Only Shift and Alt are tested, so Ctrl still closes normally.
  if ((shift & (ui::kShiftMask | ui::kAltMask)) == 0) {
    Unload();
    return;
  }
  DeleteListed();
}

void frmListMembers::DeleteListed() {
  // Only a station whose file is the whole truth may delete students.
  if (!KnowsEveryStudent(s_)) return Tell(s_, kPublisherOnly, ui::MsgIcon::Exclamation, "WARNING");
  if (Ask(s_,
          "You have selected a hidden routine that will delete all of these student records. Is this really what you "
          "want to do?",
          ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "WARNING") != ui::MsgResult::Yes)
    return;
  {
    // The block ends the pause before Unload below, whose handler starts networking again. After
    // an error the window stays open with its list.
    const TimersPaused paused(s_);
    try {
      DeleteListedStudents(s_, ListedRows());
    } catch (const FileError& e) {
      Tell(s_, "No student was deleted. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, "WARNING");
      return;
    }
  }
  Unload();
}

void frmListMembers::ClearThresholdsOnUnload() {
  // Asks only for a sampled group without custom members that lists at least one student.
  const bool thresholds = choice_.kind == GroupKind::Sampled && !choice_.customMembers;
  if (!thresholds || gridMembers.Rows() < 2 || gridMembers.Cell(1, 1).empty()) return;
  if (Ask(s_, "Would you like to clear your list at this time?", ui::MsgButtons::YesNo, ui::MsgIcon::Question,
          Caption()) != ui::MsgResult::Yes)
    return;
  try {
    // The caption decides the last argument: it is true when the title set by SetGrid contains
    // "Return", so rewording that title changes what is cleared.
    ClearThresholdMarks(s_, ListedRows(), Contains(Caption(), "Return"));
  } catch (const FileError& e) {
    Tell(s_, "The list was not cleared. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, Caption());
  }
}

}  // namespace kvt
