#pragma once
// The student record screen, as the main window opens it. Filled by
// ConnectRecordScreen (recordscreen/).

#include "state/ports/PortTypes.h"

namespace kvt {

struct RecordScreenPort {
  // Student Record: asks for a student and shows the record (Video).
  PortWindow askForStudentAndVideo;

  PortMembers Members() const { return {{"askForStudentAndVideo", bool(askForStudentAndVideo)}}; }
};

}  // namespace kvt
