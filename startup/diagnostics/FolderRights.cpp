/*
 * Tries the rights on the shared folder while start-up tracing is on, then puts the shared-folder
 * setting back as it was. A missing folder is reported and marked on the main window; one that
 * exists goes on to TryFolderRights.
 */
#include "startup/diagnostics/FolderRights.h"

#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "startup/frmMain.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

void MarkUnableToNetwork(ProgramState& s) {
  // The cast gives null when the window is no StartUpScreen, and the mark is then skipped.
  if (auto* screen = dynamic_cast<StartUpScreen*>(ExistingWindow(s, frmMain::kName))) {
    screen->SetVersionIdent("Unable to Network", true);
  }
}

}  // namespace

void TestFolderPrivileges(ProgramState& s) { TestFolderPrivileges(s, FileSystemRightsOps(s)); }

void TestFolderPrivileges(ProgramState& s, const FolderRightsOps& ops) {
  if (!s.startup.StartUpLogOn) return;
  Trace(s, std::string(32, '='));
  const std::string keptSharingPath = s.core.sharing.SharedFolder();
  try {
    std::string folder = s.core.sharing.SharedPath;
    // The empty test comes first because back() may not be called on an empty string.
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    s.core.sharing.SetSharedFolder(folder);
    if (!s.fs.FolderExists(folder)) {
      const std::string text = "The shared network folder " + folder +
                               " does not exist. We will attempt to continue launching without it.";
      Tell(s, text);
      Trace(s, text);
      Trace(s, "We are going to abort the test");
      MarkUnableToNetwork(s);
    } else {
      TryFolderRights(s, ops, folder);
    }
  } catch (const FileError&) {
    // The test never stops the start-up.
  }
  // A FileError has been caught by this point, so the setting is restored on that path as well.
  s.core.sharing.SetSharedFolder(keptSharingPath);
}

}  // namespace kvt
