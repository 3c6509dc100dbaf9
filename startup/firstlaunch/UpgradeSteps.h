#pragma once
// The upgrade window's work (frmLastYearGone), with this year's folder
// current and a pending installation (bump.tmp). Every file lands whole;
// kvt.dat, which the next start looks for, comes last and bump.tmp goes
// only once it is in place.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// The package's support files ("arc." + name) unpacked in the current
// folder, a dated first line of its kvt.dat dropped, last year's settings
// taken from the shared folder its sharing.txt names. True when a
// package file was there. Says the good news in every case.
bool UnpackInstallPackage(ProgramState& s);

// "Your software has been updated for the <year> school year."
void TellSoftwareUpdated(ProgramState& s);

// Last year's data from the removable media (drive a:) into the folder
// beside this one; nothing is copied without kvt.dat on it.
void CopyLastYearFromFloppy(ProgramState& s);

// Last year's settings from the shared folder sharing.txt names, once the
// working-directory window wrote it; ends the program.
[[noreturn]] void TakeSettingsFromSharing(ProgramState& s);

// The default kvt.dat and site.dat of a school starting without last
// year's data.
std::vector<std::string> DefaultKvtLines(const std::string& schoolName);
std::vector<std::string> DefaultSiteLines(const std::string& disciplineTitle, const std::string& verificationCode);

// "Proceed": asks the school's name and the discipline title, writes the
// default files and ends the program.
[[noreturn]] void ProceedWithDefaults(ProgramState& s);

}  // namespace kvt
