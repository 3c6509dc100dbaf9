/*
 * Asks for a staff code for each room line in turn and hands the collected answers to
 * ResolveRoomNumbers in one go. RoomNumbersAtStart opens the window modally; Opened reads the
 * lines, then Next or Skip files the current line under answers_ or kept_ and MoveOn steps to the
 * following one. Nothing is saved until DoLater, which both the last room and the stop button
 * reach.
 */
#include "roster/windows/frmRoomNumbers.h"

#include "core/lookup/StaffLookup.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

frmRoomNumbers::frmRoomNumbers(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("KVT - Resolving Room Numbers");
  SetBorderStyle(ui::kBorderFixedDialog);
  // With no control box there is no close button to bypass DoLater and lose the answers held in
  // memory.
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 6600, 3840);
  Label1.Move(240, 120, 6000, 660);
  Label1.SetWordWrap(true);
  Label1.SetCaption(
      "Your installation is not quite complete. The data you sent us to prepare contained room numbers instead of "
      "teacher names.");
  Label2.Move(240, 840, 6000, 300);
  question.Move(240, 1320, 4800, 300);
  staff.Move(5040, 1260, 1200, 360);
  CountDown.Move(240, 1800, 600, 300);
  CountDown.SetAlignment(ui::kAlignRight);
  Label3.Move(900, 1800, 900, 300);
  Label3.SetCaption("more");
  cmdNext.Move(240, 2400, 1500, 480);
  cmdNext.SetCaption("Next");
  cmdNext.SetDefault(true);
  cmdSkip.Move(1920, 2400, 1500, 480);
  cmdSkip.SetCaption("Skip");
  cmdStop.Move(3600, 2400, 2640, 480);
  cmdStop.SetCaption("Do Later, I too busy now.");
  OnLoad = [this] { Opened(); };
  cmdNext.OnClick = [this] { Next(); };
  cmdSkip.OnClick = [this] { Skip(); };
  cmdStop.OnClick = [this] { DoLater(); };
}

void frmRoomNumbers::Opened() {
  CentreOnScreen();
  // Replaces the vertical centring: an eighth of the spare height stays above, so a 3840 high
  // window on an 11040 high screen starts at 900.
  SetTop((ScreenHeight() - Height()) / 8);
  lines_ = RoomLines(s_.fs);
  at_ = 0;
  answers_.clear();
  kept_.clear();
  left_ = static_cast<int>(lines_.size());
  Label2.SetCaption("Please take a moment resolve " + std::to_string(lines_.size()) + " room numbers.");
  Ask();
}

void frmRoomNumbers::Ask() {
  CountDown.SetCaption(std::to_string(left_));
  if (at_ < lines_.size()) question.SetCaption("Enter the staff code for the teacher in room: " + RoomOfLine(lines_[at_]));
  staff.SetText("");
}

void frmRoomNumbers::Next() {
  if (at_ >= lines_.size()) return;
  std::string code = Trim(staff.Text());
  if (code.empty()) return;
  StaffLookup(s_, code, kStaffCodeToKey);  // an unknown code goes to the staff-code dialog
  // The box is read again after the look-up, so the text standing there now decides, not the
  // earlier code.
  const std::optional<std::string> key = StaffKeyOfCode(s_.core.StaffTable, AsciiLower(Trim(staff.Text())));
  if (!key) {
    host().Beep();
    staff.SetFocus();
    return;  // still no staff member: the room is asked again
  }
  // An answer carries just the line's first two characters and the staff key.
  answers_.push_back({lines_[at_].substr(0, 2), *key});
  MoveOn();
}

void frmRoomNumbers::Skip() {
  if (at_ >= lines_.size()) return;
  kept_.push_back(lines_[at_]);
  MoveOn();
}

void frmRoomNumbers::MoveOn() {
  --left_;
  ++at_;
  if (at_ >= lines_.size()) {
    DoLater();
    return;
  }
  Ask();
}

void frmRoomNumbers::DoLater() {
  // Skipped lines come first, then those never reached: with five rooms, one answered, one skipped
  // and a stop at the third, four are left.
  std::vector<std::string> left = kept_;
  for (std::size_t k = at_; k < lines_.size(); ++k) left.push_back(lines_[k]);
  try {
    (void)ResolveRoomNumbers(s_, answers_, left);
  } catch (const FileError& e) {
    Tell(s_, "The room numbers could not be saved; they are asked again at the next start. " + FileErrorMessage(s_, e),
         ui::MsgIcon::Exclamation, Caption());
  }
  // Hides even after a failed save, which lets ShowModal return; RoomNumbersAtStart then unloads
  // the window.
  Hide();
}

void RoomNumbersAtStart(ProgramState& s) {
  if (RoomLines(s.fs).empty()) {
    try {
      s.fs.Kill(kRoomNumbersFile);
    } catch (const FileError&) {
      // Tried again at the next start.
    }
    return;
  }
  if (auto* w = WindowToOpen<frmRoomNumbers>(s)) {
    w->ShowModal();
    w->Unload();
  }
}

}  // namespace kvt
