#pragma once
// CloseDown: the last step of every normal end of the program. A sharing
// station publishes (Publisher) and gives its seat back, or signs off
// and is warned of requests no Publisher has taken in; once the new year
// is past day "DW" last year's files leave the shared and program
// folders; then the updater starts and the program ends.
//
// The seat goes back in an order a stop at any point leaves sound: the
// last-publisher marker is written whole first, then the seat removed,
// so a station killed between leaves a seat of its own host, which its
// next start takes for its own stale seat. A seat that another computer
// holds under this name is left alone. Each step that fails is skipped
// and told once at the end; the end comes in every case.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// The name of the last-publisher marker: the default log-on's ID, else
// the logged-on user's when that is no file name ("His/Her"); "" when
// neither is.
std::string LastPublisherMarkerName(const std::string& machineID, const std::string& netUserID);

// Whether a shared-folder name is one of last year's files: its last
// extension is last year's folder name, whole.
bool IsLastYearsFile(const std::string& name, const std::string& lastYearFolder);

// The warning's opening: the first last-publisher marker's name up to its
// first ".", first letter in upper case; "The last publisher" without one.
std::string LastPublisherWording(const std::string& firstWasMarker);

// Last year's shared files, master log, publisher log and program copies,
// cleared when today comes after day "DW". Each failure is added to
// failures.
void ClearLastYear(ProgramState& s, std::vector<std::string>& failures);

[[noreturn]] void CloseDown(ProgramState& s);

// The Publisher's seat given back as the sign-off gives it, for a station
// that ends without its close-down (the software update); each failed step
// is told. The program goes on.
void GiveUpPublisherSeat(ProgramState& s);

}  // namespace kvt
