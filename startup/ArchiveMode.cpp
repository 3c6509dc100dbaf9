/*
 * Switches a starting program to a past year's data. SetArchiveText reads the folder and year from
 * the given text, makes the folder current and then records both in the program state. A folder
 * whose year cannot be told gets year 0 and leads to a version check, which may end the program in
 * favour of an update.
 */
#include "startup/ArchiveMode.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "startup/StartUpMessages.h"
#include "startup/StartUpSequence.h"
#include "core/calendar/VersionDate.h"

namespace kvt {
namespace {

// Keeps the leading zero, so 2005 gives "05"; adding 100 before the second remainder keeps a
// negative year within 0 to 99.
std::string TwoDigits(int year) {
  const int yy = ((year % 100) + 100) % 100;
  return std::string(1, static_cast<char>('0' + yy / 10)) + static_cast<char>('0' + yy % 10);
}

void EnterArchiveFolder(ProgramState& s, const std::string& folder) {
  try {
    s.fs.ChDir(folder);
  } catch (const FileError& e) {
    // Error 76 is the one treated as a missing folder. This branch relies on EndProgram not
    // returning, as the code below deletes InArchive.txt.
    if (e.Number() != 76) {
      Tell(s, FileErrorMessage(s, e));
      EndProgram("archive folder", 1);
    }
    try {
      // The folder change failed, so this relative name still refers to the folder that was
      // current before.
      if (s.fs.FileExists("InArchive.txt")) s.fs.Kill("InArchive.txt");
    } catch (const FileError&) {
      // The message and the end follow all the same.
    }
    Tell(s, std::string("KVT is stopping, there is a problem ") + " with the archive you have selected." + kBreak +
                "Please launch KVT again." + kBreak + kBreak + "You will return to your regular data");
    EndProgram("archive folder missing", 0);
  }
}

void CheckVersionForBareLabel(ProgramState& s) {
  if (!VersionFromEarlierYear(kVersionDate, YearFolderName(s))) return;
  const std::string text = std::string("You are running a version of this program from an earlier year.") + kBreak +
                           kBreak + "Perhaps you have updated your software with a version that was" +
                           " left on your computer and not deleted." + kBreak +
                           "You should update your software at this time." + kBreak + kBreak +
                           "Click OK to update your software now." + kBreak +
                           "Click Cancel to continue launching with this version";
  ui::MessageRequest question;
  question.prompt = text;
  question.buttons = ui::MsgButtons::OKCancel;
  question.title = std::string("KVT Version Date: ") + kVersionDate;
  // Any answer but OK goes on with the launch.
  if (Ask(s, question) != ui::MsgResult::OK) return;
  OpenWindow(s, s.ports.maintenance.updateSoftware);
  EndProgram("update an older program", 0);
}

}  // namespace

std::optional<int> ArchiveFirstYear(const std::string& yearDigits, int schoolYear) {
  // Fifteen years in a row cannot share their last two digits, so at most one matches. For 2024
  // the range is 2009 to 2023: "19" gives 2019, "24" gives nothing.
  for (int year = schoolYear - 15; year <= schoolYear - 1; ++year) {
    if (TwoDigits(year) == yearDigits) return year;
  }
  return std::nullopt;
}

ArchiveChoice ReadArchiveChoice(const std::string& archiveFolder, int schoolYear) {
  const std::string folder = !archiveFolder.empty() && archiveFolder[0] == '$' ? archiveFolder.substr(1) : archiveFolder;
  const std::string last = LastPathComponent(folder);
  // A one-character name is passed on whole and cannot match two digits.
  const std::string digits = last.size() >= 2 ? last.substr(last.size() - 2) : last;
  return {folder, ArchivedData(ArchiveFirstYear(digits, schoolYear).value_or(0))};
}

bool SetArchiveText(ProgramState& s, const std::string& archiveFolder) {
  const ArchiveChoice choice = ReadArchiveChoice(archiveFolder, s.install.schoolYear);
  // Comes first, so the program state changes only once the folder has been entered.
  EnterArchiveFolder(s, choice.folder);
  s.startup.DataFolder = choice.folder;
  if (choice.year.firstYear == 0) CheckVersionForBareLabel(s);
  s.core.dataYear = choice.year;
  return true;
}

}  // namespace kvt
