#pragma once
// The student roster, as the main window and the start-up call it. Filled
// by ConnectRoster (roster/).

#include "state/ports/PortTypes.h"

namespace kvt {

struct RosterPort {
  PortWindow showAddStudent;  // modal
  PortStep roomNumbers;       // frmRoomNumbers loaded and unloaded: RoomNumbers.txt resolved

  PortMembers Members() const {
    return {{"showAddStudent", bool(showAddStudent)}, {"roomNumbers", bool(roomNumbers)}};
  }
};

}  // namespace kvt
