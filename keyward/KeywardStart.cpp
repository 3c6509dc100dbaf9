/*
 * Gathers what the start needs from the pointer file and a few small text files, and words the
 * boxes shown when something is missing. PointedDataFolder works from the base path it is given,
 * while ReadKeyWindowFacts uses bare file names, so the chosen folder must already be the current
 * one when it is called.
 */
#include "keyward/KeywardStart.h"

#include <vector>

#include "core/settings/FullNetworking.h"
#include "core/settings/PointerFile.h"
#include "core/settings/SharingFile.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/ui/Dialogs.h"

namespace kvt {

void EndNotInstalled(ui::Host& host) {
  ui::MsgBox(host, kInstallFirst, ui::MsgButtons::OK, ui::MsgIcon::Critical, kKeywardBoxTitle);
  // The function is declared noreturn, so this call must not come back.
  EndProgram("not installed", 0);
}

std::string PointedDataFolder(FileSystem& fs, const std::string& basePath) {
  return ReadExistingPointerFile(fs, basePath + kPointerFileName).dataFolder;
}

KeyWindowFacts ReadKeyWindowFacts(FileSystem& fs, const std::string& fullNetworkingMark) {
  KeyWindowFacts facts;
  facts.multiDir = fs.FileExists("MultiDir.txt");
  if (fs.FileExists("sharing.txt")) facts.sharedFolder = ParseSharingFile(ReadLines(fs, "sharing.txt")).folder;
  if (fs.FileExists("kvt.dat")) {
    const std::vector<std::string> lines = ReadLines(fs, "kvt.dat");
    // The check for no lines keeps lines[0] from reading past an empty list. An empty kvt.dat
    // still sets the school, from an empty text, whereas a missing one leaves it unset.
    const std::vector<std::string> fields = lines.empty() ? std::vector<std::string>{} : SplitFields(lines[0]);
    facts.school = WithoutFullNetworkingMark(fields.empty() ? "" : fields[0], fullNetworkingMark);
  }
  return facts;
}

std::string SharingMissingTitle(const std::string& dataFolder) { return dataFolder + "\\sharing.txt is missing"; }

std::string SharingMissingText(const std::string& dataFolder, const std::string& where) {
  // The sharing path is set by Sharing Setup clicked plainly: with Shift and
  // Alt held it sets the working folder instead.
  return "The file " + dataFolder + "\\sharing.txt is missing." + where + "\r\n\r\n" +
         "You must first set the sharing path in the main KVT program." +
         " To do this, in that program click on Utilities and then on Sharing Setup.";
}

}  // namespace kvt
