#pragma once
// The set-up wizard's file work, always in the default data folder
// c:\kvt\ + KVTDIR. Each page's Next rewrites its rescue copy whole
// (kvt.prv, site.prv, teacher.prv); Finish writes the data files only
// where they are missing and puts each rescue copy in place of its
// settings file with one rename, so a start at any moment finds either a
// rescue copy (which the start-up takes) or the settings file.

#include <string>
#include <vector>

#include "startup/setupwizard/WizardAnswers.h"

namespace kvt {

struct ProgramState;

// What the wizard found when it opened, for its Cancel.
struct WizardOpening {
  bool rerun = false;          // kvt.dat was in the default folder
  std::string startDate;       // NZ.dat's first line where it opened, "AUG 1" without one
  // Where it was opened from, and the pointer file's bytes then: opened
  // on a school's data folder other than the default one, Cancel leaves
  // the program on that folder, as it was.
  std::string folderBefore;
  bool cameFromOtherSchool = false;
  bool pointerExisted = false;
  std::string pointerBefore;
};

// The opening: NZ.dat read where the wizard opens, the pointer rewritten
// to the single line c:\kvt\ + KVTDIR (also over a Redirect form, whose
// target is not touched), the folder made and made current, the settings
// files renamed to their rescue copies (an older copy replaced), the data
// files closed. What the rescue copies hold is read into answers.
WizardOpening OpenSetUpFolder(ProgramState& s, WizardAnswers& answers);

// kvt.prv and NZ.dat (deleted first, written for a January or December
// start); gradeLine as for WizardKvtLines.
void WriteSchoolFile(ProgramState& s, const WizardAnswers& answers, const std::string& gradeLine);
void WriteDefaultSiteFile(ProgramState& s, const WizardAnswers& answers);
void WriteStaffFile(ProgramState& s, const std::vector<std::string>& staffLines);

// Finish once the grades are known: both settings files written again,
// extend.dat and maindata.dat made where missing, the rescue copies put
// in place, the user told to relaunch, the end.
[[noreturn]] void FinishSetUp(ProgramState& s, const WizardAnswers& answers);

// Cancel: a first run ends (its rescue copies stay for the next start).
// A re-run puts its rescue copies back as the settings files; opened on
// another school's folder, the pointer and the current folder go back as
// they were; either way the data files open again.
void CancelSetUp(ProgramState& s, const WizardOpening& opening);

}  // namespace kvt
