#pragma once
// "Set Sharing Path" of the working-directory window in sharing-path mode:
// this station joins the shared folder as the Publisher or as another
// user. The folder checks and the rights test change nothing; from the
// user's Yes on, sharing.txt, myID.txt, the seat and the station's notes
// follow the chosen role. The full effect comes with the next start.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// Prepares frmWorkingDirectoryFixed for the sharing set-up from
// sharing.txt (the caller shows it); an empty sharing.txt is deleted.
void SetSharingPath(ProgramState& s);

// The set-up for folder (the window's Dir1) as Publisher or other user.
void SetUpSharing(ProgramState& s, const std::string& folder, bool publisher);

// Report.hdr for the support report: a rule, the date, time and
// "Sharing Set Up" in print zones, role + "," + folder, a rule.
std::vector<std::string> SharingReportHeader(ProgramState& s, const std::string& role, const std::string& folder);

// The main window's caption without "Subscriber" and the three characters
// before it (" - Subscriber").
std::string CaptionWithoutSubscriber(const std::string& caption);

}  // namespace kvt
