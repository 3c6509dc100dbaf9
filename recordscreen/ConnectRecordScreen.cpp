#include "recordscreen/ConnectRecordScreen.h"

#include "recordscreen/Video.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectRecordScreen(ProgramState& s) {
  if (s.forms) s.forms->Register("frmVideo", [&s] { return std::make_unique<frmVideo>(*s.host, s); });
  s.recordScreen.video = Video;
  s.startup.seams.askForStudentAndVideo = AskForStudentAndVideo;
}

}  // namespace kvt
