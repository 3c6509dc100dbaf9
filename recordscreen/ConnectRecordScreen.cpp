#include "recordscreen/ConnectRecordScreen.h"

#include "recordscreen/Video.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectRecordScreen(ProgramState& s) {
  if (s.forms) s.forms->Register<frmVideo>([&s] { return std::make_unique<frmVideo>(*s.host, s); });
  s.ports.recordScreen.video = Video;
  s.ports.recordScreen.askForStudentAndVideo = AskForStudentAndVideo;
  s.ports.recordScreen.closeRecordScreen = [](ProgramState& state) {
    if (state.forms) state.forms->Get(frmVideo::kName).Unload();
  };
}

}  // namespace kvt
