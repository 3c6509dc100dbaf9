/*
 * Moves the wizard's answers between memory and the default data folder. The opening turns the
 * settings files into rescue copies and reads two of them back, the page writers rewrite those
 * copies, and finishing or cancelling a re-run renames them to .dat again. The data file names are
 * relative, so each step relies on the folder the opening made current, and the cancel needs the
 * WizardOpening recorded there.
 */
#include "startup/setupwizard/SetUpWizardSteps.h"

#include "core/records/OpenFiles.h"
#include "core/services/UserTalk.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "startup/FileSteps.h"
#include "startup/StartUpSequence.h"
#include "startup/YearNames.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kWizardSettingsNames[] = {"kvt", "teacher", "site"};

// The rescue copy `to` replaced by `from` with one rename.
void RenameOverWizardCopy(ProgramState& s, const std::string& from, const std::string& to) {
  // A missing source leaves the target alone, so a .prv kept from an earlier unfinished run is
  // still there to be read.
  if (!s.fs.FileExists(from)) return;
  MoveIntoPlace(s.fs, from, to);
}

}  // namespace

WizardOpening OpenSetUpFolder(ProgramState& s, WizardAnswers& answers) {
  WizardOpening opening;
  opening.folderBefore = s.fs.CurDir();
  // The folder comparison ignores letter case, and both conditions are needed: a different folder
  // without kvt.dat does not count as another school's.
  opening.cameFromOtherSchool =
      AsciiLower(opening.folderBefore) != AsciiLower(DefaultDataFolder(s)) && s.fs.FileExists("kvt.dat");
  opening.startDate = "AUG 1";
  if (s.fs.FileExists("NZ.dat")) {
    const std::vector<std::string> lines = ReadLines(s.fs, "NZ.dat");
    if (!lines.empty()) opening.startDate = lines.front();
  }
  const std::string pointer = PointerFilePath(s);
  opening.pointerExisted = s.fs.FileExists(pointer);
  if (opening.pointerExisted) opening.pointerBefore = ReadAll(s.fs, pointer);
  const std::string folder = DefaultDataFolder(s);
  ReplaceLines(s.fs, pointer, {folder});
  s.fs.ChDrive('c');
  if (!s.fs.FolderExists("c:\\kvt")) s.fs.MkDir("c:\\kvt");
  if (!s.fs.FolderExists(folder)) s.fs.MkDir(folder);
  ChangeInto(s, folder);
  // Asked before the loop below renames kvt.dat away; afterwards a re-run would look like a first
  // run.
  opening.rerun = s.fs.FileExists("kvt.dat");
  CloseDataFiles(s);
  for (const char* name : kWizardSettingsNames) {
    RenameOverWizardCopy(s, std::string(name) + ".dat", std::string(name) + ".prv");
  }
  // Without a rescue copy to read, answers keeps what the caller put in it.
  if (s.fs.FileExists("kvt.prv")) TakeKvtRescueLines(ReadLines(s.fs, "kvt.prv"), answers);
  if (s.fs.FileExists("site.prv")) TakeSiteRescueLines(ReadLines(s.fs, "site.prv"), answers);
  return opening;
}

void WriteSchoolFile(ProgramState& s, const WizardAnswers& answers, const std::string& gradeLine) {
  CloseDataFiles(s);
  // Deleting first is what makes AUG to JUL leave no NZ.dat, since StartDateLine returns nothing
  // for it.
  KillIfThere(s, "NZ.dat");
  if (const auto line = StartDateLine(answers.span, s.install.schoolYear)) ReplaceLines(s.fs, "NZ.dat", {*line});
  ReplaceLines(s.fs, "kvt.prv", WizardKvtLines(answers, gradeLine));
}

void WriteDefaultSiteFile(ProgramState& s, const WizardAnswers& answers) {
  ReplaceLines(s.fs, "site.prv", WizardSiteLines(answers));
}

void WriteStaffFile(ProgramState& s, const std::vector<std::string>& staffLines) {
  ReplaceLines(s.fs, "teacher.prv", staffLines);
}

// Empty grades give the full grade span in kvt.prv but a blank grade on the sample student.
// teacher.prv is not rebuilt here: the copy already in the folder, if there is one, is renamed.
void FinishSetUp(ProgramState& s, const WizardAnswers& answers) {
  WriteSchoolFile(s, answers, answers.grades);
  WriteDefaultSiteFile(s, answers);
  if (!s.fs.FileExists("extend.dat")) ReplaceFile(s.fs, "extend.dat", "1\r\n");
  // An existing student file is kept, so finishing a re-run does not replace the school's students
  // with the sample.
  if (!s.fs.FileExists("maindata.dat")) {
    ReplaceFile(s.fs, "maindata.dat", SampleStudentFile(answers.grades.empty() ? ' ' : answers.grades.front()));
  }
  CloseDataFiles(s);
  // kvt.dat, what the next start looks for first, is not the last: the
  // start takes any rescue copy still standing in for its file.
  for (const char* name : {"site", "kvt", "teacher"}) {
    RenameOverWizardCopy(s, std::string(name) + ".prv", std::string(name) + ".dat");
  }
  Tell(s, "The wizard has prepared your files. Please relaunch the program.", ui::MsgIcon::None,
       "Set up is complete");
  EndProgram("set-up wizard finished", 0);
}

void CancelSetUp(ProgramState& s, const WizardOpening& opening) {
  if (!opening.rerun && !opening.cameFromOtherSchool) EndProgram("set-up wizard cancelled", 0);
  // The names here mean the default folder, so this has to run before the block below changes to
  // the other one.
  if (opening.rerun) {
    for (const char* name : kWizardSettingsNames) {
      const std::string dat = std::string(name) + ".dat";
      // A .dat that is already present wins over its rescue copy.
      if (!s.fs.FileExists(dat)) RenameOverWizardCopy(s, std::string(name) + ".prv", dat);
    }
  }
  if (opening.cameFromOtherSchool) {
    const std::string pointer = PointerFilePath(s);
    if (opening.pointerExisted) ReplaceFile(s.fs, pointer, opening.pointerBefore);
    ChangeInto(s, opening.folderBefore);
  }
  CloseDataFiles(s);
  OpenFiles(s);
}

}  // namespace kvt
