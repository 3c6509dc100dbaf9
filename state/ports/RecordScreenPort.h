#pragma once
// The student record screen, as the main window and the windows that
// show a student open it. Filled by
// ConnectRecordScreen (recordscreen/).

#include "state/ports/PortTypes.h"

namespace kvt {

struct RecordScreenPort {
  // Student Record: asks for a student and shows the record (Video).
  PortWindow askForStudentAndVideo;
  // Video: shows CurrentRecord (number CurrentRecordNo) on the record
  // screen; every window that shows a student calls it.
  PortWindow video;
  // Video's unload (the caller puts CurrentRecordNo back); the posting's
  // duplicate question is asked between the two.
  PortStep closeRecordScreen;

  PortMembers Members() const {
    return {{"askForStudentAndVideo", bool(askForStudentAndVideo)},
            {"video", bool(video)},
            {"closeRecordScreen", bool(closeRecordScreen)}};
  }
};

}  // namespace kvt
