#pragma once
// Showing the student in the record buffer on the record screen.

namespace kvt {

struct ProgramState;
struct StudentOnFile;

// Video: fills frmVideo from CurrentRecord (number CurrentRecordNo) and
// shows it modeless; the end marker shows nothing. While last year's
// record is on the screen nothing is written.
void Video(ProgramState& s);

// The port's video: the student becomes the screen's (the buffer) and is
// shown.
void VideoStudent(ProgramState& s, const StudentOnFile& student);

// ShowHistory: the grid of the record screen again (display mode).
void ShowHistory(ProgramState& s);

// The main window's Student Record: asks for a student and shows it.
void AskForStudentAndVideo(ProgramState& s);

}  // namespace kvt
