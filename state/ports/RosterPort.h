#pragma once
// The student roster, as the main window, the start-up and the record
// screen call it. Filled
// by ConnectRoster (roster/).

#include <string>

#include "state/ports/PortTypes.h"

namespace kvt {

struct RosterPort {
  PortWindow showAddStudent;  // modal
  PortStep roomNumbers;       // frmRoomNumbers loaded and unloaded: RoomNumbers.txt resolved
  // The record screen's "&Edit Biographic" (frmEditBio, modeless), starting
  // on the field of a key ("phone", "roll", "adv", "grade", "flag", "eth",
  // "date", "id"; any other: the name).
  std::function<void(ProgramState&, const std::string& field)> editBiographic;
  // The utilities' "Import Demographic Data" (frmImport, modeless).
  PortWindow showImport;
  // The site editor's "Resolve Photo Links" (frmResPhotoLinks, modeless).
  PortWindow showResolvePhotoLinks;

  PortMembers Members() const {
    return {{"showAddStudent", bool(showAddStudent)},
            {"roomNumbers", bool(roomNumbers)},
            {"editBiographic", bool(editBiographic)},
            {"showImport", bool(showImport)},
            {"showResolvePhotoLinks", bool(showResolvePhotoLinks)}};
  }
};

}  // namespace kvt
