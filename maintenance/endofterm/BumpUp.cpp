/*
 * Makes the new year's data folder out of last year's and points the program at it.
 * BumpUpGradeLevels gets last year's folder open, puts its questions, and only then starts to
 * build. The students are bumped in memory, the new folder is built from them, a leaving grade is
 * exported if asked for, and the data pointer is rewritten last, so a failure before that leaves
 * the program opening last year's data. The grade merge and the staff codes come afterwards,
 * report their own failures and do not undo the new year.
 */
#include "maintenance/endofterm/BumpUp.h"

#include <optional>

#include "core/calendar/SchoolYear.h"
#include "core/calendar/YearFolderPath.h"
#include "core/lookup/GradeText.h"
#include "core/records/OpenFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/MergeGradeLevel.h"
#include "core/settings/PointerFile.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "maintenance/DataFileNames.h"
#include "maintenance/VerificationCode.h"
#include "maintenance/endofterm/GradeBump.h"
#include "maintenance/endofterm/NewYearFolder.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/ui/Form.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kBumpTitle = "Bump students up a grade?";

std::string GradeWords(const ProgramState& s, char code) { return GradeTextOf(s, std::string(1, code)); }

// Last year's folder current and open, or nothing where the user declined
// or it cannot be reached.
std::optional<std::string> InLastYearsFolder(ProgramState& s) {
  const std::string here = s.fs.CurDir();
  const std::string lastYear = LastYearFolderName(s);
  if (NamesEqual(LastPathComponent(here), lastYear)) return here;
  const std::string question = "You can only do this with your " + LastSchoolYearText(s) + " data." + kMessageBreak +
                               "You must first be in a directory named " + lastYear + kMessageBreak +
                               "Would you like to switch to this directory now?" + kMessageBreak + kMessageBreak +
                               "(If you are trying to set up your data for the " + ThisSchoolYearText(s) +
                               " school year," + kMessageBreak + "please call " + s.install.supportPhone +
                               " for a software update.)";
  if (Ask(s, question, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "Bump students up") != ui::MsgResult::Yes)
    return std::nullopt;
  const std::string there = ParentOf(here) + lastYear;
  try {
    // The files are closed before the folder changes and opened again after it. If the change
    // fails, OpenFiles runs in the folder that is still current, so the program goes on with the
    // data it had.
    CloseDataFiles(s);
    s.fs.ChDir(there);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Bump students up");
    OpenFiles(s);
    return std::nullopt;
  }
  OpenFiles(s);
  return s.fs.CurDir();
}

// The three questions; nothing when one is cancelled, else export mode.
std::optional<bool> AskedToBump(ProgramState& s, const std::string& here, const std::string& folder) {
  const std::string intro =
      std::string("This special routine is designed for small schools that do not use computer programs for school "
                  "attendance or scheduling.") +
      " It helps schools that must enter the names of all students into the computer by hand. Instead of retyping "
      "all the names," +
      " you will be able to bump all of last year's students up one grade and flag the students in your highest "
      "grade to be deleted." +
      kMessageBreak + kMessageBreak + "This routine will also clear out all discipline entries on last year's records." + kMessageBreak + kMessageBreak +
      "Your old data will be left as an archive in " + here + " the new data will be placed in " + folder;
  if (Ask(s, intro, ui::MsgButtons::OKCancel, ui::MsgIcon::Critical, kBumpTitle) != ui::MsgResult::OK)
    return std::nullopt;
  const std::string& codes = s.core.kvt.GradeCodes;
  std::string grades = "Your current grades include:";
  for (const char code : codes) grades += " " + GradeWords(s, code);
  grades += std::string(".") + kMessageBreak + kMessageBreak + "Each student will be bumped up one grade";
  if (Ask(s, grades, ui::MsgButtons::OKCancel, ui::MsgIcon::Question, kBumpTitle) != ui::MsgResult::OK)
    return std::nullopt;
  // False means go on without exporting, unlike the empty result of a cancelled question. Without
  // grade codes there is no highest grade to ask about, and back() on an empty string is
  // undefined.
  if (codes.empty()) return false;
  return Ask(s,
             "Would you like to export those who WERE in " + GradeWords(s, codes.back()) +
                 " grade for use in another directory on another computer?",
             ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Export oldest students?") == ui::MsgResult::Yes;
}

// A year folder with students in it is written over only with the
// support code.
bool MayWriteOver(ProgramState& s, const std::string& folder) {
  // maindata.dat decides whether the folder counts as a year with students; without it no question
  // is asked, even if the folder exists.
  if (!s.fs.FileExists(folder + "\\maindata.dat")) return true;
  if (Ask(s, "The directory " + folder + " already exists. Are you sure you want to write over its contents?",
          ui::MsgButtons::OKCancel, ui::MsgIcon::Question, kBumpTitle) != ui::MsgResult::OK)
    return false;
  const CodeCheck code =
      AskSupportCode(s, "Enter the SK number to write over contents of this directory.", kBumpTitle);
  if (code == CodeCheck::Right) return true;
  if (code == CodeCheck::NotSet)
    Tell(s, "The directory " + folder + " can only be written over with the support code, and none is set up here. " +
                "Directory has not been changed.", ui::MsgIcon::Critical, kBumpTitle);
  if (code == CodeCheck::Wrong) Tell(s, "Incorrect code! Dictory has not been changed.", ui::MsgIcon::Critical, kBumpTitle);
  return false;
}

// A grade exported here or in another folder, offered to the new year.
void OfferMerge(ProgramState& s, const std::string& folder) {
  const std::vector<std::string> found = s.fs.List(s.BasePath() + "grade.*");
  if (found.empty()) return;
  // Only the first file found is offered in a run. An export file is named by the code its
  // students now have, so the last character of a name such as Grade.9 gives the grade for the
  // question.
  const std::string& name = found.front();
  const std::string question = "An export file of students now in " + GradeWords(s, name.back()) +
                               " grade has been found." + kMessageBreak +
                               "Would you like to merge these students with this new data base?";
  if (!AskYes(s, question, "Merge records from another directory?")) return;
  const std::string merge = folder + "\\" + kMergeGradeFile;
  if (s.fs.FileExists(merge)) {
    // Students waiting there would be lost under the new file.
    Tell(s, merge + " is still waiting to be merged. " + name + " was left where it is.", ui::MsgIcon::Exclamation,
         "Merge records from another directory?");
    return;
  }
  // Copied first and removed after, so a copy that throws leaves the export file where it was.
  CopyWhole(s.fs, s.BasePath() + name, merge);
  s.fs.Kill(s.BasePath() + name);
}

}  // namespace

