/*
 * Connects the record screen to the program state: it registers factories for the screen's windows
 * and fills the function slots through which other code opens, closes or asks about the screen.
 * Slots under ports serve other subsystems, while those under recordScreen.seams serve the
 * screen's own code. Nothing is shown here; the windows are made when the forms ask for them.
 */
#include "recordscreen/ConnectRecordScreen.h"

#include "core/services/PortCalls.h"
#include "recordscreen/Video.h"
#include "recordscreen/history/HistoryListing.h"
#include "recordscreen/commands/CloseKeepingStudent.h"
#include "recordscreen/historyeditor/EditHistoryCommand.h"
#include "recordscreen/historyeditor/frmEditHistory.h"
#include "recordscreen/lastyear/LastYearView.h"
#include "recordscreen/windows/NotesWindowCalls.h"
#include "recordscreen/windows/VideoCommands.h"
#include "recordscreen/windows/frmComments.h"
#include "recordscreen/windows/frmDisplayWindow.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// What other subsystems' windows ask of the screen, through the port.
void OfferScreenStanding(RecordScreenPort& port) {
  // These functions take the state as an argument and capture nothing, so the port holds no
  // reference to a particular state.
  port.recordScreenShown = [](ProgramState& st) { return WindowShown<frmVideo>(st); };
  port.historyEditorShown = [](ProgramState& st) { return WindowShown<frmEditHistory>(st); };
  // Asks for an existing window, not a shown one, so a hidden screen still gives its corner; with
  // no window the answer is empty and none is created.
  port.recordScreenCorner = [](ProgramState& st) -> std::optional<WindowCorner> {
    const frmVideo* screen = ExistingWindow<frmVideo>(st);
    if (!screen) return std::nullopt;
    return WindowCorner{screen->Left(), screen->Top()};
  };
  port.shownPhoto = [](ProgramState& st) -> std::optional<RecordScreenPort::ShownPhoto> {
    const frmVideo* screen = ExistingWindow<frmVideo>(st);
    if (!screen) return std::nullopt;
    return RecordScreenPort::ShownPhoto{screen->Photo.GetPicture(), screen->photoFileName.Caption()};
  };
}

}  // namespace

void ConnectRecordScreen(ProgramState& s) {
  // Without forms the window factories are skipped, but the ports and seams below are still
  // filled.
  if (s.forms) {
    // The factory runs later and holds s by reference, so the state must outlive it. Commands are
    // wired before the window is returned, so no caller gets one without them.
    s.forms->Register<frmVideo>([&s] {
      auto w = std::make_unique<frmVideo>(*s.host, s);
      WireVideoCommands(s, *w);
      return w;
    });
    s.forms->Register<frmComments>([&s] { return std::make_unique<frmComments>(*s.host, s); });
    s.forms->Register<frmDisplayWindow>([&s] { return std::make_unique<frmDisplayWindow>(*s.host, s); });
  }
  // OpenAlertIfWaiting opens the alert through this seam, so it must be set before a student is
  // shown.
  s.recordScreen.seams.showSharedAlert = OpenSharedAlert;
  s.ports.recordScreen.showLineNote = ShowLineNote;
  s.ports.recordScreen.showEntryNote = ShowEntryNote;
  s.ports.recordScreen.video = VideoStudent;
  s.ports.recordScreen.askForStudentAndVideo = AskForStudentAndVideo;
  RegisterHistoryEditor(s);
  s.ports.recordScreen.editHistory = ShowEditHistory;
  s.ports.recordScreen.showHistoryPreview = ShowHistoryPreview;
  s.ports.recordScreen.closeHistoryPreview = CloseHistoryPreview;
  s.recordScreen.seams.viewArchive = ViewArchive;
  // The student to find again is this year's, not last year's on the screen.
  s.ports.recordScreen.closeRecordScreen = [](ProgramState& st) {
    ReturnFromLastYearIfShown(st);
    CloseRecordScreenKeepingStudent(st);
  };
  OfferScreenStanding(s.ports.recordScreen);
}

}  // namespace kvt
