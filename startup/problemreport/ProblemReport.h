#pragma once
// Blab: the problem report. The station's start-up log, with a title and
// the header lines of Report.hdr, goes to the maker's support through the
// mailer named in Report.txt, started directly from an argument vector.
// What leaves is a copy ("Report." + the log's name, program folder) whose
// data-log and publisher-log sections hold no student's name, ID or phone
// number. A report the program sends of itself is first shown to the user
// (its title and the whole copy, frmSendReport) and goes only on Send; without a
// mailer the copy stays in the program folder and the user is told where.
// SMTPoff (reporting off) and NoUpdateReports (no reports about updates)
// are kept; while the start-up traces, a report is left pending for the
// end of the start-up.

#include <string>

#include "state/ports/StartupPort.h"

namespace kvt {

struct ProgramState;

// The report's title: School - HostName[/station] + reason.
std::string ReportTitle(const std::string& school, const std::string& host, const std::string& station,
                        const std::string& reason);

// The port's blab (ReportOutcome: state/ports/StartupPort.h).
ReportOutcome Blab(ProgramState& s, const std::string& reason);

}  // namespace kvt
