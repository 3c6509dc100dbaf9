#pragma once
// The student record screen, as the main window and the windows that
// show a student open it. Filled by
// ConnectRecordScreen (recordscreen/).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/StudentOnFile.h"
#include "platform/ui/Picture.h"
#include "state/ports/PortTypes.h"

namespace kvt {

struct RecordScreenPort {
  // Student Record: asks for a student and shows the record (Video).
  PortWindow askForStudentAndVideo;
  // Video: shows the student on the record screen, which holds its own copy
  // from then on (RecordScreenState::shown, read again when the student
  // file changed); every window that shows a student calls it.
  StudentWindow video;
  // Video's unload (the caller puts CurrentRecordNo back); the posting's
  // duplicate question is asked between the two.
  PortStep closeRecordScreen;
  // "Edit History" (also a double click in the history grid): the history
  // editor for the student the screen shows.
  StudentWindow editHistory;
  // The history editor over CurrentRecord as it stands (a repair offered,
  // not yet written), captioned with the student's Name, beside a
  // question; closed again by closeHistoryPreview.
  PortWindow showHistoryPreview;
  PortStep closeHistoryPreview;
  // The notes window, modal, for an entry-window line that has no history
  // entry yet: the NoteDraft's path it saved, or "cancel".
  struct LineNote {
    std::string caption;    // "Comments for: " + the student cell
    std::string eventText;  // staff + " - " + description
    std::string studentId;  // trimmed
    std::string noteText;   // the draft so far
  };
  std::function<std::string(ProgramState&, const LineNote&)> showLineNote;
  // The notes window of the history entry at a row of the screen's grid
  // (the screen shows the student).
  std::function<void(ProgramState&, int gridRow)> showEntryNote;
  // What other subsystems' windows ask of the record screen instead of
  // looking it up: whether it or the history editor is loaded and shown
  // (the web engine and the publishing hold back, the award slips close
  // it), where it stands and the photo it holds (nothing while it was
  // never made).
  std::function<bool(ProgramState&)> recordScreenShown;
  std::function<bool(ProgramState&)> historyEditorShown;
  std::function<std::optional<WindowCorner>(ProgramState&)> recordScreenCorner;
  struct ShownPhoto {
    ui::Picture picture;   // empty when the student has none
    std::string fileName;  // the caption under it
  };
  std::function<std::optional<ShownPhoto>(ProgramState&)> shownPhoto;

  PortMembers Members() const {
    return {{"askForStudentAndVideo", bool(askForStudentAndVideo)},
            {"video", bool(video)},
            {"closeRecordScreen", bool(closeRecordScreen)},
            {"editHistory", bool(editHistory)},
            {"showHistoryPreview", bool(showHistoryPreview)},
            {"closeHistoryPreview", bool(closeHistoryPreview)},
            {"showLineNote", bool(showLineNote)},
            {"showEntryNote", bool(showEntryNote)},
            {"recordScreenShown", bool(recordScreenShown)},
            {"historyEditorShown", bool(historyEditorShown)},
            {"recordScreenCorner", bool(recordScreenCorner)},
            {"shownPhoto", bool(shownPhoto)}};
  }
};

}  // namespace kvt
