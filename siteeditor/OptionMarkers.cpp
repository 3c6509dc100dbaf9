/*
 * Treats a file's presence as an option's on or off state; reading and switching build the path
 * the same way, so both look at the same file.
 */
#include "siteeditor/OptionMarkers.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::string OptionMarkerPath(const ProgramState& s, const std::string& name, MarkerPlace place) {
  // A bare name resolves against the current directory.
  return place == MarkerPlace::SharedFolder ? s.core.sharing.SharedFolder() + name : name;
}

bool OptionMarkerOn(ProgramState& s, const std::string& name, MarkerPlace place) {
  return s.fs.FileExists(OptionMarkerPath(s, name, place));
}

bool SwitchOptionMarker(ProgramState& s, const std::string& name, MarkerPlace place, bool on,
                        const std::string& option) {
  const std::string path = OptionMarkerPath(s, name, place);
  try {
    if (on) {
      // An empty file is enough, since only its presence is read.
      CreateWholeUnlessThere(s.fs, path, "", ".tmp");
    } else if (s.fs.FileExists(path)) {
      try {
        s.fs.Kill(path);
      } catch (const FileError& e) {
        if (e.Number() != ErrFileNotFound) throw;  // another station took it first
      }
    }
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + " The option \"" + option + "\" was not changed.", ui::MsgIcon::Exclamation,
         "Site Editor");
  }
  // Asked anew after success and failure alike, so a removal that failed returns true and the box
  // stays ticked.
  return s.fs.FileExists(path);
}

}  // namespace kvt
