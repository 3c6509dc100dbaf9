#include "recordscreen/commands/CloseKeepingStudent.h"

#include "core/lookup/FindStudentAgain.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {

void CloseRecordScreenKeepingStudent(ProgramState& s) {
  CoreState& c = s.core;
  const StudentRecord student = c.CurrentRecord;
  if (s.forms) {
    if (ui::Form* screen = s.forms->Existing(frmVideo::kName)) screen->Unload();
  }
  c.CurrentRecordNo = FindStudentAgain(s, student);
}

}  // namespace kvt
