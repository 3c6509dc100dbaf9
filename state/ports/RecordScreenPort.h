#pragma once
// The student record screen, as the main window opens it. Filled by
// ConnectRecordScreen (recordscreen/).

#include "state/ports/PortTypes.h"

namespace kvt {

struct RecordScreenPort {
  // Student Record: asks for a student and shows the record (Video).
  PortWindow askForStudentAndVideo;
  // Video: the screen shows CurrentRecord and has repainted; and its
  // unload (the caller puts CurrentRecordNo back). The posting's
  // duplicate question is asked in between.
  PortStep showRecordScreen;
  PortStep closeRecordScreen;

  PortMembers Members() const {
    return {{"askForStudentAndVideo", bool(askForStudentAndVideo)},
            {"showRecordScreen", bool(showRecordScreen)},
            {"closeRecordScreen", bool(closeRecordScreen)}};
  }
};

}  // namespace kvt