void BumpUpGradeLevels(ProgramState& s, const LeftBehindShown& shown) {
  CoreState& c = s.core;
  // The file can only switch ModSetActive on; its absence leaves the flag as it stands.
  if (s.fs.FileExists("mdc.txt")) c.sharing.ModSetActive = true;
  const std::optional<std::string> here = InLastYearsFolder(s);
  if (!here) return;
  const std::optional<std::string> folder = BesideYearFolder(*here, LastYearFolderName(s), YearFolderName(s));
  if (!folder) return;
  const bool modSet = c.sharing.ModSetActive;
  bool exportMode = false;
  // With ModSetActive these questions are skipped and nothing is exported, but MayWriteOver below
  // still applies.
  if (!modSet) {
    const std::optional<bool> asked = AskedToBump(s, *here, *folder);
    if (!asked) return;
    exportMode = *asked;
  }
  if (!MayWriteOver(s, *folder)) return;
  RunStep(s, s.ports.startup.hideNewYear);

  const BumpChoice choice = ChooseBump(c.kvt.GradeCodes, exportMode, modSet, c.dj);
  try {
    BumpedSchool school;
    {
      WaitWindow wait(s, "Updating student records.", c.StudentCount);
      school = BumpOpenSchool(s, choice);
      wait.Progress(c.StudentCount);
    }
    // shown is empty by default, and calling an empty std::function would throw.
    if (shown)
      for (const std::string& name : school.leftBehind) shown(name);
    {
      WaitWindow wait(s, "Copying files from last year.", 8);
      BuildNewYearFolder(s.fs, {*here, *folder}, school);
      wait.Progress(8);
    }
    // choice.leaving is the code the students moved into, not the one they left: with "678" bumped
    // and 9 next on the ladder, those who had 8 are written to Grade.9.
    if (choice.exportMode)
      ReplaceFile(s.fs, s.BasePath() + "Grade." + std::string(1, choice.leaving), school.exported);
    // This line makes the new folder the one the program opens, so it follows the steps whose
    // failure must leave last year's data in use.
    RewriteDataPointer(s.fs, s.BasePath() + kPointerFileName, *folder);
  } catch (const FileError& e) {
    // The clean-up has a try of its own so that a second failure cannot keep the first error, e,
    // from being told.
    try {
      ClearWorkFolder(s.fs, *folder + kBumpWorkSuffix);
    } catch (const FileError&) {
      // the next bump clears it
    }
    Tell(s, FileErrorMessage(s, e) + kMessageBreak + kMessageBreak + "The program still opens " + *here + ".",
         ui::MsgIcon::Exclamation, "Bump students up");
    return;
  }
  // The new year stands and is the data folder from here on.
  try {
    // A failure here is told but does not return: the pointer has moved, so the run must still go
    // on to EndProgram.
    OfferMerge(s, *folder);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Merge records from another directory?");
  }
  if (modSet) {
    Tell(s, std::string("Inmates have been rolled over into the new year's directory.") + kMessageBreak +
                "Now re-launch your program");
    EndProgram("new year folder made", 0);
  }
  if (AskYes(s, "Would you like to delete last year's staff codes and start fresh?", kBumpTitle)) {
    try {
      // The first line begins with "n1", the key BumpStudent puts in the roll and advisor fields
      // of the students it moves up, so a fresh list still has the entry those keys name.
      ReplaceLines(s.fs, *folder + "\\teacher.dat", {"n1none", "o1offi*", "r1rmvd", "zzzzzz"});
    } catch (const FileError& e) {
      Tell(s, FileErrorMessage(s, e) + kMessageBreak + kMessageBreak + "Last year's staff codes were kept.", ui::MsgIcon::Exclamation,
           kBumpTitle);
    }
  }
  Tell(s, "Now relaunch your program.", ui::MsgIcon::None, "Students Bumped Up.");
  EndProgram("students bumped up", 0);
}

}  // namespace kvt
