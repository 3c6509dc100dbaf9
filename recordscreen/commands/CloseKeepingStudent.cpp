/*
 * Takes a copy of the student before the screen unloads, so the later search for the record number
 * does not depend on what Unload leaves in CurrentRecord.
 */
#include "recordscreen/commands/CloseKeepingStudent.h"

#include "core/lookup/FindStudentAgain.h"
#include "core/services/PortCalls.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {

void CloseRecordScreenKeepingStudent(ProgramState& s) {
  CoreState& c = s.core;
  const StudentRecord student = c.CurrentRecord;
  if (ui::Form* screen = ExistingWindow(s, frmVideo::kName)) screen->Unload();
  c.CurrentRecordNo = FindStudentAgain(s, student);
}

}  // namespace kvt
