/*
 * Leads the user through filling a past year's folder: consent, the year, the source, then the
 * copy. The folder is settled, and made if need be, before the source is asked for, so the ways
 * out after that have to deal with a folder that may be new and empty. YearFolder carries that
 * fact from AskYearFolder to DropEmptyFolder. File errors are told here and come back as false.
 */
#include "maintenance/archives/ArchiveImport.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "data/DataYear.h"
#include "maintenance/archives/ArchiveFolders.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kImportTitle = "Archive Assistant";

// The year folder to fill, made when missing; nothing when the user stops.
struct YearFolder {
  std::string path;
  bool made = false;
};

// Asks until a year is accepted and its folder is either new or agreed to be overwritten;
// cancelling and an empty answer both give nothing.
std::optional<YearFolder> AskYearFolder(ProgramState& s, const std::string& parentFolder) {
  for (;;) {
    const std::string answer =
        AskText(s,
                "Enter the last two digits of the starting year for your data. For example, enter 02 for the "
                "2002-2003 school year",
                kImportTitle)
            .value_or("");
    if (answer.empty()) return std::nullopt;
    // Inside the switch, continue asks the question again, while break leaves only the switch and
    // goes on to the folder.
    switch (CheckImportYear(answer, s.install.schoolYear)) {
      case ImportYear::NotTwoDigits: Tell(s, "Please enter only two digits."); continue;
      case ImportYear::ThisYear: Tell(s, "That is this year!"); continue;
      case ImportYear::NotUnderstood: Tell(s, "The software does not understand that year."); continue;
      case ImportYear::Accepted: break;
    }
    // No separator is added, so parentFolder must end in one: "01" then gives its "kvt01".
    const std::string folder = parentFolder + "kvt" + answer;
    if (!s.fs.FolderExists(folder)) {
      MakeFolderUnlessThere(s.fs, folder);
      return YearFolder{folder, true};
    }
    // A refusal falls through to the loop's end and the year is asked for again.
    if (AskYes(s, "A directory already exists for that year, do you want to overwrite the data in it?", "Caution!!!"))
      return YearFolder{folder, false};
  }
}

// A folder made for an import that brought nothing is not left to be listed.
void DropEmptyFolder(ProgramState& s, const YearFolder& year) {
  // A folder that stood before the import is never removed, even if empty.
  if (!year.made) return;
  try {
    s.fs.RmDir(year.path);
  } catch (const FileError&) {
    // Something is in it after all: it stays.
  }
}

}  // namespace

bool ImportArchive(ProgramState& s, const std::string& parentFolder, const ImportChoices& choices) {
  if (!AskYes(s,
              std::string("If you have data on a floppy disk from a year not listed here, ") +
                  " that data can be copied and accessed with the Archive Assistant." +
                  " Would you like to copy that data now?",
              kImportTitle))
    return false;
  std::optional<YearFolder> year;
  try {
    year = AskYearFolder(s, parentFolder);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, kImportTitle);
    return false;
  }
  if (!year) return false;
  const std::optional<std::string> source = choices.chooseSource();
  try {
    // A cancelled choice and an incomplete source share this way out, but only the second is told.
    // Neither has copied anything, so a folder made for the import can go.
    if (!source || !ImportYearFiles(s.fs, *source, year->path, choices.step)) {
      if (source)
        Tell(s, "One or more import KVT files are missing from this disk. Please try again with another one.");
      DropEmptyFolder(s, *year);
      return false;
    }
  } catch (const FileError& e) {
    // The copy may have broken off midway: files already copied stay, and so does the folder.
    Tell(s, "The disk is in trouble: its data could not all be copied. " + FileErrorMessage(s, e),
         ui::MsgIcon::Critical, kImportTitle);
    return false;
  }
  return true;
}

}  // namespace kvt
