#pragma once
// "KVT - Resolving Room Numbers": at start, room by room, the staff code of
// the teacher in that room; "Do Later" (also at the end of the rooms) puts
// the answers into the records and keeps the rooms not answered.

#include <vector>

#include "platform/ui/Ui.h"
#include "roster/rooms/RoomNumbers.h"

namespace kvt {

struct ProgramState;

class frmRoomNumbers : public ui::Form {
 public:
  static constexpr const char* kName = "frmRoomNumbers";

  frmRoomNumbers(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& question = Add<ui::Label>("question");
  ui::Label& CountDown = Add<ui::Label>("CountDown");
  ui::Label& Label3 = Add<ui::Label>("Label3");  // "more"
  ui::TextBox& staff = Add<ui::TextBox>("staff");
  ui::CommandButton& cmdNext = Add<ui::CommandButton>("cmdNext");
  ui::CommandButton& cmdSkip = Add<ui::CommandButton>("cmdSkip");
  ui::CommandButton& cmdStop = Add<ui::CommandButton>("cmdStop");

 private:
  void Opened();
  void Next();
  void Skip();
  void DoLater();
  void MoveOn();
  void Ask();

  ProgramState& s_;
  std::vector<std::string> lines_;
  std::size_t at_ = 0;  // the line asked; lines_.size() when none is left
  std::vector<RoomAnswer> answers_;
  std::vector<std::string> kept_;
  int left_ = 0;
};

// The start-up's step: the window, when RoomNumbers.txt has a room to ask.
void RoomNumbersAtStart(ProgramState& s);

}  // namespace kvt
