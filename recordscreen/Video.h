#pragma once
// Showing the student in the record buffer on the record screen.

namespace kvt {

struct ProgramState;
struct StudentOnFile;

// Fills frmVideo from the screen's own student as the file holds it now
// and shows it modeless; the end marker shows nothing. While last year's
// record is on the screen nothing is written. The standing's routines run
// on the record buffer, lent the student for the call.
void ShowScreenStudent(ProgramState& s);

// Video, the original routine: the student in the record buffer
// (CurrentRecord, number CurrentRecordNo) becomes the screen's and is
// shown.
void Video(ProgramState& s);

// The port's video: the student becomes the screen's and is shown.
void VideoStudent(ProgramState& s, const StudentOnFile& student);

// ShowHistory: the grid of the record screen again (display mode).
void ShowHistory(ProgramState& s);

// The main window's Student Record: asks for a student and shows it.
void AskForStudentAndVideo(ProgramState& s);

}  // namespace kvt
